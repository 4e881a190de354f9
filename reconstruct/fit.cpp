// The best trial, the model file as tovel4 needs it, the fitted inputs and the continuous
// input.
#include <cmath>

#include "common/console.h"
#include "model/inputs.h"
#include "model/scale.h"
#include "model/ulaz.h"
#include "model/zaton.h"
#include "platform/files.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

TrialChoice choose_best_trial(const std::vector<TrialFit>& trials) {
    TrialChoice c;
    if (trials.empty()) {
        c.best_trial = 1;
    } else {
        for (std::size_t k = 0; k < trials.size() && k < 3; ++k) {
            const float e = trials[k].error;
            if (!(c.largest_error > e)) c.largest_error = e;
            if (e < c.least_error) {
                c.least_error = e;
                c.best_trial = static_cast<int>(k) + 1;
            }
        }
    }
    c.sensitivity_ratio =
        (c.largest_error - c.least_error) / (0.1f + c.largest_error + c.least_error);
    c.sensitivity_flag = c.sensitivity_ratio >= 0.1f ? 1.0f : 0.0f;
    return c;
}

InputDecision decide_variable_input(float qtotal, float factor) {
    InputDecision d;
    d.qfit = qtotal * factor;
    if (d.qfit < 0.01f * qtotal)
        d.action = InputAction::Delete;
    else if (d.qfit < 0.99f * qtotal)
        d.action = InputAction::Rewrite;
    return d;
}

std::string half_life_line(float half_life) {
    if (half_life < 1200.0f) return records::format_line("(15X,'E=',F8.2)", {half_life});
    return records::format_line("(15X,'E=',E10.2)", {half_life});
}

// ---- SELECT_BEST_TRIAL -------------------------------------------------------------------

bool select_best_trial(common::Run& run, Reconstruction& r) {
    r.group_factor = {};
    r.trial_error = {};
    r.trials_read = 0;

    const std::optional<model::ScaleFile> scale = model::read_scale(run.file("SCALE.AUX"));
    if (scale) {
        r.ng = scale->ng;
        std::vector<TrialFit> trials;
        for (const model::TrialFit& record : scale->trials) {
            if (trials.size() == 3) break;
            const int k = static_cast<int>(trials.size()) + 1;
            TrialFit fit;
            for (std::size_t g = 0; g < record.group_factors.size() && g + 2 <= 5; ++g) {
                fit.factors.push_back(static_cast<float>(record.group_factors[g]));
                r.group_factor[k][g + 2] = fit.factors.back();
            }
            fit.error = static_cast<float>(record.trial_error);
            r.trial_error[k] = fit.error;
            trials.push_back(fit);
        }
        r.trials_read = static_cast<int>(trials.size());
        r.choice = choose_best_trial(trials);
    }
    if (!scale || r.choice.best_trial == 0) {
        common::console_write(run, "(' The processing was unsuccessful, probably due to either')");
        common::console_write(run, "(' too small value of the extinction constant or ill shaped')");
        common::console_write(run, "(1X,'numerical mesh.')");
        return false;
    }
    r.ulaz = records::RecordWriter::open_new(run.file("ULAZ.AUX"));
    model::write_fit_header(*r.ulaz, r.ng - 1, r.choice.best_trial);
    return true;
}

// ---- READ_ZATON --------------------------------------------------------------------------

namespace {

void begin_inform4(common::Run& run, Reconstruction& r) {
    r.inform4 = records::RecordWriter::open_new(run.file("INFORM4.AUX"));
    r.inform4_begun = true;
}

// Reports every unknown point input (a Q-point of a group) in INFORM4.AUX and ULAZ.AUX.
void report_unknown_inputs(common::Run& run, Reconstruction& r, const model::ModelFile& zaton) {
    int n = 0;
    for (const model::PointRecord& q : zaton.q_points) {
        if (q.group == 0) continue;
        ++n;
        if (n == 1 && !r.inform4_begun) {
            begin_inform4(run, r);
            r.inform4->write("(//,' DIFFUSE INPUT:',/)");
            r.inform4->write("(/,' Grid coordinates and values of the unknown point inputs:',/)");
        }
        const float qfit = r.factor(r.choice.best_trial, q.group + 1);
        r.inform4->write("(' Input:                ',I3,11X,2I4,E10.2,' kg/day')", {n, q.i, q.j, qfit});
        model::write_fitted_input(*r.ulaz, qfit);
    }
}

}  // namespace

