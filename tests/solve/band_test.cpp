/*
 * Checks the band elimination without row exchanges, which factors a matrix in place and then
 * turns right-hand sides into solutions in place. Matrices are packed by rows of 2*hw+1 positions
 * with the diagonal in the middle, and right-hand sides by rows of ld positions, one column per
 * system. band_factor must succeed before band_solve may use the band, so tests that need the
 * matrix afterwards copy it first. Correctness is judged by a scaled residual and by exact
 * comparison with a plain full-matrix elimination; the other tests cover empty sizes, refused
 * arguments, bad pivots and the row hooks.
 */
#include "solve/band.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A factor and solve pass when ||A x - b|| / (||A|| ||x|| n eps) stays below this.
constexpr double RESIDUAL_THRESHOLD = 30.0;

struct Band {
    int n, hw;
    std::vector<double> a;  // rows of 2*hw+1 positions
    // The column must lie within hw of the row, since the position is not checked. With hw = 1,
    // row 1, column 0 is at 1*3 + (0-1+1) = 3. The corner positions that fall outside the matrix
    // exist in the storage but belong to no element.
    double& at(int row, int col) { return a[static_cast<std::size_t>(row) * (2 * hw + 1) + (col - row + hw)]; }
    // Unlike at, this accepts any column and gives 0 outside the band, so callers can treat the
    // band as a full matrix.
    double get(int row, int col) const {
        if (col < 0 || col >= n || std::abs(col - row) > hw) return 0.0;
        return a[static_cast<std::size_t>(row) * (2 * hw + 1) + (col - row + hw)];
    }
};

// A random diagonally dominant band matrix (a convection-diffusion row is one).
Band random_band(int n, int hw, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> off(-1.0, 0.0);
    Band b{n, hw, std::vector<double>(static_cast<std::size_t>(n) * (2 * hw + 1), 0.0)};
    for (int r = 0; r < n; ++r) {
        double sum = 0.0;
        for (int c = std::max(0, r - hw); c <= std::min(n - 1, r + hw); ++c) {
            if (c == r) continue;
            b.at(r, c) = off(gen);
            sum += std::fabs(b.at(r, c));
        }
        // The diagonal exceeds the sum of the other magnitudes in its row by 0.1 to 0.6. This
        // strict dominance keeps the pivots positive without row exchanges, which band_factor
        // needs to return 0.
        b.at(r, r) = sum + 0.1 + 0.5 * (1.0 + off(gen));
    }
    return b;
}

// Takes the matrix as it was before factoring, as b.a no longer holds A afterwards. The norms are
// largest row sum and largest element, and the worst column decides. Dividing by n and the machine
// epsilon makes one threshold serve every size; x must not be all zero.
double residual_ratio(const Band& b, const std::vector<double>& x, const std::vector<double>& rhs, int nrhs,
                      int ld) {
    double anorm = 0.0;
    for (int r = 0; r < b.n; ++r) {
        double s = 0.0;
        for (int c = 0; c < b.n; ++c) s += std::fabs(b.get(r, c));
        anorm = std::max(anorm, s);
    }
    double worst = 0.0;
    for (int k = 0; k < nrhs; ++k) {
        double res = 0.0, xnorm = 0.0;
        for (int r = 0; r < b.n; ++r) {
            double s = 0.0;
            for (int c = 0; c < b.n; ++c) s += b.get(r, c) * x[static_cast<std::size_t>(c) * ld + k];
            res = std::max(res, std::fabs(s - rhs[static_cast<std::size_t>(r) * ld + k]));
            xnorm = std::max(xnorm, std::fabs(x[static_cast<std::size_t>(r) * ld + k]));
        }
        worst = std::max(worst, res / (anorm * xnorm * b.n * std::numeric_limits<double>::epsilon()));
    }
    return worst;
}

