// tovel4 on a small model basin written by hand: every output file compared byte for byte
// with the contents worked out from the layouts, and the run's ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "reconstruct/tovel4.h"
#include "records/run_error.h"
#include "support/test_run.h"
#include "tests/reconstruct/basin.h"

namespace {

using namespace basin;

TEST(Tovel4Fixture, EveryOutputFileByteForByte) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    reconstruct::run_tovel4(m.run);

    EXPECT_EQ(m.dir.read("REZUL.AUX"), rezul());

    EXPECT_EQ(m.dir.read("ULAZ.AUX"), lines({"   1   1", "  0.2000E+01"}));

    // F-point (4,2): counted knots (3,2) 12 and (4,2) 16; (16-10)*1.5*0.864*1*10 = 77.76.
    EXPECT_EQ(m.dir.read("SUBFLX.AUX"), lines({"   4   2  0.7776E+02"}));

    std::vector<std::string> inform4 = {
        "", "", " DIFFUSE INPUT:", "",
        "", " Grid coordinates and values of the unknown point inputs:", "",
        " Input:" + blanks(16) + "  1" + blanks(11) + "   3   3" + "  0.20E+01" + " kg/day",
        "", " The fixed continuous input:" + blanks(16) + "  0.25E+02" + " kg/day.", ""};
    for (const std::string& l : flow_point_lines()) inform4.push_back(l);
    EXPECT_EQ(m.dir.read("INFORM4.AUX"), lines(inform4));

    // Best trial 1: advice 3 * ln2/(0.8E-6*86400) = 30.08 days. Ratios -0.5/12 and 1/16:
    // sqrt((0.0017361 + 0.0039063)/2) = 0.0531.
    const std::string fraction = blanks(11) + std::string(32, '\xC4') + "  =" + "   0.531E-01";
    EXPECT_EQ(m.dir.read("INFORM1.AUX"),
              lines({"", "",
                     " The user is advised to repeat the processing with extinction constant: ", "",
                     blanks(15) + "E=   30.08",
                     "", " COORDINATES AND VALUES OF THE CONTROL OR S-POINTS:",
                     "", "",
                     "", " Measured and calculated concentrations:",
                     "", "",
                     " S-station  coordinates      measured      calculated      difference", "",
                     "", "",
                     "    1" + blanks(8) + "   3   3" + blanks(8) + " 12.50" + blanks(10) + " 12.00" +
                         blanks(10) + " -0.50",
                     "    2" + blanks(8) + "   4   3" + blanks(8) + " 15.00" + blanks(10) + " 16.00" +
                         blanks(10) + "  1.00",
                     "", " ERROR OF FIT:", "",
                     "", "",
                     blanks(10) + "quadratic error=  0.10E+01",
                     "", "",
                     " The error of fit is given by the ratio:", "",
                     blanks(10) + "  statistical standard deviation",
                     fraction,
                     blanks(10) + "       concentration field"}));

    EXPECT_EQ(m.dir.read("INPUT.AUX"), INPUT_FIXED);  // a fixed input stays as it was

    const auto& console = m.console.lines();
    EXPECT_NE(std::find(console.begin(), console.end(), blanks(15) + "E=   20.06"), console.end());
}

TEST(Tovel4Fixture, VariableInputRescaledByItsOwnColumn) {
    testing_support::TestMachine m;
    write_variable_input_basin(m.dir, "    0.500000E+00");
    reconstruct::run_tovel4(m.run);
    const std::string half = "0.1000E+010.1000E+010.1000E+010.1000E+010.1000E+01";
    EXPECT_EQ(m.dir.read("INPUT.AUX"),
              lines({"  0.0000E+00  0.4000E+01   2  0.5000E+02", half, half, half, half, half}));
    EXPECT_EQ(m.dir.read("ULAZ.AUX"), lines({"   2   1", "  0.2000E+01", "  0.5000E+02"}));
    EXPECT_NE(m.dir.read("INFORM4.AUX")
                  .find("\n\n The variable continuous input:" + blanks(14) + "  0.50E+02 kg/day.\n\n"),
              std::string::npos);
    // The field: knots 1..3 take 0.5*2 more from column 3.
    EXPECT_NE(m.dir.read("REZUL.AUX").find("0.100000E+020.130000E+020.130000E+020.150000E+02"),
              std::string::npos);
}

