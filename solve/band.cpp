#include "solve/band.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace solve {

namespace {

// Precondition: none; throws on sizes that do not describe a band of n rows.
void check_band(int n, int hw, std::size_t band_size) {
    if (n < 0) throw std::invalid_argument("band: negative order");
    if (hw < 0) throw std::invalid_argument("band: negative half width");
    if (band_size < static_cast<std::size_t>(n) * static_cast<std::size_t>(2 * hw + 1))
        throw std::invalid_argument("band: band array too short");
}

// Precondition: check_band passed; throws on right-hand sides that do not fit.
void check_rhs(int n, int nrhs, std::size_t rhs_size, int ldrhs) {
    if (nrhs < 0) throw std::invalid_argument("band: negative number of right-hand sides");
    if (ldrhs < std::max(1, nrhs)) throw std::invalid_argument("band: leading dimension too small");
    if (n > 0 && nrhs > 0 &&
        rhs_size < static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(ldrhs) +
                       static_cast<std::size_t>(nrhs))
        throw std::invalid_argument("band: right-hand side array too short");
}

// a[1..count] -= f * b[1..count]; unrolled so that the compiler can pair the operations.
inline void reduce_row(double* a, const double* b, double f, int count) {
    int k = 1;
    for (; k + 3 <= count; k += 4) {
        const double b0 = b[k], b1 = b[k + 1], b2 = b[k + 2], b3 = b[k + 3];
        a[k] -= f * b0;
        a[k + 1] -= f * b1;
        a[k + 2] -= f * b2;
        a[k + 3] -= f * b3;
    }
    for (; k <= count; ++k) a[k] -= f * b[k];
}

}  // namespace

int band_factor(int n, int hw, std::span<double> band, const RowHook& on_row) {
    check_band(n, hw, band.size());
    if (n == 0) return 0;
    const std::ptrdiff_t width = 2 * hw + 1;
    double* const b = band.data();
    for (int l = 0; l < n; ++l) {
        double* const row_l = b + l * width + hw;  // row_l[k]: column l + k
        const double pivot = row_l[0];
        if (!(pivot > 0.0) || !std::isfinite(pivot)) return l + 1;
        const int count = std::min(hw, n - 1 - l);
        for (int d = 1; d <= count; ++d) {
            double* const row_m = b + (l + d) * width + hw - d;  // row_m[k]: column l + k
            const double f = row_m[0] / pivot;
            row_m[0] = f;
            if (f != 0.0) reduce_row(row_m, row_l, f, count);
        }
        if (on_row) on_row(l);
    }
    return 0;
}

void band_solve_lower(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                      int ldrhs) {
    check_band(n, hw, band.size());
    check_rhs(n, nrhs, rhs.size(), ldrhs);
    if (n == 0 || nrhs == 0) return;
    const std::ptrdiff_t width = 2 * hw + 1;
    const double* const b = band.data();
    double* const x = rhs.data();
    for (int m = 1; m < n; ++m) {
        const double* const row_m = b + m * width + hw;  // row_m[-d]: column m - d
        double* const xm = x + static_cast<std::ptrdiff_t>(m) * ldrhs;
        const int count = std::min(hw, m);
        for (int d = 1; d <= count; ++d) {
            const double f = row_m[-d];
            if (f == 0.0) continue;
            const double* const xl = xm - static_cast<std::ptrdiff_t>(d) * ldrhs;
            for (int k = 0; k < nrhs; ++k) xm[k] -= f * xl[k];
        }
    }
}

void band_solve_upper(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                      int ldrhs, const RowHook& on_row) {
    check_band(n, hw, band.size());
    check_rhs(n, nrhs, rhs.size(), ldrhs);
    if (n == 0) return;
    const std::ptrdiff_t width = 2 * hw + 1;
    const double* const b = band.data();
    double* const x = rhs.data();
    for (int l = n - 1; l >= 0; --l) {
        const double* const row_l = b + l * width + hw;  // row_l[p]: column l + p
        double* const xl = x + static_cast<std::ptrdiff_t>(l) * ldrhs;
        const int count = std::min(hw, n - 1 - l);
        for (int p = 1; p <= count; ++p) {
            const double f = row_l[p];
            if (f == 0.0) continue;
            const double* const xp = xl + static_cast<std::ptrdiff_t>(p) * ldrhs;
            for (int k = 0; k < nrhs; ++k) xl[k] -= f * xp[k];
        }
        for (int k = 0; k < nrhs; ++k) xl[k] /= row_l[0];
        if (on_row) on_row(l);
    }
}

void band_solve(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                int ldrhs) {
    band_solve_lower(n, hw, band, nrhs, rhs, ldrhs);
    band_solve_upper(n, hw, band, nrhs, rhs, ldrhs);
}

}  // namespace solve
