/*
 * Reads the grid description and its region mask in strict file order: grid record, integer list,
 * mask rows. The sizes in the first record are checked before they are used to allocate the mask
 * and to drive the row loops. The header-only entry stops after that record, so faults further
 * down do not show there.
 */
#include "model/izvor.h"

#include <string>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {
namespace {

IzvorHeader read_header(records::RecordReader& in) {
    IzvorHeader h;
    require_read(in.read_free({h.nx, h.ny, h.third, h.x0, h.x1, h.y0}), in, "the grid record (NX NY - X0 X1 Y0)");
    if (h.nx < 1 || h.ny < 1) bad_record(in, "NX and NY must be at least 1");
    // The product is formed in long long, since two large int values could overflow before the
    // comparison. 100 by 50 passes, 100 by 51 is refused.
    if (static_cast<long long>(h.nx) * h.ny > MAX_GRID_KNOTS) bad_record(in, "NX*NY above 5000");
    return h;
}

// Record 2: the count and its integers, in one free-form read that may go on over records.
std::vector<int> read_list(records::RecordReader& in) {
    int n = 0;
    require_read(in.read_free({n}), in, "the count of record 2");
    if (n < 0 || n > MAX_IZVOR_LIST) bad_record(in, "the count " + std::to_string(n) + " lies outside 0..600");
    // Sized once and not resized afterwards, because the targets built below refer to its
    // elements.
    std::vector<int> listed(static_cast<std::size_t>(n), 0);
    if (n == 0) return listed;
    in.back_one();  // read again from the record of the count, with its integers
    std::vector<records::Target> targets;
    targets.reserve(listed.size() + 1);
    // The count is read a second time as the first item, so the integers after it line up with the
    // list.
    targets.emplace_back(n);
    for (int& v : listed) targets.emplace_back(v);
    require_read(in.read_free(targets), in, "the integers of record 2");
    return listed;
}

}  // namespace

IzvorHeader read_izvor_header(const platform::FileRef& file) {
    records::RecordReader in = records::RecordReader::open_required(file);
    return read_header(in);
}

IzvorFile read_izvor(const platform::FileRef& file) {
    records::RecordReader in = records::RecordReader::open_required(file);
    IzvorFile f;
    f.header = read_header(in);
    f.listed = read_list(in);
    f.mask = Plane<int>(f.header.grid(), 0);
    std::vector<records::Target> row;
    row.reserve(static_cast<std::size_t>(f.header.ny));
    for (int i = 1; i <= f.header.nx; ++i) {
        row.clear();
        for (int j = 1; j <= f.header.ny; ++j) row.emplace_back(f.mask.at(i, j));
        require_read(in.read_fixed("(80I1)", row), in, "mask row " + std::to_string(i));
        for (int j = 1; j <= f.header.ny; ++j)
            if (f.mask.at(i, j) < 0 || f.mask.at(i, j) > 9) bad_record(in, "a mask digit is not 0-9");
    }
    return f;
}

}  // namespace model
