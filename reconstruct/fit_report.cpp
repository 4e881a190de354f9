// The reports after REZUL.AUX: the extinction prediction, the group factors, the station
// table and the error of fit, and the B-point warning.
#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/dialog.h"
#include "common/keys.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

// ---- PREDICT_EXTINCTION --------------------------------------------------------------------

void predict_extinction(common::Run& run, const ModelInputs& model, const GroupFit& fit, const Field& field,
                        Reports& reports) {
    run.begin_step("the extinction prediction");
    const int best = fit.choice.best_trial;
    common::console_write(run, "(/)");
    common::console_write(run, "(1X,'The prediction for the extinction constant is:',/)");
    // A best trial without a half-life prints as 0.00 instead of ending the run.
    common::console_write(run, "(A)", {half_life_line(field.trial_half_life[static_cast<std::size_t>(best)].value_or(0.0f))});
    // The quadratic error is shown on the console only when the middle trial wins.
    if (best == 2) {
        common::console_write(run, "(/)");
        common::console_write(run, "(10X,'quadratic error=',E10.2)", {fit.choice.least_error});
    }
    // This is where the fit report starts. error_of_fit writes its table only if the report
    // exists, so this step has to run before it.
    if (!model.s_stations.empty()) {
        reports.begin_fit_report();
        if (fit.choice.sensitivity_ratio < 0.1f) reports.insensitive_fields();
        // The advice rests on the middle trial; a trial file without it gives none.
        const std::optional<float> middle = field.trial_half_life[2];
        // A best trial at either end of the range suggests a new half-life around which to try
        // again. With 10 days for trial 2, best trial 1 gives 30 and best trial 3 about 3.33.
        if ((best == 1 || best == 3) && middle)
            reports.advised_half_life(best == 1 ? 3.0f * *middle : 0.33333f * *middle);
    }
    common::console_write(run, "(/)");
}

// ---- SHOW_GROUP_FACTORS --------------------------------------------------------------------

void show_group_factors(common::Run& run, const GroupFit& fit) {
    run.begin_step("the group factors");
    // The pause and the bell come even when there is no group to list.
    common::wait_for_enter(run);
    common::ring_bell(run);
    if (fit.ng <= 1) return;
    common::console_write(run, "(' The inputs are SCALED by the factor:',/)");
    common::console_write(run, "('  group',7X,'factor',/)");
    // The loop runs over columns and prints group numbers: ng = 3 lists groups 1 and 2 from
    // columns 2 and 3. A column beyond 5 prints 0.0, because best_factor checks its range.
    for (int g = 2; g <= fit.ng; ++g) common::console_write(run, "(I5,6X,E10.3)", {g - 1, fit.best_factor(g)});
    common::console_write(run, "(/)");
    common::wait_for_enter(run);
}

// ---- ERROR_OF_FIT --------------------------------------------------------------------------