TEST(Tovel4Fixture, InputRemovedOnlyAfterTheResultIsWritten) {
    {
        testing_support::TestMachine m;
        write_variable_input_basin(m.dir, "    0.500000E-02");
        reconstruct::run_tovel4(m.run);
        EXPECT_TRUE(m.dir.exists("REZUL.AUX"));
        EXPECT_FALSE(m.dir.exists("INPUT.AUX"));
        EXPECT_EQ(m.dir.read("ULAZ.AUX"), lines({"   2   1", "  0.2000E+01", "  0.5000E+00"}));
    }
    {   // A knot error ends the run before REZUL.AUX: the input file is kept.
        testing_support::TestMachine m;
        write_variable_input_basin(m.dir, "    0.500000E-02");
        std::vector<std::string> zaton = ZATON;
        zaton[8] = "   2   3 0.5000E+01   1 0.0000E+00 0.0000E+00";  // the B-point off its knot
        m.dir.write("ZATON.AUX", lines(zaton));
        reconstruct::run_tovel4(m.run);
        EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
        EXPECT_TRUE(m.dir.exists("INPUT.AUX"));
        const auto& console = m.console.lines();
        EXPECT_NE(std::find(console.begin(), console.end(),
                            " The knot  2  4 must have value 4 in ZATON.AUX."),
                  console.end());
    }
}

TEST(Tovel4Fixture, TrialFileMustHoldTheBestTrialWithTheSameColumns) {
    {
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("SCALE.AUX", lines({"   2", "    0.200000E+01    0.300000E+01",
                                        "    0.100000E+01    0.200000E+01"}));  // trial 2 best
        m.dir.write("ZAGA.AUX", zaga(2, 1));
        EXPECT_THROW(reconstruct::run_tovel4(m.run), records::RunError);
        EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
    }
    {
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("ZAGA.AUX", zaga(2, 3, 3));  // headers name three columns
        EXPECT_THROW(reconstruct::run_tovel4(m.run), records::RunError);
        EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
    }
}

TEST(Tovel4Fixture, UnsuccessfulProcessingChangesNoFile) {
    for (const std::string& scale : {std::string(), lines({"   2", "    0.100000E+01    0.100000E+26"})}) {
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("SCALE.AUX", scale);
        if (scale.empty()) std::filesystem::remove(m.dir / "SCALE.AUX");
        reconstruct::run_tovel4(m.run);
        EXPECT_EQ(m.console.lines(),
                  (std::vector<std::string>{" The processing was unsuccessful, probably due to either",
                                            " too small value of the extinction constant or ill shaped",
                                            " numerical mesh."}));
        EXPECT_FALSE(m.dir.exists("ULAZ.AUX"));
        EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
        EXPECT_FALSE(m.dir.exists("INFORM4.AUX"));
    }
}

TEST(Tovel4Fixture, OnlyTheCountRecordGivesTrialOneWithZeroFactors) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    m.dir.write("SCALE.AUX", "   2\n");
    reconstruct::run_tovel4(m.run);
    EXPECT_EQ(m.dir.read("ULAZ.AUX"), lines({"   1   1", "  0.0000E+00"}));
    const std::string inform1 = m.dir.read("INFORM1.AUX");
    EXPECT_EQ(inform1.rfind("\n\n" + std::string(" Reconstructed fields are insensitive to the variation"), 0), 0u);
    EXPECT_NE(inform1.find("quadratic error=  0.10E+26"), std::string::npos);
}

