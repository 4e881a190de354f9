// tovel2 run through its run function on the headless machine: the ends of a run, the
// console, the screen and the layout of ZAGA.AUX.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "records/run_error.h"

namespace {

using solve_test::ended_at_mesh_error;
using solve_test::Point;
using solve_test::Solver;
using solve_test::Zaton;
using Lines = std::vector<std::string>;

std::string pad70(std::string s) {
    s.resize(70, ' ');
    return s;
}

Lines lines_of(const std::string& text) {
    Lines out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

Lines capacity_table(const std::string& knots7, const std::string& entries7) {
    return {"",
            "",
            pad70("                               occupied   available"),
            std::string(70, ' '),
            pad70(" number of knots:              " + knots7 + "        4000"),
            pad70(" entries of stifFness matrix:  " + entries7 + "      600000"),
            "",
            ""};
}

// The console of the first trial up to its capacity table, then `then`: every run that gets
// as far as counting the knots begins so.
Lines first_trial_console(const std::string& knots7, const std::string& entries7, const Lines& then = {}) {
    Lines out = {"", "", pad70("The field No  1 is being calculated.")};
    for (const auto& r : capacity_table(knots7, entries7)) out.push_back(r);
    out.insert(out.end(), then.begin(), then.end());
    return out;
}

const Lines SOLVING = {"", "", "", " SOLVING THE SYSTEM:", " forward reduction:    ", std::string(70, ' '),
                       std::string(70, ' '), std::string(70, ' '), std::string(70, ' '), " backward substitution:"};

using solve_test::twelve_knots;

TEST(Tovel2Run, TwelveKnotsTwoColumnsWriteTheTrialLayout) {
    Solver s(twelve_knots());
    s.run();
    const Lines zaga = lines_of(s.file("ZAGA.AUX"));
    ASSERT_EQ(zaga.size(), 5u);
    EXPECT_EQ(zaga[0], "    0.10000E+06    0.10000E-05   2");
    std::string zeros;
    for (int k = 0; k < 10; ++k) zeros += "0.0000E+00";
    EXPECT_EQ(zaga[1], zeros);  // column 1: no fixed input, no boundary value
    EXPECT_EQ(zaga[2], zeros.substr(0, 20));
    EXPECT_EQ(zaga[3].size(), 100u);
    EXPECT_EQ(zaga[4].size(), 20u);
    // The source knot (3,3) is knot 6; its value is the largest.
    const float source = std::stof(zaga[3].substr(50, 10));
    for (int k = 0; k < 10; ++k) {
        EXPECT_GT(std::stof(zaga[3].substr(10 * k, 10)), 0.0f) << k;
        if (k != 5) {
            EXPECT_LT(std::stof(zaga[3].substr(10 * k, 10)), source) << k;
        }
    }

    EXPECT_EQ(s.console(), first_trial_console("     12", "    108", SOLVING));

    EXPECT_EQ(s.machine.screen.clears(), 1);
    EXPECT_EQ(s.machine.screen.cursor_row(), 23);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(s.machine.dir.path()))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (Lines{"INDCOL.DAT", "ZAGA.AUX", "ZATON.AUX"}));
}

TEST(Tovel2Run, WithSamplingPointsThreeTrialsAtHalfOnceAndTwiceLambda) {
    Zaton z = twelve_knots();
    z.s = {{2, 2, 5.0f, 0}};
    Solver s(z);
    s.run();
    const Lines zaga = lines_of(s.file("ZAGA.AUX"));
    ASSERT_EQ(zaga.size(), 15u);
    EXPECT_EQ(zaga[0], "    0.10000E+06    0.50000E-06   2");
    EXPECT_EQ(zaga[5], "    0.10000E+06    0.10000E-05   2");
    EXPECT_EQ(zaga[10], "    0.10000E+06    0.20000E-05   2");
    // More extinction, less concentration at the source knot.
    EXPECT_GT(std::stof(zaga[3].substr(50, 10)), std::stof(zaga[8].substr(50, 10)));
    EXPECT_GT(std::stof(zaga[8].substr(50, 10)), std::stof(zaga[13].substr(50, 10)));

    Lines trial_lines, tables;
    for (const auto& l : s.console()) {
        if (l.rfind("The field No", 0) == 0) trial_lines.push_back(l);
        if (l.find("occupied") != std::string::npos) tables.push_back(l);
    }
    EXPECT_EQ(trial_lines, (Lines{pad70("The field No  1 is being calculated."),
                                  pad70("The field No  2 is being calculated."),
                                  pad70("The field No  3 (the last one) is being calculated.")}));
    EXPECT_EQ(tables.size(), 1u) << "the capacity table belongs to the first trial only";
}

