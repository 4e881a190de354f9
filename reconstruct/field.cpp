// The superposition of the trial fields, the boundary knots, the BQ pairs, the outflow
// traces, the isolated knots, the background and REZUL.AUX.
#include <cmath>
#include <string>

#include "common/console.h"
#include "model/bqfile.h"
#include "model/errors.h"
#include "model/rezul.h"
#include "model/side_files.h"
#include "model/tragovi.h"
#include "model/zaga.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

namespace {

std::string at_knot(std::string what, model::Knot k) {
    return what + " at the knot " + std::to_string(k.i) + " " + std::to_string(k.j);
}

// The knot (i, j) of wide coordinates when it lies in the grid.
std::optional<model::Knot> knot_in(const model::Grid& grid, long long i, long long j) {
    // Knots count from 1, so 0 is already outside and nx and ny are the last valid values. The
    // test is made on the wide values, before the casts, so a huge coordinate is refused instead
    // of wrapping into the grid.
    if (i < 1 || i > grid.nx || j < 1 || j > grid.ny) return std::nullopt;
    return model::Knot{static_cast<int>(i), static_cast<int>(j)};
}

}  // namespace

// ---- SUPERPOSE_FIELDS ----------------------------------------------------------------------

Field superpose_fields(common::Run& run, const ModelInputs& model, const GroupFit& fit) {
    // ZAGA.AUX is read strictly forward: a header for each trial, then one block for each of the
    // NG groups. The field of the best trial is block 1 with factor 1 plus every further block
    // times its fitted factor. With blocks of 10, 2 and 5 at a knot and factors 3 and 0.5 for
    // groups 2 and 3, the knot gets 10 + 6 + 2.5 = 18.5.
    run.begin_step("the superposition of the trial fields");
    Field field(model.knot_code);
    // Pier knots: the knot one column before the cell that OPIER.AUX names.
    if (auto piers = model::read_opier(run.file("OPIER.AUX"), 1000, model::BadRecord::EndsReading))
        for (const model::PierCell& p : *piers) {
            const model::Knot k{p.i, p.j - 1};
            // A cell with J = 1 gives column 0, which the inside test drops. A knot with another
            // code than BOUNDARY keeps it.
            if (field.code.inside(k) && field.code.at(k) == model::BOUNDARY) field.code.at(k) = PIER;
        }
    // The pier codes must be set before this count. The blocks of ZAGA.AUX are opened with kount
    // and addressed by these numbers, so the two have to agree.
    field.kount = model::number_knots(field.code.values(), field.knot_number.values());

    const int best = fit.choice.best_trial;
    const std::vector<int>& number = field.knot_number.values();
    std::vector<float>& value = field.value.values();
    model::ZagaReader zaga = model::ZagaReader::open(run.file("ZAGA.AUX"), field.kount);
    // The loop goes on past the best trial because the half-life of each trial in the file is
    // collected too.
    for (int t = 1; t <= model::MAX_TRIALS; ++t) {
        const std::optional<model::TrialHeader> header = zaga.next_header(fit.ng);
        if (!header) break;
        // ln 2 divided by the rate, with 86400 seconds to a day: a rate of 1.0E-6 per second gives
        // about 8.02 days.
        field.trial_half_life[static_cast<std::size_t>(t)] = std::log(2.0f) / (header->e_trial * 86400.0f);
        model::FieldBlock block = zaga.read_block();
        if (t != best) {
            // The blocks of a trial that is not wanted must still be read, or the next header
            // would be sought in the middle of the data. Block 1 has been read above, so with NG =
            // 3 two remain.
            for (int g = 2; g <= fit.ng; ++g) zaga.read_block();
            continue;
        }
        field.e_best = header->e_trial;
        for (std::size_t k = 0; k < value.size(); ++k) {
            value[k] = 0.0f;
            // Knot numbers start at 1 and the block at 0. A knot without a number has no value in
            // the file and stays at 0.
            if (number[k] > 0) value[k] = block.values[static_cast<std::size_t>(number[k] - 1)];
        }
        for (int g = 2; g <= fit.ng; ++g) {
            block = zaga.read_block();
            const float f = fit.factor(best, g);
            for (std::size_t k = 0; k < value.size(); ++k)
                if (number[k] > 0) value[k] = f * block.values[static_cast<std::size_t>(number[k] - 1)] + value[k];
        }
        // One test after all groups is enough, since a sum that has become infinite or NaN does
        // not turn finite again by further additions.
        for (std::size_t k = 0; k < value.size(); ++k)
            if (!std::isfinite(value[k]))
                beyond_single_precision("ZAGA.AUX", at_knot("trial " + std::to_string(t) +
                                                                 " with the factors of SCALE.AUX: the field",
                                                             field.grid().knot_at(k)));
    }
    if (zaga.trials_read() < best) zaga.ends_before_trial(best);
    return field;
}

