#include "model/side_files.h"

#include <string>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {
namespace {

// Up to `limit` records from `path`; Read fills one record from the source, `what` names
// the kind of record in messages.
template <class Record, class Read>
std::optional<std::vector<Record>> read_side_file(const std::filesystem::path& path, int limit, BadRecord bad,
                                                  std::string_view what, Read read) {
    std::optional<records::RecordReader> file = records::RecordReader::open_old(path);
    if (!file) return std::nullopt;
    NumberedLines in(*file, file_label(path));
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

std::optional<std::vector<PierCell>> read_opier(const std::filesystem::path& path, int limit, BadRecord bad) {
    return read_side_file<PierCell>(path, limit, bad, "pier cell", [](NumberedLines& in, PierCell& r) {
        return in.read_free({r.i, r.j});
    });
}

std::optional<std::vector<OpenBoundaryDefinition>> read_opboun(const std::filesystem::path& path, int limit,
                                                               BadRecord bad) {
    return read_side_file<OpenBoundaryDefinition>(path, limit, bad, "open-boundary definition",
                                                  [](NumberedLines& in, OpenBoundaryDefinition& r) {
        CellSegment& s = r.segment;
        return in.read_free({s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.r1, r.ob_skip, r.ob_kind, r.l});
    });
}

std::optional<std::vector<OpenBoundarySegment>> read_opboval(const std::filesystem::path& path, int limit,
                                                             BadRecord bad) {
    return read_side_file<OpenBoundarySegment>(path, limit, bad, "open-boundary segment",
                                               [](NumberedLines& in, OpenBoundarySegment& r) {
        CellSegment& s = r.segment;
        return in.read_free({s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.obv, r.obtype});
    });
}

std::optional<std::vector<FlowPoint>> read_floflx(const std::filesystem::path& path, int limit, BadRecord bad) {
    return read_side_file<FlowPoint>(path, limit, bad, "flow point", [](NumberedLines& in, FlowPoint& r) {
        return in.read_free({r.i, r.j, r.flow});
    });
}

void write_opboval(const std::filesystem::path& path, std::span<const OpenBoundarySegment> segments) {
    records::RecordWriter out = records::RecordWriter::open_replace(path);
    for (const OpenBoundarySegment& r : segments) {
        const CellSegment& s = r.segment;
        out.write("(6I4,E11.3,I4)", {s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.obv, r.obtype});
    }
    out.commit();
}

}  // namespace model