TEST(Tovel2Run, WithoutIndcolEndsSilently) {
    Solver s(twelve_knots());
    std::filesystem::remove(s.machine.dir / "INDCOL.DAT");
    s.run();
    EXPECT_TRUE(s.console().empty());
    EXPECT_EQ(s.machine.screen.clears(), 0);
    EXPECT_FALSE(s.exists("ZAGA.AUX"));
    EXPECT_FALSE(s.exists("LOSE.AUX"));
}

// A grid of 65 x 76 knots whose interior rows hold 74 knots (WIDTH 149): `knots` of them.
Zaton many_knots(int knots) {
    Zaton z = Zaton::basin(65, 76, '2');
    for (int n = 0; n < knots; ++n) z.code(2 + n / 74, 2 + n % 74) = '1';
    z.lambda = 1.0e-6f;
    return z;
}

TEST(Tovel2Run, FourThousandKnotsAreSolvedAndOneMoreIsRefused) {
    {
        Solver s(many_knots(4000));
        s.run();
        EXPECT_TRUE(s.exists("ZAGA.AUX"));
        EXPECT_THAT(s.console(), testing::Contains(pad70(" number of knots:                 4000        4000")));
        EXPECT_THAT(s.console(), testing::Contains(pad70(" entries of stifFness matrix:   596000      600000")));
    }
    {
        Solver s(many_knots(4001));
        s.run();
        EXPECT_EQ(s.console(), (Lines{"", "", " Reserved arrays are too small."}));
        EXPECT_EQ(s.machine.screen.clears(), 0);
        EXPECT_FALSE(s.exists("ZAGA.AUX"));
        EXPECT_FALSE(s.exists("LOSE.AUX"));
    }
}

TEST(Tovel2Run, BandAboveCapacityEndsAfterTheTable) {
    // 34 interior rows of 116 knots: KOUNT 3944, WIDTH 233 > 600000 / 3944 = 152.
    Zaton z = Zaton::basin(42, 118, '2');
    for (int i = 2; i <= 35; ++i)
        for (int j = 2; j <= 117; ++j) z.code(i, j) = '1';
    Solver s(z);
    s.run();
    EXPECT_EQ(s.console(), first_trial_console("   3944", " 918952", {" Reserved arrays are too small."}));
    EXPECT_FALSE(s.exists("ZAGA.AUX"));
    EXPECT_FALSE(s.exists("LOSE.AUX"));
}

TEST(Tovel2Run, MeshErrorsLeaveTwoEmptyRecords) {
    // An interior knot on the grid frame: KOUNT 13 (the frame knot is number 1), WIDTH 9.
    Zaton frame = twelve_knots();
    frame.code(1, 3) = '1';
    const Lines frame_console = first_trial_console("     13", "    117", {" Inappropriate numerical mesh"});
    // No interior knot at all: the mesh error comes before the capacity table.
    const Zaton none = Zaton::basin(5, 6, '2');
    const Lines none_console = {"", "", pad70("The field No  1 is being calculated."), " Inappropriate numerical mesh"};
    for (const auto& [z, console] : {std::pair{frame, frame_console}, {none, none_console}}) {
        Solver s(z);
        s.machine.dir.write("LOSE.AUX", "an earlier\nmarker\nof four\nrecords\n");
        s.run();
        EXPECT_EQ(s.console(), console);
        EXPECT_TRUE(ended_at_mesh_error(s, console.back()));
    }
}