TEST(Tovel4Fixture, Inform4IsCreatedAsNew) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    m.dir.write("INFORM4.AUX", "left from an earlier run\n");
    EXPECT_THROW(reconstruct::run_tovel4(m.run), records::RunError);
    EXPECT_EQ(m.dir.read("INFORM4.AUX"), "left from an earlier run\n");
}

TEST(Tovel4Fixture, Inform2CopyCutAfter150LinesOf70Characters) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    std::string inform2;
    for (int n = 1; n <= 200; ++n) inform2 += " line " + std::to_string(n) + std::string(80, 'x') + "\n";
    m.dir.write("INFORM2.AUX", inform2);
    reconstruct::run_tovel4(m.run);
    const std::string inform4 = m.dir.read("INFORM4.AUX");
    std::string head;
    for (int n = 1; n <= 150; ++n) {
        std::string l = " line " + std::to_string(n) + std::string(80, 'x');
        head += l.substr(0, 70) + "\n";
    }
    ASSERT_EQ(inform4.substr(0, head.size()), head);
    // No heading after the copy: the input line follows directly.
    EXPECT_EQ(inform4.substr(head.size(), 8), " Input: ");
}

TEST(Tovel4Fixture, BoundaryPairPausesForOneLineAndGoesOnAtTheEndOfInput) {
    for (const std::string& keys : {std::string("\n"), std::string()}) {
        testing_support::TestMachine m(keys);
        write_basin(m.dir);
        // B-point (2,4) over its inner knot (3,4), whose other neighbours are (2,4) itself,
        // (3,3), (3,5) and (4,4): 4*4 - 2 - 0 - 3 = 11 above background.
        m.dir.write("BQFILE.AUX", "2 4 3 4\n3 3 2 2\n");
        reconstruct::run_tovel4(m.run);
        const auto& c = m.console.lines();
        const std::vector<std::string> expected = {" 2 4 3 4 9", " 14", " 16", " 3 3 14",
                                                   " 3 5 14", " 4 4 11", " 2 4 11", " 3 3 2 2 13"};
        auto first = std::find(c.begin(), c.end(), expected[0]);
        ASSERT_NE(first, c.end());
        EXPECT_EQ(std::vector<std::string>(first, first + 8), expected);
        EXPECT_EQ(m.dir.read("REZUL.AUX"),
                  rezul({{0, "  0.1200E+02  0.2100E+02  0.4000E-06   0"},
                         {2, "0.100000E+020.120000E+020.120000E+020.210000E+020.100000E+02"}}));
    }
}

TEST(Tovel4Fixture, ModelEndingInsideTheBPointsIsReadAsFarAsItGoes) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    std::vector<std::string> zaton(ZATON.begin(), ZATON.begin() + 8);  // counts, no B-point
    m.dir.write("ZATON.AUX", lines(zaton));
    reconstruct::run_tovel4(m.run);
    // No B-point: the code-4 knot keeps the background, and so does the open-boundary knot
    // (4,4), whose value was not read; no stations, no INFORM1.AUX.
    EXPECT_EQ(m.dir.read("REZUL.AUX"),
              rezul({{0, "  0.1000E+02  0.1600E+02  0.4000E-06   0"},
                     {2, "0.100000E+020.120000E+020.120000E+020.100000E+020.100000E+02"},
                     {4, "0.100000E+020.160000E+020.160000E+020.100000E+020.100000E+02"}}));
    EXPECT_FALSE(m.dir.exists("INFORM1.AUX"));
    EXPECT_EQ(m.dir.read("ULAZ.AUX"), lines({"   1   1"}));
}

