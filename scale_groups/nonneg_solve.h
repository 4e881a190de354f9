#pragma once
// Non-negative least squares on the normal equations: the minimum of 1/2 X'GX - B'X over
// X >= 0, by an active-set method whose linear systems are solved by Gaussian elimination
// with complete pivoting. All arithmetic in double precision; at most a handful of unknowns.
#include <span>

#include "scale_groups/gauss_solve.h"

namespace scale_groups {

// W(i) = -B(i) + sum_j G(i,j) X(j); G column after column with leading dimension ld.
void qp_gradient(int ld, std::span<const double> b, std::span<const double> g,
                 std::span<const double> x, std::span<double> w, int n);

// Frees every component, then fixes (and sets to exactly 0) each one that is not positive.
void fix_nonpositive(std::span<double> x, std::span<int> fixed, int n);

// Moves the free components of X toward Z as far as they all stay non-negative and fixes the
// component that reaches 0 first (the later index on a tie), setting it to exactly 0.
// Precondition: some free Z(i) is negative.
void interpolate_step(std::span<double> x, std::span<const double> z, std::span<int> fixed, int n);

// Solves G X = B under X >= 0 for n (1..4, at most ld) unknowns; G is ld x n, column after
// column, and only its leading n x n block is used; B and G are left unchanged.
// Throws std::invalid_argument when n is outside 1..4, ld < n or a span is too short.
// Returns -1 when a linear system meets a pivot of exactly 0 (no usable X); otherwise X holds
// the solution, every component 0 or positive, and the value is 0 (or the warning step of
// gauss_solve) when the unconstrained solution was already non-negative, else the number of
// passes through the release test (at most 21, which also ends any cycle).
int nonneg_solve(int ld, std::span<const double> b, std::span<const double> g,
                 std::span<double> x, int n);

}  // namespace scale_groups
