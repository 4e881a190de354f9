// The continuous input of INPUT.AUX: its report and fitted value, and its removal or
// rescaling with the flux file as the last change of the run.
#include <cmath>
#include <string>

#include "model/inputs.h"
#include "model/subflx.h"
#include "records/file_changes.h"
#include "records/record_file.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

namespace {

bool is_variable(int input_group) { return input_group >= 1 && input_group <= 4; }

// INPUT.AUX with QTOTAL and the field multiplied by `factor` (FMIN and FMAX as read).
model::InputFile scaled_input(common::Run& run, const model::Grid& grid, float factor) {
    std::optional<model::InputFile> input = model::read_input(run.file("INPUT.AUX"), grid.nx, grid.ny);
    if (!input) throw records::RunError("INPUT.AUX", "removed during the run");
    input->header.qtotal *= factor;
    for (float& v : input->field.values) v *= factor;
    if (!std::isfinite(input->header.qtotal)) beyond_single_precision("INPUT.AUX", "the rescaled QTOTAL");
    for (float v : input->field.values)
        if (!std::isfinite(v)) beyond_single_precision("INPUT.AUX", "a rescaled field value");
    return *input;
}

}  // namespace

// The order of the program: INPUT.AUX is read, and its line written, in this one step.
DiffuseInput report_diffuse_input(common::Run& run, const ModelInputs& model, const GroupFit& fit,
                                  Reports& reports) {
    run.begin_step("the report of the continuous input");
    DiffuseInput result;
    const std::optional<model::InputHeader> header = model::read_input_header(run.file("INPUT.AUX"));
    if (!header) return result;
    if (!is_variable(header->input_group)) {
        reports.fixed_continuous_input(header->qtotal);
        return result;
    }
    // The factor of the column that the solver gave the input; without that column the fit
    // says nothing about the input, which must not then be removed as if fitted to zero.
    const int column = header->input_group + 1;
    if (column > fit.ng) {
        throw records::RunError("INPUT.AUX", "INPUT_GROUP " + std::to_string(header->input_group) +
                                                 " has no column in SCALE.AUX, whose NG is " +
                                                 std::to_string(fit.ng));
    }
    const float factor = fit.best_factor(column);
    const InputDecision d = decide_variable_input(header->qtotal, factor);
    if (!std::isfinite(d.qfit)) beyond_single_precision("INPUT.AUX", "QTOTAL times the factor of SCALE.AUX");
    reports.variable_continuous_input(d.qfit);
    result.action = d.action;
    // Read and checked now, written when every other output is complete.
    if (d.action == InputAction::Rewrite) result.rescaled = scaled_input(run, model.grid, factor);
    return result;
}

void replace_earlier_files(common::Run& run, const std::optional<std::vector<model::FlowPointFlux>>& fluxes,
                           const DiffuseInput& diffuse) {
    run.begin_step("the flux file and the continuous input");
    records::FileChanges changes;
    // Replaced as a whole: the mass balance must never read fluxes of an earlier run, also
    // when this run finds no usable F-point.
    if (fluxes) model::write_subflx(changes.replace(run.file("SUBFLX.AUX")), *fluxes);
    if (diffuse.action == InputAction::Delete) changes.remove(run.file("INPUT.AUX"));
    if (diffuse.action == InputAction::Rewrite && diffuse.rescaled)
        model::write_input(changes.replace(run.file("INPUT.AUX")), *diffuse.rescaled);
    for (const std::string& line : changes.commit()) run.console.write_record(line);
}

}  // namespace reconstruct
