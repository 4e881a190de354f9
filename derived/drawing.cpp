/*
 * Turns a plane of 0 (land) and 1 (water) into a complete drawing. Knots are counted from 1 here,
 * while segment ends are written counted from 0. The two drawing functions take the head from
 * drawing_head, collect segments through add, and form the end record from the last segment and
 * the last index kept for one direction, so the order in which segments are added shapes the
 * result.
 */
#include "derived/drawing.h"

namespace derived {

namespace {

// Two neighbours sum to 40 only when both are marked; with 0 and 1 as the other values, the next
// largest sum is 21.
constexpr int PIER_MARK = 20;

void add(Segments& s, float x1, float y1, float x2, float y2, bool along_i) {
    // Every segment must enter through here, since the last index of its direction is updated
    // along with the list.
    s.list.push_back({x1, y1, x2, y2});
    (along_i ? s.last_along_i : s.last_along_j) = static_cast<int>(s.list.size()) - 1;
}

float f(int v) { return static_cast<float>(v); }

// The drawing without its end record: title, frame, anchors.
model::Drawing drawing_head(const model::Plane<int>& water, const char* title, int width) {
    model::Drawing d;
    d.title = title;
    d.title_width = width;
    const model::Knot t = title_position(water);
    d.title_i = t.i;
    d.title_j = t.j;
    d.nx = water.grid().nx;
    d.ny = water.grid().ny;
    d.label_anchors = label_anchors(water);
    return d;
}

}  // namespace

model::Plane<int> water_map(const model::Grid& grid, std::span<const int> knot_code) {
    model::Plane<int> water(grid, 0);
    for (std::size_t k = 0; k < water.values().size(); ++k) water.values()[k] = knot_code[k] != model::LAND ? 1 : 0;
    return water;
}

bool water_block(const model::Plane<int>& water, int i, int j) {
    // Outside knots count as 0, so a knot on the grid's edge can never pass.
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj)
            if (water.value_or(i + di, j + dj, 0) != 1) return false;
    return true;
}

model::Knot search_water_block(const model::Plane<int>& water, int i0, int j0, int rmax) {
    if (water_block(water, i0, j0)) return {i0, j0};
    const model::Grid& g = water.grid();
    for (int r = 1; r <= rmax; ++r) {
        for (int di = -r; di <= r; ++di) {
            const int i = i0 + di;
            if (i < 2 || i > g.nx - 1) continue;
            for (int dj = -r; dj <= r; ++dj) {
                const int j = j0 + dj;
                if (j >= 2 && j <= g.ny - 1 && water_block(water, i, j)) return {i, j};
            }
        }
    }
    return {i0, j0};
}

std::array<model::LabelAnchor, 5> label_anchors(const model::Plane<int>& water) {
    const int nx = water.grid().nx, ny = water.grid().ny;
    std::array<model::Knot, 5> start;
    start.fill({0, ny / 2});
    int searched = 5, rmax = ny / 2;
    const float ratio = f(nx) / f(ny);
    // With NX = 60 and NY = 40 the ratio is 1.5: the searches start at (30, 20), (15, 10), (45,
    // 10), (15, 30) and (45, 30), each within 10 rings.
    if (ratio < 2.5f) {
        start = {{{nx / 2, ny / 2}, {nx / 4, ny / 4}, {(3 * nx) / 4, ny / 4}, {nx / 4, (3 * ny) / 4},
                  {(3 * nx) / 4, (3 * ny) / 4}}};
        rmax = ny / 4;
    } else if (ratio <= 3.0f) {
        start[0] = {nx / 2, ny / 2};
        start[1] = {nx / 4, ny / 2};
        start[2] = {(3 * nx) / 4, ny / 2};
        // The last two anchors keep the filled value and are not searched. NX = 110, NY = 40 gives
        // starts (55, 20), (27, 20) and (82, 20), then (0, 20) twice.
        searched = 3;
    } else {
        start = {{{nx / 2, ny / 2}, {nx / 6, ny / 2}, {nx / 3, ny / 2}, {(2 * nx) / 3, ny / 2}, {(5 * nx) / 6, ny / 2}}};
    }
    std::array<model::LabelAnchor, 5> anchors;
    for (int k = 0; k < 5; ++k) {
        const model::Knot a = k < searched ? search_water_block(water, start[k].i, start[k].j, rmax) : start[k];
        anchors[k] = {f(a.i), f(a.j)};
    }
    return anchors;
}

