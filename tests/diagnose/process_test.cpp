// tovel1 as a process, with keys piped on standard input: the exit status, what it writes
// on standard output (console lines) and standard error (the boxes drawn, an error line), and
// the files it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/model_files.h"
#include "support/process.h"
#include "support/test_run.h"

namespace {

// Runs the built tovel1 as a separate process in a temporary directory and compares its exit
// status, its two output streams and the files it leaves. Console records arrive on standard
// output, boxes and error lines on standard error. Tests of the model jobs first call write_model;
// the others plant only the files that their option needs. Some tests run the program twice in one
// directory, the second run starting from what the first one left.
process_testing::Outcome run_tovel1(const testing_support::TempDir& dir, std::vector<std::string> args,
                                    const std::string& keys) {
    // args is a copy, so putting the program's path in front leaves the caller's list alone.
    args.insert(args.begin(), std::string(TOVEL_BIN_DIR) + "/tovel1");
    return process_testing::run_process(args, keys, dir.path().string(), 20);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Writes a small model that tovel1 can start on. Without b_point the basin gets no boundary point,
// which leads to the message and wait about fixed concentrations. The rows go below a title line
// in the data file.
void write_model(const testing_support::TempDir& dir, bool b_point, const std::string& rows) {
    dir.write("INDCOL.DAT", "1 15\n");
    auto z = model_files::ModelFile::basin(4, 5);
    if (b_point) z.b.push_back({2, 2, 1.0f, 0});
    dir.write("ZATON.AUX", z.text());
    // The first record names the data file, so it must agree with the name written next.
    dir.write("DOMAIN.AUX", "XXXXLAKE1.DAT\n1 1 1.0 0.0 1.0\n0 0\n0 0\n");
    dir.write("XXXXLAKE1.DAT", "title\n" + rows);
}

// The BQ row brings up one box, and the single piped Enter accepts it. The run leaves LOSE.AUX and
// removes ZATON.AUX, so the second run, with no argument and thus option 0, has LOSE.AUX to work
// from.
TEST(Tovel1Process, BqRowBoxAcceptedByAPipedEnter) {
    testing_support::TempDir dir;
    write_model(dir, true, "E,30\nBQ,\n");
    const auto o = run_tovel1(dir, {"0"}, "\r");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.err, "The use's file MUST NOT contains rows starting with the code BQ.")) << o.err;
    EXPECT_TRUE(has(o.err, "  Press <ENTER> to continue.")) << o.err;
    EXPECT_EQ(dir.read("LOSE.AUX"), "   1\n");
    EXPECT_FALSE(dir.exists("ZATON.AUX"));

    // Then option 0 again: the diagnostics file of the LOSE.AUX form, its box, at the end of
    // input accepted by default.
    const auto again = run_tovel1(dir, {}, "");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(has(again.err, "Look into file ANALYSIS.AUX for the diagnostic of errors.")) << again.err;
    EXPECT_TRUE(has(dir.read("ANALYSIS.AUX"), " the following address:\n"));
}

// A negative option also selects the diagnostics. The Enter ends the wait, after which the zero
// field is reported and " 0" stored.
TEST(Tovel1Process, ZeroFieldAfterTheBoundaryPointWait) {
    testing_support::TempDir dir;
    write_model(dir, false, "E,30\n");
    const auto o = run_tovel1(dir, {"-1"}, "\r");
    ASSERT_EQ(o.status, 0) << o.err;
    // Each console record ends in a newline, so the four records of the wait, two of them blank
    // after the prompt, appear as "\n Press ENTER to continue.\n\n\n".
    EXPECT_EQ(o.out, "\n There does not exist a boundary point with a fixed concentration.\n\n"
                     "\n Press ENTER to continue.\n\n\n"
                     " Also, no input exists. Hence, your concentration field is zero.\n");
    EXPECT_EQ(dir.read("ANALYSIS.AUX"), " 0\n");
}

