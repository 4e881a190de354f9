/*
 * Picks one of three formulas by r = sqrt(w*w + reaction), because the exact form divides by 1 -
 * exp(-2r), which vanishes at r = 0; for w = reaction = 0 the series gives 1, 1 and 2.
 */
#include "solve/exp_fit_coef.h"

#include <cmath>

namespace solve {

StencilCoef exp_fit_coef(double w, double reaction) {
    double t = w * w + reaction;
    if (t < 0.0) t = 0.0;
    const double r = std::sqrt(t);
    StencilCoef c;
    if (r <= 0.001) {
        const double p = 1.0 + t / 6.0;
        c.c_plus = (1.0 - w + w * w / 2.0) / p;
        c.c_minus = (1.0 + w + w * w / 2.0) / p;
        c.c_diag = 2.0 * (1.0 + t / 2.0) / p;
    } else if (r <= 11.0) {
        const double g = std::exp(-2.0 * r);
        const double q = 1.0 - g;
        c.c_diag = 2.0 * r * (1.0 + g) / q;
        c.c_plus = 2.0 * r * std::exp(-r - w) / q;
        c.c_minus = 2.0 * r * std::exp(w - r) / q;
    } else {
        // The exponent is |w| - r rewritten, which avoids subtracting two nearly equal numbers
        // when reaction is small.
        const double x = std::exp(-reaction / (std::fabs(w) + r));
        c.c_diag = 2.0 * r;
        if (w < 0.0) {
            c.c_minus = 0.0;
            c.c_plus = 2.0 * r * x;
        } else {
            c.c_plus = 0.0;
            c.c_minus = 2.0 * r * x;
        }
    }
    return c;
}

}  // namespace solve
