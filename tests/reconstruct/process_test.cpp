// tovel4 as a process: standard input at its end at once, the exit status and the files it
// leaves.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"
#include "support/test_run.h"

namespace {

// Runs the built tovel4 binary in a temporary directory on a small 4 x 4 basin and judges it from
// outside by exit status, output and files. write_basin lays down the input files, run_tovel4
// starts the program there, and each test then compares what is left in the directory. One test
// follows a complete run, the other a run stopped by a REZUL.AUX that already exists.
std::string lines(std::initializer_list<std::string> records) {
    std::string text;
    for (const auto& r : records) text += r + "\n";
    return text;
}

process_testing::Outcome run_tovel4(const testing_support::TempDir& dir) {
    return process_testing::run_process({std::string(TOVEL_BIN_DIR) + "/tovel4"}, "", dir.path().string());
}

void write_basin(const testing_support::TempDir& dir) {
    dir.write("ZATON.AUX", lines({"   4   4 0.1000E+01", "0000", "0210", "0110", "0000",
                                  "   0.100000E+06   0.800000E-06   0.100000E+02   0.100000E+02",
                                  "   0   0   1   0   0", "   3   2 0.1000E+01   0"}));
    // Three trials share the field values 1, 2, 3 and differ in the second header number; trial 2
    // carries 0.8E-06, which must come back in the header of REZUL.AUX.
    dir.write("ZAGA.AUX", lines({"    0.10000E+06    0.40000E-06   1", "0.1000E+010.2000E+010.3000E+01",
                                 "    0.10000E+06    0.80000E-06   1", "0.1000E+010.2000E+010.3000E+01",
                                 "    0.10000E+06    0.16000E-05   1", "0.1000E+010.2000E+010.3000E+01"}));
    // After the count come the three trial errors 3, 1 and 2, so trial 2 is the best with error 1.
    dir.write("SCALE.AUX", lines({"   1", "    0.300000E+01", "    0.100000E+01", "    0.200000E+01"}));
}

TEST(Tovel4Process, RunsToItsEndWithNoInputToRead) {
    testing_support::TempDir dir;
    write_basin(dir);
    const auto outcome = run_tovel4(dir);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Trial 2, NG 1: the base field; (2,2) the mean of (2,3) and (3,2); background 10.
    EXPECT_EQ(dir.read("REZUL.AUX"),
              lines({"  0.1100E+02  0.1300E+02  0.8000E-06   0",
                     "0.100000E+020.100000E+020.100000E+020.100000E+02",
                     "0.100000E+020.115000E+020.110000E+020.100000E+02",
                     "0.100000E+020.120000E+020.130000E+020.100000E+02",
                     "0.100000E+020.100000E+020.100000E+020.100000E+02"}));
    // No fitted values follow the header, which names trial 2 as the best.
    EXPECT_EQ(dir.read("ULAZ.AUX"), lines({"   0   2"}));
    EXPECT_TRUE(dir.exists("INFORM1.AUX"));
    EXPECT_NE(outcome.out.find("quadratic error=  0.10E+01"), std::string::npos);
}

TEST(Tovel4Process, RunTimeErrorIsOneLineAndStatusOne) {
    testing_support::TempDir dir;
    write_basin(dir);
    // Puts the output name in place beforehand, so the run has to stop instead of overwriting it.
    dir.write("REZUL.AUX", "from an earlier run\n");
    const auto outcome = run_tovel4(dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(process_testing::lines_of(outcome.err),
              (std::vector<std::string>{"tovel4: REZUL.AUX: file already exists"}));
    EXPECT_EQ(dir.read("REZUL.AUX"), "from an earlier run\n");
    EXPECT_FALSE(dir.exists("ULAZ.AUX"));  // created by the run, removed again
}

}  // namespace
