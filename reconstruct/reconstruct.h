#pragma once
// tovel4: chooses the best trial, rebuilds the concentration field from the trial fields
// and the fitted group factors, writes REZUL.AUX and the fitted inputs, and reports the
// error of fit and the predicted extinction half-life.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/run.h"
#include "records/format.h"
#include "records/record_file.h"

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

// ---- the state of one run --------------------------------------------------------------

struct PointValue {
    int i = 0;
    int j = 0;
    float val = 0.0f;
};

struct Reconstruction {
    // SCALE.AUX and the choice of the trial
    int ng = 1;
    std::array<std::array<float, 6>, 4> group_factor{};  // [trial 1..3][column 1..5]
    std::array<float, 4> trial_error{};
    int trials_read = 0;
    TrialChoice choice;

    // ZATON.AUX
    int nx = 0, ny = 0;
    float h = 0.0f, bgs = 0.0f, depth = 0.0f;
    std::vector<int> mask;         // plane 1: KNOT_CODE, at index(i, j)
    std::vector<int> knot_number;  // plane 2: KNOT_NUMBER
    int nb = 0, nq = 0, ns = 0, nob = 0, nbi = 0;
    std::vector<PointValue> b_points;  // B-points, then the Bi-points
    std::vector<PointValue> s_stations;
    std::array<float, 5> open_value{};  // [1..4]

    // the fields
    int kount = 0;
    std::vector<float> field;
    std::array<float, 4> trial_half_life{};
    std::array<bool, 4> half_life_known{};
    float e_best = 0.0f;

    // the continuous input
    float input_factor = 0.0f;
    InputAction input_action = InputAction::Keep;

    // files kept open between steps
    std::optional<records::RecordWriter> ulaz;
    std::optional<records::RecordWriter> inform4;
    std::optional<records::RecordWriter> inform1;
    bool inform4_begun = false;  // created in this run

    bool inside(int i, int j) const { return i >= 1 && i <= nx && j >= 1 && j <= ny; }
    // Precondition: inside(i, j).
    std::size_t at(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ny) +
               static_cast<std::size_t>(j - 1);
    }
    float factor(int trial, int column) const {
        if (trial < 1 || trial > 3 || column < 1 || column > 5) return 0.0f;
        return group_factor[trial][column];
    }
};

// ---- the steps, in program order --------------------------------------------------------

// False when the run ends here (no SCALE.AUX, or no trial qualifies).
bool select_best_trial(common::Run& run, Reconstruction& r);
void read_zaton(common::Run& run, Reconstruction& r);
void copy_inform2(common::Run& run, Reconstruction& r);
void report_diffuse_input(common::Run& run, Reconstruction& r);
void superpose_fields(common::Run& run, Reconstruction& r);
bool set_boundary_values(common::Run& run, Reconstruction& r);
void apply_bq_points(common::Run& run, Reconstruction& r);
void apply_traces(common::Run& run, Reconstruction& r);
bool fill_isolated_knots(common::Run& run, Reconstruction& r);
void add_background(Reconstruction& r);
void write_rezul(common::Run& run, Reconstruction& r);
void rescale_diffuse_input(common::Run& run, Reconstruction& r);
void predict_extinction(common::Run& run, Reconstruction& r);
void show_group_factors(common::Run& run, Reconstruction& r);
void error_of_fit(common::Run& run, Reconstruction& r);
void check_bi_points(common::Run& run, Reconstruction& r);
void flow_point_inputs(common::Run& run, Reconstruction& r);

// Knot numbering as the solver's: the code-1 knots in row order; KOUNT their number.
void number_knots(Reconstruction& r);
void close_files(Reconstruction& r);

void run_tovel4(common::Run& run);

}  // namespace reconstruct
