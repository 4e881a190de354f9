/*
 * Runs the closing step of a processing: it can build the next layer's input, writes the mass
 * balance and the grid summary to INFORM.AUX, and archives DOMAIN.AUX. The start-up yields the
 * grid and colours that the later steps need, or nothing, which leaves just the archive step.
 * sum_basin_inputs creates a BalanceReport that open_boundary_balance completes and
 * write_grid_summary extends; show_report_notice then commits the file. The user can decline the
 * construction and the balance separately, while an error thrown in any step ends the run before
 * the archive step changes a file.
 */
#include "balance/tovel6.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "balance/grid_summary.h"
#include "balance/help_page.h"
#include "balance/mass_balance.h"
#include "balance/protocol_copies.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/grid.h"
#include "common/keys.h"
#include "derived/next_layer.h"
#include "model/domain.h"
#include "model/draga.h"
#include "model/errors.h"
#include "model/indcol.h"
#include "model/inputs.h"
#include "model/izvor.h"
#include "model/rezul.h"
#include "model/side_files.h"
#include "model/subflx.h"
#include "model/topogh.h"
#include "model/ulaz.h"
#include "model/zaton.h"
#include "records/file_changes.h"
#include "records/record_file.h"
#include "records/run_error.h"

namespace balance {

namespace {

constexpr int MAX_PARTS = 10;        // open-boundary parts of OPBOVAL.AUX reported
constexpr int WAIT_AFTER_PART = 5;   // the console waits once, after this part
constexpr int MAX_FLOW_POINTS = 20;  // records of SUBFLX.AUX
constexpr int MAX_REPORT_LINES = 50; // lines of each report copied into INFORM.AUX
constexpr int REPORT_DIGITS[] = {0, 2, 3, 4, 5};

// What the start-up sets up for the steps that follow it.
struct ScreenSetUp {
    model::ColourSettings colours;
    model::Grid grid;  // NX, NY of IZVOR.AUX
    std::vector<std::string> help_page;
};

// The balance as its sections hand it on, with the open report.
struct BalanceReport {
    // Opened by sum_basin_inputs and committed by show_report_notice; the sections in between
    // append to it, so their order of calls is the order of the text in INFORM.AUX.
    records::RecordWriter inform;
    Basin basin;
    Balance sums;
    TransformSum transform;
    float area = 0.0f;  // REGION_AREA, km^2
};

void console_and_report(common::Run& run, records::RecordWriter& report, std::string_view layout,
                        std::initializer_list<records::Value> items = {}) {
    common::console_write(run, layout, items);
    report.write(layout, items);
}

// The answer to a two-option question box: true for the first option.
bool first_option(common::Run& run, std::span<const std::string> lines, std::span<const std::string> options) {
    // The choice starts at the first option and just 2 counts as a refusal, so a box that leaves
    // it unchanged means yes.
    int choice = 1;
    common::menu_box(run, static_cast<int>(lines.size()), 2, lines, options, choice);
    return choice != 2;
}

// The console lines of a section begin at `row`.
void place_console_lines(common::Run& run, int row) {
    run.block.cursor_row = static_cast<std::int16_t>(row);
    common::place_cursor(run, run.block.cursor_row, run.block.cursor_col);
}

// ---- start-up -----------------------------------------------------------------------------

// Nothing but the archive step runs when CONSCL.AUX exists or INDCOL.DAT is missing.
std::optional<ScreenSetUp> set_up_screen_and_grid(common::Run& run) {
    run.begin_step("the start-up");
    // Tested before the mouse and the screen colours are set up, so that such a run goes to the
    // archive step with neither touched.
    if (records::file_exists(run.file("CONSCL.AUX"))) return std::nullopt;
    ScreenSetUp s;
    s.help_page = help_page();
    common::mouse_setup(run);
    const std::optional<model::ColourSettings> colours = model::read_indcol(run.file("INDCOL.DAT"), true);
    if (!colours) return std::nullopt;
    s.colours = *colours;
    common::store_box_colours(run.block, colours->box_bkcol, colours->box_txcol);
    // This header fixes the grid for the whole run: REZUL.AUX and TOPOGH.AUX are read with its NX
    // and NY, and read_model holds ZATON.AUX against it.
    s.grid = model::read_izvor_header(run.file("IZVOR.AUX")).grid();
    common::store_grid_size(run.block, s.grid.nx, s.grid.ny);
    common::console_write(run, "(/)");
    return s;
}

// ---- reading the basin ----------------------------------------------------------------------

// The model file to the depth `extent`; its grid must be the grid of IZVOR.AUX.
model::ModelFile read_model(common::Run& run, const model::Grid& grid, model::ZatonExtent extent) {
    model::ZatonReadOptions options;
    options.extent = extent;
    options.bi_points = false;
    model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), options);
    // The knot codes are later combined knot by knot with fields read for the grid of IZVOR.AUX,
    // so a different size must stop the run here.
    if (zaton.header.nx != grid.nx || zaton.header.ny != grid.ny) {
        throw records::RunError("ZATON.AUX", "record 1: the grid " + std::to_string(zaton.header.nx) + " x " +
                                                 std::to_string(zaton.header.ny) + " is not the grid " +
                                                 std::to_string(grid.nx) + " x " + std::to_string(grid.ny) +
                                                 " of IZVOR.AUX");
    }
    return zaton;
}

