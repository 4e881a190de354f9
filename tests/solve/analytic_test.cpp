// The fields of tovel2 against analytic solutions, through ZAGA.AUX.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "model/zaga.h"

namespace {

using solve_test::Solver;
using solve_test::Zaton;

// Half a unit of the last digit of an E10.4 field holding `v` (mantissa 0.dddd), and a
// little more for the solver's own rounding.
double zaga_rounding(double v) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(v))) + 1.0 - 4.0);
    return 0.5 * unit * 1.02;
}

std::vector<model::Trial> run_and_read(Solver& s, int kount) {
    s.run();
    return model::read_zaga(s.machine.dir / "ZAGA.AUX", kount);
}

// A channel one knot wide along I between two B-points, a current along it and no decay:
// the exact stencil gives x(s) = VA + (VB - VA)(e^(2Ws) - 1)/(e^(2WN) - 1) at the knots.
TEST(Tovel2Analytic, ChannelBetweenTwoBPointsFollowsTheExponentialProfile) {
    const int n = 20;  // the B-points at s = 0 and s = N, knots s = 1..N-1 between them
    for (float velocity : {0.4f, -0.4f, 0.05f, 5.0f}) {
        Zaton z = Zaton::basin(n + 3, 3, '0');
        for (int s = 1; s < n; ++s) z.code(2 + s, 2) = '1';
        z.code(2, 2) = '4';
        z.code(2 + n, 2) = '4';
        const float va = 10.0f, vb = 100.0f;
        z.b = {{2, 2, va, 0}, {2 + n, 2, vb, 0}};
        Solver solver(z);
        solver.machine.dir.write("DRAGA.AUX", solve_test::draga_text(n + 3, 3, velocity, 0.0f));
        const auto trials = run_and_read(solver, n - 1);
        ASSERT_EQ(trials.size(), 1u);
        const std::vector<float>& x = trials[0].blocks[0].values;
        // W = U*H/(2*DISP) with H = 1.0E5 cm and DISP = 1.0E5 cm^2/s, as the solver forms it.
        const double w = static_cast<double>(0.5f * velocity);
        for (int s = 1; s < n; ++s) {
            const double exact = va + (vb - va) * std::expm1(2 * w * s) / std::expm1(2 * w * n);
            EXPECT_NEAR(x[static_cast<std::size_t>(s - 1)], exact, zaga_rounding(exact)) << "U " << velocity << " s " << s;
        }
    }
}

// A basin of 63 x 63 interior knots with a group-0 Q-point in its middle, knot (33,33).
constexpr int SIDE = 65, MIDDLE = 33, KOUNT = 63 * 63;
int knot(int i, int j) { return (i - 2) * 63 + (j - 1); }  // 1-based KNOT_NUMBER

Zaton point_source_basin(float kappa) {
    Zaton z = Zaton::basin(SIDE, SIDE);
    // REACTION = LAMBDA*H^2/(2*DISP) per direction, so kappa^2 = 2*REACTION = LAMBDA*H^2/DISP.
    z.lambda = kappa * kappa * z.disp / 1.0e10f;
    z.q = {{MIDDLE, MIDDLE, 1000.0f, 0}};
    return z;
}

TEST(Tovel2Analytic, PointSourceFollowsTheBesselSolution) {
    const float kappa = 0.3f;
    Solver s(point_source_basin(kappa));
    const auto trials = run_and_read(s, KOUNT);
    ASSERT_EQ(trials.size(), 1u);
    const std::vector<float>& x = trials[0].blocks[0].values;
    const auto exact = [&](double s) {
        return 1000.0 / (2 * std::numbers::pi) * std::cyl_bessel_k(0.0, static_cast<double>(kappa) * s);
    };
    // The five-point stencil is slightly anisotropic: about +3 % along the axes at 2 mesh
    // widths, -2 % along the diagonals, 1 % further out.
    constexpr double FEW_PER_CENT = 0.04;
    for (int d = 2; d <= 15; ++d) {
        for (const auto& [i, j] : {std::pair{MIDDLE + d, MIDDLE}, {MIDDLE - d, MIDDLE}, {MIDDLE, MIDDLE + d},
                                   {MIDDLE, MIDDLE - d}})
            EXPECT_NEAR(x[static_cast<std::size_t>(knot(i, j) - 1)], exact(d), FEW_PER_CENT * exact(d)) << "s " << d;
        if (d <= 10)
            EXPECT_NEAR(x[static_cast<std::size_t>(knot(MIDDLE + d, MIDDLE + d) - 1)], exact(d * std::sqrt(2.0)),
                        FEW_PER_CENT * exact(d * std::sqrt(2.0)))
                << "diagonal " << d;
    }
}

TEST(Tovel2Analytic, UniformCurrentGivesTheDownstreamUpstreamRatio) {
    Solver s(point_source_basin(0.3f));
    const float velocity = 0.2f;  // W = 0.1 along I
    s.machine.dir.write("DRAGA.AUX", solve_test::draga_text(SIDE, SIDE, velocity, 0.0f));
    const auto trials = run_and_read(s, KOUNT);
    const std::vector<float>& x = trials[0].blocks[0].values;
    const double w = static_cast<double>(0.5f * velocity);
    for (int d = 1; d <= 15; ++d) {
        const double down = x[static_cast<std::size_t>(knot(MIDDLE + d, MIDDLE) - 1)];
        const double up = x[static_cast<std::size_t>(knot(MIDDLE - d, MIDDLE) - 1)];
        // Each value is rounded to four digits in ZAGA.AUX: the ratio to about 1e-3.
        EXPECT_NEAR(down / up, std::exp(2 * w * d), 1.1e-3 * std::exp(2 * w * d)) << "s " << d;
        // Across the current the field stays symmetric.
        EXPECT_EQ(x[static_cast<std::size_t>(knot(MIDDLE, MIDDLE + d) - 1)],
                  x[static_cast<std::size_t>(knot(MIDDLE, MIDDLE - d) - 1)]);
    }
}

}  // namespace
