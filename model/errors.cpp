#include "model/errors.h"

#include <system_error>

namespace model {

std::string file_label(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.empty() ? path.string() : name;
}

void bad_record(const NumberedLines& in, std::string_view what) {
    const std::size_t record = in.records() == 0 ? 1 : in.records();
    throw records::RunError(in.label(), "record " + std::to_string(record) + ": " + std::string(what));
}

void require_read(records::ReadStatus status, const NumberedLines& in, std::string_view what) {
    switch (status) {
    case records::ReadStatus::Ok:
        return;
    case records::ReadStatus::End:
        throw records::RunError(in.label(), "ends before record " + std::to_string(in.records() + 1) +
                                                " (" + std::string(what) + ")");
    case records::ReadStatus::Error:
        bad_record(in, "cannot read " + std::string(what));
    }
    bad_record(in, "cannot read " + std::string(what));
}

records::RecordWriter open_new_complete(const std::filesystem::path& path) {
    return records::RecordWriter::open_new_complete(path);
}

}  // namespace model
