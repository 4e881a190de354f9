// tovel0's ends on the small bay (bay.h): the start-up and its question, the run-time errors
// of unfit model files, the silent ends, the failure exits with LOSE.AUX and their boxes, and
// the messages that let the run go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bay.h"
#include "common/program.h"
#include "prepare/tovel0.h"

namespace {

using prepare_test::a80;
using prepare_test::Bay;
using prepare_test::BayMachine;
using prepare_test::run;
using Lines = std::vector<std::string>;


// Lists what a run has added to the directory, sorted because the order of directory iteration is
// unspecified. Names of input files are left out, so an input that the run overwrites does not
// show here. SLOJ.AUX is the exception: it counts as new when the bay supplied none, since the run
// then makes it. Subdirectories are neither listed nor entered.
std::vector<std::string> new_files(const testing_support::TempDir& dir, const Bay& bay) {
    const std::vector<std::string> inputs = {"DOMAIN.AUX", "INDCOL.DAT", "IZVOR.AUX", "OPBOUN.AUX", "OPBOVAL.AUX",
                                             "SADA.AUX",   "TEMEL1.AUX", "SLOJ.AUX", "REST.AUX", "OPIER.AUX",
                                             "FLOFLX.AUX"};
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file()) continue;
        const bool given = std::find(inputs.begin(), inputs.end(), name) != inputs.end();
        const bool sloj_made = name == "SLOJ.AUX" && !bay.sloj;
        if (!given || sloj_made) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Looks for a box whose lines equal the given ones exactly, blanks included. Other boxes before or
// after it do not matter, so tests that need the full sequence compare boxes() themselves.
bool saw_box(const BayMachine& m, const Lines& box) {
    return std::find(m.keys.boxes().begin(), m.keys.boxes().end(), box) != m.keys.boxes().end();
}

const Lines QUESTION = {"                          ATTENTION !",
                        " In case that you have defined conditions on the open boundary",
                        "           incorrectly, you can ABORT the processing."};
// The console after the depth of 25 m is accepted, up to the wait for ENTER. A test that finds
// these seven lines knows that the data rows were read without a failure, because row errors end
// the run earlier.
const Lines DEPTH_AND_WAIT = {"", " The accepted depth is: 0.25E+02 m", "", "", " Press ENTER to continue.", "", ""};
const Lines FAILURE_EXIT = {"", "", "", ""};

// The first list is taken by value, so the shared constants stay unchanged when they are extended.
Lines joined(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- the start-up -------------------------------------------------------------------------

TEST(Tovel0StartUp, WithoutIndcolItEndsAtOnce) {
    // run() gives an error text for a run-time error and nothing for an ordinary end, so
    // ASSERT_FALSE means that the program stopped by itself. The unreadable IZVOR.AUX proves the
    // order: had it been read before the check for INDCOL.DAT, an error would come back.
    BayMachine m;
    Bay bay;
    bay.indcol.reset();
    bay.write(m.dir);
    m.dir.write("IZVOR.AUX", "garbage\n");  // never read
    ASSERT_FALSE(run(m));
    EXPECT_TRUE(new_files(m.dir, bay).empty());
    EXPECT_TRUE(m.console.lines().empty());
    EXPECT_EQ(m.screen.writes(), 0);
}

// The question comes before any data row is read, hence row 0 in the record. This end writes
// LOSE1.AUX, whereas the failure exits further down write LOSE.AUX.
TEST(Tovel0StartUp, AbortAtTheOpenBoundaryQuestionLeavesLose1Only) {
    BayMachine m("\x1b[B\r");  // Down to "Abort the processing", Enter
    Bay bay;
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(new_files(m.dir, bay), (std::vector<std::string>{"LOSE1.AUX"}));
    EXPECT_EQ(m.dir.read("LOSE1.AUX"), " Incorrect data in the row:   0.\n");
    EXPECT_EQ(m.keys.boxes(), (std::vector<Lines>{QUESTION}));
    EXPECT_TRUE(m.console.lines().empty());
}

TEST(Tovel0StartUp, WithoutOpbovalNoQuestionAndNoOpenBoundary) {
    BayMachine m;
    Bay bay;
    bay.opboval.reset();
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.screen.clears(), 0);
    EXPECT_TRUE(m.keys.boxes().empty());
    const std::string zaton = m.dir.read("ZATON.AUX");
    EXPECT_EQ(zaton.substr(20, 70), "00000000\n02242220\n02111120\n02111120\n02111120\n02222220\n00000000\n"
                                    "   0.63");
    // No open-value record: the file ends with the last S-point record.
    EXPECT_NE(zaton.find("   1   2   2   0   0\n"), std::string::npos);
    // The S-value 25 less the background 10 is 15. The record is 4 + 4 + 11 + 4 characters and a
    // newline, 24 in all.
    EXPECT_EQ(zaton.substr(zaton.size() - 24), "   5   5 0.1500E+02   0\n");
    // INFORM0.AUX without the open-boundary files: the B-point section alone.
    EXPECT_EQ(m.dir.read("INFORM0.AUX"), "\n GRID COORDINATES AND CONCENTRATIONS AT B-POINTS\n\n"
                                         " Boundary point:         1              2   4  0.50E+02 ppb.\n");
}

// ---- files unfit for the run: a run-time error before anything is shown -------------------

TEST(Tovel0StartUp, UnfitModelFilesAreRunErrorsBeforeAnyOutput) {
    // Each case spoils one model file and expects an error whose beginning matches; the rest of
    // the message is not compared.
    struct Case {
        const char* file;
        std::string text;
        std::string error;
    };
    // A map that fits 7 x 8, so the cases that use it fail through their first record and not
    // through the rows.
    const std::string rows = "0\n00000000\n02222220\n02111120\n02111120\n02111120\n02222220\n00000000\n";
    // The sizes are chosen so that one limit acts at a time: 3 * 1000 stays under 5000 and fails
    // for NY alone, while 100 * 51 = 5100 fails for the product. The range -3e38 to 3e38 has ends
    // that a float holds, but their difference overflows. A depth of 1e-38 is positive, yet
    // dividing by it drives the input factor out of range. The short TEMEL1.AUX lacks its third
    // value, so the read goes on to a second record that is not there.
    const std::vector<Case> cases = {
        {"IZVOR.AUX", "2 8 0 0.0 6.0 0.0\n" + rows, "tovel0: IZVOR.AUX: NX and NY must be at least 3"},
        {"IZVOR.AUX", "7 2 0 0.0 6.0 0.0\n" + rows, "tovel0: IZVOR.AUX: NX and NY must be at least 3"},
        {"IZVOR.AUX", "3 1000 0 0.0 6.0 0.0\n0\n", "tovel0: IZVOR.AUX: NX and NY must be below 1000"},
        {"IZVOR.AUX", "100 51 0 0.0 6.0 0.0\n0\n", "tovel0: IZVOR.AUX: record 1: NX*NY above 5000"},
        {"IZVOR.AUX", "7 8 0 6.0 6.0 0.0\n" + rows, "tovel0: IZVOR.AUX: the mesh width (X1-X0)/(NX-1) must be positive"},
        {"IZVOR.AUX", "7 8 0 6.0 0.0 0.0\n" + rows, "tovel0: IZVOR.AUX: the mesh width (X1-X0)/(NX-1) must be positive"},
        {"IZVOR.AUX", "7 8 0 -3e38 3e38 0.0\n" + rows, "tovel0: IZVOR.AUX: the mesh width (X1-X0)/(NX-1) must be positive"},
        {"SLOJ.AUX", "0.0\n", "tovel0: SLOJ.AUX: the depth must be positive"},
        {"SLOJ.AUX", "-25\n", "tovel0: SLOJ.AUX: the depth must be positive"},
        {"SLOJ.AUX", "1e-38\n", "tovel0: SLOJ.AUX: the depth and the diffusion coefficient give an input conversion"},
        {"TEMEL1.AUX", "1 1 0\n", "tovel0: TEMEL1.AUX: DISP_FACTOR must be positive"},
        {"TEMEL1.AUX", "1 1 -0.01\n", "tovel0: TEMEL1.AUX: DISP_FACTOR must be positive"},
        {"TEMEL1.AUX", "1 1 1e30\n", "tovel0: TEMEL1.AUX: DISP_FACTOR and the mesh width give a diffusion"},
        {"TEMEL1.AUX", "1 1\n", "tovel0: TEMEL1.AUX: ends before record 2"},
    };
    for (const Case& c : cases) {
        BayMachine m;
        Bay bay;
        bay.write(m.dir);
        // Written after the bay, so that it replaces the good file of the same name.
        m.dir.write(c.file, c.text);
        const auto error = run(m);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->substr(0, c.error.size()), c.error) << *error;
        EXPECT_TRUE(m.console.lines().empty()) << c.text;
        EXPECT_EQ(m.screen.writes(), 0) << c.text;
        // In the SLOJ.AUX cases the file on disk comes from the test, but new_files reports it
        // because the bay itself has none. That one name is therefore accepted.
        EXPECT_TRUE(new_files(m.dir, bay).empty() || (std::string(c.file) == "SLOJ.AUX" &&
                                                      new_files(m.dir, bay) == std::vector<std::string>{"SLOJ.AUX"}))
            << c.text;
    }
}