model::ResultFile read_result(common::Run& run, const model::Grid& grid) {
    records::RecordReader in = records::RecordReader::open_required(run.file("REZUL.AUX"));
    return model::read_rezul(in, grid.nx, grid.ny);
}

// The water depths of TOPOGH.AUX, when it exists.
std::optional<model::GridField> read_depths(common::Run& run, const model::Grid& grid) {
    return model::read_topogh(run.file("TOPOGH.AUX"), grid.nx, grid.ny);
}

// The basin of the balance: the concentration field, the relative depths, the knot codes and
// the model parameters.
Basin basin_of(const model::Grid& grid, const model::ResultFile& rezul, const std::optional<model::GridField>& depths,
               const model::ModelFile& zaton) {
    Basin b;
    b.grid = grid;
    b.concentration = model::Plane<float>(grid);
    // The flat vectors replace the planes' own values whole, here and for the codes below, so they
    // must hold NX*NY values in the order in which Plane stores them.
    b.concentration.values() = rezul.field;
    b.e_best = rezul.e_best;
    b.code = model::Plane<int>(grid);
    b.code.values() = zaton.knot_code;
    b.h = zaton.header.h;
    b.disp = zaton.parameters.disp;
    b.bgs = zaton.parameters.bgs;
    b.depth = zaton.parameters.depth;
    b.nb = zaton.counts.nb;
    // DEPTH divides the water depths below. The negated test rejects NaN as well as zero and
    // negative values.
    if (!(b.depth > 0.0f)) {
        // The record number counts one header record, then the codes of each of the NX rows at 80
        // to a record, rounded up, then the parameter record. NX 10 and NY 100 give 2 + 10 * 2 =
        // 22.
        const int record = 2 + grid.nx * ((grid.ny + 79) / 80);
        throw records::RunError("ZATON.AUX", "record " + std::to_string(record) + ": the depth DEPTH must be positive");
    }
    // Without TOPOGH.AUX rel_depth stays empty, and the sums use DEPTH alone, as for a basin of
    // even depth. With it, a water depth of 5 against DEPTH 10 gives 0.5.
    if (depths) {
        b.rel_depth = model::Plane<float>(grid);
        for (int i = 1; i <= grid.nx; ++i)
            for (int j = 1; j <= grid.ny; ++j) b.rel_depth->at(i, j) = depths->at(i, j) / b.depth;
    }
    return b;
}

// The fitted inputs that the balance takes from ULAZ.AUX, after its FitHeader: `needed`
// values, or a run-time error.
std::vector<float> read_fitted_inputs(common::Run& run, int needed) {
    // A balance without fitted inputs does not open ULAZ.AUX, so the file may then be absent.
    if (needed == 0) return {};
    std::optional<records::RecordReader> in = records::RecordReader::open_old(run.file("ULAZ.AUX"));
    if (!in) throw records::RunError("ULAZ.AUX", "file not found (the balance needs the fitted inputs)");
    const std::optional<model::FittedInputs> ulaz = model::read_ulaz(*in, static_cast<std::size_t>(needed));
    if (!ulaz) throw records::RunError("ULAZ.AUX", "ends before record 1 (the fit header)");
    // The fit header is record 1, so fitted input n stands in record n + 1. With 3 values needed
    // and 1 read, the message names record 3 and fitted input 2 of 3.
    if (ulaz->qfit.size() < static_cast<std::size_t>(needed)) {
        throw records::RunError("ULAZ.AUX", "ends before record " + std::to_string(ulaz->qfit.size() + 2) +
                                                " (fitted input " + std::to_string(ulaz->qfit.size() + 1) +
                                                " of " + std::to_string(needed) + ")");
    }
    return ulaz->qfit;
}

