// The best trial, the model file as tovel4 needs it, the fitted inputs and the continuous
// input.
#include <cmath>
#include <cstdio>

#include "common/console.h"
#include "model/ulaz.h"
#include "platform/files.h"
#include "reconstruct/internal.h"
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

FreeForm& FreeForm::operator<<(int v) {
    line_ += ' ';
    line_ += std::to_string(v);
    return *this;
}

FreeForm& FreeForm::operator<<(float v) {
    if (v == 0.0f) v = 0.0f;  // no negative zero
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(v));
    line_ += ' ';
    line_ += text;
    return *this;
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

    auto scale = records::RecordReader::open_old(run.file("SCALE.AUX"));
    std::vector<TrialFit> trials;
    if (scale) {
        read_required(*scale, {r.ng}, "its count record");
        if (r.ng < 1 || r.ng > 5) throw bad_record(*scale, "the number of group columns is not 1 to 5");
        for (int k = 1; k <= 3; ++k) {
            std::vector<float> values(static_cast<std::size_t>(r.ng));
            auto targets = records::targets_of(values);
            records::ReadStatus status = scale->read_free(targets);
            if (status == records::ReadStatus::End) break;
            if (status == records::ReadStatus::Error) throw bad_record(*scale, "not a number");
            TrialFit fit;
            fit.factors.assign(values.begin(), values.end() - 1);
            fit.error = values.back();
            for (int g = 2; g <= r.ng; ++g) r.group_factor[k][g] = fit.factors[g - 2];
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

// Reads the Q-points and reports every unknown point input (a Q-point of a group).
void report_unknown_inputs(common::Run& run, Reconstruction& r, records::RecordReader& zaton) {
    int n = 0;
    for (int q = 0; q < r.nq; ++q) {
        int i = 0, j = 0, group = 0;
        float val = 0.0f;
        read_required(zaton, {i, j, val, group}, "the end of the Q-point records");
        if (group == 0) continue;
        ++n;
        if (n == 1 && !r.inform4_begun) {
            begin_inform4(run, r);
            r.inform4->write("(//,' DIFFUSE INPUT:',/)");
            r.inform4->write("(/,' Grid coordinates and values of the unknown point inputs:',/)");
        }
        const float qfit = r.factor(r.choice.best_trial, group + 1);
        r.inform4->write("(' Input:                ',I3,11X,2I4,E10.2,' kg/day')", {n, i, j, qfit});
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
    auto zaton = records::RecordReader::open_required(run.file("ZATON.AUX"));
    read_required(zaton, {r.nx, r.ny, r.h}, "the grid record");
    if (r.nx < 1 || r.ny < 1) throw bad_record(zaton, "the grid has no knots");
    run.block.nx = r.nx;
    run.block.ny = r.ny;
    run.block.nxy = r.nx * r.ny;
    const std::size_t nxy = static_cast<std::size_t>(r.nx) * static_cast<std::size_t>(r.ny);
    r.mask.assign(nxy, 0);
    r.knot_number.assign(nxy, 0);
    r.field.assign(nxy, 0.0f);

    std::vector<int> row(static_cast<std::size_t>(r.ny));
    for (int i = 1; i <= r.nx; ++i) {
        auto targets = records::targets_of(row);
        records::ReadStatus status = zaton.read_fixed("(80I1)", targets);
        if (status == records::ReadStatus::End)
            throw records::RunError("ZATON.AUX", "the file ends inside the knot codes");
        if (status == records::ReadStatus::Error) throw bad_record(zaton, "not a knot code");
        for (int j = 1; j <= r.ny; ++j) r.mask[r.at(i, j)] = row[j - 1];
    }
    float disp = 0.0f, lambda = 0.0f;
    read_required(zaton, {disp, lambda, r.bgs, r.depth}, "the parameters record");
    read_required(zaton, {r.nb, r.nq, r.ns, r.nob, r.nbi}, "the counts record");

    r.b_points.clear();
    r.s_stations.clear();
    const int nb_given = r.nb, ns_given = r.ns;
    r.nb = 0;
    r.ns = 0;
    const int nbi_given = r.nbi;
    r.nbi = 0;
    for (int n = 0; n < nb_given; ++n) {
        PointValue p;
        records::ReadStatus status = zaton.read_free({p.i, p.j, p.val});
        if (status == records::ReadStatus::End) return;  // the rest of the model is not read
        if (status == records::ReadStatus::Error) throw bad_record(zaton, "not a B-point record");
        r.b_points.push_back(p);
        r.nb = n + 1;
    }
    copy_inform2(run, r);
    report_unknown_inputs(run, r, zaton);
    for (int n = 0; n < ns_given; ++n) {
        PointValue p;
        int group = 0;
        records::ReadStatus status = zaton.read_free({p.i, p.j, p.val, group});
        if (status == records::ReadStatus::End) return;
        if (status == records::ReadStatus::Error) throw bad_record(zaton, "not an S-point record");
        r.s_stations.push_back(p);
        r.ns = n + 1;
    }
    for (int k = 1; k <= r.nob; ++k) {
        int m = 0;
        float value = 0.0f;
        read_required(zaton, {m, value}, "the end of the open-boundary records");
        if (k <= 4) r.open_value[k] = value;
    }
    for (int n = 0; n < nbi_given; ++n) {
        PointValue p;
        read_required(zaton, {p.i, p.j, p.val}, "the end of the Bi-point records");
        r.b_points.push_back(p);
        r.nbi = n + 1;
        if (r.inside(p.i, p.j)) r.mask[r.at(p.i, p.j)] = 1;
    }
}

// ---- the continuous input ------------------------------------------------------------------

void report_diffuse_input(common::Run& run, Reconstruction& r) {
    if (!platform::file_exists(run.file("INPUT.AUX"))) return;
    if (!r.inform4_begun) begin_inform4(run, r);
    auto input = records::RecordReader::open_required(run.file("INPUT.AUX"));
    float fmin = 0.0f, fmax = 0.0f, qtotal = 0.0f;
    int input_group = 0;
    read_required(input, {fmin, fmax, input_group, qtotal}, "its header");
    if (input_group >= 1 && input_group <= 4) {
        // The factor of the column that the solver gave the input.
        r.input_factor = r.factor(r.choice.best_trial, input_group + 1);
        const InputDecision d = decide_variable_input(qtotal, r.input_factor);
        r.inform4->write("(/,' The variable continuous input:',14X,E10.2,' kg/day.',/)", {d.qfit});
        model::write_fitted_input(*r.ulaz, d.qfit);
        r.input_action = d.action;  // carried out once REZUL.AUX is written
    } else {
        r.inform4->write("(/,' The fixed continuous input:',16X,E10.2,' kg/day.',/)", {qtotal});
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

    std::optional<records::RecordReader> input;
    try {
        input = records::RecordReader::open_old(path);
    } catch (const records::RunError&) {
        input.reset();
    }
    if (!input) {
        common::console_write(run, "(A)", {" INPUT.AUX cannot be opened again: it is not rescaled."});
        return;
    }
    float fmin = 0.0f, fmax = 0.0f, qtotal = 0.0f;
    int input_group = 0;
    read_required(*input, {fmin, fmax, input_group, qtotal}, "its header");
    qtotal *= r.input_factor;
    std::vector<float> values(static_cast<std::size_t>(r.nx) * static_cast<std::size_t>(r.ny));
    std::vector<float> row(static_cast<std::size_t>(r.ny));
    for (int i = 1; i <= r.nx; ++i) {
        auto targets = records::targets_of(row);
        records::ReadStatus status = input->read_fixed("(10E10.4)", targets);
        if (status == records::ReadStatus::End)
            throw records::RunError("INPUT.AUX", "the grid field ends before row " + std::to_string(i));
        if (status == records::ReadStatus::Error) throw bad_record(*input, "not a number");
        for (int j = 1; j <= r.ny; ++j) values[r.at(i, j)] = row[j - 1] * r.input_factor;
    }
    auto out = records::RecordWriter::open_replace(path);
    out.write("(2E12.4,I4,E12.4)", {fmin, fmax, input_group, qtotal});
    std::vector<records::Value> items;
    for (int i = 1; i <= r.nx; ++i) {
        items.assign(values.begin() + static_cast<long>(r.at(i, 1)),
                     values.begin() + static_cast<long>(r.at(i, 1)) + r.ny);
        out.write("(10E10.4)", items);
    }
    out.commit();
}

}  // namespace reconstruct