// ---- the silent ends and the missing data file --------------------------------------------

TEST(Tovel0Ends, TheDataFileMissing) {
    // A missing data file is an ordinary end with a message, not a run-time error. The name is
    // shown padded to 30 characters: 12 of its own and 18 blanks.
    BayMachine m;
    Bay bay;
    bay.domain = "DAT\\NOPE.DAT\n0 0 1.0 0.0 1.0\n0.0 0.0\n0.0 0.0\n";
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.console.lines(), (Lines{"", " No file with the filename: " + std::string("DAT\\NOPE.DAT").append(18, ' ')}));
    EXPECT_TRUE(new_files(m.dir, bay).empty());
}

TEST(Tovel0Ends, TheCatalogueEnds) {
    // All three reach the same silent end: no catalogue, a catalogue that runs out before a match
    // ("BA  too short" does not begin with BAY), and a file name that yields no base name. For the
    // last one the data file is placed under the shorter name, so that the missing-file message
    // cannot be what ends the run.
    for (const int which : {0, 1, 2}) {
        BayMachine m;
        Bay bay;
        if (which == 0) bay.sada.reset();                              // no SADA.AUX
        if (which == 1) bay.sada = "LAKE1 only\nBA  too short\n";      // no row for the set
        if (which == 2) {                                              // a name without extension
            bay.domain = "DAT\\BAY\n0 0 1.0 0.0 1.0\n0.0 0.0\n0.0 0.0\n";
            bay.data_path = "DAT/BAY";
        }
        bay.write(m.dir);
        ASSERT_FALSE(run(m)) << which;
        EXPECT_TRUE(new_files(m.dir, bay).empty()) << which;
        EXPECT_TRUE(m.console.lines().empty()) << which;
    }
    // A thousand rows without the set: the run goes on without CONCEN.AUX.
    BayMachine m;
    Bay bay;
    bay.sada = "";
    // With a thousand rows read the search gives up without having met the end of the file, and
    // that result lets the run continue. The matching row behind them must stay unread, or
    // CONCEN.AUX would appear.
    for (int k = 0; k < 1000; ++k) *bay.sada += "OTHER\n";
    *bay.sada += "BAY the 1001st row\n";
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_TRUE(m.dir.exists("ZATON.AUX"));
    EXPECT_FALSE(m.dir.exists("CONCEN.AUX"));
}