TEST(Tovel2Run, QPointOffAnInteriorKnotNamesTheKnot) {
    // 77 interior knots in rows of 13 (WIDTH 27); the second Q-point sits on a BOUNDARY knot.
    Zaton z = Zaton::basin(8, 15);
    z.code(5, 12) = '2';
    z.q = {{3, 3, 1.0f, 0}, {5, 12, 2.0f, 0}, {2, 2, 1.0f, 1}};
    Solver s(z);
    s.machine.dir.write("LOSE.AUX", "old\n");
    s.run();
    EXPECT_EQ(s.file("LOSE.AUX"), " The knot  5 12 must be an interior one.\n\n\n");
    EXPECT_FALSE(s.exists("ZAGA.AUX"));
    EXPECT_EQ(s.console(), first_trial_console("     77", "   2079"));
}

TEST(Tovel2Run, ZeroPivotIsListedAndEndsTheRunWithoutZaga) {
    // The one interior knot has four BOUNDARY neighbours and no decay: its diagonal is 0.
    Zaton z = Zaton::basin(5, 5, '2');
    z.code(3, 3) = '1';
    z.q = {{3, 3, 1.0f, 0}};
    Solver s(z);
    s.run();
    EXPECT_THAT(s.console(), testing::Contains("   1  0.00E+00"));
    EXPECT_TRUE(ended_at_mesh_error(s, " Inappropriate numerical mesh: no positive pivot at the knot   3   3"));
}

TEST(Tovel2Run, ExistingZagaIsARunTimeErrorAndStaysAsItWas) {
    Solver s(twelve_knots());
    s.machine.dir.write("ZAGA.AUX", "earlier run\n");
    EXPECT_THROW(s.run(), records::RunError);
    EXPECT_EQ(s.file("ZAGA.AUX"), "earlier run\n");
}

TEST(Tovel2Run, BadInputFilesAreRunTimeErrorsAndWriteNothing) {
    const std::string short_draga = solve_test::draga_text(5, 6, 0.1f, 0.0f).substr(0, 30);
    Zaton group7 = twelve_knots();
    group7.q = {{3, 3, 1.0f, 7}};
    Zaton many_open = twelve_knots();
    many_open.open = {1, 2, 3, 4, 5};
    for (const auto& [name, zaton, extra, extra_text] :
         std::vector<std::tuple<std::string, Zaton, std::string, std::string>>{
             {"DRAGA.AUX", twelve_knots(), "DRAGA.AUX", short_draga},
             {"DRAGA.AUX", twelve_knots(), "DRAGA.AUX", "0.10E+00 abc\n"},
             {"ZATON.AUX", group7, "", ""},
             {"ZATON.AUX", many_open, "", ""},
             {"DEGRAD.AUX", twelve_knots(), "DEGRAD.AUX", "1.0 2.0 3\n0.1 0.2\n"},
             {"INPUT.AUX", twelve_knots(), "INPUT.AUX", ""},
         }) {
        Solver s(zaton);
        if (!extra.empty()) s.machine.dir.write(extra, extra_text);
        try {
            s.run();
            ADD_FAILURE() << name << " accepted";
        } catch (const records::RunError& e) {
            EXPECT_EQ(e.file(), name) << e.what();
        }
        EXPECT_FALSE(s.exists("ZAGA.AUX")) << name;
    }
}

