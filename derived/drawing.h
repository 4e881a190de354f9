#pragma once
// The drawing description of the basin map (CRTEZ.AUX), built alike by tovel7 (the water
// sampling locations, with the pier lines) and tovel1 (the air-input locations): the water
// map, the five label anchors and the title position found inside the water, the outline of
// the water area as segments between knots, and the end record.
#include <span>
#include <vector>

#include "model/crtez.h"
#include "model/grid.h"
#include "model/side_files.h"

namespace derived {

// 1 for every knot whose code is not LAND, 0 for land. Precondition: knot_code holds NX*NY
// codes row after row.
model::Plane<int> water_map(const model::Grid& grid, std::span<const int> knot_code);

// The block test: the 3x3 block around (i, j) is all water (a knot outside the grid is land).
bool water_block(const model::Plane<int>& water, int i, int j);

// The knot found from (i0, j0) within the radius rmax: (i0, j0) itself when its block is
// water, else the first knot of rings 1..rmax (DI = -R..R outer, DJ = -R..R inner) with
// 2 <= I <= NX-1, 2 <= J <= NY-1 whose block is water; (i0, j0) when there is none.
model::Knot search_water_block(const model::Plane<int>& water, int i0, int j0, int rmax);

// The five label anchors by the aspect ratio NX/NY (below 2.5, 2.5 to 3.0, above 3.0).
std::array<model::LabelAnchor, 5> label_anchors(const model::Plane<int>& water);

// The title position: the search from (NX/2, NY/2) within 100 rings.
model::Knot title_position(const model::Plane<int>& water);

// The outline and pier segments, with the last segment of each direction (along I: X changes;
// along J: Y changes) for the end record.
struct Segments {
    std::vector<model::DrawingSegment> list;
    int last_along_i = -1;  // index into list, -1 when none
    int last_along_j = -1;
};

// The outline: every 2x2 block of both water and land (two or three water knots) adds its
// water sides; a side that two such blocks share is added once for each block.
void add_outline(const model::Plane<int>& water, Segments& segments);

// The pier lines: the water knots named by `piers` are marked (a knot off the grid or on land
// is passed over); two marked knots next to each other give a segment.
void add_pier_lines(const model::Plane<int>& water, std::span<const model::PierCell> piers, Segments& segments);

// tovel7's drawing: title " LOCATIONS OF WATER SAMPLING" (A80), outline, pier lines; the end
// record X1, Y1 the first point of the last segment, X2 = X1, Y2 the second Y of the last
// segment along J (Y1 when there is none); without any segment X1, Y1 the title position.
model::Drawing sampling_drawing(const model::Plane<int>& water, std::span<const model::PierCell> piers);

// tovel1's drawing: title " Locations of data on input from air " (A77), outline only; the end
// record X1, Y1 the first point of the last segment, X2 the second X of the last segment along
// I (X1 when there is none), Y2 = Y1; without any segment X1, Y1 the title position.
model::Drawing air_input_drawing(const model::Plane<int>& water);

}  // namespace derived
