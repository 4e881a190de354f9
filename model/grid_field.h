#pragma once
// GridField: a grid quantity of NX rows of NY values, knot (I,J) at (I-1)*NY + (J-1).
// Written and read in rows of ten fixed-width fields, (10E10.4) or (10E8.2): each grid row
// starts a new record and takes ceil(NY/10) records.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "model/grid.h"
#include "records/record_file.h"

namespace model {

struct GridField {
    int nx = 0;
    int ny = 0;
    std::vector<float> values;  // nx*ny values, row I outer, column J inner

    GridField() = default;
    GridField(int nx_, int ny_)
        : nx(nx_), ny(ny_), values(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), 0.0f) {}
    Grid grid() const { return {nx, ny}; }
    // Precondition: 1 <= i <= nx, 1 <= j <= ny.
    float& at(int i, int j) { return values[static_cast<std::size_t>(i - 1) * ny + (j - 1)]; }
    float at(int i, int j) const { return values[static_cast<std::size_t>(i - 1) * ny + (j - 1)]; }
};

// A layout of records of `per_record` fields of `width` columns.
struct ValueRecords {
    std::string_view layout;
    int per_record;
    int width;
};
inline constexpr ValueRecords E10_4_RECORDS{"(10E10.4)", 10, 10};
inline constexpr ValueRecords E8_2_RECORDS{"(10E8.2)", 10, 8};

// Reads `values` one record after the other. A record too short to reach its last field
// holds fewer values than the layout needs: like an end of the file inside the values or an
// unreadable value, that is a RunError naming the record (`what` names the values).
void read_value_records(records::RecordReader& in, std::span<float> values, const ValueRecords& layout,
                        std::string_view what);

// Writes `values` with the layout: one WRITE, ten per record, the last record the rest.
void write_value_records(records::RecordWriter& out, std::span<const float> values, const ValueRecords& layout);

// Row I of `field` (NY values), starting a new record; errors as read_value_records.
void read_grid_row(records::RecordReader& in, GridField& field, int i, std::string_view what,
                   const ValueRecords& layout = E10_4_RECORDS);
void write_grid_row(records::RecordWriter& out, const GridField& field, int i,
                    const ValueRecords& layout = E10_4_RECORDS);

// All NX rows; `what` names a row in messages ("the input row of grid row").
GridField read_grid_field(records::RecordReader& in, int nx, int ny, std::string_view what = "grid row",
                          const ValueRecords& layout = E10_4_RECORDS);
void write_grid_field(records::RecordWriter& out, const GridField& field,
                      const ValueRecords& layout = E10_4_RECORDS);

}  // namespace model
