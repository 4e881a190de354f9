/*
 * Turns the model file into a ModelFile and back into records. Reading goes through one
 * RecordReader strictly in file order, since the grid size decides how many mask records follow
 * and the counts decide how many point records do; the extent only chooses where this walk stops.
 * Sizes and counts are checked before anything is allocated or looped over with them. Writing
 * forms the head and the tail as separate lists of records, so that a rewrite can keep the old
 * head and replace only the tail.
 */
#include "model/zaton.h"

#include <stdexcept>
#include <string>

#include "model/errors.h"
#include "records/format.h"
#include "records/record_file.h"

namespace model {
namespace {

constexpr std::string_view HEADER_LAYOUT = "(2I4,E11.4,I4,2E11.4)";  // only NX NY H filled
// The one layout used for reading as well as writing, because the digits stand without separators;
// the other layouts only shape written records.
constexpr std::string_view MASK_LAYOUT = "(80I1)";
constexpr std::string_view PARAMETERS_LAYOUT = "(4E15.6)";
constexpr std::string_view COUNTS_LAYOUT = "(10I4)";
constexpr std::string_view POINT_LAYOUT = "(2I4,E11.4,I4,2E11.4)";
constexpr std::string_view S_POINT_LAYOUT = "(2I4,E11.4,I4)";
constexpr std::string_view OPEN_VALUE_LAYOUT = "(I4,E11.4)";
constexpr std::string_view BI_POINT_LAYOUT = "(2I4,E11.4)";

std::string numbered(std::string_view what, std::size_t k) {
    return std::string(what) + " " + std::to_string(k);
}

void read_head(records::RecordReader& in, ModelFile& m) {
    ModelHeader& h = m.header;
    require_read(in.read_free({h.nx, h.ny, h.h}), in, "the grid record (NX NY H)");
    if (h.nx < 1 || h.ny < 1) bad_record(in, "NX and NY must be at least 1");
    // The product is formed in long long: 100000 by 100000 would overflow an int before the
    // comparison could refuse it.
    if (static_cast<long long>(h.nx) * h.ny > MAX_GRID_KNOTS) bad_record(in, "NX*NY above 5000");
    // Written as a negated comparison so that a NaN is refused too; h <= 0 would let it pass.
    if (!(h.h > 0.0f)) bad_record(in, "the mesh width H must be positive");

    // The mask gets its final size before any row is read, because the row targets refer to its
    // elements and code(i, j) does no bounds check.
    m.knot_code.assign(static_cast<std::size_t>(h.nx) * static_cast<std::size_t>(h.ny), 0);
    std::vector<records::Target> row;
    row.reserve(static_cast<std::size_t>(h.ny));
    for (int i = 1; i <= h.nx; ++i) {
        row.clear();
        for (int j = 1; j <= h.ny; ++j) row.emplace_back(m.code(i, j));
        // Each grid row is a read of its own, so it starts on a new record: with NY = 100 it takes
        // one record of 80 digits and one of 20.
        require_read(in.read_fixed(MASK_LAYOUT, row), in, numbered("knot code row", static_cast<std::size_t>(i)));
        for (int j = 1; j <= h.ny; ++j) {
            if (m.code(i, j) < 0 || m.code(i, j) > 9) bad_record(in, "knot code is not a digit 0-9");
        }
    }
}

void read_parameters_and_counts(records::RecordReader& in, ModelFile& m, bool with_bi_points) {
    ModelParameters& p = m.parameters;
    require_read(in.read_free({p.disp, p.lambda, p.bgs, p.depth}), in, "the parameters (DISP LAMBDA BGS DEPTH)");
    if (!(p.disp > 0.0f)) bad_record(in, "the diffusion coefficient DISP must be positive");

    ModelCounts& c = m.counts;
    require_read(in.read_free({c.nb, c.nq, c.ns, c.nob, c.nbi}), in, "the counts (NB NQ NS NOB NBI)");
    // NBI counts only for a reader of the Bi-point records: the others never use it.
    const int nbi = with_bi_points ? c.nbi : 0;
    // Negative counts are refused first; otherwise one could offset a large count in the sum
    // below, and read_block would turn it into a huge reserve.
    if (c.nb < 0 || c.nq < 0 || c.ns < 0 || c.nob < 0 || nbi < 0) bad_record(in, "a negative count");
    // With NB = 300, NQ = 200, NS = 100 and NBI = 1 the sum is 601 and a reader of the Bi-points
    // refuses the file, while one that leaves them out sees 600 and goes on.
    if (static_cast<long long>(c.nb) + c.nq + c.ns + nbi > MAX_POINT_RECORDS) {
        bad_record(in, "more than 600 point records");
    }
    if (c.nob > MAX_OPEN_VALUES) bad_record(in, "more than 4 open-boundary records");
}

// Reads `count` records into `list`; false when the file ended inside them and `tolerate_end`.
template <class Record, class Targets>
bool read_block(records::RecordReader& in, int count, std::vector<Record>& list, std::string_view what,
                bool tolerate_end, Targets targets_of) {
    // The count must not be negative, which read_parameters_and_counts has ensured for every list
    // read here.
    list.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        // A fresh record each time, so fields that a shorter layout does not read keep their
        // defaults, as pextra1 and pextra2 do for S-points.
        Record r;
        const records::ReadStatus status = targets_of(in, r);
        // Only the end of the file is tolerated; an unreadable record still fails in require_read.
        // If the file ends at the fourth of five records, the list keeps the three complete ones.
        if (status == records::ReadStatus::End && tolerate_end) return false;
        require_read(status, in, numbered(what, static_cast<std::size_t>(k)));
        list.push_back(r);
    }
    return true;
}

records::ReadStatus read_point(records::RecordReader& in, PointRecord& p) {
    const records::ReadStatus status = in.read_free({p.i, p.j, p.val, p.group, p.pextra1, p.pextra2});
    if (status == records::ReadStatus::Ok) check_knot(in, p.i, p.j, "point record");
    return status;
}

records::ReadStatus read_s_point(records::RecordReader& in, PointRecord& p) {
    const records::ReadStatus status = in.read_free({p.i, p.j, p.val, p.group});
    if (status == records::ReadStatus::Ok) check_knot(in, p.i, p.j, "S-point record");
    return status;
}

}  // namespace

