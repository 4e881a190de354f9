// The parts of the balance that the fixture does not reach: the balance-error rules, the
// sides and orientations of an open-boundary part, and the region of a single cell.
#include <gtest/gtest.h>

#include "balance/mass_balance.h"

namespace {

using balance::Balance;
using balance::BalanceError;

TEST(BalanceError, WhenTheReportShowsTheErrorTheRelativeErrorAndTheWarning) {
    struct Case {
        float net, outsum;
        int nb;
        bool inform5;
        std::optional<float> error, relative;
        bool warning;
    };
    const Case cases[] = {
        // Exactly 10 per cent gives no warning; 10.01 gives it.
        {1.0f, 10.0f, 0, false, -1.0f, 10.0f, false},
        {10.01f, 100.0f, 0, false, -10.01f, 10.01f, true},
        // In single precision: 0.3 (0.300000012) times 100 is 30.0000019, over 3 10.0000010,
        // a warning; the quotient taken in one step would be 10.0.
        {0.3f, 3.0f, 0, false, -0.3f, 10.000001f, true},
        // NET*100 beyond single precision: the quotient (about 50) is still reported.
        {1.0e38f, 2.0e38f, 0, false, -1.0e38f, 50.0f, true},
        {-2.5f, 10.0f, 0, false, 2.5f, -25.0f, true},
        // |NET| equal to |OUTSUM|, or OUTSUM 0: the warning without the relative error.
        {-4.0f, 4.0f, 0, false, 4.0f, std::nullopt, true},
        {0.0f, 0.0f, 0, false, -0.0f, std::nullopt, true},
        // B-points: nothing; with INFORM5.AUX the relative error without the error line.
        {1.0f, 10.0f, 3, false, std::nullopt, std::nullopt, false},
        {1.0f, 10.0f, 3, true, std::nullopt, 10.0f, false},
        {5.0f, 10.0f, 3, true, std::nullopt, 50.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.net << " " << c.outsum << " NB " << c.nb << " INFORM5 " << c.inform5);
        Balance b;
        b.net = c.net;
        b.outsum = c.outsum;
        const BalanceError e = balance::balance_error(b, c.nb, c.inform5);
        EXPECT_EQ(e.error, c.error);
        EXPECT_EQ(e.relative, c.relative);
        EXPECT_EQ(e.warning, c.warning);
    }
}

TEST(BalanceError, APartThatLetsMassInGrowsNetAndLeavesOutsum) {
    Balance b;
    b.net = 10.0f;
    b.outsum = 5.0f;
    balance::add_part_output(b, -3.0f);
    EXPECT_EQ(b.net, 13.0f);
    EXPECT_EQ(b.outsum, 5.0f);
    balance::add_part_output(b, 2.0f);
    EXPECT_EQ(b.net, 11.0f);
    EXPECT_EQ(b.outsum, 7.0f);
}

// A basin of 5 x 5 knots of the given codes, the concentration I*10 + J, BGS 0, H 1 km,
// DEPTH 1 m and a DISP whose diffusion factor DISP*1.0E-6*8.64 is 1.
balance::Basin basin_with(std::vector<std::string> rows) {
    balance::Basin b;
    b.grid = {5, 5};
    b.code = model::Plane<int>(b.grid);
    b.concentration = model::Plane<float>(b.grid);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            b.code.at(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] - '0';
            b.concentration.at(i, j) = static_cast<float>(i * 10 + j);
        }
    b.h = 1.0f;
    b.disp = 1.0e6f / 8.64f;  // DISP*1.0E-6*8.64 = 1
    b.bgs = 0.0f;
    b.depth = 1.0f;
    return b;
}

TEST(PartOutput, TheInnerNeighbourAndTheCurrentAcrossThePart) {
    const balance::Basin b = basin_with({"00000", "09990", "01110", "02220", "00000"});
    balance::Currents c{model::Plane<float>(b.grid, 0.0f), model::Plane<float>(b.grid, 0.0f)};
    // Along J (DJ 1): the inner neighbour of (2,J) is (3,J) (SIGN -1); diffusion -(C(2,J) -
    // C(3,J)) = +10 each.
    const model::CellSegment row2{2, 2, 0, 1, 1, 2};
    EXPECT_FLOAT_EQ(balance::part_output(b, c, row2), 30.0f);
    // The current along J is U; 2 cm/s at (2,3), C = 23, H*0.864 = 0.864, SIGN -1.
    c.u.at(2, 3) = 2.0f;
    c.v.at(2, 3) = 100.0f;  // not across this part
    EXPECT_FLOAT_EQ(balance::part_output(b, c, row2), 30.0f - 2.0f * 23.0f * 0.864f);
    // Row 4: (5,J) is land, so the inner neighbour is (3,J) on the other side, SIGN +1.
    const model::CellSegment row4{4, 2, 0, 1, 1, 2};
    c.u.at(4, 2) = 1.0f;
    EXPECT_FLOAT_EQ(balance::part_output(b, c, row4), -30.0f + 1.0f * 42.0f * 0.864f);
}

