#pragma once
// What the steps of the preparation hand on to each other: the grid and its two planes of
// MASK, the coordinate transform, the point table and the water samples, and the scalars.
#include <array>
#include <vector>

#include "model/grid.h"
#include "prepare/points.h"

namespace prepare {

// CELL_CLASS values (MASK plane 2).
inline constexpr int CLASS_LAND = 0;
inline constexpr int CLASS_INTERIOR = 1;  // the knot and its eight neighbours are water, no inflow point
inline constexpr int CLASS_WATER = 2;     // any other water knot

inline constexpr int MAX_VALUED_OPEN_BOUNDARIES = 4;

struct Preparation {
    // DOMAIN.AUX: the user's frame to the grid frame.
    float cosa = 1.0f, sina = 0.0f, scale = 1.0f, xa = 0.0f, yb = 0.0f;
    // IZVOR.AUX: the grid.
    model::Grid grid;
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, h = 0.0f;
    model::Plane<int> code;        // KNOT_CODE
    model::Plane<int> cell_class;  // CELL_CLASS

    std::vector<Point> points;
    std::vector<WaterSampleEntry> water;

    float half_life = 0.0f;  // days (0 until an E row)
    float bgs = 0.0f;        // ppb
    float bgw = 0.0f;        // ppb, the water column
    float depth = 25.0f;     // m
    int bgmax = 0;           // the highest group of the B-points

    float disp = 0.0f;    // cm^2/s
    float lambda = 0.0f;  // 1/s
    float qfact = 0.0f;   // kg/day to a source value

    int nob = 0;  // valued open boundaries
    std::array<float, MAX_VALUED_OPEN_BOUNDARIES> open_value{};

    int flow_flag = 0;  // 0 without FLOFLX.AUX, -1 when an inflow point got no B-point, else NFLOWB
    int nin = 0;        // inflow points
    int nflowb = 0;     // B-points moved onto inflow points
};

}  // namespace prepare
