/*
 * Settles where the points of the table sit on the grid. KIND is a point's state: a step picks the
 * kinds it handles, and a point it accepts gets the kind that the model output looks for. Codes
 * and table change together, and settle_final_codes matches them at the end. largest_q_group and
 * compact_groups look at placed Q-points, so they need place_q_points first.
 */
#include "prepare/placement.h"

#include <algorithm>

#include "prepare/region.h"

namespace prepare {
namespace {

bool holds_knot(const Point& pt) { return pt.kind == B_HOLDS_KNOT || pt.kind == B_INFLOW_HOLDS_KNOT; }

// Copies of the point onto the BOUNDARY direct neighbours of its knot; false when the table
// is full. `copied` tells whether one was made.
bool spread_point(Preparation& p, std::size_t index, bool& copied) {
    // Held by value, because push_back below can move the table's elements.
    const model::Knot k{p.points[index].i, p.points[index].j};
    copied = false;
    // An INTERIOR neighbour means the knot already touches the interior, so no copy is made and
    // the call still succeeds.
    for (const model::Knot n : model::direct_neighbours(k))
        if (p.code.value_or(n, model::LAND) == model::INTERIOR) return true;
    for (const model::Knot n : model::direct_neighbours(k)) {
        if (p.code.value_or(n, model::LAND) != model::BOUNDARY) continue;
        if (p.points.size() >= static_cast<std::size_t>(MAX_POINTS)) return false;
        // The new code also keeps another point from being copied onto the same knot.
        p.code.at(n) = model::FIXED_POINT;
        Point copy = p.points[index];
        copy.i = n.i;
        copy.j = n.j;
        p.points.push_back(copy);
        copied = true;
    }
    return true;
}

}  // namespace

std::vector<std::size_t> accept_s_points(Preparation& p) {
    std::vector<std::size_t> skipped;
    for (std::size_t k = 0; k < p.points.size(); ++k) {
        Point& pt = p.points[k];
        if (pt.kind != S_POINT) continue;
        const bool inside = pt.i > 1 && pt.i < p.grid.nx && pt.j > 1 && pt.j < p.grid.ny;
        const int c = inside ? p.code.at(pt.i, pt.j) : model::LAND;
        if (c == model::INTERIOR || c == model::BOUNDARY || c == model::OPEN_OUTFLOW)
            pt.kind = S_ACCEPTED;
        else
            skipped.push_back(k);
    }
    return skipped;
}

bool spread_b_points(Preparation& p) {
    // Copies are appended past this size and are not spread in turn, even when the scan later
    // reaches their FIXED_POINT knots.
    const std::size_t before = p.points.size();
    for (int i = 1; i <= p.grid.nx; ++i) {
        for (int j = 1; j <= p.grid.ny; ++j) {
            if (p.code.at(i, j) != model::FIXED_POINT) continue;
            for (std::size_t k = 0; k < before; ++k) {
                const Point& pt = p.points[k];
                if (!holds_knot(pt) || pt.i != i || pt.j != j) continue;
                bool copied = false;
                // pt must not be read after a copy is made, as the table may have moved.
                if (!spread_point(p, k, copied)) return false;
                if (copied) break;
            }
        }
    }
    return true;
}

void drop_q_points_outside(Preparation& p) {
    for (Point& pt : p.points)
        if (pt.kind == Q_POINT && !p.grid.inside(pt.i, pt.j)) pt.kind = Q_OUTSIDE;
}

// Ring 1 is searched before ring 2, and in each the cells on the axes come first. From (5,5) the
// order is (4,5), (5,4), (5,6), (6,5), then (4,4), (4,6), (6,4), (6,6). The ring 2 loops meet the
// ring 1 cells again, but those have already failed.
std::optional<InteriorKnot> interior_knot_near(const model::Plane<int>& code, model::Knot cell) {
    for (int r = 1; r <= 2; ++r) {
        for (const bool along : {true, false}) {
            for (int di = -r; di <= r; ++di) {
                for (int dj = -r; dj <= r; ++dj) {
                    if (di == 0 && dj == 0) continue;
                    if ((di * dj == 0) != along) continue;
                    const model::Knot k{cell.i + di, cell.j + dj};
                    if (code.value_or(k, model::LAND) == model::INTERIOR) return InteriorKnot{k, r};
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<QPlacement> place_q_points(Preparation& p) {
    std::vector<QPlacement> placements;
    for (std::size_t k = 0; k < p.points.size(); ++k) {
        Point& pt = p.points[k];
        if (pt.kind != Q_POINT) continue;
        // Keeps the original cell, as pt.i and pt.j may change below. Ring 0 means the point
        // stayed there.
        QPlacement q{k, 0, {pt.i, pt.j}};
        if (p.code.value_or(pt.i, pt.j, model::LAND) != model::INTERIOR) {
            const auto near = interior_knot_near(p.code, {pt.i, pt.j});
            // KIND stays Q_POINT, so the point enters no model block and no group count.
            if (!near) {
                q.ring = -1;
                placements.push_back(q);
                continue;
            }
            pt.i = near->knot.i;
            pt.j = near->knot.j;
            q.ring = near->ring;
        }
        pt.kind = Q_PLACED;
        placements.push_back(q);
    }
    return placements;
}

int largest_q_group(const std::vector<Point>& points) {
    int maxg = 0;
    for (const Point& pt : points)
        if (pt.kind == Q_PLACED) maxg = std::max(maxg, pt.group);
    return maxg;
}

// Closes gaps among groups 1 to 4: with 1, 3 and 4 in use, the empty 2 raises the shift, 3 becomes
// 2 and 4 becomes 3. The groups are taken upwards so that a renumbered point has a number already
// passed and is not matched twice.
void compact_groups(std::vector<Point>& points) {
    int shift = 0;
    for (int g = 1; g <= 4; ++g) {
        bool found = false;
        for (Point& pt : points)
            if (pt.kind == Q_PLACED && pt.group == g) {
                pt.group = g - shift;
                found = true;
            }
        if (!found) ++shift;
    }
}

// Held knots are marked first, then FIXED_POINT knots that no point holds go back to BOUNDARY. The
// ends of background boundaries come last, so one just given back can still become RESTRICTED.
void settle_final_codes(Preparation& p, std::span<const model::OpenBoundarySegment> segments) {
    model::Plane<int> held(p.grid, 0);
    for (const Point& pt : p.points)
        if (holds_knot(pt) && p.grid.inside(pt.i, pt.j)) {
            held.at(pt.i, pt.j) = 1;
            p.code.at(pt.i, pt.j) = model::FIXED_POINT;
        }
    for (int i = 1; i <= p.grid.nx; ++i)
        for (int j = 1; j <= p.grid.ny; ++j)
            if (p.code.at(i, j) == model::FIXED_POINT && held.at(i, j) == 0) p.code.at(i, j) = model::BOUNDARY;
    for (const model::OpenBoundarySegment& seg : segments) {
        if (seg.obtype != model::OBTYPE_BACKGROUND) continue;
        const auto restrict_end = [&](model::Knot k) {
            int& c = p.code.at(k);
            if (c == model::BOUNDARY || c >= model::OPEN_VALUED) c = model::RESTRICTED;
        };
        if (p.grid.inside(seg.segment.i0, seg.segment.j0)) restrict_end({seg.segment.i0, seg.segment.j0});
        if (const auto end = segment_end_in_grid(seg.segment, p.grid)) restrict_end(*end);
    }
}

}  // namespace prepare