// ---- SET_BOUNDARY_VALUES -------------------------------------------------------------------

bool set_boundary_values(common::Run& run, const ModelInputs& model, Field& field) {
    // Gives values to the knots that the superposition does not settle, by their code; knots with
    // other codes keep the superposed value. False means that a message has been written and the
    // field is incomplete.
    run.begin_step("the boundary values");
    // From here on the Bi-points are B-points, with the values the reconstruction gives them.
    std::vector<PointValue> b_points = model.b_points;
    if (!model.bi_points.empty()) {
        for (PointValue p : model.bi_points) {
            // A Bi-point takes its value from the superposed field, so it needs a knot with a
            // number; elsewhere there is no fitted value to take.
            if (!field.code.inside(p.i, p.j) || field.knot_number.at(p.i, p.j) == 0) {
                common::console_write(run, "(A)", {(FreeForm() << 2).line()});
                return false;
            }
            field.code.at(p.i, p.j) = model::FIXED_POINT;
            p.val = field.value.at(p.i, p.j);
            b_points.push_back(p);
        }
        // The codes have just changed, and the means below choose their neighbours by number, so
        // the numbers are made anew first.
        field.kount = model::number_knots(field.code.values(), field.knot_number.values());
    }
    const model::Grid& grid = field.grid();
    for (int i = 1; i <= grid.nx; ++i)
        for (int j = 1; j <= grid.ny; ++j) {
            const model::Knot knot{i, j};
            const int code = field.code.at(knot);
            float& value = field.value.at(knot);
            if (code == model::BOUNDARY) {
                float sum = 0.0f;
                int count = 0;
                // The mean runs over the numbered direct neighbours; a place outside the grid
                // reads as number 0 and drops out. Two numbered neighbours of 6 and 9 give 7.5.
                for (const model::Knot n : model::direct_neighbours(knot))
                    if (field.knot_number.value_or(n, 0) > 0) {
                        sum += field.value.at(n);
                        ++count;
                    }
                if (count == 0) {
                    // No mean can be formed yet. The mark leaves the knot to fill_isolated_knots,
                    // which chooses neighbours by code instead of number and so can use boundary
                    // values set here.
                    field.code.at(knot) = ISOLATED;
                    continue;
                }
                value = sum / static_cast<float>(count);
                if (!std::isfinite(value)) beyond_single_precision("ZAGA.AUX", at_knot("the mean", knot));
            } else if (code == model::FIXED_POINT) {
                // Without B- or Bi-points there is nothing to look up, and the knot keeps its
                // superposed value.
                if (b_points.empty()) continue;
                const PointValue* found = nullptr;
                // The first match counts: if a B-point and a Bi-point share a knot, the B-point's
                // value is used, as the Bi-points were appended after it.
                for (const PointValue& p : b_points)
                    if (p.i == i && p.j == j) {
                        found = &p;
                        break;
                    }
                if (!found) {
                    common::console_write(run, "(' The knot',2I3,' must have value 4 in ZATON.AUX.')", {i, j});
                    return false;
                }
                value = found->val;
            } else if (const int m = model::open_boundary_of(code); m > 0) {
                value = model.open_value[static_cast<std::size_t>(m)];
            }
        }
    return true;
}

// ---- APPLY_BQ_POINTS -----------------------------------------------------------------------