TEST(Tovel4Fixture, FlowPointsOnTheFrameAndFarFromTheBoundary) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    // (1,1) on the frame: only (2,2) counts (12); (3,3) sees boundary knots, (9,9) none.
    m.dir.write("FLOFLX.AUX", "1 1 1.0\n9 9 1.0\n4 2 -1.0\n");
    reconstruct::run_tovel4(m.run);
    EXPECT_EQ(m.dir.read("SUBFLX.AUX"), lines({"   1   1  0.1728E+02", "   4   2 -0.5184E+02"}));
    const std::string inform4 = m.dir.read("INFORM4.AUX");
    EXPECT_NE(inform4.find("  1              1   1  0.17E+02 kg/day\n"), std::string::npos);
    EXPECT_NE(inform4.find("  3              4   2 -0.52E+02 kg/day\n"), std::string::npos);
    const auto& c = m.console.lines();
    EXPECT_EQ(std::count(c.begin(), c.end(), " A flow-point (F-point) is far from the boundary."), 1);
}

// The fixture with one Bi-point record after the counts: NBI 1.
std::vector<std::string> zaton_with_bi_point(const std::string& record) {
    std::vector<std::string> zaton = ZATON;
    zaton[7] = "   1   2   2   1   1";
    zaton.push_back(record);
    return zaton;
}

TEST(Tovel4Fixture, BiPointTakesTheReconstructedValueOfItsKnot) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    m.dir.write("ZATON.AUX", lines(zaton_with_bi_point("   2   3 0.9900E+02")));
    // The Bi-point knot (2,3) is numbered first: four knots per block.
    m.dir.write("ZAGA.AUX", lines({"    0.10000E+06    0.40000E-06   2", "0.1000E+010.2000E+010.3000E+010.4000E+01",
                                   "0.0000E+000.0000E+000.0000E+000.0000E+00",
                                   "    0.10000E+06    0.80000E-06   2", "0.1000E+010.2000E+010.3000E+010.4000E+01",
                                   "0.0000E+000.0000E+000.0000E+000.0000E+00",
                                   "    0.10000E+06    0.16000E-05   2", "0.1000E+010.2000E+010.3000E+010.4000E+01",
                                   "0.0000E+000.0000E+000.0000E+000.0000E+00"}));
    reconstruct::run_tovel4(m.run);
    // (2,3) keeps 1 as a B-point; (2,2) the mean of (2,3) and (3,2) = (1+2)/2.
    EXPECT_NE(m.dir.read("REZUL.AUX").find("\n0.100000E+020.115000E+020.110000E+020.150000E+020.100000E+02\n"),
              std::string::npos);
    // The B-point knot (2,3) lies below its neighbours (3,3) 12 and (2,4) 15.
    const auto& c = m.console.lines();
    EXPECT_EQ(std::count(c.begin(), c.end(), "    1           2   3       0.110E+02       0.150E+02"), 1);
}

TEST(Tovel4Fixture, BiPointOutsideTheGridEndsTheRunWithTheSingleTwo) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    m.dir.write("ZATON.AUX", lines(zaton_with_bi_point("   9   9 0.9900E+02")));
    reconstruct::run_tovel4(m.run);
    ASSERT_FALSE(m.console.lines().empty());
    EXPECT_EQ(m.console.lines().back(), " 2");
    EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
    EXPECT_TRUE(m.dir.exists("ULAZ.AUX"));
}

TEST(Tovel4Fixture, IsolatedKnotWithoutCodedNeighboursEndsTheRun) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    std::vector<std::string> zaton = ZATON;
    zaton[2] = "02040";  // (2,2) with land on all four sides
    zaton[3] = "00110";
    m.dir.write("ZATON.AUX", lines(zaton));
    reconstruct::run_tovel4(m.run);
    const auto& c = m.console.lines();
    EXPECT_NE(std::find(c.begin(), c.end(), " The knot  2  2 must be surrounded by other knots."), c.end());
    EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
}