// A missing TEMEL1.AUX differs from a malformed one: the malformed file is an error before any
// output, the missing one an ordinary end after the depth and the open boundaries are done. The
// files written by then stay; INFORM2.AUX and ZATON.AUX are not among them.
TEST(Tovel0Ends, WithoutTemel1AfterTheOpenBoundaries) {
    BayMachine m;
    Bay bay;
    bay.temel.reset();
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(new_files(m.dir, bay),
              (std::vector<std::string>{"AIRFLUX.AUX", "CONCEN.AUX", "INFORM0.AUX", "SLOJ.AUX", "USERC.AUX"}));
    EXPECT_EQ(m.dir.read("INFORM0.AUX").substr(0, 50), " END-POINTS AND CONCENTRATIONS AT OPEN BOUNDARIES\n");
    EXPECT_EQ(m.console.lines(), DEPTH_AND_WAIT);
}

// These four outputs are never overwritten. When one exists the run fails and leaves the directory
// as it was: the earlier CONCEN.AUX keeps its text although a successful run would replace it, and
// none of the run's other files remains.
TEST(Tovel0Ends, ExistingOutputsAreRunErrorsAndNothingIsLeft) {
    for (const char* name : {"ZATON.AUX", "INFORM2.AUX", "INFORM0.AUX", "AIRFLUX.AUX"}) {
        BayMachine m;
        Bay bay;
        bay.write(m.dir);
        m.dir.write(name, "earlier\n");
        m.dir.write("CONCEN.AUX", "earlier\n");
        const auto error = run(m);
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(*error, std::string("tovel0: ") + name + ": file already exists");
        EXPECT_EQ(m.dir.read(name), "earlier\n");
        EXPECT_EQ(m.dir.read("CONCEN.AUX"), "earlier\n");
        std::vector<std::string> left = new_files(m.dir, bay);
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = {"CONCEN.AUX", name};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected) << name;
    }
    // The model file's error comes after every check and message of the preparation.
    BayMachine m;
    Bay bay;
    bay.write(m.dir);
    m.dir.write("ZATON.AUX", "earlier\n");
    ASSERT_TRUE(run(m));
    // More than the seven lines of DEPTH_AND_WAIT, so the run had passed the depth and its wait
    // before ZATON.AUX was refused.
    EXPECT_EQ(m.console.lines().size(), 11u);
    // An existing LOSE.AUX at a failure exit.
    BayMachine lose;
    Bay bad;
    // The row lacks the comma of "E,30", which sends the run to the failure exit. There LOSE.AUX
    // itself cannot be created, and the error takes the place of the ordinary end.
    bad.rows[1] = "E 30";
    bad.write(lose.dir);
    lose.dir.write("LOSE.AUX", "earlier\n");
    EXPECT_EQ(run(lose), "tovel0: LOSE.AUX: file already exists");
    EXPECT_FALSE(lose.dir.exists("USERC.AUX"));
}

