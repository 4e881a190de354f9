/*
 * Writes and reads the result field with its header, using a flat array in which row i, counted
 * from 0, starts at i*ny. The reader accepts a header with or without the trailing flag, then
 * needs every row in full.
 */
#include "model/rezul.h"

#include <string>

#include "records/run_error.h"

namespace model {

void write_rezul(records::RecordWriter& out, const ResultFile& result, int nx, int ny) {
    out.write("(3E12.4,I4)", {result.fmin, result.fmax, result.e_best, result.result_flag});
    std::vector<records::Value> row;
    for (int i = 0; i < nx; ++i) {
        // With ny = 23, i = 2 covers elements 46 to 68 and fills five records, the last with three
        // values.
        row.assign(result.field.begin() + static_cast<long>(i) * ny,
                   result.field.begin() + static_cast<long>(i + 1) * ny);
        out.write("(5E12.6)", row);
    }
}

ResultFile read_rezul(records::RecordReader& in, int nx, int ny) {
    // Only builds the error from the reader's current record; the call sites throw it.
    auto fail = [&](const char* what) { return in.record_error(what); };
    ResultFile result;
    std::string header;
    if (!in.next_line(header)) throw fail("the file is empty");
    // The header is parsed from a saved copy of its line, so a missing flag cannot pull in numbers
    // from the first field row, and the same text can be parsed again.
    records::StringLines one({header});
    float fmin = 0, fmax = 0, e_best = 0;
    int flag = 0;
    records::ReadStatus status = records::read_free(one, {fmin, fmax, e_best, flag});
    if (status == records::ReadStatus::End) {
        // A fresh source is needed because the first attempt has used up the line. If three values
        // are not there either, the header is refused.
        records::StringLines again({header});
        status = records::read_free(again, {fmin, fmax, e_best});
        flag = 0;
        if (status == records::ReadStatus::End) throw fail("the header is incomplete");
    }
    if (status == records::ReadStatus::Error) throw fail("not a number");
    result.fmin = fmin;
    result.fmax = fmax;
    result.e_best = e_best;
    result.result_flag = flag;
    result.field.assign(static_cast<std::size_t>(nx) * ny, 0.0f);
    std::vector<float> row(static_cast<std::size_t>(ny));
    for (int i = 0; i < nx; ++i) {
        auto targets = records::targets_of(row);
        status = in.read_fixed("(5E12.6)", targets);
        if (status == records::ReadStatus::End) throw fail("the field ends early");
        if (status == records::ReadStatus::Error) throw fail("not a number");
        for (int j = 0; j < ny; ++j) result.field[static_cast<std::size_t>(i) * ny + j] = row[j];
    }
    return result;
}

}  // namespace model
