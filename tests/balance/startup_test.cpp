// The start-up of tovel6: what a missing or short colour or grid file does, and the colours of
// INDCOL.DAT on the boxes and the help page.
#include <gtest/gtest.h>

#include "balance/tovel6.h"
#include "common/program.h"
#include "fixture.h"
#include "support/fault_loop.h"

namespace {

using namespace balance_test;

const std::string DOMAIN = lines({"    LAKE.DAT", "0 0 1 0 1", "0 0"});

TEST(Tovel6StartUp, WithoutIndcolOnlyTheArchiveRunsAndBadColourOrGridFilesEndTheRun) {
    struct Case {
        const char* name;
        std::function<void(const testing_support::TempDir&)> adjust;
        std::string error_start;  // the start of the error line; empty: a normal end
    };
    const std::vector<Case> cases = {
        {"INDCOL.DAT missing", [](const auto& d) { std::filesystem::remove(d.path() / "INDCOL.DAT"); }, ""},
        {"INDCOL.DAT of one record", [](const auto& d) { d.write("INDCOL.DAT", "1 15\n"); }, "tovel6: INDCOL.DAT: "},
        {"INDCOL.DAT of letters", [](const auto& d) { d.write("INDCOL.DAT", "1 15\nblue white\n"); },
         "tovel6: INDCOL.DAT: "},
        {"IZVOR.AUX missing", [](const auto& d) { std::filesystem::remove(d.path() / "IZVOR.AUX"); },
         "tovel6: IZVOR.AUX: "},
        {"IZVOR.AUX short", [](const auto& d) { d.write("IZVOR.AUX", "   5   5\n"); }, "tovel6: IZVOR.AUX: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestMachine m("\r\r\r");
        BalanceFixture().write(m.dir);
        m.dir.write("DOMAIN.AUX", DOMAIN);
        c.adjust(m.dir);
        const auto before = testing_support::snapshot(m.dir);
        const auto failure = common::run_program("tovel6", m.run, m.files, balance::run_tovel6);
        EXPECT_FALSE(m.dir.exists("INFORM.AUX"));
        EXPECT_TRUE(m.console.lines().empty());  // not even the two empty lines of the start-up
        if (c.error_start.empty()) {
            // No question was asked: the keys are still there; the data set is archived.
            ASSERT_FALSE(failure) << *failure;
            EXPECT_EQ(m.keys.position(), 0u);
            EXPECT_TRUE(m.dir.exists("LAKE.PR1"));
            EXPECT_TRUE(m.dir.exists("NOVI.AUX"));
            EXPECT_FALSE(m.dir.exists("DOMAIN.AUX"));
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->rfind(c.error_start, 0), 0u) << *failure;
            EXPECT_EQ(testing_support::snapshot(m.dir), before);
        }
    }
}

// Keys that note the colours of the help page's first row each time the viewer waits.
class ColourWatcher : public platform::ScriptedKeys {
public:
    ColourWatcher(std::string keys, const platform::HeadlessScreen& screen)
        : platform::ScriptedKeys(std::move(keys)), screen_(screen) {}
    int get() override {
        const platform::Cell& c = screen_.cell(3, 3);
        seen.emplace_back(c.background, c.text_colour);
        return platform::ScriptedKeys::get();
    }
    std::vector<std::pair<long, int>> seen;

private:
    const platform::HeadlessScreen& screen_;
};

TEST(Tovel6StartUp, TheBoxesTakeRecordOneOfIndcolAndTheHelpPageRecordTwo) {
    testing_support::TempDir dir;
    BalanceFixture().write(dir);
    dir.write("INDCOL.DAT", "3 14\n5 11\n");
    platform::HeadlessScreen screen;
    ColourWatcher keys("\r\r\x1bOP\x1b", screen);  // the balance, the wait, F1 at the notice, Esc
    platform::RecordingConsole console;
    platform::FakeClock clock;
    platform::NoMouse mouse;
    platform::RealFiles real_files;
    platform::RunFiles files{real_files};
    common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
    ASSERT_FALSE(common::run_program("tovel6", run, files, balance::run_tovel6));
    ASSERT_EQ(keys.seen.size(), 1u);
    EXPECT_EQ(keys.seen[0], std::make_pair(5L, 11));
    EXPECT_EQ(run.block.box_bkcol, 3);
    EXPECT_EQ(run.block.box_txcol, 14);
}

}  // namespace
