#pragma once
// The exponentially fitted three-point coefficients of one direction of the stencil.
namespace solve {

struct StencilCoef {
    double c_plus = 0.0;   // neighbour on the + side (I+1 or J+1)
    double c_minus = 0.0;  // neighbour on the - side (I-1 or J-1)
    double c_diag = 0.0;   // share of the diagonal
};

// The coefficients that are exact for x'' - 2W x' - REACTION x = 0 on a mesh of unit width:
// a series for R = sqrt(W^2 + REACTION) <= 0.001, the exact form up to R = 11, and the
// upstream-only asymptotic form above. Precondition: W^2 + REACTION >= 0 (the caller takes
// a negative value as 0, see reaction_is_below_minus_w2).
StencilCoef exp_fit_coef(double w, double reaction);

// True when W^2 + REACTION < 0, which only a negative continuous extinction can cause.
inline bool reaction_is_below_minus_w2(double w, double reaction) { return w * w + reaction < 0.0; }

}  // namespace solve
