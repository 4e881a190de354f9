// The protocol copies of DOMAIN.AUX: the whole working directory before and after a run
// that does nothing but the archive step (CONSCL.AUX present).
#include <gtest/gtest.h>

#include <map>

#include "balance/protocol_copies.h"
#include "balance/tovel6.h"
#include "common/program.h"
#include "fixture.h"

namespace {

using namespace balance_test;
using Files = std::map<std::string, std::string>;

// Every regular file under the directory, by its path relative to it.
Files tree(const testing_support::TempDir& dir) {
    Files files;
    // The walk goes down into subdirectories, so a copy under DAT is keyed DAT/LAKE.PR1.
    // Directories get no entry themselves, so an empty DAT makes no difference to a comparison.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file()) {
            const std::string name = e.path().lexically_relative(dir.path()).string();
            files[name] = dir.read(name);
        }
    return files;
}

// Twelve characters, so column 40 is blank once the line is padded and is free for the mark.
const std::string LINE1 = "DAT\\LAKE.DAT";
const std::string LINE2 = "   0   0  1.0  0.0  1.0";
const std::string LINE3 = "  10.0  20.0";
const std::string LINE4 = "  30.0  40.0";
const std::string DOMAIN = lines({LINE1, LINE2, LINE3, LINE4});

// Padding has to come first: index 39 is column 40, which the 12 characters of LINE1 do not reach.
std::string marked(const std::string& line1) {
    std::string s = padded(line1);
    s[39] = '1';
    return s;
}

// A protocol copy ends after the third line. NOVI.AUX carries on with the rest of DOMAIN.AUX, so
// the two are equal when the input has just three lines.
const std::string COPY = lines({marked(LINE1), padded(LINE2), padded(LINE3)});
const std::string NOVI = lines({marked(LINE1), padded(LINE2), padded(LINE3), padded(LINE4)});

// A file listed in before but not in after must be gone after the run, as DOMAIN.AUX is once a
// copy has been made.
struct Case {
    const char* name;
    Files before;
    Files after;  // the directory after the run, CONSCL.AUX not counted
    std::string error;  // the error line, or empty
};

// On a shared name the entry of more wins. The first map is taken by value, so the shared domain
// map stays unchanged between cases.
Files with(Files files, const Files& more) {
    for (const auto& [k, v] : more) files[k] = v;
    return files;
}

Files copies(std::initializer_list<int> digits) {
    Files f;
    // Each text carries its own number, so a copy that was renamed or overwritten shows up as a
    // difference.
    for (int d : digits) f["DAT/LAKE.PR" + std::to_string(d)] = "copy " + std::to_string(d) + "\n";
    return f;
}

