#include "scale_groups/nonneg_solve.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using scale_groups::gauss_solve;
using scale_groups::nonneg_solve;

// A least-squares problem as the fit builds it: samples A (stations x unknowns), targets r,
// normal equations G = A'A (leading dimension 5) and B = A'r.
struct Problem {
    int n = 0, m = 0;
    std::vector<double> a;  // a[l*n + k]
    std::vector<double> r;
    std::vector<double> g = std::vector<double>(25, 0.0);
    std::vector<double> b = std::vector<double>(5, 0.0);

    double A(int l, int k) const { return a[static_cast<std::size_t>(l * n + k)]; }
    void build_normal_equations() {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                double s = 0.0;
                for (int l = 0; l < m; ++l) s += A(l, i) * A(l, j);
                g[static_cast<std::size_t>(j * 5 + i)] = s;
            }
            double s = 0.0;
            for (int l = 0; l < m; ++l) s += r[static_cast<std::size_t>(l)] * A(l, i);
            b[static_cast<std::size_t>(i)] = s;
        }
    }
    long double rss(const std::vector<double>& x) const {
        long double s = 0.0L;
        for (int l = 0; l < m; ++l) {
            long double d = -static_cast<long double>(r[static_cast<std::size_t>(l)]);
            for (int k = 0; k < n; ++k) d += static_cast<long double>(A(l, k)) * x[static_cast<std::size_t>(k)];
            s += d * d;
        }
        return s;
    }
    long double target_norm() const {
        long double s = 0.0L;
        for (double v : r) s += static_cast<long double>(v) * v;
        return s;
    }
};

// Solves G_SS y = B_S in long double with partial pivoting; false when singular.
bool solve_subset(const Problem& p, unsigned subset, std::vector<double>& x) {
    std::vector<int> idx;
    for (int k = 0; k < p.n; ++k)
        if (subset & (1u << k)) idx.push_back(k);
    const int s = static_cast<int>(idx.size());
    std::vector<std::vector<long double>> m(static_cast<std::size_t>(s), std::vector<long double>(static_cast<std::size_t>(s + 1)));
    // Equilibrated (unit diagonal), so that columns of very different size are not taken
    // for a singular system.
    std::vector<long double> d(static_cast<std::size_t>(s));
    for (int i = 0; i < s; ++i) {
        const long double gii = p.g[static_cast<std::size_t>(idx[i] * 5 + idx[i])];
        if (!(gii > 0.0L)) return false;
        d[i] = 1.0L / std::sqrt(gii);
    }
    const long double largest = 1.0L;
    for (int i = 0; i < s; ++i) {
        for (int j = 0; j < s; ++j) m[i][j] = d[i] * d[j] * p.g[static_cast<std::size_t>(idx[j] * 5 + idx[i])];
        m[i][s] = d[i] * p.b[static_cast<std::size_t>(idx[i])];
    }
    for (int k = 0; k < s; ++k) {
        int best = k;
        for (int i = k + 1; i < s; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[best][k])) best = i;
        if (!(std::fabs(m[best][k]) > 1e-12L * largest)) return false;
        std::swap(m[k], m[best]);
        for (int i = k + 1; i < s; ++i) {
            const long double f = m[i][k] / m[k][k];
            for (int j = k; j <= s; ++j) m[i][j] -= f * m[k][j];
        }
    }
    std::vector<long double> y(static_cast<std::size_t>(s));
    for (int i = s - 1; i >= 0; --i) {
        long double t = m[i][s];
        for (int j = i + 1; j < s; ++j) t -= m[i][j] * y[j];
        y[i] = t / m[i][i];
    }
    for (int i = 0; i < s; ++i) y[i] *= d[i];
    x.assign(static_cast<std::size_t>(p.n), 0.0);
    long double ymax = 0.0L;
    for (long double v : y) ymax = std::max(ymax, std::fabs(v));
    for (int i = 0; i < s; ++i) {
        if (y[i] < -1e-12L * ymax) return false;  // infeasible
        x[static_cast<std::size_t>(idx[i])] = static_cast<double>(std::max(y[i], 0.0L));
    }
    return true;
}

// The feasible optimum over every subset of free components (the empty one is X = 0).
long double brute_force_rss(const Problem& p, std::vector<double>& best_x) {
    best_x.assign(static_cast<std::size_t>(p.n), 0.0);
    long double best = p.rss(best_x);
    for (unsigned subset = 1; subset < (1u << p.n); ++subset) {
        std::vector<double> x;
        if (!solve_subset(p, subset, x)) continue;
        const long double v = p.rss(x);
        if (v < best) { best = v; best_x = x; }
    }
    return best;
}

enum class Kind { WellScaled, Small, Large, MixedScale, DuplicateColumn, ScaledCopy, FewStations, ZeroColumn };