// IZLAZ.AUX: one or two values, one record each; the last value read counts.
std::optional<float> read_izlaz(common::Run& run) {
    std::optional<records::RecordReader> in = records::RecordReader::open_old(run.file("IZLAZ.AUX"));
    if (!in) return std::nullopt;
    std::optional<float> last;
    for (int k = 1; k <= 2; ++k) {
        float value = 0.0f;
        const records::ReadStatus status = in->read_free({value});
        // An end of file at the first read leaves the result empty, as if IZLAZ.AUX did not exist;
        // at the second it keeps the first value.
        if (status == records::ReadStatus::End) break;
        model::require_read(status, *in, "the output value");
        last = value;
    }
    return last;
}

InputSources read_input_sources(common::Run& run, const model::ModelFile& zaton) {
    InputSources s;
    s.q_points = zaton.q_points;
    // AIRPUT.AUX takes precedence, and INPUT.AUX is read just when it yields no header. The name
    // is kept because sum_inputs puts it into its error message.
    s.continuous = model::read_input_header(run.file("AIRPUT.AUX"));
    if (s.continuous) {
        s.continuous_file = "AIRPUT.AUX";
    } else {
        s.continuous = model::read_input_header(run.file("INPUT.AUX"));
    }
    // This has to follow the choice of the continuous input, since a variable one needs one more
    // value from ULAZ.AUX than the Q-points do.
    s.fitted = read_fitted_inputs(run, fitted_values_needed(s.q_points, s.continuous));
    // A missing SUBFLX.AUX is no error: the list stays empty and the flow points add nothing to
    // either side.
    if (std::optional<records::RecordReader> in = records::RecordReader::open_old(run.file("SUBFLX.AUX"))) {
        s.flow_points = model::read_subflx(*in, MAX_FLOW_POINTS);
    }
    s.izlaz = read_izlaz(run);
    return s;
}

// The first 50 lines of INFORM0, 2, 3, 4 and 5.AUX, each as a line of 75 characters.
void copy_reports(common::Run& run, records::RecordWriter& inform) {
    for (int digit : REPORT_DIGITS) {
        const std::optional<records::RecordReader> in =
            records::RecordReader::open_old(run.file("INFORM" + std::to_string(digit) + ".AUX"));
        // An absent report is passed over, so INFORM.AUX holds the existing ones in the order of
        // their digits.
        if (!in) continue;
        const std::vector<std::string>& lines = in->lines();
        for (std::size_t k = 0; k < lines.size() && k < static_cast<std::size_t>(MAX_REPORT_LINES); ++k)
            inform.write_line(a75(lines[k]));
    }
}

// ---- the next layer's input ---------------------------------------------------------------

// INPUT.BAU, when it does not exist yet, TOPOGH.AUX exists and the user asks for it: the
// concentration field turned into the continuous input of the next, lower layer.
void build_next_layer_input(common::Run& run, const model::Grid& grid) {
    run.begin_step("the next layer's input");
    const platform::FileRef input_bau = run.file("INPUT.BAU");
    // An INPUT.BAU that is already there ends the step without a question. Both file tests come
    // before the box, so the user is asked just when the construction can be made.
    if (records::file_exists(input_bau)) return;
    if (!records::file_exists(run.file("TOPOGH.AUX"))) return;
    const std::array<std::string, 3> attention = {"                       ATTENTION !",
                                                  "   The constructed concentration field can be used to define the",
                                                  "               continuous input into the next layer."};
    const std::array<std::string, 2> options = {"    Make the construction.", "    Skip the construction."};
    if (!first_option(run, attention, options)) return;
    place_console_lines(run, 12);

    const model::ResultFile rezul = read_result(run, grid);
    // The construction needs the codes and the mesh width, so the model file is read to a
    // different extent here than for the balance, which also takes the point inputs.
    const model::ModelFile zaton = read_model(run, grid, model::ZatonExtent::Counts);
    const std::optional<model::GridField> depths = read_depths(run, grid);
    // The file existed before the question box, but the reader can still come back without depths,
    // for instance when the file has gone in the meantime.
    if (!depths) throw records::RunError("TOPOGH.AUX", "file not found");
    const derived::NextLayerInput next =
        derived::next_layer_input(grid, rezul.field, zaton.knot_code, *depths, zaton.header.h, rezul.e_best);
    common::console_write(run, "(' The total input over the basin:',16X,E10.2,' kg/day',/)", {next.qtotal});
    common::console_write(run, "(' The internal area of the basin:',16X,E10.2,' skm',/)", {next.internal_area});
    // The input is written last, after the reads and the computation have succeeded, and in the
    // mode for a new file to match the test at the start.
    model::write_input(input_bau, next.input, model::WriteMode::New);
}

