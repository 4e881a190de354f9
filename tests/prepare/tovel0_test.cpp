// tovel0 through its run function on the small bay (bay.h): the complete fixture with every
// file it writes worked out from the layouts, and its variants.
#include "prepare/tovel0.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bay.h"
#include "common/program.h"

namespace {

using prepare_test::a80;
using prepare_test::Bay;
using prepare_test::BayMachine;
using prepare_test::run;
using Lines = std::vector<std::string>;


std::vector<std::string> files_in(const testing_support::TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> INPUTS = {"DOMAIN.AUX", "INDCOL.DAT", "IZVOR.AUX", "OPBOUN.AUX",
                                         "OPBOVAL.AUX", "SADA.AUX", "TEMEL1.AUX"};

std::vector<std::string> inputs_and(std::vector<std::string> more) {
    more.insert(more.end(), INPUTS.begin(), INPUTS.end());
    std::sort(more.begin(), more.end());
    return more;
}

// The values of the bay: H 1 km; DISP = (0.01*4*1*1E5)**1.33333/1000 = 63.4943;
// LAMBDA = 0.6931472/(30*86400) = 2.67418E-7; BGS 10; DEPTH 25 (SLOJ.AUX made);
// QFACT = 1E10/(25*86400)/63.4943 = 72.914, so Q0 (100 kg/day) is 7291.4 and Q1 (a group) 72.914.
// Cells INT(X)+1, INT(Y)+1: B1 (2,4), Q0 (4,4), Q1 (5,6), the S-points (3,3) and (5,5).
const std::string BAY_PARAMETERS = "   0.634943E+02   0.267418E-06   0.100000E+02   0.250000E+02\n";

const std::string BAY_ZATON =
    "   7   8 0.1000E+01\n"
    "00000000\n"
    "02242220\n"   // the B-point's knot (2,4) holds its value
    "02111150\n"   // the valued open boundary 1
    "02111150\n"
    "02111150\n"
    "02222220\n"
    "00000000\n" +
    BAY_PARAMETERS +
    "   1   2   2   1   0\n"
    "   2   4 0.4000E+02   1 0.0000E+00 0.0000E+00\n"   // 50 - 10
    "   4   4 0.7291E+04   0 0.0000E+00 0.0000E+00\n"
    "   5   6 0.7291E+02   1 0.0000E+00 0.0000E+00\n"
    "   3   3 0.3000E+02   0\n"
    "   5   5 0.1500E+02   0\n"
    "   1 0.2000E+02\n";  // 30 - 10

const std::string OPEN_BOUNDARY_HEAD =
    " END-POINTS AND CONCENTRATIONS AT OPEN BOUNDARIES\n"
    "\n"
    "\n"
    "                        No.     from     to      defined by\n"
    "\n";

const std::string BAY_INFORM0 = OPEN_BOUNDARY_HEAD +
                                " Open boundary:          1      3   7   5   7  0.30E+02 ppb.\n"
                                "\n"
                                " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS\n"
                                "\n"
                                " Boundary point:         1              2   4  0.50E+02 ppb.\n";

const std::string BAY_INFORM2 =
    "\n"
    " MASS BALANCE:\n"
    "\n"
    "\n"
    " Grid coordinates and values of the fixed inputs:\n"
    "\n"
    " Input:                  1              4   4  0.10E+03 kg/day.\n";

const std::string BAY_USERC = a80("E,30") + "\n" + a80("N,10") + "\n" + a80("B1,1.2,3.3,50") + "\n" +
                              a80("Q0,3.5,3.5,100") + "\n" + a80("Q1,4.5,5.5,5") + "\n" + a80("S,2.5,2.5,40") +
                              "\n" + a80("S,4.5,4.5,25") + "\n" + a80("BQ,1,2,3") + "\n";

const Lines OPEN_BOUNDARY_QUESTION = {"                          ATTENTION !",
                                      " In case that you have defined conditions on the open boundary",
                                      "           incorrectly, you can ABORT the processing."};

// The console of a run that goes through: the depth and its wait, the empty layouts of the
// region step and of the placement.
const Lines THROUGH = {"", " The accepted depth is: 0.25E+02 m", "", "", " Press ENTER to continue.", "", "",
                       "", "", "", ""};

TEST(Tovel0Run, CompleteFixture) {
    BayMachine m;
    Bay().write(m.dir);
    ASSERT_FALSE(run(m));

    EXPECT_EQ(m.dir.read("ZATON.AUX"), BAY_ZATON);
    EXPECT_EQ(m.dir.read("INFORM0.AUX"), BAY_INFORM0);
    EXPECT_EQ(m.dir.read("INFORM2.AUX"), BAY_INFORM2);
    EXPECT_EQ(m.dir.read("USERC.AUX"), BAY_USERC);  // no A or X row
    EXPECT_EQ(m.dir.read("AIRFLUX.AUX"), "   0.250000E+01   0.350000E+01   0.700000E+01\n");
    EXPECT_EQ(m.dir.read("CONCEN.AUX"), a80("BAY    The small bay") + "\n");
    EXPECT_EQ(m.dir.read("SLOJ.AUX"), "0.2500E+02\n");
    EXPECT_EQ(files_in(m.dir), inputs_and({"AIRFLUX.AUX", "CONCEN.AUX", "INFORM0.AUX", "INFORM2.AUX", "SLOJ.AUX",
                                           "USERC.AUX", "ZATON.AUX"}));
    EXPECT_EQ(m.console.lines(), THROUGH);
    // The one box: the open-boundary question (OPBOVAL.AUX exists), left for the text mode.
    EXPECT_EQ(m.keys.boxes(), (std::vector<Lines>{OPEN_BOUNDARY_QUESTION}));
    EXPECT_EQ(m.screen.row_text(4).substr(0, 4), "    ");
    EXPECT_EQ(m.run.block.nx, 7);
    EXPECT_EQ(m.run.block.ny, 8);
    EXPECT_EQ(m.run.block.nxy, 56);
}

TEST(Tovel0Run, RowErrorEndsWithLoseAndKeepsWhatWasWritten) {
    BayMachine m;
    Bay bay;
    bay.rows[5] = "S,1,2";  // the fifth row after the title: two numbers only
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.dir.read("LOSE.AUX"), " Incorrect data in the row:   6.\n");
    EXPECT_EQ(m.dir.read("USERC.AUX"), a80("E,30") + "\n" + a80("N,10") + "\n" + a80("B1,1.2,3.3,50") + "\n" +
                                           a80("S,1,2") + "\n");
    EXPECT_EQ(m.dir.read("AIRFLUX.AUX"), "   0.250000E+01   0.350000E+01   0.700000E+01\n");
    EXPECT_EQ(files_in(m.dir), inputs_and({"AIRFLUX.AUX", "CONCEN.AUX", "LOSE.AUX", "USERC.AUX"}));
    EXPECT_EQ(m.console.lines(), (Lines{"", "", " Incorrect data in the row:   6.", "", "", "", ""}));
}

TEST(Tovel0Run, WaterSamples) {
    // With SW rows the background goes to the water column: BGW = 10, BGS = 0, and the
    // values are the concentrations as given. The second sample lies outside the grid and
    // keeps its cell: INT(9.5)+1 = 10, INT(-3.0)+1 = -2.
    BayMachine m;
    Bay bay;
    bay.rows.push_back("SW,2.5,4.5,12");
    bay.rows.push_back("SW,9.5,-3.0,8");
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.dir.read("ZATON.AUX"),
              "   7   8 0.1000E+01\n"
              "00000000\n02242220\n02111150\n02111150\n02111150\n02222220\n00000000\n"
              "   0.634943E+02   0.267418E-06   0.000000E+00   0.250000E+02\n"
              "   1   2   2   1   0\n"
              "   2   4 0.5000E+02   1 0.0000E+00 0.0000E+00\n"
              "   4   4 0.7291E+04   0 0.0000E+00 0.0000E+00\n"
              "   5   6 0.7291E+02   1 0.0000E+00 0.0000E+00\n"
              "   3   3 0.4000E+02   0\n"
              "   5   5 0.2500E+02   0\n"
              "   1 0.3000E+02\n");
    EXPECT_EQ(m.dir.read("INFORM0.AUX"), BAY_INFORM0);
    EXPECT_EQ(m.dir.read("SEDIMENT.AUX"), "   5   2\n");
    EXPECT_EQ(m.dir.read("WATER.AUX"), "0.1000E+02\n   3   5 0.1200E+02\n  10  -2 0.8000E+01\n");
}

