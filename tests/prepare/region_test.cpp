// The region steps: the codes of restricted, pier and frame cells, the cell classes and the
// boundary codes, the region warning, the ring searches, the flow points, the fixed-value
// knots and their groups.
#include "prepare/region.h"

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

TEST(RegionCodes, MaskRestrictedLinesFrameAndPiers) {
    prepare::Preparation p = region_of({"00000000",
                                        "03333330",
                                        "03111130",
                                        "03333330",
                                        "00000000"});
    prepare::codes_from_mask(p.code);
    EXPECT_EQ(rows_of(p.code), (Rows{"00000000", "02222220", "02111120", "02222220", "00000000"}));

    // A line crossing land changes only water; its cells beyond the grid are skipped
    // (the second line: (1,4) land, (3,4), (5,4) land, (7,4) beyond).
    const model::CellSegment rest[] = {{3, 0, 0, 1, 1, 8}, {1, 4, 1, 0, 2, 3}};
    prepare::mark_restricted(p.code, rest);
    EXPECT_EQ(rows_of(p.code), (Rows{"00000000", "02222220", "03333330", "02222220", "00000000"}));

    const model::PierCell piers[] = {{1, 1}, {2, 2}, {3, 4}, {9, 9}, {0, 2}};
    prepare::mark_pier_cells(p.code, piers);
    EXPECT_EQ(rows_of(p.code), (Rows{"00000000", "02222220", "03323330", "02222220", "00000000"}));

    prepare::Preparation f = region_of({"1111", "1111", "1111"});
    prepare::clear_grid_frame(f.code);
    EXPECT_EQ(rows_of(f.code), (Rows{"0000", "0110", "0000"}));
}

TEST(RegionCodes, SegmentEnds) {
    const model::Grid g{10, 12};
    EXPECT_EQ(prepare::segment_end_in_grid({3, 5, 0, 1, 2, 3}, g), (Knot{3, 11}));
    EXPECT_EQ(prepare::segment_end_in_grid({3, 5, 0, 1, 2, 0}, g), (Knot{3, 5}));
    EXPECT_EQ(prepare::segment_end_in_grid({3, 5, 1, 0, 1, -2}, g), (Knot{1, 5}));  // a negative NSTEP as written
    EXPECT_FALSE(prepare::segment_end_in_grid({3, 5, 0, 1, 2, 4}, g));               // (3,13) lies beyond
    EXPECT_FALSE(prepare::segment_end_in_grid({3, 5, 0, 2000000000, 2000000000, -2000000000}, g));
}

TEST(CellClasses, InteriorBoundaryAndLand) {
    // (3,5) is restricted, (4,6) and (6,6) open-boundary knots: they keep their codes next to
    // the interior; the water knots next to it become boundary knots.
    prepare::Preparation p = region_of({"0000000",
                                        "0222220",
                                        "0211130",
                                        "0211150",
                                        "0211110",
                                        "0222260",
                                        "0000000"});
    prepare::first_cell_classes(p);
    EXPECT_EQ(rows_of(p.cell_class), (Rows{"0000000", "0000000", "0011100", "0011100", "0011100", "0000000",
                                           "0000000"}));
    prepare::settle_boundary_codes(p);
    EXPECT_EQ(rows_of(p.code), (Rows{"0000000", "0222220", "0211130", "0211150", "0211120", "0222260",
                                     "0000000"}));
    EXPECT_EQ(rows_of(p.cell_class), (Rows{"0000000", "0222220", "0211120", "0211120", "0211120", "0222220",
                                           "0000000"}));
    EXPECT_FALSE(prepare::region_has_tails(p.cell_class));

    // A water knot whose neighbours are land and boundary knots only becomes land, whatever
    // its code.
    for (const char c : {'1', '3', '5', '9'}) {
        prepare::Preparation q = region_of({"00000", "0" + std::string(1, c) + "220", "02220", "00000"});
        prepare::first_cell_classes(q);
        prepare::settle_boundary_codes(q);
        EXPECT_EQ(rows_of(q.code), (Rows{"00000", "00000", "00000", "00000"})) << c;
    }
}

TEST(CellClasses, AnInflowPointIsNoInteriorKnot) {
    prepare::Preparation p = region_of({"000000", "022220", "021120", "021120", "022220", "000000"});
    prepare::first_cell_classes(p);
    const model::FlowPoint flows[] = {{3, 3, 2.0f}, {4, 4, -1.0f}, {1, 1, 5.0f}, {40, 3, 1.0f}};
    prepare::exclude_inflow_knots(p, flows);
    prepare::settle_boundary_codes(p);
    // (3,3) becomes a boundary knot, and (2,2), whose one interior neighbour it was, land.
    EXPECT_EQ(rows_of(p.code), (Rows{"000000", "002220", "022120", "021120", "022220", "000000"}));
}