// ---- the mass balance ---------------------------------------------------------------------

std::optional<BalanceReport> sum_basin_inputs(common::Run& run, const model::Grid& grid) {
    run.begin_step("the mass balance");
    // With SEDIMENT.AUX present there is no balance and no INFORM.AUX; the empty result also skips
    // the grid summary and the closing notice.
    if (records::file_exists(run.file("SEDIMENT.AUX"))) return std::nullopt;
    const std::array<std::string, 1> question = {"            Do you wish to calculate the mass balance?"};
    const std::array<std::string, 2> options = {"  Calculate the mass balance", "       Skip this option"};
    if (!first_option(run, question, options)) return std::nullopt;
    place_console_lines(run, 10);

    const model::ResultFile rezul = read_result(run, grid);
    const std::optional<model::GridField> depths = read_depths(run, grid);
    const model::ModelFile zaton = read_model(run, grid, model::ZatonExtent::PointInputs);
    Basin basin = basin_of(grid, rezul, depths, zaton);
    const InputSources sources = read_input_sources(run, zaton);

    // The report is opened after the basin and its inputs have been read, so an error in one of
    // those files comes before INFORM.AUX is touched. The basin is moved in, and from here on it
    // must be used as r.basin.
    BalanceReport r{model::open_new_complete(run.file("INFORM.AUX")), std::move(basin), {}, {}, 0.0f};
    copy_reports(run, r.inform);
    r.inform.write("(/)");

    // The sums start from the inputs here; the outputs of open_boundary_balance are later taken
    // off these same totals.
    r.sums = sum_inputs(r.basin, sources);
    r.transform = transform_sum(r.basin);
    // The area counts cells with four water corners, not knots: 4 cells at a mesh width of 2 km
    // give 4 * 2 * 2 = 16 km^2.
    r.area = finite_value(region_area(r.transform.cells, r.basin.h), "ZATON.AUX", "the area of the region");
    common::console_write(run, "(/)");
    common::console_write(run, "(' The area of the region is',4X,E8.2,' km^2.')", {r.area});
    common::console_write(run, "(/)");
    return r;
}

void open_boundary_balance(common::Run& run, BalanceReport& r) {
    run.begin_step("the open-boundary outputs");
    const Basin& basin = r.basin;
    // Without OPBOVAL.AUX the parts are left out and DRAGA.AUX is not read, but the transformation
    // rate and the balance error below still follow.
    const auto parts = model::read_opboval(run.file("OPBOVAL.AUX"), basin.grid, MAX_PARTS);
    if (parts) {
        const Currents currents =
            boundary_currents(basin, model::read_draga(run.file("DRAGA.AUX"), basin.grid.nx, basin.grid.ny));
        int k = 0;
        for (const model::OpenBoundarySegment& part : *parts) {
            ++k;
            // part_output adds up in single precision without a test of its own, so its result is
            // checked here, before it is printed or enters the sums, and the message can name the
            // part.
            const float output = finite_value(part_output(basin, currents, part.segment), "OPBOVAL.AUX",
                                              "the output of part " + std::to_string(k));
            console_and_report(run, r.inform, "(' For part:',I3,' of the open boundary,',/)", {k});
            console_and_report(run, r.inform, "(' the output is equal (plus = out):',9X,E11.2,' kg/day.',/)",
                               {output});
            if (k == WAIT_AFTER_PART) common::wait_for_enter(run);
            add_part_output(r.sums, output);
        }
    }

    const double rate = transform_rate(basin, r.transform);
    // The rate is the last term. NET and OUTSUM must hold the outputs of the parts and this rate
    // before balance_error compares them.
    add_transform_rate(r.sums, rate);
    console_and_report(run, r.inform, "(' Transform. or sedimentation rate:',9X,E11.2,' kg/day.',/)", {rate});
    r.inform.write("(/,' MASS BALANCE ERROR:',/)");

    // INFORM5.AUX lets the relative error be reported for a model with B-points, while the
    // absolute error still depends on the real count.
    const BalanceError e = balance_error(r.sums, basin.nb, records::file_exists(run.file("INFORM5.AUX")));
    if (e.error) console_and_report(run, r.inform, "(/,' The error in mass balance (out-in):',E9.2,' kg/day.',/)", {*e.error});
    if (e.relative)
        console_and_report(run, r.inform, "(/,' The relative error of (input-output)/output is: ',F6.2,'%')", {*e.relative});
    // The warning appears both for a relative error above 10 per cent and when NET is at least as
    // large as OUTSUM, in which case no percentage has been printed.
    if (e.warning) {
        constexpr std::string_view warning[] = {"(/,' The large difference between the input and output is possibly')",
                                                "(' caused by a large concentration gradient at the open boundary.')"};
        for (std::string_view layout : warning) common::console_write(run, layout);
        for (std::string_view layout : warning) r.inform.write(layout);
    }
}

