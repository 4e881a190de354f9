#include "solve/tovel2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialog.h"
#include "common/grid.h"
#include "model/draga.h"
#include "model/indcol.h"
#include "model/inputs.h"
#include "model/zaga.h"
#include "model/zaton.h"
#include "records/record_file.h"
#include "solve/band.h"
#include "solve/screen.h"
#include "solve/system.h"

namespace solve {

namespace {

constexpr const char* RESERVED_TOO_SMALL = "(1X,'Reserved arrays are too small.')";
constexpr const char* INAPPROPRIATE_MESH = "(1X,'Inappropriate numerical mesh')";

// ---- start-up ---------------------------------------------------------------------------

// INDCOL.DAT record 1: the colours of the progress bar. False when the file is missing.
bool read_colours(common::Run& run) {
    const auto colours = model::read_indcol(run.file("INDCOL.DAT"), false);
    if (!colours) return false;
    common::store_box_colours(run.block, colours->box_bkcol, colours->box_txcol);
    return true;
}

// ZATON.AUX into the solver's model, with the knot numbering. False (after the console
// record) when there are more interior knots than the solver holds.
bool read_model_file(common::Run& run, SolverModel& m) {
    run.begin_step("the model file");
    // The solver reads no Bi-point records: whatever follows the open-value records is left.
    model::ZatonReadOptions options;
    options.bi_points = false;
    const model::ModelFile file = model::read_zaton(run.file("ZATON.AUX"), options);
    m = empty_model(file.header.nx, file.header.ny);
    common::store_grid_size(run.block, m.grid.nx, m.grid.ny);
    for (int i = 1; i <= m.grid.nx; ++i)
        for (int j = 1; j <= m.grid.ny; ++j) set_code(m, i, j, file.code(i, j));
    if (number_knots(m) > MAX_KNOTS) {
        common::console_write(run, RESERVED_TOO_SMALL);
        return false;
    }
    m.h = file.header.h;
    m.disp = file.parameters.disp;
    m.lambda = file.parameters.lambda;
    m.nb = static_cast<int>(file.b_points.size());
    m.nq = static_cast<int>(file.q_points.size());
    m.ns = static_cast<int>(file.s_points.size());
    m.nob = static_cast<int>(file.open_values.size());
    for (const auto* block : {&file.b_points, &file.q_points})
        for (const model::PointRecord& p : *block) m.point_table.push_back(PointEntry{p.i, p.j, p.val, p.group});
    for (int k = 0; k < m.nob && k < MAX_OPEN_BOUNDARIES; ++k)
        m.open_value[static_cast<std::size_t>(k)] = file.open_values[static_cast<std::size_t>(k)].open_value;
    return true;
}

// DRAGA.AUX, when present, turned into cell Peclet numbers U*H/(2*DISP).
void read_currents(common::Run& run, SolverModel& m) {
    run.begin_step("the current field");
    const auto currents = model::read_draga(run.file("DRAGA.AUX"), m.grid.nx, m.grid.ny);
    if (!currents) return;
    const float cell_peclet = m.h * 0.5f / m.disp;
    for (int i = 1; i <= m.grid.nx; ++i) {
        for (int j = 1; j <= m.grid.ny; ++j) {
            m.solver_field[common::mask_index(m.grid, i, j) - 1] = cell_peclet * currents->u.at(i, j);
            m.solver_field[common::mask_index2(m.grid, i, j) - 1] = cell_peclet * currents->v.at(i, j);
        }
    }
}

// ---- one trial --------------------------------------------------------------------------

// DEGRAD.AUX, when present and holding a field, into the DEG plane.
void read_continuous_extinction(common::Run& run, SolverModel& m) {
    const auto degrad = model::read_degrad(run.file("DEGRAD.AUX"), m.grid.nx, m.grid.ny);
    if (!degrad || !degrad->field) return;
    for (int i = 1; i <= m.grid.nx; ++i)
        for (int j = 1; j <= m.grid.ny; ++j) m.deg_at(i, j) = degrad->field->at(i, j);
    common::console_write(run, "(/,1X,'The continuous extinction has been read out.')");
}

void show_trial_line(common::Run& run, int trial_number) {
    run.block.cursor_row = 1;
    run.block.cursor_col = 1;
    common::place_cursor(run, run.block.cursor_row, run.block.cursor_col);
    common::console_write(run, "(A70)", {trial_line(trial_number)});
}

// INPUT.AUX, when present, into the right-hand sides of the interior knots: a fixed input
// (INPUT_GROUP 0, or outside 1..4) into column 1, a variable one into column INPUT_GROUP+1,
// which NG then includes.
void read_continuous_input(common::Run& run, SolverModel& m, BandSystem& s) {
    const auto input = model::read_input(run.file("INPUT.AUX"), m.grid.nx, m.grid.ny);
    if (!input) return;
    const int group = input->header.input_group;
    const int column = (group >= 1 && group <= 4) ? group + 1 : 1;
    for (int i = 1; i <= m.grid.nx; ++i)
        for (int j = 1; j <= m.grid.ny; ++j)
            if (m.code(i, j) == INTERIOR) s.rhs_at(m.knot_number(i, j), column) = input->field.at(i, j);
    if (group >= 1 && group <= 4) m.ng = std::max(m.ng, group + 1);
    common::console_write(run, "(/,1X,'The continuous input has been read out.')");
}

// LOSE.AUX, replaced when it exists: the point-error record (for a point) and two empty
// records.
void write_failure_note(common::Run& run, const std::optional<KnotIJ>& point) {
    auto lose = records::RecordWriter::open_either(run.file("LOSE.AUX"));
    if (point) lose.write("(' The knot',2I3,' must be an interior one.')", {point->i, point->j});
    lose.write("(/)");
    lose.close();
}

void mesh_error(common::Run& run) {
    common::console_write(run, INAPPROPRIATE_MESH);
    write_failure_note(run, std::nullopt);
}

// A knot at which the elimination finds no positive pivot or no finite value ends the run
// as the mesh error does; the console names the knot.
void knot_error(common::Run& run, const SolverModel& m, int l, const char* what) {
    const KnotIJ k = knot_of_number(m, l);
    common::console_write(run, std::string("(1X,'Inappropriate numerical mesh: ") + what + " at the knot',2I4)",
                          {k.i, k.j});
    write_failure_note(run, std::nullopt);
}

// The band system of the trial: band width, capacity table (first trial), capacity test,
// rows, mesh test, diagonal listing, point inputs. False when the run has ended.
bool build_system(common::Run& run, const SolverModel& m, float e_trial, bool first_trial, BandSystem& s) {
    if (m.kount == 0) {
        mesh_error(run);
        return false;
    }
    const BandWidth w = band_width(m);
    if (first_trial)
        for (const std::string& r : capacity_table(m.kount, w.width)) run.console.write_record(r);
    if (!fits_capacity(m.kount, w.width)) {
        common::console_write(run, RESERVED_TOO_SMALL);
        return false;
    }
    s.kount = m.kount;
    s.width = w.width;
    s.diag_pos = w.diag_pos;
    // build_rows clears every row it builds; a knot left without its row is a mesh error.
    s.band.resize(static_cast<std::size_t>(m.kount) * static_cast<std::size_t>(w.width));
    const RowsResult rows = build_rows(m, base_reaction(e_trial, m.h, m.disp), s);
    if (rows.negative_t)
        common::console_write(run, "(1X,'Negative extinction at the knot',2I4,': T taken as 0.')",
                              {(*rows.negative_t)[0], (*rows.negative_t)[1]});
    if (rows.rows != m.kount) {
        mesh_error(run);
        return false;
    }
    for (int l = 1; l <= m.kount; ++l) {
        const double diagonal = s.b(l, s.diag_pos);
        if (!(diagonal > 1.0e-10)) common::console_write(run, "(I4,E10.2)", {l, diagonal});
    }
    if (const auto bad = add_point_inputs(m, s)) {
        write_failure_note(run, bad);
        return false;
    }
    return true;
}

// Draws one more cell of the bar when `index` is a multiple of the step.
void advance_bar(common::Run& run, int index, int step, int& progress) {
    if (index % step == 0 && progress < 55)
        progress_bar(run, run.block.box_bkcol, run.block.box_txcol, run.block.cursor_row, progress);
}

// The text position of a phase's lines: row 10, column 1.
void place_phase_lines(common::Run& run) {
    run.block.cursor_row = 10;
    run.block.cursor_col = 1;
    common::place_cursor(run, run.block.cursor_row, run.block.cursor_col);
}

// A new empty bar six rows below the phase's lines.
void draw_empty_bar(common::Run& run, int& progress) {
    progress = 0;
    run.block.cursor_row = static_cast<std::int16_t>(run.block.cursor_row + 6);
    progress_bar(run, run.block.box_bkcol, run.block.box_txcol, run.block.cursor_row, progress);
}

// The elimination of all NG columns with the progress of its two phases. False when the
// run has ended on a pivot that is not positive.
bool solve_system(common::Run& run, const SolverModel& m, BandSystem& s) {
    const int step = std::max(1, m.kount / 54);
    const int hw = s.half_width();
    int progress = 0;

    place_phase_lines(run);
    common::console_write(run, "(/)");
    common::console_write(run, "(/,' SOLVING THE SYSTEM:')");
    common::console_write(run, "(' forward reduction:    ')");
    draw_empty_bar(run, progress);
    const int bad = band_factor(m.kount, hw, s.band, [&](int row) { advance_bar(run, row + 1, step, progress); });
    if (bad != 0) {
        knot_error(run, m, bad, "no positive pivot");
        return false;
    }
    band_solve_lower(m.kount, hw, s.band, m.ng, s.rhs, MAX_COLUMNS);

    place_phase_lines(run);
    for (int r = 0; r < 4; ++r) common::console_write(run, "(A70)", {std::string(70, ' ')});
    common::console_write(run, "(' backward substitution:')");
    draw_empty_bar(run, progress);
    band_solve_upper(m.kount, hw, s.band, m.ng, s.rhs, MAX_COLUMNS, [&](int row) {
        const int index = m.kount - row;  // 1, 2, ... as the rows are finished; the bar counts from 2
        if (index >= 2) advance_bar(run, index, step, progress);
    });
    return true;
}

// The trial's fields in single precision, column after column. False (after the failure
// note) when a value is not finite in single precision.
bool trial_fields(common::Run& run, const SolverModel& m, const BandSystem& s, float e_trial,
                  model::Trial& trial) {
    trial.header = model::TrialHeader{m.disp, e_trial, m.ng};
    trial.blocks.assign(static_cast<std::size_t>(m.ng), model::FieldBlock{});
    for (int k = 1; k <= m.ng; ++k) {
        std::vector<float>& values = trial.blocks[static_cast<std::size_t>(k - 1)].values;
        values.reserve(static_cast<std::size_t>(m.kount));
        for (int l = 1; l <= m.kount; ++l) {
            // Tested before the conversion: a double beyond the float range has no float.
            const double d = s.rhs_at(l, k);
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                knot_error(run, m, l, "no finite value");
                return false;
            }
            values.push_back(static_cast<float>(d));
        }
    }
    return true;
}

float trial_rate(int trial_number, float lambda) {
    if (trial_number == 1) return 0.5f * lambda;
    if (trial_number == 3) return 2.0f * lambda;
    return lambda;
}

// The trials: 0.5, 1 and 2 times LAMBDA with S-points, LAMBDA alone without. ZAGA.AUX is
// created as new after the first solution and appears only when every trial is in it.
void run_trials(common::Run& run, SolverModel& m) {
    run.begin_step("the trial fields");
    std::optional<model::ZagaWriter> zaga;
    BandSystem s;  // one system for every trial: its memory is taken once
    bool first_trial = true;
    for (int trial_number = 1; trial_number <= 3; ++trial_number, first_trial = false) {
        read_continuous_extinction(run, m);
        float e_trial = m.lambda;
        show_trial_line(run, trial_number);
        if (m.ns == 0)
            trial_number = 3;
        else
            e_trial = trial_rate(trial_number, m.lambda);
        s.rhs.assign(static_cast<std::size_t>(m.kount) * MAX_COLUMNS, 0.0);
        read_continuous_input(run, m, s);
        if (!build_system(run, m, e_trial, first_trial, s)) return;
        if (!solve_system(run, m, s)) return;
        model::Trial trial;
        if (!trial_fields(run, m, s, e_trial, trial)) return;
        if (!zaga) zaga = model::ZagaWriter::create(run.file("ZAGA.AUX"));
        zaga->write_trial(trial);
    }
    zaga->commit();
    run.block.cursor_row = -1;
    common::place_cursor(run, run.block.cursor_row, run.block.cursor_col);
}

}  // namespace

void run_tovel2(common::Run& run) {
    if (!read_colours(run)) return;
    common::console_write(run, "(/)");
    SolverModel m;
    if (!read_model_file(run, m)) return;
    m.ng = group_columns(m);
    m.h = m.h * 1.0E5f;
    read_currents(run, m);
    run.screen.clear_screen();
    run_trials(run, m);
}

}  // namespace solve