TEST(Tovel2Run, BadModelFileIsARunTimeErrorNamingTheRecord) {
    const std::string good = twelve_knots().text();
    Zaton zero_h = twelve_knots();
    zero_h.h = 0.0f;
    Zaton zero_disp = twelve_knots();
    zero_disp.disp = 0.0f;
    Zaton too_big = Zaton::basin(71, 71, '0');  // 5041 knots
    std::string letters = good;
    letters.replace(letters.find("0.100000E+06"), 12, "0.1000abcd06");
    const std::string short_file = good.substr(0, good.find("   3   3"));  // without its Q-point
    for (const std::string& text : {short_file, letters, zero_h.text(), zero_disp.text(), too_big.text()}) {
        Solver s(twelve_knots());
        s.machine.dir.write("ZATON.AUX", text);
        try {
            s.run();
            ADD_FAILURE() << "accepted:\n" << text.substr(0, 200);
        } catch (const records::RunError& e) {
            EXPECT_EQ(e.file(), "ZATON.AUX");
            EXPECT_THAT(e.cause(), testing::HasSubstr("record")) << e.what();
        }
        EXPECT_FALSE(s.exists("ZAGA.AUX"));
        EXPECT_FALSE(s.exists("LOSE.AUX"));
    }
}

// KOUNT knots (a multiple of 6) in rows of six between a frame of LAND, with decay.
Zaton rows_of_six(int kount) {
    Zaton z = Zaton::basin(kount / 6 + 2, 8, '1');
    z.lambda = 1.0e-6f;
    return z;
}

TEST(Tovel2Run, ProgressBarCountsStepsOfTheKnots) {
    struct Case { int kount, backward_cells; };
    // KOUNT 540: a cell every 10 knots in both phases; KOUNT 54: 54 and 53 (the backward
    // phase counts from 2); KOUNT 12: a cell per knot (at least one knot a step).
    const Case cases[] = {{540, 54}, {54, 53}, {12, 11}};
    for (const Case& c : cases) {
        Solver s(rows_of_six(c.kount));
        s.run();
        ASSERT_TRUE(s.exists("ZAGA.AUX")) << c.kount;
        // The screen shows the backward bar: frame colour 1 in rows 16-18, columns 2-61,
        // the cells in colour 14 from column 5 on.
        const auto& screen = s.machine.screen;
        int cells = 0;
        for (int col = 2; col <= 61; ++col) {
            EXPECT_EQ(screen.cell(16, col).background, 1) << col;
            EXPECT_EQ(screen.cell(18, col).background, 1) << col;
            if (screen.cell(17, col).background == 14) ++cells;
        }
        EXPECT_EQ(cells, c.backward_cells) << c.kount;
        EXPECT_EQ(screen.cell(17, 4).background, 1);
    }
}

// The headless screen that also counts the cells of the bar as they are drawn: one blank
// in the cell colour (14) in the bar's middle row.
class CellCountingScreen : public platform::HeadlessScreen {
public:
    void write_text(std::string_view text) override {
        if (text == " " && cursor_row() == 17 && background_colour() == 14) ++cells;
        platform::HeadlessScreen::write_text(text);
    }
    int cells = 0;
};

TEST(Tovel2Run, ProgressBarDrawsItsCellsInBothPhases) {
    struct Case { int kount, cells; };
    // KOUNT 54: 54 cells forward, 53 backward (from 2); KOUNT 540: 54 and 54 (every 10th
    // knot); KOUNT 102: a cell a knot, at most 54 in each phase; KOUNT 12: 12 and 11.
    const Case cases[] = {{54, 54 + 53}, {540, 54 + 54}, {102, 54 + 54}, {12, 12 + 11}};
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        dir.write("INDCOL.DAT", "1 14\n");
        dir.write("ZATON.AUX", rows_of_six(c.kount).text());
        CellCountingScreen screen;
        platform::RecordingConsole console;
        platform::ScriptedKeys keys;
        platform::NoMouse mouse;
        platform::FakeClock clock;
        platform::RealFiles real_files;
        platform::RunFiles files{real_files};
        common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
        solve::run_tovel2(run);
        ASSERT_TRUE(dir.exists("ZAGA.AUX")) << c.kount;
        EXPECT_EQ(screen.cells, c.cells) << c.kount;
    }
}

}  // namespace
