// The start-up of tovel7: the option table, INDCOL.DAT, the help pages.
#include <gtest/gtest.h>

#include "fixture.h"
#include "water_layer/help_pages.h"

namespace {

using namespace water_test;

// A directory where the two paths show apart: without SEDIMENT.AUX the scaling run ends
// without a word; the next-layer step asks its question.
struct OptionCase {
    // nullopt stands for a start without an option, "" for an option given but empty; both must
    // lead to the scaling.
    std::optional<std::string> argument;
    bool next_layer;
};

TEST(Start, TheOptionChoosesThePath) {
    // A blank, zero or negative option chooses the scaling, a positive one the next layer. Leading
    // blanks are passed over, and what follows a blank after the number is ignored: " 7" and "1 x"
    // count as 7 and 1.
    const std::vector<OptionCase> cases = {
        {std::nullopt, false}, {"", false},   {"  ", false}, {"0", false},   {"-1", false}, {"-9", false},
        {"00", false},         {"1", true},   {"12345", true}, {" 7", true}, {"1 x", true},  {"99", true},
    };
    for (const OptionCase& c : cases) {
        // A fresh directory for each case, so that no run finds what an earlier one left.
        TempDir dir;
        dir.write("INDCOL.DAT", INDCOL);
        dir.write("REZUL.AUX", REZUL);
        Machine m(dir.path(), "", 0, c.argument);
        ASSERT_FALSE(m.go()) << c.argument.value_or("(none)");
        const bool asked = m.screen.row_text(5).find("ATTENTION !") != std::string::npos;
        EXPECT_EQ(asked, c.next_layer) << c.argument.value_or("(none)");
        // A scaling run and a next-layer run both end without a failure here, so the silent screen
        // is the second proof that the scaling path was taken.
        if (!c.next_layer) {
            EXPECT_EQ(m.screen.writes(), 0) << c.argument.value_or("(none)");
        }
    }
}

// The number must end at a blank or at the end of the option: "1x" fails here, while "1 x" passes
// in the test above. A sign without digits is no number either.
TEST(Start, AnOptionThatIsNoIntegerIsARunTimeError) {
    for (const std::string arg : {"ab", "x1", "1x", "+", "--"}) {
        TempDir dir;
        dir.write("INDCOL.DAT", INDCOL);
        Machine m(dir.path(), "", 0, arg);
        const std::optional<std::string> failure = m.go();
        ASSERT_TRUE(failure) << arg;
        EXPECT_EQ(*failure, "tovel7: the option \"" + arg + "\" is not an integer");
    }
}

// The rest of the basin is in place and Enter keys are waiting, so a run that went on without
// INDCOL.DAT could ask, be answered and change files; the checks below would show it.
TEST(Start, WithoutIndcolDatBothOptionsEndAtOnce) {
    for (const char* arg : {"0", "1"}) {
        TempDir dir;
        write_basin(dir);
        std::filesystem::remove(dir.path() / "INDCOL.DAT");
        // Taken after the removal, so that only changes made by the run itself would count.
        const auto before = testing_support::snapshot(dir);
        Machine m(dir.path(), "\r\r\r", 0, std::string(arg));
        ASSERT_FALSE(m.go());
        EXPECT_EQ(m.screen.writes(), 0);
        EXPECT_EQ(testing_support::snapshot(dir), before);
    }
}

TEST(Start, AShortIndcolDatIsARunTimeError) {
    TempDir dir;
    write_basin(dir);
    dir.write("INDCOL.DAT", "1 15\n");  // the help colours are missing
    Machine m(dir.path());
    const std::optional<std::string> failure = m.go();
    ASSERT_TRUE(failure);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(failure->rfind("tovel7: INDCOL.DAT:", 0), 0u) << *failure;
}

// Builds a string from byte codes, since the frame and arrow characters of code page 437 lie
// outside printable ASCII. The cast keeps the byte even where char is signed: 218 becomes '\xDA'.
std::string cp437(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

TEST(HelpPages, FramedWithTheKeyLineAndVerticalLines) {
    const std::vector<std::string> page = water_layer::scaling_help_page();
    ASSERT_EQ(page.size(), 40u);
    for (const auto& line : page) EXPECT_EQ(line.size(), 72u);
    EXPECT_EQ(page[0], cp437({218}) + std::string(70, '\xC4') + cp437({191}));
    EXPECT_EQ(page[39], cp437({192}) + std::string(70, '\xC4') + cp437({217}));
    // The inner width is 70 as on every line: 16 blanks, 38 characters of text, 16 blanks; the two
    // frame bytes make 72.
    const std::string back = cp437({179}) + std::string(16, ' ') + "Press <F1> to return to the main menu." +
                             std::string(16, ' ') + cp437({179});
    EXPECT_EQ(page[1], back);
    EXPECT_EQ(page[38], back);
    // Codes 24 and 25 are the up and down arrows of code page 437.
    EXPECT_EQ(page[2], cp437({179}) + "    Up and down: <PgUp>, <PgDn>, <" + cp437({24}) + ">, <" + cp437({25}) +
                           ">, left-, right-mouse button  " + cp437({179}));
    EXPECT_EQ(page[3], cp437({179}) + std::string(70, ' ') + cp437({179}));
    EXPECT_EQ(page[4], cp437({179}) + padded("  There are two types of data on concentration which can be used to", 70) +
                           cp437({179}));
    EXPECT_EQ(page[25], cp437({179}) + std::string(70, ' ') + cp437({179}));  // line 26 is blank
    EXPECT_EQ(page[37], cp437({179}) + padded("  after the scaling is carried out.", 70) + cp437({179}));

    const std::vector<std::string> second = water_layer::next_layer_help_page();
    ASSERT_EQ(second.size(), 17u);
    EXPECT_EQ(second[1], back);
    EXPECT_EQ(second[15], back);
    EXPECT_EQ(second[2], page[2]);
    EXPECT_EQ(second[9], cp437({179}) + padded("                 sr(x) = k H c(x)       kg/m^2/s,", 70) + cp437({179}));
    EXPECT_EQ(second[14], cp437({179}) + padded("  data on transport for the lower layers of the considered basin.", 70) +
                              cp437({179}));
    EXPECT_EQ(second[16], page[39]);
}

// Keys that show the screen to the test each time the program takes one.
class WatchedKeys : public platform::ScriptedKeys {
public:
    // The screen is held by reference, so it must outlive the keys; the test below declares it
    // first.
    WatchedKeys(std::string bytes, const platform::HeadlessScreen& screen)
        : platform::ScriptedKeys(std::move(bytes)), screen_(screen) {}
    std::vector<std::vector<std::string>> at_get;  // the 25 rows at each wait for a key
    // The rows are copied before the key is handed out, so an entry shows what the program had
    // drawn when it came to ask, not its response to that key.
    int get() override {
        std::vector<std::string> rows;
        for (int r = 1; r <= 25; ++r) rows.push_back(screen_.row_text(r));
        at_get.push_back(rows);
        return platform::ScriptedKeys::get();
    }

private:
    const platform::HeadlessScreen& screen_;
};

TEST(HelpPages, F1AtTheScalingQuestionShowsPageOneThenTheQuestionAgain) {
    TempDir dir;
    write_basin(dir);
    const auto before = testing_support::snapshot(dir);
    // The run is put together by hand instead of by Machine, so that its keys can be a
    // WatchedKeys.
    platform::RealFiles real;
    platform::RunFiles files(real);
    platform::HeadlessScreen screen;
    platform::RecordingConsole console;
    // F1, PgDn, F1 on the help page, then Down and Enter: the question again, skipped.
    WatchedKeys keys(std::string("\x1bOP") + "\x1b[6~" + "\x1bOP" + "\x1b[B" + "\r", screen);
    platform::NoMouse mouse;
    platform::FakeClock clock;
    common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
    ASSERT_FALSE(common::run_program("tovel7", run, files, water_layer::run_tovel7));
    EXPECT_EQ(testing_support::snapshot(dir), before);

    const std::vector<std::string> page = water_layer::scaling_help_page();
    // The test expects the help page already in entry 0: the F1 at the question is not taken
    // through get(). Entry 1 is the wait after PgDn.
    ASSERT_GE(keys.at_get.size(), 2u);
    // The first 23 lines from row 3, column 3; after PgDn lines 18 to 40.
    for (int r = 0; r < 23; ++r) {
        // Screen rows count from 1 but the saved rows from 0: index 2 is row 3, and substr(2)
        // starts at column 3.
        EXPECT_EQ(keys.at_get[0][2 + r].substr(2, 72), page[r]) << r;
        // The last window of a 40-line page starts at index 40 - 23 = 17, so PgDn stops there
        // instead of moving a full 23 lines.
        EXPECT_EQ(keys.at_get[1][2 + r].substr(2, 72), page[17 + r]) << r;
    }
    // Back at the question, skipped: the cursor at row 17.
    EXPECT_NE(screen.row_text(6).find("estimate of the conecentartion field in the water column."), std::string::npos);
    EXPECT_EQ(screen.cursor_row(), 17);
}

}  // namespace
