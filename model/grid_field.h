#pragma once
// GridField: a grid quantity of NX rows of NY values, knot (I,J) at (I-1)*NY + (J-1).
// Written and read with (10E10.4): each grid row starts a new record and takes ceil(NY/10)
// records.
#include <vector>

#include "records/record_file.h"

namespace model {

struct GridField {
    int nx = 0;
    int ny = 0;
    std::vector<float> values;  // nx*ny values, row I outer, column J inner

    GridField() = default;
    GridField(int nx_, int ny_) : nx(nx_), ny(ny_), values(static_cast<std::size_t>(nx_) * ny_, 0.0f) {}
    // Precondition: 1 <= i <= nx, 1 <= j <= ny.
    float& at(int i, int j) { return values[static_cast<std::size_t>(i - 1) * ny + (j - 1)]; }
    float at(int i, int j) const { return values[static_cast<std::size_t>(i - 1) * ny + (j - 1)]; }
};

// Reads the NX rows of NY values with (10E10.4). An end of the file inside the field or an
// unreadable value is a RunError naming the file and the record.
GridField read_grid_field(records::RecordReader& in, int nx, int ny);

// Writes the NX rows with (10E10.4), each row starting a new record.
void write_grid_field(records::RecordWriter& out, const GridField& field);

}  // namespace model