Problem random_problem(std::mt19937& rng, Kind kind) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> unknowns(1, 4);
    Problem p;
    p.n = unknowns(rng);
    if ((kind == Kind::DuplicateColumn || kind == Kind::ScaledCopy) && p.n < 2) p.n = 2;
    p.m = kind == Kind::FewStations ? std::uniform_int_distribution<int>(1, p.n)(rng)
                                    : std::uniform_int_distribution<int>(p.n + 1, 12)(rng);
    const double scale = kind == Kind::Small ? 1e-6 : kind == Kind::Large ? 1e4 : 1.0;
    const bool signed_samples = unit(rng) < 0.3;
    p.a.resize(static_cast<std::size_t>(p.n * p.m));
    for (int l = 0; l < p.m; ++l) {
        for (int k = 0; k < p.n; ++k) {
            // Mixed: columns from 1 down to 1e-9, as groups of very different strength give.
            const double s = kind == Kind::MixedScale ? scale * std::pow(1e-3, k) : scale;
            p.a[static_cast<std::size_t>(l * p.n + k)] =
                static_cast<float>(s * (signed_samples ? unit(rng) * 2.0 - 1.0 : unit(rng)));
        }
    }
    if (kind == Kind::DuplicateColumn || kind == Kind::ScaledCopy || kind == Kind::ZeroColumn) {
        const int from = 0, to = p.n - 1;
        const double c = kind == Kind::ScaledCopy ? 3.0 : kind == Kind::ZeroColumn ? 0.0 : 1.0;
        for (int l = 0; l < p.m; ++l) p.a[static_cast<std::size_t>(l * p.n + to)] = c * p.A(l, from);
    }
    // Targets from factors of either sign, plus noise: many optima lie on the bounds.
    std::vector<double> truth(static_cast<std::size_t>(p.n));
    for (int k = 0; k < p.n; ++k)
        truth[static_cast<std::size_t>(k)] =
            (unit(rng) * 4.0 - 1.5) * (kind == Kind::MixedScale ? std::pow(1e3, k) : 1.0);
    p.r.resize(static_cast<std::size_t>(p.m));
    for (int l = 0; l < p.m; ++l) {
        double s = 0.0;
        for (int k = 0; k < p.n; ++k) s += p.A(l, k) * truth[static_cast<std::size_t>(k)];
        p.r[static_cast<std::size_t>(l)] = static_cast<float>(s + scale * 0.3 * (unit(rng) - 0.5));
    }
    p.build_normal_equations();
    return p;
}

