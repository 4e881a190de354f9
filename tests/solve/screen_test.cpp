/*
 * Checks what the solver shows during a run. The trial line and the capacity table come back as
 * strings, so their columns are compared directly, while the progress bar paints on the test
 * machine's screen and is read back cell by cell. The bar's only state between calls is a counter
 * held by the caller, here starting at 0.
 */
#include "solve/screen.h"

#include <gtest/gtest.h>

#include "support/test_run.h"

namespace {

TEST(Tovel2Screen, TrialLineCarriesTheNumberInColumns14And15) {
    EXPECT_EQ(solve::trial_line(1), "The field No  1 is being calculated." + std::string(34, ' '));
    EXPECT_EQ(solve::trial_line(2), "The field No  2 is being calculated." + std::string(34, ' '));
    // 51 characters and 19 blanks, or 36 and 34 above, both make 70.
    EXPECT_EQ(solve::trial_line(3), "The field No  3 (the last one) is being calculated." + std::string(19, ' '));
}

TEST(Tovel2Screen, CapacityTablePlacesTheCountsRightAligned) {
    const auto t = solve::capacity_table(1234, 61);
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[4].substr(31, 7), "   1234");
    EXPECT_EQ(t[4].substr(43, 7), "   4000");
    // 1234 * 61 = 75274, set against the limit of 600000.
    EXPECT_EQ(t[5].substr(31, 7), "  75274");
    EXPECT_EQ(t[5].substr(43, 7), " 600000");
    EXPECT_EQ(t[5].substr(0, 31), " entries of stifFness matrix:  ");
    for (int r : {2, 3, 4, 5}) EXPECT_EQ(t[static_cast<std::size_t>(r)].size(), 70u);
    // A product beyond seven digits fills its field with asterisks.
    EXPECT_EQ(solve::capacity_table(4000, 2500)[5].substr(31, 7), "*******");
}

TEST(Tovel2Screen, ProgressBarFrameAndCells) {
    testing_support::TestMachine m;
    int progress = 0;
    solve::progress_bar(m.run, 1, 14, 16, progress);
    EXPECT_EQ(progress, 1);
    for (int row = 15; row <= 19; ++row)
        for (int col = 1; col <= 62; ++col) {
            const bool frame = row >= 16 && row <= 18 && col >= 2 && col <= 61;
            EXPECT_EQ(m.screen.cell(row, col).background, frame ? 1 : 0) << row << "," << col;
        }
    // The first call painted only the frame; these 54 fill columns 5 to 58, leaving three frame
    // columns at either end.
    for (int k = 0; k < 54; ++k) solve::progress_bar(m.run, 1, 14, 16, progress);
    EXPECT_EQ(progress, 55);
    for (int col = 2; col <= 61; ++col)
        EXPECT_EQ(m.screen.cell(17, col).background, col >= 5 && col <= 58 ? 14 : 1) << col;
}

}  // namespace
