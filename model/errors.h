#pragma once
// The run-time errors of the model files: one wording for every reader.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "records/read.h"
#include "records/record_file.h"
#include "records/run_error.h"

namespace model {

// The name a message gives a file: its last component ("ZATON.AUX").
std::string file_label(const std::filesystem::path& path);

// "ZATON.AUX: record 7: <what>". The record is the one read last (at least 1).
[[noreturn]] void bad_record(const records::RecordReader& in, std::string_view what);

// Throws for a read that did not give Ok: "ends early (<what>)" or "not a number (<what>)".
// `what` names the record being read, e.g. "B-point record 3".
void require_read(records::ReadStatus status, const records::RecordReader& in, std::string_view what);

// A required file: nullopt never; a missing file is a RunError ("missing").
records::RecordReader open_required(const std::filesystem::path& path);

// A file created as new but published only when complete: an existing file is a RunError;
// the contents go to a temporary name and are renamed into place by commit(); a writer
// destroyed without commit() leaves no file behind.
records::RecordWriter open_new_complete(const std::filesystem::path& path);

}  // namespace model