void apply_bq_points(common::Run& run, Field& field) {
    // Sets the outer knot of each pair so that the inner knot becomes the mean of its four
    // neighbours. With 10 at the inner knot and 8, 9 and 11 at the other three, the outer one gets
    // 40 - 28 = 12. Pairs are taken in file order, so a later pair sees the values set by earlier
    // ones.
    run.begin_step("the BQ pairs");
    if (!records::file_exists(run.file("BQFILE.AUX"))) return;
    std::vector<model::BoundaryPair> pairs;
    {
        auto bq = records::RecordReader::open_required(run.file("BQFILE.AUX"));
        pairs = model::read_bqfile(bq, 100);
    }
    const model::Grid& grid = field.grid();
    // The linear index (I-1)*NY+J of a knot: its fields lie within -9999..9999 and NY within
    // 1..5000, so it fits an int.
    auto index = [&grid](int i, int j) { return (i - 1) * grid.ny + j; };
    auto say = [&run](const FreeForm& f) { common::console_write(run, "(A)", {f.line()}); };
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        const model::BoundaryPair& p = pairs[n];
        const model::Knot b{p.i, p.j}, inner{p.i2, p.j2};
        say(FreeForm() << p.i << p.j << p.i2 << p.j2 << index(p.i, p.j));
        // A knot outside the grid reads as land, so this test and the next one also skip such
        // pairs before any value is fetched.
        if (field.code.value_or(b, model::LAND) != model::FIXED_POINT) continue;
        say(FreeForm() << index(p.i2, p.j2));
        if (field.code.value_or(inner, model::LAND) != model::INTERIOR) continue;
        float v = 4.0f * field.value.at(inner);
        say(FreeForm() << v);
        for (const model::Knot k : model::direct_neighbours(inner)) {
            // The old value of the outer knot must stay out of the sum, because it is the unknown
            // being solved for.
            if (k == b || !grid.inside(k)) continue;
            v = v - field.value.at(k);
            say(FreeForm() << k.i << k.j << v);
        }
        if (!std::isfinite(v))
            beyond_single_precision("BQFILE.AUX", at_knot("pair " + std::to_string(n + 1) + ": the value", b));
        field.value.at(b) = v;
        say(FreeForm() << p.i << p.j << v);
        // The lines must reach the screen before the program waits for the user.
        run.console.flush();
        std::string line;
        run.keys.read_line(line);  // the end of input goes on
    }
}

// ---- APPLY_TRACES --------------------------------------------------------------------------

void apply_traces(common::Run& run, Field& field) {
    run.begin_step("the outflow traces");
    std::optional<model::TragoviReader> tragovi = model::TragoviReader::open(run.file("TRAGOVI.AUX"));
    if (!tragovi) return;
    const model::Grid& grid = field.grid();
    const auto segments = model::read_opboval(run.file("OPBOVAL.AUX"), grid, 20, model::BadRecord::Error);
    if (!segments) throw records::RunError("OPBOVAL.AUX", "missing, while TRAGOVI.AUX exists");
    int traces = 0;
    for (const model::OpenBoundarySegment& seg : *segments) {
        // A skipped segment takes no trace from TRAGOVI.AUX. The traces are matched to the
        // remaining segments purely by order, so changing this condition would shift every later
        // trace.
        if (seg.obtype != model::OBTYPE_OUTFLOW || seg.segment.nstep < 0) continue;
        // A segment of NSTEP steps has NSTEP + 1 cells: 4 steps need 5 coefficients, indexed 0 to
        // 4.
        const model::SegmentTrace trace = tragovi->next_trace(seg.segment.nstep + 1);
        ++traces;
        // DI and DJ are unbounded when the cells do not move (NSTEP or STEP 0): the neighbours
        // across are taken in 64 bits.
        const long long di = seg.segment.di, dj = seg.segment.dj;
        for (int k = 0; k <= seg.segment.nstep; ++k) {
            const model::Knot knot{seg.segment.cell_i(k), seg.segment.cell_j(k)};
            // The coefficient of a cell outside the grid is passed over with it, as the index
            // follows k and not the cells used.
            if (!grid.inside(knot)) continue;
            // The inner neighbour lies across the segment; land there means the other side.
            std::optional<model::Knot> inner = knot_in(grid, knot.i + dj, knot.j + di);
            if (!inner || field.code.at(*inner) == model::LAND) {
                inner = knot_in(grid, knot.i - dj, knot.j - di);
                if (!inner) continue;
            }
            // A coefficient of 0 copies the inner value; 0.5 turns 12 into 8. A coefficient of -1
            // divides by zero, which the test below catches.
            const float v =
                field.value.at(*inner) * (1.0f / (1.0f + trace.trace_coef[static_cast<std::size_t>(k)]));
            if (!std::isfinite(v))
                beyond_single_precision("TRAGOVI.AUX", at_knot("trace " + std::to_string(traces) + ": the value", knot));
            field.value.at(knot) = v;
        }
    }
}

