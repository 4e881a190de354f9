// The placement: S-points inside the frame, the spreading of B-points, the Q-points on
// interior knots, the group check and compaction, and the final knot codes.
#include "prepare/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "region_support.h"

namespace {

using model::Knot;
using prepare::Point;
using prepare_test::point_at;
using prepare_test::region_of;
using prepare_test::rows_of;
using Rows = std::vector<std::string>;

std::vector<int> kinds_of(const std::vector<Point>& points) {
    std::vector<int> kinds;
    for (const Point& pt : points) kinds.push_back(pt.kind);
    return kinds;
}

TEST(Placement, SPointsInsideTheFrameOnWater) {
    prepare::Preparation p = region_of({"00000000",
                                        "02345670",
                                        "08192220",
                                        "00000000"});
    const int S = prepare::S_POINT;
    p.points = {point_at(S, 2, 2), point_at(S, 2, 3), point_at(S, 2, 4), point_at(S, 2, 5), point_at(S, 2, 6),
                point_at(S, 2, 7), point_at(S, 3, 2), point_at(S, 3, 3), point_at(S, 3, 4), point_at(S, 3, 5),
                point_at(S, 1, 3), point_at(S, 3, 1), point_at(S, 30, 3), point_at(prepare::Q_POINT, 3, 3)};
    // Codes 2, 1 and 9 are accepted; 3 to 8, the frame and beyond are not.
    EXPECT_EQ(prepare::accept_s_points(p), (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 10, 11, 12}));
    EXPECT_EQ(kinds_of(p.points), (std::vector<int>{12, 2, 2, 2, 2, 2, 2, 12, 12, 12, 2, 2, 2, 0}));
}

TEST(Placement, BPointsSpreadOntoNeighbouringBoundaryKnots) {
    prepare::Preparation p = region_of({"0000000",
                                        "0424220",
                                        "0211120",
                                        "0211120",
                                        "0422240",
                                        "0000000"});
    const int H = prepare::B_HOLDS_KNOT, F = prepare::B_INFLOW_HOLDS_KNOT;
    p.points = {point_at(H, 2, 2, 1, 5.0f),   // a corner: copies onto (2,3), then (3,2)
                point_at(H, 2, 2, 2, 6.0f),   // a second point on that knot: not spread
                point_at(H, 2, 4, 3, 7.0f),   // next to the interior (3,4): not spread
                point_at(prepare::B_ON_INFLOW, 5, 2, 4),  // holds no knot: never spread
                point_at(F, 5, 6, 5, 8.0f)};  // copies onto (4,6), then (5,5)
    ASSERT_TRUE(prepare::spread_b_points(p));
    EXPECT_EQ(rows_of(p.code), (Rows{"0000000", "0444220", "0411120", "0211140", "0422440", "0000000"}));
    ASSERT_EQ(p.points.size(), 9u);
    const std::vector<Knot> cells = {{2, 3}, {3, 2}, {4, 6}, {5, 5}};
    const std::vector<int> kinds = {H, H, F, F}, groups = {1, 1, 5, 5};
    const std::vector<float> values = {5.0f, 5.0f, 8.0f, 8.0f};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Point& c = p.points[5 + k];
        EXPECT_EQ((Knot{c.i, c.j}), cells[k]) << k;
        EXPECT_EQ(c.kind, kinds[k]) << k;
        EXPECT_EQ(c.group, groups[k]) << k;
        EXPECT_EQ(c.val, values[k]) << k;
    }
}

TEST(Placement, SpreadingStopsAtSixHundredPoints) {
    const auto corner = [](std::size_t others) {
        prepare::Preparation p = region_of({"00000", "04220", "02120", "02220", "00000"});
        p.points.assign(others, point_at(prepare::S_POINT, 3, 3));
        p.points.push_back(point_at(prepare::B_HOLDS_KNOT, 2, 2));
        return p;
    };
    prepare::Preparation full = corner(597);  // 598 points and two copies: exactly 600
    EXPECT_TRUE(prepare::spread_b_points(full));
    EXPECT_EQ(full.points.size(), 600u);
    prepare::Preparation over = corner(598);
    EXPECT_FALSE(prepare::spread_b_points(over));
}

