#include "model/indcol.h"

#include <string>

#include "records/record_file.h"
#include "records/run_error.h"

namespace model {

namespace {

// One free-form read of a colour pair (background, text); a short or bad record ends the
// run with a run-time error naming the record.
void read_pair(records::RecordReader& in, long& background, int& text, const char* what) {
    int bk = 0, tx = 0;
    switch (in.read_free({bk, tx})) {
        case records::ReadStatus::Ok:
            background = bk;
            text = tx;
            return;
        case records::ReadStatus::End:
            throw records::RunError("INDCOL.DAT", std::string("ends before the ") + what);
        case records::ReadStatus::Error:
            throw in.record_error(std::string("cannot read the ") + what);
    }
}

}  // namespace

std::optional<ColourSettings> read_indcol(const platform::FileRef& file, bool with_help) {
    auto in = records::RecordReader::open_old(file);
    if (!in) return std::nullopt;
    ColourSettings s;
    read_pair(*in, s.box_bkcol, s.box_txcol, "box colours");
    if (with_help) read_pair(*in, s.help_bkcol, s.help_txcol, "help colours");
    return s;
}

}  // namespace model