TEST(Tovel4Fixture, VariableInputTakesItsOwnColumnNotTheLast) {
    testing_support::TestMachine m;
    write_variable_input_basin(m.dir, "");
    std::vector<std::string> zaton = ZATON;
    zaton[9] = "   3   3 0.1000E+01   2 0.0000E+00 0.0000E+00";  // the Q-point in group 2
    m.dir.write("ZATON.AUX", lines(zaton));
    // Column 2 (the input, INPUT_GROUP 1) 0.5, column 3 (group 2) 2.0.
    m.dir.write("SCALE.AUX", lines({"   3", "    0.500000E+00    0.200000E+01    0.100000E+01",
                                    "    0.100000E+01    0.100000E+01    0.200000E+01",
                                    "    0.100000E+01    0.100000E+01    0.300000E+01"}));
    std::string input = m.dir.read("INPUT.AUX");
    input.replace(input.find("   2  0.1000E+03"), 16, "   1  0.1000E+03");
    m.dir.write("INPUT.AUX", input);
    reconstruct::run_tovel4(m.run);
    EXPECT_EQ(m.dir.read("ULAZ.AUX"), lines({"   2   1", "  0.2000E+01", "  0.5000E+02"}));
    EXPECT_EQ(m.dir.read("INPUT.AUX").substr(0, 41), "  0.0000E+00  0.4000E+01   1  0.5000E+02\n");
}

TEST(Tovel4Fixture, FlowPointsBeginTheInputReportWhenNothingElseDid) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    std::vector<std::string> zaton = ZATON;
    zaton[9] = "   3   3 0.1000E+01   0 0.0000E+00 0.0000E+00";  // no unknown input
    m.dir.write("ZATON.AUX", lines(zaton));
    std::filesystem::remove(m.dir / "INPUT.AUX");
    reconstruct::run_tovel4(m.run);
    EXPECT_EQ(m.dir.read("ULAZ.AUX"), lines({"   1   1"}));
    // The total is written also into a report that this step began.
    std::vector<std::string> inform4 = {"", "", " DIFFUSE INPUT:", ""};
    for (const std::string& l : flow_point_lines()) inform4.push_back(l);
    EXPECT_EQ(m.dir.read("INFORM4.AUX"), lines(inform4));
    const auto& c = m.console.lines();
    EXPECT_NE(std::find(c.begin(), c.end(),
                        " The total input from flow points:" + blanks(11) + "  0.78E+02 kg/day."),
              c.end());
}

TEST(Tovel4Fixture, ModelEndingInsideTheSPointsCountsTheStationsRead) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    std::vector<std::string> zaton(ZATON.begin(), ZATON.begin() + 12);  // the first S-point only
    m.dir.write("ZATON.AUX", lines(zaton));
    reconstruct::run_tovel4(m.run);
    const std::string inform1 = m.dir.read("INFORM1.AUX");
    EXPECT_NE(inform1.find("\n    1" + blanks(8) + "   3   3"), std::string::npos);
    EXPECT_EQ(inform1.find("\n    2" + blanks(8)), std::string::npos);
    // The open-boundary value was not read: its knot (4,4) holds the background.
    EXPECT_EQ(m.dir.read("REZUL.AUX"),
              rezul({{0, "  0.1000E+02  0.1600E+02  0.4000E-06   0"},
                     {4, "0.100000E+020.160000E+020.160000E+020.100000E+020.100000E+02"}}));
}