TEST(Placement, QPointsOntoInteriorKnots) {
    prepare::Preparation p = region_of({"0000000",
                                        "0222220",
                                        "0211120",
                                        "0211120",
                                        "0211120",
                                        "0222220",
                                        "0000000"});
    const int Q = prepare::Q_POINT;
    p.points = {point_at(Q, 3, 3),   // interior: stays
                point_at(Q, 6, 4),   // (I-1,J) is interior: one mesh step
                point_at(Q, 2, 2),   // no direct neighbour interior: the diagonal (3,3)
                point_at(Q, 3, 6),   // (3,5) is the first direct neighbour found
                point_at(Q, 1, 1),   // two mesh steps: (3,3)
                point_at(Q, 0, 4),   // outside the grid
                point_at(prepare::S_POINT, 2, 2)};
    prepare::drop_q_points_outside(p);
    const std::vector<prepare::QPlacement> placed = prepare::place_q_points(p);
    ASSERT_EQ(placed.size(), 5u);
    const std::vector<int> rings = {0, 1, 1, 1, 2};
    const std::vector<Knot> knots = {{3, 3}, {5, 4}, {3, 3}, {3, 5}, {3, 3}};
    for (std::size_t k = 0; k < placed.size(); ++k) {
        EXPECT_EQ(placed[k].index, k);
        EXPECT_EQ(placed[k].ring, rings[k]) << k;
        EXPECT_EQ((Knot{p.points[k].i, p.points[k].j}), knots[k]) << k;
    }
    EXPECT_EQ((placed[1].from), (Knot{6, 4}));
    EXPECT_EQ(kinds_of(p.points), (std::vector<int>{11, 11, 11, 11, 11, -3, 2}));

    // Only (5,5) is interior: from (3,3) it is two steps away, from (2,2) three.
    prepare::Preparation far = region_of({"000000000", "022222220", "022222220", "022222220", "022212220",
                                          "022222220", "022222220", "022222220", "000000000"});
    far.points = {point_at(Q, 2, 2), point_at(Q, 3, 3)};
    const std::vector<prepare::QPlacement> f = prepare::place_q_points(far);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].ring, -1);
    EXPECT_EQ(far.points[0].kind, Q);
    EXPECT_EQ((Knot{far.points[0].i, far.points[0].j}), (Knot{2, 2}));
    EXPECT_EQ(f[1].ring, 2);
    EXPECT_EQ((Knot{far.points[1].i, far.points[1].j}), (Knot{5, 5}));

    // The ring order itself: along the row and column first, DI outer.
    const prepare::Preparation ring = region_of({"0000000", "0111110", "0111110", "0111110", "0111110", "0000000"});
    EXPECT_EQ(prepare::interior_knot_near(ring.code, {1, 1})->knot, (Knot{2, 1 + 1}));  // diagonal of ring 1
    EXPECT_EQ(prepare::interior_knot_near(ring.code, {1, 3})->knot, (Knot{2, 3}));
    EXPECT_EQ(prepare::interior_knot_near(ring.code, {0, 3})->knot, (Knot{2, 3}));     // ring 2, along
    EXPECT_EQ(prepare::interior_knot_near(ring.code, {0, 3})->ring, 2);
    EXPECT_EQ(prepare::interior_knot_near(ring.code, {0, 0})->knot, (Knot{2, 1 + 1}));  // ring 2, others
    EXPECT_FALSE(prepare::interior_knot_near(ring.code, {-1, 3}));
}

TEST(GroupCheck, LargestGroupAndCompaction) {
    const int P = prepare::Q_PLACED;
    std::vector<Point> points = {point_at(P, 2, 2, 3), point_at(P, 2, 3, 0), point_at(P, 2, 4, 1),
                                 point_at(prepare::Q_POINT, 2, 5, 4), point_at(prepare::B_HOLDS_KNOT, 2, 6, 2)};
    EXPECT_EQ(prepare::largest_q_group(points), 3);  // the unplaced group 4 does not count
    prepare::compact_groups(points);
    std::vector<int> groups;
    for (const Point& pt : points) groups.push_back(pt.group);
    EXPECT_EQ(groups, (std::vector<int>{2, 0, 1, 4, 2}));

    std::vector<Point> two_and_four = {point_at(P, 2, 2, 4), point_at(P, 2, 3, 2), point_at(P, 2, 4, 4)};
    prepare::compact_groups(two_and_four);
    EXPECT_EQ(two_and_four[0].group, 2);
    EXPECT_EQ(two_and_four[1].group, 1);
    EXPECT_EQ(two_and_four[2].group, 2);
    EXPECT_EQ(prepare::largest_q_group({}), 0);
    EXPECT_EQ(prepare::largest_q_group({point_at(P, 2, 2, 0)}), 0);
}

TEST(FinalCodes, FixedKnotsAndTheEndsOfBackgroundSegments) {
    prepare::Preparation p = region_of({"0000000",
                                        "0242520",
                                        "0211190",
                                        "0211120",
                                        "0222220",
                                        "0000000"});
    p.points = {point_at(prepare::B_HOLDS_KNOT, 5, 3), point_at(prepare::B_INFLOW_HOLDS_KNOT, 4, 6),
                point_at(prepare::B_POINT, 5, 5), point_at(prepare::B_ON_INFLOW, 5, 4)};
    const std::vector<model::OpenBoundarySegment> segs = {
        {{2, 5, 1, 0, 1, 1}, 0.0f, 2},   // (2,5) of code 5 becomes 3; the end (3,5) is interior
        {{3, 6, 0, -1, 1, 4}, 0.0f, 2},  // (3,6) of code 9 and the end (3,2) of code 2 become 3
        {{4, 2, 0, 1, 1, 4}, 0.0f, 3},   // another type: nothing
        {{5, 3, 1, 0, 1, 5}, 0.0f, 2},   // (5,3) holds a B-point; the end (10,3) lies beyond
    };
    prepare::settle_final_codes(p, segs);
    EXPECT_EQ(rows_of(p.code), (Rows{"0000000", "0222320", "0311130", "0211140", "0242220", "0000000"}));
}

}  // namespace
