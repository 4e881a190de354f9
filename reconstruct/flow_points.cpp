// The flow-point fluxes: their lines in INFORM4.AUX and the flux file SUBFLX.AUX.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/console.h"
#include "model/side_files.h"
#include "model/subflx.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

namespace {

constexpr int MAX_FLOW_POINTS = 20;

// The flux of an F-point from the nine knots around it (its own included) whose code lies
// above INTERIOR; nullopt when there is none.
std::optional<float> flow_point_flux(const ModelInputs& model, const Field& field, const model::FlowPoint& f) {
    const model::Knot centre{f.i, f.j};
    int n = 0;
    float cmax = 0.0f;
    auto look = [&](model::Knot k) {
        if (field.code.value_or(k, model::LAND) <= model::INTERIOR) return;  // also PIER
        ++n;
        cmax = std::max(cmax, field.value.at(k));
    };
    look(centre);
    for (const model::Knot k : model::ring_of_eight(centre)) look(k);
    if (n == 0) return std::nullopt;
    return (cmax - model.bgs) * f.flow * 0.864f * model.h * model.depth;
}

}  // namespace

// The order of the program: FLOFLX.AUX is read, and the lines of its points written, in this
// one step; the fluxes go to SUBFLX.AUX at the end of the run (replace_earlier_files).
std::optional<std::vector<model::FlowPointFlux>> flow_point_inputs(common::Run& run, const ModelInputs& model,
                                                                   const Field& field, Reports& reports) {
    run.begin_step("the flow-point fluxes");
    const auto points = model::read_floflx(run.file("FLOFLX.AUX"), MAX_FLOW_POINTS, model::BadRecord::Error);
    if (!points) return std::nullopt;
    reports.flow_point_heading();

    // Every flux computed and checked before its lines are written.
    std::vector<model::FlowPointFlux> fluxes;
    std::vector<int> positions;  // in FLOFLX.AUX, 1..20
    float flow_total = 0.0f;
    for (std::size_t k = 0; k < points->size(); ++k) {
        const model::FlowPoint& f = (*points)[k];
        const std::optional<float> flux = flow_point_flux(model, field, f);
        if (!flux) {
            common::console_write(run, "(/,' A flow-point (F-point) is far from the boundary.')");
            common::console_write(run, "(' This may cause an error in the mass balance.')");
            continue;
        }
        if (!std::isfinite(*flux))
            beyond_single_precision("FLOFLX.AUX", "the flux of flow point " + std::to_string(k + 1));
        fluxes.push_back({f.i, f.j, *flux});
        positions.push_back(static_cast<int>(k) + 1);
        flow_total += *flux;
    }
    if (!std::isfinite(flow_total)) beyond_single_precision("FLOFLX.AUX", "the total of the flow-point fluxes");

    for (std::size_t n = 0; n < fluxes.size(); ++n)
        reports.flow_point_input(positions[n], fluxes[n].i, fluxes[n].j, fluxes[n].flux);
    reports.flow_point_total(flow_total);
    return fluxes;
}

}  // namespace reconstruct
