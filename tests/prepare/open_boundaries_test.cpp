// The open-boundary types of OPBOVAL.AUX with OPBOUN.AUX: their knot codes, their lines of
// INFORM0.AUX, the B-points of a boundary defined by them, the valued boundaries and the
// limits.
#include "prepare/open_boundaries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "region_support.h"

namespace {

using Kind = model::OpenBoundaryLineKind;
using Notice = prepare::OpenBoundaryNotice;
using prepare_test::region_of;
using prepare_test::rows_of;
using Rows = std::vector<std::string>;

model::OpenBoundaryDefinition definition(float ob_skip, int ob_kind) {
    model::OpenBoundaryDefinition d;
    d.ob_skip = ob_skip;
    d.ob_kind = ob_kind;
    return d;
}

prepare::Preparation bay() {
    prepare::Preparation p = region_of({"000000000",
                                        "029222220",
                                        "021111120",
                                        "021111120",
                                        "021111120",
                                        "022222220",
                                        "000000000"});
    p.bgs = 10.0f;
    p.x0 = 100.0f;  // the grid origin; the reference point of the data is (0, 0)
    p.y0 = 200.0f;
    p.h = 2.0f;
    return p;
}

TEST(OpenBoundaries, EachType) {
    prepare::Preparation p = bay();
    p.bgmax = 3;
    const std::vector<model::OpenBoundaryDefinition> defs = {
        definition(0, 1), definition(0, 1), definition(0, 1), definition(1, 1), definition(0, 1),
        definition(0, 0), definition(0, 1), definition(0, -1), definition(0, 2)};
    const std::vector<model::OpenBoundarySegment> segs = {
        {{2, 2, 0, 1, 1, 2}, 0.0f, 1},    // unspecified: (2,3) of code 9 becomes 2
        {{3, 8, 1, 0, 1, 2}, 0.0f, 3},    // natural concentration: code 9
        {{6, 2, 0, 1, 1, 1}, 0.0f, 2},    // background: the codes stay
        {{5, 8, 0, 1, 1, 0}, 70.0f, 4},   // OB_SKIP 1: no trace at all
        {{5, 8, 0, 1, 1, 0}, 5.0f, 4},    // below the background: skipped with the message
        {{6, 3, 0, 1, 1, 6}, 50.0f, 4},   // B-points on (6,3)..(6,8); (6,9) is land
        {{6, 2, 0, 1, 1, 6}, 60.0f, 5},   // another type: nothing
        {{6, 2, 0, 1, 1, 6}, 60.0f, 4},   // OB_KIND below 0: nothing
        {{2, 4, 0, 1, 2, 3}, 30.0f, 4},   // valued: (2,4), (2,6), (2,8); (2,10) beyond the grid
    };
    std::vector<model::OpenBoundaryLine> lines;
    const prepare::OpenBoundaryResult r = prepare::apply_open_boundaries(p, defs, segs, lines);
    EXPECT_EQ(r.stop, prepare::OpenBoundaryResult::Stop::None);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].kind, Notice::Kind::BelowBackground);
    EXPECT_EQ(r.notices[0].i0, 5);
    EXPECT_EQ(r.notices[0].j1, 8);

    EXPECT_EQ(rows_of(p.code), (Rows{"000000000", "022525250", "021111190", "021111190", "021111190",
                                     "022222220", "000000000"}));
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<model::OpenBoundaryLine> expected = {
        {Kind::Unspecified, 1, 2, 2, 2, 4, 0.0f},
        {Kind::NaturalConcentration, 2, 3, 8, 5, 8, 0.0f},
        {Kind::Valued, 3, 6, 2, 6, 3, 10.0f},
        {Kind::Valued, 6, 6, 3, 6, 9, 50.0f},
        {Kind::Valued, 9, 2, 4, 2, 10, 30.0f},
    };
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(lines[k].kind, expected[k].kind) << k;
        EXPECT_EQ(lines[k].k, expected[k].k) << k;
        EXPECT_EQ(lines[k].i0, expected[k].i0) << k;
        EXPECT_EQ(lines[k].j0, expected[k].j0) << k;
        EXPECT_EQ(lines[k].i1, expected[k].i1) << k;
        EXPECT_EQ(lines[k].j1, expected[k].j1) << k;
        EXPECT_EQ(lines[k].value, expected[k].value) << k;
    }

    // Six B-points of VAL 50-10 in one new group, each on its knot, with the coordinates of
    // a point near the lower corner of its cell in the grid frame.
    ASSERT_EQ(p.points.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        const prepare::Point& pt = p.points[static_cast<std::size_t>(k)];
        EXPECT_EQ(pt.kind, prepare::B_POINT);
        EXPECT_EQ(pt.group, 4);
        EXPECT_EQ(pt.val, 40.0f);
        EXPECT_EQ(pt.i, 6);
        EXPECT_EQ(pt.j, 3 + k);
        EXPECT_TRUE(pt.from_open_boundary);
        EXPECT_EQ(pt.xp, 100.0f + (6.0f - 0.9f) * 2.0f);
        EXPECT_EQ(pt.yp, 200.0f + (static_cast<float>(3 + k) - 0.9f) * 2.0f);
    }
    EXPECT_EQ(p.bgmax, 4);
    EXPECT_EQ(p.nob, 1);
    EXPECT_EQ(p.open_value[0], 20.0f);
}

