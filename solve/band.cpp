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

namespace {

// Up to five right-hand-side values of one row held in registers.
template <int NRHS>
struct Acc {
    double a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    void load(const double* x) {
        a0 = x[0];
        if constexpr (NRHS > 1) a1 = x[1];
        if constexpr (NRHS > 2) a2 = x[2];
        if constexpr (NRHS > 3) a3 = x[3];
        if constexpr (NRHS > 4) a4 = x[4];
    }
    void reduce(double f, const double* x) {
        a0 -= f * x[0];
        if constexpr (NRHS > 1) a1 -= f * x[1];
        if constexpr (NRHS > 2) a2 -= f * x[2];
        if constexpr (NRHS > 3) a3 -= f * x[3];
        if constexpr (NRHS > 4) a4 -= f * x[4];
    }
    // Subtracts the sum that `other` gathered (see the substitutions below).
    void subtract(const Acc& other) {
        a0 -= other.a0;
        if constexpr (NRHS > 1) a1 -= other.a1;
        if constexpr (NRHS > 2) a2 -= other.a2;
        if constexpr (NRHS > 3) a3 -= other.a3;
        if constexpr (NRHS > 4) a4 -= other.a4;
    }
    void add(double f, const double* x) {
        a0 += f * x[0];
        if constexpr (NRHS > 1) a1 += f * x[1];
        if constexpr (NRHS > 2) a2 += f * x[2];
        if constexpr (NRHS > 3) a3 += f * x[3];
        if constexpr (NRHS > 4) a4 += f * x[4];
    }
    void store(double* x) const {
        x[0] = a0;
        if constexpr (NRHS > 1) x[1] = a1;
        if constexpr (NRHS > 2) x[2] = a2;
        if constexpr (NRHS > 3) x[3] = a3;
        if constexpr (NRHS > 4) x[4] = a4;
    }
    void divide(double d) {
        a0 /= d;
        if constexpr (NRHS > 1) a1 /= d;
        if constexpr (NRHS > 2) a2 /= d;
        if constexpr (NRHS > 3) a3 /= d;
        if constexpr (NRHS > 4) a4 /= d;
    }
};

// The forward reduction of NRHS columns (1..5), or of nrhs columns when NRHS is 0. Row m
// takes the updates of rows m - min(hw, m) .. m - 1; with NRHS given, every second update
// goes into a separate sum that is subtracted at the end, so that two chains of additions
// run side by side.
template <int NRHS>
void lower_rows(int n, int hw, const double* b, std::ptrdiff_t width, int nrhs, double* x, std::ptrdiff_t ld) {
    for (int m = 1; m < n; ++m) {
        const double* const row_m = b + m * width + hw;  // row_m[-d]: column m - d
        double* const xm = x + m * ld;
        if constexpr (NRHS > 0) {
            Acc<NRHS> acc, other;
            acc.load(xm);
            int d = std::min(hw, m);
            for (; d >= 2; d -= 2) {
                acc.reduce(row_m[-d], xm - d * ld);
                other.add(row_m[-d + 1], xm - (d - 1) * ld);
            }
            if (d == 1) acc.reduce(row_m[-1], xm - ld);
            acc.subtract(other);
            acc.store(xm);
        } else {
            for (int d = std::min(hw, m); d >= 1; --d) {
                const double f = row_m[-d];
                const double* const xl = xm - d * ld;
                for (int k = 0; k < nrhs; ++k) xm[k] -= f * xl[k];
            }
        }
    }
}

// The backward substitution, row l from n-1 down to 0, each taking the updates from row
// l + 1 upward (in two sums, as the forward reduction) and then dividing by its pivot.
template <int NRHS>
void upper_rows(int n, int hw, const double* b, std::ptrdiff_t width, int nrhs, double* x, std::ptrdiff_t ld,
                const RowHook& on_row) {
    for (int l = n - 1; l >= 0; --l) {
        const double* const row_l = b + l * width + hw;  // row_l[p]: column l + p
        double* const xl = x + l * ld;
        const int count = std::min(hw, n - 1 - l);
        if constexpr (NRHS > 0) {
            Acc<NRHS> acc, other;
            acc.load(xl);
            int p = 1;
            for (; p + 1 <= count; p += 2) {
                acc.reduce(row_l[p], xl + p * ld);
                other.add(row_l[p + 1], xl + (p + 1) * ld);
            }
            if (p == count) acc.reduce(row_l[p], xl + p * ld);
            acc.subtract(other);
            acc.divide(row_l[0]);
            acc.store(xl);
        } else {
            for (int p = 1; p <= count; ++p) {
                const double f = row_l[p];
                const double* const xp = xl + p * ld;
                for (int k = 0; k < nrhs; ++k) xl[k] -= f * xp[k];
            }
            for (int k = 0; k < nrhs; ++k) xl[k] /= row_l[0];
        }
        if (on_row) on_row(l);
    }
}

}  // namespace

void band_solve_lower(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                      int ldrhs) {
    check_band(n, hw, band.size());
    check_rhs(n, nrhs, rhs.size(), ldrhs);
    if (n == 0 || nrhs == 0) return;
    const std::ptrdiff_t width = 2 * hw + 1;
    switch (nrhs) {
        case 1: lower_rows<1>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs); break;
        case 2: lower_rows<2>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs); break;
        case 3: lower_rows<3>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs); break;
        case 4: lower_rows<4>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs); break;
        case 5: lower_rows<5>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs); break;
        default: lower_rows<0>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs); break;
    }
}

void band_solve_upper(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                      int ldrhs, const RowHook& on_row) {
    check_band(n, hw, band.size());
    check_rhs(n, nrhs, rhs.size(), ldrhs);
    if (n == 0) return;
    const std::ptrdiff_t width = 2 * hw + 1;
    switch (nrhs) {
        case 1: upper_rows<1>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs, on_row); break;
        case 2: upper_rows<2>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs, on_row); break;
        case 3: upper_rows<3>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs, on_row); break;
        case 4: upper_rows<4>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs, on_row); break;
        case 5: upper_rows<5>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs, on_row); break;
        default: upper_rows<0>(n, hw, band.data(), width, nrhs, rhs.data(), ldrhs, on_row); break;
    }
}

void band_solve(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                int ldrhs) {
    band_solve_lower(n, hw, band, nrhs, rhs, ldrhs);
    band_solve_upper(n, hw, band, nrhs, rhs, ldrhs);
}

}  // namespace solve