TEST(Tovel0Run, WaterSamplesReplaceTheirFilesAndNegativeBackgroundsAreNone) {
    BayMachine m;
    Bay bay;
    bay.rows[2] = "N,-4";
    bay.rows.push_back("NW,-2");
    bay.rows.push_back("SW,2.5,4.5,12");
    bay.write(m.dir);
    m.dir.write("SEDIMENT.AUX", "old\n");
    m.dir.write("WATER.AUX", "old\nold\n");
    ASSERT_FALSE(run(m));
    // BGW not above 0 takes BGS, itself not below 0.
    EXPECT_EQ(m.dir.read("WATER.AUX"), "0.0000E+00\n   3   5 0.1200E+02\n");
    EXPECT_EQ(m.dir.read("SEDIMENT.AUX"), "   5   1\n");
}

TEST(Tovel0Run, InflowPointWithItsBPoint) {
    // The inflow point (2,5) takes the B-point of (2,4) in its block: the B-point is moved
    // onto it and holds its knot; without KIND 10 points it is group 1. INFORM0.AUX gets the
    // B-point title (one B-point record) and no line for it.
    BayMachine m;
    Bay bay;
    bay.floflx = "2 5 3.0\n";
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.dir.read("ZATON.AUX"),
              "   7   8 0.1000E+01\n"
              "00000000\n02224220\n02111150\n02111150\n02111150\n02222220\n00000000\n" +
                  BAY_PARAMETERS +
                  "   1   2   2   1   0\n"
                  "   2   5 0.4000E+02   1 0.0000E+00 0.0000E+00\n"
                  "   4   4 0.7291E+04   0 0.0000E+00 0.0000E+00\n"
                  "   5   6 0.7291E+02   1 0.0000E+00 0.0000E+00\n"
                  "   3   3 0.3000E+02   0\n"
                  "   5   5 0.1500E+02   0\n"
                  "   1 0.2000E+02\n");
    EXPECT_EQ(m.dir.read("INFORM0.AUX"), OPEN_BOUNDARY_HEAD +
                                             " Open boundary:          1      3   7   5   7  0.30E+02 ppb.\n"
                                             "\n"
                                             " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS\n"
                                             "\n");
    EXPECT_FALSE(m.dir.exists("ZATOM.AUX"));
}

