#pragma once
// Helpers shared by the steps of tovel4.
#include <string>
#include <string_view>

#include "records/record_file.h"
#include "records/run_error.h"

namespace reconstruct {

// The run-time error for a record of `in` that cannot be read as the step needs it.
inline records::RunError bad_record(const records::RecordReader& in, std::string_view what) {
    return records::RunError(in.path().filename().string(),
                             "record " + std::to_string(in.record_number()) + ": " + std::string(what));
}

// A free-form read that must succeed: the end of the file or a bad value is a run-time error.
inline void read_required(records::RecordReader& in, std::initializer_list<records::Target> items,
                          std::string_view what) {
    records::ReadStatus status = in.read_free(items);
    if (status == records::ReadStatus::End)
        throw records::RunError(in.path().filename().string(),
                                "the file ends before " + std::string(what));
    if (status == records::ReadStatus::Error) throw bad_record(in, "not a number in " + std::string(what));
}

}  // namespace reconstruct
