// tovel3 as a real process, with standard input closed at once: every wait must end.
#include <string>

#include <gtest/gtest.h>

#include "basin.h"
#include "support/process.h"
#include "support/test_run.h"

namespace {

// Runs tovel3 in `dir`; a run that has not ended after a generous time is killed and
// reported as hanging.
process_testing::Outcome run_tovel3_process(const std::filesystem::path& dir) {
    return process_testing::run_process({std::string(TOVEL_BIN_DIR) + "/tovel3"}, "", dir.string(), 60);
}

TEST(Tovel3Process, WaitsEndWithoutInput) {
    // No stations and one group: the no-data wait, then the failed fit with its bell and wait.
    testing_support::TempDir dir;
    scale_test::ModelFile b = scale_test::five_knots();
    dir.write("ZATON.AUX", b.text());
    dir.write("ZAGA.AUX", scale_test::zaga_trial({{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}}));
    dir.write("OPBOVAL.AUX", "1 1 0 1 1 4 0.0 3\n");

    const process_testing::Outcome o = run_tovel3_process(dir.path());
    ASSERT_FALSE(o.timed_out) << "tovel3 did not end";
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(" No data on concentation are available to optimize parameters."), std::string::npos);
    EXPECT_NE(o.out.find(" The scaling of inputs has failed due to the singularity of partition matrix."),
              std::string::npos);
    EXPECT_NE(o.out.find(" Press ENTER to continue."), std::string::npos);
    EXPECT_EQ(dir.read("SCALE.AUX"), "   2\n");
    EXPECT_EQ(dir.read("TOCKE.AUX"), "   0.30\n");
    EXPECT_FALSE(dir.exists("TRAGOVI.AUX"));
}

TEST(Tovel3Process, RunTimeErrorIsOneLineAndStatusOne) {
    testing_support::TempDir dir;
    scale_test::ModelFile b = scale_test::five_knots();
    b.s = {{2, 2, 1.0f}};
    dir.write("ZATON.AUX", b.text());  // no ZAGA.AUX

    const process_testing::Outcome o = run_tovel3_process(dir.path());
    ASSERT_FALSE(o.timed_out) << "tovel3 did not end";
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err.rfind("tovel3: ZAGA.AUX", 0), 0u) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1);
    // A failed run leaves the directory as it found it: the station list it began is gone.
    EXPECT_FALSE(dir.exists("TOCKE.AUX"));
    EXPECT_FALSE(dir.exists("SCALE.AUX"));
}

}  // namespace
