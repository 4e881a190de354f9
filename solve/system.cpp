/*
 * Turns the knot codes, currents and extinction of a model into the band matrix and right-hand
 * sides of one trial. Codes are set first, then numbered; the numbers give the band shape, and
 * build_rows uses both to place each coefficient. Known neighbour values move to the right-hand
 * side, while closed and outflow neighbours reduce the diagonal. build_rows and add_point_inputs
 * add to rhs, so it must be zeroed, and any continuous input assigned, before they run.
 */
#include "solve/system.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "model/zaton.h"
#include "solve/exp_fit_coef.h"

namespace solve {

SolverModel empty_model(int nx, int ny) {
    SolverModel m;
    common::store_grid_size(m.grid, nx, ny);
    m.mask.assign(2 * static_cast<std::size_t>(m.grid.nxy), 0);
    m.solver_field.assign(3 * static_cast<std::size_t>(m.grid.nxy), 0.0f);
    return m;
}

// Leaves the knot numbers as they were, so number_knots must run after the last change of a code.
void set_code(SolverModel& m, int i, int j, int code) { m.mask[common::mask_index(m.grid, i, j) - 1] = code; }

int number_knots(SolverModel& m) {
    const std::span<std::int32_t> mask(m.mask);
    const auto nxy = static_cast<std::size_t>(m.grid.nxy);
    m.kount = model::number_knots(mask.first(nxy), mask.subspan(nxy, nxy));
    return m.kount;
}

int group_columns(const SolverModel& m) {
    int ng = 1;
    // Starts behind the B-points, whose groups do not count; Q-point groups 0 and 2 give 3
    // columns, and no Q-points give 1.
    for (int p = m.nb; p < m.nb + m.nq; ++p) ng = std::max(ng, m.point_table[p].group + 1);
    return std::min(ng, MAX_COLUMNS);
}

BandWidth band_width(const SolverModel& m) {
    int maxd = 0, mind = 0;
    for (int i = 2; i <= m.grid.nx - 1; ++i) {
        for (int j = 2; j <= m.grid.ny - 1; ++j) {
            const int l = m.knot_number(i, j);
            if (l == 0) continue;
            for (const model::Knot n : model::direct_neighbours({i, j})) {
                const int mm = m.knot_number(n.i, n.j);
                if (mm == 0) continue;
                maxd = std::max(maxd, mm - l);
                mind = std::min(mind, mm - l);
            }
        }
    }
    // With differences from -5 to 5 the width is 11 and the diagonal sits at position 6. Two
    // neighbours off the frame are met from both ends, which makes the band symmetric, as
    // band_factor needs with half_width().
    return BandWidth{maxd - mind + 1, 1 - mind};
}

BandSystem zeroed_system(int kount, BandWidth w) {
    BandSystem s;
    s.kount = kount;
    s.width = w.width;
    s.diag_pos = w.diag_pos;
    s.band.assign(static_cast<std::size_t>(kount) * w.width, 0.0);
    s.rhs.assign(static_cast<std::size_t>(kount) * MAX_COLUMNS, 0.0);
    return s;
}

double base_reaction(float e_trial, float h, float disp) {
    const double hh = static_cast<double>(h) * static_cast<double>(h);
    // Both factors of hh are widened first, so the square of h is exact in double precision.
    return (static_cast<double>(e_trial) * 0.5) * hh / static_cast<double>(disp);
}

namespace {

// exp_fit_coef with the coefficients of its last call kept: neighbouring knots often share
// their current and reaction (no DRAGA.AUX, a uniform current), and repeat them.
class CoefOfLastKnot {
public:
    const StencilCoef& operator()(double w, double reaction) {
        // The comparison is exact, so a reused result is identical to a recomputed one. Without
        // known_, a first call with (0, 0) would match the initial keys and return zero
        // coefficients.
        if (!known_ || w != w_ || reaction != reaction_) {
            coef_ = exp_fit_coef(w, reaction);
            w_ = w;
            reaction_ = reaction;
            known_ = true;
        }
        return coef_;
    }

private:
    bool known_ = false;
    double w_ = 0.0, reaction_ = 0.0;
    StencilCoef coef_;
};

}  // namespace

// Frame knots are not visited, so a numbered knot there gets no row; rows then falls short of
// kount, which build_system reports as a mesh error.
RowsResult build_rows(const SolverModel& m, double base, BandSystem& s) {
    RowsResult result;
    CoefOfLastKnot coef_i, coef_j;
    for (int i = 2; i <= m.grid.nx - 1; ++i) {
        for (int j = 2; j <= m.grid.ny - 1; ++j) {
            const int l = m.knot_number(i, j);
            if (l == 0) continue;
            // The row is built in place in the band: cleared, then its entries set.
            double* const row = s.band.data() + static_cast<std::ptrdiff_t>(l - 1) * s.width;
            // The band still holds the factors of the previous trial, because band_factor works in
            // place and the storage is reused.
            std::fill(row, row + s.width, 0.0);
            const double reaction = base + static_cast<double>(m.deg(i, j));
            const double wu = m.u(i, j), wv = m.v(i, j);
            // Only the first such knot is kept for the message; its row is still built, since
            // exp_fit_coef takes the negative sum as 0.
            if (!result.negative_t &&
                (reaction_is_below_minus_w2(wu, reaction) || reaction_is_below_minus_w2(wv, reaction)))
                result.negative_t = std::array<int, 2>{i, j};
            const StencilCoef ci = coef_i(wu, reaction);
            const StencilCoef cj = coef_j(wv, reaction);

            struct Neighbour { int i, j; double a; bool along_i; };
            const Neighbour neighbours[4] = {{i - 1, j, ci.c_minus, true},
                                             {i, j - 1, cj.c_minus, false},
                                             {i, j + 1, cj.c_plus, false},
                                             {i + 1, j, ci.c_plus, true}};
            double out = 0.0;
            for (const Neighbour& n : neighbours) {
                const int code = m.code(n.i, n.j);
                if (code == INTERIOR) {
                    // With diag_pos 6, a neighbour numbered 5 lower lands at index 0 and the next
                    // higher number at index 6, just right of the diagonal.
                    row[s.diag_pos + m.knot_number(n.i, n.j) - l - 1] = -n.a;
                } else if (code == LAND || code == BOUNDARY || code < 0) {
                    // The neighbour is given the knot's own value, so its coefficient comes off
                    // the diagonal and nothing passes between them.
                    out += n.a;
                } else if (code == FIXED_POINT) {
                    // Several B-points on one knot add up.
                    for (int p = 0; p < m.nb; ++p) {
                        const PointEntry& b = m.point_table[p];
                        if (b.i == n.i && b.j == n.j) s.rhs_at(l, 1) += static_cast<double>(b.val) * n.a;
                    }
                } else if (const int open = model::open_boundary_of(code); open > 0) {
                    s.rhs_at(l, 1) += static_cast<double>(m.open_value[static_cast<std::size_t>(open - 1)]) * n.a;
                } else if (code == OPEN_OUTFLOW) {
                    // The neighbour's value is taken as the knot's own divided by 1 + 2|wn|, with
                    // wn read at the neighbour along the joining direction: wn = 0 acts like land,
                    // wn = 0.5 halves the share.
                    const double wn = n.along_i ? m.u(n.i, n.j) : m.v(n.i, n.j);
                    out += n.a / (1.0 + 2.0 * std::fabs(wn));
                }
                // RESTRICTED and codes of 10 and above hold the value 0: nothing to add.
            }
            // Without current or reaction, four interior neighbours give 4 against four entries of
            // -1; turning one into land gives 3.
            row[s.diag_pos - 1] = (ci.c_diag + cj.c_diag) - out;
            ++result.rows;
        }
    }
    return result;
}

std::optional<KnotIJ> add_point_inputs(const SolverModel& m, BandSystem& s) {
    for (int p = m.nb; p < m.nb + m.nq; ++p) {
        const PointEntry& q = m.point_table[p];
        // The inside test comes first because code() indexes the mask without a range check.
        if (!model::Grid{m.grid.nx, m.grid.ny}.inside(q.i, q.j) || m.code(q.i, q.j) != INTERIOR)
            return KnotIJ{q.i, q.j};
        s.rhs_at(m.knot_number(q.i, q.j), q.group + 1) += static_cast<double>(q.val);
    }
    return std::nullopt;
}

// Searches the whole grid, which is acceptable because knot_error calls it just once, as the run
// ends; an unknown number gives (0, 0).
KnotIJ knot_of_number(const SolverModel& m, int l) {
    for (int i = 1; i <= m.grid.nx; ++i)
        for (int j = 1; j <= m.grid.ny; ++j)
            if (m.knot_number(i, j) == l) return KnotIJ{i, j};
    return KnotIJ{};
}

}  // namespace solve
