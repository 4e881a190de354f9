#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/zaton.h"

#include "scale_groups/fit.h"
#include "scale_groups/stations.h"
#include "scale_groups/traces.h"

namespace {

using scale_groups::Samples;
using scale_groups::Station;
using scale_groups::StationGrid;

// A grid from rows of knot codes; knots of code 1 numbered in row order.
StationGrid grid_of(const std::vector<std::string>& rows) {
    StationGrid grid;
    grid.nx = static_cast<int>(rows.size());
    grid.ny = static_cast<int>(rows.front().size());
    std::vector<int> codes;
    for (const auto& r : rows)
        for (char c : r) codes.push_back(c - '0');
    grid.knot_number.assign(codes.size(), 0);
    grid.kount = model::number_knots(codes, grid.knot_number);
    return grid;
}

TEST(KnotNumbering, CodeOneKnotsInRowOrder) {
    const StationGrid grid = grid_of({"00000", "01110", "01010", "00000"});
    EXPECT_EQ(grid.kount, 5);
    EXPECT_EQ(grid.knot(2, 2), 1);
    EXPECT_EQ(grid.knot(2, 3), 2);
    EXPECT_EQ(grid.knot(2, 4), 3);
    EXPECT_EQ(grid.knot(3, 2), 4);
    EXPECT_EQ(grid.knot(3, 3), 0);
    EXPECT_EQ(grid.knot(3, 4), 5);
}

TEST(StationSampling, KnotNeighboursAndUnusable) {
    // Row 3 holds boundary knots (code 2); (4,4) has only diagonal numbered neighbours.
    const StationGrid grid = grid_of({"000000",
                                      "011110",
                                      "012210",
                                      "000020",
                                      "000000"});
    // Numbers: (2,2..5) = 1..4, (3,2) = 5, (3,5) = 6.
    const std::vector<float> fbuf = {1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f};
    struct Case { int i, j; std::optional<float> value; };
    const Case cases[] = {
        {2, 3, 2.0f},                       // on a knot: its value
        {3, 5, 32.0f},
        {3, 3, (2.0f + 16.0f) / 2.0f},      // (2,3) and (3,2): two numbered neighbours
        {3, 4, (4.0f + 32.0f) / 2.0f},      // (2,4) and (3,5)
        {4, 4, std::nullopt},               // numbered knots only on the diagonals
        {4, 5, 32.0f},                      // one neighbour, (3,5)
        {1, 1, std::nullopt},               // frame corner: neighbours outside or unnumbered
        {1, 2, 1.0f},                       // frame knot next to (2,2)
        {0, 3, std::nullopt},               // outside the grid
        {6, 1, std::nullopt},
        {3, 0, std::nullopt},
        {3, 7, std::nullopt},
        {-40, 99, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "station (" << c.i << "," << c.j << ")");
        const auto got = scale_groups::sample_station(grid, fbuf, c.i, c.j);
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.value);
        }
    }
}