// The whole console of the fixture's run, line by line, worked out from the layouts: the
// prediction and the advice, the waits and the bell, the factor table, the station page,
// and the flow-point lines (the B-point (2,4) holds 15, above every neighbour: no warning).
TEST(Tovel4Fixture, ConsoleTranscript) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    reconstruct::run_tovel4(m.run);
    const std::string press = " Press ENTER to continue.";
    const std::vector<std::string> expected = {
        "", "",
        " The prediction for the extinction constant is:", "",
        blanks(15) + "E=   20.06",
        "", "",
        " The user is advised to repeat the processing with extinction constant: ", "",
        blanks(15) + "E=   30.08",
        "", "",
        "", press, "", "",
        " \a",
        " The inputs are SCALED by the factor:", "",
        "  group       factor", "",
        "    1       0.200E+01",
        "", "",
        "", press, "", "",
        "", " Measured and calculated concentrations:",
        "", "",
        " S-station  coordinates      measured      calculated      difference", "",
        "", "",
        "", "",
        "    1" + blanks(8) + "   3   3" + blanks(8) + " 12.50" + blanks(10) + " 12.00" + blanks(10) + " -0.50",
        "    2" + blanks(8) + "   4   3" + blanks(8) + " 15.00" + blanks(10) + " 16.00" + blanks(10) + "  1.00",
        "", "",
        "", " Grid coordinates and values of the flow point inputs:", "",
        "", " The total input from flow points:" + blanks(11) + "  0.78E+02 kg/day.", "",
    };
    EXPECT_EQ(m.console.lines(), expected);
}

// Knots that the side files name beyond the grid are skipped, never used: a BQ pair whose
// B-point knot or inner knot lies outside, a pier cell at J = 1 (its knot (3,0) is outside)
// and the third knot (4,6) of an outflow segment. The segment's knot (4,4) takes its inner
// neighbour across the segment, (5,4), which is land, so the other side (3,4): 4/(1+1) = 2
// above background; (4,5) takes (3,5), land inside the grid, 0.
TEST(Tovel4Fixture, KnotsOffTheGridAreSkipped) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    m.dir.write("BQFILE.AUX", "9 9 3 4\n2 4 9 9\n");
    m.dir.write("OPIER.AUX", "3 1\n");
    m.dir.write("OPBOVAL.AUX", "4 4 0 1 1 2 0.0 3\n");
    m.dir.write("TRAGOVI.AUX", "0.1000E+010.1000E+010.1000E+01\n");
    reconstruct::run_tovel4(m.run);
    EXPECT_EQ(m.dir.read("REZUL.AUX"), rezul({{4, "0.100000E+020.160000E+020.160000E+020.120000E+020.100000E+02"}}));
    const auto& c = m.console.lines();
    const std::vector<std::string> bq = {" 9 9 3 4 49", " 2 4 9 9 9", " 49"};
    auto first = std::find(c.begin(), c.end(), bq[0]);
    ASSERT_NE(first, c.end());
    ASSERT_GE(c.end() - first, 4);
    EXPECT_EQ(std::vector<std::string>(first, first + 3), bq);
    EXPECT_EQ(first[3], "");  // the prediction follows: no further BQ line
}

