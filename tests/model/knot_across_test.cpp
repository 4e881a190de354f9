// The knot across a cell segment: the direction components exchanged, and a direction of any
// size (read when the cells never move) giving a knot off every grid instead of an overflow.
#include <gtest/gtest.h>

#include <climits>

#include "model/side_files.h"

namespace {

TEST(KnotAcross, ExchangesTheDirectionAndStaysInRange) {
    const model::CellSegment along_j{2, 5, 0, 1, 1, 4};
    EXPECT_EQ(model::knot_across(along_j, {2, 7}, 1), (model::Knot{3, 7}));
    EXPECT_EQ(model::knot_across(along_j, {2, 7}, -1), (model::Knot{1, 7}));
    const model::CellSegment diagonal{1, 1, 1, -1, 2, 3};
    EXPECT_EQ(model::knot_across(diagonal, {3, -1}, 1), (model::Knot{2, 0}));
    struct Case {
        int di, dj, side;
        model::Knot expected;
    };
    const Case cases[] = {
        {0, INT_MAX, 1, {10000, 4}},   {0, INT_MAX, -1, {-10000, 4}}, {INT_MIN, 0, 1, {4, -10000}},
        {INT_MIN, 0, -1, {4, 10000}},  {50000, -50000, 1, {-10000, 10000}}, {9999, -9999, -1, {10000, -9995}},
    };
    for (const Case& c : cases) {
        const model::CellSegment one_cell{4, 4, c.di, c.dj, 0, 0};
        EXPECT_EQ(model::knot_across(one_cell, {4, 4}, c.side), c.expected) << c.di << " " << c.dj << " " << c.side;
    }
}

}  // namespace
