#pragma once
// The solver's model and the band system of one trial: the band width, the band rows with
// the boundary rules of every neighbour code, the mesh test and the point inputs. No files
// and no screen here; the program steps (tovel2.cpp) show and write what these return.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/grid.h"
#include "model/grid.h"

namespace solve {

constexpr int MAX_KNOTS = 4000;          // KOUNT
constexpr int BAND_CAPACITY = 600000;    // KOUNT * WIDTH
constexpr int MAX_OPEN_BOUNDARIES = 4;   // NOB
constexpr int MAX_COLUMNS = 5;           // GROUP_COLUMNs

using model::BOUNDARY;
using model::FIXED_POINT;
using model::INTERIOR;
using model::LAND;
using model::OPEN_OUTFLOW;

struct PointEntry {
    int i = 0;
    int j = 0;
    float val = 0.0f;
    int group = 0;
};

// What the start-up leaves for every trial.
struct SolverModel {
    common::StorageBlock grid;            // nx, ny, nxy for the index functions
    std::vector<std::int32_t> mask;       // plane 1 KNOT_CODE, plane 2 KNOT_NUMBER (0 if none)
    std::vector<float> solver_field;      // plane 1 U, plane 2 V (cell Peclet numbers), plane 3 DEG
    std::vector<PointEntry> point_table;  // rows 0..nb-1 B-points, then nq Q-points
    std::array<float, MAX_OPEN_BOUNDARIES> open_value{};
    float h = 0.0f;  // mesh width, cm
    float disp = 0.0f;
    float lambda = 0.0f;
    int nb = 0, nq = 0, ns = 0, nob = 0;
    int kount = 0;
    int ng = 1;

    int code(int i, int j) const { return mask[common::mask_index(grid, i, j) - 1]; }
    int knot_number(int i, int j) const { return mask[common::mask_index2(grid, i, j) - 1]; }
    float u(int i, int j) const { return solver_field[common::mask_index(grid, i, j) - 1]; }
    float v(int i, int j) const { return solver_field[common::mask_index2(grid, i, j) - 1]; }
    float deg(int i, int j) const { return solver_field[common::mask_index3(grid, i, j) - 1]; }
    float& deg_at(int i, int j) { return solver_field[common::mask_index3(grid, i, j) - 1]; }
};

// Makes a model of nx x ny knots, all LAND, no currents, no points.
SolverModel empty_model(int nx, int ny);
void set_code(SolverModel& m, int i, int j, int code);

// Numbers the INTERIOR knots in row order into plane 2 (the numbering of every program
// that reads the fields); returns KOUNT.
int number_knots(SolverModel& m);

// NG from the Q-point groups: 1 + the highest group, at most MAX_COLUMNS.
int group_columns(const SolverModel& m);

// The band system of one trial: rows of WIDTH positions, the diagonal at DIAG_POS (1-based),
// and the right-hand sides rhs[(L-1)*MAX_COLUMNS + (K-1)] for knot L and column K.
struct BandSystem {
    int kount = 0;
    int width = 1;
    int diag_pos = 1;
    std::vector<double> band;
    std::vector<double> rhs;

    int half_width() const { return diag_pos - 1; }
    double& b(int l, int p) { return band[static_cast<std::size_t>(l - 1) * width + (p - 1)]; }
    double b(int l, int p) const { return band[static_cast<std::size_t>(l - 1) * width + (p - 1)]; }
    double& rhs_at(int l, int k) { return rhs[static_cast<std::size_t>(l - 1) * MAX_COLUMNS + (k - 1)]; }
    double rhs_at(int l, int k) const { return rhs[static_cast<std::size_t>(l - 1) * MAX_COLUMNS + (k - 1)]; }
};

struct BandWidth {
    int width = 1;
    int diag_pos = 1;
};

// WIDTH and DIAG_POS from the differences of the knot numbers of direct neighbours.
BandWidth band_width(const SolverModel& m);

// KOUNT * WIDTH within BAND_CAPACITY, tested as WIDTH against BAND_CAPACITY / KOUNT.
// Precondition: kount > 0.
inline bool fits_capacity(int kount, int width) { return width <= BAND_CAPACITY / kount; }

// A zeroed system of the given shape (matrix and every right-hand side column).
BandSystem zeroed_system(int kount, BandWidth w);

struct RowsResult {
    int rows = 0;                                // rows built (the mesh test compares with KOUNT)
    std::optional<std::array<int, 2>> negative_t;  // first knot whose W^2 + REACTION < 0
};

// The base reaction number E_TRIAL*0.5*H^2/DISP of a trial (H in cm), in double precision.
double base_reaction(float e_trial, float h, float disp);

// Builds one band row per INTERIOR knot off the frame, with the boundary rules of the
// neighbours' codes; B-point and open-boundary values go to column 1 of rhs.
RowsResult build_rows(const SolverModel& m, double base, BandSystem& s);

struct KnotIJ {
    int i = 0;
    int j = 0;
};

// Adds the Q-point inputs to their columns: group 0 to column 1, group g to column g+1;
// inputs on one knot add up. The first Q-point whose knot is not INTERIOR is returned
// (nothing after it is added). Precondition: every group is 0..4.
std::optional<KnotIJ> add_point_inputs(const SolverModel& m, BandSystem& s);

// The knot (I,J) of knot number L (1-based); precondition 1 <= L <= KOUNT.
KnotIJ knot_of_number(const SolverModel& m, int l);

}  // namespace solve
