/*
 * Sets up a linear least-squares fit of the stations' sval by sample columns 1 to ng - 1, with
 * column 0 entering at a fixed coefficient of 1, and sums the squared residuals for given
 * coefficients.
 */
#include "scale_groups/fit.h"

namespace scale_groups {

NormalEquations build_normal_equations(const Samples& samples, std::span<const Station> stations, int ng) {
    NormalEquations eq;
    eq.nf = ng - 1;
    for (int m = 1; m <= eq.nf; ++m) {
        for (int k = 1; k <= eq.nf; ++k) {
            double s = 0.0;
            for (std::size_t l = 0; l < stations.size(); ++l)
                s += static_cast<double>(samples.at(l, m)) * static_cast<double>(samples.at(l, k));
            // Stored by columns with stride LD: m = 2, k = 1 goes to index 1, m = 1, k = 2 to
            // index LD. With nf above LD, columns would overlap.
            eq.g[static_cast<std::size_t>((k - 1) * NormalEquations::LD + (m - 1))] = s;
        }
        double s = 0.0;
        for (std::size_t l = 0; l < stations.size(); ++l)
            s += (static_cast<double>(stations[l].sval) - static_cast<double>(samples.at(l, 0))) *
                 static_cast<double>(samples.at(l, m));
        eq.b[static_cast<std::size_t>(m - 1)] = s;
    }
    return eq;
}

double trial_error(const Samples& samples, std::span<const Station> stations, std::span<const double> x, int nf) {
    double error = 0.0;
    for (std::size_t l = 0; l < stations.size(); ++l) {
        // Model minus sval, the opposite sign to the right-hand side b; squaring removes the
        // difference.
        double d = static_cast<double>(samples.at(l, 0)) - static_cast<double>(stations[l].sval);
        for (int m = 1; m <= nf; ++m) d += static_cast<double>(samples.at(l, m)) * x[static_cast<std::size_t>(m - 1)];
        error += d * d;
    }
    return error;
}

}  // namespace scale_groups