model::Knot title_position(const model::Plane<int>& water) {
    return search_water_block(water, water.grid().nx / 2, water.grid().ny / 2, 100);
}

void add_outline(const model::Plane<int>& water, Segments& segments) {
    const model::Grid& g = water.grid();
    const auto wet = [&](int i, int j) { return water.at(i, j) == 1; };
    for (int i = 1; i <= g.nx - 1; ++i) {
        for (int j = 1; j <= g.ny - 1; ++j) {
            const int s = water.at(i, j) + water.at(i + 1, j) + water.at(i, j + 1) + water.at(i + 1, j + 1);
            // A sum of 4 is open water, and 0 or 1 cannot hold a side between two water knots. Two
            // water knots on a diagonal pass this test but add nothing below.
            if (s != 2 && s != 3) continue;
            // Sides along J go in before sides along I, which decides the block's last segment.
            // Knots (3, 5) and (3, 6) give the segment (2, 4) to (2, 5).
            for (int ii : {i, i + 1})
                if (wet(ii, j) && wet(ii, j + 1)) add(segments, f(ii - 1), f(j - 1), f(ii - 1), f(j), false);
            for (int jj : {j, j + 1})
                if (wet(i, jj) && wet(i + 1, jj)) add(segments, f(i - 1), f(jj - 1), f(i), f(jj - 1), true);
        }
    }
}

void add_pier_lines(const model::Plane<int>& water, std::span<const model::PierCell> piers, Segments& segments) {
    // Marks go into a copy, as the caller's plane must keep its 0 and 1 values. A pier named twice
    // just gets the same mark again.
    model::Plane<int> marked = water;
    for (const model::PierCell& p : piers)
        if (marked.inside(p.i, p.j) && marked.at(p.i, p.j) != 0) marked.at(p.i, p.j) = PIER_MARK;
    const model::Grid& g = marked.grid();
    for (int i = 1; i <= g.nx - 1; ++i) {
        for (int j = 1; j <= g.ny - 1; ++j) {
            if (marked.at(i, j) + marked.at(i + 1, j) == 2 * PIER_MARK)
                add(segments, f(i - 1), f(j - 1), f(i), f(j - 1), true);
            if (marked.at(i, j) + marked.at(i, j + 1) == 2 * PIER_MARK)
                add(segments, f(i - 1), f(j - 1), f(i - 1), f(j), false);
        }
    }
}

model::Drawing sampling_drawing(const model::Plane<int>& water, std::span<const model::PierCell> piers) {
    model::Drawing d = drawing_head(water, " LOCATIONS OF WATER SAMPLING", 80);
    Segments s;
    add_outline(water, s);
    add_pier_lines(water, piers, s);
    d.segments = s.list;
    if (s.list.empty()) {
        d.end = {f(d.title_i), f(d.title_j), f(d.title_i), f(d.title_j)};
        return d;
    }
    const model::DrawingSegment& last = s.list.back();
    const float y2 = s.last_along_j >= 0 ? s.list[static_cast<std::size_t>(s.last_along_j)].y2 : last.y1;
    // May combine two segments: if the last one runs (2, 4) to (3, 4) and the last along J ended
    // at Y = 7, the record is 2, 4, 2, 7.
    d.end = {last.x1, last.y1, last.x1, y2};
    return d;
}

model::Drawing air_input_drawing(const model::Plane<int>& water) {
    model::Drawing d = drawing_head(water, " Locations of data on input from air ", 77);
    Segments s;
    add_outline(water, s);
    d.segments = s.list;
    if (s.list.empty()) {
        d.end = {f(d.title_i), f(d.title_j), f(d.title_i), f(d.title_j)};
        return d;
    }
    const model::DrawingSegment& last = s.list.back();
    // Mirror of the sampling drawing: here X2 comes from the last segment along I, which may be
    // older than the list's last segment.
    const float x2 = s.last_along_i >= 0 ? s.list[static_cast<std::size_t>(s.last_along_i)].x2 : last.x1;
    d.end = {last.x1, last.y1, x2, last.y1};
    return d;
}

}  // namespace derived
