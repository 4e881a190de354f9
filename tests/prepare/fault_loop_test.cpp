// tovel0 with each of its file calls failing in turn, on the paths that write different
// files: every failed run leaves the directory as it found it, so no model file that looks
// finished is ever left by a run that failed.
#include <gtest/gtest.h>

#include <filesystem>

#include "bay.h"
#include "common/program.h"
#include "prepare/tovel0.h"
#include "support/fault_loop.h"

namespace {

using prepare_test::Bay;

testing_support::FaultLoopOutcome loop(const Bay& bay, const std::string& keys = {}) {
    return testing_support::fault_loop("tovel0", prepare::run_tovel0,
                                       [&bay](testing_support::TempDir& dir) { bay.write(dir); }, keys);
}

TEST(Tovel0FaultLoop, CompleteFixtureWithEarlierFilesToReplace) {
    Bay bay;
    const auto outcome = testing_support::fault_loop("tovel0", prepare::run_tovel0, [&bay](testing_support::TempDir& dir) {
        bay.write(dir);
        dir.write("CONCEN.AUX", "an earlier catalogue row\n");
    });
    EXPECT_GT(outcome.failed_runs, 20);
}

TEST(Tovel0FaultLoop, FourEarlierFilesToReplace) {
    // CONCEN.AUX, USERC.AUX, SEDIMENT.AUX and WATER.AUX from an earlier run: a failed call
    // while one of them is replaced (a full disk shows when its new contents are flushed)
    // leaves all four as they were, and a complete run leaves nothing beside them.
    Bay bay;
    bay.rows.push_back("SW,2.5,4.5,12");
    const auto earlier = [&bay](testing_support::TempDir& dir) {
        bay.write(dir);
        dir.write("CONCEN.AUX", "an earlier catalogue row\n");
        dir.write("USERC.AUX", "an earlier row\n");
        dir.write("SEDIMENT.AUX", "   1   1\n");
        dir.write("WATER.AUX", "0.1000E+01\n   2   2 0.1000E+01\n");
    };
    const auto outcome = testing_support::fault_loop("tovel0", prepare::run_tovel0, earlier);
    EXPECT_GT(outcome.failed_runs, 20);

    prepare_test::BayMachine m;
    earlier(m.dir);
    ASSERT_FALSE(common::run_program("tovel0", m.run, m.files, prepare::run_tovel0));
    EXPECT_EQ(m.dir.read("SEDIMENT.AUX"), "   5   1\n");
    EXPECT_EQ(m.dir.read("WATER.AUX"), "0.1000E+02\n   3   5 0.1200E+02\n");
    EXPECT_EQ(m.dir.read("CONCEN.AUX").substr(0, 20), "BAY    The small bay");
    EXPECT_EQ(m.dir.read("USERC.AUX").substr(0, 4), "E,30");
    for (const auto& e : std::filesystem::directory_iterator(m.dir.path()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path().filename();
}

TEST(Tovel0FaultLoop, WaterSamplesAndFlowPoints) {
    Bay bay;
    bay.rows.push_back("SW,2.5,4.5,12");
    bay.floflx = "2 5 3.0\n";
    bay.rest = "4 4 0 1 1 1\n";
    bay.opier = "5 2\n";
    bay.sloj = "25.0\n";
    EXPECT_GT(loop(bay).failed_runs, 20);
}

TEST(Tovel0FaultLoop, Zatom) {
    Bay bay;
    bay.floflx = "2 5 3.0\n6 3 2.0\n";
    EXPECT_GT(loop(bay).failed_runs, 15);
}

TEST(Tovel0FaultLoop, FailureExitsWithLoseAndLose1) {
    Bay bad;
    bad.rows[5] = "S,1,2";
    EXPECT_GT(loop(bad).failed_runs, 10);
    EXPECT_GT(loop(Bay(), "\x1b[B\r").failed_runs, 3);
}

}  // namespace