// Each early return leaves the later lists empty while the counts stay as read, so a caller must
// go by the list sizes for what was actually loaded.
ModelFile read_zaton(records::RecordReader& in, const ZatonReadOptions& options) {
    ModelFile m;
    read_head(in, m);
    if (options.extent == ZatonExtent::Head) return m;

    // A reader that stops before the Bi-points is not held to NBI, even when bi_points is left at
    // its default of true.
    read_parameters_and_counts(in, m, options.bi_points && options.extent == ZatonExtent::Whole);
    if (options.extent == ZatonExtent::Counts) return m;

    const bool tolerant = options.end_in_b_or_s_points_ends_reading;
    if (!read_block(in, m.counts.nb, m.b_points, "B-point record", tolerant, read_point)) {
        m.ended_early = true;
        return m;
    }
    // Q-points share read_point with the B-points and add the GROUP range, which is not imposed on
    // B-points. An end of the file here is an error whatever the options say.
    read_block(in, m.counts.nq, m.q_points, "Q-point record", false, [](records::RecordReader& src, PointRecord& p) {
        const records::ReadStatus status = read_point(src, p);
        if (status == records::ReadStatus::Ok && (p.group < 0 || p.group > 4)) {
            bad_record(src, "Q-point GROUP " + std::to_string(p.group) + " outside 0-4");
        }
        return status;
    });
    if (options.extent == ZatonExtent::PointInputs) return m;

    if (!read_block(in, m.counts.ns, m.s_points, "S-point record", tolerant, read_s_point)) {
        m.ended_early = true;
        return m;
    }
    read_block(in, m.counts.nob, m.open_values, "open-boundary record", false,
               [](records::RecordReader& src, OpenValueRecord& r) { return src.read_free({r.m, r.open_value}); });
    // Only extent Whole gets this far, so NBI has passed the count checks whenever it is used
    // here.
    if (options.bi_points) {
        read_block(in, m.counts.nbi, m.bi_points, "Bi-point record", false,
                   [](records::RecordReader& src, BiPointRecord& r) {
            const records::ReadStatus status = src.read_free({r.i, r.j, r.val});
            if (status == records::ReadStatus::Ok) check_knot(src, r.i, r.j, "Bi-point record");
            return status;
        });
    }
    return m;
}

ModelFile read_zaton(const platform::FileRef& file, const ZatonReadOptions& options) {
    records::RecordReader in = records::RecordReader::open_required(file);
    return read_zaton(in, options);
}