TEST(Tovel0Ends, EarlierReplaceableFilesAreReplaced) {
    BayMachine m;
    Bay bay;
    bay.write(m.dir);
    // Two lines are put where the run writes one, so a remainder of the old text would show in the
    // comparison.
    m.dir.write("CONCEN.AUX", "earlier\nand more\n");
    m.dir.write("USERC.AUX", "earlier\n");
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.dir.read("CONCEN.AUX"), a80("BAY    The small bay") + "\n");
    EXPECT_EQ(m.dir.read("USERC.AUX").substr(0, 81), a80("E,30") + "\n");
}

// ---- the failure exits --------------------------------------------------------------------

struct ExitCase {
    std::string name;
    // Index 0 is the title row, so the row at index k is reported as number k + 1.
    std::vector<std::pair<std::size_t, std::string>> rows;  // rows replaced (index) or added (index beyond)
    Lines box;                                             // the box seen ({} for none)
    Lines console;                                         // the whole console
    // 0 when the failure is not tied to a single row.
    int lose;                                              // the number in LOSE.AUX
};

// Two kinds of failure differ in their consoles. A bad row (background, index) ends the run while
// the rows are read, so the depth is not shown and the row number appears on the console too.
// Half-life, input limit and group failures are found after the depth was accepted: their console
// begins with DEPTH_AND_WAIT and LOSE.AUX holds 0. The group check leaves eight blank lines where
// the others leave four.
TEST(Tovel0Failures, BoxesConsoleAndLose) {
    const std::vector<ExitCase> cases = {
        {"background",
         {{2, "N,40001"}},
         {"    KESTRUM cannot process data successfully if the background",
          "             concentrations is larger than 40000 ppb."},
         {"", "", " Incorrect data in the row:   3.", "", "", "", ""},
         3},
        {"water background",
         {{2, "NW,40000.5"}},
         {"    KESTRUM cannot process data successfully if the background",
          "             concentrations is larger than 40000 ppb."},
         {"", "", " Incorrect data in the row:   3.", "", "", "", ""},
         3},
        {"index",
         {{6, "Q5,4.5,5.5,5"}},
         {},
         {"", "", a80(" Qi-points cannot have index i larger than 4"), "", "", " Incorrect data in the row:   7.",
          "", "", "", ""},
         7},
        {"half-life above 360",
         {{1, "E,360.5"}},
         {"     KESTRUM cannot process data successfully if the extinction",
          "        half-life of substance is  larger than 360 days."},
         joined(DEPTH_AND_WAIT, FAILURE_EXIT),
         0},
        {"no half-life",
         {{1, "X no E row"}},
         {"          The extinction rate is not defined correctly."},
         joined(DEPTH_AND_WAIT, FAILURE_EXIT),
         0},
        {"input limit",
         {{5, "Q0,3.5,3.5,6e8"}},  // LIMIT = 1*1*25*2.67418E-7*8.64E13 = 5.7762E8 kg/day
         {"  An input at a Qi-points cannot be larger than .58E+09 kg/day.",
          "     Otherwise, the concentration may be above 1.E+09 ppb."},
         joined(DEPTH_AND_WAIT, FAILURE_EXIT),
         0},
        {"groups",
         {{6, "Q3,4.5,5.5,5"}, {8, "X no second S-point"}},  // groups 3 > one S-point
         {" The number of groups of unestimated inputs is N = 3. It cannot",
          "      be larger than the number of S-points, i.e. N =   1."},
         joined(DEPTH_AND_WAIT, {"", "", "", "", "", "", "", ""}),
         0},
        {"groups with water samples",
         {{7, "SW,2.5,2.5,40"}, {8, "SW,4.5,4.5,25"}},  // only water samples: NS = 0
         {" The number of groups of unestimated inputs is N = 1. It cannot",
          "      be larger than the number of S-points, i.e. N =   0.",
          " Either your usr's file should contains both types of data: code",
          " SW, referring to the water column and SS, referring to sediment,",
          "  or this file should contain only the data with code S refering",
          "                     to any of the media.",
          "             RENAME the cose \"SW\" into \"\"SS\" or \"S\"."},
         joined(DEPTH_AND_WAIT, {"", "", "", "", "", "", "", ""}),
         0},
    };
    for (const ExitCase& c : cases) {
        BayMachine m;
        Bay bay;
        for (const auto& [k, row] : c.rows) bay.rows[k] = row;
        bay.write(m.dir);
        ASSERT_FALSE(run(m)) << c.name;
        // The number is right-aligned in four columns: three blanks before one digit, two before
        // two digits.
        EXPECT_EQ(m.dir.read("LOSE.AUX"), " Incorrect data in the row:" + std::string(c.lose < 10 ? "   " : "  ") +
                                              std::to_string(c.lose) + ".\n")
            << c.name;
        EXPECT_FALSE(m.dir.exists("ZATON.AUX")) << c.name;
        if (!c.box.empty()) {
            // The index case has no box because its message goes to the console, which is compared
            // below.
            EXPECT_TRUE(saw_box(m, c.box)) << c.name;
        }
        EXPECT_EQ(m.console.lines(), c.console) << c.name;
    }
}

