// The example script as a user runs it: the whole processing of the small bay's data file the
// way the driver runs it (tovel0, tovel2, tovel3, tovel4, tovel6, DOMAIN.AUX restored, the
// diagnostics tovel1 when a stage leaves LOSE.AUX); and the chain alone on the sample basin's
// model file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

    // The report of tovel6, and the driver's step after it: the first protocol copy beside the
    // data file, DOMAIN.AUX back from NOVI.AUX with its mark in column 40.
    EXPECT_NE(log.find("The report: " + (scratch / "INFORM.AUX").string()), std::string::npos) << log;
    const std::string report = read_file(scratch / "INFORM.AUX");
    EXPECT_NE(report.find(" MASS BALANCE ERROR:"), std::string::npos);
    EXPECT_NE(report.find(" The mosaic of the region:"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(scratch / "DAT" / "BAY.PR1"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "NOVI.AUX"));
    const std::string domain = read_file(scratch / "DOMAIN.AUX");
    ASSERT_GE(domain.size(), 40u);
    EXPECT_EQ(domain.substr(0, 11), "DAT\\BAY.DAT");
    EXPECT_EQ(domain[39], '1');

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

TEST(Example, FiveProtocolCopiesAreRenumberedAsIzvrsiBatSays) {
    // Five copies already: tovel6 writes the sixth and IZVRSI.BAT; the script carries out its
    // renames (never through a shell), so the copies are 1 to 5 again, the oldest gone.
    testing_support::TempDir dir;
    const auto scratch = dir.path() / "bay";
    std::filesystem::create_directories(scratch / "DAT");
    for (int k = 1; k <= 5; ++k)
        std::ofstream(scratch / "DAT" / ("BAY.PR" + std::to_string(k))) << "copy " << k << "\n";
    ASSERT_EQ(run_example(scratch, dir.path() / "run.log"), 0) << dir.read("run.log");
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(read_file(scratch / "DAT" / ("BAY.PR" + std::to_string(k))), "copy " + std::to_string(k + 1) + "\n");
    EXPECT_EQ(read_file(scratch / "DAT" / "BAY.PR5").substr(0, 11), "DAT\\BAY.DAT");
    for (const char* name : {"DAT/BAY.PR6", "IZVRSI.BAT", "NOVI.AUX"})
        EXPECT_FALSE(std::filesystem::exists(scratch / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(scratch / "DOMAIN.AUX"));
}

TEST(Example, ARowErrorEndsWithTheDiagnostics) {
    // A data file with a row that cannot be read: tovel0 leaves LOSE.AUX, the diagnostics of
    // tovel1 gather it into ANALYSIS.AUX, and the processing ends there.
    testing_support::TempDir dir;
    const auto source = dir.path() / "broken";
    std::filesystem::copy(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/bay", source,
                          std::filesystem::copy_options::recursive);
    std::ofstream(source / "DAT" / "BAY.DAT", std::ios::app) << "Q0,1.1,x,20\n";
    const auto scratch = dir.path() / "bay";
    EXPECT_EQ(run_example(scratch, dir.path() / "run.log", source.string()), 1) << dir.read("run.log");
    const std::string log = dir.read("run.log");
    EXPECT_NE(log.find("Running tovel1 0 ..."), std::string::npos) << log;
    EXPECT_NE(log.find("tovel0 left LOSE.AUX"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(scratch / "ANALYSIS.AUX"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "ZAGA.AUX"));
}

TEST(Example, RunningTwiceInOneDirectoryStartsAfresh) {
    testing_support::TempDir dir;
    const auto scratch = dir.path() / "bay";
    ASSERT_EQ(run_example(scratch, dir.path() / "first.log"), 0) << dir.read("first.log");
    ASSERT_EQ(run_example(scratch, dir.path() / "second.log"), 0) << dir.read("second.log");
}

}  // namespace
