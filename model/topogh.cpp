/*
 * Reads and writes a header of two reals followed by the grid of depths. The file holds no
 * dimensions, so the caller must supply nx and ny.
 */
#include "model/topogh.h"

#include "model/errors.h"
#include "records/record_file.h"

namespace model {

std::optional<GridField> read_topogh(const platform::FileRef& file, int nx, int ny) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    DepthHeader h;
    // The values are dropped, but reading them moves on to the first depth row.
    require_read(in.read_free({h.r1, h.r2}), in, "the header");
    return read_grid_field(in, nx, ny, "the depth row of grid row");
}

void write_topogh(const platform::FileRef& file, const DepthHeader& header, const GridField& depths) {
    records::RecordWriter out = records::RecordWriter::open_either(file);
    out.write("(2E12.4)", {header.r1, header.r2});
    write_grid_field(out, depths);
    out.close();
}

}  // namespace model