TEST(OpenBoundaries, AFifthValuedBoundaryIsIgnored) {
    prepare::Preparation p = bay();
    std::vector<model::OpenBoundaryDefinition> defs(5, definition(0, 1));
    const std::vector<model::OpenBoundarySegment> segs = {
        {{3, 8, 0, 1, 1, 0}, 20.0f, 4}, {{4, 8, 0, 1, 1, 0}, 30.0f, 4}, {{5, 8, 0, 1, 1, 0}, 40.0f, 4},
        {{6, 3, 0, 1, 1, 0}, 50.0f, 4}, {{2, 3, 0, 1, 1, 1}, 60.0f, 4}};
    std::vector<model::OpenBoundaryLine> lines;
    const prepare::OpenBoundaryResult r = prepare::apply_open_boundaries(p, defs, segs, lines);
    EXPECT_EQ(p.nob, 4);
    EXPECT_EQ(p.open_value, (std::array<float, 4>{10.0f, 20.0f, 30.0f, 40.0f}));
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].kind, Notice::Kind::Ignored);
    EXPECT_EQ(r.notices[0].i0, 2);
    EXPECT_EQ(r.notices[0].j0, 3);
    EXPECT_EQ(r.notices[0].j1, 4);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].kind, Kind::Unspecified);
    // The ignored boundary's knots above 2 become 2: the 9 at (2,3); (2,4) stays 2.
    EXPECT_EQ(rows_of(p.code), (Rows{"000000000", "022222220", "021111150", "021111160", "021111170",
                                     "028222220", "000000000"}));
}

TEST(OpenBoundaries, LimitsAndThePairsRead) {
    {
        prepare::Preparation p = bay();
        const std::vector<model::OpenBoundaryDefinition> defs(2, definition(0, 1));
        const std::vector<model::OpenBoundarySegment> segs = {{{3, 8, 0, 1, 1, 0}, 20.0f, 4},
                                                              {{4, 8, 0, 1, 1, 0}, 1.5e9f, 1}};
        std::vector<model::OpenBoundaryLine> lines;
        EXPECT_EQ(prepare::apply_open_boundaries(p, defs, segs, lines).stop,
                  prepare::OpenBoundaryResult::Stop::ConcentrationLimit);
        EXPECT_EQ(lines.size(), 1u);
    }
    {
        // 598 points before: the third cell of the boundary would be the 601st point.
        prepare::Preparation p = bay();
        p.points.resize(598);
        const std::vector<model::OpenBoundaryDefinition> defs(1, definition(0, 0));
        const std::vector<model::OpenBoundarySegment> segs = {{{6, 3, 0, 1, 1, 4}, 50.0f, 4}};
        std::vector<model::OpenBoundaryLine> lines;
        EXPECT_EQ(prepare::apply_open_boundaries(p, defs, segs, lines).stop,
                  prepare::OpenBoundaryResult::Stop::PointLimit);
        EXPECT_EQ(p.points.size(), 600u);
        EXPECT_TRUE(lines.empty());
        // Two cells reach exactly 600.
        prepare::Preparation q = bay();
        q.points.resize(598);
        const std::vector<model::OpenBoundarySegment> two = {{{6, 3, 0, 1, 1, 1}, 50.0f, 4}};
        EXPECT_EQ(prepare::apply_open_boundaries(q, defs, two, lines).stop, prepare::OpenBoundaryResult::Stop::None);
        EXPECT_EQ(q.points.size(), 600u);
    }
    {
        // As many pairs as both files hold, at most 10.
        prepare::Preparation p = bay();
        const std::vector<model::OpenBoundaryDefinition> defs(12, definition(0, 1));
        const std::vector<model::OpenBoundarySegment> segs(12, {{2, 2, 0, 1, 1, 0}, 0.0f, 1});
        std::vector<model::OpenBoundaryLine> lines;
        prepare::apply_open_boundaries(p, defs, segs, lines);
        EXPECT_EQ(lines.size(), 10u);
        lines.clear();
        prepare::apply_open_boundaries(p, std::span(defs).first(3), segs, lines);
        EXPECT_EQ(lines.size(), 3u);
    }
}

}  // namespace
