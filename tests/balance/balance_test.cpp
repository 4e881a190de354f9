// The mass balance of tovel6 on the hand-worked fixture (fixture.h) and its variants: the
// whole printable report, the console lines, and the files a failed balance leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "balance/tovel6.h"
#include "common/program.h"
#include "fixture.h"

namespace {

using namespace balance_test;

const std::string B9 = std::string(9, ' ');

std::string part_lines(int k, const std::string& output) {
    return lines({" For part:" + I(3, k) + " of the open boundary,", "",
                  " the output is equal (plus = out):" + B9 + output + " kg/day.", ""});
}

std::string transform_line(const std::string& rate) {
    return lines({" Transform. or sedimentation rate:" + B9 + rate + " kg/day.", ""});
}

const std::string HEADING = lines({"", " MASS BALANCE ERROR:", ""});
const std::string WARNING = lines({"", " The large difference between the input and output is possibly",
                                   " caused by a large concentration gradient at the open boundary."});

std::string error_line(const std::string& e) {
    return lines({"", " The error in mass balance (out-in):" + e + " kg/day.", ""});
}

std::string relative_line(const std::string& r) {
    return lines({"", " The relative error of (input-output)/output is: " + r + "%"});
}

// The grid summary and the mosaic of the fixture.
const std::string SUMMARY = lines({
    "", "",
    padded(" The number of grid-knots is         9"),
    padded(" The mesh width is            0.20E+01 km."),
    " The area of the region is    0.16E+02 km^2.",
    padded(" The diffusion constant is    0.10E+06 cm^2/s."),
    "", "",
    "", " The mosaic of the region:", "",
    padded("     .....", 80),
    padded("     .***.", 80),
    padded("     .***.", 80),
    padded("     .***.", 80),
    padded("   1 .....", 80),
    padded("     *", 80),
    "     1",
});

const std::string REPORTS = lines({padded("report zero"), padded("report two"), padded("report four"), "", ""});

struct Outcome {
    std::optional<std::string> failure;
    std::string inform;
    std::vector<std::string> console;
};

Outcome run_balance(const std::function<void(const testing_support::TempDir&)>& adjust, const std::string& keys = {}) {
    testing_support::TestMachine m(keys);
    BalanceFixture().write(m.dir);
    adjust(m.dir);
    Outcome o;
    o.failure = common::run_program("tovel6", m.run, m.files, balance::run_tovel6);
    o.inform = m.dir.exists("INFORM.AUX") ? m.dir.read("INFORM.AUX") : "<none>";
    o.console = m.console.lines();
    return o;
}

// The report from the heading of the balance error on, before the grid summary.
std::string error_section(const std::string& inform) {
    const std::size_t from = inform.find(HEADING);
    const std::size_t to = inform.find(SUMMARY);
    if (from == std::string::npos || to == std::string::npos) return "<no error section>";
    return inform.substr(from, to - from);
}

TEST(Tovel6Balance, TheWholeReportOfTheFixture) {
    const Outcome o = run_balance([](const testing_support::TempDir&) {});
    ASSERT_FALSE(o.failure) << *o.failure;
    EXPECT_EQ(o.inform, REPORTS + part_lines(1, "   0.95E+02") + transform_line("   0.31E+03") + HEADING +
                            error_line(" 0.20E+03") + relative_line("-47.04") + WARNING + SUMMARY);

    // The console: the area after the question, the part and the balance lines (the heading
    // of the error goes to the report only), then the wait before the grid summary.
    const std::vector<std::string> expected = records_of(
        lines({"", "", "", "", " The area of the region is    0.16E+02 km^2.", "", ""}) + part_lines(1, "   0.95E+02") +
        transform_line("   0.31E+03") + error_line(" 0.20E+03") + relative_line("-47.04") + WARNING +
        lines({"", " Press ENTER to continue.", "", ""}));
    EXPECT_EQ(o.console, expected);
}

struct Variant {
    const char* name;
    std::function<void(const testing_support::TempDir&)> adjust;
    std::string parts;          // the part lines of the report
    std::string transform;      // E11.2 of the transformation rate
    std::string error_section;  // from the heading of the balance error to the summary
};

TEST(Tovel6Balance, Variants) {
    // Each variant changes one input of the fixture; the figures are worked from the fixture's.
    const std::vector<Variant> variants = {
        // No outflowing flow point (a flux of 0 changes nothing): OUT0 0; NET = 223-95.04-311.04
        // = -183.08, OUTSUM 406.08.
        {"no outflowing flow point", [](const auto& d) { d.write("SUBFLX.AUX", lines({"   2   2  0.4000E+02", "   3   4  0.0000E+00"})); },
         part_lines(1, "   0.95E+02"), "   0.31E+03", HEADING + error_line(" 0.18E+03") + relative_line("-45.08") + WARNING},
        // No SUBFLX.AUX: TOTIN 183, OUT0 0; NET = 183-95.04-311.04 = -223.08, OUTSUM 406.08,
        // -22308/406.08 = -54.93499.
        {"no flow points", [](const auto& d) { std::filesystem::remove(d.path() / "SUBFLX.AUX"); },
         part_lines(1, "   0.95E+02"), "   0.31E+03", HEADING + error_line(" 0.22E+03") + relative_line("-54.93") + WARNING},
        // IZLAZ.AUX of three records adds its second value; of one record, that value (100).
        {"IZLAZ.AUX of three records", [](const auto& d) { d.write("IZLAZ.AUX", "7.0\n5.0\n9.0\n"); },
         part_lines(1, "   0.95E+02"), "   0.31E+03", HEADING + error_line(" 0.20E+03") + relative_line("-47.04") + WARNING},
        {"IZLAZ.AUX of one record", [](const auto& d) { d.write("IZLAZ.AUX", "100.0\n"); },
         // TOTIN 318: NET = -103.08, OUTSUM 421.08.
         part_lines(1, "   0.95E+02"), "   0.31E+03", HEADING + error_line(" 0.10E+03") + relative_line("-24.48") + WARNING},
        // A variable continuous input (group 2): its fitted 30 from ULAZ.AUX replaces QTOTAL 20.
        {"a fitted continuous input",
         [](const auto& d) {
             d.write("INPUT.AUX", input_file(2, 20.0f));
             d.write("ULAZ.AUX", ulaz({50.0f, 30.0f}));
         },
         part_lines(1, "   0.95E+02"), "   0.31E+03", HEADING + error_line(" 0.19E+03") + relative_line("-44.67") + WARNING},
        // AIRPUT.AUX takes the place of INPUT.AUX: QTOTAL 60, NET = -158.08.
        {"AIRPUT.AUX", [](const auto& d) { d.write("AIRPUT.AUX", input_file(0, 60.0f)); },
         part_lines(1, "   0.95E+02"), "   0.31E+03", HEADING + error_line(" 0.16E+03") + relative_line("-37.54") + WARNING},
        // A current of -3 cm/s against the boundary: (4.32 - 3*1.728*3)*10 = -112.32 enters; NET
        // = 208+112.32-311.04 = 9.28, OUTSUM = 15+311.04 = 326.04: 2.85 per cent, no warning.
        {"a current against the boundary",
         [](const auto& d) {
             BalanceFixture f;
             f.u_row4 = -3.0f;
             d.write("DRAGA.AUX", draga(f.currents_u(), uniform(5, 5, 0.0f)));
         },
         part_lines(1, "  -0.11E+03"), "   0.31E+03", HEADING + error_line("-0.93E+01") + relative_line("  2.85")},
        // Without DRAGA.AUX only the diffusion leaves: 43.2; NET = -146.28, OUTSUM 369.24.
        {"no currents", [](const auto& d) { std::filesystem::remove(d.path() / "DRAGA.AUX"); },
         part_lines(1, "   0.43E+02"), "   0.31E+03", HEADING + error_line(" 0.15E+03") + relative_line("-39.61") + WARNING},
        // Without OPBOVAL.AUX no part is reported: NET = -103.04, OUTSUM 326.04.
        {"no open boundary", [](const auto& d) { std::filesystem::remove(d.path() / "OPBOVAL.AUX"); },
         "", "   0.31E+03", HEADING + error_line(" 0.10E+03") + relative_line("-31.60") + WARNING},
        // A part whose knots all have code 0 or 1 is still reported, with 0.
        {"a part on land and interior knots", [](const auto& d) { d.write("OPBOVAL.AUX", "4 2 0 1 1 2 0.0 3\n1 1 1 1 2 1 0.0 3\n"); },
         part_lines(1, "   0.95E+02") + part_lines(2, "   0.00E+00"), "   0.31E+03",
         HEADING + error_line(" 0.20E+03") + relative_line("-47.04") + WARNING},
        // With B-points and no INFORM5.AUX the report says nothing of the error.
        {"B-points", [](const auto& d) {
             BalanceFixture f;
             f.zaton.b = {{4, 2, 1.0f, 0}};
             d.write("ZATON.AUX", f.zaton.text());
         },
         part_lines(1, "   0.95E+02"), "   0.31E+03", HEADING},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const Outcome o = run_balance(v.adjust);
        ASSERT_FALSE(o.failure) << *o.failure;
        const std::string expected_start = REPORTS + v.parts + transform_line(v.transform);
        EXPECT_EQ(o.inform.substr(0, expected_start.size()), expected_start);
        EXPECT_EQ(error_section(o.inform), v.error_section);
    }
}

TEST(Tovel6Balance, WithTheDepthsOfTopogh) {
    // Depths 20 m (REL_DEPTH 2), 5 m at (3,3) (0.5). The fixed input 108*0.5 = 54: TOTIN 169.
    // S = 2.5*2 + 2.5*2 + 2.0*2 + 2.0*0.5 = 15 (each cell the depth of its first corner):
    // TRANSFORM_RATE 3.456*15*10 = 518.4. The current at row 4 doubles: (4.32 + 2*5.184)*10
    // = 146.88. NET = 169-15-146.88-518.4 = -511.28, OUTSUM 680.28: -75.16 per cent.
    // The question of the next layer's input comes first (TOPOGH.AUX exists): skipped.
    const Outcome o = run_balance(
        [](const testing_support::TempDir& d) {
            auto depths = uniform(5, 5, 20.0f);
            depths[2][2] = 5.0f;
            d.write("TOPOGH.AUX", topogh(depths));
        },
        "\x1b[B\r\r");
    ASSERT_FALSE(o.failure) << *o.failure;
    const std::string expected_start = REPORTS + part_lines(1, "   0.15E+03") + transform_line("   0.52E+03");
    EXPECT_EQ(o.inform.substr(0, expected_start.size()), expected_start);
    EXPECT_EQ(error_section(o.inform), HEADING + error_line(" 0.51E+03") + relative_line("-75.16") + WARNING);
}

TEST(Tovel6Balance, BPointsWithInform5GiveTheRelativeErrorWithoutTheErrorLine) {
    const Outcome o = run_balance([](const testing_support::TempDir& d) {
        BalanceFixture f;
        f.zaton.b = {{4, 2, 1.0f, 0}};
        d.write("ZATON.AUX", f.zaton.text());
        d.write("INFORM5.AUX", "report five\n");
    });
    ASSERT_FALSE(o.failure) << *o.failure;
    const std::string reports =
        lines({padded("report zero"), padded("report two"), padded("report four"), padded("report five"), "", ""});
    EXPECT_EQ(o.inform.substr(0, reports.size()), reports);
    EXPECT_EQ(error_section(o.inform), HEADING + relative_line("-47.04") + WARNING);
}

TEST(Tovel6Balance, TwelvePartsReportTenAndWaitOnceAfterTheFifth) {
    std::string parts;
    for (int k = 0; k < 12; ++k) parts += "4 2 0 1 1 2 0.0 3\n";
    const Outcome o = run_balance([&](const testing_support::TempDir& d) { d.write("OPBOVAL.AUX", parts); });
    ASSERT_FALSE(o.failure) << *o.failure;
    const auto prompt = std::find(o.console.begin(), o.console.end(), " Press ENTER to continue.");
    ASSERT_NE(prompt, o.console.end());
    // The first prompt follows the lines of part 5; the only other one precedes the summary.
    EXPECT_EQ(*(prompt - 5), " For part:  5 of the open boundary,");
    EXPECT_EQ(std::count(o.console.begin(), o.console.end(), " Press ENTER to continue."), 2);
    EXPECT_NE(o.inform.find(" For part: 10 of the open boundary,"), std::string::npos);
    EXPECT_EQ(o.inform.find(" For part: 11 of the open boundary,"), std::string::npos);
}

TEST(Tovel6Balance, NoBalanceWithSedimentOrWhenSkipped) {
    const Outcome sediment = run_balance([](const auto& d) { d.write("SEDIMENT.AUX", ""); });
    EXPECT_FALSE(sediment.failure);
    EXPECT_EQ(sediment.inform, "<none>");
    const Outcome skipped = run_balance([](const auto&) {}, "\x1b[B\r");
    EXPECT_FALSE(skipped.failure);
    EXPECT_EQ(skipped.inform, "<none>");
    EXPECT_EQ(skipped.console, (std::vector<std::string>{"", ""}));
}

TEST(Tovel6Balance, InputsThatCannotGiveATotalEndTheRunWithoutAReport) {
    struct Case {
        const char* name;
        std::function<void(const testing_support::TempDir&)> adjust;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"ULAZ.AUX missing", [](const auto& d) { std::filesystem::remove(d.path() / "ULAZ.AUX"); },
         "tovel6: ULAZ.AUX: file not found (the balance needs the fitted inputs)"},
        {"ULAZ.AUX short", [](const auto& d) { d.write("INPUT.AUX", input_file(1, 20.0f)); },
         "tovel6: ULAZ.AUX: ends before record 3 (fitted input 2 of 2)"},
        {"ULAZ.AUX without its header", [](const auto& d) { d.write("ULAZ.AUX", ""); },
         "tovel6: ULAZ.AUX: ends before record 1 (the fit header)"},
        {"DEPTH 0",
         [](const auto& d) {
             BalanceFixture f;
             f.zaton.depth = 0.0f;
             d.write("ZATON.AUX", f.zaton.text());
         },
         "tovel6: ZATON.AUX: record 7: the depth DEPTH must be positive"},
        {"DRAGA.AUX short", [](const auto& d) { d.write("DRAGA.AUX", "0.10E+010.10E+01\n"); },
         "tovel6: DRAGA.AUX: record 1: holds fewer values than the U row of grid row 1 needs"},
        {"REZUL.AUX missing", [](const auto& d) { std::filesystem::remove(d.path() / "REZUL.AUX"); },
         "tovel6: REZUL.AUX: file not found"},
        {"INFORM.AUX present", [](const auto& d) { d.write("INFORM.AUX", "earlier\n"); },
         "tovel6: INFORM.AUX: file already exists"},
        {"a ZATON.AUX of another grid",
         [](const auto& d) {
             model_files::ModelFile z = model_files::ModelFile::basin(4, 5);
             d.write("ZATON.AUX", z.text());
         },
         "tovel6: ZATON.AUX: record 1: the grid 4 x 5 is not the grid 5 x 5 of IZVOR.AUX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run_balance(c.adjust);
        ASSERT_TRUE(o.failure);
        EXPECT_EQ(*o.failure, c.error);
        EXPECT_TRUE(o.inform == "<none>" || o.inform == "earlier\n") << o.inform;
    }
}

// A run of tovel6 in a directory that `write` fills from nothing.
Outcome run_files(const std::function<void(const testing_support::TempDir&)>& write, const std::string& keys = {}) {
    testing_support::TestMachine m(keys);
    write(m.dir);
    Outcome o;
    o.failure = common::run_program("tovel6", m.run, m.files, balance::run_tovel6);
    o.inform = m.dir.exists("INFORM.AUX") ? m.dir.read("INFORM.AUX") : "<none>";
    o.console = m.console.lines();
    return o;
}

TEST(Tovel6Balance, AHandWorkedPartAlongIWithTheDepthsTheCurrentsAndBPoints) {
    // 5 x 6 knots, H = 0.5 km, DISP 2.0E5 (diffusion factor 1.728), BGS 2 ppb, DEPTH 5 m,
    // E_BEST 2.0E-6. Depths 5 m (REL_DEPTH 1) but (2,2) 7.5 (1.5), (3,2) 10 (2), (3,3) 2.5 (0.5).
    //   codes        concentration
    //   000000       2 2 2 2 2 2
    //   092220       2 4 6 6 4 2
    //   091120       2 5 8 7 4 2
    //   092220       2 3 6 5 3 2
    //   000000       2 2 2 2 2 2
    // Inputs: QCONV = 2.0E5*5*0.864E-5 = 8.64; fixed (3,3) value 10: 86.4*0.5 = 43.2; fitted
    // (3,4) group 1: 30; fixed (3,4) value 2.5: 21.6; fitted (3,3) group 2: 12; INPUT.AUX of
    // group 3 (QTOTAL 99): its fitted 7; flow points +25, -8 and 0; IZLAZ.AUX 3.5.
    // TOTIN = 142.3, OUT0 = 8, NET = 134.3.
    // Cells (I = 2, 3; J = 2, 3, 4), D = mean - 2: 3.75, 4.75, 3.25 / 3.5, 4.5, 2.75; with the
    // relative depth of the first corner S = 5.625+4.75+3.25+7+2.25+2.75 = 25.625; area 6*0.25
    // = 1.5; TRANSFORM_RATE = 2.0E-6*0.25*86400*25.625*5 = 5.535.
    // Part "2 2 1 0 1 2": knots (2,2), (3,2), (4,2) along I; the inner neighbours (I,3) are
    // water, SIGN -1; the current across is V times REL_DEPTH: 1.5, -1.0, 2.0. Diffusion
    // 2*1.728 + 3*1.728 + 3*1.728 = 13.824; current -(1.5*2 - 1.0*3 + 2.0*1)*0.432 = -0.864;
    // output (13.824 - 0.864)*5 = 64.8.
    // NET = 134.3 - 64.8 - 5.535 = 63.965; OUTSUM = 8 + 64.8 + 5.535 = 78.335. A B-point and
    // INFORM5.AUX: no error line, the relative error 6396.5/78.335 = 81.66 and the warning.
    const auto write = [](const testing_support::TempDir& d) {
        model_files::ModelFile z;
        z.rows = {"000000", "092220", "091120", "092220", "000000"};
        z.h = 0.5f;
        z.disp = 2.0e5f;
        z.bgs = 2.0f;
        z.depth = 5.0f;
        z.b = {{2, 5, 1.0f, 0}};
        z.q = {{3, 3, 10.0f, 0}, {3, 4, 1.0f, 1}, {3, 4, 2.5f, 0}, {3, 3, 1.0f, 2}};
        d.write("INDCOL.DAT", "1 15\n7 0\n");
        d.write("IZVOR.AUX", izvor(5, 6));
        d.write("ZATON.AUX", z.text());
        d.write("REZUL.AUX", rezul(2.0e-6f, {{2, 2, 2, 2, 2, 2}, {2, 4, 6, 6, 4, 2}, {2, 5, 8, 7, 4, 2},
                                             {2, 3, 6, 5, 3, 2}, {2, 2, 2, 2, 2, 2}}));
        auto depths = uniform(5, 6, 5.0f);
        depths[1][1] = 7.5f;
        depths[2][1] = 10.0f;
        depths[2][2] = 2.5f;
        d.write("TOPOGH.AUX", topogh(depths));
        d.write("ULAZ.AUX", ulaz({30.0f, 12.0f, 7.0f}));
        d.write("INPUT.AUX", input_file(3, 99.0f, 5, 6));
        d.write("SUBFLX.AUX", lines({"   2   3  0.2500E+02", "   4   3 -0.8000E+01", "   3   4  0.0000E+00"}));
        d.write("IZLAZ.AUX", "3.5\n");
        d.write("OPBOVAL.AUX", "2 2 1 0 1 2 0.0 3\n");
        auto u = uniform(5, 6, 0.0f), v = uniform(5, 6, 0.0f);
        u[2][1] = 100.0f;  // along I: not across this part
        v[1][1] = 1.0f;
        v[2][1] = -0.5f;
        v[3][1] = 2.0f;
        d.write("DRAGA.AUX", draga(u, v));
        d.write("INFORM5.AUX", "report five\n");
    };
    // The next layer's input skipped, the balance, the wait before the summary, the notice.
    const Outcome o = run_files(write, "\x1b[B\r\r\r\r");
    ASSERT_FALSE(o.failure) << *o.failure;
    const std::string summary = lines({
        "", "",
        padded(" The number of grid-knots is        12"),
        padded(" The mesh width is            0.50E+00 km."),
        " The area of the region is    0.15E+01 km^2.",
        padded(" The diffusion constant is    0.20E+06 cm^2/s."),
        "", "",
        "", " The mosaic of the region:", "",
        padded("     .....", 80),
        padded("     .***.", 80),
        padded("     .***.", 80),
        padded("     .***.", 80),
        padded("     .***.", 80),
        padded("   1 .....", 80),
        padded("     *", 80),
        "     1",
    });
    EXPECT_EQ(o.inform, lines({padded("report five"), "", ""}) + part_lines(1, "   0.65E+02") +
                            transform_line("   0.55E+01") + HEADING + relative_line(" 81.66") + WARNING + summary);
}

TEST(Tovel6Balance, TheTransformationRateEntersTheBalanceInDoublePrecision) {
    // 4 x 7 knots, H = 1 km, BGS 0, DEPTH 1 m, E_BEST 0.125: the factor E_BEST*H*H*86400 is
    // 10800. Two separate cells: (2,2) of four corners 1.0E7 and (2,5) of four corners 0.75, so
    // S = 10000000.75 and TRANSFORM_RATE = 108000008100 in double; the nearest single value is
    // 108000010240, which IZLAZ.AUX gives as the only input. NET = 108000010240 - 108000008100
    // = 2140 (exactly, in single too); rounding the rate to single first would give NET 0.
    // OUTSUM is the rate, 108000010240 in single: the relative error 214000/1.08E11 is 0.00.
    const auto write = [](const testing_support::TempDir& d) {
        model_files::ModelFile z;
        z.rows = {"0000000", "0220220", "0220220", "0000000"};
        z.h = 1.0f;
        z.depth = 1.0f;
        d.write("INDCOL.DAT", "1 15\n7 0\n");
        d.write("IZVOR.AUX", izvor(4, 7));
        d.write("ZATON.AUX", z.text());
        const float c = 1.0e7f, q = 0.75f;
        d.write("REZUL.AUX", rezul(0.125f, {{0, 0, 0, 0, 0, 0, 0}, {0, c, c, 0, q, q, 0}, {0, c, c, 0, q, q, 0},
                                            {0, 0, 0, 0, 0, 0, 0}}));
        d.write("IZLAZ.AUX", "108000010240.0\n");
    };
    const Outcome o = run_files(write, "\r\r\r");
    ASSERT_FALSE(o.failure) << *o.failure;
    const std::size_t from = o.inform.find(HEADING), to = o.inform.find("\n\n The number of grid-knots is");
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(o.inform.substr(from, to - from), HEADING + error_line("-0.21E+04") + relative_line("  0.00"));
    EXPECT_EQ(o.inform.substr(0, o.inform.find(HEADING)), lines({"", ""}) + transform_line("   0.11E+12"));
}

}  // namespace
