#pragma once
// What every reader of a model file shares: the one wording of the run-time errors
// ("ZATON.AUX: record 7: cannot read B-point record 3"). The record reader numbers the
// records as they are read.
#include <string_view>

#include "records/read.h"
#include "records/record_file.h"
#include "records/run_error.h"

namespace model {

// "<file>: record N: <what>", N the record read last (1 when none was read).
[[noreturn]] void bad_record(const records::RecordReader& in, std::string_view what);

// Throws unless the read gave Ok: End is "ends before record N+1 (<what>)" after N records,
// Error is "record N: cannot read <what>" at the record read last. `what` names the record being
// read, e.g. "B-point record 3".
void require_read(records::ReadStatus status, const records::RecordReader& in, std::string_view what);

// The range of a knot field that every reader accepts: a knot beyond it is a run-time error
// (a grid has fewer than 1000 rows and columns); a knot within it but outside the grid is
// the reading program's to skip.
inline constexpr int KNOT_FIELD_LIMIT = 9999;

// Checks a knot read from the record read last: I and J within -9999..9999, else a RunError
// naming the record and `what` ("pier cell 3").
void check_knot(const records::RecordReader& in, int i, int j, std::string_view what);

// A file created as new but published only when complete: an existing file is a RunError;
// the contents go to a temporary name and are renamed into place by commit(); a writer
// destroyed without commit() leaves no file behind.
records::RecordWriter open_new_complete(const platform::FileRef& file);

}  // namespace model
