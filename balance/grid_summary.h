#pragma once
// The close of the printable report: four lines that describe the grid, and the mosaic of
// the region, one character per knot ("*" basin, "." land) with row labels and a column
// index. Up to 71 grid rows each line is one grid column J, from J = NY down to 1; beyond,
// the picture is transposed: each line is one grid row I, from I = 1 to NX.
#include <string>
#include <vector>

#include "model/grid.h"

namespace balance {

// The knots that are not land, over the whole grid.
int basin_knots(const model::Plane<int>& code);

// The four summary lines: the number of grid knots, the mesh width H (km), the area of the
// region (km^2) and the diffusion constant DISP (cm^2/s).
std::vector<std::string> grid_summary_lines(int knots, float h, float region_area, float disp);

// The mosaic lines (A5,A75), then the index line of "*" and the line of the numbers under it.
std::vector<std::string> mosaic_lines(const model::Plane<int>& code);

}  // namespace balance
