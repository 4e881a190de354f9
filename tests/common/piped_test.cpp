// One script of keys answers a sequence of prompts, each exactly once: through the key
// script of the tests, and through the real standard-input decoder of a program whose keys
// are piped in.
#include <gtest/gtest.h>

#include "common/dialog.h"
#include "common/keys.h"
#include "dialog_support.h"
#include "support/process.h"

namespace {

using namespace dialog_testing;

constexpr const char* F5 = "\x1b[15~";

// The prompts of the probe program, answered from `keys`, as the lines it prints.
std::vector<std::string> answer_sequence(const std::string& keys) {
    Bench b(keys);
    common::Run& run = b.run;
    std::vector<std::string> said;
    const std::vector<std::string> two = {"  First", "  Second"};
    int ichoice = 0;
    // The highlight wraps round: with two options, two Downs come back to option 1.
    common::menu_box(run, 2, 2, std::vector<std::string>{"Two options", "Choose one"}, two, ichoice);
    said.push_back("BOX2 " + std::to_string(ichoice));
    // With one option there is nothing to choose, so keys other than Enter end the box too: F5
    // does in one script, Alt-A in another. That key is used up and does not reach the wait below.
    common::menu_box(run, 1, 1, std::vector<std::string>{"One option"},
                     std::vector<std::string>{"  Press <ENTER> to continue."}, ichoice);
    said.push_back("BOX1");
    common::wait_for_enter(run);
    said.push_back("WAIT");
    // Takes no key here, so the next one in the script still belongs to the chooser.
    const int hint = common::show_help_hint(run, 7, 0, 0);
    said.push_back("HINT " + std::to_string(hint));
    // An option count of -1 draws the box alone and reads nothing. The chooser below supplies the
    // options, starting from the cursor row this call leaves behind, so the order matters.
    common::menu_box(run, 1, -1, std::vector<std::string>{"Three options"}, {}, ichoice);
    // No script expects -1, so a 0 or 187 in the answer must have been written by the chooser.
    int key = -1;
    common::choose_option_or_help(run, key, 3, run.block.cursor_row, 0,
                                  std::vector<std::string>{"  One", "  Two", "  Three"}, ichoice);
    said.push_back("HELP " + std::to_string(key) + " " + std::to_string(ichoice));
    // Keys left over mean that a prompt took too few; a prompt that takes too many starves the
    // later ones, which shows in their answers.
    EXPECT_TRUE(b.scripted().at_end());
    return said;
}

struct Script {
    std::string keys;
    std::vector<std::string> answers;
};

// In the first script Down and Enter give BOX2 2, Enter closes the one-option box, x ends the
// wait, and two Downs with Enter give HELP 0 3. The literal for Alt-A is split in two because "a"
// is a hexadecimal digit and would otherwise become part of the escape.
const std::vector<Script> SCRIPTS = {
    {std::string(DOWN) + "\r" + "\r" + "x" + DOWN + DOWN + "\r",
     {"BOX2 2", "BOX1", "WAIT", "HINT 0", "HELP 0 3"}},
    {"\r\r\r\r", {"BOX2 1", "BOX1", "WAIT", "HINT 0", "HELP 0 1"}},
    {"\n\n\n" + std::string(DOWN) + "\n", {"BOX2 1", "BOX1", "WAIT", "HINT 0", "HELP 0 2"}},
    {std::string(DOWN) + DOWN + "\r\r\r" + F1, {"BOX2 1", "BOX1", "WAIT", "HINT 0", "HELP 187 1"}},
    // Every keystroke counts once: F5 and a character beyond ASCII are keys, Alt-A is one.
    {"\r" + std::string(F5) + "\xc3\xa9" + DOWN + "\r", {"BOX2 1", "BOX1", "WAIT", "HINT 0", "HELP 0 2"}},
    {"\r\x1b" "a" + std::string(DOWN) + "\r", {"BOX2 1", "BOX1", "WAIT", "HINT 0", "HELP 0 1"}},
    // Input ends early: every prompt takes its default way out.
    {std::string(DOWN) + "\r", {"BOX2 2", "BOX1", "WAIT", "HINT 0", "HELP 0 1"}},
    {"", {"BOX2 1", "BOX1", "WAIT", "HINT 0", "HELP 0 1"}},
};

TEST(PipedKeys, EachPromptTakesExactlyOneAnswerFromTheScript) {
    for (const Script& s : SCRIPTS) EXPECT_EQ(answer_sequence(s.keys), s.answers) << s.keys.size();
}

const std::string PROBE = std::string(TOVEL_BIN_DIR) + "/tovel_dialog_probe";

// The same table as in the test above, so the decoder in the separate process must split the bytes
// into the same keys as the scripted keyboard.
TEST(PipedKeys, EachPromptTakesExactlyOneAnswerFromStandardInput) {
    testing_support::TempDir dir;
    for (const Script& s : SCRIPTS) {
        const auto o = process_testing::run_process({PROBE, "sequence"}, s.keys, dir.path().string());
        ASSERT_EQ(o.status, 0) << o.err;
        std::vector<std::string> said;
        for (const auto& line : process_testing::lines_of(o.out)) {
            // The wait's prompt also goes to standard output but begins with a blank, while
            // answers start in the first column; this keeps the answers alone.
            if (!line.empty() && line[0] != ' ') said.push_back(line);
        }
        EXPECT_EQ(said, s.answers) << s.keys.size();
    }
}

TEST(PipedKeys, PlainOutputShowsConsoleLinesAndEveryBoxOnStandardError) {
    testing_support::TempDir dir;
    const auto o = process_testing::run_process({PROBE, "sequence"}, "\r\r\r\r", dir.path().string());
    ASSERT_EQ(o.status, 0);
    // Standard output: the console records, no escape sequences.
    EXPECT_EQ(o.out,
              "BOX2 1\nBOX1\n\n Press ENTER to continue.\n\n\nWAIT\nHINT 0\nHELP 0 1\n");
    // Standard error: every box and its options as plain lines, in UTF-8.
    const auto err = process_testing::lines_of(o.err);
    // Built in a loop because the line character takes several bytes and std::string(67, c)
    // repeats a single char. The text rows fill the same 67 columns: " Two options" is 12
    // characters, plus 55 blanks.
    const std::string top = "   \u2554" + [] { std::string s; for (int i = 0; i < 67; ++i) s += "\u2550"; return s; }() + "\u2557";
    EXPECT_EQ(err.at(0), top);
    EXPECT_EQ(err.at(1), "   \u2551 Two options" + std::string(55, ' ') + "\u2551");
    EXPECT_EQ(err.at(2), "   \u2551 Choose one" + std::string(56, ' ') + "\u2551");
    // Options come out two columns further in than the strings passed: "  First" has four blanks
    // here.
    EXPECT_NE(o.err.find("\n    First\n    Second\n"), std::string::npos);
    EXPECT_NE(o.err.find("\n  change the option by the arrow keys\n  and execute it by pressing  <ENTER>.\n"),
              std::string::npos);
    EXPECT_NE(o.err.find("One option"), std::string::npos);
    EXPECT_NE(o.err.find("  Press <ENTER> to continue."), std::string::npos);
    EXPECT_NE(o.err.find("HELP=<F1>"), std::string::npos);
    EXPECT_NE(o.err.find("Three options"), std::string::npos);
    EXPECT_NE(o.err.find("\n    Three\n"), std::string::npos);
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos);
}

