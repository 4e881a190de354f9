#pragma once
// Gaussian elimination without pivoting in a band stored by rows.
//
// Storage: row l (0-based, l = 0..n-1) of an n x n matrix with half band width hw occupies
// band[l*(2*hw+1) .. (l+1)*(2*hw+1)-1]; its position p holds the coefficient of column
// l + p - hw, so position hw holds the diagonal. Positions whose column lies outside
// 0..n-1 are never read. Right-hand sides: rhs[l*ldrhs + k] is row l of column k.
//
// The routines serve diagonally dominant systems, whose pivots are positive without any
// row exchange: a pivot that is not positive and finite is a computational failure.
#include <functional>
#include <span>

namespace solve {

// Called with the 0-based row just finished (progress display); may be empty.
using RowHook = std::function<void(int row)>;

// Factors the band in place into a unit lower factor (its multipliers stored left of the
// diagonal) and an upper factor (the diagonal and the positions right of it).
// Returns 0 when done, or k > 0 when the pivot of row k (1-based) is zero, negative or not
// finite; the band is then left partly reduced.
// Throws std::invalid_argument when n or hw is negative or band is too short.
int band_factor(int n, int hw, std::span<double> band, const RowHook& on_row = {});

// Replaces rhs by L^-1 rhs (the forward reduction of the right-hand sides) for the factor
// of band_factor. Throws std::invalid_argument on bad sizes (ldrhs < nrhs, short arrays).
void band_solve_lower(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                      int ldrhs);

// Replaces rhs by U^-1 rhs (the backward substitution) for the factor of band_factor;
// on_row is called for the rows in the order they are finished (n-1 down to 0).
void band_solve_upper(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                      int ldrhs, const RowHook& on_row = {});

// Both substitutions: rhs becomes the solution of A x = rhs for the factor of band_factor.
void band_solve(int n, int hw, std::span<const double> band, int nrhs, std::span<double> rhs,
                int ldrhs);

}  // namespace solve