void write_grid_summary(common::Run& run, BalanceReport& r) {
    run.begin_step("the grid summary");
    // The wait keeps the balance on the screen until the user has read it; the summary itself goes
    // to the report alone.
    common::wait_for_enter(run);
    r.inform.write("(/)");
    const Basin& b = r.basin;
    // The knot count and the area have different bases: a grid of 3 x 3 knots, all water, has 9
    // knots but 4 cells.
    for (const std::string& line : grid_summary_lines(basin_knots(b.code), b.h, r.area, b.disp)) r.inform.write_line(line);
    r.inform.write("(/)");
    r.inform.write("(/,' The mosaic of the region:',/)");
    for (const std::string& line : mosaic_lines(b.code)) r.inform.write_line(line);
}

// ---- the closing notice ---------------------------------------------------------------------

void show_report_notice(common::Run& run, const ScreenSetUp& s, BalanceReport& r) {
    run.begin_step("the closing notice");
    // The report is complete at this point, and the commit comes before the notice that tells the
    // user INFORM.AUX can be printed. Nothing may be written to it afterwards.
    r.inform.commit();
    const std::int16_t mouse = run.block.mouse_present;
    const std::array<std::string, 2> lines = {"   The (ASCII) file INFORM.AUX contains all the necessary data",
                                              "        and results of processing. It can be printed out."};
    const std::array<std::string, 2> options = {
        mouse == 0 ? "  Press <ENTER> to continue." : "Press  <ENTER>/a mouse button.", "   Continue the processing"};
    // The notice is drawn anew on each pass, with the choice back at the first option, until a
    // key, a mouse button or the second option ends it.
    for (;;) {
        run.screen.set_background_colour(0);
        int choice = 1;
        common::menu_box(run, static_cast<int>(lines.size()), -1, lines, {}, choice);
        int key = common::show_help_hint(run, s.colours.help_bkcol, s.colours.help_txcol, mouse);
        run.keys.poll_to_drop();  // one waiting key dropped: on a pipe nothing is taken
        if (mouse != 0) {
            int x = 0, y = 0;
            // A nonzero mouse state at this point ends the notice at once, before the options are
            // offered.
            if (common::mouse_state(run, x, y) != 0) return;
        }
        // The text cursor is hidden just for the choice and switched on again before the key is
        // examined, so the returns below leave it visible.
        run.screen.set_text_cursor(false);
        common::choose_option_or_help(run, key, static_cast<int>(options.size()), 8.0f, mouse, options, choice);
        run.screen.set_text_cursor(true);
        // F1 shows the help page once and then ends the notice instead of drawing it again. The
        // last hint gets colour 0 for both text and background, which blanks it.
        if (key == common::KEY_F1) {
            common::page_help_text(run, s.colours.help_bkcol, s.colours.help_txcol, HELP_LINES, HELP_WINDOW, mouse,
                                   s.help_page);
            common::show_help_hint(run, 0, 0, mouse);
            return;
        }
        // Another key leads to a new pass of the loop; key 0 counts as an answer, like ENTER.
        if (choice == 2 || key == 0 || key == common::KEY_ENTER) return;
    }
}

// ---- the protocol copies --------------------------------------------------------------------

void require_absent(const platform::FileRef& file) {
    // Used for the new files before the first is written, so a name already taken stops the
    // archive step with nothing changed.
    if (records::file_exists(file)) throw records::RunError(file.label(), "file already exists");
}

