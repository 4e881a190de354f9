#pragma once
// The open-boundary trace coefficients: at every knot of an outflow boundary segment the
// ratio of advection across the boundary to diffusion, |v| * H / DISP.
#include <optional>

#include "model/draga.h"
#include "model/side_files.h"
#include "model/tragovi.h"

namespace scale_groups {

// TRACE_COEF(k), k = 0..NSTEP, of one segment: v is the velocity along J for a segment with
// DJ = 0 (running along I), else the velocity along I; H in km, DISP in cm^2/s. Without a
// current field every coefficient is 0; a knot outside the grid gets 0.
model::SegmentTrace trace_of_segment(const model::CellSegment& segment,
                                     const std::optional<model::CurrentField>& currents, int nx, int ny,
                                     float h_km, float disp);

}  // namespace scale_groups
