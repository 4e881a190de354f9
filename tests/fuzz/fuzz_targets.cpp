/*
 * Turns arbitrary bytes into record lines and feeds them to the ZATON.AUX reader and to the
 * free-form parsers, aborting when a result breaks a rule. Both entry points cut their input with
 * split_records. fuzz_zaton parses the same lines once per extent and tolerance, hands each model
 * to check_model, and passes complete whole-file models on to check_round_trip. A RunError from
 * the model reader is an accepted outcome as long as it names the file.
 */
#include "fuzz_targets.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "model/zaton.h"
#include "records/read.h"
#include "records/run_error.h"

namespace fuzz {
namespace {

// A broken invariant: abort, so that libFuzzer keeps the input and the test fails.
void check(bool ok) {
    if (!ok) std::abort();
}

// The checks follow the order of the file and stop where the extent stops: a Head reading returns
// before the parameters and counts are looked at.
void check_model(const model::ModelFile& m, model::ZatonExtent extent, bool tolerant) {
    check(m.header.nx >= 1 && m.header.ny >= 1);
    check(m.nxy() <= model::MAX_GRID_KNOTS);
    check(m.header.h > 0.0f && std::isfinite(m.header.h));
    check(m.knot_code.size() == static_cast<std::size_t>(m.nxy()));
    for (int c : m.knot_code) check(c >= 0 && c <= 9);
    if (extent == model::ZatonExtent::Head) return;
    check(m.parameters.disp > 0.0f);
    const model::ModelCounts& c = m.counts;
    // NBI is checked only by a reading that goes on to the Bi-point records.
    const int nbi = extent == model::ZatonExtent::Whole ? c.nbi : 0;
    check(c.nb >= 0 && c.nq >= 0 && c.ns >= 0 && c.nob >= 0 && nbi >= 0);
    // The four point counts share one limit, so each may be in range while their sum is not; the
    // open values have a limit of their own.
    check(c.nb + c.nq + c.ns + nbi <= model::MAX_POINT_RECORDS);
    check(c.nob <= model::MAX_OPEN_VALUES);
    // Upper bounds here, because a shorter extent or an early end may leave a list partly filled.
    // The equalities for a complete reading come last, and q_points and bi_points keep the upper
    // bound alone.
    check(m.b_points.size() <= static_cast<std::size_t>(c.nb));
    check(m.q_points.size() <= static_cast<std::size_t>(c.nq));
    check(m.s_points.size() <= static_cast<std::size_t>(c.ns));
    check(m.open_values.size() <= static_cast<std::size_t>(c.nob));
    check(m.bi_points.size() <= static_cast<std::size_t>(nbi));
    for (const model::PointRecord& q : m.q_points) check(q.group >= 0 && q.group <= 4);
    // A strict reading has to throw when the records run out, so a model it returns may not be
    // marked as ended early.
    if (!tolerant) check(!m.ended_early);
    if (!m.ended_early && extent == model::ZatonExtent::Whole) {
        check(m.b_points.size() == static_cast<std::size_t>(c.nb));
        check(m.s_points.size() == static_cast<std::size_t>(c.ns));
        check(m.open_values.size() == static_cast<std::size_t>(c.nob));
    }
}

// Every integer fits its I4 field with a blank before it, and every real of an E11.4 field is
// 0 or positive with a two-digit exponent, so that the written records stay free-form
// readable (the limits of the layout).
bool writable(const model::ModelFile& m) {
    // -99 and 999 take three characters, which leaves one blank in four columns; 1000 or -100
    // would fill the field and run into the number before it.
    auto ok = [](int v) { return v >= -99 && v <= 999; };
    // NaN fails each of these comparisons and is refused along with negative and out-of-range
    // values.
    auto real_ok = [](float v) { return v == 0.0f || (v >= 1.0e-30f && v <= 1.0e30f); };
    if (!ok(m.header.nx) || !ok(m.header.ny) || !real_ok(m.header.h)) return false;
    const model::ModelParameters& p = m.parameters;
    // The parameters are tested by magnitude, so a minus sign is allowed here, unlike in the other
    // reals.
    for (float v : {p.disp, p.lambda, p.bgs, p.depth}) {
        if (!(v == 0.0f || (std::fabs(v) >= 1.0e-30f && std::fabs(v) <= 1.0e30f))) return false;
    }
    for (const auto* list : {&m.b_points, &m.q_points, &m.s_points}) {
        for (const model::PointRecord& q : *list) {
            if (!ok(q.i) || !ok(q.j) || !ok(q.group)) return false;
            if (!real_ok(q.val) || !real_ok(q.pextra1) || !real_ok(q.pextra2)) return false;
        }
    }
    for (const model::OpenValueRecord& r : m.open_values) {
        if (!ok(r.m) || !real_ok(r.open_value)) return false;
    }
    for (const model::BiPointRecord& r : m.bi_points) {
        if (!ok(r.i) || !ok(r.j) || !real_ok(r.val)) return false;
    }
    return true;
}

// Written, read back and written again, the records are the same: the reader takes what the
// writer writes.
void check_round_trip(const model::ModelFile& m) {
    // The reader can accept numbers the fixed columns cannot hold, so such a model is skipped, not
    // failed.
    if (!writable(m)) return;
    std::vector<std::string> first = model::zaton_head_records(m);
    for (std::string& r : model::zaton_tail_records(m)) first.push_back(std::move(r));
    records::RecordReader lines = records::RecordReader::from_lines("ZATON.AUX", first);
    const model::ModelFile back = model::read_zaton(lines);
    std::vector<std::string> second = model::zaton_head_records(back);
    for (std::string& r : model::zaton_tail_records(back)) second.push_back(std::move(r));
    // Records are compared, not models: m may hold more digits than its fields, and the first
    // writing rounds them away. From then on the text must repeat exactly.
    check(first == second);
}

}  // namespace

// Empty lines are kept and a last line without '\n' counts, but a final '\n' adds no extra line:
// "a\r\n\nb\n" gives "a", "" and "b". Empty input gives no lines.
std::vector<std::string> split_records(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '\x1a') break;
        lines.push_back(std::move(line));
        // After an unterminated last line this is size + 1, which ends the loop just as size does.
        start = end + 1;
    }
    return lines;
}