void error_of_fit(common::Run& run, const ModelInputs& model, const GroupFit& fit, const Field& field,
                  Reports& reports) {
    run.begin_step("the error of fit");
    const std::vector<PointValue>& stations = model.s_stations;
    if (stations.empty() || !reports.has_fit_report()) return;
    const int ns = static_cast<int>(stations.size());
    bool error_too_large = false;
    float sum = 0.0f;
    reports.station_table_heading();
    // Stations are handled in blocks of ten, so that the console can pause between them; p and s
    // count from 1.
    for (int p = 1; p <= ns; p += 10) {
        common::console_write(run, "(/)");
        const int last = std::min(p + 9, ns);
        for (int s = p; s <= last; ++s) {
            const PointValue& st = stations[static_cast<std::size_t>(s - 1)];
            // Stations are measured above background while the field already includes it by this
            // step, so the background is added before the two are compared.
            const float meas = st.val + model.bgs;
            // A station outside the grid has no reconstructed value.
            const float calc = field.value.value_or(st.i, st.j, 0.0f);
            const float diff = calc - meas;
            // F6.2 reaches only 999.99, so a larger measured or computed value moves the whole
            // line to exponent form.
            const char* layout = (meas < 999.0f && calc < 999.0f) ? "(I5,8X,2I4,8X,F6.2,10X,F6.2,10X,F6.2)"
                                                                  : "(I5,8X,2I4,6X,E10.3,6X,E10.3,6X,E10.3)";
            reports.station_line(records::format_line(layout, {s, st.i, st.j, meas, calc, diff}));
            // Multiplying instead of dividing lets a computed value of zero be tested: measured 40
            // against computed 0 gives 4.0E-5 > 0. Once set, the flag stops the summing for good,
            // but the remaining station lines are still written.
            if (std::fabs(diff) * 1.0E-6f > calc) error_too_large = true;
            if (!error_too_large) {
                // Measured 40 and computed 50 give 10 / 50 = 0.2 and add 0.04. When the difference
                // is not below the computed value, the ratio is set to 1, which also avoids 0 / 0
                // when both values are zero.
                const float ratio = diff < calc ? diff / calc : 1.0f;
                sum += ratio * ratio;
            }
        }
        // Only a full block pauses: 23 stations stop after 10 and 20, not after 23.
        if (last == p + 9) {
            common::console_write(run, "(/)");
            common::wait_for_enter(run);
        }
    }
    common::console_write(run, "(/)");
    if (error_too_large) {
        reports.error_too_large();
        common::wait_for_enter(run);
    } else {
        // Two measures go out together: the error of the best trial from SCALE.AUX and the root
        // mean square of the relative errors. Ratios 0.2 and 0.4 give the root of 0.20 / 2, about
        // 0.32.
        reports.error_of_fit(fit.choice.least_error, std::sqrt(sum / static_cast<float>(ns)));
    }
}

// ---- CHECK_BI_POINTS -----------------------------------------------------------------------

void check_bi_points(common::Run& run, const Field& field) {
    run.begin_step("the B-point warning");
    const model::Grid& grid = field.grid();
    int reported = 0;
    for (int i = 1; i <= grid.nx; ++i)
        for (int j = 1; j <= grid.ny; ++j) {
            const model::Knot knot{i, j};
            // Only knots that hold this code at the end of the field steps are examined.
            if (field.code.at(knot) != model::FIXED_POINT) continue;
            const float v = field.value.at(knot);
            float vmax = v;
            // A knot on the frame looks only at the neighbours inside the grid.
            for (const model::Knot n : model::ring_of_eight(knot)) {
                // A neighbour outside the grid counts as land and is skipped before its value is
                // read, which keeps the access below within the grid.
                if (field.code.value_or(n, model::LAND) == model::LAND) continue;
                if (field.value.at(n) > vmax) vmax = field.value.at(n);
            }
            // Only a strictly larger neighbour is reported; a knot equal to its highest neighbour
            // passes.
            if (!(vmax > v)) continue;
            // The warning and the table heading appear once, ahead of the first point found, so a
            // field without such points prints nothing and does not pause.
            if (++reported == 1) {
                for (const char* text :
                     {" There is a Bi-point at which the concentration field has a smaller",
                      " value than the values in its neighbourhood. This can cause a large",
                      " error in the mass balance.  Therefore,  you are advised to change",
                      " such  point into an S-point and run  the present  option once more",
                      "                       FROM THE BEGINNING."})
                    common::console_write(run, "(A70)", {text});
                common::wait_for_enter(run);
                common::console_write(run, "(/)");
                common::console_write(run, "(A70)", {"                        Such points are:"});
                common::console_write(run, "(/)");
                common::console_write(run, "(A70)", {"   No.        grid coor.      concent.     max. concent."});
                common::console_write(run, "(/)");
            }
            common::console_write(run, "(I5,8X,2I4,6X,E10.3,6X,E10.3)", {reported, i, j, v, vmax});
        }
    if (reported > 0) common::wait_for_enter(run);
}

}  // namespace reconstruct
