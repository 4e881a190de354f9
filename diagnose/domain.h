#pragma once
// DOMAIN.AUX as tovel1 reads it: the name of the user's data file, FNAME (A30), from record
// 1, and the three records of numbers behind it (two integers, COSA, SINA, SCALE; XA, YB;
// XA, YB), whose values tovel1 does not use.
#include <optional>
#include <string>
#include <string_view>

#include "common/run.h"
#include "platform/files.h"
#include "records/record_file.h"

namespace diagnose {

// FNAME: the first 30 columns of the next record. A file that has no record left is a
// RunError.
std::string read_fname(records::RecordReader& domain);

// Records 2 to 4, read free-form as the numbers they hold; a short file or a value that is
// not a number is a RunError.
void read_domain_numbers(records::RecordReader& domain);

// The user's data file that FNAME names (blanks trimmed, '\' separators as '/'); nullopt
// when FNAME is blank and so names no file.
std::optional<platform::FileRef> user_data_file(const common::Run& run, std::string_view fname);

}  // namespace diagnose
