/*
 * Turns a mask of land and water into knot codes and cell classes, then ties the user's points to
 * those knots. The functions edit a shared code plane, class plane and point table in place, so
 * their order matters: first_cell_classes builds the class plane that exclude_inflow_knots
 * changes, and settle_boundary_codes derives the boundary from both planes. Points then get cells,
 * move onto boundary knots, are joined to flow points and claim their knots. A point's kind
 * records how far it has come, and close_up_groups depends on the kinds that
 * make_fixed_value_knots sets.
 */
#include "prepare/region.h"

#include <algorithm>

#include "common/grid.h"

namespace prepare {

std::optional<model::Knot> segment_end_in_grid(const model::CellSegment& s, const model::Grid& grid) {
    // The product is formed before any range test, so it is computed in long long with overflow
    // checks; an overflow counts as outside the grid. With i0 = 3, di = -1, step = 2 and nstep = 4
    // the end is 3 - 8 = -5, and no knot is returned.
    const auto end = [&](int start, int d, long long& out) {
        long long delta = 0;
        if (__builtin_mul_overflow(static_cast<long long>(d), static_cast<long long>(s.step), &delta)) return false;
        if (__builtin_mul_overflow(delta, static_cast<long long>(s.nstep), &delta)) return false;
        return !__builtin_add_overflow(static_cast<long long>(start), delta, &out);
    };
    long long i = 0, j = 0;
    if (!end(s.i0, s.di, i) || !end(s.j0, s.dj, j)) return std::nullopt;
    if (i < 1 || i > grid.nx || j < 1 || j > grid.ny) return std::nullopt;
    return model::Knot{static_cast<int>(i), static_cast<int>(j)};
}

// Has to run before mark_restricted: it cannot tell a digit of the mask from a mark set later and
// would undo both.
void codes_from_mask(model::Plane<int>& code) {
    for (int& c : code.values())
        if (c == model::RESTRICTED) c = model::BOUNDARY;
}

void mark_restricted(model::Plane<int>& code, std::span<const model::CellSegment> segments) {
    for (const model::CellSegment& s : segments)
        for_each_cell_in_grid(s, code.grid(), [&](model::Knot k) {
            if (code.at(k) > 0) code.at(k) = model::RESTRICTED;
        });
}

void clear_grid_frame(model::Plane<int>& code) {
    const model::Grid& g = code.grid();
    for (int j = 1; j <= g.ny; ++j) code.at(1, j) = code.at(g.nx, j) = model::LAND;
    for (int i = 1; i <= g.nx; ++i) code.at(i, 1) = code.at(i, g.ny) = model::LAND;
}

void mark_pier_cells(model::Plane<int>& code, std::span<const model::PierCell> piers) {
    for (const model::PierCell& c : piers)
        if (code.inside(c.i, c.j) && code.at(c.i, c.j) != model::LAND) code.at(c.i, c.j) = model::BOUNDARY;
}

void first_cell_classes(Preparation& p) {
    // The whole plane is replaced, so an exclusion by exclude_inflow_knots made before this would
    // be lost.
    p.cell_class = model::Plane<int>(p.grid, CLASS_LAND);
    for (int i = 1; i <= p.grid.nx; ++i) {
        for (int j = 1; j <= p.grid.ny; ++j) {
            const model::Knot k{i, j};
            if (p.code.at(k) == model::LAND) continue;
            // A neighbour outside the grid counts as land, so a knot on the grid's edge cannot
            // become interior.
            bool all_water = true;
            for (const model::Knot n : model::ring_of_eight(k))
                if (p.code.value_or(n, model::LAND) == model::LAND) all_water = false;
            if (all_water) p.cell_class.at(k) = CLASS_INTERIOR;
        }
    }
}

// The knot loses its class but keeps its code, which makes it a candidate for a boundary knot in
// settle_boundary_codes.
void exclude_inflow_knots(Preparation& p, std::span<const model::FlowPoint> flows) {
    for (const model::FlowPoint& f : flows)
        if (f.flow > 0.0f && p.code.inside(f.i, f.j) && p.code.at(f.i, f.j) != model::LAND)
            p.cell_class.at(f.i, f.j) = CLASS_LAND;
}

void settle_boundary_codes(Preparation& p) {
    const auto looked_at = [&](model::Knot k) {
        return p.code.at(k) != model::LAND && p.cell_class.at(k) == CLASS_LAND;
    };
    // This pass changes codes and leaves the classes alone, so the outcome does not depend on the
    // scan order.
    for (int i = 1; i <= p.grid.nx; ++i) {
        for (int j = 1; j <= p.grid.ny; ++j) {
            const model::Knot k{i, j};
            if (!looked_at(k)) continue;
            bool next_to_class = false;
            for (const model::Knot n : model::ring_of_eight(k))
                if (p.cell_class.value_or(n, CLASS_LAND) != CLASS_LAND) next_to_class = true;
            int& c = p.code.at(k);
            if (!next_to_class) c = model::LAND;
            else if (c == model::INTERIOR || c == model::BOUNDARY) c = model::BOUNDARY;
        }
    }
    // Classes follow in a second pass: set during the first, a new CLASS_WATER would count as a
    // neighbour with a class and keep knots that touch no interior knot.
    for (int i = 1; i <= p.grid.nx; ++i)
        for (int j = 1; j <= p.grid.ny; ++j)
            if (looked_at({i, j})) p.cell_class.at(i, j) = CLASS_WATER;
}

// With classes from 0 to 2, a sum of 8 takes four knots of CLASS_WATER; one interior knot among
// them gives 2 + 2 + 2 + 1 = 7 and no warning.
bool region_has_tails(const model::Plane<int>& cell_class) {
    const model::Grid& g = cell_class.grid();
    for (int i = 1; i <= g.nx - 1; ++i)
        for (int j = 1; j <= g.ny - 1; ++j)
            if (cell_class.at(i, j) + cell_class.at(i + 1, j) + cell_class.at(i, j + 1) + cell_class.at(i + 1, j + 1) >= 8)
                return true;
    return false;
}

void take_grid_cells(Preparation& p) {
    for (Point& pt : p.points)
        if (!pt.from_open_boundary) common::grid_cell(p.xa, p.yb, p.h, pt.xp, pt.yp, pt.i, pt.j);
    for (WaterSampleEntry& w : p.water) common::grid_cell(p.xa, p.yb, p.h, w.xw, w.yw, w.iw, w.jw);
}

std::optional<model::Knot> boundary_knot_near(const model::Plane<int>& code, model::Knot cell) {
    // The loops cover the whole square, centre included, but cells of a smaller ring have already
    // failed. Within a ring the first in scan order wins, not the closest: around (5,5), knot
    // (4,4) is taken before (5,4).
    for (int r = 1; r <= 3; ++r)
        for (int di = -r; di <= r; ++di)
            for (int dj = -r; dj <= r; ++dj) {
                const model::Knot k{cell.i + di, cell.j + dj};
                if (code.value_or(k, model::LAND) == model::BOUNDARY) return k;
            }
    return std::nullopt;
}

void move_onto_boundary_knots(Preparation& p) {
    for (Point& pt : p.points) {
        if (pt.kind == Q_POINT) continue;
        // Outside the grid the code reads as -1, which fails both tests below, so such a point
        // also looks for a boundary knot.
        const int c = p.code.value_or(pt.i, pt.j, -1);
        const bool keeps = (pt.kind == B_POINT && c == model::BOUNDARY) || (pt.kind == S_POINT && c > 0);
        if (keeps) continue;
        if (const auto k = boundary_knot_near(p.code, {pt.i, pt.j})) {
            pt.i = k->i;
            pt.j = k->j;
        }
    }
}

std::vector<model::Knot> join_flow_points(Preparation& p, std::span<const model::FlowPoint> flows) {
    std::vector<model::Knot> dropped;
    p.flow_flag = -1;
    p.nin = p.nflowb = 0;
    int without_b_point = 0;
    for (const model::FlowPoint& f : flows) {
        if (!p.grid.inside(f.i, f.j)) continue;
        const bool inflow = f.flow > 0.0f;
        if (inflow) {
            ++p.nin;
            ++without_b_point;
        }
        // The search does not stop at a match: the last one wins, ordered by di, dj, then table
        // position. kb points into p.points, so the table must not grow while it is in use.
        Point* kb = nullptr;
        for (int di = -1; di <= 1; ++di)
            for (int dj = -1; dj <= 1; ++dj)
                for (Point& pt : p.points)
                    if (pt.kind == B_POINT && pt.i == f.i + di && pt.j == f.j + dj) {
                        kb = &pt;
                        if (!inflow) pt.kind = SKIPPED;
                    }
        if (kb == nullptr) continue;
        if (inflow) {
            kb->i = f.i;
            kb->j = f.j;
            // The new kind takes the point out of the search for B_POINT, so a later flow point
            // can neither claim nor drop it.
            kb->kind = B_ON_INFLOW;
            ++p.nflowb;
            --without_b_point;
        } else {
            dropped.push_back({kb->i, kb->j});
        }
    }
    // Two inflow points with one joined leave the flag at -1; with both joined it becomes 2, and
    // without inflow points 0.
    if (without_b_point == 0) p.flow_flag = p.nflowb;
    return dropped;
}

void make_fixed_value_knots(Preparation& p) {
    for (Point& pt : p.points) {
        if (pt.kind != B_POINT && pt.kind != B_ON_INFLOW) continue;
        if (p.code.value_or(pt.i, pt.j, model::LAND) != model::BOUNDARY) continue;
        // Changing the code claims the knot: a second B-point on it no longer finds BOUNDARY and
        // keeps its kind.
        p.code.at(pt.i, pt.j) = model::FIXED_POINT;
        pt.kind = pt.kind == B_POINT ? B_HOLDS_KNOT : B_INFLOW_HOLDS_KNOT;
    }
}

void close_up_groups(std::vector<Point>& points) {
    int gmax = 0;
    bool any = false;
    for (const Point& pt : points)
        if (pt.kind == B_HOLDS_KNOT) {
            gmax = any ? std::max(gmax, pt.group) : pt.group;
            any = true;
        }
    if (any && gmax == 0) {
        for (Point& pt : points)
            if (pt.kind == B_HOLDS_KNOT) pt.group = 1;
        gmax = 1;
    } else if (any && gmax > 1) {
        const auto used = [&](int g) {
            return std::any_of(points.begin(), points.end(),
                               [g](const Point& pt) { return pt.kind == B_HOLDS_KNOT && pt.group == g; });
        };
        // Groups 2 and 5 show the steps: 5 becomes 1, then gmax falls through the unused 4 and 3
        // to 2, leaving 1 and 2. Points of group 0 among higher groups stay 0.
        for (;;) {
            int free = 0;
            for (int g = 1; g <= gmax && free == 0; ++g)
                if (!used(g)) free = g;
            if (free == 0) break;
            for (Point& pt : points)
                if (pt.kind == B_HOLDS_KNOT && pt.group == gmax) pt.group = free;
            --gmax;
        }
    }
    // Comes last because the numbering goes on from the final gmax, or starts at 1 when no point
    // is B_HOLDS_KNOT.
    for (Point& pt : points)
        if (pt.kind == B_INFLOW_HOLDS_KNOT) pt.group = ++gmax;
}

}  // namespace prepare