// Two Enters are piped, one for the wait after the dumps and one for the wait after the plotter
// files.
TEST(Tovel1Process, PictureFileListingWithItsWaits) {
    testing_support::TempDir dir;
    dir.write("INDCOL.DAT", "1 15\n");
    dir.write("ILLUS1.AUX", "");
    dir.write("HPGL01.PLT", "");
    dir.write("HPGL02.PLT", "");
    // D selects the box that mentions the palette, which is looked for below.
    dir.write("PACKAGE.AUX", "D\n");
    const auto o = run_tovel1(dir, {"5"}, "\r\r");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out,
              "\n\n There have been created the following files                      \n"
              " which could be easily converted to TIFF-files:                   \n\n\n"
              "          ILLUS1.AUX\n"
              "\n Press ENTER to continue.\n\n\n"
              "\n\n Once more:                   \n"
              "          ILLUS1.AUX\n"
              "\n\n There have been created the following Hewlit Packard plotter     \n"
              " files containing the colour illustrations:                       \n\n\n"
              "          HPGL01.PLT\n          HPGL02.PLT\n"
              "\n Press ENTER to continue.\n\n\n"
              "\n\n Once more:                   \n"
              "          HPGL01.PLT\n          HPGL02.PLT\n");
    EXPECT_TRUE(has(o.err, "executing the module TIFF.EXE. The palette can be also adjusted.")) << o.err;
    EXPECT_TRUE(has(o.err, "   packages, either with the option RETRYING or NON-RETRYING.")) << o.err;
}

// The second run erases exactly what the first one stored: option 4 turns VIDEOXXX.AUX into
// ILLUS1.AUX, and option 3 deletes it without writing to either stream.
TEST(Tovel1Process, StoreAndEraseScreenDumps) {
    testing_support::TempDir dir;
    dir.write("INDCOL.DAT", "1 15\n");
    dir.write("VIDEOXXX.AUX", "picture");
    ASSERT_EQ(run_tovel1(dir, {"4"}, "").status, 0);
    EXPECT_EQ(dir.read("ILLUS1.AUX"), "picture");
    EXPECT_FALSE(dir.exists("VIDEOXXX.AUX"));
    const auto o = run_tovel1(dir, {"3"}, "");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_FALSE(dir.exists("ILLUS1.AUX"));
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
}

TEST(Tovel1Process, AirInputDrawing) {
    testing_support::TempDir dir;
    write_model(dir, true, "A,1.5,1.5,1.0\n");
    dir.write("IZVOR.AUX", "4 5 0 0.0 3.0 0.0\n0\n");
    // One record of three numbers, each 15 characters wide with 6 decimals.
    dir.write("AIRFLUX.AUX", model_files::E(15, 6, 1.5) + model_files::E(15, 6, 1.5) + model_files::E(15, 6, 1.0) + "\n");
    const auto o = run_tovel1(dir, {"1"}, "");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(dir.read("TOCKE.AUX"), "   0.20\n   2.00   2.00\n");
    // 78 characters are the whole first record: 36 of text, 24 blanks, 17 for the two numbers with
    // their blanks, and the newline.
    EXPECT_EQ(dir.read("CRTEZ.AUX").substr(0, 78),
              " Locations of data on input from air" + std::string(24, ' ') + "   2.00   2.00   \n");
}

TEST(Tovel1Process, RunTimeErrorsAreOneLineWithStatusOne) {
    testing_support::TempDir dir;
    dir.write("INDCOL.DAT", "1 15\n");
    dir.write("ILLUS1.AUX", "dump");
    const auto o = run_tovel1(dir, {"ab"}, "");
    EXPECT_EQ(o.status, 1);
    // Comparing the whole stream shows that the error is one line and nothing else.
    EXPECT_EQ(o.err, "tovel1: the option 'ab' of argument 1 is not an integer\n");
    EXPECT_TRUE(dir.exists("ILLUS1.AUX"));

    dir.write("LOSE.AUX", "   1\n");
    // LOSE.AUX makes the diagnostics want to write ANALYSIS.AUX; the earlier file must be kept and
    // the run must fail.
    dir.write("ANALYSIS.AUX", "earlier\n");
    const auto exists = run_tovel1(dir, {"0"}, "");
    EXPECT_EQ(exists.status, 1);
    EXPECT_EQ(exists.err, "tovel1: ANALYSIS.AUX: file already exists\n");
    EXPECT_EQ(dir.read("ANALYSIS.AUX"), "earlier\n");
}

// A missing INDCOL.DAT is no error: the status is 0 and both streams stay empty, but option 3
// erases nothing.
TEST(Tovel1Process, WithoutIndcolTheProgramEndsAtOnce) {
    testing_support::TempDir dir;
    dir.write("ILLUS1.AUX", "dump");
    const auto o = run_tovel1(dir, {"3"}, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(dir.exists("ILLUS1.AUX"));
}

}  // namespace