std::vector<std::string> zaton_head_records(const ModelFile& m) {
    std::vector<std::string> out =
        records::format_records(HEADER_LAYOUT, {m.header.nx, m.header.ny, m.header.h});
    std::vector<records::Value> row;
    for (int i = 1; i <= m.header.nx; ++i) {
        row.clear();
        for (int j = 1; j <= m.header.ny; ++j) row.emplace_back(m.code(i, j));
        for (std::string& r : records::format_records(MASK_LAYOUT, row)) out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::string> zaton_tail_records(const ModelFile& m) {
    const ModelCounts& c = m.counts;
    // All list sizes are compared before the first record is formed. With zatom set the fifth
    // count is NIN, not NBI, so bi_points must then be empty.
    const auto size_is = [](const auto& list, int count) { return list.size() == static_cast<std::size_t>(count); };
    if (!size_is(m.b_points, c.nb) || !size_is(m.q_points, c.nq) || !size_is(m.s_points, c.ns) ||
        !size_is(m.open_values, c.nob) || !size_is(m.bi_points, c.zatom ? 0 : c.nbi)) {
        // A file whose counts disagree with its records would mislead every reader.
        throw std::invalid_argument("model file: the counts do not match the records to write");
    }
    std::vector<std::string> out;
    auto add = [&out](std::vector<std::string> recs) {
        for (std::string& r : recs) out.push_back(std::move(r));
    };
    const ModelParameters& p = m.parameters;
    add(records::format_records(PARAMETERS_LAYOUT, {p.disp, p.lambda, p.bgs, p.depth}));
    if (c.zatom) {
        add(records::format_records(COUNTS_LAYOUT, {c.nb, c.nq, c.ns, c.nob, c.zatom->nin, c.zatom->nb14}));
    } else {
        add(records::format_records(COUNTS_LAYOUT, {c.nb, c.nq, c.ns, c.nob, c.nbi}));
    }
    for (const PointRecord& r : m.b_points) {
        add(records::format_records(POINT_LAYOUT, {r.i, r.j, r.val, r.group, r.pextra1, r.pextra2}));
    }
    for (const PointRecord& r : m.q_points) {
        add(records::format_records(POINT_LAYOUT, {r.i, r.j, r.val, r.group, r.pextra1, r.pextra2}));
    }
    for (const PointRecord& r : m.s_points) {
        add(records::format_records(S_POINT_LAYOUT, {r.i, r.j, r.val, r.group}));
    }
    for (const OpenValueRecord& r : m.open_values) {
        add(records::format_records(OPEN_VALUE_LAYOUT, {r.m, r.open_value}));
    }
    for (const BiPointRecord& r : m.bi_points) {
        add(records::format_records(BI_POINT_LAYOUT, {r.i, r.j, r.val}));
    }
    return out;
}

void write_zaton(const platform::FileRef& file, const ModelFile& model) {
    // At 999 an I4 field still begins with a blank that separates it from its neighbour; 1000
    // fills all four places.
    if (model.header.nx >= MAX_GRID_SIDE || model.header.ny >= MAX_GRID_SIDE)
        throw records::RunError(file.label(), "NX and NY must be below 1000 (the grid is " +
                                                  std::to_string(model.header.nx) + " by " +
                                                  std::to_string(model.header.ny) + ")");
    records::RecordWriter out = open_new_complete(file);
    for (const std::string& r : zaton_head_records(model)) out.write_line(r);
    // The tail can still throw on mismatched counts after the writer is open; commit() is then not
    // reached.
    for (const std::string& r : zaton_tail_records(model)) out.write_line(r);
    out.commit();
}

std::vector<std::string> rewritten_zaton_records(const records::RecordReader& old, const ModelFile& model) {
    // Rounds up to whole records: NY = 80 gives 159 / 80 = 1, NY = 81 gives 160 / 80 = 2. With NX
    // = 3 and NY = 81 the head is 1 + 3 * 2 = 7 records.
    const std::size_t rows_per_grid_row = (static_cast<std::size_t>(model.header.ny) + 79) / 80;
    // The length comes from the model's header, not from the old file's first record, so the model
    // must have the grid of the file it rewrites.
    const std::size_t head = 1 + static_cast<std::size_t>(model.header.nx) * rows_per_grid_row;
    // Keeps the copy below within the old lines. The error names the first absent record: five
    // lines where seven are needed gives record 6.
    if (old.lines().size() < head) {
        throw records::RunError(old.label(), "ends before record " + std::to_string(old.lines().size() + 1) +
                                                 " (the knot code rows)");
    }
    std::vector<std::string> out(old.lines().begin(), old.lines().begin() + static_cast<std::ptrdiff_t>(head));
    for (std::string& r : zaton_tail_records(model)) out.push_back(std::move(r));
    return out;
}

void rewrite_zaton_tail(const platform::FileRef& file, const ModelFile& model) {
    const records::RecordReader old = records::RecordReader::open_required(file);
    // The old file is held in memory and the new records are complete before the replacing writer
    // opens, so a short head or mismatched counts throws while the old file is untouched.
    const std::vector<std::string> lines = rewritten_zaton_records(old, model);
    records::RecordWriter out = records::RecordWriter::open_replace(file);
    for (const std::string& r : lines) out.write_line(r);
    out.commit();
}

}  // namespace model
