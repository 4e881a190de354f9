// The numbers of the preparation: the grid frame, DISP, LAMBDA, QFACT, the input limit and
// the background taken from the concentrations; and the texts that carry numbers in columns.
#include "prepare/conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prepare/messages.h"
#include "region_support.h"

namespace {

using prepare_test::point_at;

// A scale within 0.01 of 1, both ends included, counts as no scaling. Anything farther off
// applies, and so do 0 and negative values.
TEST(Conversion, TheGridFrame) {
    for (const float s : {1.0f, 0.99f, 1.01f}) EXPECT_FALSE(prepare::scale_applies(s)) << s;
    for (const float s : {0.98f, 1.02f, 0.0f, -1.0f}) EXPECT_TRUE(prepare::scale_applies(s)) << s;

    prepare::Preparation p;
    p.xa = 10.0f;
    p.yb = 20.0f;
    float x = 13.5f, y = 18.0f;
    prepare::to_grid_frame(p, x, y);  // COSA 1, SINA 0: unchanged
    EXPECT_EQ(x, 13.5f);
    EXPECT_EQ(y, 18.0f);

    // A quarter turn about (XA, YB) = (10, 20) fixes the sign of SINA: the offset (1, 0) has to
    // become (0, -1), while the opposite sign would give y = 21.
    p.cosa = 0.0f;
    p.sina = 1.0f;
    x = 11.0f;
    y = 20.0f;
    prepare::to_grid_frame(p, x, y);  // (XA+1, YB) to (XA, YB-1)
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 19.0f);

    // With no turn and the pivot at the origin, the scale is the sole effect left: 4 * 0.5 = 2.
    // One call converts both the points and the water samples, and the concentration cw must come
    // through unscaled.
    p.cosa = 1.0f;
    p.sina = 0.0f;
    p.xa = p.yb = 0.0f;
    p.scale = 0.5f;
    p.points = {point_at(prepare::S_POINT, 0, 0)};
    p.points[0].xp = 4.0f;
    p.points[0].yp = -2.0f;
    p.water = {{6.0f, 8.0f, 1.0f, 0, 0}};
    prepare::points_to_grid_frame(p);
    EXPECT_EQ(p.points[0].xp, 2.0f);
    EXPECT_EQ(p.points[0].yp, -1.0f);
    EXPECT_EQ(p.water[0].xw, 3.0f);
    EXPECT_EQ(p.water[0].yw, 4.0f);
    EXPECT_EQ(p.water[0].cw, 1.0f);
}

TEST(Conversion, DispersionExtinctionAndInputs) {
    // 4000**1.33333 / 1000: the exponent is 1.33333, not 4/3 (which would give 63.496).
    EXPECT_NEAR(prepare::dispersion(0.01f, 1.0f), std::pow(4000.0, 1.33333) / 1000.0, 1e-4);
    // The tolerance is narrower than the gap of about 0.0017 between the two exponents, so a
    // change to 4/3 fails here.
    EXPECT_NEAR(prepare::dispersion(0.01f, 1.0f), 63.4943, 1e-3);
    // The half-life is in days and the rate per second: ln 2 / 86400 = 8.0225E-6, and a thirtieth
    // of that for 30 days.
    EXPECT_NEAR(prepare::extinction_rate(1.0f), 8.0225e-6, 1e-9);
    EXPECT_NEAR(prepare::extinction_rate(30.0f), 2.674179e-7, 1e-12);
    // The factor falls with the product of its arguments: 1E10 / 86400 / (25 * 50) = 92.5926.
    EXPECT_NEAR(prepare::input_factor(25.0f, 50.0f), 92.5926, 1e-3);
    // LIMIT with H 1 km, DEPTH 25 m and a half-life of 30 days.
    EXPECT_NEAR(prepare::input_limit(1.0f, 25.0f, prepare::extinction_rate(30.0f)), 5.7762e8, 1e4);
}

// The result is the index of the first input above the limit, or empty. The Q_PLACED point holds
// 50 and is still passed over at the limits 5 and 10.
TEST(Conversion, TheFirstInputAboveTheLimit) {
    std::vector<prepare::Point> points = {point_at(prepare::Q_POINT, 0, 0, 1), point_at(prepare::Q_POINT, 0, 0, 0),
                                          point_at(prepare::Q_PLACED, 0, 0, 0), point_at(prepare::Q_POINT, 0, 0, 0)};
    points[1].qgiven = 2.0f;
    points[2].qgiven = 50.0f;
    points[3].qgiven = 10.0f;
    EXPECT_EQ(prepare::first_input_above(points, 5.0f), 3u);   // a group's point counts 1 kg/day
    EXPECT_EQ(prepare::first_input_above(points, 1.5f), 1u);
    EXPECT_EQ(prepare::first_input_above(points, 0.5f), 0u);
    EXPECT_FALSE(prepare::first_input_above(points, 10.0f));   // equal is not above
}

