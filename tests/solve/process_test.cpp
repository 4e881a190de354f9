// tovel2 as a real process in a temporary directory, standard input closed at once.
#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/process.h"

namespace {

// The program gets no arguments, so the directory must be its working directory for it to find the
// model files; the empty string is its standard input.
process_testing::Outcome run_tovel2_process(const testing_support::TempDir& dir) {
    return process_testing::run_process({std::string(TOVEL_BIN_DIR) + "/tovel2"}, "", dir.path().string());
}

// Twelve knots with a sampling point: three trials.
solve_test::Zaton small_model() {
    solve_test::Zaton z = solve_test::twelve_knots();
    z.s = {{2, 2, 1.0f, 0}};
    return z;
}

TEST(Tovel2Process, SolvesInItsWorkingDirectory) {
    testing_support::TempDir dir;
    dir.write("INDCOL.DAT", "1 14\n");
    dir.write("ZATON.AUX", small_model().text());
    const process_testing::Outcome o = run_tovel2_process(dir);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(o.out, testing::HasSubstr("The field No  3 (the last one) is being calculated."));
    EXPECT_THAT(o.out, testing::HasSubstr(" backward substitution:"));
    const std::string zaga = dir.read("ZAGA.AUX");
    // Five records for each of the three trials: a header, then twelve knots in two columns.
    EXPECT_EQ(std::count(zaga.begin(), zaga.end(), '\n'), 15);
    // The closing 2 counts the columns: the only Q-point is in group 1, and column 0 for fixed
    // inputs is kept although nothing feeds it.
    EXPECT_EQ(zaga.substr(0, 35), "    0.10000E+06    0.50000E-06   2\n");
}

// Of these three ends only the run-time error returns 1. The silent end and the mesh error both
// return 0, so the status alone does not tell whether ZAGA.AUX was written.
TEST(Tovel2Process, EndsOfARunAndTheirExitStatus) {
    {
        testing_support::TempDir dir;  // no INDCOL.DAT: a silent end
        dir.write("ZATON.AUX", small_model().text());
        const process_testing::Outcome o = run_tovel2_process(dir);
        EXPECT_EQ(o.status, 0);
        EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    }
    {
        testing_support::TempDir dir;  // no ZATON.AUX: a run-time error
        dir.write("INDCOL.DAT", "1 14\n");
        const process_testing::Outcome o = run_tovel2_process(dir);
        EXPECT_EQ(o.status, 1);
        EXPECT_THAT(o.err, testing::StartsWith("tovel2: ZATON.AUX"));
        EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    }
    {
        testing_support::TempDir dir;  // a mesh error: LOSE.AUX and status 0
        solve_test::Zaton z = small_model();
        // Row 5 is the last of the 5 x 6 grid, so this puts an interior knot on its edge.
        z.code(5, 3) = '1';
        dir.write("INDCOL.DAT", "1 14\n");
        dir.write("ZATON.AUX", z.text());
        const process_testing::Outcome o = run_tovel2_process(dir);
        EXPECT_EQ(o.status, 0);
        // The newline matters: the mesh errors found while solving go on with a colon and a knot.
        EXPECT_THAT(o.out, testing::HasSubstr(" Inappropriate numerical mesh\n"));
        EXPECT_EQ(dir.read("LOSE.AUX"), "\n\n");
        EXPECT_FALSE(dir.exists("ZAGA.AUX"));
    }
}

}  // namespace