int fuzz_zaton(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = split_records(data, size);
    const model::ZatonExtent extents[] = {model::ZatonExtent::Head, model::ZatonExtent::Counts,
                                          model::ZatonExtent::PointInputs, model::ZatonExtent::Whole};
    for (model::ZatonExtent extent : extents) {
        for (bool tolerant : {false, true}) {
            model::ZatonReadOptions options;
            options.extent = extent;
            options.end_in_b_or_s_points_ends_reading = tolerant;
            // Each pass gets its own reader, so that it starts at the first record again. The name
            // given here is the one the handler below expects in the error.
            records::RecordReader source = records::RecordReader::from_lines("ZATON.AUX", lines);
            try {
                const model::ModelFile m = model::read_zaton(source, options);
                check_model(m, extent, tolerant);
                // A model that ended early may hold fewer points than its counts announce, so its
                // records could not be read back as a whole.
                if (extent == model::ZatonExtent::Whole && !m.ended_early) check_round_trip(m);
            } catch (const records::RunError& e) {
                check(e.file() == "ZATON.AUX");
            }
        }
    }
    return 0;
}

int fuzz_read_free(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // First byte: bits 0-2 the number of targets less one, then one bit per target kind
    // (clear: real, set: integer); every eighth target a text when bit 7 is set.
    const std::uint8_t shape = data[0];
    // Example: 0x8A has low bits 2, so three targets. Bit 3 is set, so the first is an integer;
    // bit 4 is clear, so the second is a real; bit 7 makes the last one the text. From the fifth
    // target on, the four kind bits are used again.
    const int count = (shape & 7) + 1;
    // Both vectors get their full size before targets are made from their elements and are not
    // resized later, since growth would invalidate references to them.
    std::vector<int> ints(static_cast<std::size_t>(count));
    std::vector<float> reals(static_cast<std::size_t>(count));
    std::string text;
    std::vector<records::Target> targets;
    for (int k = 0; k < count; ++k) {
        if ((shape & 0x80) && k == count - 1) {
            targets.emplace_back(text);
        } else if (shape & (8 << (k % 4))) {
            targets.emplace_back(ints[static_cast<std::size_t>(k)]);
        } else {
            targets.emplace_back(reals[static_cast<std::size_t>(k)]);
        }
    }
    const std::vector<std::string> lines = split_records(data + 1, size - 1);
    records::StringLines source(lines);
    // Read until the records run out: every read ends, whatever the records hold.
    for (std::size_t reads = 0; reads <= lines.size() + 1; ++reads) {
        const records::ReadStatus status = records::read_free(source, targets);
        check(status == records::ReadStatus::Ok || status == records::ReadStatus::End ||
              status == records::ReadStatus::Error);
        // Checked after a failed read too: targets filled before the error must also be finite.
        for (float r : reals) check(std::isfinite(r));
        if (status == records::ReadStatus::End) break;
    }
    // The parsers also get each whole line directly. A refused real is not looked at, and for
    // integers it is enough that the call returns.
    for (const std::string& line : lines) {
        float r = 0.0f;
        if (records::parse_real(line, r)) check(std::isfinite(r));
        int i = 0;
        (void)records::parse_integer(line, i);
    }
    return 0;
}

}  // namespace fuzz
