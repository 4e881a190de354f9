// The closing notice and its help page: which keys end the notice, what the help page shows,
// and that a piped answer reaches the chooser although the notice drops a waiting key first.
#include <gtest/gtest.h>

#include "balance/help_page.h"
#include "balance/tovel6.h"
#include "common/program.h"
#include "fixture.h"

namespace {

using namespace balance_test;

const std::string DOWN = "\x1b[B", F1 = "\x1bOP", ESC = "\x1b", PGDN = "\x1b[6~";
// The balance question and the wait before the grid summary, answered.
const std::string TO_THE_NOTICE = "\r\r";

// Keys that look at the help page each time the viewer waits for a key: rows 3 and 25.
class PageWatcher : public platform::ScriptedKeys {
public:
    PageWatcher(std::string keys, const platform::HeadlessScreen& screen)
        : platform::ScriptedKeys(std::move(keys)), screen_(screen) {}
    int get() override {
        seen.emplace_back(screen_.row_text(3), screen_.row_text(25));
        return platform::ScriptedKeys::get();
    }
    std::vector<std::pair<std::string, std::string>> seen;

private:
    const platform::HeadlessScreen& screen_;
};

// A mouse whose left button is down while the notice is on the screen.
class ButtonOnTheNotice : public platform::Mouse {
public:
    ButtonOnTheNotice(const platform::HeadlessScreen& screen, bool press) : screen_(screen), press_(press) {}
    int reset(int& buttons) override {
        buttons = 2;
        return -1;
    }
    void set_xrange(int, int) override {}
    void set_yrange(int, int) override {}
    int state(int& x, int& y) override {
        x = 0;
        y = 0;
        return press_ && screen_.row_text(5).find("The (ASCII) file INFORM.AUX") != std::string::npos ? 1 : 0;
    }

private:
    const platform::HeadlessScreen& screen_;
    bool press_;
};

struct NoticeRun {
    explicit NoticeRun(std::string keys, bool mouse = false, bool press = false)
        : keys(std::move(keys), screen), mouse(screen, press), with_mouse(mouse) {
        BalanceFixture().write(dir);
        dir.write("DOMAIN.AUX", lines({"    LAKE.DAT", "0 0 1 0 1", "0 0"}));
    }
    std::optional<std::string> run_program() {
        platform::NoMouse none;
        common::Run run{dir.path(), files, screen, console, keys, with_mouse ? static_cast<platform::Mouse&>(mouse) : none,
                        clock, std::nullopt, {}, {}};
        return common::run_program("tovel6", run, files, balance::run_tovel6);
    }
    bool notice_shown() const { return screen.row_text(5).find("The (ASCII) file INFORM.AUX") != std::string::npos; }

