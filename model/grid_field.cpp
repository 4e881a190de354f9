/*
 * Moves grid values between memory and fixed-width records one grid row at a time. The whole-field
 * functions loop over rows I = 1..NX, and each row goes through the shared value-record functions,
 * so every row starts on a fresh record. The layout passed down decides how many values a record
 * holds and how wide they are.
 */
#include "model/grid_field.h"

#include <algorithm>
#include <string>

#include "records/format.h"

namespace model {

void read_value_records(records::RecordReader& in, std::span<float> values, const ValueRecords& layout,
                        std::string_view what) {
    const std::size_t per = static_cast<std::size_t>(layout.per_record);
    std::vector<records::Target> targets;
    for (std::size_t start = 0; start < values.size(); start += per) {
        const std::size_t n = std::min(values.size() - start, per);
        // The targets refer to the caller's own floats, so a read stores straight into the field.
        targets.assign(values.begin() + static_cast<std::ptrdiff_t>(start),
                       values.begin() + static_cast<std::ptrdiff_t>(start + n));
        require_read(in.read_fixed(layout.layout, targets), in, what);
        // The record must reach at least one column into its last field. With 23 values in
        // (10E10.4) the third record holds n = 3, so a length of 20 is refused and 21 passes.
        if (in.last_length() <= (n - 1) * static_cast<std::size_t>(layout.width)) {
            bad_record(in, "holds fewer values than " + std::string(what) + " needs");
        }
    }
}

void write_value_records(records::RecordWriter& out, std::span<const float> values, const ValueRecords& layout) {
    if (values.empty()) return;
    const std::vector<records::Value> items(values.begin(), values.end());
    out.write(layout.layout, items);
}

void read_grid_row(records::RecordReader& in, GridField& field, int i, std::string_view what, const ValueRecords& layout) {
    if (field.ny <= 0) return;
    const std::span<float> row(&field.at(i, 1), static_cast<std::size_t>(field.ny));
    read_value_records(in, row, layout, std::string(what) + " " + std::to_string(i));
}

void write_grid_row(records::RecordWriter& out, const GridField& field, int i, const ValueRecords& layout) {
    if (field.ny <= 0) return;
    // The const at() returns a copy, which has no address in the field, so the row start is
    // computed from data().
    const std::span<const float> row(field.values.data() + static_cast<std::size_t>(i - 1) * field.ny,
                                     static_cast<std::size_t>(field.ny));
    write_value_records(out, row, layout);
}

GridField read_grid_field(records::RecordReader& in, int nx, int ny, std::string_view what, const ValueRecords& layout) {
    GridField field(nx, ny);
    for (int i = 1; i <= nx; ++i) read_grid_row(in, field, i, what, layout);
    return field;
}

void write_grid_field(records::RecordWriter& out, const GridField& field, const ValueRecords& layout) {
    for (int i = 1; i <= field.nx; ++i) write_grid_row(out, field, i, layout);
}

}  // namespace model