TEST(PartOutput, APartAlongIUsesTheVelocityAlongJ) {
    const balance::Basin b = basin_with({"00000", "09110", "09110", "09110", "00000"});
    balance::Currents c{model::Plane<float>(b.grid, 0.0f), model::Plane<float>(b.grid, 0.0f)};
    // DI 1, DJ 0: the inner neighbour of (I,2) is (I,3); (I,1) is not needed.
    const model::CellSegment column2{2, 2, 1, 0, 1, 2};
    c.v.at(3, 2) = 1.0f;
    c.u.at(3, 2) = 100.0f;
    EXPECT_FLOAT_EQ(balance::part_output(b, c, column2), 3.0f - 1.0f * 32.0f * 0.864f);
}

TEST(PartOutput, KnotsOfCode0Or1AndKnotsOutsideTheGridAreSkipped) {
    const balance::Basin b = basin_with({"90009", "00000", "01110", "00000", "90009"});
    const balance::Currents c{model::Plane<float>(b.grid, 1.0f), model::Plane<float>(b.grid, 1.0f)};
    EXPECT_EQ(balance::part_output(b, c, {3, 1, 0, 1, 1, 4}), 0.0f);  // codes 0 and 1 only
    EXPECT_EQ(balance::part_output(b, c, {0, 1, 0, 1, 1, 6}), 0.0f);  // a row outside the grid
    // Corner knots of code 9 whose inner neighbour lies outside the grid: (1,1) along J takes
    // (2,1), land, so (0,1), outside; (5,5) along J takes (6,5), outside.
    EXPECT_EQ(balance::part_output(b, c, {1, 1, 0, 1, 4, 0}), 0.0f);
    EXPECT_EQ(balance::part_output(b, c, {5, 5, 0, 1, 1, 0}), 0.0f);
}

TEST(TransformSum, ASingleBlockOfFourWaterKnotsIsOneCell) {
    balance::Basin b = basin_with({"00000", "02200", "02200", "00000", "00000"});
    b.bgs = 1.0f;
    const balance::TransformSum s = balance::transform_sum(b);
    EXPECT_EQ(s.cells, 1);
    EXPECT_DOUBLE_EQ(s.sum, 0.25 * (22 + 23 + 32 + 33) - 1.0);
    EXPECT_EQ(balance::region_area(s.cells, 2.0f), 4.0f);
    // With depths: the cell takes the relative depth of its first corner (2,2) only.
    b.rel_depth = model::Plane<float>(b.grid, 3.0f);
    b.rel_depth->at(2, 2) = 0.5f;
    EXPECT_DOUBLE_EQ(balance::transform_sum(b).sum, (0.25 * (22 + 23 + 32 + 33) - 1.0) * 0.5);
}

TEST(SumInputs, FixedInputsReturnToKgPerDayAndTakeTheRelativeDepthOfTheirKnot) {
    balance::Basin b = basin_with({"00000", "01110", "01110", "01110", "00000"});
    b.disp = 1.0e5f;
    b.depth = 10.0f;
    balance::InputSources s;
    // tovel0 writes an input q as q*QFACT = q*1.0E10/(DEPTH*86400)/DISP: back to q.
    const float qfact = 1.0e10f / (10.0f * 86400.0f) / 1.0e5f;
    s.q_points = {{3, 3, 36.0f * qfact, 0}, {9, 9, 1.0f, 0}};
    EXPECT_NEAR(balance::sum_inputs(b, s).totin, 36.0f + 1.0f * 8.64f, 1.0e-4f);
    // With the depths, times the relative depth of (3,3); a point outside the grid has none
    // and is skipped.
    b.rel_depth = model::Plane<float>(b.grid, 1.0f);
    b.rel_depth->at(3, 3) = 0.25f;
    EXPECT_NEAR(balance::sum_inputs(b, s).totin, 9.0f, 1.0e-4f);
}

TEST(SumInputs, ASumBeyondSinglePrecisionIsARunErrorNamingTheFile) {
    balance::Basin b = basin_with({"00000", "01110", "01110", "01110", "00000"});
    balance::InputSources s;
    s.flow_points = {{2, 2, 3.0e38f}, {2, 3, 3.0e38f}};
    try {
        balance::sum_inputs(b, s);
        FAIL() << "no error";
    } catch (const records::RunError& e) {
        EXPECT_STREQ(e.what(), "SUBFLX.AUX: the total input is beyond single precision");
    }
}

}  // namespace
