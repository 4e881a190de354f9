// The run of tovel4: the steps in the order the program takes them.
#include "common/keys.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

// The files that the steps keep open, closed at the ends of the run.
void close_files(Reconstruction& r) {
    for (auto* file : {&r.ulaz, &r.inform4, &r.inform1})
        if (*file) {
            (*file)->close();
            file->reset();
        }
}

void run_tovel4(common::Run& run) {
    common::mouse_setup(run);
    Reconstruction r;
    if (!select_best_trial(run, r)) return;
    read_zaton(run, r);
    report_diffuse_input(run, r);
    superpose_fields(run, r);
    if (!set_boundary_values(run, r)) return close_files(r);
    apply_bq_points(run, r);
    apply_traces(run, r);
    if (!fill_isolated_knots(run, r)) return close_files(r);
    add_background(r);
    write_rezul(run, r);
    rescale_diffuse_input(run, r);
    predict_extinction(run, r);
    show_group_factors(run, r);
    error_of_fit(run, r);
    check_bi_points(run, r);
    flow_point_inputs(run, r);
    close_files(r);
}

}  // namespace reconstruct
