// The head and the close of INFORM.AUX: the copied reports and the region mosaic.
#include <gtest/gtest.h>

#include "balance/grid_summary.h"
#include "balance/tovel6.h"
#include "common/program.h"
#include "fixture.h"

namespace {

using namespace balance_test;

// INFORM.AUX after a run of the balance fixture whose reports are `reports` (name, text).
std::string inform_with(const std::vector<std::pair<std::string, std::string>>& reports) {
    // Each call works in a machine of its own, so no report of one test is seen by another.
    testing_support::TestMachine m;
    BalanceFixture().write(m.dir);
    // A report left out of `reports` has to be absent in the run, whatever the fixture wrote.
    // remove() on a file that is not there is no error here.
    for (const char* name : {"INFORM0.AUX", "INFORM2.AUX", "INFORM4.AUX"}) std::filesystem::remove(m.dir.path() / name);
    for (const auto& [name, text] : reports) m.dir.write(name, text);
    // A fatal ASSERT cannot stand in a function that returns a value, so a failed run is noted and
    // the read still follows. The text *failure is only evaluated when the expectation fails.
    const auto failure = common::run_program("tovel6", m.run, m.files, balance::run_tovel6);
    EXPECT_FALSE(failure) << *failure;
    return m.dir.read("INFORM.AUX");
}

std::string numbered(const std::string& name, int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) text += name + " line " + std::to_string(k) + "\n";
    return text;
}

TEST(ReportCopies, TheFirstFiftyLinesOfEachReportCutOrFilledToSeventyFive) {
    const std::string long_line = std::string(70, 'x') + "ABCDEFGHIJ";  // 80 characters
    // INFORM0 has ten lines more than are copied. INFORM2 ends its line with CR LF and then has
    // the end-of-file byte 1A, after which nothing may be copied. Its literal is split because the
    // hex escape would otherwise take in the "af" of "after".
    const std::string inform = inform_with({{"INFORM0.AUX", numbered("zero", 60)},
                                            {"INFORM1.AUX", "never copied\n"},
                                            {"INFORM2.AUX", long_line + "\r\n\x1a" "after the end of file\n"},
                                            {"INFORM3.AUX", "three\n"},
                                            {"INFORM4.AUX", ""},
                                            {"INFORM5.AUX", "five\n\nfive again\n"}});
    std::string expected;
    for (int k = 1; k <= 50; ++k) expected += padded("zero line " + std::to_string(k)) + "\n";
    // Of the 80 characters the first 75 stay: the 70 x and ABCDE. The empty INFORM4 adds no line
    // at all, but the empty line inside INFORM5 becomes a blank one.
    expected += std::string(70, 'x') + "ABCDE\n";
    expected += padded("three") + "\n" + padded("five") + "\n" + padded("") + "\n" + padded("five again") + "\n";
    expected += "\n\n";  // the two empty lines after the reports
    // Only the head is compared, since the rest of INFORM.AUX follows it.
    EXPECT_EQ(inform.substr(0, expected.size()), expected);
    EXPECT_EQ(inform.find("never copied"), std::string::npos);
}

TEST(ReportCopies, OnlyInform1AndInform4) {
    const std::string inform = inform_with({{"INFORM1.AUX", "one\n"}, {"INFORM4.AUX", "four a\nfour b\n"}});
    // The first newline after "four b" ends that line; the next two are the empty lines that close
    // the reports, here directly before the first heading.
    const std::string expected = padded("four a") + "\n" + padded("four b") + "\n\n\n For part:";
    EXPECT_EQ(inform.substr(0, expected.size()), expected);
}

// `code` is a plain function pointer, so the lambdas given to it capture nothing and must repeat
// the grid size as literals. Knots count from 1 in both directions.
model::Plane<int> codes(int nx, int ny, int (*code)(int i, int j)) {
    model::Plane<int> p(model::Grid{nx, ny});
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j) p.at(i, j) = code(i, j);
    return p;
}

// The basin of the mosaic tests: the frame is land, every other knot water of code 2..9 or 1.
int framed(int i, int j, int nx, int ny) { return (i == 1 || j == 1 || i == nx || j == ny) ? 0 : 1 + (i + j) % 9; }

