#pragma once
// GridField: a grid quantity of NX rows of NY values, knot (I,J) at (I-1)*NY + (J-1).
// Written and read with (10E10.4): each grid row starts a new record and takes ceil(NY/10)
// records.
#include <cstddef>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {

struct GridField {
    int nx = 0;
    int ny = 0;
    std::vector<float> values;  // nx*ny values, row I outer, column J inner

    GridField() = default;
    GridField(int nx_, int ny_)
        : nx(nx_), ny(ny_), values(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), 0.0f) {}
    // Precondition: 1 <= i <= nx, 1 <= j <= ny.
    float& at(int i, int j) { return values[static_cast<std::size_t>(i - 1) * ny + (j - 1)]; }
    float at(int i, int j) const { return values[static_cast<std::size_t>(i - 1) * ny + (j - 1)]; }
};

// Reads NX rows of NY values, each row with `layout` ("(10E10.4)", "(10E8.2)"). An end of
// the file inside the field or an unreadable value is a RunError naming the file and the
// record; `what` names the field in the message ("the U row").
GridField read_grid_field(NumberedLines& in, int nx, int ny, std::string_view what = "grid row",
                          std::string_view layout = "(10E10.4)");

// Reads row I of `field` (NY values) with `layout`; errors as read_grid_field.
void read_grid_row(NumberedLines& in, GridField& field, int i, std::string_view what,
                   std::string_view layout = "(10E10.4)");
// Writes row I of `field` with `layout`, starting a new record.
void write_grid_row(records::RecordWriter& out, const GridField& field, int i,
                    std::string_view layout = "(10E10.4)");

// Writes the NX rows, each starting a new record, with `layout`.
void write_grid_field(records::RecordWriter& out, const GridField& field,
                      std::string_view layout = "(10E10.4)");

}  // namespace model