TEST(NonnegSolve, AgreesWithBruteForceOnRandomProblems) {
    std::mt19937 rng(20261218);
    const Kind kinds[] = {Kind::WellScaled, Kind::Small, Kind::Large, Kind::MixedScale,
                          Kind::DuplicateColumn, Kind::ScaledCopy, Kind::FewStations, Kind::ZeroColumn};
    int compared = 0, on_bound = 0;
    for (Kind kind : kinds) {
        for (int trial = 0; trial < 80; ++trial) {
            Problem p = random_problem(rng, kind);
            const std::vector<double> g0 = p.g, b0 = p.b;
            std::vector<double> x(static_cast<std::size_t>(p.n), -7.0);
            const int ierr = nonneg_solve(5, p.b, p.g, x, p.n);  // every call must return
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " trial " << trial
                                            << " n " << p.n << " m " << p.m << " ierr " << ierr);
            EXPECT_EQ(p.g, g0);
            EXPECT_EQ(p.b, b0);
            ASSERT_GE(ierr, -1);
            ASSERT_LE(ierr, 21);
            if (kind == Kind::ZeroColumn) {
                EXPECT_EQ(ierr, -1);  // a zero row and column: an exact zero pivot
                continue;
            }
            if (ierr < 0) {
                // Only a matrix that is singular in exact arithmetic may fail.
                EXPECT_TRUE(kind == Kind::DuplicateColumn || kind == Kind::ScaledCopy ||
                            kind == Kind::FewStations);
                continue;
            }
            for (double v : x) EXPECT_GE(v, 0.0);
            std::vector<double> best_x;
            const long double best = brute_force_rss(p, best_x);
            const long double got = p.rss(x);
            EXPECT_LE(got, best + 1e-9L * p.target_norm() + 1e-300L)
                << "rss " << static_cast<double>(got) << " optimum " << static_cast<double>(best);
            if (kind == Kind::WellScaled || kind == Kind::Small || kind == Kind::Large ||
                kind == Kind::MixedScale) {
                // A unique optimum: the factors themselves agree, each to its own scale.
                const double rnorm = std::sqrt(static_cast<double>(p.target_norm()));
                for (int k = 0; k < p.n; ++k) {
                    double anorm = 0.0;
                    for (int l = 0; l < p.m; ++l) anorm += p.A(l, k) * p.A(l, k);
                    const double bx = best_x[static_cast<std::size_t>(k)];
                    EXPECT_NEAR(x[static_cast<std::size_t>(k)], bx, 1e-6 * (bx + rnorm / std::sqrt(anorm)));
                }
                for (double v : best_x) on_bound += v == 0.0;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
    EXPECT_GT(on_bound, 50);  // the constraint was active often enough to test the loop
}

// The active-set loop exactly as first laid down, with only the exact zero of the component
// that the interpolation fixes: the free set is re-solved only while some free gradient
// reaches the absolute tolerance 1e-8, and any fixed component with a negative gradient is
// released. On well-scaled problems the solver must give the same X and code.
int nonneg_solve_as_laid_down(std::span<const double> b, std::span<const double> g, std::span<double> x, int n) {
    std::vector<double> work(static_cast<std::size_t>(n * n)), w(static_cast<std::size_t>(n));
    std::vector<int> fixed(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) x[i] = b[i];
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) work[j * n + i] = g[j * 5 + i];
    int ierr = scale_groups::gauss_solve(x.first(n), work, n, 1, 1e-10);
    if (ierr < 0) return ierr;
    bool nonnegative = true;
    for (int i = 0; i < n; ++i) nonnegative = nonnegative && x[i] >= 0.0;
    if (nonnegative) return ierr;
    int iter = 0;
    enum { FixAndTest, Release, Reduced } step = FixAndTest;
    for (int guard = 0; guard < 10000; ++guard) {
        if (step == FixAndTest) {
            scale_groups::fix_nonpositive(x, fixed, n);
            scale_groups::qp_gradient(5, b, g, x, w, n);
            step = Release;
            for (int i = 0; i < n; ++i)
                if (fixed[i] == 0 && std::fabs(w[i]) >= 1e-8) step = Reduced;
        } else if (step == Release) {
            ierr = ++iter;
            if (iter > 20) return ierr;
            int release = -1;
            for (int i = 0; i < n && release < 0; ++i)
                if (fixed[i] == 1 && w[i] < 0.0) release = i;
            if (release < 0) return ierr;
            fixed[release] = 0;
            step = Reduced;
        } else {
            std::fill(work.begin(), work.end(), 0.0);
            for (int i = 0; i < n; ++i) work[i * n + i] = 100.0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (fixed[i] == 0 && fixed[j] == 0) work[i * n + j] = g[i * 5 + j];
            for (int j = 0; j < n; ++j) w[j] = fixed[j] == 0 ? b[j] : 0.0;
            if (scale_groups::gauss_solve(w, work, n, 1, 1e-10) < 0) return -1;
            bool negative = false;
            for (int i = 0; i < n; ++i) negative = negative || w[i] < 0.0;
            if (negative) {
                scale_groups::interpolate_step(x, w, fixed, n);
                step = FixAndTest;
            } else {
                for (int i = 0; i < n; ++i) x[i] = w[i];
                scale_groups::fix_nonpositive(x, fixed, n);
                scale_groups::qp_gradient(5, b, g, x, w, n);
                step = Release;
            }
        }
    }
    return -99;  // did not end
}

TEST(NonnegSolve, WellScaledProblemsGiveTheResultOfTheLoopAsLaidDown) {
    std::mt19937 rng(4103);
    int constrained = 0;
    for (Kind kind : {Kind::WellScaled, Kind::Large}) {
        for (int trial = 0; trial < 1000; ++trial) {
            const Problem p = random_problem(rng, kind);
            std::vector<double> x(static_cast<std::size_t>(p.n)), y(static_cast<std::size_t>(p.n));
            const int ierr = nonneg_solve(5, p.b, p.g, x, p.n);
            const int expected = nonneg_solve_as_laid_down(p.b, p.g, y, p.n);
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " trial " << trial);
            ASSERT_NE(expected, -99);
            EXPECT_EQ(ierr, expected);
            EXPECT_EQ(x, y);
            constrained += expected > 0;
        }
    }
    EXPECT_GT(constrained, 500);  // most problems went through the active-set loop
}

TEST(NonnegSolve, SmallSamplesReachTheOptimumInsteadOfStoppingOnTheGradient) {
    // Samples near 1e-6 make every gradient far below any absolute tolerance; the optimum
    // still has the second factor at 0 and the first at the least-squares value on its own.
    Problem p;
    p.n = 2;
    p.m = 3;
    p.a = {1e-6, 1e-6, 2e-6, 1e-6, 3e-6, 0.5e-6};
    p.r = {3e-6, 1e-6, 6e-6};
    p.build_normal_equations();
    std::vector<double> x(2);
    const int ierr = nonneg_solve(5, p.b, p.g, x, 2);
    ASSERT_GE(ierr, 1);
    std::vector<double> best_x;
    brute_force_rss(p, best_x);
    EXPECT_NEAR(x[0], best_x[0], 1e-9);
    EXPECT_NEAR(x[1], best_x[1], 1e-9);
    EXPECT_EQ(x[1], 0.0);
}