TEST(Tovel0Failures, OnlyTheTitleRow) {
    BayMachine m;
    Bay bay;
    bay.rows.resize(1);
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    // The title is not copied to USERC.AUX, so the file is made but stays empty. Without an E row
    // the half-life is undefined, and that is the failure reported.
    EXPECT_EQ(m.dir.read("USERC.AUX"), "");
    EXPECT_FALSE(m.dir.exists("AIRFLUX.AUX"));
    EXPECT_TRUE(saw_box(m, {"          The extinction rate is not defined correctly."}));
    EXPECT_EQ(m.dir.read("LOSE.AUX"), " Incorrect data in the row:   0.\n");
}

TEST(Tovel0Failures, WithAMouseTheTextsOfTheMouse) {
    BayMachine m("", true);
    Bay bay;
    // A half-life above 360 days is used to get a box on the screen, so that the prompt below a
    // box can be checked along with the one on the console.
    bay.rows[1] = "E,400";
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_EQ(m.a_mouse.xrange(), (std::pair<int, int>{1, 620}));
    EXPECT_EQ(m.a_mouse.yrange(), (std::pair<int, int>{60, 478}));
    // DEPTH_AND_WAIT cannot be reused here, because the prompt names the mouse as well.
    EXPECT_EQ(m.console.lines(), joined({"", " The accepted depth is: 0.25E+02 m", "", "",
                                         " Press ENTER (a mous-button) to continue.", "", ""},
                                        FAILURE_EXIT));
    EXPECT_TRUE(saw_box(m, {"     KESTRUM cannot process data successfully if the extinction",
                            "        half-life of substance is  larger than 360 days."}));
    EXPECT_TRUE(m.keys.saw_row("Press  <ENTER>/a mouse button."));
}

