#pragma once
// AIR_DATA_PICTURE: the point list TOCKE.AUX of the air inputs of AIRFLUX.AUX that lie
// inside the grid, and the drawing description CRTEZ.AUX of the basin, for the drawing
// program. Without AIRFLUX.AUX, or without a point inside the grid, it leaves neither file.
#include <span>
#include <vector>

#include "common/run.h"
#include "model/airflux.h"
#include "model/grid.h"
#include "model/tocke.h"

namespace diagnose {

// The grid of the drawing: NX and NY of IZVOR.AUX, the origin X0, Y0 of IZVOR.AUX and the
// mesh width H of ZATON.AUX.
struct AirGrid {
    model::Grid grid;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float h = 1.0f;
};

// The cells of the air inputs that lie inside the grid, in the order of the inputs, one per
// input even when several share a cell: I = INT((X-X0)/H)+1, J = INT((Y-Y0)/H)+1.
std::vector<model::PlotPoint> air_input_cells(const AirGrid& grid, std::span<const model::AirInput> inputs);

// The knot codes of ZATON.AUX (`codes` on the grid `stored`) on the grid of IZVOR.AUX, knot
// by knot: a knot beyond the stored mask is land.
std::vector<int> codes_on_grid(const model::Grid& grid, const model::Grid& stored, std::span<const int> codes);

void air_data_picture(common::Run& run);

}  // namespace diagnose