// Thirty lines of knots and two of scale make 32. Line k shows J = 30 - k, and a label stands only
// at J = 1, 11 and 21.
TEST(Mosaic, FortyRowsAndThirtyColumnsAreOneLinePerColumnFromTheTop) {
    const auto lines = balance::mosaic_lines(codes(40, 30, [](int i, int j) { return framed(i, j, 40, 30); }));
    ASSERT_EQ(lines.size(), 32u);
    const std::string land(40, '.');
    const std::string water = "." + std::string(38, '*') + ".";
    EXPECT_EQ(lines[0], padded("     " + land, 80));             // J = 30
    EXPECT_EQ(lines[9], padded("  21 " + water, 80));            // J = 21
    EXPECT_EQ(lines[19], padded("  11 " + water, 80));           // J = 11
    EXPECT_EQ(lines[20], padded("     " + water, 80));           // J = 10
    EXPECT_EQ(lines[29], padded("   1 " + land, 80));            // J = 1
    EXPECT_EQ(lines[30], padded("     *" + std::string(9, ' ') + "*" + std::string(9, ' ') + "*" +
                                std::string(9, ' ') + "*", 80));
    EXPECT_EQ(lines[31], "     1        11        21        31");
}

TEST(Mosaic, SeventyOneRowsStillTakeTheFirstLayoutSeventyTwoTheTransposedOne) {
    const auto first = balance::mosaic_lines(codes(71, 5, [](int i, int j) { return framed(i, j, 71, 5); }));
    ASSERT_EQ(first.size(), 5u + 2u);
    EXPECT_EQ(first[2], padded("     ." + std::string(69, '*') + ".", 80));  // J = 3: 71 knots
    EXPECT_EQ(first[6], "     1        11        21        31        41        51        61        71");

    // Here line k shows I = k + 1 from the top and J runs across. With five columns only J = 1
    // gets a mark, as the next would be at 11.
    const auto transposed = balance::mosaic_lines(codes(72, 5, [](int i, int j) { return framed(i, j, 72, 5); }));
    ASSERT_EQ(transposed.size(), 72u + 2u);
    EXPECT_EQ(transposed[0], padded("   1 .....", 80));    // I = 1, the frame
    EXPECT_EQ(transposed[1], padded("     .***.", 80));    // I = 2
    EXPECT_EQ(transposed[10], padded("  11 .***.", 80));   // I = 11
    EXPECT_EQ(transposed[71], padded("     .....", 80));   // I = 72
    EXPECT_EQ(transposed[72], padded("     *", 80));
    EXPECT_EQ(transposed[73], "     1");
}

TEST(Mosaic, TransposedRowsBeyondOneHundredAreLabelledWithTheirNumber) {
    const auto lines = balance::mosaic_lines(codes(120, 12, [](int i, int j) { return framed(i, j, 120, 12); }));
    ASSERT_EQ(lines.size(), 122u);
    EXPECT_EQ(lines[90].substr(0, 5), "  91 ");
    EXPECT_EQ(lines[100].substr(0, 5), " 101 ");
    EXPECT_EQ(lines[101].substr(0, 5), "     ");
    EXPECT_EQ(lines[110].substr(0, 5), " 111 ");
    EXPECT_EQ(lines[121], "     1        11");
}

TEST(GridSummary, TheKnotCountHoldsEveryCodeButLand) {
    // The codes are 4 to 9, then 0, 1 and 2: only knot (3, 1) gives 10 % 10 = 0, so 8 of the 9
    // knots count.
    EXPECT_EQ(balance::basin_knots(codes(3, 3, [](int i, int j) { return (i * 3 + j) % 10; })), 8);
    // The mantissa is below one and has two digits: 1260 is 0.126E+04, rounded to 0.13E+04.
    const auto lines = balance::grid_summary_lines(1234, 0.5f, 1.26e3f, 12.0f);
    EXPECT_EQ(lines[0], padded(" The number of grid-knots is      1234"));
    EXPECT_EQ(lines[1], padded(" The mesh width is            0.50E+00 km."));
    EXPECT_EQ(lines[2], " The area of the region is    0.13E+04 km^2.");
    EXPECT_EQ(lines[3], padded(" The diffusion constant is    0.12E+02 cm^2/s."));
}

}  // namespace
