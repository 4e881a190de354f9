// The help hint, the help-page viewer and the chooser with help.
#include <gtest/gtest.h>

#include "common/dialog.h"
#include "common/keys.h"
#include "dialog_support.h"

namespace {

using namespace dialog_testing;
using platform::MouseStep;

std::vector<std::string> numbered_lines(int n) {
    std::vector<std::string> lines;
    for (int k = 1; k <= n; ++k) lines.push_back("LINE " + std::to_string(k));
    return lines;
}

std::string help_row(const std::string& text) {
    std::string padded = text;
    padded.resize(72, ' ');
    return row_with(3, padded);
}

// Keys that look at the page before each key is read: the first and the last line shown.
class PageWatcher : public platform::ScriptedKeys {
public:
    PageWatcher(std::string keys, const platform::HeadlessScreen& screen, int last_row)
        : platform::ScriptedKeys(std::move(keys)), screen_(screen), last_row_(last_row) {}
    int get() override {
        seen.emplace_back(screen_.row_text(3), screen_.row_text(last_row_));
        return platform::ScriptedKeys::get();
    }
    std::vector<std::pair<std::string, std::string>> seen;
private:
    const platform::HeadlessScreen& screen_;
    int last_row_;
};

// A run whose screen is the one the watcher looks at.
struct PagerRun {
    PagerRun(std::string keys, int last_row) : keys(std::move(keys), screen, last_row) {}
    testing_support::TempDir dir;
    platform::HeadlessScreen screen;
    PageWatcher keys;
    platform::NoMouse mouse;
    platform::FakeClock clock;
    platform::RecordingConsole console;
    platform::RealFiles real_files;
    platform::RunFiles files{real_files};
    common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
};

const std::string PGDN = "\x1b[6~", PGUP = "\x1b[5~", ESC = "\x1b";

TEST(PageHelpText, TwentyEightLinesInAWindowOfTwentyThree) {
    const auto text = numbered_lines(28);
    PagerRun p(std::string(UP) + PGDN + PGDN + DOWN + PGUP + UP + DOWN + DOWN + PGDN + ESC, 25);
    common::page_help_text(p.run, 1, 15, 28, 23, 0, text);
    const std::vector<std::pair<int, int>> expected = {
        {1, 23},   // at the start
        {1, 23},   // Up on the first page does nothing
        {6, 28},   // PgDn shows lines 6 to 28
        {6, 28},   // a second PgDn changes nothing
        {6, 28},   // Down on the last page does nothing
        {1, 23},   // PgUp returns to lines 1 to 23
        {1, 23},   // Up
        {2, 24},   // Down
        {3, 25},   // Down
        {6, 28},   // PgDn stops at the last page
    };
    ASSERT_EQ(p.keys.seen.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(p.keys.seen[k].first, help_row("LINE " + std::to_string(expected[k].first))) << k;
        EXPECT_EQ(p.keys.seen[k].second, help_row("LINE " + std::to_string(expected[k].second))) << k;
    }
    // Esc goes back to the start mode on a cleared screen.
    EXPECT_EQ(p.screen.row_text(3), std::string(80, ' '));
    EXPECT_GE(p.screen.clears(), 1);
}

TEST(PageHelpText, ShortTextOnlyF1AndEscDoAnything) {
    const auto text = numbered_lines(20);
    PagerRun p(std::string(DOWN) + PGDN + UP + PGUP + "x" + F1 + "never read", 22);
    common::page_help_text(p.run, 1, 15, 20, 20, 0, text);
    ASSERT_EQ(p.keys.seen.size(), 6u);
    for (const auto& s : p.keys.seen) {
        EXPECT_EQ(s.first, help_row("LINE 1"));
        EXPECT_EQ(s.second, help_row("LINE 20"));
    }
    EXPECT_FALSE(p.keys.at_end());
}

TEST(PageHelpText, NeverReadsPastTheLinesGiven) {
    const auto text = numbered_lines(17);
    PagerRun p(ESC, 25);
    common::page_help_text(p.run, 2, 14, 17, 23, 0, text);
    ASSERT_EQ(p.keys.seen.size(), 1u);
    EXPECT_EQ(p.keys.seen[0].first, help_row("LINE 1"));
    EXPECT_EQ(p.keys.seen[0].second, help_row(""));  // row 25: blank below the text
}

TEST(PageHelpText, ColoursAndLayout) {
    const auto text = numbered_lines(3);
    PagerRun p("", 5);
    // Look at the page through the single key read: the end of input closes it.
    common::page_help_text(p.run, 2, 14, 3, 3, 0, text);
    ASSERT_EQ(p.keys.seen.size(), 1u);
    EXPECT_EQ(p.keys.seen[0].first, help_row("LINE 1"));
    EXPECT_EQ(p.keys.seen[0].second, help_row("LINE 3"));
    EXPECT_EQ(p.screen.row_text(3), std::string(80, ' '));  // closed at the end of input
}

// With a mouse the keys are polled, not waited for: each poll is followed by the rest of a
// pause of 10 hundredths, so the viewer never spins.
TEST(PageHelpText, WithAMouseEachKeyPollTakesTenHundredths) {
    const auto text = numbered_lines(28);
    Bench b(std::make_unique<TimedKeys>(std::vector<int>{0, 0, 0, 0, 27}),
            std::make_unique<platform::ScriptedMouse>());
    const long long t0 = b.clock.monotonic_hundredths();
    common::page_help_text(b.run, 1, 15, 28, 23, -1, text);
    EXPECT_EQ(b.timed().polls(), 5);
    EXPECT_GE(b.clock.monotonic_hundredths() - t0, 50);
}

TEST(PageHelpText, MouseButtonsScrollLineByLine) {
    // Right button held: forward one line per redraw up to the end; then the left button
    // back to the top; then Esc.
    const auto text = numbered_lines(28);
    std::vector<std::string> first_lines;
    auto* mouse = new WatchedMouse(std::vector<MouseStep>{{2, 0, 0, 8}, {0, 0, 0, 1}, {1, 0, 0, 8}});
    auto* keys = new TimedKeys({}, false);
    Bench b{std::unique_ptr<platform::Keyboard>(keys), std::unique_ptr<platform::Mouse>(mouse)};
    mouse->on_reading = [&](int reading) {
        first_lines.push_back(b.screen.row_text(3));
        if (reading == 20) keys->push(27);
    };
    common::page_help_text(b.run, 1, 15, 28, 23, -1, text);
    std::vector<std::string> expected;
    for (int k : {1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1}) expected.push_back(help_row("LINE " + std::to_string(k)));
    ASSERT_GE(first_lines.size(), expected.size());
    first_lines.resize(expected.size());
    EXPECT_EQ(first_lines, expected);
}

TEST(ShowHelpHint, DrawsTheHintAndTakesNothingFromAPipe) {
    Bench b("\r");
    const int key = common::show_help_hint(b.run, 3, 14, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(b.scripted().position(), 0u);
    const std::string top = " " + cp437({218}) + repeat(196, 11) + cp437({191}) + " ";
    const std::string mid = " " + cp437({179}) + " HELP=<F1> " + cp437({179}) + " ";
    const std::string bottom = " " + cp437({192}) + repeat(196, 11) + cp437({217}) + " ";
    EXPECT_EQ(b.screen.row_text(1), row_with(60, top));
    EXPECT_EQ(b.screen.row_text(2), row_with(60, mid));
    EXPECT_EQ(b.screen.row_text(3), row_with(60, bottom));
    EXPECT_EQ(b.screen.cell(2, 60).background, 3);
    EXPECT_EQ(b.screen.cell(2, 74).text_colour, 14);
    EXPECT_EQ(b.screen.cursor_row(), 24);
    EXPECT_EQ(b.screen.cursor_col(), 1);
}

TEST(ShowHelpHint, BlackOnBlackErasesIt) {
    Bench b("");
    common::show_help_hint(b.run, 7, 0, 0);
    common::show_help_hint(b.run, 0, 0, 0);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 60; col <= 74; ++col) {
            EXPECT_EQ(b.screen.cell(row, col).text_colour, 0);
            EXPECT_EQ(b.screen.cell(row, col).background, 0);
        }
    }
}

