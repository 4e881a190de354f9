// The report files of a run: ULAZ.AUX, INFORM4.AUX and INFORM1.AUX, their headings and lines.
#include "reconstruct/reports.h"

#include <string_view>

#include "common/console.h"
#include "model/inform4.h"
#include "reconstruct/reconstruct.h"

namespace reconstruct {

namespace {

// INFORM4.AUX
constexpr std::string_view DIFFUSE_INPUT_HEADING = "(//,' DIFFUSE INPUT:',/)";
// The slash at each end of a heading layout puts an empty line before and after the text.
constexpr std::string_view UNKNOWN_INPUTS_HEADING = "(/,' Grid coordinates and values of the unknown point inputs:',/)";
constexpr std::string_view FLOW_POINTS_HEADING = "(/,' Grid coordinates and values of the flow point inputs:',/)";
// Shared by the unknown point inputs and the flow points: number, two grid coordinates, then the
// value.
constexpr std::string_view INPUT_LINE = "(' Input:                ',I3,11X,2I4,E10.2,' kg/day')";
constexpr std::string_view VARIABLE_INPUT = "(/,' The variable continuous input:',14X,E10.2,' kg/day.',/)";
constexpr std::string_view FIXED_INPUT = "(/,' The fixed continuous input:',16X,E10.2,' kg/day.',/)";
constexpr std::string_view FLOW_POINTS_TOTAL = "(/,' The total input from flow points:',11X,E10.2,' kg/day.',/)";

// INFORM1.AUX
constexpr const char* INSENSITIVE_1 = " Reconstructed fields are insensitive to the variation";
// Like the line before it, a data item for (A70) and not a layout.
constexpr const char* INSENSITIVE_2 = " of half-life of extiontion in the interval (E/2,2E).";
constexpr std::string_view ADVICE = "(1X,'The user is advised to repeat the processing with extinction constant: ',/)";
constexpr std::string_view STATIONS_HEADING = "(/,' COORDINATES AND VALUES OF THE CONTROL OR S-POINTS:')";
constexpr std::string_view MEASURED_AND_CALCULATED = "(/,' Measured and calculated concentrations:')";
constexpr std::string_view TABLE_HEADER =
    "(' S-station',2X,'coordinates',6X,'measured',6X,'calculated',6X,'difference',/)";
constexpr std::string_view TOO_LARGE_1 = "(' The error is too large. Check the compatibility of measured')";
constexpr std::string_view TOO_LARGE_2 = "(' concentrations and field values at the open boundaries.',/)";

}  // namespace

// ---- ULAZ.AUX ------------------------------------------------------------------------------

void Reports::begin_fitted_inputs(int nfit, int best_trial) {
    // Must come before unknown_input and variable_continuous_input, which use ulaz_ without
    // testing that it is there.
    ulaz_ = model::UlazWriter::create(run_.file("ULAZ.AUX"), nfit, best_trial);
}

// ---- INFORM4.AUX ---------------------------------------------------------------------------

records::RecordWriter& Reports::input_report(InputReportStart start) {
    // Only the first call chooses the headings; later ones get the open writer and their `start`
    // has no effect. After copy_inform2, for example, unknown_input adds its line without a
    // heading.
    if (inform4_) return *inform4_;
    inform4_ = model::begin_inform4(run_.file("INFORM4.AUX"));
    // The two tests build on each other: UnknownInputs gets both headings, DiffuseInput the first
    // only, Plain none.
    if (start != InputReportStart::Plain) inform4_->write(DIFFUSE_INPUT_HEADING);
    if (start == InputReportStart::UnknownInputs) inform4_->write(UNKNOWN_INPUTS_HEADING);
    return *inform4_;
}

// The report is begun before the loop, so even an empty list creates INFORM4.AUX and keeps later
// steps from writing their opening headings.
void Reports::copy_inform2(std::span<const std::string> lines) {
    records::RecordWriter& out = input_report(InputReportStart::Plain);
    // Each record is 70 characters long: an 80-character line loses its last ten, a shorter one is
    // filled with blanks.
    for (const std::string& line : lines) out.write("(A70)", {std::string_view(line).substr(0, 70)});
}

// The report line carries the number and the place, but ULAZ.AUX receives the bare value, so the
// order of the calls is the order of its records.
void Reports::unknown_input(int n, int i, int j, float qfit) {
    input_report(InputReportStart::UnknownInputs).write(INPUT_LINE, {n, i, j, qfit});
    ulaz_->write_input(qfit);
}

// Called after the unknown point inputs, so that its value becomes the last record of ULAZ.AUX.
void Reports::variable_continuous_input(float qfit) {
    input_report(InputReportStart::Plain).write(VARIABLE_INPUT, {qfit});
    ulaz_->write_input(qfit);
}

// This total is not a fitted value, so ULAZ.AUX gets no record for it.
void Reports::fixed_continuous_input(float qtotal) {
    input_report(InputReportStart::Plain).write(FIXED_INPUT, {qtotal});
}

void Reports::flow_point_heading() {
    to_console(FLOW_POINTS_HEADING);
    input_report(InputReportStart::DiffuseInput).write(FLOW_POINTS_HEADING);
}

// Goes into the report only; the console shows just the heading and the total of the flow points.
void Reports::flow_point_input(int k, int i, int j, float flux) {
    input_report(InputReportStart::DiffuseInput).write(INPUT_LINE, {k, i, j, flux});
}

void Reports::flow_point_total(float total) {
    to_console(FLOW_POINTS_TOTAL, {total});
    input_report(InputReportStart::DiffuseInput).write(FLOW_POINTS_TOTAL, {total});
}

// ---- INFORM1.AUX ---------------------------------------------------------------------------

void Reports::begin_fit_report() { inform1_ = records::RecordWriter::open_new(run_.file("INFORM1.AUX")); }

// Requires begin_fit_report first, since the writer is used without a test; has_fit_report tells
// whether that has happened.
records::RecordWriter& Reports::fit_report() { return *inform1_; }

void Reports::to_console(std::string_view layout, std::initializer_list<records::Value> items) {
    common::console_write(run_, layout, items);
}

// Both outputs get the same layout and items, so the console and INFORM1.AUX cannot differ in
// these lines.
void Reports::to_console_and_fit_report(std::string_view layout, std::initializer_list<records::Value> items) {
    to_console(layout, items);
    fit_report().write(layout, items);
}

void Reports::insensitive_fields() {
    to_console_and_fit_report("(/)");
    to_console_and_fit_report("(A70)", {INSENSITIVE_1});
    to_console_and_fit_report("(A70)", {INSENSITIVE_2});
}

void Reports::advised_half_life(float half_life) {
    to_console_and_fit_report("(/)");
    to_console_and_fit_report(ADVICE);
    // The line is built once and passed as an item under (A), so its text is not read as a layout.
    const std::string line = half_life_line(half_life);
    to_console_and_fit_report("(A)", {line});
}

// Console and report are written separately here because the report has one heading more, that of
// the S-points, before the text they share.
void Reports::station_table_heading() {
    fit_report().write(STATIONS_HEADING);
    to_console(MEASURED_AND_CALCULATED);
    to_console("(/)");
    to_console(TABLE_HEADER);
    to_console("(/)");
    fit_report().write("(/)");
    fit_report().write(MEASURED_AND_CALCULATED);
    fit_report().write("(/)");
    fit_report().write(TABLE_HEADER);
    fit_report().write("(/)");
}

void Reports::station_line(const std::string& line) { to_console_and_fit_report("(A)", {line}); }

// One of two endings of the station table, the other being error_too_large. `fit_error` is printed
// as the value of a ratio drawn over three lines: numerator, fraction bar with the result,
// denominator.
void Reports::error_of_fit(float quadratic_error, float fit_error) {
    records::RecordWriter& out = fit_report();
    out.write("(/,' ERROR OF FIT:',/)");
    out.write("(/)");
    out.write("(10X,'quadratic error=',E10.2)", {quadratic_error});
    out.write("(/)");
    out.write("(' The error of fit is given by the ratio:',/)");
    out.write("(10X,'  statistical standard deviation')");
    // 32 horizontal lines of code page 437 between the two texts.
    const std::string fraction = " " + std::string(32, '\xC4') + "  =";
    // The bar text has 1 + 32 + 3 = 36 characters and fills A36 exactly, so nothing is cut and the
    // value follows the equals sign.
    out.write("(10X,A36,E12.3)", {fraction, fit_error});
    out.write("(10X,'       concentration field')");
}

// Written in place of the error of fit; unlike that one it also appears on the console.
void Reports::error_too_large() {
    to_console(TOO_LARGE_1);
    to_console(TOO_LARGE_2);
    fit_report().write(TOO_LARGE_1);
    fit_report().write(TOO_LARGE_2);
}

void Reports::close() {
    run_.begin_step("the closing of the reports");
    // Each writer is reset after its close, so a second call finds nothing to close. Files that
    // were not begun are passed over, which lets a run that ends early call this too.
    if (ulaz_) {
        ulaz_->close();
        ulaz_.reset();
    }
    for (auto* file : {&inform1_, &inform4_})
        if (*file) {
            (*file)->close();
            file->reset();
        }
}

}  // namespace reconstruct
