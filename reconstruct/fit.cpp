// The best trial, the model file as tovel4 needs it and the fitted point inputs; the pure
// pieces of the steps.
#include <cmath>

#include "common/console.h"
#include "common/grid.h"
#include "model/scale.h"
#include "model/zaga.h"
#include "model/zaton.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

// Only the first three trials compete, and the strict test keeps the earlier trial on a tie.
// Errors 4, 2 and 3 give best trial 2, a ratio of (4 - 2) / 6.1, about 0.33, and flag 1. With no
// trials the errors keep their starting values 0 and 1.0E25, so the ratio comes out as -1 and the
// flag as 0.
TrialChoice choose_best_trial(const std::vector<TrialFit>& trials) {
    TrialChoice c;
    if (trials.empty()) {
        c.best_trial = 1;
    } else {
        for (std::size_t k = 0; k < trials.size() && k < 3; ++k) {
            const float e = trials[k].error;
            // Written as a negated test so that a NaN is taken in and the next trial's error then
            // replaces it. The least error ignores a NaN, so such a trial is never chosen; if no
            // error lies below 1.0E25, best_trial stays 0.
            if (!(c.largest_error > e)) c.largest_error = e;
            if (e < c.least_error) {
                c.least_error = e;
                c.best_trial = static_cast<int>(k) + 1;
            }
        }
    }
    // The 0.1 keeps the division defined when both errors are zero.
    c.sensitivity_ratio =
        (c.largest_error - c.least_error) / (0.1f + c.largest_error + c.least_error);
    c.sensitivity_flag = c.sensitivity_ratio >= 0.1f ? 1.0f : 0.0f;
    return c;
}

// Deletion is tested first because a value below 1 % is also below 99 %. For qtotal 200, factor
// 0.005 gives 1 and Delete, 0.5 gives 100 and Rewrite, 0.995 gives 199 and Keep. A factor above 1
// also keeps the input, as does a qtotal of zero, where both strict tests fail.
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

void beyond_single_precision(const std::string& input, const std::string& where) {
    throw records::RunError(input, where + " lies beyond single precision");
}

// ---- SELECT_BEST_TRIAL -------------------------------------------------------------------

// The order of the program: SCALE.AUX is read, and then ULAZ.AUX begun, in this one step.
std::optional<GroupFit> select_best_trial(common::Run& run, Reports& reports) {
    run.begin_step("the choice of the best trial");
    const std::optional<model::ScaleFile> scale = model::read_scale(run.file("SCALE.AUX"));
    GroupFit fit;
    if (scale) {
        fit.ng = scale->ng;
        std::vector<TrialFit> trials;
        for (const model::TrialFit& record : scale->trials) {
            if (trials.size() == static_cast<std::size_t>(model::MAX_TRIALS)) break;
            // Trials count from 1 here, so row 0 of group_factor stays unused.
            const std::size_t k = trials.size() + 1;
            TrialFit trial;
            // The first factor of a record belongs to column 2, hence the shift by two; column 1
            // keeps 0.0. The column limit bounds the writes into the fixed array.
            for (std::size_t g = 0; g < record.group_factors.size() && static_cast<int>(g) + 2 <= model::MAX_GROUP_COLUMNS; ++g) {
                trial.factors.push_back(static_cast<float>(record.group_factors[g]));
                fit.group_factor[k][g + 2] = trial.factors.back();
            }
            trial.error = static_cast<float>(record.trial_error);
            trials.push_back(trial);
        }
        fit.choice = choose_best_trial(trials);
    }
    // A missing file and a file in which no trial qualifies end the run alike. A file without
    // trial records passes, since trial 1 is then taken.
    if (!scale || fit.choice.best_trial == 0) {
        common::console_write(run, "(' The processing was unsuccessful, probably due to either')");
        common::console_write(run, "(' too small value of the extinction constant or ill shaped')");
        common::console_write(run, "(1X,'numerical mesh.')");
        return std::nullopt;
    }
    // Begun only after the test above, so an unsuccessful run leaves no report behind. Column 1
    // carries no group, hence ng - 1.
    reports.begin_fitted_inputs(fit.ng - 1, fit.choice.best_trial);
    return fit;
}

// ---- READ_ZATON --------------------------------------------------------------------------

ModelInputs read_zaton(common::Run& run) {
    run.begin_step("the reading of the model file");
    model::ZatonReadOptions options;
    options.end_in_b_or_s_points_ends_reading = true;
    const model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), options);

    ModelInputs m;
    m.grid = zaton.grid();
    common::store_grid_size(run.block, m.grid.nx, m.grid.ny);
    m.h = zaton.header.h;
    m.bgs = zaton.parameters.bgs;
    m.depth = zaton.parameters.depth;
    m.knot_code = model::Plane<int>(m.grid, model::LAND);
    m.knot_code.values() = zaton.knot_code;

    for (const auto& b : zaton.b_points) m.b_points.push_back({b.i, b.j, b.val});
    // Fewer B-points than the header count announces means that the file ended among them; the
    // lists filled below then stay empty.
    m.ends_in_b_points = zaton.b_points.size() < static_cast<std::size_t>(zaton.counts.nb);
    if (m.ends_in_b_points) return m;

    // Group 0 marks an input that the fit does not scale, so it is left out here.
    for (const auto& q : zaton.q_points)
        if (q.group != 0) m.unknown_inputs.push_back({q.i, q.j, q.group});
    for (const auto& s : zaton.s_points) m.s_stations.push_back({s.i, s.j, s.val});
    // Shifted by one so that the values sit at 1 to 4; an entry that the file lacks stays 0.0.
    for (std::size_t k = 0; k < zaton.open_values.size() && k < 4; ++k)
        m.open_value[k + 1] = zaton.open_values[k].open_value;
    // The Bi-point knots are numbered with the interior ones (a cell outside the grid
    // changes no code; the boundary step then ends the run).
    for (const auto& bi : zaton.bi_points) {
        m.bi_points.push_back({bi.i, bi.j, bi.val});
        // Has to come after the codes are copied from the file, which would otherwise overwrite
        // this change.
        if (m.grid.inside(bi.i, bi.j)) m.knot_code.at(bi.i, bi.j) = model::INTERIOR;
    }
    return m;
}

// ---- COPY_INFORM2 and REPORT_UNKNOWN_INPUTS ------------------------------------------------

// Read only when the model file reaches the Q-points, as the program orders it.
void copy_inform2(common::Run& run, const ModelInputs& model, Reports& reports) {
    run.begin_step("the copy of INFORM2.AUX");
    if (model.ends_in_b_points) return;
    // The file is optional: without it the report simply gets no copied lines.
    auto inform2 = records::RecordReader::open_old(run.file("INFORM2.AUX"));
    if (!inform2) return;
    // At most 150 lines are taken; the count is tested before the read, so no further record is
    // consumed.
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < 150 && inform2->next_line(line)) lines.push_back(line);
    reports.copy_inform2(lines);
}

void report_unknown_inputs(common::Run& run, const ModelInputs& model, const GroupFit& fit, Reports& reports) {
    run.begin_step("the report of the unknown inputs");
    // The number counts the reported inputs from 1, not the Q-points of the file. Group 1 takes
    // its factor from column 2, group 2 from column 3, and so on.
    int n = 0;
    for (const UnknownInput& q : model.unknown_inputs) {
        // A group whose column SCALE.AUX does not hold reports 0.0.
        reports.unknown_input(++n, q.i, q.j, fit.best_factor(q.group + 1));
    }
}

}  // namespace reconstruct
