#include "model/side_files.h"

#include <string>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {
namespace {

// Up to `limit` records from `path`; Read fills one record from the source, `what` names
// the kind of record in messages.
template <class Record, class Read>
std::optional<std::vector<Record>> read_side_file(const platform::FileRef& file, int limit, BadRecord bad,
                                                  std::string_view what, Read read) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    std::vector<Record> list;
    for (int k = 1; k <= limit; ++k) {
        Record r;
        const records::ReadStatus status = read(in, r);
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error) {
            if (bad == BadRecord::EndsReading) break;
            bad_record(in, "cannot read " + std::string(what) + " " + std::to_string(k));
        }
        list.push_back(r);
    }
    return list;
}

}  // namespace

std::optional<std::vector<PierCell>> read_opier(const platform::FileRef& file, int limit, BadRecord bad) {
    return read_side_file<PierCell>(file, limit, bad, "pier cell", [](records::RecordReader& in, PierCell& r) {
        return in.read_free({r.i, r.j});
    });
}

std::optional<std::vector<OpenBoundaryDefinition>> read_opboun(const platform::FileRef& file, int limit,
                                                               BadRecord bad) {
    return read_side_file<OpenBoundaryDefinition>(file, limit, bad, "open-boundary definition",
                                                  [](records::RecordReader& in, OpenBoundaryDefinition& r) {
        CellSegment& s = r.segment;
        return in.read_free({s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.r1, r.ob_skip, r.ob_kind, r.l});
    });
}

std::optional<std::vector<OpenBoundarySegment>> read_opboval(const platform::FileRef& file, int limit,
                                                             BadRecord bad) {
    return read_side_file<OpenBoundarySegment>(file, limit, bad, "open-boundary segment",
                                               [](records::RecordReader& in, OpenBoundarySegment& r) {
        CellSegment& s = r.segment;
        return in.read_free({s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.obv, r.obtype});
    });
}

std::optional<std::vector<FlowPoint>> read_floflx(const platform::FileRef& file, int limit, BadRecord bad) {
    return read_side_file<FlowPoint>(file, limit, bad, "flow point", [](records::RecordReader& in, FlowPoint& r) {
        return in.read_free({r.i, r.j, r.flow});
    });
}

void write_opboval(const platform::FileRef& file, std::span<const OpenBoundarySegment> segments) {
    records::RecordWriter out = records::RecordWriter::open_replace(file);
    for (const OpenBoundarySegment& r : segments) {
        const CellSegment& s = r.segment;
        out.write("(6I4,E11.3,I4)", {s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.obv, r.obtype});
    }
    out.commit();
}

}  // namespace model
