#pragma once
// The placement of the points that enter the model file: the S-points inside the frame, the
// B-points spread onto neighbouring boundary knots, the Q-points moved onto interior knots,
// the group check and the compaction of the groups; then the final knot codes. No Run.
#include <optional>
#include <span>
#include <vector>

#include "model/grid.h"
#include "model/side_files.h"
#include "prepare/state.h"

namespace prepare {

// S-points (KIND 2) on a knot of code 1, 2 or 9 strictly inside the frame become KIND 12; the
// others stay and are returned (their indices, in table order).
std::vector<std::size_t> accept_s_points(Preparation& p);

// The B-points that hold a knot (KIND 10 and 14) on a knot without an interior direct
// neighbour are copied onto its neighbouring BOUNDARY knots, which become FIXED_POINT (knots
// row by row; the neighbours in the order (I-1,J), (I,J-1), (I,J+1), (I+1,J); copies are not
// spread again). False when the table would grow beyond 600 points.
bool spread_b_points(Preparation& p);

// Q-points (KIND 0) outside the grid become KIND -3.
void drop_q_points_outside(Preparation& p);

// The interior knot (code 1) that a Q-point on `cell` moves to, with the ring (1 or 2) it was
// found in: in each ring first the cells along the row and column, then the others, each in
// the order DI = -R..R (outer), DJ = -R..R (inner).
struct InteriorKnot {
    model::Knot knot;
    int ring = 0;
};
std::optional<InteriorKnot> interior_knot_near(const model::Plane<int>& code, model::Knot cell);

struct QPlacement {
    std::size_t index = 0;  // in the point table
    int ring = 0;           // 0 stayed on its knot, 1 or 2 moved, -1 skipped
    model::Knot from;       // the cell before
};

// Every Q-point (KIND 0) in table order: on an interior knot it stays, else it moves to the
// interior knot near it; both become KIND 11. One that finds none stays KIND 0.
std::vector<QPlacement> place_q_points(Preparation& p);

// MAXG: the largest group of the placed Q-points (0 when there are none).
int largest_q_group(const std::vector<Point>& points);

// The groups of the placed Q-points renumbered 1, 2, ... in their old order; group 0 stays.
void compact_groups(std::vector<Point>& points);

// The final knot codes: every knot holding a KIND 10 or 14 point FIXED_POINT, every other
// FIXED_POINT knot BOUNDARY, and the two end knots of each background segment (OBTYPE 2)
// RESTRICTED where their code is 2 or 5 and more.
void settle_final_codes(Preparation& p, std::span<const model::OpenBoundarySegment> segments);

}  // namespace prepare
