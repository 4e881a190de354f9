// The next-layer step of tovel7 (a positive option): INPUT.BAU in the layout of INPUT.AUX,
// built as the mass balance builds it.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using namespace water_test;

// A uniform field of 2.0 ppb, E_BEST 0.5 1/s, H 1 km: each knot holds 2 x depth x 1 x 1 x
// 0.5 x 86.4; the one basin cell (2,2)-(3,3) gives QTOTAL = a quarter of four such values.
const std::string UNIFORM_REZUL =
    "  0.2000E+01  0.2000E+01  0.5000E+00   0\n"
    "0.200000E+010.200000E+010.200000E+010.200000E+01\n"
    "0.200000E+010.200000E+010.200000E+010.200000E+01\n"
    "0.200000E+010.200000E+010.200000E+010.200000E+01\n"
    "0.200000E+010.200000E+010.200000E+010.200000E+01\n";
const std::string IZVOR = "4 4 0 0.0 3.0 0.0\n0\n0000\n0110\n0110\n0000\n";
// Every knot is 10 deep here, against the 25 of the model file, so the result shows which of the
// two depths was used.
const std::string TOPOGH =
    "  0.0000E+00  0.0000E+00\n"
    "0.1000E+020.1000E+020.1000E+020.1000E+02\n"
    "0.1000E+020.1000E+020.1000E+020.1000E+02\n"
    "0.1000E+020.1000E+020.1000E+020.1000E+02\n"
    "0.1000E+020.1000E+020.1000E+020.1000E+02\n";

// Writes neither TOPOGH.AUX nor INPUT.BAU; a test adds them when it needs them. The 4 x 4 grids of
// IZVOR.AUX and ZATON.AUX have to agree, or the run ends with an error.
void write_layer(const TempDir& dir) {
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("REZUL.AUX", UNIFORM_REZUL);
    dir.write("IZVOR.AUX", IZVOR);
    dir.write("ZATON.AUX", basin_model().text());
}

// One value fills the whole file: a uniform field has equal minimum and maximum, and the single
// cell gives (v + v + v + v) / 4 = v as the total. The value must be exactly ten characters, as
// the rows are packed without separators and the head pads each to twelve.
std::string uniform_input(const std::string& value) {
    std::string out = "  " + value + "  " + value + "   0  " + value + "\n";
    for (int i = 0; i < 4; ++i) out += value + value + value + value + "\n";
    return out;
}

TEST(NextLayer, BuildsInputBauWithTheDepthsOfTopoghAuxOrOfTheModelFile) {
    struct Case {
        bool topogh;
        std::string value;  // 2 x depth x 0.5 x 86.4
    };
    // With TOPOGH.AUX, 2 x 10 x 0.5 x 86.4 = 864; without it the depth is 25 and 2 x 25 x 0.5 x
    // 86.4 = 2160.
    for (const Case& c : {Case{true, "0.8640E+03"}, Case{false, "0.2160E+04"}}) {
        TempDir dir;
        write_layer(dir);
        if (c.topogh) dir.write("TOPOGH.AUX", TOPOGH);
        // Enter takes the highlighted option, 0 lets no file call fail, and the argument 1 selects
        // the next-layer step.
        Machine m(dir.path(), "\r", 0, std::string("1"));
        ASSERT_FALSE(m.go());
        EXPECT_EQ(dir.read("INPUT.BAU"), uniform_input(c.value)) << c.topogh;
        EXPECT_EQ(dir.read("REZUL.AUX"), UNIFORM_REZUL);
        // The closing box stays on the screen; the cursor parked at row 10.
        EXPECT_NE(m.screen.row_text(5).find("Now you have to run KESTRUM, the option NON-RETRYING."), std::string::npos);
        EXPECT_NE(m.screen.row_text(7).find("during the next primary (NON-RETRYING) processing."), std::string::npos);
        EXPECT_EQ(m.screen.cursor_row(), 10);
        EXPECT_TRUE(m.console.lines().empty());
    }
}

TEST(NextLayer, WithInputBauPresentNothingIsShownOrChanged) {
    TempDir dir;
    write_layer(dir);
    // Empty on purpose: the presence of the file ends the run, whatever it holds.
    dir.write("INPUT.BAU", "");
    const auto before = testing_support::snapshot(dir);
    Machine m(dir.path(), "\r", 0, std::string("1"));
    ASSERT_FALSE(m.go());
    EXPECT_EQ(testing_support::snapshot(dir), before);
    EXPECT_EQ(m.screen.writes(), 0);

    // After a first step INPUT.BAU exists, so a second run ends at once.
    TempDir fresh;
    write_layer(fresh);
    ASSERT_FALSE(Machine(fresh.path(), "\r", 0, std::string("1")).go());
    const auto built = testing_support::snapshot(fresh);
    // A new machine has a new screen, so the count of writes below belongs to the second run
    // alone.
    Machine second(fresh.path(), "\r", 0, std::string("1"));
    ASSERT_FALSE(second.go());
    EXPECT_EQ(testing_support::snapshot(fresh), built);
    EXPECT_EQ(second.screen.writes(), 0);
}

