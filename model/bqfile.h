#pragma once
// BQFILE.AUX, prepared outside the system: one BoundaryPair per record, four integers read
// free-form: I, J of a B-point knot (code 4), then I2, J2 of its neighbour inside the basin.
#include <cstddef>
#include <span>
#include <vector>

#include "records/record_file.h"

namespace model {

struct BoundaryPair {
    int i = 0;
    int j = 0;
    int i2 = 0;
    int j2 = 0;
};

// Up to `max_records` pairs, until the end of the file; an unreadable record is a RunError.
std::vector<BoundaryPair> read_bqfile(records::RecordReader& in, std::size_t max_records = 100);

// One record (4I5) per pair.
void write_bqfile(records::RecordWriter& out, std::span<const BoundaryPair> pairs);

}  // namespace model