// These boxes are read from the final screen and not from the list of boxes shown. The console
// gets the four blank lines alone, without the row number, even where LOSE.AUX names a row.
TEST(Tovel0Failures, LimitBoxesStayOnTheScreen) {
    {
        BayMachine m;
        Bay bay;
        bay.rows[7] = "S,2.5,2.5,2e9";
        bay.write(m.dir);
        ASSERT_FALSE(run(m));
        EXPECT_EQ(m.dir.read("LOSE.AUX"), " Incorrect data in the row:   8.\n");
        EXPECT_EQ(m.screen.row_text(5).substr(5, 63), " KESTRUM cannot process data successfully if the concentrations");
        EXPECT_EQ(m.screen.row_text(6).substr(5, 47), "                    are larger than 1.E+09 ppb.");
        EXPECT_EQ(m.console.lines(), FAILURE_EXIT);
    }
    {
        // The 601st point, read from row 700 after the title.
        BayMachine m;
        Bay bay;
        // The bay's own points are blanked so that they do not count. Indices 100 to 700 then hold
        // 601 S-points, and the last of them is row 701 with the title counted. A limit that acted
        // one point too early would report 700.
        for (std::size_t k = 4; k <= 8; ++k) bay.rows[k] = "X";  // no point before row 100
        while (bay.rows.size() < 100) bay.rows.push_back("X");
        while (bay.rows.size() < 701) bay.rows.push_back("S,2.5,2.5,40");
        bay.write(m.dir);
        ASSERT_FALSE(run(m));
        EXPECT_EQ(m.dir.read("LOSE.AUX"), " Incorrect data in the row: 701.\n");
        EXPECT_EQ(m.screen.row_text(5).substr(5, 48), " The number of Bi+Qi+S data must be 600 at most.");
    }
    {
        // The 601st water sample takes the same exit.
        BayMachine m;
        Bay bay;
        // The bay has 11 rows, so the 601st sample is row 612. The bay's own points do not bring
        // the failure forward, which shows that water samples are counted apart from the other
        // points.
        for (int k = 0; k < 601; ++k) bay.rows.push_back("SW,2.5,2.5,40");
        bay.write(m.dir);
        ASSERT_FALSE(run(m));
        EXPECT_EQ(m.dir.read("LOSE.AUX"), " Incorrect data in the row: 612.\n");
        EXPECT_EQ(m.screen.row_text(5).substr(5, 48), " The number of Bi+Qi+S data must be 600 at most.");
    }
    {
        // An open-boundary value above 1.0E9.
        BayMachine m;
        Bay bay;
        // The value 2.0E9 comes from OPBOVAL.AUX and not from a data row, hence row 0. INFORM0.AUX
        // is already there when the limit is found.
        bay.opboval = "3 7 1 0 1 2 2.0E9 4\n";
        bay.write(m.dir);
        ASSERT_FALSE(run(m));
        EXPECT_EQ(m.dir.read("LOSE.AUX"), " Incorrect data in the row:   0.\n");
        EXPECT_EQ(m.screen.row_text(6).substr(5, 47), "                    are larger than 1.E+09 ppb.");
        EXPECT_TRUE(m.dir.exists("INFORM0.AUX"));
    }
}