// Output written before the throw must survive: BEFORE stays on standard output, while the program
// name, file name and message are joined into one line on the other stream.
TEST(ProgramMain, RunTimeErrorIsOneLineOnStandardErrorAndStatusOne) {
    testing_support::TempDir dir;
    const auto o = process_testing::run_process({PROBE, "error"}, "", dir.path().string());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "BEFORE\n");
    EXPECT_EQ(o.err, "probe: ZATON.AUX: record 3: not a number\n");

    // Without an argument the probe takes its fallback branch, which shows that a normal end
    // leaves standard error empty.
    const auto fine = process_testing::run_process({PROBE}, "", dir.path().string());
    EXPECT_EQ(fine.status, 0);
    EXPECT_EQ(fine.out, "NO MODE\n");
    EXPECT_EQ(fine.err, "");
}

TEST(ProgramMain, ConsoleLinesComeFromStandardInputAfterTheKeys) {
    testing_support::TempDir dir;
    // Four cases in one input: CR LF is stripped, a bare LF ends a line, an empty line is kept,
    // and a last line without a line end is still delivered.
    const auto o = process_testing::run_process({PROBE, "line"}, "first line\r\nsecond\n\nlast", dir.path().string());
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "LINE [first line]\nLINE [second]\nLINE []\nLINE [last]\n");
}

TEST(PipedKeys, AClosedStandardInputIsTheEndOfInputNotTheNextFile) {
    testing_support::TempDir dir;
    process_testing::Start start;
    start.argv = {PROBE, "fd"};
    start.no_input = true;
    start.workdir = dir.path().string();
    const auto o = process_testing::run_process(start);
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string& text = o.out;
    const auto lines = process_testing::lines_of(text);
    ASSERT_EQ(lines.size(), 2u) << text;
    // open returns the lowest free descriptor, so a 0 would mean that the opened file had taken
    // the place of standard input and keys would be read from it. substr(3) skips "FD ".
    EXPECT_GT(std::stoi(lines[0].substr(3)), 2) << lines[0];
    EXPECT_EQ(lines[1], "KEY 0");
}

}  // namespace