// The continuous input through a whole run: its INFORM4.AUX line, the last ULAZ.AUX record
// and what becomes of INPUT.AUX, for the factors of column 3 (INPUT_GROUP 2) and fixed inputs.
TEST(Tovel4Fixture, ContinuousInputFactorTable) {
    struct Case {
        std::string factor;  // column 3 of trial 1 in SCALE.AUX
        std::string header;  // INPUT.AUX header
        std::string report;  // the INFORM4.AUX line
        std::string ulaz;    // the ULAZ.AUX record of the input, "" none
        std::string input;   // INPUT.AUX afterwards: "" deleted, else its first record
        std::string row;     // ... and its first grid row
    };
    const std::string variable = "  0.0000E+00  0.4000E+01   2  0.1000E+03";
    const std::string twos = "0.2000E+010.2000E+010.2000E+010.2000E+010.2000E+01";
    const std::string var = " The variable continuous input:" + blanks(14);
    const std::string fixed = " The fixed continuous input:" + blanks(16);
    const std::vector<Case> cases = {
        {"    0.500000E-02", variable, var + "  0.50E+00 kg/day.", "  0.5000E+00", "", ""},
        {"    0.100000E-01", variable, var + "  0.10E+01 kg/day.", "  0.1000E+01",
         "  0.0000E+00  0.4000E+01   2  0.1000E+01", "0.2000E-010.2000E-010.2000E-010.2000E-010.2000E-01"},
        {"    0.500000E+00", variable, var + "  0.50E+02 kg/day.", "  0.5000E+02",
         "  0.0000E+00  0.4000E+01   2  0.5000E+02", "0.1000E+010.1000E+010.1000E+010.1000E+010.1000E+01"},
        {"    0.990000E+00", variable, var + "  0.99E+02 kg/day.", "  0.9900E+02", variable, twos},
        {"    0.130000E+01", variable, var + "  0.13E+03 kg/day.", "  0.1300E+03", variable, twos},
        {"    0.500000E+00", "  0.0000E+00  0.4000E+01   2  0.0000E+00", var + "  0.00E+00 kg/day.",
         "  0.0000E+00", "  0.0000E+00  0.4000E+01   2  0.0000E+00", twos},
        {"    0.500000E+00", "  0.0000E+00  0.4000E+01   0  0.1000E+03", fixed + "  0.10E+03 kg/day.",
         "", "  0.0000E+00  0.4000E+01   0  0.1000E+03", twos},
        {"    0.500000E+00", "  0.0000E+00  0.4000E+01   5  0.1000E+03", fixed + "  0.10E+03 kg/day.",
         "", "  0.0000E+00  0.4000E+01   5  0.1000E+03", twos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor + " / " + c.header);
        testing_support::TestMachine m;
        write_variable_input_basin(m.dir, c.factor);
        m.dir.write("INPUT.AUX", lines({c.header, twos, twos, twos, twos, twos}));
        reconstruct::run_tovel4(m.run);
        EXPECT_NE(m.dir.read("INFORM4.AUX").find("\n\n" + c.report + "\n\n"), std::string::npos);
        EXPECT_EQ(m.dir.read("ULAZ.AUX"),
                  lines({"   2   1", "  0.2000E+01"}) + (c.ulaz.empty() ? "" : c.ulaz + "\n"));
        if (c.input.empty()) {
            EXPECT_FALSE(m.dir.exists("INPUT.AUX"));
        } else {
            EXPECT_EQ(m.dir.read("INPUT.AUX"), lines({c.input, c.row, c.row, c.row, c.row, c.row}));
        }
    }
}

// OPIER.AUX names the cell one column after the pier knot: 4 3 makes (4,2), of code 2, a pier
// knot, which keeps the background, counts neither for FMIN/FMAX nor for the F-point block
// (now (3,2) alone: (12-10)*1.5*0.864*1*10 = 25.92); 3 4 names (3,3), of code 1: unchanged.
TEST(Tovel4Fixture, PierKnotIsTheOneBeforeTheNamedCell) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    m.dir.write("OPIER.AUX", "4 3\n3 4\n");
    reconstruct::run_tovel4(m.run);
    EXPECT_EQ(m.dir.read("REZUL.AUX"), rezul({{4, "0.100000E+020.100000E+020.160000E+020.130000E+020.100000E+02"}}));
    EXPECT_EQ(m.dir.read("SUBFLX.AUX"), lines({"   4   2  0.2592E+02"}));
}

// An outflow segment along J on row 2 takes the knots of row 3 across it: (2,2) 2/(1+1),
// (2,3) 2/(1+3), (2,4) 4/(1+0.25) = 3.2 over the B-point. The isolated knot (2,2) is filled
// afterwards from (2,3) 0.5 and (3,2) 2: 1.25. A type-4 record before it takes no trace. The
// B-point knot now lies below (3,4) 14: the warning.
TEST(Tovel4Fixture, OutflowTraceFromTheKnotsAcrossTheSegment) {
    testing_support::TestMachine m;
    write_basin(m.dir);
    m.dir.write("OPBOVAL.AUX", "3 3 0 1 1 1 5.0 4\n2 2 0 1 1 2 0.0 3\n");
    m.dir.write("TRAGOVI.AUX", "0.1000E+010.3000E+010.2500E+00\n");
    reconstruct::run_tovel4(m.run);
    EXPECT_EQ(m.dir.read("REZUL.AUX"),
              rezul({{0, "  0.1050E+02  0.1600E+02  0.4000E-06   0"},
                     {2, "0.100000E+020.112500E+020.105000E+020.132000E+020.100000E+02"}}));
    const auto& c = m.console.lines();
    EXPECT_EQ(std::count(c.begin(), c.end(), "    1           2   4       0.132E+02       0.140E+02"), 1);
}

