#include "scale_groups/nonneg_solve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace scale_groups {

namespace {

constexpr double PIVOT_EPS = 1.0e-10;     // relative pivot tolerance of every solve
constexpr double FIXED_DIAGONAL = 100.0;  // diagonal of a fixed component in a reduced system
constexpr double RELEASE_EPS = 1.0e-10;   // a gradient below this, relative to its terms, is 0
constexpr int MAX_RELEASES = 20;

}  // namespace

void qp_gradient(int ld, std::span<const double> b, std::span<const double> g,
                 std::span<const double> x, std::span<double> w, int n) {
    const auto nn = static_cast<std::size_t>(n), lld = static_cast<std::size_t>(ld);
    for (std::size_t i = 0; i < nn; ++i) {
        double s = -b[i];
        for (std::size_t j = 0; j < nn; ++j) s += g[j * lld + i] * x[j];
        w[i] = s;
    }
}

void fix_nonpositive(std::span<double> x, std::span<int> fixed, int n) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        fixed[i] = 0;
        if (x[i] <= 0.0) {
            fixed[i] = 1;
            x[i] = 0.0;
        }
    }
}

void interpolate_step(std::span<double> x, std::span<const double> z, std::span<int> fixed, int n) {
    const auto nn = static_cast<std::size_t>(n);
    double alpha = 1.0;
    std::size_t p = nn;
    for (std::size_t i = 0; i < nn; ++i) {
        if (fixed[i] == 1 || !(z[i] < 0.0)) continue;
        const double t = x[i] / (x[i] - z[i]);
        if (t <= alpha) {
            alpha = t;
            p = i;
        }
    }
    for (std::size_t i = 0; i < nn; ++i)
        if (fixed[i] != 1) x[i] = x[i] + alpha * (z[i] - x[i]);
    if (p < nn) {
        // Exactly 0: a rounding remainder would free the component again at the next pass.
        fixed[p] = 1;
        x[p] = 0.0;
    }
}

int nonneg_solve(int ld, std::span<const double> b, std::span<const double> g,
                 std::span<double> x, int n) {
    if (n < 1 || n > 4 || ld < n) throw std::invalid_argument("nonneg_solve: N must be 1..4 and LD at least N");
    const auto nn = static_cast<std::size_t>(n), lld = static_cast<std::size_t>(ld);
    if (b.size() < nn || x.size() < nn || g.size() < lld * (nn - 1) + nn)
        throw std::invalid_argument("nonneg_solve: B, G or X is shorter than its sizes");
    std::vector<double> work(nn * nn), w(nn);
    std::vector<int> fixed(nn, 0);

    // The unconstrained solution first.
    for (std::size_t i = 0; i < nn; ++i) x[i] = b[i];
    for (std::size_t j = 0; j < nn; ++j)
        for (std::size_t i = 0; i < nn; ++i) work[j * nn + i] = g[j * lld + i];
    int ierr = gauss_solve(x.first(nn), work, n, 1, PIVOT_EPS);
    if (ierr < 0) return -1;
    bool nonnegative = true;
    for (std::size_t i = 0; i < nn; ++i) nonnegative = nonnegative && x[i] >= 0.0;
    if (nonnegative) return ierr;

    // The system reduced to the free components, solved into w (the fixed ones come out
    // exactly 0); false on a zero pivot.
    auto solve_reduced = [&]() {
        std::fill(work.begin(), work.end(), 0.0);
        for (std::size_t i = 0; i < nn; ++i) work[i * nn + i] = FIXED_DIAGONAL;
        for (std::size_t i = 0; i < nn; ++i)
            for (std::size_t j = 0; j < nn; ++j)
                if (fixed[i] == 0 && fixed[j] == 0) work[i * nn + j] = g[i * lld + j];
        for (std::size_t j = 0; j < nn; ++j) w[j] = fixed[j] == 0 ? b[j] : 0.0;
        return gauss_solve(w, work, n, 1, PIVOT_EPS) >= 0;
    };
    // The rounding level of gradient component i: a fixed component whose gradient is not
    // below it cannot lower the objective (a copy of a free column, say), and releasing it
    // would only cycle.
    auto gradient_noise = [&](std::size_t i) {
        double s = std::fabs(b[i]);
        for (std::size_t j = 0; j < nn; ++j) s += std::fabs(g[j * lld + i] * x[j]);
        return RELEASE_EPS * s;
    };

    // Every release is followed by at most n+1 solves, so this bound is reached only by a
    // cycle; it ends the loop as the release bound does.
    const int max_solves = (MAX_RELEASES + 1) * (n + 1);
    int solves = 0;
    int iter = 0;
    fix_nonpositive(x, fixed, n);
    for (;;) {
        // The free set is re-solved at every step, whatever the size of the gradient.
        if (++solves > max_solves) return MAX_RELEASES + 1;
        if (!solve_reduced()) return -1;
        bool negative = false;
        for (std::size_t i = 0; i < nn; ++i) negative = negative || w[i] < 0.0;
        if (negative) {
            interpolate_step(x, w, fixed, n);
            fix_nonpositive(x, fixed, n);
            continue;
        }
        for (std::size_t i = 0; i < nn; ++i) x[i] = w[i];
        fix_nonpositive(x, fixed, n);
        qp_gradient(ld, b, g, x, w, n);

        // Release test: free the first fixed component along which the objective still falls.
        ++iter;
        ierr = iter;
        if (iter > MAX_RELEASES) return ierr;
        std::size_t release = nn;
        for (std::size_t i = 0; i < nn && release == nn; ++i)
            if (fixed[i] == 1 && w[i] < -gradient_noise(i)) release = i;
        if (release == nn) return ierr;
        fixed[release] = 0;
    }
}

}  // namespace scale_groups
