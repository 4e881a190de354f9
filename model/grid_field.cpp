#include "model/grid_field.h"

#include <string>

namespace model {

void read_grid_row(NumberedLines& in, GridField& field, int i, std::string_view what,
                   std::string_view layout) {
    if (field.ny <= 0) return;
    std::vector<records::Target> targets;
    targets.reserve(static_cast<std::size_t>(field.ny));
    for (int j = 1; j <= field.ny; ++j) targets.emplace_back(field.at(i, j));
    require_read(in.read_fixed(layout, targets), in, std::string(what) + " " + std::to_string(i));
}

GridField read_grid_field(NumberedLines& in, int nx, int ny, std::string_view what, std::string_view layout) {
    GridField field(nx, ny);
    for (int i = 1; i <= nx; ++i) read_grid_row(in, field, i, what, layout);
    return field;
}

void write_grid_row(records::RecordWriter& out, const GridField& field, int i, std::string_view layout) {
    if (field.ny <= 0) return;
    std::vector<records::Value> values;
    values.reserve(static_cast<std::size_t>(field.ny));
    for (int j = 1; j <= field.ny; ++j) values.emplace_back(field.at(i, j));
    out.write(layout, values);
}

void write_grid_field(records::RecordWriter& out, const GridField& field, std::string_view layout) {
    for (int i = 1; i <= field.nx; ++i) write_grid_row(out, field, i, layout);
}

}  // namespace model
