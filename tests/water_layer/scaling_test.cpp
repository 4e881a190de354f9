// The scaling run of tovel7 on the small basin: every file it rewrites, byte for byte, the
// files it removes, the order of its changes, and the runs that change nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "fixture.h"
#include "support/fault_loop.h"

namespace {

using namespace water_test;

// The files after the scaling with SCALE_RATIO 2, worked out from the layouts.
const std::string SCALED_REZUL =
    "  0.2000E+01  0.6000E+01  0.1234E-05   0\n"
    "0.100000E+010.100000E+010.100000E+010.100000E+01\n"
    "0.100000E+010.200000E+010.600000E+010.100000E+01\n"
    "0.100000E+010.300000E+010.400000E+010.100000E+01\n"
    "0.100000E+010.100000E+010.100000E+010.100000E+01\n";
const std::string SCALED_SUBFLX =
    "   2   3  0.2500E+01\n"
    "   3   2 -0.1000E+01\n";
const std::string SCALED_OPBOVAL =  // fixed columns now; OBV to four significant digits
    "   1   2   0   1   1   2  0.247E+02   4\n"
    "   4   1   0   1   1   3  0.100E+01   3\n";
const std::string SCALED_ULAZ =
    "   1   2\n"
    "  0.6000E+01\n"
    "  0.3000E+00\n";
const std::string SCALED_INPUT =
    "  0.0000E+00  0.8000E+01   0  0.2000E+02\n"
    "0.0000E+000.0000E+000.0000E+000.0000E+00\n"
    "0.0000E+000.8000E+010.0000E+000.0000E+00\n"
    "0.0000E+000.0000E+000.2000E+010.0000E+00\n"
    "0.0000E+000.0000E+000.0000E+000.0000E+00\n";
// The head as it was; the water background in place of BGS; B- and S-points, the fixed input
// and the open-boundary value doubled; the group input keeps its unit input.
const std::string SCALED_ZATON =
    "   4   4 0.1000E+01\n"
    "0000\n"
    "0140\n"
    "0110\n"
    "0000\n"
    "   0.100000E+06   0.100000E-05   0.500000E+00   0.250000E+02\n"
    "   1   2   1   1   0\n"
    "   2   3 0.1000E+02   1 0.0000E+00 0.0000E+00\n"
    "   2   2 0.6000E+01   0 0.0000E+00 0.0000E+00\n"
    "   3   2 0.7000E+01   2 0.0000E+00 0.0000E+00\n"
    "   3   3 0.8000E+01   0\n"
    "   1 0.3000E+01\n";
// Every sample as measured, in file order.
const std::string WATER_SECTION = lines({
    "",
    "",
    padded("                SAMPLES OF WATER", 66),
    "",
    "",
    padded(" GRID COORDINATES AND CORRESPONDING CONCENTRATIONS", 66),
    "",
    "",
    std::string(5, ' ') + "   2   2" + std::string(10, ' ') + "  0.25E+01 ppb",
    std::string(5, ' ') + "   3   3" + std::string(10, ' ') + "  0.65E+01 ppb",
    std::string(5, ' ') + "   0   2" + std::string(10, ' ') + "  0.90E+01 ppb",
    std::string(5, ' ') + "   2   3" + std::string(10, ' ') + "  0.20E+00 ppb",
    std::string(5, ' ') + "   2   2" + std::string(10, ' ') + "  0.50E+00 ppb",
    "",
    "",
    padded(" Results bellow are related to the concentration field in water", 66),
    "",
    "",
});
const std::string SCALED_TOCKE =
    "0.3000E+00\n"
    "   2.00   2.00\n"
    "   3.00   3.00\n"
    "   0.00   2.00\n"
    "   2.00   3.00\n"
    "   2.00   2.00\n";
// The four water knots: no 3x3 block of water, so the anchors and the title keep their start
// knots; four outline sides, and the pier line between (2,2) and (2,3), which ends the file.
const std::string SAMPLING_CRTEZ = lines({
    padded(" LOCATIONS OF WATER SAMPLING", 60) + "   2.00   2.00      ",
    "   0.00   0.00   3.00   3.00   2.00   2.00   1.00   1.00   3.00   1.00   1.00   3.00   3.00   3.00",
    "   1.00   1.00   1.00   2.00 0",
    "   1.00   1.00   2.00   1.00 0",
    "   1.00   2.00   2.00   2.00 0",
    "   2.00   1.00   2.00   2.00 0",
    "   1.00   1.00   1.00   2.00 0",
    "   1.00   1.00   1.00   2.00 1",
});

TEST(Scaling, RatioTwoRewritesEveryFileAndRemovesTheObsoleteOnes) {
    TempDir dir;
    write_basin(dir);
    Machine m(dir.path(), "\r\r\r");
    ASSERT_FALSE(m.go());

    EXPECT_EQ(dir.read("REZUL.AUX"), SCALED_REZUL);
    EXPECT_EQ(dir.read("CRTEZ.AUX"), SAMPLING_CRTEZ);
    EXPECT_EQ(dir.read("SUBFLX.AUX"), SCALED_SUBFLX);
    EXPECT_EQ(dir.read("OPBOVAL.AUX"), SCALED_OPBOVAL);
    EXPECT_EQ(dir.read("ULAZ.AUX"), SCALED_ULAZ);
    EXPECT_EQ(dir.read("INPUT.AUX"), SCALED_INPUT);
    EXPECT_EQ(dir.read("INFORM4.AUX"), INFORM4 + WATER_SECTION);
    EXPECT_EQ(dir.read("TOCKE.AUX"), SCALED_TOCKE);
    EXPECT_EQ(dir.read("ZATON.AUX"), SCALED_ZATON);
    // The rest as it was; the obsolete files, WATER.AUX and SEDIMENT.AUX gone; nothing left of
    // the transaction.
    EXPECT_EQ(dir.read("INDCOL.DAT"), INDCOL);
    EXPECT_EQ(dir.read("OPIER.AUX"), OPIER);
    const std::vector<std::string> expected = {"CRTEZ.AUX", "INDCOL.DAT", "INFORM4.AUX", "INPUT.AUX", "OPBOVAL.AUX",
                                               "OPIER.AUX", "REZUL.AUX",  "SUBFLX.AUX",  "TOCKE.AUX", "ULAZ.AUX",
                                               "ZATON.AUX"};
    EXPECT_EQ(names(testing_support::snapshot(dir)), expected);
    EXPECT_TRUE(m.console.lines().empty());

    // SEDIMENT.AUX is gone: a second run ends at once and scales nothing twice.
    const auto after = testing_support::snapshot(dir);
    Machine again(dir.path(), "\r\r\r");
    ASSERT_FALSE(again.go());
    EXPECT_EQ(testing_support::snapshot(dir), after);
    EXPECT_EQ(again.screen.writes(), 0);
}

// A files wrapper that notes every rename and removal by the name it concerns.
class NotedFiles : public platform::RealFiles {
public:
    std::vector<std::string> changes;
    int rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        changes.push_back("replace " + to.filename().string());
        return platform::RealFiles::rename_replace(from, to);
    }
    int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        changes.push_back("publish " + to.filename().string());
        return platform::RealFiles::rename_no_replace(from, to);
    }
    int remove(const std::filesystem::path& path) override {
        changes.push_back("remove " + path.filename().string());
        return platform::RealFiles::remove(path);
    }
};

