// tovel0 as a real process in the bay's directory, with its keys piped on standard input:
// console records on standard output, the boxes as plain lines on standard error, every wait
// ending, and a run-time error as one line with exit status 1.
#include <gtest/gtest.h>

#include <string>

#include "bay.h"
#include "support/process.h"

namespace {

using prepare_test::Bay;

process_testing::Outcome run_tovel0(const testing_support::TempDir& dir, const std::string& keys) {
    return process_testing::run_process({std::string(TOVEL_BIN_DIR) + "/tovel0"}, keys, dir.path().string(), 30);
}

TEST(Tovel0Process, ContinueAtTheQuestionAndThroughTheDepthWait) {
    testing_support::TempDir dir;
    Bay().write(dir);
    const auto o = run_tovel0(dir, "\r\r");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(" The accepted depth is: 0.25E+02 m\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(" Press ENTER to continue.\n"), std::string::npos);
    EXPECT_NE(o.err.find("ATTENTION !"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("incorrectly, you can ABORT the processing."), std::string::npos);
    EXPECT_TRUE(dir.exists("ZATON.AUX"));
    EXPECT_TRUE(dir.exists("INFORM0.AUX"));
    EXPECT_FALSE(dir.exists("LOSE.AUX"));
}

TEST(Tovel0Process, AbortAtTheQuestion) {
    testing_support::TempDir dir;
    Bay().write(dir);
    const auto o = run_tovel0(dir, "\x1b[B\r");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(dir.read("LOSE1.AUX"), " Incorrect data in the row:   0.\n");
    EXPECT_FALSE(dir.exists("ZATON.AUX"));
    EXPECT_FALSE(dir.exists("USERC.AUX"));
}

TEST(Tovel0Process, EveryWaitEndsWithoutInput) {
    testing_support::TempDir dir;
    Bay bay;
    bay.rows[7] = "S,4.5,4.5,5";  // a wait for the point below the background, one for the depth
    bay.rows[1] = "E,400";        // and the half-life box at the end
    bay.write(dir);
    const auto o = run_tovel0(dir, "");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("half-life of substance is  larger than 360 days."), std::string::npos) << o.err;
    EXPECT_EQ(dir.read("LOSE.AUX"), " Incorrect data in the row:   0.\n");
}

TEST(Tovel0Process, ARunTimeErrorIsOneLineAndLeavesNothing) {
    testing_support::TempDir dir;
    Bay().write(dir);
    dir.write("ZATON.AUX", "an earlier model\n");
    const auto o = run_tovel0(dir, "\r\r");
    EXPECT_EQ(o.status, 1);
    const std::string last = "tovel0: ZATON.AUX: file already exists\n";
    ASSERT_GE(o.err.size(), last.size()) << o.err;
    EXPECT_EQ(o.err.substr(o.err.size() - last.size()), last);
    EXPECT_EQ(dir.read("ZATON.AUX"), "an earlier model\n");
    for (const char* name : {"INFORM0.AUX", "INFORM2.AUX", "USERC.AUX", "CONCEN.AUX", "AIRFLUX.AUX", "SLOJ.AUX"})
        EXPECT_FALSE(dir.exists(name)) << name;
}

}  // namespace
