#pragma once
// The numbers of the preparation: the user's coordinates brought into the grid frame, the
// diffusion coefficient, the extinction rate, the input conversion and its limit, and the
// background taken from the concentrations. Single precision throughout, in the order of
// operations given. No Run.
#include <cstddef>
#include <optional>
#include <vector>

#include "model/grid.h"
#include "prepare/state.h"

namespace prepare {

// SCALE applies when it lies outside 0.99 to 1.01.
bool scale_applies(float scale);

// One point of the user's frame in the grid frame: scaled (when SCALE applies), then rotated
// about (XA, YB): X' = (COSA*DX + XA) + SINA*DY, Y' = (COSA*DY + YB) - SINA*DX.
void to_grid_frame(const Preparation& p, float& x, float& y);

// Every point and water sample into the grid frame.
void points_to_grid_frame(Preparation& p);

// DISP = (DISP_FACTOR*4.0*H*100000.0)**1.33333 / 1000.0 (cm^2/s; H in km).
float dispersion(float disp_factor, float h);

// LAMBDA = ln 2 / (HALF_LIFE*86400.0) (1/s).
float extinction_rate(float half_life);

// QFACT = 1.0E10 / (DEPTH*86400.0) / DISP.
float input_factor(float depth, float disp);

// LIMIT = H*H*DEPTH*LAMBDA*8.64E13 kg/day: the input that holds one cell at 1.0E9 ppb.
float input_limit(float h, float depth, float lambda);

// The index of the first Q-point (table order) whose input in kg/day (the given input of a
// fixed one, 1 kg/day for a point of a group) is above `limit`.
std::optional<std::size_t> first_input_above(const std::vector<Point>& points, float limit);

// Q-points: VAL times QFACT; S-points: GROUP 0; B- and S-points (but the B-points of an open
// boundary): VAL minus BGS. A point then below 0 is skipped (KIND -1); their indices are
// returned in table order.
std::vector<std::size_t> convert_inputs_and_subtract_background(Preparation& p);

}  // namespace prepare
