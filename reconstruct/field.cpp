// The superposition of the trial fields, the boundary knots, the BQ pairs, the outflow
// traces, the isolated knots, the background and REZUL.AUX.
#include <cmath>

#include "common/console.h"
#include "model/bqfile.h"
#include "model/errors.h"
#include "model/rezul.h"
#include "model/side_files.h"
#include "model/tragovi.h"
#include "model/zaga.h"
#include "model/zaton.h"
#include "platform/files.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

namespace {

constexpr int PIER = -1;
constexpr int ISOLATED = 10;

// The direct neighbours in the order the steps visit them.
constexpr int DIRECT_DI[4] = {-1, 0, 0, 1};
constexpr int DIRECT_DJ[4] = {0, -1, 1, 0};

void knot_error(common::Run& run, std::string_view layout, int i, int j) {
    common::console_write(run, layout, {i, j});
}

}  // namespace

void number_knots(Reconstruction& r) { r.kount = model::number_knots(r.mask, r.knot_number); }

void superpose_fields(common::Run& run, Reconstruction& r) {
    // Pier knots: the knot one column before the cell that OPIER.AUX names.
    if (auto piers = model::read_opier(run.file("OPIER.AUX"), 1000, model::BadRecord::EndsReading))
        for (const model::PierCell& p : *piers) {
            const int jp = p.j - 1;
            if (r.inside(p.i, jp) && r.mask[r.at(p.i, jp)] == 2) r.mask[r.at(p.i, jp)] = PIER;
        }
    number_knots(r);

    model::ZagaReader zaga = model::ZagaReader::open(run.file("ZAGA.AUX"), r.kount);
    for (int t = 1; t <= 3; ++t) {
        const std::optional<model::TrialHeader> header = zaga.next_header(r.ng);
        if (!header) break;
        r.trial_half_life[t] = std::log(2.0f) / (header->e_trial * 86400.0f);
        r.half_life_known[t] = true;
        model::FieldBlock block = zaga.read_block();
        if (t != r.choice.best_trial) {
            for (int g = 2; g <= r.ng; ++g) zaga.read_block();
            continue;
        }
        r.e_best = header->e_trial;
        for (std::size_t k = 0; k < r.field.size(); ++k) {
            r.field[k] = 0.0f;
            if (r.knot_number[k] > 0) r.field[k] = block.values[r.knot_number[k] - 1];
        }
        for (int g = 2; g <= r.ng; ++g) {
            block = zaga.read_block();
            const float f = r.factor(r.choice.best_trial, g);
            for (std::size_t k = 0; k < r.field.size(); ++k)
                if (r.knot_number[k] > 0)
                    r.field[k] = f * block.values[r.knot_number[k] - 1] + r.field[k];
        }
    }
    if (zaga.trials_read() < r.choice.best_trial) zaga.ends_before_trial(r.choice.best_trial);
}

bool set_boundary_values(common::Run& run, Reconstruction& r) {
    if (r.nbi > 0) {
        for (int n = r.nb; n < r.nb + r.nbi; ++n) {
            PointValue& p = r.b_points[static_cast<std::size_t>(n)];
            if (!r.inside(p.i, p.j) || r.knot_number[r.at(p.i, p.j)] == 0) {
                common::console_write(run, "(A)", {(FreeForm() << 2).line()});
                return false;
            }
            r.mask[r.at(p.i, p.j)] = 4;
            // A Bi-point holds the value that the reconstruction gives its knot.
            p.val = r.field[r.at(p.i, p.j)];
        }
        r.nb += r.nbi;
        number_knots(r);
    }
    for (int i = 1; i <= r.nx; ++i)
        for (int j = 1; j <= r.ny; ++j) {
            const std::size_t k = r.at(i, j);
            const int code = r.mask[k];
            if (code == 2) {
                float sum = 0.0f;
                int count = 0;
                for (int d = 0; d < 4; ++d) {
                    const int in = i + DIRECT_DI[d], jn = j + DIRECT_DJ[d];
                    if (r.inside(in, jn) && r.knot_number[r.at(in, jn)] > 0) {
                        sum += r.field[r.at(in, jn)];
                        ++count;
                    }
                }
                if (count == 0)
                    r.mask[k] = ISOLATED;
                else
                    r.field[k] = sum / static_cast<float>(count);
            } else if (code == 4) {
                if (r.b_points.empty()) continue;
                bool found = false;
                for (const auto& p : r.b_points)
                    if (p.i == i && p.j == j) {
                        r.field[k] = p.val;
                        found = true;
                        break;
                    }
                if (!found) {
                    knot_error(run, "(' The knot',2I3,' must have value 4 in ZATON.AUX.')", i, j);
                    return false;
                }
            } else if (code >= 5 && code <= 8) {
                r.field[k] = r.open_value[code - 4];
            }
        }
    return true;
}