TEST(Tovel0Failures, RowsAfterTheThousandthAreNotRead) {
    BayMachine m;
    Bay bay;
    while (bay.rows.size() < 1001) bay.rows.push_back("X");
    // The title and 1000 rows come before it. Without commas it would be a bad row if it were
    // read, so a finished ZATON.AUX proves that reading stopped.
    bay.rows.push_back("S 1001st row: an error never read");
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_TRUE(m.dir.exists("ZATON.AUX"));
}

// ---- messages that let the run go on ------------------------------------------------------

TEST(Tovel0Messages, PointsBelowTheBackgroundAndOutsideTheFrame) {
    BayMachine m;
    Bay bay;
    bay.rows[7] = "S,4.5,4.5,5";    // below BGS 10: skipped
    bay.rows[8] = "S,-50,2.5,40";   // far beyond the frame: cell (-49, 3)
    // Both S-points of the bay are now unusable. The two rows added next replace them, since with
    // no S-point left the group check would end the run.
    bay.rows.push_back("S,2.5,2.5,40");
    bay.rows.push_back("S,2.5,3.5,40");
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    const Lines below = {"", "", a80(" A concentration value at an Bi- or S-point cannot be"),
                         a80(" smaller than the background concentration. Therefore,"),
                         a80(" the point with grid coordinates   5,  5  is skipped."), "", " Press ENTER to continue.",
                         "", ""};
    const Lines place = {"", "", "", "", " S-point with the coordinates:-49,  3 is outside the frame. It is skipped.",
                         "", " Press ENTER to continue.", "", ""};
    // The order matters: points below the background are reported first, and the places of the
    // remaining points are checked afterwards.
    EXPECT_EQ(m.console.lines(), joined(joined(DEPTH_AND_WAIT, below), place));
    EXPECT_NE(m.dir.read("ZATON.AUX").find("   1   2   2   1   0\n"), std::string::npos);
}

TEST(Tovel0Messages, AQPointShiftedOntoTheInterior) {
    BayMachine m;
    Bay bay;
    bay.rows[5] = "Q0,1.5,3.5,100";  // the boundary knot (2,4): (3,4) is interior
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    const Lines shifted = {"", "", "", "", "", "", " A Qi-point is shifted for 1 mesh step in order ",
                           " to be placed  strictly  inside the region.", "", " Press ENTER to continue.", "", ""};
    EXPECT_EQ(m.console.lines(), joined(DEPTH_AND_WAIT, shifted));
    // The factor is 1E10 / 86400 / (25 * 63.494) = 72.91, so 100 kg/day becomes 7291. INFORM2.AUX
    // gives the same input in kg/day, at the shifted cell.
    EXPECT_NE(m.dir.read("ZATON.AUX").find("   3   4 0.7291E+04   0 0.0000E+00 0.0000E+00\n"), std::string::npos);
    EXPECT_EQ(m.dir.read("INFORM2.AUX").substr(m.dir.read("INFORM2.AUX").size() - 64),
              " Input:                  1              3   4  0.10E+03 kg/day.\n");
}