TEST(Scaling, ChangesComeInTheirOrderAfterTheJournalAndSedimentAuxLast) {
    TempDir dir;
    write_basin(dir);
    NotedFiles noted;
    Machine m(dir.path(), "", 0, std::nullopt, &noted);
    ASSERT_FALSE(m.go());
    const auto journal = std::find(noted.changes.begin(), noted.changes.end(), "publish SCALING.JRN");
    ASSERT_NE(journal, noted.changes.end());
    // Before the journal only new contents under their own names; nothing of the old files.
    for (auto it = noted.changes.begin(); it != journal; ++it) {
        EXPECT_NE(it->find(".NEW"), std::string::npos) << *it;
    }
    const std::vector<std::string> after(journal + 1, noted.changes.end());
    const std::vector<std::string> expected = {
        "replace REZUL.AUX",  "replace CRTEZ.AUX",  "replace SUBFLX.AUX",   "replace OPBOVAL.AUX",
        "replace ULAZ.AUX",   "remove SCALE.AUX",   "remove TOCKE.AUX",     "remove AIRFLUX.AUX",
        "remove ZAGA.AUX",    "remove INFORM5.AUX", "remove POINT.AUX",     "remove REZUL0.AUX",
        "remove REZUL1.AUX",  "remove REZUL2.AUX",  "remove REZUL3.AUX",    "replace INPUT.AUX",
        "remove IZLAZ.AUX",   "replace INFORM4.AUX", "remove WATER.AUX",    "replace TOCKE.AUX",
        "replace ZATON.AUX",  "remove SEDIMENT.AUX", "remove SCALING.JRN"};
    EXPECT_EQ(after, expected);
}