void apply_bq_points(common::Run& run, Reconstruction& r) {
    if (!records::file_exists(run.file("BQFILE.AUX"))) return;
    std::vector<model::BoundaryPair> pairs;
    {
        auto bq = records::RecordReader::open_required(run.file("BQFILE.AUX"));
        pairs = model::read_bqfile(bq, 100);
    }
    auto say = [&run](const FreeForm& f) { common::console_write(run, "(A)", {f.line()}); };
    for (const auto& p : pairs) {
        say(FreeForm() << p.i << p.j << p.i2 << p.j2 << (p.i - 1) * r.ny + p.j);
        if (!r.inside(p.i, p.j) || r.mask[r.at(p.i, p.j)] != 4) continue;
        say(FreeForm() << (p.i2 - 1) * r.ny + p.j2);
        if (!r.inside(p.i2, p.j2) || r.mask[r.at(p.i2, p.j2)] != 1) continue;
        float v = 4.0f * r.field[r.at(p.i2, p.j2)];
        say(FreeForm() << v);
        for (int d = 0; d < 4; ++d) {
            const int in = p.i2 + DIRECT_DI[d], jn = p.j2 + DIRECT_DJ[d];
            if (in == p.i && jn == p.j) continue;
            if (!r.inside(in, jn)) continue;
            v = v - r.field[r.at(in, jn)];
            say(FreeForm() << in << jn << v);
        }
        r.field[r.at(p.i, p.j)] = v;
        say(FreeForm() << p.i << p.j << v);
        run.console.flush();
        std::string line;
        run.keys.read_line(line);  // the end of input goes on
    }
}

void apply_traces(common::Run& run, Reconstruction& r) {
    std::optional<model::TragoviReader> tragovi = model::TragoviReader::open(run.file("TRAGOVI.AUX"));
    if (!tragovi) return;
    const auto segments = model::read_opboval(run.file("OPBOVAL.AUX"), {r.nx, r.ny}, 20, model::BadRecord::Error);
    if (!segments) throw records::RunError("OPBOVAL.AUX", "missing, while TRAGOVI.AUX exists");
    for (const model::OpenBoundarySegment& seg : *segments) {
        if (seg.obtype != model::OBTYPE_OUTFLOW || seg.segment.nstep < 0) continue;
        const model::SegmentTrace trace = tragovi->next_trace(seg.segment.nstep + 1);
        const int di = seg.segment.di, dj = seg.segment.dj;
        for (int k = 0; k <= seg.segment.nstep; ++k) {
            const int i = seg.segment.cell_i(k), j = seg.segment.cell_j(k);
            if (!r.inside(i, j)) continue;
            // The inner neighbour lies across the segment; land there means the other side.
            int ii = i + dj, ji = j + di;
            if (!r.inside(ii, ji) || r.mask[r.at(ii, ji)] == 0) {
                ii = i - dj;
                ji = j - di;
                if (!r.inside(ii, ji)) continue;
            }
            r.field[r.at(i, j)] =
                r.field[r.at(ii, ji)] * (1.0f / (1.0f + trace.trace_coef[static_cast<std::size_t>(k)]));
        }
    }
}

bool fill_isolated_knots(common::Run& run, Reconstruction& r) {
    for (int i = 1; i <= r.nx; ++i)
        for (int j = 1; j <= r.ny; ++j) {
            if (r.mask[r.at(i, j)] != ISOLATED) continue;
            float sum = 0.0f;
            int count = 0;
            for (int d = 0; d < 4; ++d) {
                const int in = i + DIRECT_DI[d], jn = j + DIRECT_DJ[d];
                if (!r.inside(in, jn)) continue;
                const int code = r.mask[r.at(in, jn)];
                if (code == 0 || code > 9) continue;
                sum += r.field[r.at(in, jn)];
                ++count;
            }
            if (count == 0) {
                knot_error(run, "(' The knot',2I3,' must be surrounded by other knots.')", i, j);
                return false;
            }
            r.field[r.at(i, j)] = sum / static_cast<float>(count);
        }
    return true;
}

void add_background(Reconstruction& r) {
    for (float& v : r.field) v = r.bgs + v;
}

void write_rezul(common::Run& run, Reconstruction& r) {
    model::ResultFile result;
    result.fmin = 1.0E20f;
    result.fmax = -1.0E20f;
    for (std::size_t k = 0; k < r.field.size(); ++k) {
        if (r.mask[k] <= 0) continue;
        if (!(r.field[k] > result.fmin)) result.fmin = r.field[k];
        if (!(r.field[k] < result.fmax)) result.fmax = r.field[k];
    }
    result.e_best = r.e_best;
    result.result_flag = 0;
    result.field = r.field;
    // Its absence tells that the run failed: it appears only when complete.
    auto out = model::open_new_complete(run.file("REZUL.AUX"));
    model::write_rezul(out, result, r.nx, r.ny);
    out.commit();
}

}  // namespace reconstruct