TEST(Tovel0Run, InflowPointWithoutBPointGivesZatom) {
    // A second inflow point (6,3) has no B-point near it: ZATOM.AUX with NIN 2 and NB14 1,
    // no ZATON.AUX, and no B-point title (no point of KIND 10).
    BayMachine m;
    Bay bay;
    bay.floflx = "2 5 3.0\n6 3 2.0\n";
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_FALSE(m.dir.exists("ZATON.AUX"));
    EXPECT_EQ(m.dir.read("ZATOM.AUX"),
              "   7   8 0.1000E+01\n"
              "00000000\n02224220\n02111150\n02111150\n02111150\n02222220\n00000000\n" +
                  BAY_PARAMETERS +
                  "   1   2   2   1   2   1\n"
                  "   2   5 0.4000E+02   1 0.0000E+00 0.0000E+00\n"
                  "   4   4 0.7291E+04   0 0.0000E+00 0.0000E+00\n"
                  "   5   6 0.7291E+02   1 0.0000E+00 0.0000E+00\n"
                  "   3   3 0.3000E+02   0\n"
                  "   5   5 0.1500E+02   0\n"
                  "   1 0.2000E+02\n");
    EXPECT_EQ(m.dir.read("INFORM0.AUX"), OPEN_BOUNDARY_HEAD +
                                             " Open boundary:          1      3   7   5   7  0.30E+02 ppb.\n");
}

