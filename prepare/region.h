#pragma once
// The region of the preparation: the knot codes of restricted, pier and frame cells, the cell
// classes, the boundary codes that follow from them, the region warning, and the points
// brought onto the grid: their cells, the boundary knots of B- and S-points, the B-points of
// the water-flow points, the fixed-value knots and their groups. No Run: pure computation on
// the state of the preparation.
#include <optional>
#include <span>
#include <vector>

#include "model/grid.h"
#include "model/side_files.h"
#include "prepare/state.h"

namespace prepare {

// Calls fn(knot) for every cell of the segment that lies inside the grid, in segment order
// (cells outside the grid are skipped). Precondition: a checked segment (model/side_files.h).
template <class Fn>
void for_each_cell_in_grid(const model::CellSegment& s, const model::Grid& grid, Fn fn) {
    for (int k = 0; k <= s.nstep; ++k) {
        const model::Knot cell{s.cell_i(k), s.cell_j(k)};
        if (grid.inside(cell)) fn(cell);
    }
}

// The last knot of a segment, (I0 + DI*STEP*NSTEP, J0 + DJ*STEP*NSTEP), when it lies inside
// the grid (also for a negative NSTEP, without overflow).
std::optional<model::Knot> segment_end_in_grid(const model::CellSegment& s, const model::Grid& grid);

// The IZVOR.AUX digits as knot codes: a digit 3 becomes 2, every other digit stays.
void codes_from_mask(model::Plane<int>& code);

// REST.AUX: every cell whose code is above 0 becomes RESTRICTED; land stays land.
void mark_restricted(model::Plane<int>& code, std::span<const model::CellSegment> segments);

// Row 1, row NX, column 1 and column NY become land.
void clear_grid_frame(model::Plane<int>& code);

// OPIER.AUX: every pier knot whose code is not 0 becomes BOUNDARY.
void mark_pier_cells(model::Plane<int>& code, std::span<const model::PierCell> piers);

// CELL_CLASS, first form: INTERIOR when the knot and its eight neighbours all have a code
// other than 0, else LAND.
void first_cell_classes(Preparation& p);

// Every inflow point (FLOW > 0) on a knot whose code is not 0 gets CELL_CLASS 0.
void exclude_inflow_knots(Preparation& p, std::span<const model::FlowPoint> flows);

// A water knot of class 0 becomes BOUNDARY (codes 1, 2) or keeps its code (3-9) when one of
// its eight neighbours has a class other than 0, else land; then every such water knot gets
// the class CLASS_WATER.
void settle_boundary_codes(Preparation& p);

// The region warning: a 2x2 block of knots whose classes add up to 8 or more (four
// boundary knots: a tail of the region).
bool region_has_tails(const model::Plane<int>& cell_class);

// Every point's cell from its coordinates (GRID_CELL with the reference point XA, YB), every
// water sample's too; a B-point that an open boundary added keeps the knot it was placed on.
void take_grid_cells(Preparation& p);

// The first cell of code BOUNDARY inside the grid in the square rings R = 1, 2, 3 around
// `cell` (DI = -R..R outer, DJ = -R..R inner).
std::optional<model::Knot> boundary_knot_near(const model::Plane<int>& code, model::Knot cell);

// Every point other than a Q-point: a B-point on a BOUNDARY knot or an S-point on water
// keeps its cell, every other one moves to the boundary knot near it (when there is one).
void move_onto_boundary_knots(Preparation& p);

// FLOFLX.AUX: for each flow point inside the grid (in file order), the B-points on the 3x3
// block around it: at an inflow point (FLOW > 0) the last one found moves onto it (KIND 24),
// at an outflow point (FLOW <= 0) all of them are dropped. Sets FLOW_FLAG, NIN and NFLOWB.
// Returns, per outflow point that dropped B-points, the cell of the last one found (the box).
std::vector<model::Knot> join_flow_points(Preparation& p, std::span<const model::FlowPoint> flows);

// The first B-point (KIND 1 or 24) in table order on each BOUNDARY knot makes the knot
// FIXED_POINT and becomes KIND 10 or 14.
void make_fixed_value_knots(Preparation& p);

// The groups of the KIND 10 points closed up (all 0: all 1; else the highest group takes the
// lowest free number while there is one), then the KIND 14 points numbered on, one group
// each.
void close_up_groups(std::vector<Point>& points);

}  // namespace prepare