void copy_inform2(common::Run& run, Reconstruction& r) {
    auto inform2 = records::RecordReader::open_old(run.file("INFORM2.AUX"));
    if (!inform2) return;
    begin_inform4(run, r);
    std::string line;
    for (int n = 0; n < 150 && inform2->next_line(line); ++n)
        r.inform4->write("(A70)", {std::string_view(line).substr(0, 70)});
}

void read_zaton(common::Run& run, Reconstruction& r) {
    model::ZatonReadOptions options;
    options.end_in_b_or_s_points_ends_reading = true;
    const model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), options);
    r.nx = zaton.header.nx;
    r.ny = zaton.header.ny;
    r.h = zaton.header.h;
    run.block.nx = r.nx;
    run.block.ny = r.ny;
    run.block.nxy = r.nx * r.ny;
    const std::size_t nxy = static_cast<std::size_t>(r.nx) * static_cast<std::size_t>(r.ny);
    r.mask = zaton.knot_code;
    r.mask.resize(nxy, 0);
    r.knot_number.assign(nxy, 0);
    r.field.assign(nxy, 0.0f);
    r.bgs = zaton.parameters.bgs;
    r.depth = zaton.parameters.depth;
    r.nq = zaton.counts.nq;
    r.nob = zaton.counts.nob;

    // The counts are those of the records actually read.
    r.b_points.clear();
    for (const auto& b : zaton.b_points) r.b_points.push_back({b.i, b.j, b.val});
    r.nb = static_cast<int>(r.b_points.size());
    r.ns = 0;
    r.nbi = 0;
    if (r.nb < zaton.counts.nb) return;  // the model ends inside the B-points

    copy_inform2(run, r);
    report_unknown_inputs(run, r, zaton);
    r.s_stations.clear();
    for (const auto& s : zaton.s_points) r.s_stations.push_back({s.i, s.j, s.val});
    r.ns = static_cast<int>(r.s_stations.size());
    if (r.ns < zaton.counts.ns) return;  // the model ends inside the S-points

    for (std::size_t k = 0; k < zaton.open_values.size() && k < 4; ++k)
        r.open_value[k + 1] = zaton.open_values[k].open_value;
    for (const auto& bi : zaton.bi_points) {
        r.b_points.push_back({bi.i, bi.j, bi.val});
        ++r.nbi;
        if (r.inside(bi.i, bi.j)) r.mask[r.at(bi.i, bi.j)] = 1;
    }
}

// ---- the continuous input ------------------------------------------------------------------

void report_diffuse_input(common::Run& run, Reconstruction& r) {
    if (!platform::file_exists(run.file("INPUT.AUX"))) return;
    if (!r.inform4_begun) begin_inform4(run, r);
    const std::optional<model::InputHeader> header = model::read_input_header(run.file("INPUT.AUX"));
    if (!header) return;
    if (header->input_group >= 1 && header->input_group <= 4) {
        // The factor of the column that the solver gave the input.
        r.input_factor = r.factor(r.choice.best_trial, header->input_group + 1);
        const InputDecision d = decide_variable_input(header->qtotal, r.input_factor);
        r.inform4->write("(/,' The variable continuous input:',14X,E10.2,' kg/day.',/)", {d.qfit});
        model::write_fitted_input(*r.ulaz, d.qfit);
        r.input_action = d.action;  // carried out once REZUL.AUX is written
    } else {
        r.inform4->write("(/,' The fixed continuous input:',16X,E10.2,' kg/day.',/)", {header->qtotal});
    }
}

void rescale_diffuse_input(common::Run& run, Reconstruction& r) {
    const auto path = run.file("INPUT.AUX");
    if (r.input_action == InputAction::Delete) {
        if (platform::delete_file(path) == platform::FileResult::Failed)
            throw records::RunError("INPUT.AUX", "cannot be deleted");
        return;
    }
    if (r.input_action != InputAction::Rewrite) return;

    bool can_open = false;
    try {
        can_open = records::RecordReader::open_old(path).has_value();
    } catch (const records::RunError&) {
        can_open = false;
    }
    std::optional<model::InputFile> input;
    if (can_open) input = model::read_input(path, r.nx, r.ny);
    if (!input) {
        common::console_write(run, "(A)", {" INPUT.AUX cannot be opened again: it is not rescaled."});
        return;
    }
    input->header.qtotal *= r.input_factor;
    for (float& v : input->field.values) v *= r.input_factor;
    model::write_input(path, *input, model::WriteMode::Replace);
}

}  // namespace reconstruct