TEST(ProtocolCopies, TheDirectoryBeforeAndAfter) {
    // The renames run upwards: with PR1 already deleted, PR2 moves to PR1 and frees its name for
    // PR3, and so on to PR6. The new name has no directory, because REN takes none there.
    const std::string izvrsi =
        lines({padded("REN DAT\\LAKE.PR2 LAKE.PR1"), padded("REN DAT\\LAKE.PR3 LAKE.PR2"), padded("REN DAT\\LAKE.PR4 LAKE.PR3"),
               padded("REN DAT\\LAKE.PR5 LAKE.PR4"), padded("REN DAT\\LAKE.PR6 LAKE.PR5"), padded("REN NOVI.AUX DOMAIN.AUX")});
    const Files domain = {{"DOMAIN.AUX", DOMAIN}};
    // 12 + 27 characters put the single blank at index 39, so the line counts as unmarked; the cut
    // at 75 then leaves 35 of the 40 z's.
    const std::string long_line1 = "DAT\\LAKE.DAT" + std::string(27, ' ') + " " + std::string(40, 'z');  // 80 characters
    const std::vector<Case> cases = {
        {"the first copy", domain, {{"DAT/LAKE.PR1", COPY}, {"NOVI.AUX", NOVI}}, ""},
        {"three lines and DOS line ends", {{"DOMAIN.AUX", LINE1 + "\r\n" + LINE2 + "\r\n" + LINE3 + "\r\n"}},
         {{"DAT/LAKE.PR1", COPY}, {"NOVI.AUX", COPY}}, ""},
        {"a line 1 longer than 75 characters", {{"DOMAIN.AUX", lines({long_line1, LINE2, LINE3})}},
         {{"DAT/LAKE.PR1", lines({marked(long_line1.substr(0, 75)), padded(LINE2), padded(LINE3)})},
          {"NOVI.AUX", lines({marked(long_line1.substr(0, 75)), padded(LINE2), padded(LINE3)})}}, ""},
        {"one gap", with(domain, copies({1, 3})), with(copies({1, 3}), {{"DAT/LAKE.PR4", COPY}, {"NOVI.AUX", NOVI}}), ""},
        {"five copies", with(domain, copies({1, 2, 3, 4, 5})),
         with(copies({2, 3, 4, 5}), {{"DAT/LAKE.PR6", COPY}, {"NOVI.AUX", NOVI}, {"IZVRSI.BAT", izvrsi}}), ""},
        {"a mark in column 40", {{"DOMAIN.AUX", lines({marked(LINE1).substr(0, 39) + "x", LINE2, LINE3})}},
         {{"DOMAIN.AUX", lines({marked(LINE1).substr(0, 39) + "x", LINE2, LINE3})}}, ""},
        {"no dot", {{"DOMAIN.AUX", lines({"DAT\\LAKE", LINE2, LINE3})}}, {{"DOMAIN.AUX", lines({"DAT\\LAKE", LINE2, LINE3})}}, ""},
        {"a dot only before the name", {{"DOMAIN.AUX", lines({"../LAKE", LINE2, LINE3})}},
         {{"DOMAIN.AUX", lines({"../LAKE", LINE2, LINE3})}}, ""},
        {"no room for the extension", {{"DOMAIN.AUX", lines({"DAT\\ABCDEFGHI.DAT", LINE2, LINE3})}},
         {{"DOMAIN.AUX", lines({"DAT\\ABCDEFGHI.DAT", LINE2, LINE3})}}, ""},
        {"a blank prefix and a long extension", {{"DOMAIN.AUX", lines({"    LAKE.DATA", LINE2, LINE3})}},
         {{"LAKE.PR1A", lines({marked("    LAKE.DATA"), padded(LINE2), padded(LINE3)})},
          {"NOVI.AUX", lines({marked("    LAKE.DATA"), padded(LINE2), padded(LINE3)})}}, ""},
        {"no DOMAIN.AUX", {}, {}, ""},
        // Leftovers and files that are not there: nothing created, nothing removed.
        {"NOVI.AUX left", with(domain, {{"NOVI.AUX", "old\n"}}), with(domain, {{"NOVI.AUX", "old\n"}}),
         "tovel6: NOVI.AUX: file already exists"},
        {"PR6 left", with(domain, copies({1, 2, 3, 4, 5, 6})), with(domain, copies({1, 2, 3, 4, 5, 6})),
         "tovel6: LAKE.PR6: file already exists"},
        {"IZVRSI.BAT left", with(domain, with(copies({1, 2, 3, 4, 5}), {{"IZVRSI.BAT", "old\n"}})),
         with(domain, with(copies({1, 2, 3, 4, 5}), {{"IZVRSI.BAT", "old\n"}})), "tovel6: IZVRSI.BAT: file already exists"},
        {"PR5 without PR1", with(domain, copies({2, 5})), with(domain, copies({2, 5})),
         "tovel6: LAKE.PR1: file not found (the oldest protocol copy)"},
        {"two lines", {{"DOMAIN.AUX", lines({LINE1, LINE2})}}, {{"DOMAIN.AUX", lines({LINE1, LINE2})}},
         "tovel6: DOMAIN.AUX: ends before record 3 (the three lines of the protocol copy)"},
        {"an empty DOMAIN.AUX", {{"DOMAIN.AUX", ""}}, {{"DOMAIN.AUX", ""}},
         "tovel6: DOMAIN.AUX: ends before record 1 (the data-file name)"},
        {"a marked line alone", {{"DOMAIN.AUX", lines({marked(LINE1)})}}, {{"DOMAIN.AUX", lines({marked(LINE1)})}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine and directory for each case, so no leftovers pass from one to the next.
        testing_support::TestMachine m;
        std::filesystem::create_directory(m.dir.path() / "DAT");
        m.dir.write("CONSCL.AUX", "");
        for (const auto& [name, text] : c.before) m.dir.write(name, text);
        const auto failure = common::run_program("tovel6", m.run, m.files, balance::run_tovel6);
        // A normal end gives no value, which becomes the empty string that such cases hold in
        // error.
        EXPECT_EQ(failure.value_or(""), c.error);
        Files after = tree(m.dir);
        // The count of 1 also proves that the run left CONSCL.AUX in place.
        EXPECT_EQ(after.erase("CONSCL.AUX"), 1u);
        // Comparing whole maps catches missing, extra and changed files alike.
        EXPECT_EQ(after, c.after);
    }
}

// All the balance inputs are there, yet CONSCL.AUX keeps the balance from running and the mark
// keeps the archive step from writing.
TEST(ProtocolCopies, WithConsclAndAMarkedDomainOnlyTheHintAreaIsCleared) {
    testing_support::TestMachine m;
    BalanceFixture().write(m.dir);
    m.dir.write("CONSCL.AUX", "");
    m.dir.write("DOMAIN.AUX", lines({marked(LINE1), LINE2, LINE3}));
    // Taken after the last write, so a report, a copy or a changed input would break the equality
    // below.
    const Files before = tree(m.dir);
    ASSERT_FALSE(common::run_program("tovel6", m.run, m.files, balance::run_tovel6));
    EXPECT_EQ(tree(m.dir), before);
    EXPECT_TRUE(m.console.lines().empty());
    EXPECT_EQ(m.screen.clears(), 0);
    // The hint drawn black on black from column 60 of rows 1 to 3; nothing else.
    EXPECT_EQ(m.screen.row_text(2).substr(59, 15), " \xB3 HELP=<F1> \xB3 ");
    // Text and background are both 0, so the hint is in the screen cells but cannot be seen.
    EXPECT_EQ(m.screen.cell(2, 62).text_colour, 0);
    EXPECT_EQ(m.screen.cell(2, 62).background, 0);
    for (int row = 4; row <= 25; ++row) EXPECT_EQ(m.screen.row_text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(m.screen.row_text(1).substr(0, 59), std::string(59, ' '));
}

TEST(ProtocolCopies, NamesAndRenameCommands) {
    const auto name = balance::ProtocolName::of("DAT\\X.Y.DAT");
    ASSERT_TRUE(name);
    // PR3 replaces the three characters after the dot, here "Y.D", and the remaining "AT" stays.
    // The result is blank-filled to 16 characters, or 12 without the directory.
    EXPECT_EQ(name->copy_name(3), "DAT\\X.PR3AT     ");  // the first dot counts
    EXPECT_EQ(name->base_name(3), "X.PR3AT     ");
    const auto commands = name->rename_commands();
    // Five renames of copies, then the one of NOVI.AUX; command i moves copy i+2 to i+1.
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0], padded("REN DAT\\X.PR2 X.PR1AT"));
    EXPECT_EQ(commands[4], padded("REN DAT\\X.PR6 X.PR5AT"));
    // A dot in column 13 puts PR and the digit in columns 14 to 16, just filling the 16-character
    // name; one column further and the digit would fall outside.
    EXPECT_TRUE(balance::ProtocolName::of("DAT\\ABCDEFGH.DAT"));   // the dot in column 13
    EXPECT_FALSE(balance::ProtocolName::of("DAT\\ABCDEFGHI.DAT"));  // the dot in column 14
}

}  // namespace