TEST(Tovel4Fixture, TracesOnlyFromTheFirstTwentyRecordsAndOnlyWithTheirSegments) {
    {   // The type-3 record is the 21st: no trace is read (an empty TRAGOVI.AUX serves).
        testing_support::TestMachine m;
        write_basin(m.dir);
        std::string opboval;
        for (int k = 0; k < 20; ++k) opboval += "3 3 0 1 1 1 5.0 4\n";
        m.dir.write("OPBOVAL.AUX", opboval + "2 2 0 1 1 2 0.0 3\n");
        m.dir.write("TRAGOVI.AUX", "");
        reconstruct::run_tovel4(m.run);
        EXPECT_EQ(m.dir.read("REZUL.AUX"), rezul());
    }
    {   // Traces without their segments, or a trace shorter than its segment: run-time errors.
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("TRAGOVI.AUX", "0.1000E+010.3000E+010.2500E+00\n");
        EXPECT_THROW(reconstruct::run_tovel4(m.run), records::RunError);
        EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
    }
    {
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("OPBOVAL.AUX", "2 2 0 1 1 2 0.0 3\n");
        m.dir.write("TRAGOVI.AUX", "0.1000E+010.3000E+01\n");
        EXPECT_THROW(reconstruct::run_tovel4(m.run), records::RunError);
        EXPECT_FALSE(m.dir.exists("REZUL.AUX"));
    }
}

// Run-time errors late in the run: REZUL.AUX is written by then and stays complete.
TEST(Tovel4Fixture, LateRunTimeErrors) {
    {   // INFORM1.AUX left from an earlier run: the error after the prediction lines.
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("INFORM1.AUX", "old\n");
        EXPECT_THROW(reconstruct::run_tovel4(m.run), records::RunError);
        EXPECT_EQ(m.dir.read("INFORM1.AUX"), "old\n");
        EXPECT_EQ(m.console.lines(),
                  (std::vector<std::string>{"", "", " The prediction for the extinction constant is:", "",
                                            blanks(15) + "E=   20.06"}));
        EXPECT_TRUE(m.dir.exists("REZUL.AUX"));
    }
    {   // A flow point that is not two integers and a real.
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("FLOFLX.AUX", "4 2 x\n");
        EXPECT_THROW(reconstruct::run_tovel4(m.run), records::RunError);
        EXPECT_TRUE(m.dir.exists("REZUL.AUX"));
        EXPECT_TRUE(m.dir.exists("INFORM1.AUX"));
    }
}

TEST(Tovel4Fixture, FluxFileHoldsOnlyThisRunsFlowPoints) {
    // A SUBFLX.AUX left by an earlier run must not survive into the mass balance: with no
    // usable F-point the file is empty, with one it holds that one only.
    for (const std::string& floflx : {std::string("9 9 1.0\n"), std::string("4 2 -1.0\n")}) {
        testing_support::TestMachine m;
        write_basin(m.dir);
        m.dir.write("SUBFLX.AUX", "   5   5  0.9999E+03\n   6   6  0.9999E+03\n");
        m.dir.write("FLOFLX.AUX", floflx);
        reconstruct::run_tovel4(m.run);
        EXPECT_EQ(m.dir.read("SUBFLX.AUX"),
                  floflx[0] == '9' ? std::string() : lines({"   4   2 -0.5184E+02"}));
    }
}

}  // namespace