TEST(NonnegSolve, EdgeCases) {
    std::vector<double> g(25, 0.0), b(5, 0.0), x(4);
    // Non-negative unconstrained solution: returned at once with code 0.
    g[0] = 2.0; g[6] = 4.0; b[0] = 2.0; b[1] = 2.0;
    EXPECT_EQ(nonneg_solve(5, b, g, x, 2), 0);
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], 0.5);
    // One unknown with B < 0: fixed at 0, nothing to release, one pass.
    g[0] = 3.0; b[0] = -1.0;
    EXPECT_EQ(nonneg_solve(5, b, g, x, 1), 1);
    EXPECT_EQ(x[0], 0.0);
    // A zero row and column: the first elimination meets a zero pivot.
    std::fill(g.begin(), g.end(), 0.0);
    g[0] = 1.0; b[0] = 1.0; b[1] = 1.0;
    EXPECT_EQ(nonneg_solve(5, b, g, x, 2), -1);
    // Bad input is kept apart from a failed solve: no unknowns, more than four, LD below N.
    EXPECT_THROW(nonneg_solve(5, b, g, x, 0), std::invalid_argument);
    EXPECT_THROW(nonneg_solve(5, b, g, x, 5), std::invalid_argument);
    EXPECT_THROW(nonneg_solve(1, b, g, x, 2), std::invalid_argument);
}

double residual_ratio(const std::vector<double>& a0, const std::vector<double>& y,
                      const std::vector<double>& r0, int m) {
    double worst = 0.0, anorm = 0.0, ynorm = 0.0;
    for (double v : a0) anorm = std::max(anorm, std::fabs(v));
    for (double v : y) ynorm = std::max(ynorm, std::fabs(v));
    for (int i = 0; i < m; ++i) {
        double s = -r0[static_cast<std::size_t>(i)];
        for (int j = 0; j < m; ++j) s += a0[static_cast<std::size_t>(j * m + i)] * y[static_cast<std::size_t>(j)];
        worst = std::max(worst, std::fabs(s));
    }
    return worst / (anorm * ynorm * m * 1e-16 + 1e-300);
}

TEST(GaussSolve, CompletePivotingSolvesPermutedSystems) {
    // Largest elements off the diagonal force row and column exchanges at every step.
    const std::vector<double> a0 = {0.0, 1.0, 9.0, 2.0,   5.0, 0.0, 1.0, 3.0,
                                    1.0, 8.0, 0.0, 2.0,   7.0, 1.0, 2.0, 0.5};
    const std::vector<double> r0 = {1.0, -2.0, 3.0, 0.25};
    std::vector<double> a = a0, r = r0;
    EXPECT_EQ(gauss_solve(r, a, 4, 1, 1e-10), 0);
    EXPECT_LT(residual_ratio(a0, r, r0, 4), 30.0);

    // Two right-hand sides at once, the second one twice the first.
    a = a0;
    r = r0;
    for (double v : r0) r.push_back(2.0 * v);
    EXPECT_EQ(gauss_solve(r, a, 4, 2, 1e-10), 0);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r[static_cast<std::size_t>(4 + i)], 2.0 * r[static_cast<std::size_t>(i)]);
}

TEST(GaussSolve, FailuresAndWarnings) {
    std::vector<double> a = {1.0, 2.0, 2.0, 4.0}, r = {1.0, 1.0};
    EXPECT_EQ(gauss_solve(r, a, 2, 1, 1e-10), -2);  // exactly singular: the pivot of step 2 is 0
    a = {0.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(gauss_solve(r, a, 2, 1, 1e-10), -1);  // already at step 1
    // Bad input is not a zero pivot: no equations, a negative count, arrays too short.
    EXPECT_THROW(gauss_solve(r, a, 0, 1, 1e-10), std::invalid_argument);
    EXPECT_THROW(gauss_solve(r, a, 2, -1, 1e-10), std::invalid_argument);
    EXPECT_THROW(gauss_solve(r, a, 3, 1, 1e-10), std::invalid_argument);
    a = {1.0, 0.0, 0.0, 1e-11};
    r = {1.0, 1e-11};
    EXPECT_EQ(gauss_solve(r, a, 2, 1, 1e-10), 1);  // small pivot at step 2: a warning
    EXPECT_DOUBLE_EQ(r[0], 1.0);
    EXPECT_DOUBLE_EQ(r[1], 1.0);
}

}  // namespace
