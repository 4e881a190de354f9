#pragma once
// The report files of a tovel4 run and every line written into them:
//   ULAZ.AUX     the fitted inputs: created by the best-trial step with its head, then one
//                record per unknown point input and one for a variable continuous input;
//   INFORM4.AUX  the input report: begun, as new, by the first step that has a line for it,
//                with the heading that step calls for; then the continuous input and the
//                flow points;
//   INFORM1.AUX  the fit report: created by the extinction prediction when there are
//                S-stations; its lines go to the console first and then into the file.
// Every file is created as new; a run-time error leaves none of them (the run's undo), a
// designed end keeps what was written. close() ends them all.
#include <optional>
#include <span>
#include <string>

#include "common/run.h"
#include "model/ulaz.h"
#include "records/record_file.h"

namespace reconstruct {

class Reports {
public:
    explicit Reports(common::Run& run) : run_(run) {}

    // ---- ULAZ.AUX
    // Creates it with its FitHeader NFIT, BEST_TRIAL.
    void begin_fitted_inputs(int nfit, int best_trial);

    // ---- INFORM4.AUX
    // Begins the report with INFORM2.AUX's first lines, each as (A70).
    void copy_inform2(std::span<const std::string> lines);
    // The InputLine of unknown point input n and its FittedInput QFIT. The first line of a
    // report that no copy began comes after the two headings of the unknown inputs.
    void unknown_input(int n, int i, int j, float qfit);
    // The continuous input: the variable one with its fitted QFIT (also the last FittedInput),
    // the fixed one with QTOTAL. A report not begun yet is begun without a heading.
    void variable_continuous_input(float qfit);
    void fixed_continuous_input(float qtotal);
    // The flow points: the heading on the console and in the report (begun with the
    // heading of the diffuse input when no step began it), the InputLine of the F-point at
    // position k of FLOFLX.AUX, and the total on the console and in the report.
    void flow_point_heading();
    void flow_point_input(int k, int i, int j, float flux);
    void flow_point_total(float total);

    // ---- INFORM1.AUX
    void begin_fit_report();
    bool has_fit_report() const { return inform1_.has_value(); }
    // The insensitivity text; the advice with the half-life to try.
    void insensitive_fields();
    void advised_half_life(float half_life);
    // The head of the station table (the console's and the report's), one station line,
    // and the end: the error of fit (into the report only), or the error-too-large text.
    void station_table_heading();
    void station_line(const std::string& line);
    void error_of_fit(float quadratic_error, float fit_error);
    void error_too_large();

    // Closes every file that is open.
    void close();

private:
    enum class InputReportStart {
        Plain,          // no heading
        DiffuseInput,   // " DIFFUSE INPUT:"
        UnknownInputs,  // " DIFFUSE INPUT:" and the heading of the unknown point inputs
    };
    // INFORM4.AUX, created with the heading of `start` when no step has begun it.
    records::RecordWriter& input_report(InputReportStart start);
    records::RecordWriter& fit_report();
    void to_console(std::string_view layout, std::initializer_list<records::Value> items = {});
    // One WRITE to the console and then the same into INFORM1.AUX.
    void to_console_and_fit_report(std::string_view layout, std::initializer_list<records::Value> items = {});

    common::Run& run_;
    std::optional<model::UlazWriter> ulaz_;
    std::optional<records::RecordWriter> inform4_;
    std::optional<records::RecordWriter> inform1_;
};

}  // namespace reconstruct
