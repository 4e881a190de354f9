#include "prepare/tovel0.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/indcol.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/grid.h"
#include "common/keys.h"
#include "model/domain.h"
#include "model/errors.h"
#include "model/izvor.h"
#include "model/rest.h"
#include "model/side_files.h"
#include "prepare/catalogue.h"
#include "prepare/conversion.h"
#include "prepare/messages.h"
#include "prepare/model_output.h"
#include "prepare/open_boundaries.h"
#include "prepare/outputs.h"
#include "prepare/placement.h"
#include "prepare/region.h"
#include "prepare/rows.h"
#include "prepare/state.h"
#include "records/record_file.h"

namespace prepare {

namespace {

// The FailureNote of a failure that no data row causes (the half-life, the input limit, the
// open boundaries, the spreading, the group check) and of LOSE1.AUX.
constexpr int NO_DATA_ROW = 0;

constexpr int MAX_RESTRICTED_LINES = 30;
constexpr int MAX_PIER_CELLS = 1000;
constexpr int MAX_OPEN_BOUNDARY_PAIRS = 10;
constexpr int MAX_BACKGROUND_SEGMENTS = 20;
constexpr int MAX_FLOW_POINTS = 20;
constexpr float DEFAULT_DEPTH = 25.0f;

// What the start-up reads before anything is shown: the grid and the values that bound the
// run's arithmetic, each checked so that a file unfit for the run ends it at once.
struct ModelInputs {
    model::IzvorFile izvor;
    float h = 0.0f;
    std::optional<float> sloj_depth;  // SLOJ.AUX, when it exists
    std::optional<float> disp;        // from TEMEL1.AUX, when it exists
};

// ---- boxes and the failure exit -----------------------------------------------------------

std::string acknowledgement(const common::Run& run) {
    return run.block.mouse_present != 0 ? "Press  <ENTER>/a mouse button." : "  Press <ENTER> to continue.";
}

// A box with the one acknowledgement option.
void message_box(common::Run& run, const std::vector<std::string>& lines) {
    const std::vector<std::string> opts{acknowledgement(run)};
    int ichoice = 0;
    common::menu_box(run, static_cast<int>(lines.size()), 1, lines, opts, ichoice);
}

// A box without options: drawn, and left on the screen.
void notice_box(common::Run& run, const std::vector<std::string>& lines) {
    int ichoice = 0;
    common::menu_box(run, static_cast<int>(lines.size()), -1, lines, {}, ichoice);
}

// The failure exit: the reason has been shown; LOSE.AUX will hold the row number.
void failure_exit(common::Run& run, Outputs& out, int row_number) {
    common::console_write(run, "(/)");
    common::console_write(run, "(/)");
    require_absent(run, "LOSE.AUX");
    out.marker = "LOSE.AUX";
    out.marker_row = row_number;
}

void row_error(common::Run& run, Outputs& out, int row_number) {
    common::console_write(run, "(/)");
    common::console_write(run, "(1X,'Incorrect data in the row:',I4,'.')", {row_number});
    failure_exit(run, out, row_number);
}

void concentration_limit_exit(common::Run& run, Outputs& out, int row_number) {
    notice_box(run, {" KESTRUM cannot process data successfully if the concentrations",
                     "                    are larger than 1.E+09 ppb."});
    failure_exit(run, out, row_number);
}

void point_limit_exit(common::Run& run, Outputs& out, int row_number) {
    notice_box(run, {point_limit_line()});
    failure_exit(run, out, row_number);
}

// ---- the start-up -------------------------------------------------------------------------

// INDCOL.DAT record 1: the box colours. False when the file is missing.
bool read_colours(common::Run& run) {
    run.begin_step("the start-up");
    const auto colours = model::read_indcol(run.file("INDCOL.DAT"), false);
    if (!colours) return false;
    common::store_box_colours(run.block, colours->box_bkcol, colours->box_txcol);
    return true;
}

// The grid of IZVOR.AUX, the depth of SLOJ.AUX and the diffusion coefficient of TEMEL1.AUX,
// read before anything is shown: a grid of fewer than 3 or of 1000 and more rows or columns,
// a mesh width that is not positive, a depth or DISP_FACTOR that is not positive, or values
// that take the diffusion coefficient or the input conversion beyond single precision end the
// run with a run-time error naming the file.
ModelInputs read_model_inputs(common::Run& run) {
    ModelInputs in;
    const model::IzvorHeader g = model::read_izvor_header(run.file("IZVOR.AUX"));
    if (g.nx < 3 || g.ny < 3) throw records::RunError("IZVOR.AUX", "NX and NY must be at least 3");
    if (g.nx >= model::MAX_GRID_SIDE || g.ny >= model::MAX_GRID_SIDE)
        throw records::RunError("IZVOR.AUX", "NX and NY must be below 1000");
    in.h = g.mesh_width();
    if (!std::isfinite(in.h) || !(in.h > 0.0f))
        throw records::RunError("IZVOR.AUX", "the mesh width (X1-X0)/(NX-1) must be positive");
    in.izvor = model::read_izvor(run.file("IZVOR.AUX"));
    common::store_grid_size(run.block, g.nx, g.ny);

    if (records::file_exists(run.file("SLOJ.AUX"))) {
        records::RecordReader sloj = records::RecordReader::open_required(run.file("SLOJ.AUX"));
        float depth = 0.0f;
        model::require_read(sloj.read_free({depth}), sloj, "the depth");
        if (!(depth > 0.0f)) throw records::RunError("SLOJ.AUX", "the depth must be positive");
        in.sloj_depth = depth;
    }
    if (auto temel = records::RecordReader::open_old(run.file("TEMEL1.AUX"))) {
        float unused1 = 0.0f, unused2 = 0.0f, disp_factor = 0.0f;
        model::require_read(temel->read_free({unused1, unused2, disp_factor}), *temel, "the record of three reals");
        if (!(disp_factor > 0.0f)) throw records::RunError("TEMEL1.AUX", "DISP_FACTOR must be positive");
        const float disp = dispersion(disp_factor, in.h);
        if (!std::isfinite(disp) || !(disp > 0.0f))
            throw records::RunError("TEMEL1.AUX", "DISP_FACTOR and the mesh width give a diffusion coefficient "
                                                  "beyond single precision");
        in.disp = disp;
        const float qfact = input_factor(in.sloj_depth.value_or(DEFAULT_DEPTH), disp);
        if (!std::isfinite(qfact))
            throw records::RunError(in.sloj_depth ? "SLOJ.AUX" : "TEMEL1.AUX",
                                    "the depth and the diffusion coefficient give an input conversion "
                                    "beyond single precision");
    }
    return in;
}

// The warning when open-boundary values exist. False when the user aborts (LOSE1.AUX).
bool ask_about_open_boundaries(common::Run& run, Outputs& out) {
    if (!records::file_exists(run.file("OPBOVAL.AUX"))) return true;
    const std::vector<std::string> lines{"                          ATTENTION ! ",
                                         " In case that you have defined conditions on the open boundary",
                                         "           incorrectly, you can ABORT the processing."};
    const std::vector<std::string> opts{"   Continue the processing", "     Abort the processing"};
    int ichoice = 1;
    common::menu_box(run, 3, 2, lines, opts, ichoice);
    if (ichoice != 2) return true;
    require_absent(run, "LOSE1.AUX");
    out.marker = "LOSE1.AUX";
    out.marker_row = NO_DATA_ROW;
    return false;
}

// ---- the domain, the grid and the catalogue -----------------------------------------------

// DOMAIN.AUX, the grid with its restricted cells, the user's data file (returned, to be read
// next) and the catalogue row. nullopt when the run has ended.
std::optional<records::RecordReader> read_domain_and_grid(common::Run& run, Preparation& p, const ModelInputs& in,
                                                          Outputs& out) {
    run.begin_step("the domain and the grid");
    const model::DomainFile domain = model::read_domain(run.file("DOMAIN.AUX"));
    p.cosa = domain.cosa;
    p.sina = domain.sina;
    p.scale = domain.scale;
    p.xa = domain.xa;
    p.yb = domain.yb;

    const model::IzvorHeader& g = in.izvor.header;
    p.grid = g.grid();
    p.x0 = g.x0;
    p.x1 = g.x1;
    p.y0 = g.y0;
    p.h = in.h;
    p.code = in.izvor.mask;
    codes_from_mask(p.code);
    if (const auto rest = model::read_rest(run.file("REST.AUX"), p.grid, MAX_RESTRICTED_LINES))
        mark_restricted(p.code, *rest);

    // The user's own file: its name may lead anywhere, and is only ever opened.
    const std::string name = platform::data_file_name(domain.fname);
    std::optional<records::RecordReader> data;
    if (!name.empty()) data = records::RecordReader::open_old(platform::FileRef{&run.files, run.workdir / name});
    if (!data) {
        common::console_write(run, "(/,' No file with the filename: ',A30)", {domain.fname});
        return std::nullopt;
    }

    const auto sada = records::RecordReader::open_old(run.file("SADA.AUX"));
    if (!sada) return std::nullopt;
    const auto base = catalogue_base_name(domain.fname);
    if (!base) return std::nullopt;
    const CatalogueSearch found = find_catalogue_row(sada->lines(), *base);
    if (found.result == CatalogueSearch::Result::Ended) return std::nullopt;
    if (found.result == CatalogueSearch::Result::Found) out.concen = found.row;
    return data;
}

// ---- the user's data file -----------------------------------------------------------------

void check_backgrounds(common::Run& run, const Preparation& p, Outputs& out, int row_number, bool& ended) {
    if (!(p.bgs > MAX_BACKGROUND) && !(p.bgw > MAX_BACKGROUND)) return;
    message_box(run, {"    KESTRUM cannot process data successfully if the background",
                      "             concentrations is larger than 40000 ppb."});
    row_error(run, out, row_number);
    ended = true;
}

// One accepted A row into AIRFLUX.AUX, created at the first.
void add_air_input(common::Run& run, const Preparation& p, const ParsedRow& r, const std::string& data_file,
                   int row_number, Outputs& out) {
    if (!out.airflux) {
        require_absent(run, "AIRFLUX.AUX");
        out.airflux.emplace();
    }
    float x = r.values[0], y = r.values[1];
    to_grid_frame(p, x, y);
    if (!std::isfinite(x) || !std::isfinite(y))
        throw records::RunError(data_file, "row " + std::to_string(row_number) +
                                               ": the air input lies beyond single precision in the grid frame");
    out.airflux->push_back({x, y, r.values[2]});
}

// One row of the user's data; false when it ended the run.
bool take_row(common::Run& run, Preparation& p, const ParsedRow& r, const std::string& data_file, int row_number,
              Outputs& out) {
    switch (r.outcome) {
    case RowOutcome::Ok:
        break;
    case RowOutcome::RowError:
        row_error(run, out, row_number);
        return false;
    case RowOutcome::IndexTooLarge:
        common::console_write(run, "(/)");
        common::console_write(run, "(A80)", {" Qi-points cannot have index i larger than 4"});
        row_error(run, out, row_number);
        return false;
    case RowOutcome::ConcentrationTooLarge:
        concentration_limit_exit(run, out, row_number);
        return false;
    }
    const bool table_full = p.points.size() >= static_cast<std::size_t>(MAX_POINTS);
    Point pt;
    pt.xp = r.values[0];
    pt.yp = r.values[1];
    bool ended = false;
    switch (r.code) {
    case RowCode::HalfLife:
        p.half_life = r.values[0];
        break;
    case RowCode::Background:
        p.bgs = r.values[0];
        check_backgrounds(run, p, out, row_number, ended);
        break;
    case RowCode::WaterBackground:
        p.bgw = r.values[0];
        check_backgrounds(run, p, out, row_number, ended);
        break;
    case RowCode::Air:
        if (r.values[2] >= 0.0f) add_air_input(run, p, r, data_file, row_number, out);
        break;
    case RowCode::QPoint:
        if (table_full) {
            point_limit_exit(run, out, row_number);
            return false;
        }
        pt.qgiven = r.values[2];
        pt.val = r.group > 0 ? 1.0f : r.values[2];  // a group's point: a unit input
        pt.kind = Q_POINT;
        pt.group = r.group;
        p.points.push_back(pt);
        break;
    case RowCode::SPoint:
        if (table_full) {
            point_limit_exit(run, out, row_number);
            return false;
        }
        pt.val = r.values[2];
        pt.kind = S_POINT;
        p.points.push_back(pt);
        break;
    case RowCode::WaterSample:
        if (p.water.size() >= static_cast<std::size_t>(MAX_WATER_SAMPLES)) {
            point_limit_exit(run, out, row_number);
            return false;
        }
        p.water.push_back({r.values[0], r.values[1], r.values[2], 0, 0});
        break;
    case RowCode::BPoint:
        if (table_full) {
            point_limit_exit(run, out, row_number);
            return false;
        }
        pt.val = r.values[2];
        pt.kind = B_POINT;
        pt.group = r.group;
        p.points.push_back(pt);
        p.bgmax = std::max(p.bgmax, r.group);
        break;
    case RowCode::BoundaryCode:
    case RowCode::Other:
        break;
    }
    return !ended;
}

// The rows of the user's data file into the point table, USERC.AUX and AIRFLUX.AUX; the
// backgrounds; the water depth. False when the run has ended.
bool read_user_data(common::Run& run, Preparation& p, records::RecordReader& data, const ModelInputs& in,
                    Outputs& out) {
    run.begin_step("the user's data");
    out.userc.emplace();
    std::string line;
    if (data.next_line(line)) {  // the title row
        for (int row = 1; row <= MAX_DATA_ROWS && data.next_line(line); ++row) {
            const ParsedRow r = parse_row(line);
            if (r.copied) out.userc->push_back(row_text(line));
            if (!take_row(run, p, r, data.label(), row + 1, out)) return false;
        }
    }
    if (!p.water.empty()) {
        if (p.bgs < 0.0f) p.bgs = 0.0f;  // a negative background is no background
        if (!(p.bgw > 0.0f)) p.bgw = p.bgs;
        p.bgs = 0.0f;
    }
    if (in.sloj_depth) {
        p.depth = *in.sloj_depth;
    } else {
        p.depth = DEFAULT_DEPTH;
        out.new_sloj = p.depth;
    }
    common::console_write(run, "(/,' The accepted depth is: ',E8.2,' m',/)", {p.depth});
    common::wait_for_enter(run);
    return true;
}

// ---- coordinates, piers, open boundaries and dispersion -----------------------------------

void show_open_boundary_notices(common::Run& run, const std::vector<OpenBoundaryNotice>& notices) {
    for (const OpenBoundaryNotice& n : notices) {
        if (n.kind == OpenBoundaryNotice::Kind::Ignored) {
            common::console_write(run, "(' Open boundary from',2I3,' to',2I3,' is ignored',/)", {n.i0, n.j0, n.i1, n.j1});
            continue;
        }
        common::console_write(run, "(/)");
        common::console_write(run, "(A80)", {" A concentration value at an open boundary cannot be"});
        common::console_write(run, "(A80)", {" smaller than the background concentration. Therefore,"});
        common::console_write(run, "(A80)", {skipped_open_boundary_line(n.i0, n.j0, n.i1, n.j1)});
        common::wait_for_enter(run);
    }
}

// The points in the grid frame, the frame and the piers, the open boundaries with INFORM0.AUX,
// and DISP. False when the run has ended.
bool set_open_boundaries(common::Run& run, Preparation& p, const ModelInputs& in, Outputs& out) {
    run.begin_step("the open boundaries");
    if (p.bgs < 0.0f) p.bgs = 0.0f;
    points_to_grid_frame(p);
    clear_grid_frame(p.code);
    if (const auto piers = model::read_opier(run.file("OPIER.AUX"), MAX_PIER_CELLS)) mark_pier_cells(p.code, *piers);

    require_absent(run, "INFORM0.AUX");
    out.inform0.emplace();
    const auto segments = model::read_opboval(run.file("OPBOVAL.AUX"), p.grid, MAX_OPEN_BOUNDARY_PAIRS);
    const auto definitions =
        segments ? model::read_opboun(run.file("OPBOUN.AUX"), p.grid, MAX_OPEN_BOUNDARY_PAIRS) : std::nullopt;
    if (segments && definitions) {
        out.inform0->open_boundary_heading = true;
        const OpenBoundaryResult result = apply_open_boundaries(p, *definitions, *segments, out.inform0->open_boundaries);
        show_open_boundary_notices(run, result.notices);
        if (result.stop == OpenBoundaryResult::Stop::ConcentrationLimit) {
            concentration_limit_exit(run, out, NO_DATA_ROW);
            return false;
        }
        if (result.stop == OpenBoundaryResult::Stop::PointLimit) {
            point_limit_exit(run, out, NO_DATA_ROW);
            return false;
        }
    }

    if (!in.disp) return false;  // no TEMEL1.AUX: a silent end
    p.disp = *in.disp;
    return true;
}

// ---- extinction, background and input conversion ------------------------------------------

bool check_extinction_and_background(common::Run& run, Preparation& p, const std::string& data_file,
                                     Outputs& out) {
    run.begin_step("the extinction and the background");
    if (p.half_life > MAX_HALF_LIFE) {
        message_box(run, {"     KESTRUM cannot process data successfully if the extinction",
                          "        half-life of substance is  larger than 360 days."});
        failure_exit(run, out, NO_DATA_ROW);
        return false;
    }
    if (!(p.half_life > 0.0f)) {
        message_box(run, {"          The extinction rate is not defined correctly."});
        failure_exit(run, out, NO_DATA_ROW);
        return false;
    }
    p.lambda = extinction_rate(p.half_life);
    if (!std::isfinite(p.lambda))
        throw records::RunError(data_file, "the half-life gives an extinction rate beyond single precision");
    p.qfact = input_factor(p.depth, p.disp);

    for (const std::size_t k : convert_inputs_and_subtract_background(p)) {
        int i = 0, j = 0;
        common::grid_cell(p.xa, p.yb, p.h, p.points[k].xp, p.points[k].yp, i, j);
        common::console_write(run, "(/)");
        common::console_write(run, "(A80)", {" A concentration value at an Bi- or S-point cannot be"});
        common::console_write(run, "(A80)", {" smaller than the background concentration. Therefore,"});
        common::console_write(run, "(A80)", {skipped_point_line(i, j)});
        common::wait_for_enter(run);
    }
    return true;
}

// ---- region classes, flow points and boundary points --------------------------------------

bool check_region_and_flows(common::Run& run, Preparation& p, Outputs& out) {
    run.begin_step("the region and the flow points");
    const float limit = input_limit(p.h, p.depth, p.lambda);
    if (first_input_above(p.points, limit)) {
        message_box(run, {input_limit_line(limit), "     Otherwise, the concentration may be above 1.E+09 ppb."});
        failure_exit(run, out, NO_DATA_ROW);
        return false;
    }
    first_cell_classes(p);
    const auto flows = model::read_floflx(run.file("FLOFLX.AUX"), MAX_FLOW_POINTS);
    if (flows) exclude_inflow_knots(p, *flows);
    settle_boundary_codes(p);
    if (region_has_tails(p.cell_class))
        message_box(run, {"    There might be problems with your region. Look into file",
                          "            ZATON.AUX. There are tails in the region."});
    take_grid_cells(p);
    move_onto_boundary_knots(p);
    if (flows) {
        for (const model::Knot k : join_flow_points(p, *flows))
            message_box(run, {"                     A  B-POINT IS SKIPPED!",
                              " Concentration should not be defined at a point where the water",
                              "     flows out of the basin. Therefore, the B-point with grid",
                              skipped_b_point_line(k.i, k.j)});
    }
    make_fixed_value_knots(p);
    close_up_groups(p.points);
    common::console_write(run, "(/)");
    return true;
}

// ---- placement of S- and Q-points and the group check -------------------------------------

bool place_points(common::Run& run, Preparation& p, Outputs& out) {
    run.begin_step("the placement of the points");
    common::console_write(run, "(/)");
    const std::vector<std::size_t> outside = accept_s_points(p);
    for (const std::size_t k : outside) run.console.write_record(s_point_outside_line(p.points[k].i, p.points[k].j));
    if (!outside.empty()) common::wait_for_enter(run);

    if (!spread_b_points(p)) {
        point_limit_exit(run, out, NO_DATA_ROW);
        return false;
    }
    drop_q_points_outside(p);
    for (const QPlacement& q : place_q_points(p)) {
        if (q.ring == 0) continue;
        common::console_write(run, "(/)");
        if (q.ring > 0) {
            run.console.write_record(q_point_shifted_line(q.ring));
            run.console.write_record(" to be placed  strictly  inside the region.");
        } else {
            run.console.write_record(q_point_skipped_line(q.from.i, q.from.j));
            run.console.write_record(" because it is too far from the interior part of region");
        }
        common::wait_for_enter(run);
    }

    const int maxg = largest_q_group(p.points);
    const int ns = count_kind(p.points, S_ACCEPTED);
    if (maxg > ns) {
        message_box(run, group_check_lines(maxg, ns, !p.water.empty()));
        failure_exit(run, out, NO_DATA_ROW);
        return false;
    }
    compact_groups(p.points);
    return true;
}

// ---- the model file and the reports -------------------------------------------------------

// The final knot codes, the model file with the B-point section of INFORM0.AUX and the fixed
// inputs of INFORM2.AUX, and the hand-over files of the water samples.
void write_region_files(common::Run& run, Preparation& p, const std::string& data_file, Outputs& out) {
    run.begin_step("the model file");
    const auto segments = model::read_opboval(run.file("OPBOVAL.AUX"), p.grid, MAX_BACKGROUND_SEGMENTS);
    settle_final_codes(p, segments ? std::span<const model::OpenBoundarySegment>(*segments)
                                   : std::span<const model::OpenBoundarySegment>());
    ModelOutput made = build_model_output(p);
    for (const model::PointRecord& q : made.model.q_points)
        if (!std::isfinite(q.val))
            throw records::RunError(data_file, "an input converted to a source value lies beyond single precision");

    require_absent(run, model_file_name(made.model));
    if (made.inform2) require_absent(run, "INFORM2.AUX");
    out.inform0->b_point_title = made.b_point_title;
    out.inform0->b_points = std::move(made.b_point_lines);
    out.inform2 = std::move(made.inform2);
    out.model = std::move(made.model);
    if (!p.water.empty()) {
        out.sediment = sediment_marker(p);
        out.water = water_file(p);
    }
}

// The preparation up to its end: the files it leaves are gathered in `out`.
void prepare_model_data(common::Run& run, Outputs& out) {
    if (!read_colours(run)) return;
    common::mouse_setup(run);
    const ModelInputs inputs = read_model_inputs(run);
    if (!ask_about_open_boundaries(run, out)) return;

    Preparation p;
    std::optional<records::RecordReader> data = read_domain_and_grid(run, p, inputs, out);
    if (!data) return;
    const std::string data_file = data->label();
    if (!read_user_data(run, p, *data, inputs, out)) return;
    if (!set_open_boundaries(run, p, inputs, out)) return;
    if (!check_extinction_and_background(run, p, data_file, out)) return;
    if (!check_region_and_flows(run, p, out)) return;
    if (!place_points(run, p, out)) return;
    write_region_files(run, p, data_file, out);
}

}  // namespace

void run_tovel0(common::Run& run) {
    Outputs out;
    prepare_model_data(run, out);
    run.begin_step("the files of the preparation");
    publish_outputs(run, out);
}

}  // namespace prepare
