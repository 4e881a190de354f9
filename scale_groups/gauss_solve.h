#pragma once
// Gaussian elimination with complete pivoting, in double precision, for the handful of
// unknowns of the group fit.
#include <span>

namespace scale_groups {

// Solves A Y = R for `nrhs` right-hand sides. R holds m*nrhs values, right-hand side after
// right-hand side, and receives the solutions; A is the m x m matrix column after column and
// is destroyed. Returns 0, or K-1 when K is the first step whose pivot is not above eps times
// the largest element of A (a warning: the solution is computed all the same), or -K when the
// pivot of step K is exactly 0 (R is then unusable).
// Throws std::invalid_argument when m < 1, nrhs < 0 or A or R is shorter than their sizes.
int gauss_solve(std::span<double> r, std::span<double> a, int m, int nrhs, double eps);

}  // namespace scale_groups
