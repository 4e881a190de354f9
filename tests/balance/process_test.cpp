// tovel6 as a process, with its keys piped on standard input: every wait ends, the answers
// reach the questions they are meant for, and the files are those of the answers.
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/process.h"

namespace {

using namespace balance_test;

const std::string PROGRAM = std::string(TOVEL_BIN_DIR) + "/tovel6";

void write_fixture(const testing_support::TempDir& dir) {
    BalanceFixture().write(dir);
    dir.write("DOMAIN.AUX", lines({"    LAKE.DAT", "0 0 1 0 1", "0 0"}));
}

bool has_line(const std::string& text, const std::string& line) {
    for (const std::string& l : process_testing::lines_of(text))
        if (l == line) return true;
    return false;
}

TEST(Tovel6Process, PipedAnswersRunTheBalanceAndTheArchive) {
    // Enter for the balance question, a key for the wait before the grid summary, F1 at the
    // notice and Esc on the help page.
    for (const std::string& keys : {std::string("\r\r\r"), std::string("\r\r\x1bOP\x1b"), std::string()}) {
        SCOPED_TRACE(keys.size());
        testing_support::TempDir dir;
        write_fixture(dir);
        const auto o = process_testing::run_process({PROGRAM}, keys, dir.path().string(), 30);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(has_line(o.out, " The area of the region is    0.16E+02 km^2.")) << o.out;
        EXPECT_TRUE(has_line(o.out, " The relative error of (input-output)/output is: -47.04%")) << o.out;
        // The boxes are written to standard error as text, since the output is no terminal.
        EXPECT_NE(o.err.find("Do you wish to calculate the mass balance?"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("The (ASCII) file INFORM.AUX contains all the necessary data"), std::string::npos);
        const std::string inform = dir.read("INFORM.AUX");
        EXPECT_NE(inform.find(" The mosaic of the region:\n"), std::string::npos);
        EXPECT_EQ(dir.read("NOVI.AUX"), lines({padded(padded("    LAKE.DAT", 39) + "1"),
                                               padded("0 0 1 0 1"), padded("0 0")}));
        EXPECT_TRUE(dir.exists("LAKE.PR1"));
        EXPECT_FALSE(dir.exists("DOMAIN.AUX"));
    }
}

TEST(Tovel6Process, SkippingTheBalanceStillArchives) {
    testing_support::TempDir dir;
    write_fixture(dir);
    const auto o = process_testing::run_process({PROGRAM}, "\x1b[B\r", dir.path().string(), 30);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_FALSE(dir.exists("INFORM.AUX"));
    EXPECT_TRUE(dir.exists("NOVI.AUX"));
    EXPECT_FALSE(dir.exists("DOMAIN.AUX"));
}

TEST(Tovel6Process, ARunTimeErrorIsOneLineWithStatusOneAndChangesNothing) {
    testing_support::TempDir dir;
    write_fixture(dir);
    std::filesystem::remove(dir.path() / "ULAZ.AUX");
    const auto o = process_testing::run_process({PROGRAM}, "\r", dir.path().string(), 30);
    EXPECT_EQ(o.status, 1);
    const auto err = process_testing::lines_of(o.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "tovel6: ULAZ.AUX: file not found (the balance needs the fitted inputs)");
    EXPECT_FALSE(dir.exists("INFORM.AUX"));
    EXPECT_TRUE(dir.exists("DOMAIN.AUX"));
    EXPECT_FALSE(dir.exists("NOVI.AUX"));
}

}  // namespace