TEST(ShowHelpHint, WithAMouseAButtonDuringTheSecondEndsIt) {
    auto* mouse = new platform::ScriptedMouse(std::vector<MouseStep>{{0, 0, 0, 50}, {1, 0, 0, 200}});
    Bench b(std::make_unique<TimedKeys>(std::vector<int>{}, false), std::unique_ptr<platform::Mouse>(mouse));
    const long long t0 = b.clock.monotonic_hundredths();
    EXPECT_EQ(common::show_help_hint(b.run, 7, 0, -1), 0);
    EXPECT_GE(b.clock.monotonic_hundredths() - t0, 100);
}

TEST(ChooseOptionOrHelp, KeysAndWhatTheyHandBack) {
    struct Case {
        int nopt;
        std::string keys;
        int key, ichoice;
    };
    const std::vector<Case> cases = {
        {2, "\r", 0, 1},
        {2, std::string(DOWN) + "\r", 0, 2},
        {2, std::string(DOWN) + F1, 187, 2},  // F1 ends it at the highlighted option
        {2, F1, 187, 1},
        {3, std::string(UP) + UP + UP + F1, 187, 1},
        {2, std::string("\x1b") + "q\r", 0, 1},  // other keys start the next pass
        {2, DOWN, 0, 2},                          // the end of input accepts
        {0, std::string(DOWN) + "\r", 0, 2},
        {1, "\r", 13, 1},                         // one option keeps the key of its pass
        {1, "", 0, 1},
    };
    for (const Case& c : cases) {
        Bench b(c.keys);
        int key = -1, ichoice = 0;
        common::choose_option_or_help(b.run, key, c.nopt, 8.0f, 0,
                                      std::vector<std::string>{"a", "b", "c"}, ichoice);
        EXPECT_EQ(key, c.key) << c.nopt << " " << c.keys.size();
        EXPECT_EQ(ichoice, c.ichoice) << c.nopt << " " << c.keys.size();
        EXPECT_EQ(b.screen.clears(), 0);  // neither a box nor the start mode
    }
}

TEST(ChooseOptionOrHelp, AClickAcceptsWithTheKeyOfItsPass) {
    // The click window is 10 hundredths: 11 readings on the fake clock.
    std::vector<MouseStep> steps = {{0, 10, 10, 1}, {0, 10, 10, 12}, {1, 10, 10, 12}};
    Bench b(std::make_unique<TimedKeys>(std::vector<int>{0, 208, 0}, false),
            std::make_unique<platform::ScriptedMouse>(steps));
    int key = -1, ichoice = 0;
    common::choose_option_or_help(b.run, key, 2, 8.0f, -1, std::vector<std::string>{"a", "b"}, ichoice);
    EXPECT_EQ(key, 208);
    EXPECT_EQ(ichoice, 2);
}

}  // namespace
