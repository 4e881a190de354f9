#pragma once
// The next layer's input INPUT.BAU: the amount that leaves each knot's water column per day
// by transformation or sedimentation, in the layout of INPUT.AUX (a fixed continuous input).
// Built alike by tovel6 (on request, with the depths of TOPOGH.AUX) and by tovel7's positive
// option.
#include <span>

#include "model/grid_field.h"
#include "model/inputs.h"

namespace derived {

struct NextLayerInput {
    model::InputFile input;     // FMIN, FMAX, INPUT_GROUP 0, QTOTAL; the converted field
    double qtotal = 0.0;        // kg/day over the basin cells
    float internal_area = 0.0f; // counted cells times H*H, km^2
    int cells = 0;              // the basin cells counted
};

// From the concentration field (ppb, background included; NX*NY values row after row), the
// knot codes (the same order), the depths in m, the mesh width H in km and the extinction
// rate E_BEST in 1/s: each knot holds concentration x depth x H*H x E_BEST x 86.4; QTOTAL is a
// quarter of the sum of the four corner values over every cell whose four corners are water
// (I = 2..NX-1, J = 2..NY-1 as the corner of lowest indices); FMIN and FMAX span every knot,
// land included. A value beyond single precision is a RunError naming INPUT.BAU.
// Precondition: the three planes hold NX*NY values.
NextLayerInput next_layer_input(const model::Grid& grid, std::span<const float> concentration,
                                std::span<const int> knot_code, const model::GridField& depths, float h,
                                float e_best);

}  // namespace derived