    testing_support::TempDir dir;
    platform::HeadlessScreen screen;
    PageWatcher keys;
    ButtonOnTheNotice mouse;
    bool with_mouse;
    platform::RecordingConsole console;
    platform::FakeClock clock;
    platform::RealFiles real_files;
    platform::RunFiles files{real_files};
};

// Row r of the screen while the help page shows its lines from `first` on (1-based).
std::string page_row(const std::vector<std::string>& page, int first, int row) {
    std::string text = "  " + page[static_cast<std::size_t>(first + row - 4)];
    text.resize(80, ' ');
    return text;
}

TEST(HelpPage, TwentyEightFramedLinesWithTheArrowsInColumns36And41) {
    const auto page = balance::help_page();
    ASSERT_EQ(page.size(), 28u);
    for (const std::string& line : page) EXPECT_EQ(line.size(), 72u) << line;
    EXPECT_EQ(page[0], "\xDA" + std::string(70, '\xC4') + "\xBF");
    EXPECT_EQ(page[27], "\xC0" + std::string(70, '\xC4') + "\xD9");
    const std::string back = "\xB3" + std::string(16, ' ') + "Press <F1> to return to the main menu." + std::string(16, ' ') + "\xB3";
    EXPECT_EQ(page[1], back);
    EXPECT_EQ(page[26], back);
    EXPECT_EQ(page[2], "\xB3    Up and down: <PgUp>, <PgDn>, <\x18>, <\x19>, left-, right-mouse button  \xB3");
    EXPECT_EQ(page[3], "\xB3" + std::string(70, ' ') + "\xB3");
    EXPECT_EQ(page[4], padded("\xB3  For a professional use of this package, in addition to the code", 71) + "\xB3");
    EXPECT_EQ(page[22], padded("\xB3  are included.", 71) + "\xB3");
    for (int k = 4; k <= 25; ++k) {
        EXPECT_EQ(page[static_cast<std::size_t>(k)].front(), '\xB3') << k;
        EXPECT_EQ(page[static_cast<std::size_t>(k)].back(), '\xB3') << k;
    }
}

TEST(ClosingNotice, EnterOrTheSecondOptionEndsItAndTheArchiveFollows) {
    for (const std::string& answer : {std::string("\r"), DOWN + "\r", std::string()}) {
        SCOPED_TRACE(answer.size());
        NoticeRun r(TO_THE_NOTICE + answer);
        ASSERT_FALSE(r.run_program());
        EXPECT_TRUE(r.notice_shown());
        EXPECT_EQ(r.screen.row_text(10).substr(2, 30), padded("  Press <ENTER> to continue.", 30));
        EXPECT_EQ(r.screen.row_text(11).substr(2, 30), padded("   Continue the processing", 30));
        EXPECT_TRUE(r.keys.seen.empty());  // no help page
        EXPECT_TRUE(r.dir.exists("INFORM.AUX"));
        EXPECT_TRUE(r.dir.exists("LAKE.PR1"));
        EXPECT_TRUE(r.dir.exists("NOVI.AUX"));
        EXPECT_FALSE(r.dir.exists("DOMAIN.AUX"));
    }
}

TEST(ClosingNotice, F1ShowsTheHelpPageThenTheArchiveWithoutTheNoticeAgain) {
    // The F1 comes straight after the notice: the key that the notice drops is not taken from
    // the pipe, so the chooser gets it.
    NoticeRun r(TO_THE_NOTICE + F1 + PGDN + PGDN + ESC);
    ASSERT_FALSE(r.run_program());
    const auto page = balance::help_page();
    ASSERT_EQ(r.keys.seen.size(), 3u);
    EXPECT_EQ(r.keys.seen[0].first, page_row(page, 1, 3));
    EXPECT_EQ(r.keys.seen[0].second, page_row(page, 1, 25));
    EXPECT_EQ(r.keys.seen[1].first, page_row(page, 6, 3));   // PgDn: lines 6 to 28
    EXPECT_EQ(r.keys.seen[1].second, page_row(page, 6, 25));
    EXPECT_EQ(r.keys.seen[2].first, page_row(page, 6, 3));   // a second PgDn changes nothing
    // Leaving the page clears the screen; the notice is not drawn again.
    EXPECT_FALSE(r.notice_shown());
    EXPECT_FALSE(r.dir.exists("DOMAIN.AUX"));
    EXPECT_TRUE(r.dir.exists("LAKE.PR1"));
}

TEST(ClosingNotice, AHeldMouseButtonEndsItAtOnceAndTheOptionsTellOfTheMouse) {
    NoticeRun held(TO_THE_NOTICE, true, true);
    ASSERT_FALSE(held.run_program());
    EXPECT_TRUE(held.notice_shown());
    EXPECT_EQ(held.screen.row_text(10), std::string(80, ' '));  // the chooser never came
    EXPECT_FALSE(held.dir.exists("DOMAIN.AUX"));

    NoticeRun free(TO_THE_NOTICE + "\r", true, false);
    ASSERT_FALSE(free.run_program());
    EXPECT_EQ(free.screen.row_text(10).substr(2, 30), padded("Press  <ENTER>/a mouse button.", 30));
    EXPECT_FALSE(free.dir.exists("DOMAIN.AUX"));
}

}  // namespace
