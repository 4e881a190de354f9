/*
 * Reads and writes the two gridded side files, each a header record followed by a field of NX
 * rows. The readers take the header free-form and pass the same open reader on to the grid
 * functions, so the header must be consumed first. The grid size is not stored in these files; the
 * caller supplies it and it must match the one used when writing.
 */
#include "model/inputs.h"

#include "records/record_file.h"

namespace model {
namespace {
constexpr std::string_view INPUT_HEADER_LAYOUT = "(2E12.4,I4,E12.4)";
constexpr std::string_view DEGRAD_HEADER_LAYOUT = "(2E12.4,I4)";

InputHeader read_header(records::RecordReader& in) {
    InputHeader h;
    require_read(in.read_free({h.fmin, h.fmax, h.input_group, h.qtotal}), in,
                 "the header (FMIN FMAX INPUT_GROUP QTOTAL)");
    return h;
}
}  // namespace

std::optional<DegradFile> read_degrad(const platform::FileRef& file, int nx, int ny) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    DegradFile d;
    const records::ReadStatus status = in.read_free({d.header.r1, d.header.r2, d.header.n});
    // End has to be handled before require_read, which treats it as an error; here it means a file
    // without a field.
    if (status == records::ReadStatus::End) return d;
    require_read(status, in, "the header");
    // A file that stops after a full header is accepted too. Without this test the first grid row
    // would hit the end and raise an error.
    if (in.at_end()) return d;
    d.field = read_grid_field(in, nx, ny, "the extinction row of grid row");
    return d;
}

std::optional<InputHeader> read_input_header(const platform::FileRef& file) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    return read_header(in);
}

std::optional<InputFile> read_input(const platform::FileRef& file, int nx, int ny) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    InputFile f;
    f.header = read_header(in);
    f.field = read_grid_field(in, nx, ny, "the input row of grid row");
    return f;
}

void write_input(const platform::FileRef& file, const InputFile& input, WriteMode mode) {
    // The mode affects only how the file is opened; the records and the final commit() are the
    // same for both.
    records::RecordWriter out = mode == WriteMode::Replace ? records::RecordWriter::open_replace(file)
                                                           : open_new_complete(file);
    write_input(out, input);
    out.commit();
}

void write_input(records::RecordWriter& out, const InputFile& input) {
    const InputHeader& h = input.header;
    out.write(INPUT_HEADER_LAYOUT, {h.fmin, h.fmax, h.input_group, h.qtotal});
    // The row count and length come from the field itself. A field of 12 by 23 takes 1 + 12*3 = 37
    // records with its header.
    write_grid_field(out, input.field);
}

void write_degrad(const platform::FileRef& file, const DegradHeader& header, const GridField& field) {
    records::RecordWriter out = records::RecordWriter::open_either(file);
    out.write(DEGRAD_HEADER_LAYOUT, {header.r1, header.r2, header.n});
    write_grid_field(out, field);
    out.close();
}

}  // namespace model