TEST(BandElimination, SolvesDiagonallyDominantSystems) {
    struct Case { int n, hw, nrhs; };
    // Sizes 1, small, a half width of 0, one reaching past the matrix, and a basin-like one.
    const Case cases[] = {{1, 0, 1}, {1, 3, 2}, {2, 1, 1}, {5, 0, 3}, {7, 2, 5},
                          {6, 10, 2}, {13, 3, 1}, {11, 4, 2}, {50, 1, 5}, {40, 5, 5},
                          {300, 17, 4}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        Band b = random_band(c.n, c.hw, seed++);
        const Band original = b;
        // The row stride is wider than nrhs in most cases, so a solver that mixed up the two would
        // read the wrong elements.
        const int ld = 5;
        std::vector<double> rhs(static_cast<std::size_t>(c.n) * ld, 0.0);
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> val(-10.0, 10.0);
        for (int r = 0; r < c.n; ++r)
            for (int k = 0; k < c.nrhs; ++k) rhs[static_cast<std::size_t>(r) * ld + k] = val(gen);
        // band_solve overwrites its right-hand side, and the residual needs the original values.
        std::vector<double> x = rhs;
        ASSERT_EQ(solve::band_factor(c.n, c.hw, b.a), 0);
        solve::band_solve(c.n, c.hw, b.a, c.nrhs, x, ld);
        EXPECT_LT(residual_ratio(original, x, rhs, c.nrhs, ld), RESIDUAL_THRESHOLD)
            << "n " << c.n << " hw " << c.hw;
        // Columns beyond nrhs are untouched.
        for (int r = 0; r < c.n; ++r)
            for (int k = c.nrhs; k < ld; ++k) EXPECT_EQ(x[static_cast<std::size_t>(r) * ld + k], 0.0);
    }
}

