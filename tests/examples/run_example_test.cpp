// The example script as a user runs it: the preparation tovel0 on the small bay's data file,
// then the chain tovel2, tovel3, tovel4; and the chain alone on the sample basin's model file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/process.h"
#include "support/test_run.h"

namespace {

// Runs examples/run.sh with `scratch` as its working copy and standard input closed at
// once, on the example `example` (empty: the script's own choice); its output and errors,
// interleaved, are written to `log`. The exit status, or -1.
int run_example(const std::filesystem::path& scratch, const std::filesystem::path& log,
                const std::string& example = {}) {
    process_testing::Start start;
    start.argv = {"/bin/sh", std::string(TOVEL_SOURCE_DIR) + "/examples/run.sh", scratch.string()};
    start.error_to_output = true;
    start.environment = {{"TOVEL_BUILD_DIR", std::filesystem::path(TOVEL_BIN_DIR).parent_path().string()}};
    if (!example.empty()) start.environment.push_back({"TOVEL_EXAMPLE", example});
    start.limit_seconds = 120;
    const process_testing::Outcome o = process_testing::run_process(start);
    std::ofstream(log, std::ios::binary) << o.out << (o.timed_out ? "\n(still running after two minutes: killed)\n" : "");
    return o.status;
}

// The first two values of ULAZ.AUX and the first fitted input.
struct FittedInputs {
    int nfit = 0, best = 0;
    float qfit = 0.0f;
};

FittedInputs fitted(const std::filesystem::path& dir) {
    std::ifstream ulaz(dir / "ULAZ.AUX");
    FittedInputs f;
    ulaz >> f.nfit >> f.best >> f.qfit;
    return f;
}

TEST(Example, TheBayFromItsDataFileToTheReconstructedField) {
    testing_support::TempDir dir;
    const auto scratch = dir.path() / "bay";
    ASSERT_EQ(run_example(scratch, dir.path() / "run.log"), 0) << dir.read("run.log");
    const std::string log = dir.read("run.log");
    EXPECT_NE(log.find("Running tovel0 ..."), std::string::npos) << log;
    EXPECT_NE(log.find("Results in " + scratch.string()), std::string::npos) << log;
    EXPECT_NE(log.find("Error of fit: 0."), std::string::npos) << log;
    for (const char* name : {"ZATON.AUX", "INFORM0.AUX", "INFORM2.AUX", "USERC.AUX", "AIRFLUX.AUX", "CONCEN.AUX",
                             "SLOJ.AUX", "ZAGA.AUX", "SCALE.AUX", "REZUL.AUX", "ULAZ.AUX", "INFORM1.AUX",
                             "INFORM4.AUX"})
        EXPECT_TRUE(std::filesystem::exists(scratch / name)) << name;
    for (const char* name : {"LOSE.AUX", "LOSE1.AUX", "ZATOM.AUX", "SEDIMENT.AUX"})
        EXPECT_FALSE(std::filesystem::exists(scratch / name)) << name;

    // The stations were measured with 40 kg/day from the unknown input: the fit finds it with
    // the extinction rate of the data (trial 2).
    const FittedInputs f = fitted(scratch);
    EXPECT_EQ(f.nfit, 1);
    EXPECT_EQ(f.best, 2);
    EXPECT_NEAR(f.qfit, 40.0f, 1.0f);
}

TEST(Example, TheBasinFromItsModelFile) {
    testing_support::TempDir dir;
    const auto scratch = dir.path() / "basin";
    ASSERT_EQ(run_example(scratch, dir.path() / "run.log", "basin"), 0) << dir.read("run.log");
    const std::string log = dir.read("run.log");
    EXPECT_EQ(log.find("Running tovel0 ..."), std::string::npos) << log;
    EXPECT_NE(log.find("Results in " + scratch.string()), std::string::npos) << log;
    EXPECT_NE(log.find("Error of fit: 0."), std::string::npos) << log;
    for (const char* name : {"ZAGA.AUX", "SCALE.AUX", "TRAGOVI.AUX", "REZUL.AUX", "ULAZ.AUX",
                             "INFORM1.AUX", "INFORM4.AUX"})
        EXPECT_TRUE(std::filesystem::exists(scratch / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(scratch / "LOSE.AUX"));

    // The measurements were made with 100 kg/day from the group: the fit finds it in trial 2.
    const FittedInputs f = fitted(scratch);
    EXPECT_EQ(f.nfit, 1);
    EXPECT_EQ(f.best, 2);
    EXPECT_NEAR(f.qfit, 100.0f, 5.0f);
}

TEST(Example, RunningTwiceInOneDirectoryStartsAfresh) {
    testing_support::TempDir dir;
    const auto scratch = dir.path() / "bay";
    ASSERT_EQ(run_example(scratch, dir.path() / "first.log"), 0) << dir.read("first.log");
    ASSERT_EQ(run_example(scratch, dir.path() / "second.log"), 0) << dir.read("second.log");
}

}  // namespace
