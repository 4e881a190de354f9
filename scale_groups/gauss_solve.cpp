// Gaussian elimination with complete pivoting for the small systems of the group fit.
#include "scale_groups/gauss_solve.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace scale_groups {

int gauss_solve(std::span<double> r, std::span<double> a, int m, int nrhs, double eps) {
    if (m < 1 || nrhs < 0) throw std::invalid_argument("gauss_solve: M must be at least 1 and NRHS not negative");
    const auto mm = static_cast<std::size_t>(m);
    if (a.size() < mm * mm || r.size() < mm * static_cast<std::size_t>(nrhs))
        throw std::invalid_argument("gauss_solve: A or R is shorter than its sizes");
    // 1-based element (i, j) of A and element i of right-hand side k, column after column.
    auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>((j - 1) * m + (i - 1))]; };
    auto R = [&](int k, int i) -> double& { return r[static_cast<std::size_t>((k - 1) * m + (i - 1))]; };

    int ierr = 0;
    // The first pivot: the largest element in storage order, a later one only when larger.
    double piv = 0.0;
    int prow = 1, pcol = 1;
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i)
            if (std::fabs(A(i, j)) > piv) { piv = std::fabs(A(i, j)); prow = i; pcol = j; }
    const double tol = eps * piv;

    for (int k = 1; k <= m; ++k) {
        if (piv <= 0.0) return -k;
        if (ierr == 0 && piv <= tol) ierr = k - 1;
        const double pivot = A(prow, pcol);
        const double inverse = 1.0 / pivot;
        for (int h = 1; h <= nrhs; ++h) {
            const double t = R(h, prow) * inverse;
            R(h, prow) = R(h, k);
            R(h, k) = t;
        }
        if (k == m) break;
        // Pivot column to position k, in rows k..m; pivot row to position k, scaled.
        for (int i = k; i <= m; ++i) std::swap(A(i, k), A(i, pcol));
        for (int j = k; j <= m; ++j) {
            const double t = A(prow, j);
            A(prow, j) = A(k, j);
            A(k, j) = t * inverse;
        }
        A(k, k) = static_cast<double>(pcol - k);  // the column offset, for the back substitution
        // Elimination below row k; the next pivot is the largest updated element, row by row.
        piv = 0.0;
        prow = k + 1;
        pcol = k + 1;
        for (int i = k + 1; i <= m; ++i) {
            for (int j = k + 1; j <= m; ++j) {
                A(i, j) = A(i, j) - A(i, k) * A(k, j);
                if (std::fabs(A(i, j)) > piv) { piv = std::fabs(A(i, j)); prow = i; pcol = j; }
            }
        }
        for (int h = 1; h <= nrhs; ++h)
            for (int i = k + 1; i <= m; ++i) R(h, i) = R(h, i) - A(i, k) * R(h, k);
    }

    // Back substitution, undoing the column exchange of each step as it goes.
    for (int i = m - 1; i >= 1; --i) {
        const int q = static_cast<int>(A(i, i));
        for (int h = 1; h <= nrhs; ++h) {
            double t = R(h, i);
            for (int j = i + 1; j <= m; ++j) t -= A(i, j) * R(h, j);
            R(h, i) = R(h, i + q);
            R(h, i + q) = t;
        }
    }
    return ierr;
}

}  // namespace scale_groups
