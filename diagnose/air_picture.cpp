#include "diagnose/air_picture.h"

#include "common/grid.h"
#include "derived/drawing.h"
#include "model/crtez.h"
#include "model/izvor.h"
#include "model/zaton.h"
#include "records/record_file.h"

namespace diagnose {

namespace {

constexpr int MAX_AIR_RECORDS = 1000;  // records of AIRFLUX.AUX read

struct DrawingGrid {
    AirGrid air;
    std::vector<int> codes;  // the knot codes on the grid of IZVOR.AUX
};

// The head of ZATON.AUX (H and the knot codes) and the first record of IZVOR.AUX, whose NX
// and NY are the grid's; the storage block takes them.
DrawingGrid read_drawing_grid(common::Run& run) {
    model::ZatonReadOptions options;
    options.extent = model::ZatonExtent::Head;
    const model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), options);
    const model::IzvorHeader izvor = model::read_izvor_header(run.file("IZVOR.AUX"));
    common::store_grid_size(run.block, izvor.nx, izvor.ny);
    DrawingGrid g;
    g.air = {izvor.grid(), izvor.x0, izvor.y0, zaton.header.h};
    g.codes = codes_on_grid(izvor.grid(), zaton.grid(), zaton.knot_code);
    return g;
}

}  // namespace

std::vector<model::PlotPoint> air_input_cells(const AirGrid& grid, std::span<const model::AirInput> inputs) {
    std::vector<model::PlotPoint> cells;
    for (const model::AirInput& a : inputs) {
        int i = 0, j = 0, iflag = 0;
        common::grid_cell(grid.x0, grid.y0, grid.h, a.x, a.y, i, j);
        common::outside_grid(grid.grid.nx, grid.grid.ny, i, j, iflag);
        if (iflag == 0) cells.push_back({i, j});
    }
    return cells;
}

std::vector<int> codes_on_grid(const model::Grid& grid, const model::Grid& stored, std::span<const int> codes) {
    std::vector<int> on_grid(static_cast<std::size_t>(grid.nxy()), model::LAND);
    for (int i = 1; i <= grid.nx; ++i)
        for (int j = 1; j <= grid.ny; ++j)
            if (stored.inside(i, j)) on_grid[grid.index(i, j)] = codes[stored.index(i, j)];
    return on_grid;
}

void air_data_picture(common::Run& run) {
    run.begin_step("the drawing of the air inputs");
    const DrawingGrid grid = read_drawing_grid(run);
    const platform::FileRef airflux = run.file("AIRFLUX.AUX");
    if (!records::file_exists(airflux)) return;
    // TOCKE.AUX is created as new: one left from before ends the run before anything else.
    if (records::file_exists(run.file("TOCKE.AUX"))) throw records::RunError("TOCKE.AUX", "file already exists");
    const auto inputs = model::read_airflux_locations(airflux, MAX_AIR_RECORDS);
    if (!inputs) return;
    const std::vector<model::PlotPoint> cells = air_input_cells(grid.air, *inputs);
    if (cells.empty()) return;  // no point inside the grid: no point list, no drawing

    model::write_tocke(run.file("TOCKE.AUX"), cells, model::AIR_INPUTS);
    const model::Plane<int> water = derived::water_map(grid.air.grid, grid.codes);
    model::write_crtez(run.file("CRTEZ.AUX"), derived::air_input_drawing(water), model::DrawingOpen::New);
}

}  // namespace diagnose
