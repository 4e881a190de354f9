#include "solve/exp_fit_coef.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using solve::exp_fit_coef;

TEST(ExpFitCoef, ValuesOfTheThreeBranches) {
    struct Case { double w, reaction, c_plus, c_minus, c_diag; };
    // (1,0): e^-1/sinh 1, e/sinh 1, 2 cosh 1/sinh 1.
    const Case cases[] = {
        {0.0, 0.0, 1.0, 1.0, 2.0},
        {1.0, 0.0, 0.3130353, 2.3130353, 2.6260707},
        {-1.0, 0.0, 2.3130353, 0.3130353, 2.6260707},
        {20.0, 0.0, 0.0, 40.0, 40.0},
        {-20.0, 0.0, 40.0, 0.0, 40.0},
        {0.0005, 0.0, 0.9995001, 1.0005001, 2.0000002},
        // W = 0, REACTION 1: R/sinh R on both sides, 2R cosh R/sinh R on the diagonal.
        {0.0, 1.0, 0.8509181, 0.8509181, 2.6260707},
        // Large R without current: only the upstream side (W >= 0: the - side) is kept.
        {0.0, 400.0, 0.0, 40.0 * std::exp(-20.0), 40.0},
    };
    for (const Case& c : cases) {
        const auto r = exp_fit_coef(c.w, c.reaction);
        EXPECT_NEAR(r.c_plus, c.c_plus, 1e-6) << c.w << " " << c.reaction;
        EXPECT_NEAR(r.c_minus, c.c_minus, 1e-6) << c.w << " " << c.reaction;
        EXPECT_NEAR(r.c_diag, c.c_diag, 1e-6) << c.w << " " << c.reaction;
    }
}

TEST(ExpFitCoef, WithoutReactionTheDiagonalIsTheSumOfTheNeighbours) {
    for (double w : {-30.0, -11.0, -2.0, -0.3, -0.0004, 0.0, 0.0004, 0.3, 2.0, 11.0, 30.0}) {
        const auto r = exp_fit_coef(w, 0.0);
        EXPECT_NEAR(r.c_diag, r.c_plus + r.c_minus, 1e-9 * r.c_diag) << w;
        if (w > 0) {
            EXPECT_GT(r.c_minus, r.c_plus) << "upstream side weighs more, w = " << w;
        }
        if (w < 0) {
            EXPECT_GT(r.c_plus, r.c_minus) << "upstream side weighs more, w = " << w;
        }
    }
}

// The coefficients on either side of a branch limit: the same W, R a hair below and above.
void expect_continuous_at(double r_limit, double w, double relative) {
    const double below = r_limit * (1.0 - 1e-12), above = r_limit * (1.0 + 1e-12);
    const auto a = exp_fit_coef(w, below * below - w * w);
    const auto b = exp_fit_coef(w, above * above - w * w);
    const double scale = a.c_diag;
    EXPECT_NEAR(a.c_plus, b.c_plus, relative * scale) << "R " << r_limit << " W " << w;
    EXPECT_NEAR(a.c_minus, b.c_minus, relative * scale) << "R " << r_limit << " W " << w;
    EXPECT_NEAR(a.c_diag, b.c_diag, relative * scale) << "R " << r_limit << " W " << w;
}

TEST(ExpFitCoef, ContinuousAcrossTheBranchLimits) {
    // Series to exact at R = 0.001: the series drops terms of order W^3 and T^2.
    for (double w : {0.0, 0.0005, -0.0005, 0.000999, -0.000999}) expect_continuous_at(0.001, w, 1e-9);
    // Exact to asymptotic at R = 11: the dropped downstream coefficient is below
    // 2R e^(-R) / C_DIAG = e^(-11), about 1.7e-5 of the diagonal.
    for (double w : {0.0, 3.0, -3.0, 10.9, -10.9, 11.0 * (1 - 1e-12)}) expect_continuous_at(11.0, w, 2e-5);
}

TEST(ExpFitCoef, ExactBranchReproducesBothExponentials) {
    // x = e^(m s) with m = W +- R solves x'' - 2W x' - REACTION x = 0, and the three-point
    // relation C- e^(-m) + C+ e^(m) = C_DIAG holds for it.
    struct Case { double w, reaction; };
    const Case cases[] = {{0.0, 0.01}, {0.2, 0.0}, {-0.2, 0.0}, {1.5, 0.3}, {-4.0, 2.0},
                          {0.0011, 0.0}, {0.0, 120.0}, {10.0, 20.0}, {-0.05, 1e-4}};
    for (const Case& c : cases) {
        const double r = std::sqrt(c.w * c.w + c.reaction);
        ASSERT_GT(r, 0.001);
        ASSERT_LE(r, 11.0);
        const auto k = exp_fit_coef(c.w, c.reaction);
        for (double m : {c.w + r, c.w - r}) {
            EXPECT_NEAR(k.c_minus * std::exp(-m) + k.c_plus * std::exp(m), k.c_diag, 1e-12 * k.c_diag)
                << "W " << c.w << " REACTION " << c.reaction << " m " << m;
        }
    }
}

TEST(ExpFitCoef, NegativeTIsTakenAsZero) {
    EXPECT_TRUE(solve::reaction_is_below_minus_w2(0.5, -1.0));
    EXPECT_FALSE(solve::reaction_is_below_minus_w2(0.5, -0.25));
    const auto r = exp_fit_coef(0.5, -1.0);
    EXPECT_DOUBLE_EQ(r.c_plus, 1.0 - 0.5 + 0.125);
    EXPECT_DOUBLE_EQ(r.c_minus, 1.0 + 0.5 + 0.125);
    EXPECT_DOUBLE_EQ(r.c_diag, 2.0);
}

TEST(ExpFitCoef, SmallReactionIsNotLostInDoublePrecision) {
    // A reaction number of 1e-9 changes the diagonal by 2e-9/3: single precision would drop it.
    const auto r = exp_fit_coef(0.0, 1e-9);
    EXPECT_GT(r.c_diag - (r.c_plus + r.c_minus), 0.9e-9);
}

}  // namespace