// Inputs are multiplied by QFACT (3 * 4 = 12), while B- and S-values lose BGS (25 - 10 = 15). A
// difference of exactly 0 keeps its point; a negative one sets kind to -1, and the returned
// indices name those points in list order.
TEST(Conversion, InputsAndTheBackground) {
    prepare::Preparation p;
    p.qfact = 4.0f;
    p.bgs = 10.0f;
    p.points = {point_at(prepare::Q_POINT, 0, 0, 0, 3.0f), point_at(prepare::Q_POINT, 0, 0, 2, 1.0f),
                point_at(prepare::S_POINT, 0, 0, 5, 25.0f), point_at(prepare::B_POINT, 0, 0, 1, 10.0f),
                point_at(prepare::B_POINT, 0, 0, 1, 9.5f), point_at(prepare::S_POINT, 0, 0, 0, 2.0f),
                point_at(prepare::B_POINT, 0, 0, 4, 40.0f)};
    p.points[6].from_open_boundary = true;  // its value is OBV - BGS already
    EXPECT_EQ(prepare::convert_inputs_and_subtract_background(p), (std::vector<std::size_t>{4, 5}));
    const std::vector<float> values = {12.0f, 4.0f, 15.0f, 0.0f, -0.5f, -8.0f, 40.0f};
    const std::vector<int> kinds = {0, 0, 2, 1, -1, -1, 1};
    for (std::size_t k = 0; k < values.size(); ++k) {
        EXPECT_EQ(p.points[k].val, values[k]) << k;
        EXPECT_EQ(p.points[k].kind, kinds[k]) << k;
    }
    // An S-point belongs to no input group, so the 5 it came with is cleared.
    EXPECT_EQ(p.points[2].group, 0);
}

TEST(Messages, NumbersInTheirColumns) {
    EXPECT_EQ(prepare::point_limit_line(), " The number of Bi+Qi+S data must be 600 at most.");
    // (10I4) over columns 33-40, then the comma in column 37 over the blank before J.
    EXPECT_EQ(prepare::skipped_point_line(5, 12), " the point with grid coordinates   5, 12  is skipped.");
    // The widest values that fit: J has three characters after the comma, so 999 is the largest
    // that leaves the comma in place.
    EXPECT_EQ(prepare::skipped_point_line(-3, 999), " the point with grid coordinates  -3,999  is skipped.");
    EXPECT_EQ(prepare::skipped_open_boundary_line(3, 5, 11, 13), " the open boundary from   3,  5 to  11, 13 is skipped.");
    // Two significant digits without the leading zero: 5.7762E8 becomes .58E+09.
    EXPECT_EQ(prepare::input_limit_line(5.7762e8f), "  An input at a Qi-points cannot be larger than .58E+09 kg/day.");
    EXPECT_EQ(prepare::skipped_b_point_line(3, 17), "               coordinates:   3, 17 is skipped. ");
    EXPECT_EQ(prepare::s_point_outside_line(1, 25), " S-point with the coordinates:  1, 25 is outside the frame. It is skipped.");
    EXPECT_EQ(prepare::q_point_shifted_line(2), " A Qi-point is shifted for 2 mesh step in order ");
    EXPECT_EQ(prepare::q_point_skipped_line(3, 4), " The Qi-point with grid coordinates   3,  4 is skipped");
    EXPECT_EQ(prepare::group_check_lines(3, 2, false),
              (std::vector<std::string>{" The number of groups of unestimated inputs is N = 3. It cannot",
                                        "      be larger than the number of S-points, i.e. N =   2."}));
    const std::vector<std::string> seven = prepare::group_check_lines(1, 0, true);
    // The flag for water samples adds five lines of advice to the two of the plain check. The
    // assertion stops the test before seven[6] could be read out of range.
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[1], "      be larger than the number of S-points, i.e. N =   0.");
    EXPECT_EQ(seven[6], "             RENAME the cose \"SW\" into \"\"SS\" or \"S\".");
}

}  // namespace
