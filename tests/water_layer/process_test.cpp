// tovel7 as a real process with its keys piped in: the answers taken one by one, the boxes on
// standard error as plain lines, a run-time error as one line with status 1.
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/process.h"

namespace {

using namespace water_test;

const std::string TOVEL7 = std::string(TOVEL_BIN_DIR) + "/tovel7";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Tovel7Process, TheScalingWithKeysPipedIn) {
    TempDir dir;
    write_basin(dir);
    // Enter at the question (Scaling), Enter at the ratio, Enter at the closing box.
    const auto o = process_testing::run_process({TOVEL7, "0"}, "\r\r\r", dir.path().string());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.err, "You can scale the conecentration field in sediment into an")) << o.err;
    EXPECT_TRUE(has(o.err, "-------------------------   =     2.00")) << o.err;
    EXPECT_TRUE(has(o.err, "Now you have to run KESTRUM, the option RETRYING.")) << o.err;
    EXPECT_FALSE(dir.exists("SEDIMENT.AUX"));
    EXPECT_FALSE(dir.exists("WATER.AUX"));
    EXPECT_FALSE(dir.exists("SCALING.JRN"));
    EXPECT_EQ(dir.read("TOCKE.AUX").substr(0, 11), "0.3000E+00\n");
    EXPECT_EQ(dir.read("ULAZ.AUX"), "   1   2\n  0.6000E+01\n  0.3000E+00\n");
}

TEST(Tovel7Process, SkipWithKeysPipedIn) {
    TempDir dir;
    write_basin(dir);
    const auto before = testing_support::snapshot(dir);
    const auto o = process_testing::run_process({TOVEL7}, "\x1b[B\r", dir.path().string());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.err, "Skip the scaling")) << o.err;
    EXPECT_FALSE(has(o.err, "concentration in water"));
    EXPECT_EQ(testing_support::snapshot(dir), before);
}

TEST(Tovel7Process, TheNextLayerWithoutInput) {
    // Standard input at its end: the question takes its highlighted option.
    TempDir dir;
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("REZUL.AUX", REZUL);
    dir.write("ZATON.AUX", basin_model().text());
    dir.write("IZVOR.AUX", "4 4 0 0.0 3.0 0.0\n0\n");
    const auto o = process_testing::run_process({TOVEL7, "1"}, "", dir.path().string());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.err, "Now you have to run KESTRUM, the option NON-RETRYING.")) << o.err;
    EXPECT_TRUE(dir.exists("INPUT.BAU"));
}

TEST(Tovel7Process, ARunTimeErrorIsOneLineAndStatusOne) {
    TempDir dir;
    write_basin(dir);
    dir.write("INPUT.AUX", "  0.0000E+00  0.4000E+01   0  0.1000E+02\n");
    const auto before = testing_support::snapshot(dir);
    const auto o = process_testing::run_process({TOVEL7, "-1"}, "\r\r\r", dir.path().string());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(process_testing::lines_of(o.err).back().rfind("tovel7: INPUT.AUX: ", 0), 0u) << o.err;
    EXPECT_EQ(testing_support::snapshot(dir), before);
}

}  // namespace