TEST(CellClasses, TheRegionWarningFindsFourBoundaryKnotsInABlock) {
    // Land at (4,4) and (7,5) leaves the block (5,4), (5,5), (6,4), (6,5) of boundary knots.
    prepare::Preparation p = region_of({"000000000",
                                        "011111110",
                                        "011111110",
                                        "011011110",
                                        "011111110",
                                        "011111110",
                                        "011101110",
                                        "011111110",
                                        "000000000"});
    prepare::first_cell_classes(p);
    prepare::settle_boundary_codes(p);
    EXPECT_TRUE(prepare::region_has_tails(p.cell_class));
    EXPECT_EQ(p.cell_class.at(5, 4) + p.cell_class.at(5, 5) + p.cell_class.at(6, 4) + p.cell_class.at(6, 5), 8);
}

TEST(RingSearch, BoundaryKnotsWithinThreeRings) {
    const prepare::Preparation p = region_of({"00000000",
                                              "02222220",
                                              "02111120",
                                              "02111120",
                                              "02111120",
                                              "02222220",
                                              "00000000"});
    // Two cells inside the water: the first boundary knot of ring 2 in scan order (DI outer).
    EXPECT_EQ(prepare::boundary_knot_near(p.code, {4, 4}), (Knot{2, 2}));
    EXPECT_EQ(prepare::boundary_knot_near(p.code, {4, 5}), (Knot{2, 3}));
    // Ring 1 first: (3,3) finds (2,2) before (2,3), (4,3) finds (3,2).
    EXPECT_EQ(prepare::boundary_knot_near(p.code, {3, 3}), (Knot{2, 2}));
    EXPECT_EQ(prepare::boundary_knot_near(p.code, {4, 3}), (Knot{3, 2}));
    // Outside the grid the rings still reach in; far away they find nothing.
    EXPECT_EQ(prepare::boundary_knot_near(p.code, {-1, 3}), (Knot{2, 2}));
    EXPECT_FALSE(prepare::boundary_knot_near(p.code, {-2, 3}));
    EXPECT_FALSE(prepare::boundary_knot_near(p.code, {1000000, 1000000}));

    const prepare::Preparation wide = region_of({"00000000000", "02222222220", "02111111120", "02111111120",
                                                 "02111111120", "02111111120", "02111111120", "02111111120",
                                                 "02111111120", "02222222220", "00000000000"});
    EXPECT_EQ(prepare::boundary_knot_near(wide.code, {5, 5}), (Knot{2, 2}));  // ring 3
    EXPECT_EQ(prepare::boundary_knot_near(wide.code, {5, 6}), (Knot{2, 3}));
    EXPECT_FALSE(prepare::boundary_knot_near(wide.code, {6, 6}));             // four cells away
}

TEST(RingSearch, PointsOntoBoundaryKnots) {
    prepare::Preparation p = region_of({"0000000", "0222220", "0211120", "0211120", "0211120", "0222220", "0000000"});
    p.points = {point_at(prepare::B_POINT, 2, 4),    // on a boundary knot: stays
                point_at(prepare::B_POINT, 4, 4),    // inside: to (2,2)
                point_at(prepare::B_POINT, 1, 4),    // on land (the frame): to (2,3)
                point_at(prepare::S_POINT, 4, 4),    // on water: stays
                point_at(prepare::S_POINT, 0, 0),    // outside: to (2,2)
                point_at(prepare::Q_POINT, 1, 1),    // Q-points are not moved here
                point_at(prepare::B_POINT, 50, 50)};  // far away: keeps its cell
    prepare::move_onto_boundary_knots(p);
    const std::vector<Knot> expected = {{2, 4}, {2, 2}, {2, 3}, {4, 4}, {2, 2}, {1, 1}, {50, 50}};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ((Knot{p.points[k].i, p.points[k].j}), expected[k]) << k;
}

