// The run of tovel4: the steps in the order the program takes them.
#include "reconstruct/tovel4.h"

#include "common/keys.h"
#include "reconstruct/reconstruct.h"
#include "reconstruct/reports.h"

namespace reconstruct {

void run_tovel4(common::Run& run) {
    common::mouse_setup(run);
    Reports reports(run);
    const std::optional<GroupFit> fit = select_best_trial(run, reports);
    if (!fit) return;
    const ModelInputs model = read_zaton(run);
    copy_inform2(run, model, reports);
    report_unknown_inputs(run, model, *fit, reports);
    const DiffuseInput diffuse = report_diffuse_input(run, model, *fit, reports);
    Field field = superpose_fields(run, model, *fit);
    if (!set_boundary_values(run, model, field)) return reports.close();
    apply_bq_points(run, field);
    apply_traces(run, field);
    if (!fill_isolated_knots(run, field)) return reports.close();
    add_background(run, model, field);
    write_rezul(run, field);
    predict_extinction(run, model, *fit, field, reports);
    show_group_factors(run, *fit);
    error_of_fit(run, model, *fit, field, reports);
    check_bi_points(run, field);
    const auto fluxes = flow_point_inputs(run, model, field, reports);
    reports.close();
    // Last, once every file that the run creates is complete: the files it replaces or
    // deletes, which a failed run could not restore. INPUT.AUX comes after all of them.
    replace_earlier_files(run, fluxes, diffuse);
}

}  // namespace reconstruct