void write_lines(const platform::FileRef& file, const std::vector<std::string>& lines) {
    records::RecordWriter out = records::RecordWriter::open_new_complete(file);
    for (const std::string& line : lines) out.write_line(line);
    out.commit();
}

// On the first processing of a data set: a protocol copy of DOMAIN.AUX, its marked successor
// NOVI.AUX and, when five copies existed, IZVRSI.BAT; then the oldest copy and DOMAIN.AUX go.
// Everything is read and checked, and every new file written, before anything is removed, and
// DOMAIN.AUX goes last: a run that fails leaves every file that was there.
void archive_domain_file(common::Run& run) {
    run.begin_step("the protocol copies");
    common::show_help_hint(run, 0, 0, run.block.mouse_present);
    const platform::FileRef domain_file = run.file("DOMAIN.AUX");
    if (!records::file_exists(domain_file)) return;
    const model::DomainFile domain = model::read_domain_name(domain_file);
    // A character in column 40 means the data set has been archived. NOVI.AUX carries that mark,
    // so once it stands as DOMAIN.AUX a further run stops here and makes no second copy.
    if (domain.archive_mark != ' ') return;
    const std::optional<ProtocolName> name = ProtocolName::of(domain.fname);
    // A data file name without a usable dot ends the step quietly, and DOMAIN.AUX stays as it is.
    if (!name) return;
    // The lines to copy, as they stand.
    const std::vector<std::string> lines = records::RecordReader::open_required(domain_file).lines();
    if (lines.size() < 3) {
        throw records::RunError("DOMAIN.AUX", "ends before record " + std::to_string(lines.size() + 1) +
                                                  " (the three lines of the protocol copy)");
    }

    const auto copy = [&](int digit) {
        return platform::FileRef{&run.files, run.workdir / platform::data_file_name(name->copy_name(digit))};
    };
    // The highest existing digit counts, and gaps are not filled: with PR1 and PR3 present the new
    // copy is PR4. With PR5 present it becomes PR6, and the batch file later moves the numbers
    // down by one.
    int last_copy = 0;
    for (int k = 1; k <= MAX_COPIES; ++k)
        if (records::file_exists(copy(k))) last_copy = k;
    const bool renumber = last_copy == MAX_COPIES;
    // Renumbering removes PR1 to free its name for the old PR2, so it has to exist before anything
    // is written.
    if (renumber && !records::file_exists(copy(1)))
        throw records::RunError(copy(1).label(), "file not found (the oldest protocol copy)");
    const platform::FileRef new_copy = copy(renumber ? MAX_COPIES + 1 : last_copy + 1);
    const platform::FileRef novi = run.file("NOVI.AUX");
    const platform::FileRef izvrsi = run.file("IZVRSI.BAT");
    require_absent(new_copy);
    require_absent(novi);
    if (renumber) require_absent(izvrsi);

    std::vector<std::string> copied = {marked(lines[0]), a75(lines[1]), a75(lines[2])};
    write_lines(new_copy, copied);
    if (lines.size() > 3) copied.push_back(a75(lines[3]));
    write_lines(novi, copied);
    // The commands rely on the removal of PR1 below, as the first one renames PR2 to that name.
    if (renumber) write_lines(izvrsi, name->rename_commands());

    // The oldest copy and DOMAIN.AUX go together, DOMAIN.AUX last: when one removal fails,
    // both are there again.
    records::FileChanges removals;
    if (renumber) removals.remove(copy(1));
    removals.remove(domain_file);
    // The removals take place in this commit, and the lines it returns are written to the console.
    for (const std::string& line : removals.commit()) run.console.write_record(line);
}

}  // namespace

void run_tovel6(common::Run& run) {
    // An empty start-up result skips the interactive steps, and declining the balance skips the
    // three that need its report. The next layer's input does not depend on that answer, so it is
    // offered first.
    if (const std::optional<ScreenSetUp> s = set_up_screen_and_grid(run)) {
        build_next_layer_input(run, s->grid);
        if (std::optional<BalanceReport> r = sum_basin_inputs(run, s->grid)) {
            open_boundary_balance(run, *r);
            write_grid_summary(run, *r);
            show_report_notice(run, *s, *r);
        }
    }
    // Reached after the balance, a refusal or an empty start-up alike, but not after an error,
    // since an exception leaves before DOMAIN.AUX can be removed.
    archive_domain_file(run);
}

}  // namespace balance