TEST(Tovel0Run, OpenBoundaryDefinedByBPoints) {
    // OB_KIND 0: the boundary's water knots hold B-points of 30 - 10 in the group after B1's.
    // The grid origin (100, 200) is not the reference point (0, 0) of DOMAIN.AUX: the
    // B-points stand on their knots all the same.
    BayMachine m;
    Bay bay;
    bay.izvor = "7 8 0 100.0 106.0 200.0\n0\n00000000\n02222220\n02111120\n02111120\n02111120\n02222220\n00000000\n";
    bay.opboun = "3 7 1 0 1 2 0.0 0.0 0 0\n";
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.dir.read("ZATON.AUX"),
              "   7   8 0.1000E+01\n"
              "00000000\n02242220\n02111140\n02111140\n02111140\n02222220\n00000000\n" +
                  BAY_PARAMETERS +
                  "   4   2   2   0   0\n"
                  "   2   4 0.4000E+02   1 0.0000E+00 0.0000E+00\n"
                  "   3   7 0.2000E+02   2 0.0000E+00 0.0000E+00\n"
                  "   4   7 0.2000E+02   2 0.0000E+00 0.0000E+00\n"
                  "   5   7 0.2000E+02   2 0.0000E+00 0.0000E+00\n"
                  "   4   4 0.7291E+04   0 0.0000E+00 0.0000E+00\n"
                  "   5   6 0.7291E+02   1 0.0000E+00 0.0000E+00\n"
                  "   3   3 0.3000E+02   0\n"
                  "   5   5 0.1500E+02   0\n");
    EXPECT_EQ(m.dir.read("INFORM0.AUX"), OPEN_BOUNDARY_HEAD +
                                             " Open boundary:          1      3   7   5   7  0.30E+02 ppb.\n"
                                             "\n"
                                             " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS\n"
                                             "\n"
                                             " Boundary point:         1              2   4  0.50E+02 ppb.\n"
                                             " Boundary point:         2              3   7  0.30E+02 ppb.\n"
                                             " Boundary point:         3              4   7  0.30E+02 ppb.\n"
                                             " Boundary point:         4              5   7  0.30E+02 ppb.\n");
}

TEST(Tovel0Run, BPointGivenOnLandMovesToTheBoundary) {
    // B1 at (0.5, 3.3) lies in the frame cell (1,4): the first boundary knot of ring 1 in
    // scan order is (2,3).
    BayMachine m;
    Bay bay;
    bay.rows[4] = "B1,0.5,3.3,50";
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    const std::string zaton = m.dir.read("ZATON.AUX");
    EXPECT_EQ(zaton.substr(0, 47), "   7   8 0.1000E+01\n00000000\n02422220\n02111150\n");
    EXPECT_NE(zaton.find(BAY_PARAMETERS + "   1   2   2   1   0\n   2   3 0.4000E+02   1 0.0000E+00 0.0000E+00\n"),
              std::string::npos)
        << zaton;
    EXPECT_NE(m.dir.read("INFORM0.AUX").find(" Boundary point:         1              2   3  0.50E+02 ppb.\n"),
              std::string::npos);
}