TEST(Scaling, WithoutTheOptionalFilesOnlyTheOthersChange) {
    // No SUBFLX.AUX, OPBOVAL.AUX, ULAZ.AUX, INPUT.AUX, INFORM4.AUX or OPIER.AUX: INFORM4.AUX
    // is created with the water samples alone, the drawing has no pier line.
    TempDir dir;
    write_basin(dir);
    for (const char* name : {"SUBFLX.AUX", "OPBOVAL.AUX", "ULAZ.AUX", "INPUT.AUX", "INFORM4.AUX", "OPIER.AUX"}) {
        std::filesystem::remove(dir.path() / name);
    }
    Machine m(dir.path());
    ASSERT_FALSE(m.go());
    EXPECT_EQ(dir.read("INFORM4.AUX"), WATER_SECTION);
    EXPECT_EQ(dir.read("REZUL.AUX"), SCALED_REZUL);
    EXPECT_EQ(dir.read("ZATON.AUX"), SCALED_ZATON);
    // The end record after the last outline side, (1,0)-(1,1) in drawing coordinates.
    EXPECT_EQ(dir.read("CRTEZ.AUX"), lines({
                                         padded(" LOCATIONS OF WATER SAMPLING", 60) + "   2.00   2.00      ",
                                         "   0.00   0.00   3.00   3.00   2.00   2.00   1.00   1.00   3.00   1.00   "
                                         "1.00   3.00   3.00   3.00",
                                         "   1.00   1.00   1.00   2.00 0",
                                         "   1.00   1.00   2.00   1.00 0",
                                         "   1.00   2.00   2.00   2.00 0",
                                         "   2.00   1.00   2.00   2.00 0",
                                         "   2.00   1.00   2.00   2.00 1",
                                     }));
    const std::vector<std::string> expected = {"CRTEZ.AUX", "INDCOL.DAT", "INFORM4.AUX", "REZUL.AUX", "TOCKE.AUX",
                                               "ZATON.AUX"};
    EXPECT_EQ(names(testing_support::snapshot(dir)), expected);
}

TEST(Scaling, EveryRecordIsKept) {
    // Beyond the 100 records a short reading would keep, and an INFORM4.AUX of 1200 lines:
    // every record rescaled, the water samples after the true last line.
    TempDir dir;
    write_basin(dir);
    std::string subflx, opboval, ulaz = "   1   1\n", inform4;
    for (int k = 1; k <= 130; ++k) {
        subflx += "   2   2  0.1000E+01\n";
        opboval += "2 2 0 1 1 1 1.0 4\n";
        ulaz += "  0.1000E+01\n";
    }
    for (int k = 1; k <= 1200; ++k) inform4 += " line " + std::to_string(k) + "\n";
    dir.write("SUBFLX.AUX", subflx);
    dir.write("OPBOVAL.AUX", opboval);
    dir.write("ULAZ.AUX", ulaz);
    dir.write("INFORM4.AUX", inform4);
    Machine m(dir.path());
    ASSERT_FALSE(m.go());
    std::string subflx2, opboval2, ulaz2 = "   1   1\n";
    for (int k = 1; k <= 130; ++k) {
        subflx2 += "   2   2  0.2000E+01\n";
        opboval2 += "   2   2   0   1   1   1  0.200E+01   4\n";
        ulaz2 += "  0.2000E+01\n";
    }
    EXPECT_EQ(dir.read("SUBFLX.AUX"), subflx2);
    EXPECT_EQ(dir.read("OPBOVAL.AUX"), opboval2);
    EXPECT_EQ(dir.read("ULAZ.AUX"), ulaz2);
    EXPECT_EQ(dir.read("INFORM4.AUX"), inform4 + WATER_SECTION);
}

