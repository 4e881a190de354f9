/*
 * Builds one segment's coefficients knot by knot, picking the velocity component that crosses the
 * segment.
 */
#include "scale_groups/traces.h"

#include <cmath>

namespace scale_groups {

model::SegmentTrace trace_of_segment(const model::CellSegment& segment,
                                     const std::optional<model::CurrentField>& currents, int nx, int ny,
                                     float h_km, float disp) {
    // Centimetres match DISP in cm^2/s: 2 km becomes 200000 cm.
    const float h_cm = h_km * 1.0e5f;
    model::SegmentTrace trace;
    // Both ends count, so NSTEP = 3 gives four coefficients.
    for (int k = 0; k <= segment.nstep; ++k) {
        const int i = segment.cell_i(k);
        const int j = segment.cell_j(k);
        float v = 0.0f;
        if (currents && model::Grid{nx, ny}.inside(i, j)) v = segment.dj == 0 ? currents->v.at(i, j) : currents->u.at(i, j);
        trace.trace_coef.push_back(std::fabs(v) * h_cm / disp);
    }
    return trace;
}

}  // namespace scale_groups
