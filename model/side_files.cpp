/*
 * Reads four kinds of side file through one shared loop and rewrites one of them. Each reader
 * gives the loop a function that reads a record's numbers free-form and, when that succeeds,
 * checks its knots or its segment. The loop numbers the records, collects them and decides what an
 * unreadable one means. Segments are checked before a caller gets them, which is what lets
 * CellSegment compute its cells without overflow.
 */
#include "model/side_files.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {
namespace {

// Up to `limit` records from `file`; Read fills one record from the source and checks its
// knots (a RunError), `what` names the kind of record in messages.
template <class Record, class Read>
std::optional<std::vector<Record>> read_side_file(const platform::FileRef& file, int limit, BadRecord bad,
                                                  std::string_view what, Read read) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    // An absent file gives nullopt, a file without records an empty list, so a caller can tell the
    // two apart.
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    std::vector<Record> list;
    for (int k = 1; k <= limit; ++k) {
        Record r;
        const std::string name = std::string(what) + " " + std::to_string(k);
        const records::ReadStatus status = read(in, r, name);
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error) {
            // The list so far is returned as if the file had ended here. A failed knot or segment
            // check does not come this way: it is raised inside read, before a status is returned.
            if (bad == BadRecord::EndsReading) break;
            bad_record(in, "cannot read " + name);
        }
        list.push_back(r);
    }
    return list;
}

}  // namespace

// Testing the first and the last cell is enough: each coordinate advances by a constant amount, so
// the cells between lie within the same bounds. The count is tested before the last cell is
// computed.
void check_segment(const records::RecordReader& in, const CellSegment& s, const Grid& grid, std::string_view what) {
    check_knot(in, s.i0, s.j0, what);
    if (s.nstep < 0) return;  // no cells at all
    // nstep counts steps, so there is one cell more: on a grid of 100 knots nstep 99 passes and
    // 100 fails. Widening before the + 1 keeps the largest int from overflowing.
    if (static_cast<long long>(s.nstep) + 1 > static_cast<long long>(grid.nxy())) {
        bad_record(in, std::string(what) + ": " + std::to_string(static_cast<long long>(s.nstep) + 1) +
                           " cells, more than the grid has knots");
    }
    // The last cell, in 64 bits: a step beyond the range leaves it at once.
    const auto last = [&](int start, int d) {
        const long long delta = static_cast<long long>(d) * s.step;
        // Two cells inside the range are at most 2 * KNOT_FIELD_LIMIT apart, so a longer step must
        // leave it. The value returned is outside the limit and fails the test below. Without this
        // exit delta * nstep could overflow 64 bits. With nstep 0 the length of the step does not
        // matter, since the last cell is the first.
        if (s.nstep > 0 && std::llabs(delta) > 2 * KNOT_FIELD_LIMIT) return 2LL * KNOT_FIELD_LIMIT + 1;
        return start + delta * s.nstep;
    };
    const long long li = last(s.i0, s.di), lj = last(s.j0, s.dj);
    if (std::llabs(li) > KNOT_FIELD_LIMIT || std::llabs(lj) > KNOT_FIELD_LIMIT)
        bad_record(in, std::string(what) + ": its cells leave -9999..9999");
}

// The offset uses di and dj without step. For di 1, dj 0 and the knot (5, 7), side 1 gives (5, 8)
// and side -1 gives (5, 6).
Knot knot_across(const CellSegment& s, Knot k, int side) {
    const auto coordinate = [](long long v) {
        // The sum is formed in 64 bits and clamped before it is narrowed, because di and dj can be
        // as large as an int allows.
        return static_cast<int>(std::clamp<long long>(v, -KNOT_FIELD_LIMIT - 1, KNOT_FIELD_LIMIT + 1));
    };
    return {coordinate(k.i + static_cast<long long>(side) * s.dj), coordinate(k.j + static_cast<long long>(side) * s.di)};
}

std::optional<std::vector<PierCell>> read_opier(const platform::FileRef& file, int limit, BadRecord bad) {
    return read_side_file<PierCell>(file, limit, bad, "pier cell",
                                    [](records::RecordReader& in, PierCell& r, const std::string& name) {
        const records::ReadStatus status = in.read_free({r.i, r.j});
        // After End or Error the record is not complete; checking it then could report a bad knot
        // in place of the real cause and defeat EndsReading.
        if (status == records::ReadStatus::Ok) check_knot(in, r.i, r.j, name);
        return status;
    });
}

std::optional<std::vector<OpenBoundaryDefinition>> read_opboun(const platform::FileRef& file, const Grid& grid,
                                                               int limit, BadRecord bad) {
    return read_side_file<OpenBoundaryDefinition>(file, limit, bad, "open-boundary definition",
                                                  [&grid](records::RecordReader& in, OpenBoundaryDefinition& r,
                                                          const std::string& name) {
        CellSegment& s = r.segment;
        // The list follows the column order of the file, so the two must change together. The four
        // values after the segment are passed on as read.
        const records::ReadStatus status =
            in.read_free({s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.r1, r.ob_skip, r.ob_kind, r.l});
        if (status == records::ReadStatus::Ok) check_segment(in, s, grid, name);
        return status;
    });
}

std::optional<std::vector<OpenBoundarySegment>> read_opboval(const platform::FileRef& file, const Grid& grid,
                                                             int limit, BadRecord bad) {
    return read_side_file<OpenBoundarySegment>(file, limit, bad, "open-boundary segment",
                                               [&grid](records::RecordReader& in, OpenBoundarySegment& r,
                                                       const std::string& name) {
        CellSegment& s = r.segment;
        // obtype is passed on as read, so a caller may meet values other than 1 to 3.
        const records::ReadStatus status = in.read_free({s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.obv, r.obtype});
        if (status == records::ReadStatus::Ok) check_segment(in, s, grid, name);
        return status;
    });
}

std::optional<std::vector<FlowPoint>> read_floflx(const platform::FileRef& file, int limit, BadRecord bad) {
    return read_side_file<FlowPoint>(file, limit, bad, "flow point",
                                     [](records::RecordReader& in, FlowPoint& r, const std::string& name) {
        const records::ReadStatus status = in.read_free({r.i, r.j, r.flow});
        if (status == records::ReadStatus::Ok) check_knot(in, r.i, r.j, name);
        return status;
    });
}

void write_opboval(const platform::FileRef& file, std::span<const OpenBoundarySegment> segments) {
    records::RecordWriter out = records::RecordWriter::open_replace(file);
    for (const OpenBoundarySegment& r : segments) {
        const CellSegment& s = r.segment;
        // E11.3 keeps three significant digits, so an obv of 12.3456 is written as 0.123E+02.
        out.write("(6I4,E11.3,I4)", {s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.obv, r.obtype});
    }
    out.commit();
}

}  // namespace model