// A bad record anywhere, found before the first change: the run ends with its one error
// line, and every file is as it was, SEDIMENT.AUX included.
struct BadInput {
    std::string file;
    std::string contents;
    std::string error;  // the start of the error line
};

TEST(Scaling, ABadRecordLeavesEveryFileAsItWas) {
    const std::vector<BadInput> cases = {
        {"INPUT.AUX", "  0.0000E+00  0.4000E+01   0  0.1000E+02\n0.0000E+000.0000E+00\n",
         "tovel7: INPUT.AUX: record 2:"},
        {"INPUT.AUX", "  0.0000E+00  abc   0  0.1000E+02\n", "tovel7: INPUT.AUX: record 1:"},
        {"ZATON.AUX", basin_model().text().substr(0, basin_model().text().rfind("   1 0.1500E+01")),
         "tovel7: ZATON.AUX: ends before"},
        {"SUBFLX.AUX", "   2   3  x\n", "tovel7: SUBFLX.AUX: record 1:"},
        {"OPBOVAL.AUX", "1 2 0 1 1 2 x 4\n", "tovel7: OPBOVAL.AUX: record 1:"},
        {"OPBOVAL.AUX", "1 2 0 1 1 2 12.345 1000\n", "tovel7: OPBOVAL.AUX: open-boundary segment 1"},
        {"ULAZ.AUX", "   1   2\n  x\n", "tovel7: ULAZ.AUX: record 2:"},
        {"REZUL.AUX", REZUL.substr(0, REZUL.size() - 49), "tovel7: REZUL.AUX:"},
        {"REZUL.AUX", "  0.1000E+01  x  0.1234E-05   0\n" + REZUL.substr(41), "tovel7: REZUL.AUX: record 1:"},
        // A field value that the ratio takes beyond single precision.
        {"INPUT.AUX", "  0.0000E+00  0.4000E+01   0  0.1000E+02\n" + std::string("0.2000E+390.0000E+000.0000E+000.0000E+00\n") +
                          std::string(3, '\n'),
         "tovel7: INPUT.AUX"},
    };
    for (const BadInput& c : cases) {
        TempDir dir;
        write_basin(dir);
        dir.write(c.file, c.contents);
        const auto before = testing_support::snapshot(dir);
        Machine m(dir.path());
        const std::optional<std::string> failure = m.go();
        ASSERT_TRUE(failure) << c.file << ": " << c.contents;
        EXPECT_EQ(failure->rfind(c.error, 0), 0u) << *failure;
        EXPECT_EQ(testing_support::snapshot(dir), before) << *failure;
    }
}

TEST(Scaling, AValueBeyondSinglePrecisionAfterTheScalingIsARunTimeError) {
    TempDir dir;
    write_basin(dir);
    dir.write("SUBFLX.AUX", "   2   3  0.3000E+39\n");  // 3.0E38 doubled
    const auto before = testing_support::snapshot(dir);
    Machine m(dir.path());
    const std::optional<std::string> failure = m.go();
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "tovel7: SUBFLX.AUX: the flux of record 1 times the scaling ratio lies beyond single precision");
    EXPECT_EQ(testing_support::snapshot(dir), before);
}

TEST(Scaling, AFileToRewriteThatIsReadOnlyIsARunTimeErrorBeforeAnyChange) {
    // Each file the scaling rewrites, read-only: the run ends with its one error line and
    // every file as it was, the read-only one included (never replaced by the rename). An
    // obsolete TOCKE.AUX is removed, not rewritten, before the new one is written.
    for (const char* name : {"REZUL.AUX", "CRTEZ.AUX", "SUBFLX.AUX", "OPBOVAL.AUX", "ULAZ.AUX", "INPUT.AUX",
                             "INFORM4.AUX", "ZATON.AUX"}) {
        TempDir dir;
        write_basin(dir);
        if (!dir.exists(name)) dir.write(name, "an older drawing\n");
        ::chmod((dir.path() / name).c_str(), 0444);
        const auto before = testing_support::snapshot(dir);
        Machine m(dir.path());
        const std::optional<std::string> failure = m.go();
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(*failure, std::string("tovel7: ") + name + ": is read-only");
        EXPECT_EQ(testing_support::snapshot(dir), before) << name;
    }
    TempDir dir;
    write_basin(dir);
    ::chmod((dir.path() / "TOCKE.AUX").c_str(), 0444);
    Machine m(dir.path());
    ASSERT_FALSE(m.go());
    EXPECT_EQ(dir.read("TOCKE.AUX"), SCALED_TOCKE);
}

