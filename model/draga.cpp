/*
 * Reads and writes the current field with the rows of U and V alternating; both directions use the
 * same row layout.
 */
#include "model/draga.h"

#include "records/record_file.h"

namespace model {
namespace {
constexpr const ValueRecords& ROW_LAYOUT = E8_2_RECORDS;
}

std::optional<CurrentField> read_draga(const platform::FileRef& file, int nx, int ny) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    CurrentField f{GridField(nx, ny), GridField(nx, ny)};
    // With nx = 3 the rows come as U1, V1, U2, V2, U3, V3, so exchanging the two reads would swap
    // the components.
    for (int i = 1; i <= nx; ++i) {
        read_grid_row(in, f.u, i, "the U row of grid row", ROW_LAYOUT);
        read_grid_row(in, f.v, i, "the V row of grid row", ROW_LAYOUT);
    }
    return f;
}

void write_draga(const platform::FileRef& file, const CurrentField& field) {
    records::RecordWriter out = records::RecordWriter::open_either(file);
    // U alone gives the row count, so V must have as many rows.
    for (int i = 1; i <= field.u.nx; ++i) {
        write_grid_row(out, field.u, i, ROW_LAYOUT);
        write_grid_row(out, field.v, i, ROW_LAYOUT);
    }
    out.close();
}

}  // namespace model