// ---- FILL_ISOLATED_KNOTS and the background ------------------------------------------------

bool fill_isolated_knots(common::Run& run, Field& field) {
    // Works on the knots that set_boundary_values marked ISOLATED, and leaves the mark in place.
    // False means that a knot had no usable neighbour and the message has been written.
    run.begin_step("the isolated knots");
    const model::Grid& grid = field.grid();
    for (int i = 1; i <= grid.nx; ++i)
        for (int j = 1; j <= grid.ny; ++j) {
            const model::Knot knot{i, j};
            if (field.code.at(knot) != ISOLATED) continue;
            float sum = 0.0f;
            int count = 0;
            for (const model::Knot n : model::direct_neighbours(knot)) {
                const int code = field.code.value_or(n, model::LAND);
                // Places outside the grid read as land and drop out, so the divisor is the number
                // of neighbours used: 3, 4 and 8 give 5.
                if (code == model::LAND || code > model::OPEN_OUTFLOW) continue;
                sum += field.value.at(n);
                ++count;
            }
            if (count == 0) {
                common::console_write(run, "(' The knot',2I3,' must be surrounded by other knots.')", {i, j});
                return false;
            }
            const float mean = sum / static_cast<float>(count);
            if (!std::isfinite(mean)) beyond_single_precision("ZATON.AUX", at_knot("the mean of the neighbours", knot));
            field.value.at(knot) = mean;
        }
    return true;
}

// Adds BGS to every knot, land and piers included. It belongs after the boundary values and
// traces: the former would overwrite it at fixed knots, and the latter would scale it. With an
// inner value of 12, a coefficient of 0.5 and BGS 5, the outflow knot should end at 8 + 5 = 13,
// not at 17 / 1.5. A second call would add it twice.
void add_background(common::Run& run, const ModelInputs& model, Field& field) {
    run.begin_step("the background");
    std::vector<float>& value = field.value.values();
    for (std::size_t k = 0; k < value.size(); ++k) {
        value[k] = model.bgs + value[k];
        if (!std::isfinite(value[k]))
            beyond_single_precision("ZATON.AUX", at_knot("the background BGS with the field", field.grid().knot_at(k)));
    }
}

// ---- WRITE_REZUL ---------------------------------------------------------------------------

void write_rezul(common::Run& run, const Field& field) {
    run.begin_step("the result file");
    model::ResultFile result;
    // The limits start crossed, so the first ordinary value replaces both: a single knot of 7
    // gives FMIN = FMAX = 7. If no knot counts, they are written as they stand here.
    result.fmin = 1.0E20f;
    result.fmax = -1.0E20f;
    const std::vector<float>& value = field.value.values();
    const std::vector<int>& code = field.code.values();
    for (std::size_t k = 0; k < value.size(); ++k) {
        if (code[k] <= model::LAND) continue;  // land and pier knots do not count
        if (!(value[k] > result.fmin)) result.fmin = value[k];
        if (!(value[k] < result.fmax)) result.fmax = value[k];
    }
    result.e_best = field.e_best;
    result.result_flag = 0;
    // The whole field is written, including the land and pier knots left out of FMIN and FMAX.
    result.field = value;
    // Its absence tells that the run failed: it appears only when complete.
    auto out = model::open_new_complete(run.file("REZUL.AUX"));
    model::write_rezul(out, result, field.grid().nx, field.grid().ny);
    out.commit();
}

}  // namespace reconstruct
