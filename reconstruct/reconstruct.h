#pragma once
// tovel4: chooses the best trial, rebuilds the concentration field from the trial fields
// and the fitted group factors, writes REZUL.AUX and the fitted inputs, and reports the
// error of fit and the predicted extinction half-life.
//
// What a run holds: the group factors of SCALE.AUX (GroupFit) and the model file
// (ModelInputs), both read once and never changed; the field that the steps build (Field);
// the report files (Reports, reconstruct/reports.h); and the decision about INPUT.AUX
// (DiffuseInput), carried out as the run's last change.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/run.h"
#include "records/format.h"
#include "records/record_file.h"

#include "model/grid.h"
#include "model/inputs.h"
#include "model/subflx.h"
#include "reconstruct/reports.h"

namespace reconstruct {

// ---- pure pieces, testable on in-memory data -------------------------------------------

// One TrialFit record of SCALE.AUX: the factors of group columns 2..NG, then the error.
struct TrialFit {
    std::vector<float> factors;
    float error = 0.0f;
};

struct TrialChoice {
    int best_trial = 0;  // 1..3; 0 when no trial qualifies
    float largest_error = 0.0f;
    float least_error = 1.0E25f;
    float sensitivity_ratio = 0.0f;
    float sensitivity_flag = 0.0f;
};

// Only the trials that SCALE.AUX holds compete; without any record trial 1 is taken.
TrialChoice choose_best_trial(const std::vector<TrialFit>& trials);

enum class InputAction { Keep, Rewrite, Delete };

struct InputDecision {
    float qfit = 0.0f;
    InputAction action = InputAction::Keep;
};

// A variable continuous input: below 1 % of QTOTAL it is removed, below 99 % rescaled.
InputDecision decide_variable_input(float qtotal, float factor);

// A console record as a free-form write makes it (the BQ lines).
using records::FreeForm;

// The half-life in its console/report form: F8.2 below 1200, E10.2 from 1200 on.
std::string half_life_line(float half_life);

// A value computed from `input` that single precision cannot hold ends the run: a RunError
// naming `input`, `where` telling which value it was.
[[noreturn]] void beyond_single_precision(const std::string& input, const std::string& where);

// ---- what a run holds -------------------------------------------------------------------

// SCALE.AUX and the trial chosen from it.
struct GroupFit {
    int ng = 1;
    std::array<std::array<float, 6>, 4> group_factor{};  // [trial 1..3][column 1..5]; 0.0 unless read
    TrialChoice choice;

    // GROUP_FACTOR(trial, column): 0.0 for a trial or column that SCALE.AUX does not hold.
    float factor(int trial, int column) const {
        if (trial < 1 || trial > 3 || column < 1 || column > 5) return 0.0f;
        return group_factor[static_cast<std::size_t>(trial)][static_cast<std::size_t>(column)];
    }
    float best_factor(int column) const { return factor(choice.best_trial, column); }
};

struct PointValue {
    int i = 0;
    int j = 0;
    float val = 0.0f;
};

// A Q-point whose GROUP is not 0: an input that the fit scales.
struct UnknownInput {
    int i = 0;
    int j = 0;
    int group = 1;  // 1..4
};

// ZATON.AUX as tovel4 reads it. The lists hold the records read: a file that ends inside the
// B-points or the S-points gives what it holds, and nothing after.
struct ModelInputs {
    model::Grid grid;
    float h = 0.0f;      // km
    float bgs = 0.0f;    // ppb
    float depth = 0.0f;  // m
    model::Plane<int> knot_code;  // as read, the knots of the Bi-points made INTERIOR
    std::vector<PointValue> b_points;
    bool ends_in_b_points = false;  // then neither the Q-points nor anything later was read
    std::vector<UnknownInput> unknown_inputs;
    std::vector<PointValue> s_stations;  // VAL: the measured concentration above background
    std::array<float, 5> open_value{};   // [1..4]
    std::vector<PointValue> bi_points;
};

// tovel4's working codes besides the KNOT_CODE values of ZATON.AUX: a pier knot of
// OPIER.AUX, and a boundary knot without a numbered direct neighbour.
inline constexpr int PIER = -1;
inline constexpr int ISOLATED = 10;

// The concentration field as the steps build it, with the knot codes as they change them
// (PIER, the Bi-point knots FIXED_POINT, ISOLATED) and the KNOT_NUMBER of every knot.
struct Field {
    model::Plane<int> code;
    model::Plane<int> knot_number;
    model::Plane<float> value;  // ppb above background until add_background, then with it
    int kount = 0;              // numbered knots
    // From ZAGA.AUX: the half-life (days) of each trial it holds, [1..3], and the extinction
    // rate of the best trial (1/s).
    std::array<std::optional<float>, 4> trial_half_life{};
    float e_best = 0.0f;

    explicit Field(const model::Plane<int>& codes)
        : code(codes), knot_number(codes.grid()), value(codes.grid(), 0.0f) {}
    const model::Grid& grid() const { return code.grid(); }
};

// What the continuous-input report decided for INPUT.AUX. The change is the run's last
// (replace_earlier_files): a run that fails before it leaves INPUT.AUX as it was.
struct DiffuseInput {
    InputAction action = InputAction::Keep;
    std::optional<model::InputFile> rescaled;  // the new contents, with action Rewrite
};

// ---- the steps, in program order (run_tovel4 in reconstruct/tovel4.h) --------------------

// Reads SCALE.AUX, chooses the best trial and begins ULAZ.AUX with its head; nullopt (after
// the console lines of the unsuccessful processing) when the run ends here, with no file
// written.
std::optional<GroupFit> select_best_trial(common::Run& run, Reports& reports);
ModelInputs read_zaton(common::Run& run);
void copy_inform2(common::Run& run, const ModelInputs& model, Reports& reports);
void report_unknown_inputs(common::Run& run, const ModelInputs& model, const GroupFit& fit, Reports& reports);
DiffuseInput report_diffuse_input(common::Run& run, const ModelInputs& model, const GroupFit& fit,
                                  Reports& reports);
Field superpose_fields(common::Run& run, const ModelInputs& model, const GroupFit& fit);
// False after a knot message: the run ends (a designed end).
bool set_boundary_values(common::Run& run, const ModelInputs& model, Field& field);
void apply_bq_points(common::Run& run, Field& field);
void apply_traces(common::Run& run, Field& field);
// False after a knot message: the run ends (a designed end).
bool fill_isolated_knots(common::Run& run, Field& field);
void add_background(common::Run& run, const ModelInputs& model, Field& field);
void write_rezul(common::Run& run, const Field& field);
void predict_extinction(common::Run& run, const ModelInputs& model, const GroupFit& fit, const Field& field,
                        Reports& reports);
void show_group_factors(common::Run& run, const GroupFit& fit);
void error_of_fit(common::Run& run, const ModelInputs& model, const GroupFit& fit, const Field& field,
                  Reports& reports);
void check_bi_points(common::Run& run, const Field& field);
// The fluxes of the usable F-points; nullopt when there is no FLOFLX.AUX.
std::optional<std::vector<model::FlowPointFlux>> flow_point_inputs(common::Run& run, const ModelInputs& model,
                                                                   const Field& field, Reports& reports);
// After the reports are closed, as one change: SUBFLX.AUX replaced as a whole, then INPUT.AUX
// rescaled or removed; a failure leaves both as they were.
void replace_earlier_files(common::Run& run, const std::optional<std::vector<model::FlowPointFlux>>& fluxes,
                           const DiffuseInput& diffuse);

}  // namespace reconstruct
