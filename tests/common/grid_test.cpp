/*
 * Checks the grid arithmetic with small numbers worked by hand: a point becomes 1-based cell
 * indices, a bounds check turns these into a flag, and indices become positions in consecutive
 * planes. Points off the grid still get indices, so the bounds check has to follow the conversion.
 */
#include "common/grid.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

common::StorageBlock block(int nx, int ny) {
    common::StorageBlock b;
    b.nx = nx;
    b.ny = ny;
    b.nxy = nx * ny;
    return b;
}

TEST(GridIndex, PlanesAndCorners) {
    const auto b = block(7, 9);
    EXPECT_EQ(common::mask_index(b, 1, 1), 1);
    EXPECT_EQ(common::mask_index(b, 7, 9), 63);
    // The second index runs fastest: (2, 1) comes one run of 9 after (1, 1), so 9 + 1 = 10.
    EXPECT_EQ(common::mask_index(b, 2, 1), 10);
    EXPECT_EQ(common::mask_index2(b, 1, 1), 64);
    EXPECT_EQ(common::mask_index3(b, 1, 1), 127);
    EXPECT_EQ(common::mask_index4(b, 7, 9), 4 * 63);
}

// Truncate, then add 1: -0.2 / 0.5 = -0.4 becomes 0, hence cell 1, where rounding down would give
// cell 0.
TEST(GridCell, TruncatesTowardZero) {
    struct Case { float x, y; int i, j; };
    const Case cases[] = {
        {0.0f, 0.0f, 1, 1},      // on the origin
        {0.5f, 0.0f, 2, 1},      // one mesh width beyond it
        {-0.2f, -0.49f, 1, 1},   // less than a mesh width before it
        {-0.5f, 0.74f, 0, 2},    // a whole mesh width before it
        {-1.2f, 1.0f, -1, 3},
    };
    for (const auto& c : cases) {
        int i = 0, j = 0;
        common::grid_cell(0.0f, 0.0f, 0.5f, c.x, c.y, i, j);
        EXPECT_EQ(i, c.i) << c.x;
        EXPECT_EQ(j, c.j) << c.y;
    }
}

TEST(GridCell, NanAndFarAwayLieOutside) {
    int i = 0, j = 0, flag = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    common::grid_cell(0.0f, 0.0f, 1.0f, nan, 1.0e30f, i, j);
    common::outside_grid(4000, 4000, i, 1, flag);
    EXPECT_EQ(flag, 1);
    common::outside_grid(4000, 4000, 1, j, flag);
    EXPECT_EQ(flag, 1);
    // The quotient is far beyond the float range; y gives j = 1, so i alone must raise the flag.
    common::grid_cell(0.0f, 0.0f, 1.0e-30f, -1.0e30f, 0.0f, i, j);
    common::outside_grid(4000, 4000, i, j, flag);
    EXPECT_EQ(flag, 1);
}

TEST(OutsideGrid, Bounds) {
    struct Case { int i, j, flag; };
    const Case cases[] = {{1, 1, 0}, {5, 8, 0}, {0, 1, 1}, {6, 1, 1}, {1, 0, 1}, {1, 9, 1}};
    for (const auto& c : cases) {
        // Neither valid result, so the call has to write 0 as well as 1.
        int flag = -7;
        common::outside_grid(5, 8, c.i, c.j, flag);
        EXPECT_EQ(flag, c.flag) << c.i << "," << c.j;
    }
}

}  // namespace