// The elimination one pivot at a time, as a full matrix: the factor must match it exactly.
std::vector<double> factor_one_pivot_at_a_time(const Band& b) {
    const int n = b.n;
    std::vector<double> a(static_cast<std::size_t>(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) a[static_cast<std::size_t>(r) * n + c] = b.get(r, c);
    // Each multiplier stays in the place of the element it removes, so the result holds both
    // triangles, as the packed factor does. Without row exchanges nothing fills in outside the
    // band, and both inner loops can stop at l + hw. For [[1,2],[1,1]] the multiplier is 1 and the
    // second pivot becomes 1 - 1*2 = -1.
    for (int l = 0; l < n; ++l)
        for (int m = l + 1; m <= std::min(n - 1, l + b.hw); ++m) {
            const double f = a[static_cast<std::size_t>(m) * n + l] / a[static_cast<std::size_t>(l) * n + l];
            a[static_cast<std::size_t>(m) * n + l] = f;
            if (f == 0.0) continue;
            for (int c = l + 1; c <= std::min(n - 1, l + b.hw); ++c)
                a[static_cast<std::size_t>(m) * n + c] -= f * a[static_cast<std::size_t>(l) * n + c];
        }
    return a;
}

TEST(BandElimination, FactorIsThatOfOnePivotAtATime) {
    struct Case { int n, hw; };
    const Case cases[] = {{3, 1}, {4, 3}, {9, 2}, {17, 4}, {23, 5}, {30, 7}, {8, 20}};
    unsigned seed = 100;
    for (const Case& c : cases) {
        Band b = random_band(c.n, c.hw, seed++);
        const std::vector<double> expected = factor_one_pivot_at_a_time(b);
        ASSERT_EQ(solve::band_factor(c.n, c.hw, b.a), 0);
        // The comparison has no tolerance: band_factor has to apply the same rounded operations to
        // an element in the same pivot order. A rearrangement that is equal in algebra may still
        // fail here.
        for (int r = 0; r < c.n; ++r)
            for (int col = std::max(0, r - c.hw); col <= std::min(c.n - 1, r + c.hw); ++col)
                ASSERT_EQ(b.get(r, col), expected[static_cast<std::size_t>(r) * c.n + col])
                    << "n " << c.n << " hw " << c.hw << " at " << r << "," << col;
    }
}

TEST(BandElimination, DiagonalSystemDividesByTheDiagonal) {
    // With hw = 0 a row is its diagonal alone. The quotients 1/2, 1/4 and 1/0.5 are exact in
    // binary, so equality can be asked for.
    std::vector<double> band = {2.0, 4.0, 0.5};
    std::vector<double> rhs = {1.0, 1.0, 1.0};
    ASSERT_EQ(solve::band_factor(3, 0, band), 0);
    solve::band_solve(3, 0, band, 1, rhs, 1);
    EXPECT_EQ(rhs, (std::vector<double>{0.5, 0.25, 2.0}));
}

// With n = 0 no storage is needed whatever hw is, and with no right-hand sides rhs may be empty
// even for a real matrix.
TEST(BandElimination, EmptySizesReturnAtOnce) {
    std::vector<double> none;
    EXPECT_EQ(solve::band_factor(0, 0, none), 0);
    EXPECT_EQ(solve::band_factor(0, 7, none), 0);
    EXPECT_NO_THROW(solve::band_solve(0, 3, none, 5, none, 5));
    std::vector<double> band = {3.0};
    ASSERT_EQ(solve::band_factor(1, 0, band), 0);
    EXPECT_NO_THROW(solve::band_solve(1, 0, band, 0, none, 1));
}

TEST(BandElimination, BadArgumentsAreRefusedBeforeAnyWork) {
    // Six positions fit n = 2, hw = 1 exactly. The four of rhs fit two rows at ld = 2, but a
    // stride of 3 would need six.
    std::vector<double> band(6, 1.0);
    std::vector<double> rhs(4, 1.0);
    EXPECT_THROW(solve::band_factor(-1, 0, band), std::invalid_argument);
    EXPECT_THROW(solve::band_factor(2, -1, band), std::invalid_argument);
    EXPECT_THROW(solve::band_factor(3, 1, band), std::invalid_argument);  // needs 9 positions
    EXPECT_EQ(band, std::vector<double>(6, 1.0));
    EXPECT_THROW(solve::band_solve(2, 1, band, 3, rhs, 2), std::invalid_argument);  // ld < nrhs
    EXPECT_THROW(solve::band_solve(2, 1, band, 2, rhs, 3), std::invalid_argument);  // rhs short
    EXPECT_THROW(solve::band_solve(2, 1, band, -1, rhs, 2), std::invalid_argument);
    EXPECT_EQ(rhs, std::vector<double>(4, 1.0));
}

// The result is the row number counted from 1, so that 0 can mean success. An infinite pivot is
// reported too, although it is greater than 0, and so is a NaN. In the last case the multiplier is
// 1/4 and the second pivot 4 - NaN/4 is NaN.
TEST(BandElimination, ReportsTheFirstPivotThatIsNotPositive) {
    struct Case { std::vector<double> band; int n, hw, bad; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // [[1,1],[1,1]]: the second pivot is 0.
        {{0.0, 1.0, 1.0, 1.0, 1.0, 0.0}, 2, 1, 2},
        // [[1,2],[1,1]]: the second pivot is -1.
        {{0.0, 1.0, 2.0, 1.0, 1.0, 0.0}, 2, 1, 2},
        {{0.0, 0.0, 1.0, 1.0, 1.0, 0.0}, 2, 1, 1},
        {{-2.0, 1.0, 1.0}, 3, 0, 1},
        {{2.0, nan, 1.0}, 3, 0, 2},
        {{2.0, 1.0, inf}, 3, 0, 3},
        // A NaN off the diagonal spreads into the pivot of the next row.
        {{0.0, 4.0, nan, 1.0, 4.0, 0.0}, 2, 1, 2},
    };
    for (const Case& c : cases) {
        std::vector<double> band = c.band;
        EXPECT_EQ(solve::band_factor(c.n, c.hw, band), c.bad);
    }
}

// Hooks count rows from 0, unlike the pivot number band_factor returns. Factoring goes down the
// rows and the upper solve goes up, because each unknown needs those below it. The lower solve has
// to come first, as the upper one works on its result.
TEST(BandElimination, HooksSeeEveryRowInOrder) {
    Band b = random_band(9, 2, 7);
    std::vector<int> rows;
    ASSERT_EQ(solve::band_factor(9, 2, b.a, [&](int r) { rows.push_back(r); }), 0);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    rows.clear();
    std::vector<double> x(9, 1.0);
    solve::band_solve_lower(9, 2, b.a, 1, x, 1);
    solve::band_solve_upper(9, 2, b.a, 1, x, 1, [&](int r) { rows.push_back(r); });
    EXPECT_EQ(rows, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

}  // namespace