TEST(FlowPoints, InflowTakesTheLastBPointOfItsBlockOutflowDropsThem) {
    prepare::Preparation p = region_of({"0000000", "0222220", "0211120", "0211120", "0211120", "0222220", "0000000"});
    p.points = {point_at(prepare::B_POINT, 2, 3),   // in the block of (2,2), found sixth
                point_at(prepare::B_POINT, 3, 2),   // found eighth: the one moved
                point_at(prepare::B_POINT, 6, 5),   // next to the outflow with FLOW 0
                point_at(prepare::B_POINT, 5, 6),   // next to it too
                point_at(prepare::S_POINT, 2, 2),   // not a B-point
                point_at(prepare::B_POINT, 6, 2)};  // near no flow point
    const model::FlowPoint flows[] = {{2, 2, 3.0f}, {6, 6, 0.0f}, {0, 3, 4.0f}};
    const std::vector<Knot> boxes = prepare::join_flow_points(p, flows);
    EXPECT_EQ(p.points[0].kind, prepare::B_POINT);
    EXPECT_EQ(p.points[1].kind, prepare::B_ON_INFLOW);
    EXPECT_EQ((Knot{p.points[1].i, p.points[1].j}), (Knot{2, 2}));
    EXPECT_EQ(p.points[2].kind, prepare::SKIPPED);
    EXPECT_EQ(p.points[3].kind, prepare::SKIPPED);
    EXPECT_EQ(p.points[4].kind, prepare::S_POINT);
    EXPECT_EQ(p.points[5].kind, prepare::B_POINT);
    // The box names the last B-point found at the outflow point: (6,5) comes after (5,6).
    EXPECT_EQ(boxes, (std::vector<Knot>{{6, 5}}));
    // The inflow point outside the grid is passed over: every inflow point has its B-point.
    EXPECT_EQ(p.nin, 1);
    EXPECT_EQ(p.nflowb, 1);
    EXPECT_EQ(p.flow_flag, 1);

    prepare::Preparation q = region_of({"0000000", "0222220", "0211120", "0211120", "0211120", "0222220", "0000000"});
    q.points = {point_at(prepare::B_POINT, 2, 3)};
    const model::FlowPoint two[] = {{2, 2, 1.0f}, {6, 6, 1.0f}};
    EXPECT_TRUE(prepare::join_flow_points(q, two).empty());
    EXPECT_EQ(q.flow_flag, -1);
    EXPECT_EQ(q.nin, 2);
    EXPECT_EQ(q.nflowb, 1);

    prepare::Preparation none = q;
    EXPECT_TRUE(prepare::join_flow_points(none, {}).empty());
    EXPECT_EQ(none.flow_flag, 0);
}

TEST(FixedValueKnots, TheFirstBPointOnAKnotHoldsIt) {
    prepare::Preparation p = region_of({"000000", "022220", "021120", "022220", "000000"});
    p.points = {point_at(prepare::B_POINT, 2, 3), point_at(prepare::B_POINT, 2, 3),
                point_at(prepare::B_ON_INFLOW, 4, 4), point_at(prepare::B_POINT, 3, 3),
                point_at(prepare::B_POINT, 9, 9), point_at(prepare::S_POINT, 2, 5)};
    prepare::make_fixed_value_knots(p);
    std::vector<int> kinds;
    for (const Point& pt : p.points) kinds.push_back(pt.kind);
    EXPECT_EQ(kinds, (std::vector<int>{10, 1, 14, 1, 1, 2}));
    EXPECT_EQ(rows_of(p.code), (Rows{"000000", "024220", "021120", "022420", "000000"}));
}

TEST(FixedValueKnots, GroupsClosedUpAndInflowGroupsAfterThem) {
    const auto groups_after = [](std::vector<Point> points) {
        prepare::close_up_groups(points);
        std::vector<int> g;
        for (const Point& pt : points) g.push_back(pt.group);
        return g;
    };
    const int H = prepare::B_HOLDS_KNOT, F = prepare::B_INFLOW_HOLDS_KNOT, B = prepare::B_POINT;
    EXPECT_EQ(groups_after({point_at(H, 2, 2, 0), point_at(H, 2, 3, 3), point_at(H, 2, 4, 5)}),
              (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(groups_after({point_at(H, 2, 2, 1), point_at(H, 2, 3, 5), point_at(H, 2, 4, 5)}),
              (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(groups_after({point_at(H, 2, 2, 0), point_at(H, 2, 3, 0), point_at(F, 2, 4, 7), point_at(F, 2, 5, 0)}),
              (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(groups_after({point_at(H, 2, 2, 4), point_at(H, 2, 3, 2), point_at(B, 2, 4, 9), point_at(F, 2, 5, 0)}),
              (std::vector<int>{1, 2, 9, 3}));
    EXPECT_EQ(groups_after({point_at(F, 2, 4, 7), point_at(B, 2, 5, 3), point_at(F, 2, 6, 7)}),
              (std::vector<int>{1, 3, 2}));
}

}  // namespace