TEST(StationSampling, ColumnLeavesUnusableStationsAtZero) {
    StationGrid grid = grid_of({"0000", "0110", "0000"});
    grid.stations = {{2, 2, 1.0f}, {9, 9, 1.0f}, {2, 3, 1.0f}};
    Samples samples(grid.stations.size());
    samples.at(1, 1) = 0.0f;
    const std::vector<float> col1 = {3.0f, 5.0f}, col2 = {7.0f, 11.0f};
    const auto usable = scale_groups::sample_column(grid, col1, 0, samples);
    scale_groups::sample_column(grid, col2, 1, samples);
    EXPECT_EQ(usable, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(samples.at(0, 0), 3.0f);
    EXPECT_EQ(samples.at(2, 1), 11.0f);
    EXPECT_EQ(samples.at(1, 0), 0.0f);
    EXPECT_EQ(samples.at(1, 1), 0.0f);
}

TEST(NormalEquations, SumsOverStationsAndTrialError) {
    // Three stations, base column and two groups; station 3 unusable (all samples 0).
    const std::vector<Station> stations = {{1, 1, 5.0f}, {1, 2, 3.0f}, {9, 9, 2.0f}};
    Samples s(3);
    s.at(0, 0) = 1.0f; s.at(0, 1) = 2.0f; s.at(0, 2) = 1.0f;
    s.at(1, 0) = 0.5f; s.at(1, 1) = 1.0f; s.at(1, 2) = 3.0f;
    const auto eq = scale_groups::build_normal_equations(s, stations, 3);
    EXPECT_EQ(eq.nf, 2);
    EXPECT_DOUBLE_EQ(eq.g[0], 2.0 * 2.0 + 1.0 * 1.0);  // G(1,1)
    EXPECT_DOUBLE_EQ(eq.g[1], 2.0 * 1.0 + 1.0 * 3.0);  // G(2,1)
    EXPECT_DOUBLE_EQ(eq.g[5], eq.g[1]);                 // G(1,2), leading dimension 5
    EXPECT_DOUBLE_EQ(eq.g[6], 1.0 + 9.0);               // G(2,2)
    EXPECT_DOUBLE_EQ(eq.b[0], (5.0 - 1.0) * 2.0 + (3.0 - 0.5) * 1.0);
    EXPECT_DOUBLE_EQ(eq.b[1], (5.0 - 1.0) * 1.0 + (3.0 - 0.5) * 3.0);

    const std::vector<double> x = {1.0, 0.5};
    const double d1 = 1.0 - 5.0 + 2.0 * 1.0 + 1.0 * 0.5;
    const double d2 = 0.5 - 3.0 + 1.0 * 1.0 + 3.0 * 0.5;
    EXPECT_DOUBLE_EQ(scale_groups::trial_error(s, stations, x, 2), d1 * d1 + d2 * d2 + 2.0 * 2.0);
    // Without groups the error is that of the base field alone.
    EXPECT_DOUBLE_EQ(scale_groups::trial_error(s, stations, {}, 0), 16.0 + 6.25 + 4.0);
    EXPECT_EQ(scale_groups::build_normal_equations(s, stations, 1).nf, 0);
}

TEST(TraceCoefficients, VelocityAcrossTheSegment) {
    model::CurrentField currents{model::GridField(3, 4), model::GridField(3, 4)};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) {
            currents.u.at(i, j) = 1.0f * static_cast<float>(10 * i + j);
            currents.v.at(i, j) = -2.0f * static_cast<float>(10 * i + j);
        }
    // H 2 km = 2e5 cm, DISP 1e5 cm^2/s: the coefficient is 2|v|.
    const auto along_i = scale_groups::trace_of_segment({1, 2, 1, 0, 1, 2}, currents, 3, 4, 2.0f, 1.0e5f);
    EXPECT_EQ(along_i.trace_coef, (std::vector<float>{48.0f, 88.0f, 128.0f}));  // V, sign dropped
    const auto along_j = scale_groups::trace_of_segment({3, 1, 0, 1, 1, 3}, currents, 3, 4, 2.0f, 1.0e5f);
    EXPECT_EQ(along_j.trace_coef, (std::vector<float>{62.0f, 64.0f, 66.0f, 68.0f}));  // U
    const auto diagonal = scale_groups::trace_of_segment({1, 1, 1, 1, 2, 1}, currents, 3, 4, 2.0f, 1.0e5f);
    EXPECT_EQ(diagonal.trace_coef, (std::vector<float>{22.0f, 66.0f}));  // U at (1,1), (3,3)
    // Knots past the grid get 0, keeping one value per knot.
    const auto past = scale_groups::trace_of_segment({2, 4, 0, 1, 1, 2}, currents, 3, 4, 2.0f, 1.0e5f);
    EXPECT_EQ(past.trace_coef, (std::vector<float>{48.0f, 0.0f, 0.0f}));
    // Without a current field every coefficient is 0.
    const auto still = scale_groups::trace_of_segment({1, 1, 0, 1, 1, 3}, std::nullopt, 3, 4, 2.0f, 1.0e5f);
    EXPECT_EQ(still.trace_coef, std::vector<float>(4, 0.0f));
}

}  // namespace