TEST(Scaling, SkipChangesNothing) {
    TempDir dir;
    write_basin(dir);
    const auto before = testing_support::snapshot(dir);
    Machine m(dir.path(), std::string("\x1b[B") + "\r");
    ASSERT_FALSE(m.go());
    EXPECT_EQ(testing_support::snapshot(dir), before);
    EXPECT_TRUE(m.console.lines().empty());
    // The question stays on the screen; the cursor parked at row 17.
    EXPECT_NE(m.screen.row_text(5).find("You can scale the conecentration field in sediment into an"),
              std::string::npos);
    EXPECT_NE(m.screen.row_text(10).find("           Scaling "), std::string::npos);
    EXPECT_NE(m.screen.row_text(11).find("      Skip the scaling"), std::string::npos);
    EXPECT_EQ(m.screen.cursor_row(), 17);
}

// The silent ends before the question: nothing shown, nothing changed.
TEST(Scaling, EndsWithoutAWordWhenThereIsNothingToScale) {
    const std::vector<std::function<void(const TempDir&)>> cases = {
        [](const TempDir& d) { std::filesystem::remove(d.path() / "SEDIMENT.AUX"); },
        [](const TempDir& d) { std::filesystem::remove(d.path() / "REZUL.AUX"); },
        [](const TempDir& d) { std::filesystem::remove(d.path() / "WATER.AUX"); },
        [](const TempDir& d) { std::filesystem::remove(d.path() / "INDCOL.DAT"); },
        // No sample inside the grid; no sample at or above the background.
        [](const TempDir& d) { d.write("WATER.AUX", "0.5000E+00\n   0   2 0.9000E+01\n   5   1 0.9000E+01\n"); },
        [](const TempDir& d) { d.write("WATER.AUX", "0.5000E+00\n   2   2 0.4000E+00\n"); },
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        TempDir dir;
        write_basin(dir);
        cases[k](dir);
        const auto before = testing_support::snapshot(dir);
        Machine m(dir.path(), "\r\r\r");
        ASSERT_FALSE(m.go()) << k;
        EXPECT_EQ(testing_support::snapshot(dir), before) << k;
        EXPECT_EQ(m.screen.writes(), 0) << k;
        EXPECT_TRUE(m.console.lines().empty()) << k;
    }
}

