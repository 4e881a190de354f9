/*
 * Collects line segments from a free-form file, checking each against the grid before it is kept,
 * so callers receive only segments that passed.
 */
#include "model/rest.h"

#include <string>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {

std::optional<std::vector<CellSegment>> read_rest(const platform::FileRef& file, const Grid& grid, int limit) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    std::vector<CellSegment> segments;
    // Records beyond the limit are left unread. An existing but empty file gives an empty list,
    // which differs from nullopt for a missing one.
    for (int k = 1; k <= limit; ++k) {
        CellSegment s;
        const std::string what = "restricted line " + std::to_string(k);
        const records::ReadStatus status = in.read_free({s.i0, s.j0, s.di, s.dj, s.step, s.nstep});
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error) bad_record(in, "cannot read " + what);
        check_segment(in, s, grid, what);
        segments.push_back(s);
    }
    return segments;
}

}  // namespace model