TEST(NextLayer, SilentEndsCreateNoFile) {
    const std::vector<std::pair<std::string, std::function<void(const TempDir&)>>> cases = {
        {"no REZUL.AUX", [](const TempDir& d) { std::filesystem::remove(d.path() / "REZUL.AUX"); }},
        {"no IZVOR.AUX", [](const TempDir& d) { std::filesystem::remove(d.path() / "IZVOR.AUX"); }},
    };
    for (const auto& [what, change] : cases) {
        TempDir dir;
        write_layer(dir);
        change(dir);
        const auto before = testing_support::snapshot(dir);
        // Option 3 where the other tests give 1: it is positive too, so it also selects this step.
        Machine m(dir.path(), "\r", 0, std::string("3"));
        ASSERT_FALSE(m.go()) << what;
        EXPECT_EQ(testing_support::snapshot(dir), before) << what;
    }
    // Skip the transformation.
    TempDir dir;
    write_layer(dir);
    const auto before = testing_support::snapshot(dir);
    // Down moves the highlight from the first option to the second, and Enter takes it.
    Machine m(dir.path(), std::string("\x1b[B") + "\r", 0, std::string("1"));
    ASSERT_FALSE(m.go());
    EXPECT_EQ(testing_support::snapshot(dir), before);
    EXPECT_NE(m.screen.row_text(10).find("      Prepare the input"), std::string::npos);
    EXPECT_NE(m.screen.row_text(11).find("   Skip the transformation"), std::string::npos);
    // Row 17 is where the question parks the cursor; a completed step leaves it at row 10.
    EXPECT_EQ(m.screen.cursor_row(), 17);
}

TEST(NextLayer, ABadRecordEndsTheRunBeforeInputBauIsCreated) {
    // A REZUL.AUX row is 4 x 12 characters and a newline, 49 in all, and a TOPOGH.AUX row 4 x 10
    // and a newline, 41, so each cut drops exactly the last row and leaves the others whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"IZVOR.AUX", "4 x 0 0.0 3.0 0.0\n"},
        {"REZUL.AUX", UNIFORM_REZUL.substr(0, UNIFORM_REZUL.size() - 49)},
        {"TOPOGH.AUX", TOPOGH.substr(0, TOPOGH.size() - 41)},
        {"IZVOR.AUX", "5 4 0 0.0 3.0 0.0\n"},  // not the grid of ZATON.AUX
    };
    for (const auto& [file, contents] : cases) {
        TempDir dir;
        write_layer(dir);
        dir.write(file, contents);
        const auto before = testing_support::snapshot(dir);
        Machine m(dir.path(), "\r", 0, std::string("1"));
        const std::optional<std::string> failure = m.go();
        ASSERT_TRUE(failure) << file << ": " << contents;
        // A grid mismatch is reported against ZATON.AUX although IZVOR.AUX was changed; the
        // leading 5 tells that case from the unreadable record.
        const std::string named = file == "IZVOR.AUX" && contents[0] == '5' ? "ZATON.AUX" : file;
        EXPECT_EQ(failure->rfind("tovel7: " + named + ":", 0), 0u) << *failure;
        // An INPUT.BAU left behind, even a partial one, would be an extra entry and fail this
        // comparison.
        EXPECT_EQ(testing_support::snapshot(dir), before) << *failure;
    }
}

TEST(NextLayer, F1ShowsPageTwoThenTheQuestionAgain) {
    TempDir dir;
    write_layer(dir);
    // F1, F1 to leave the page, Down and Enter: skipped.
    Machine m(dir.path(), std::string("\x1bOP") + "\x1bOP" + "\x1b[B" + "\r", 0, std::string("1"));
    ASSERT_FALSE(m.go());
    EXPECT_FALSE(dir.exists("INPUT.BAU"));
    // All four keys were used, so the second F1 closed the page and Down and Enter reached the
    // question.
    EXPECT_TRUE(m.keys.at_end());
    EXPECT_NE(m.screen.row_text(6).find("The obtained conecentration field can be transformed into the"),
              std::string::npos);
}

}  // namespace
