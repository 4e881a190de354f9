#include "scale_groups/tovel3.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialog.h"
#include "common/grid.h"
#include "common/keys.h"
#include "model/draga.h"
#include "model/scale.h"
#include "model/side_files.h"
#include "model/tocke.h"
#include "model/tragovi.h"
#include "model/zaga.h"
#include "model/zaton.h"
#include "scale_groups/fit.h"
#include "scale_groups/nonneg_solve.h"
#include "scale_groups/stations.h"
#include "scale_groups/traces.h"

namespace scale_groups {

namespace {

constexpr int MAX_BOUNDARY_SEGMENTS = 20;  // records of OPBOVAL.AUX read

// True when a value written with six digits reads back as a single-precision real (with room
// for the rounding of the written digits).
bool fits_single_precision(double v) { return std::fabs(v) <= 3.4e38; }

// The model file: grid, knot numbering and S-stations. Bi-point records are read past
// without renumbering: the field blocks follow the solver's numbering of the code-1 knots.
StationGrid read_stations(common::Run& run) {
    run.begin_step("the stations of the model file");
    model::ZatonReadOptions options;
    options.extent = model::ZatonExtent::Whole;
    options.bi_points = true;
    const model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), options);

    StationGrid grid;
    grid.nx = zaton.header.nx;
    grid.ny = zaton.header.ny;
    grid.h = zaton.header.h;
    grid.disp = zaton.parameters.disp;
    grid.knot_number.assign(zaton.knot_code.size(), 0);
    grid.kount = model::number_knots(zaton.knot_code, grid.knot_number);
    for (const auto& s : zaton.s_points) grid.stations.push_back({s.i, s.j, s.val});

    common::store_grid_size(run.block, grid.nx, grid.ny);
    return grid;
}

// TOCKE.AUX: one point per distinct station cell, in station order (cells outside the grid
// included).
void write_station_list(common::Run& run, const StationGrid& grid) {
    std::vector<model::PlotPoint> points;
    for (const auto& s : grid.stations) {
        bool seen = false;
        for (const auto& p : points) seen = seen || (p.i == s.i && p.j == s.j);
        if (!seen) points.push_back({s.i, s.j});
    }
    model::write_tocke(run.file("TOCKE.AUX"), points);
}

// Every trial the fit needs (three with stations, one without), read and checked before any
// fit is written: each header must carry the NG of the first, and no block may end early.
std::vector<model::Trial> read_trial_fields(common::Run& run, const StationGrid& grid) {
    run.begin_step("the trial fields");
    auto zaga = model::ZagaReader::open(run.file("ZAGA.AUX"), grid.kount);
    common::console_write(run, "(/)");
    const int trial_count = grid.stations.empty() ? 1 : 3;
    std::vector<model::Trial> trials;
    for (int t = 1; t <= trial_count; ++t) {
        std::optional<int> expected_ng;
        if (!trials.empty()) expected_ng = trials.front().header.ng;
        auto trial = zaga.next_trial(expected_ng);
        if (!trial) zaga.ends_before_trial(t);
        trials.push_back(std::move(*trial));
    }
    return trials;
}

// The messages of the first column of the first trial: every unusable station, and the
// wait when none is usable.
void report_unusable_stations(common::Run& run, const std::vector<bool>& usable) {
    bool any = false;
    for (std::size_t l = 0; l < usable.size(); ++l) {
        if (usable[l]) {
            any = true;
        } else {
            common::console_write(run, "(/,' S-station:',I3,' is outside the region.',/)",
                                  {static_cast<int>(l + 1)});
        }
    }
    if (!any) {
        common::console_write(run, "(/,' No data on concentation are available to optimize parameters.',/)");
        common::wait_for_enter(run);
    }
}

void report_failed_fit(common::Run& run) {
    common::console_write(run, "(/)");
    run.console.write_record(" The scaling of inputs has failed due to the singularity of partition matrix.");
    common::ring_bell(run);
    common::wait_for_enter(run);
    common::console_write(run, "(/)");
}

// SCALE.AUX: the group factors and the error of every trial. False when a solve failed;
// SCALE.AUX then holds the trials fitted before it.
bool fit_group_factors(common::Run& run, const StationGrid& grid, const std::vector<model::Trial>& trials) {
    run.begin_step("the fit of the group factors");
    Samples samples(grid.stations.size());
    std::optional<model::ScaleWriter> scale;
    for (const auto& trial : trials) {
        const int ng = trial.header.ng;
        for (int g = 0; g < ng; ++g) {
            const auto usable = sample_column(grid, trial.blocks[static_cast<std::size_t>(g)].values, g, samples);
            if (!scale) {
                report_unusable_stations(run, usable);
                scale = model::ScaleWriter::create(run.file("SCALE.AUX"), ng);
            }
        }
        const NormalEquations eq = build_normal_equations(samples, grid.stations, ng);
        std::vector<double> x(static_cast<std::size_t>(eq.nf), 0.0);
        if (eq.nf > 0 && nonneg_solve(NormalEquations::LD, eq.b, eq.g, x, eq.nf) < 0) {
            report_failed_fit(run);
            scale->close();
            return false;
        }
        const double error = trial_error(samples, grid.stations, x, eq.nf);
        // tovel4 reads the factors as single-precision reals.
        bool fits = fits_single_precision(error);
        for (double v : x) fits = fits && fits_single_precision(v);
        if (!fits) {
            throw records::RunError("SCALE.AUX", "trial " + std::to_string(&trial - trials.data() + 1) +
                                                     ": a fitted value beyond single precision (from the S-point values of "
                                                     "ZATON.AUX and the fields of ZAGA.AUX)");
        }
        scale->write_trial({x, error});
    }
    scale->close();
    return true;
}

// TRAGOVI.AUX: one trace per outflow segment of OPBOVAL.AUX, when there is one.
void write_traces(common::Run& run, const StationGrid& grid) {
    run.begin_step("the open-boundary traces");
    const auto segments = model::read_opboval(run.file("OPBOVAL.AUX"), {grid.nx, grid.ny}, MAX_BOUNDARY_SEGMENTS);
    if (!segments) return;
    std::optional<model::CurrentField> currents;
    std::vector<model::SegmentTrace> traces;
    bool currents_read = false;
    for (const auto& s : *segments) {
        if (s.obtype != model::OBTYPE_OUTFLOW) continue;
        if (!currents_read) {
            currents = model::read_draga(run.file("DRAGA.AUX"), grid.nx, grid.ny);
            currents_read = true;
        }
        traces.push_back(trace_of_segment(s.segment, currents, grid.nx, grid.ny, grid.h, grid.disp));
        for (float c : traces.back().trace_coef) {
            if (!std::isfinite(c)) {
                throw records::RunError("TRAGOVI.AUX", "trace " + std::to_string(traces.size()) +
                                                           ": a coefficient beyond single precision (from H and DISP "
                                                           "of ZATON.AUX and the currents of DRAGA.AUX)");
            }
        }
    }
    if (!traces.empty()) model::write_tragovi(run.file("TRAGOVI.AUX"), traces);
}

}  // namespace

void run_tovel3(common::Run& run) {
    common::mouse_setup(run);
    const StationGrid grid = read_stations(run);
    write_station_list(run, grid);
    run.screen.set_text_cursor(false);
    const auto trials = read_trial_fields(run, grid);
    const bool fitted = fit_group_factors(run, grid, trials);
    if (fitted) write_traces(run, grid);
    run.screen.set_text_cursor(true);
}

}  // namespace scale_groups