TEST(Scaling, NoPositiveFieldSumOrNoFiniteRatioChangesNothing) {
    struct Case {
        std::string rezul_row2, rezul_row3, water;
        std::string line;
    };
    const std::vector<Case> cases = {
        // The field is 0 at every sample.
        {"0.500000E+000.000000E+000.300000E+010.500000E+00", "0.500000E+000.150000E+010.000000E+000.500000E+00",
         WATER, " The computed field has no positive sum at the water samples: no scaling."},
        // A field sum that cancels: 1.0 and -1.0.
        {"0.500000E+000.100000E+010.300000E+010.500000E+00", "0.500000E+000.150000E+01-.100000E+010.500000E+00",
         "0.0000E+00\n   2   2 0.1000E+01\n   3   3 0.1000E+01\n",
         " The computed field has no positive sum at the water samples: no scaling."},
        // A tiny field under a large excess: the ratio is beyond single precision.
        {"0.500000E+000.100000E-290.300000E+010.500000E+00", "0.500000E+000.150000E+010.200000E+010.500000E+00",
         "0.0000E+00\n   2   2 0.1000E+39\n",
         " The ratio of the concentrations is not a finite number: no scaling."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_basin(dir);
        dir.write("REZUL.AUX", "  0.1000E+01  0.3000E+01  0.1234E-05   0\n"
                               "0.500000E+000.500000E+000.500000E+000.500000E+00\n" +
                                   c.rezul_row2 + "\n" + c.rezul_row3 + "\n" +
                                   "0.500000E+000.500000E+000.500000E+000.500000E+00\n");
        dir.write("WATER.AUX", c.water);
        const auto before = testing_support::snapshot(dir);
        Machine m(dir.path());
        ASSERT_FALSE(m.go());
        EXPECT_EQ(testing_support::snapshot(dir), before) << c.line;
        EXPECT_EQ(m.console.lines(), std::vector<std::string>{c.line});
    }
}

// Keys that look at the screen each time the program polls: the fraction row of the ratio box.
class RatioWatch : public platform::ScriptedKeys {
public:
    explicit RatioWatch(const platform::HeadlessScreen& screen) : screen_(screen) {}
    std::string fraction;
    int poll() override {
        if (screen_.row_text(6).find("-------------------------") != std::string::npos) fraction = screen_.row_text(6);
        return platform::ScriptedKeys::poll();
    }

private:
    const platform::HeadlessScreen& screen_;
};

TEST(Scaling, TheRatioBoxShowsF82AndTheFilesTakeTheRatioUnrounded) {
    struct Case {
        std::string water;   // SUMF is 4: the ratio is SUMW / 4
        std::string shown;   // characters 51 to 58 of the box line
        std::string fmin;    // FMIN 1.0 times the ratio, E12.4
    };
    const std::vector<Case> cases = {
        {"0.0000E+00\n   2   2 0.4000E-02\n   3   3 0.8000E-02\n   2   2 0.4000E-02\n", "    0.00", "  0.4000E-02"},
        {"0.0000E+00\n   2   2 0.4000E+06\n   3   3 0.4000E+06\n   2   2 0.0000E+00\n", "********", "  0.2000E+06"},
        {WATER, "    2.00", "  0.2000E+01"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_basin(dir);
        dir.write("WATER.AUX", c.water);
        platform::RealFiles real;
        platform::RunFiles files(real);
        platform::HeadlessScreen screen;
        platform::RecordingConsole console;
        RatioWatch keys(screen);
        platform::NoMouse mouse;
        platform::FakeClock clock;
        common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
        ASSERT_FALSE(common::run_program("tovel7", run, files, water_layer::run_tovel7));
        // The box line from column 3: a blank, the frame, a blank, then the 66 characters.
        const std::string line = padded("                    -------------------------   = ", 50) + c.shown;
        EXPECT_EQ(keys.fraction.substr(5, 66), padded(line, 66)) << c.shown;
        EXPECT_EQ(dir.read("REZUL.AUX").substr(0, 12), c.fmin) << c.shown;
    }
}

TEST(Scaling, AModelFileOfMoreThanEightyColumnsKeepsItsHead) {
    // NY = 100: each knot code row takes two records, 80 digits and 20; the head of 1 + 2*NX
    // records stays as it was.
    TempDir dir;
    model_files::ModelFile m = model_files::ModelFile::basin(4, 100);
    m.s = {{2, 50, 3.0f, 0}};
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("ZATON.AUX", m.text());
    dir.write("SEDIMENT.AUX", SEDIMENT);
    dir.write("WATER.AUX", "0.0000E+00\n   2  50 0.3000E+01\n");
    std::string rezul = "  0.1000E+01  0.1000E+01  0.1000E-05   0\n";
    for (int i = 1; i <= 4; ++i) rezul += model_files::value_records(std::vector<float>(100, 1.0f), 5, 12, 6);
    dir.write("REZUL.AUX", rezul);
    Machine machine(dir.path());
    ASSERT_FALSE(machine.go());
    const std::string old = m.text(), now = dir.read("ZATON.AUX");
    std::size_t head = 0;
    for (int k = 0; k < 1 + 2 * 4; ++k) head = old.find('\n', head) + 1;
    EXPECT_EQ(now.substr(0, head), old.substr(0, head));
    EXPECT_EQ(now.substr(head),
              "   0.100000E+06   0.000000E+00   0.000000E+00   0.250000E+02\n"
              "   0   0   1   0   0\n"
              "   2  50 0.9000E+01   0\n");
}

}  // namespace