TEST(Tovel0Messages, AnOutflowPointDropsItsBPoint) {
    // A flow of exactly zero is treated like an outflow: the B-point is dropped in both cases.
    for (const char* flow : {"-1.5", "0.0"}) {
        BayMachine m;
        Bay bay;
        bay.floflx = std::string("2 5 ") + flow + "\n";
        bay.write(m.dir);
        ASSERT_FALSE(run(m)) << flow;
        EXPECT_TRUE(saw_box(m, {"                     A  B-POINT IS SKIPPED!",
                                " Concentration should not be defined at a point where the water",
                                "     flows out of the basin. Therefore, the B-point with grid",
                                "               coordinates:   2,  4 is skipped."}))
            << flow;
        const std::string zaton = m.dir.read("ZATON.AUX");
        // The second map row follows the 20 characters of the header and one row of 9. The 4 of
        // the B-point is back to the 2 of an ordinary boundary knot, and the first count of the
        // next check is 0.
        EXPECT_EQ(zaton.substr(29, 9), "02222220\n") << flow;
        EXPECT_NE(zaton.find("   0   2   2   1   0\n"), std::string::npos) << flow;
        EXPECT_EQ(m.dir.read("INFORM0.AUX").find("B-POINTS"), std::string::npos) << flow;
    }
}

TEST(Tovel0Messages, TheRegionWarning) {
    // Land at (4,4) and (7,5) of a 9 x 9 basin leaves four boundary knots in one block.
    BayMachine m;
    Bay bay;
    // The block is (5,4), (5,5), (6,4) and (6,5): each of the four touches one of the two land
    // knots, at a side or a corner. The region is larger than the bay, so the open-boundary values
    // are removed with it.
    bay.izvor = "9 9 0 0.0 8.0 0.0\n0\n000000000\n011111110\n011111110\n011011110\n011111110\n011111110\n"
                "011101110\n011111110\n000000000\n";
    bay.opboval.reset();
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    EXPECT_TRUE(saw_box(m, {"    There might be problems with your region. Look into file",
                            "            ZATON.AUX. There are tails in the region."}));
    EXPECT_TRUE(m.dir.exists("ZATON.AUX"));
}

TEST(Tovel0Messages, AirInputsInTheGridFrame) {
    // SCALE 0.5 applies; COSA 0, SINA 1 about (1, 2): (4, 6) scaled to (2, 3), then
    // X = (0*1 + 1) + 1*1 = 2, Y = (0*1 + 2) - 1*1 = 1. A negative F is passed over.
    BayMachine m;
    Bay bay;
    bay.domain = "DAT\\BAY.DAT\n0 0 0.0 1.0 0.5\n9 9\n1.0 2.0\n";
    bay.rows[3] = "A,4,6,1";
    bay.rows.push_back("A,1,1,-1");
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    // The single record also shows that the row with the negative F left no trace.
    EXPECT_EQ(m.dir.read("AIRFLUX.AUX"), "   0.200000E+01   0.100000E+01   0.100000E+01\n");

    BayMachine none;
    Bay no_air;
    // When the sole air row is passed over, the file is not created at all, rather than left
    // empty.
    no_air.rows[3] = "A,4,6,-1";
    no_air.write(none.dir);
    ASSERT_FALSE(run(none));
    EXPECT_FALSE(none.dir.exists("AIRFLUX.AUX"));
}

TEST(Tovel0Messages, FarWaterSamplesKeepCellsTheFieldsHold) {
    BayMachine m;
    Bay bay;
    bay.rows.push_back("SW,1e7,-1e7,5");
    bay.rows.push_back("S,3.5,4.5,30");  // two S-points remain for the group with the SW row
    bay.write(m.dir);
    ASSERT_FALSE(run(m));
    // Cells out of reach are held at 9999 and -999, the extremes that four characters can show, so
    // the columns stay aligned. The sample value 5 is below the background of 10 and is still
    // written as given: water samples are neither reduced nor skipped.
    EXPECT_EQ(m.dir.read("WATER.AUX"), "0.1000E+02\n9999-999 0.5000E+01\n");
}

}  // namespace