// A second basin worked out by hand from the layouts: the user's frame scaled by 2 and
// turned a quarter about (1, 2), which is not the grid origin; a restricted line, a pier, a
// valued open boundary, a background segment whose end knots become restricted, a natural
// boundary holding an S-point; a corner B-point spread onto its two neighbours, a B-point
// below the background, a Q-point moved two mesh steps, a Q-point far outside, groups 2 and
// 4 of the inputs compacted to 1 and 2.
//   A user point (x, y) lies at X = 2y - 1, Y = 3 - 2x in the grid frame, in cell
//   I = INT(2y - 2) + 1, J = INT(1 - 2x) + 1: cell (I, J) is taken by x = 0.75 - J/2, y = 0.75 + I/2.
// H 1 km; DISP = (0.02*4*1*1E5)**1.33333/1000 = 159.995; LAMBDA = 0.6931472/864000 = 8.02254E-7;
// QFACT = 1E10/(25*86400)/159.995 = 28.936, and 12 kg/day is 347.23.
TEST(Tovel0Run, TurnedAndScaledBasin) {
    BayMachine m;
    Bay bay;
    bay.domain = "DAT\\TURN.DAT\n0 0 0.0 1.0 2.0\n9 9\n1.0 2.0\n";
    bay.data_path = "DAT/TURN.DAT";
    bay.sada = "TURN   turned basin\n";
    bay.izvor = "7 9 0 0.0 6.0 0.0\n0\n000000000\n022222220\n021111120\n021111130\n021111120\n022222220\n000000000\n";
    bay.rest = "6 3 0 1 2 1\n";  // (6,3) and (6,5)
    bay.opier = "4 5\n";
    bay.temel = "0 0 0.02\n";
    bay.opboval = "3 8 1 0 1 1 20.0 4\n6 6 0 1 1 2 0.0 2\n5 8 0 1 1 0 0.0 3\n";
    bay.opboun = "3 8 1 0 1 1 0.0 0.0 1 0\n6 6 0 1 1 2 0.0 0.0 0 0\n5 8 0 1 1 0 0.0 0.0 0 0\n";
    bay.rows = {"Turned",
                "E,10",
                "N,5",
                "A,1,1,2",               // (2, 2) about (1, 2): (1, 1)
                "B0,-0.25,1.75,25",      // (2,2), a corner: spread onto (2,3) and (3,2)
                "B3,-1.25,3.75,45",      // (6,4): group 3 closed up to 1
                "B2,-0.75,2.25,3",       // (3,3), below the background: skipped
                "Q2,-1.25,2.25,7",       // (3,4) interior
                "Q4,-2.25,1.75,3",       // (2,6) to (3,6), one step
                "Q0,0.25,1.25,12",       // (1,1) to (3,3), two steps
                "Q1,-1.25,-1.75,5",      // (-4,4): outside the grid, dropped
                "S,-1.25,2.75,30",       // (4,4)
                "S,-3.25,3.25,20",       // (5,8) of the natural boundary
                "SS,-3.25,2.25,10",      // (3,8) of the valued boundary: skipped
                "S,-0.75,3.25,15",       // (5,3)
                "S,-2.25,2.75,8",        // (4,6)
                "S,-3.75,4.25,40"};      // (7,9) on the frame: to (6,8)
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.dir.read("ZATON.AUX"),
              "   7   9 0.1000E+01\n"
              "000000000\n"
              "044222220\n"
              "041111150\n"
              "021121150\n"
              "021111190\n"
              "023433230\n"
              "000000000\n"
              "   0.159995E+03   0.802254E-06   0.500000E+01   0.250000E+02\n"
              "   4   3   5   1   0\n"
              "   2   2 0.2000E+02   0 0.0000E+00 0.0000E+00\n"
              "   6   4 0.4000E+02   1 0.0000E+00 0.0000E+00\n"
              "   2   3 0.2000E+02   0 0.0000E+00 0.0000E+00\n"
              "   3   2 0.2000E+02   0 0.0000E+00 0.0000E+00\n"
              "   3   4 0.2894E+02   1 0.0000E+00 0.0000E+00\n"
              "   3   6 0.2894E+02   2 0.0000E+00 0.0000E+00\n"
              "   3   3 0.3472E+03   0 0.0000E+00 0.0000E+00\n"
              "   4   4 0.2500E+02   0\n"
              "   5   8 0.1500E+02   0\n"
              "   5   3 0.1000E+02   0\n"
              "   4   6 0.3000E+01   0\n"
              "   6   8 0.3500E+02   0\n"
              "   1 0.1500E+02\n");
    EXPECT_EQ(m.dir.read("INFORM0.AUX"), OPEN_BOUNDARY_HEAD +
                                             " Open boundary:          1      3   8   4   8  0.20E+02 ppb.\n"
                                             " Open boundary:          2      6   6   6   8  0.50E+01 ppb.\n"
                                             " Open boundary:          3      5   8   5   8   natural conc.\n"
                                             "\n"
                                             " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS\n"
                                             "\n"
                                             " Boundary point:         1              6   4  0.45E+02 ppb.\n");
    EXPECT_EQ(m.dir.read("INFORM2.AUX").substr(m.dir.read("INFORM2.AUX").size() - 64),
              " Input:                  1              3   3  0.12E+02 kg/day.\n");
    EXPECT_EQ(m.dir.read("AIRFLUX.AUX"), "   0.100000E+01   0.100000E+01   0.200000E+01\n");
    EXPECT_EQ(m.dir.read("CONCEN.AUX"), a80("TURN   turned basin") + "\n");
    const Lines wait = {"", " Press ENTER to continue.", "", ""};
    Lines console = {"", " The accepted depth is: 0.25E+02 m", ""};
    const auto add = [&console](const Lines& more) { console.insert(console.end(), more.begin(), more.end()); };
    add(wait);
    add({"", "", a80(" A concentration value at an Bi- or S-point cannot be"),
         a80(" smaller than the background concentration. Therefore,"),
         a80(" the point with grid coordinates   3,  3  is skipped.")});
    add(wait);
    add({"", "", "", "", " S-point with the coordinates:  3,  8 is outside the frame. It is skipped."});
    add(wait);
    add({"", "", " A Qi-point is shifted for 1 mesh step in order ", " to be placed  strictly  inside the region."});
    add(wait);
    add({"", "", " A Qi-point is shifted for 2 mesh step in order ", " to be placed  strictly  inside the region."});
    add(wait);
    EXPECT_EQ(m.console.lines(), console);
}

}  // namespace
