// The next layer's input worked out by hand on small grids.
#include "derived/next_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "records/run_error.h"

namespace {

TEST(NextLayerInput, UniformFieldOverTheBasinCells) {
    // 5 x 4 knots, water everywhere but the frame row I = 5: the cells with the corner (I,J),
    // I = 2..4, J = 2..3, count when all four corners are water: I = 2, 3 (I = 4 reaches row 5).
    const model::Grid grid{5, 4};
    std::vector<int> codes(20, 1);
    for (int j = 1; j <= 4; ++j) codes[grid.index(5, j)] = 0;
    const std::vector<float> field(20, 2.0f);
    model::GridField depths(5, 4);
    for (float& d : depths.values) d = 10.0f;
    depths.at(1, 1) = 0.0f;  // a depth of 0 gives 0
    const float h = 0.5f, e = 1.0e-6f;
    const auto r = derived::next_layer_input(grid, field, codes, depths, h, e);
    const float v = 2.0f * 10.0f * h * h * e * 86.4f;
    EXPECT_EQ(r.cells, 4);
    EXPECT_FLOAT_EQ(static_cast<float>(r.qtotal), 4 * v);
    EXPECT_FLOAT_EQ(r.internal_area, 4 * h * h);
    EXPECT_EQ(r.input.field.at(1, 1), 0.0f);
    EXPECT_EQ(r.input.field.at(5, 2), v);  // land keeps its converted value
    EXPECT_EQ(r.input.header.fmin, 0.0f);
    EXPECT_EQ(r.input.header.fmax, v);
    EXPECT_EQ(r.input.header.input_group, 0);
}

TEST(NextLayerInput, NoBasinCellAndValuesBeyondSinglePrecision) {
    const model::Grid grid{3, 3};
    const std::vector<int> codes(9, 0);
    std::vector<float> field(9, 1.0f);
    model::GridField depths(3, 3);
    const auto r = derived::next_layer_input(grid, field, codes, depths, 1.0f, 1.0f);
    EXPECT_EQ(r.cells, 0);
    EXPECT_EQ(r.qtotal, 0.0);
    field[4] = 3.0e38f;
    for (float& d : depths.values) d = 100.0f;
    EXPECT_THROW(derived::next_layer_input(grid, field, codes, depths, 1.0f, 1.0f), records::RunError);
}

}  // namespace
