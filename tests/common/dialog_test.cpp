// The message box, its option chooser, the cursor placement and the press-Enter wait, on a
// headless screen with scripted keys and mice.
#include "common/dialog.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "dialog_support.h"

namespace {

using namespace dialog_testing;
using platform::MouseStep;

// A blank, a corner, 67 bars, a corner and a blank make 71 characters, so a box that starts in
// column 3 ends in column 73.
const std::string TOP = " " + cp437({201}) + repeat(205, 67) + cp437({187}) + " ";
const std::string BOTTOM = " " + cp437({200}) + repeat(205, 67) + cp437({188}) + " ";

// The text field is 66 wide, which with the frame, the inner blank and the outer blanks gives the
// same 71 characters as the top and bottom. The resize cuts a longer text as well as filling a
// shorter one.
std::string box_line(const std::string& text) {
    std::string padded = text;
    padded.resize(66, ' ');
    return " " + cp437({186}) + " " + padded + cp437({186}) + " ";
}

// An option is drawn as a bar of 30 characters, columns 3 to 32, with its trailing blanks coloured
// too; that is why the tests look at column 32.
std::string option(const std::string& text) {
    std::string padded = text;
    padded.resize(30, ' ');
    return padded;
}

const std::vector<std::string> LINES = {"First line of the message", "Second line", "Third line"};
const std::vector<std::string> TWO = {"  Yes", "  No"};
const std::vector<std::string> FOUR = {"one", "two", "three", "four"};

// With -1 options the box is drawn and the chooser is not entered. The values 77 and 17 are set
// beforehand to show that the choice is left alone while the cursor row is really written.
TEST(MenuBox, BoxWithoutOptionsStaysOnTheScreen) {
    Bench b("");
    b.run.block.box_bkcol = 1;
    b.run.block.box_txcol = 14;
    b.run.block.cursor_row = 17;
    int ichoice = 77;
    common::menu_box(b.run, 3, -1, LINES, {}, ichoice);

    EXPECT_EQ(ichoice, 77);
    EXPECT_EQ(b.screen.clears(), 1);
    EXPECT_EQ(b.screen.row_text(3), std::string(80, ' '));
    EXPECT_EQ(b.screen.row_text(4), row_with(3, TOP));
    EXPECT_EQ(b.screen.row_text(5), row_with(3, box_line("First line of the message")));
    EXPECT_EQ(b.screen.row_text(6), row_with(3, box_line("Second line")));
    EXPECT_EQ(b.screen.row_text(7), row_with(3, box_line("Third line")));
    EXPECT_EQ(b.screen.row_text(8), row_with(3, BOTTOM));
    EXPECT_EQ(b.screen.row_text(9), std::string(80, ' '));
    // The bottom frame is at row nlines + 5, here 8, and that row is noted in the block. The
    // options of a box that has them begin two rows below it.
    EXPECT_EQ(b.run.block.cursor_row, 8);
    EXPECT_EQ(b.run.block.cursor_col, 3);
    // Columns 3 and 73 are the two ends of the box, outer blanks included; column 74, checked
    // below, is the first one outside it and keeps the background 0.
    for (int col : {3, 4, 40, 73}) {
        EXPECT_EQ(b.screen.cell(4, col).text_colour, 14);
        EXPECT_EQ(b.screen.cell(4, col).background, 1);
        EXPECT_EQ(b.screen.cell(6, col).background, 1);
    }
    EXPECT_EQ(b.screen.cell(4, 74).background, 0);
    EXPECT_TRUE(b.screen.cursor_on());
}

// Two lines are asked for but only one is given, so the second is drawn empty between its frames
// and must not be read from the list. The 70 characters of the first are cut to 66.
TEST(MenuBox, LongTextsAreCutAndMissingLinesAreBlank) {
    Bench b("");
    const std::vector<std::string> one = {std::string(70, 'x')};
    int ichoice = 0;
    common::menu_box(b.run, 2, -1, one, {}, ichoice);
    EXPECT_EQ(b.screen.row_text(5), row_with(3, box_line(std::string(66, 'x'))));
    EXPECT_EQ(b.screen.row_text(6), row_with(3, box_line("")));
    EXPECT_EQ(b.screen.row_text(7), row_with(3, BOTTOM));
}

TEST(MenuBox, ChoiceEndsOnAClearedScreenWithTheCursorOn) {
    Bench b(std::string(DOWN) + "\r");
    int ichoice = 0;
    common::menu_box(b.run, 3, 2, LINES, TWO, ichoice);
    EXPECT_EQ(ichoice, 2);
    EXPECT_EQ(b.screen.clears(), 2);  // the box's clear and the return to the start mode
    EXPECT_TRUE(b.screen.cursor_on());
    // Nothing of the box may remain after a choice, yet the block still holds the place of the
    // bottom frame, as the next two checks show.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(b.screen.row_text(row), std::string(80, ' '));
    EXPECT_EQ(b.run.block.cursor_row, 8);
    EXPECT_EQ(b.run.block.cursor_col, 3);
}

// The chooser's screen: options from row INT(ROW+2), colours, help lines below the last.
TEST(ChooseOption, OptionsAndHelpLinesWithoutAMouse) {
    Bench b(std::string(DOWN) + "\r");
    int ichoice = 0;
    // Row 8.0 puts the options in rows 10 and 11. One row stays empty and the help begins in row
    // 13; without a mouse it has two lines.
    common::choose_option(b.run, 2, 8.0f, 0, TWO, ichoice);
    EXPECT_EQ(ichoice, 2);
    EXPECT_EQ(b.screen.row_text(10), row_with(3, option("  Yes")));
    EXPECT_EQ(b.screen.row_text(11), row_with(3, option("  No")));
    EXPECT_EQ(b.screen.row_text(12), std::string(80, ' '));
    EXPECT_EQ(b.screen.row_text(13), row_with(3, "change the option by the arrow keys"));
    EXPECT_EQ(b.screen.row_text(14), row_with(3, "and execute it by pressing  <ENTER>."));
    EXPECT_EQ(b.screen.row_text(15), std::string(80, ' '));
    // Text colour 31 marks the highlighted option and 0 the others, on the same background 4.
    // After one step down the first option must have been drawn again in 0.
    EXPECT_EQ(b.screen.cell(10, 3).text_colour, 0);  // no longer highlighted
    EXPECT_EQ(b.screen.cell(10, 32).background, 4);
    EXPECT_EQ(b.screen.cell(11, 3).text_colour, 31);
    EXPECT_EQ(b.screen.cell(11, 32).background, 4);
    EXPECT_EQ(b.screen.cell(13, 3).text_colour, 15);
    EXPECT_EQ(b.screen.cell(13, 3).background, 0);
}

TEST(ChooseOption, DefaultOptionsAndFractionalRow) {
    Bench b("\r");
    int ichoice = 0;
    // Zero options means the two built-in ones, so the empty list is never used for texts. The row
    // is cut, not rounded: 5.9 + 2 = 7.9 gives row 7.
    common::choose_option(b.run, 0, 5.9f, 0, {}, ichoice);
    EXPECT_EQ(ichoice, 1);
    EXPECT_EQ(b.screen.row_text(7), row_with(3, "   Continue the processing    "));
    EXPECT_EQ(b.screen.row_text(8), row_with(3, "     Abort the processing     "));
    EXPECT_EQ(b.screen.cell(7, 3).text_colour, 31);
    EXPECT_EQ(b.screen.cell(8, 3).text_colour, 0);
}

TEST(ChooseOption, FourOptionsWithAMouseShowTheMouseHelp) {
    // One empty poll comes before Enter, so the chooser goes through its waiting loop at least
    // once before it accepts.
    Bench b(std::make_unique<TimedKeys>(std::vector<int>{0, 13}),
            std::make_unique<platform::ScriptedMouse>());
    int ichoice = 0;
    // The argument -1 says that a mouse is there, which changes the help to four lines with an
    // empty row between the pairs: rows 13, 14, 16 and 17 under options in rows 8 to 11.
    common::choose_option(b.run, 4, 6.0f, -1, FOUR, ichoice);
    EXPECT_EQ(ichoice, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b.screen.row_text(8 + k), row_with(3, option(FOUR[k])));
    EXPECT_EQ(b.screen.row_text(13), row_with(3, "change the option by the mouse or"));
    EXPECT_EQ(b.screen.row_text(14), row_with(3, "  by arrow keys and then execute"));
    EXPECT_EQ(b.screen.row_text(15), std::string(80, ' '));
    EXPECT_EQ(b.screen.row_text(16), row_with(3, "the option by the left-mouse-button."));
    EXPECT_EQ(b.screen.row_text(17), row_with(3, "      or by pressing <ENTER>"));
}

// The key table: every navigation key moves forward, wrapping after the last option.
TEST(ChooseOption, KeyTable) {
    struct Case {
        int nopt;
        std::string keys;
        int expected;
    };
    const std::string home = "\x1b[H", end = "\x1b[F", pgup = "\x1b[5~", pgdn = "\x1b[6~";
    const std::string left = "\x1b[D", right = "\x1b[C";
    // A few cases tell forward steps from backward ones: Left then Right on four options goes 1,
    // 2, 3, where a backward Left would end on 1. Four steps on four options come back to 1, and
    // the built-in pair wraps after two.
    const std::vector<Case> cases = {
        {2, "\r", 1},
        {2, std::string(DOWN) + "\r", 2},
        {2, std::string(DOWN) + DOWN + "\r", 1},
        {2, std::string(UP) + "\r", 2},
        {2, std::string(UP) + UP + "\r", 1},
        {3, std::string(DOWN) + DOWN + "\r", 3},
        {3, std::string(DOWN) + DOWN + DOWN + "\r", 1},
        {4, std::string(DOWN) + DOWN + DOWN + "\r", 4},
        {4, home + end + pgup + pgdn + "\r", 1},
        {4, left + right + "\r", 3},
        {0, std::string(DOWN) + "\r", 2},
        {0, std::string(DOWN) + DOWN + "\r", 1},
        {2, "x y\r", 1},               // other keys move nothing
        {2, std::string("\x1b[15~") + "\r", 1},  // nor an unknown sequence (F5)
        {3, std::string(DOWN) + "\x1b\r" + DOWN + "\r", 3},  // Alt-Enter is one key: it does not accept
    };
    for (const Case& c : cases) {
        Bench b(c.keys);
        int ichoice = 0;
        common::choose_option(b.run, c.nopt, 8.0f, 0, FOUR, ichoice);
        EXPECT_EQ(ichoice, c.expected) << "nopt " << c.nopt << " keys " << c.keys.size();
        // Every key must have been used up. Had the Enter inside Alt-Enter accepted, the choice
        // would be 2 and keys would be left over.
        EXPECT_TRUE(b.scripted().at_end());
    }
}

// Without a mouse the chooser sleeps between polls and draws again only what changed.
TEST(ChooseOption, WaitingSleepsAndDoesNotRedraw) {
    // The script is 200 empty polls, Down (208), 50 empty polls and Enter (13), so 250 waits in
    // all.
    std::vector<int> codes(200, 0);
    codes.push_back(208);
    codes.insert(codes.end(), 50, 0);
    codes.push_back(13);
    Bench b(std::make_unique<TimedKeys>(codes));
    const long long t0 = b.clock.monotonic_hundredths();
    int ichoice = 0;
    common::choose_option(b.run, 2, 8.0f, 0, TWO, ichoice);
    EXPECT_EQ(ichoice, 2);
    EXPECT_GE(b.clock.monotonic_hundredths() - t0, 250);  // one sleep per empty poll
    // A redraw on each pass would add writes for the 250 empty polls; the count of 6 shows that
    // only the step down drew again.
    EXPECT_EQ(b.screen.writes(), 2 + 2 + 2);  // two options, two help lines, two options again
}

TEST(ChooseOption, MouseMovementOfMoreThanTenUnitsAdvances) {
    // Readings: the reference, then per pass the movement reading and a click window of
    // 15 hundredths (16 readings on the fake clock).
    struct Case {
        int dx, dy, expected;
    };
    // The two distances are added without their signs and must exceed 10: 5 + 5 = 10 does not
    // move, while 6 + 5 = 11 does although neither is above 10 alone.
    for (const Case& c : {Case{5, 5, 1}, Case{10, 0, 1}, Case{6, 5, 2}, Case{-11, 0, 2}, Case{0, 11, 2}}) {
        const int x = 100 + c.dx, y = 100 + c.dy;
        // A step is button, x, y and the number of readings. The 17 readings with the button up
        // cover the first pass, one for the movement and 16 for the click window; then the button
        // goes down.
        std::vector<MouseStep> steps = {{0, 100, 100, 1}, {0, x, y, 17}, {1, x, y, 17}};
        // The keyboard never says it is at its end, since the end of input would accept the
        // highlighted option before the mouse could.
        Bench b(std::make_unique<TimedKeys>(std::vector<int>{}, false),
                std::make_unique<platform::ScriptedMouse>(steps));
        int ichoice = 0;
        common::choose_option(b.run, 2, 8.0f, -1, TWO, ichoice);
        EXPECT_EQ(ichoice, c.expected) << c.dx << "," << c.dy;
    }
}

TEST(ChooseOption, AClickIsAcceptedOnlyWhenTheButtonIsReleased) {
    // The Bench owns the mouse; the raw pointer is kept only to ask for the number of readings and
    // is valid as long as `b` lives. The position never changes, so the highlight stays on option
    // 1.
    auto* mouse = new WatchedMouse(std::vector<MouseStep>{{0, 50, 50, 1}, {0, 50, 50, 1}, {1, 50, 50, 500}});
    Bench b(std::make_unique<TimedKeys>(std::vector<int>{}, false), std::unique_ptr<platform::Mouse>(mouse));
    int ichoice = 0;
    common::choose_option(b.run, 3, 8.0f, -1, FOUR, ichoice);
    EXPECT_EQ(ichoice, 1);
    // The script holds 1 + 1 + 500 = 502 readings, the last 500 with the button down. Acceptance
    // on the press alone would stop far earlier.
    EXPECT_GT(mouse->readings(), 502);  // held through the whole script, released after it
}

TEST(ChooseOption, OneOptionIsAcknowledgedByOneKey) {
    // A key waiting when the box is drawn acknowledges it at once, and only that key goes.
    Bench b("\r\r");
    int ichoice = 0;
    common::choose_option(b.run, 1, 8.0f, 0, std::vector<std::string>{"  Press <ENTER> to continue."}, ichoice);
    // The second Enter must stay unread, because the second call below needs it for its own
    // acknowledgement.
    EXPECT_EQ(b.scripted().position(), 1u);
    EXPECT_EQ(b.screen.row_text(10), row_with(3, option("  Press <ENTER> to continue.")));
    EXPECT_EQ(b.screen.cell(10, 3).text_colour, 31);
    EXPECT_EQ(b.screen.row_text(12), std::string(80, ' '));  // no help lines
    common::choose_option(b.run, 1, 8.0f, 0, std::vector<std::string>{"  Press <ENTER> to continue."}, ichoice);
    EXPECT_TRUE(b.scripted().at_end());

    // Any key typed later acknowledges it.
    Bench later(std::make_unique<TimedKeys>(std::vector<int>{0, 0, 0, 'q', 'r'}));
    common::choose_option(later.run, 1, 8.0f, 0, std::vector<std::string>{"ok"}, ichoice);
    EXPECT_EQ(later.timed().left(), 1u);
}

TEST(ChooseOption, OneOptionAcknowledgedByAClick) {
    // The button state is 4 here, not the 1 of the other click tests, and it ends the wait as
    // well. No key can help, as the keyboard is empty and not at its end.
    Bench b(std::make_unique<TimedKeys>(std::vector<int>{}, false),
            std::make_unique<platform::ScriptedMouse>(std::vector<MouseStep>{{0, 9, 9, 40}, {4, 9, 9, 20}}));
    int ichoice = 0;
    common::choose_option(b.run, 1, 8.0f, -1, std::vector<std::string>{"Press  <ENTER>/a mouse button."}, ichoice);
    EXPECT_EQ(b.screen.row_text(10), row_with(3, "Press  <ENTER>/a mouse button."));
}

TEST(MenuBox, EndOfInputTakesTheHighlightedOption) {
    struct Case {
        int nopt;
        std::string keys;
        int expected;
    };
    // None of the scripts has an Enter, so a chooser that only waited for one would never return.
    // The steps made before the end still count: two Downs on three options give 3.
    for (const Case& c : {Case{2, "", 1}, Case{3, std::string(DOWN) + DOWN, 3}, Case{0, DOWN, 2},
                          Case{1, "", 1}}) {
        Bench b(c.keys);
        int ichoice = 0;
        common::menu_box(b.run, 3, c.nopt, LINES, FOUR, ichoice);
        EXPECT_EQ(ichoice, c.expected);
        EXPECT_EQ(b.screen.clears(), 2);
    }
}

// MENU_BOX with a mouse, looked at while the chooser waits (from the third mouse reading on,
// the options are on the screen): frames, options and help rows for several sizes.
TEST(MenuBox, RowsWithAMouseWhileTheChooserWaits) {
    struct Case {
        // `options` is the number of bars drawn, which is 2 when nopt is 0. The bottom frame is at
        // nlines + 5 and the first option two rows lower; a single option has no help rows.
        int nlines, nopt;
        int bottom_frame, first_option, options;
        std::vector<int> help_rows;
    };
    const std::vector<Case> cases = {
        {1, 1, 6, 8, 1, {}},
        {3, 2, 8, 10, 2, {13, 14, 16, 17}},
        {5, 3, 10, 12, 3, {16, 17, 19, 20}},
        {2, 0, 7, 9, 2, {12, 13, 15, 16}},
    };
    const std::vector<std::string> lines = {"l1", "l2", "l3", "l4", "l5"};
    for (const Case& c : cases) {
        auto* mouse = new WatchedMouse(std::vector<MouseStep>{{0, 5, 5, 20}, {1, 5, 5, 20}});
        Bench b{std::make_unique<TimedKeys>(std::vector<int>{}, false), std::unique_ptr<platform::Mouse>(mouse)};
        // menu_box has no mouse argument and takes the flag from the block, so it must be set
        // before the call.
        b.run.block.mouse_present = -1;
        b.run.block.box_bkcol = 2;
        b.run.block.box_txcol = 15;
        std::vector<std::string> rows;
        // The rows have to be copied from inside the call, as the screen is cleared once the
        // choice is made. Readings are numbered from 1 and only the third is used, so `rows` is
        // filled once.
        mouse->on_reading = [&](int reading) {
            if (reading != 3) return;
            for (int r = 1; r <= 25; ++r) rows.push_back(b.screen.row_text(r));
            EXPECT_FALSE(b.screen.cursor_on());
            EXPECT_EQ(b.screen.cell(c.first_option, 3).text_colour, 31);
            EXPECT_EQ(b.screen.cell(c.first_option, 3).background, 4);
            EXPECT_EQ(b.screen.cell(c.bottom_frame, 3).background, 2);
        };
        int ichoice = 0;
        common::menu_box(b.run, c.nlines, c.nopt, lines,
                         std::vector<std::string>{"Press  <ENTER>/a mouse button.", "b", "c"}, ichoice);
        // This must be fatal: if the third reading never came, `rows` would be empty and the
        // indexing below would run out of range.
        ASSERT_EQ(rows.size(), 25u);
        EXPECT_EQ(rows[3], row_with(3, TOP));
        EXPECT_EQ(rows[c.bottom_frame - 1], row_with(3, BOTTOM)) << c.nlines;
        for (int k = 0; k < c.nlines; ++k) EXPECT_EQ(rows[4 + k], row_with(3, box_line(lines[k])));
        // With nopt 0 the texts passed in are ignored in favour of the built-in ones.
        const std::string first = c.nopt == 0 ? "   Continue the processing    " : "Press  <ENTER>/a mouse button.";
        EXPECT_EQ(rows[c.first_option - 1], row_with(3, first));
        // Counting the rows that are not blank catches anything drawn outside the expected places.
        // For three lines and two options it is 2 frames + 3 + 2 + 4 help lines = 11.
        int non_blank = 0;
        for (const auto& r : rows) non_blank += r != std::string(80, ' ');
        EXPECT_EQ(non_blank, 2 + c.nlines + c.options + static_cast<int>(c.help_rows.size())) << c.nopt;
        for (int r : c.help_rows) EXPECT_NE(rows[r - 1], std::string(80, ' ')) << r;
        EXPECT_EQ(b.run.block.cursor_row, c.bottom_frame);
        EXPECT_TRUE(b.screen.cursor_on());
    }
}

TEST(PlaceCursor, NegativeRowParksAtRow23) {
    Bench b("");
    // The colours 14 and 1 are set first to show that the blank written at the parking place does
    // not take them but comes out as 0 on 0.
    b.screen.set_text_colour(14);
    b.screen.set_background_colour(1);
    // Both are passed by reference and changed by the call, so they are set again before each
    // case.
    std::int16_t row = -1, col = 40;
    common::place_cursor(b.run, row, col);
    EXPECT_EQ(row, 23);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(b.screen.cursor_row(), 23);
    EXPECT_EQ(b.screen.cursor_col(), 2);  // after the blank written there
    EXPECT_EQ(b.screen.cell(23, 1).text_colour, 0);
    EXPECT_EQ(b.screen.cell(23, 1).background, 0);

    // A negative column is enough to park the cursor; the valid row 10 is then given up as well.
    row = 10;
    col = -3;
    common::place_cursor(b.run, row, col);
    EXPECT_EQ(row, 23);
    EXPECT_EQ(col, 1);

    // A valid place is kept as it is, and the blank written there leaves the screen's cursor one
    // column further, at 4.
    row = 9;
    col = 3;
    common::place_cursor(b.run, row, col);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(b.screen.cursor_row(), 9);
    EXPECT_EQ(b.screen.cursor_col(), 4);
}

TEST(WaitForEnter, TextsWithoutAMouse) {
    Bench b("x");
    common::wait_for_enter(b.run);
    EXPECT_EQ(b.console.lines(), (std::vector<std::string>{"", " Press ENTER to continue.", "", ""}));
    EXPECT_TRUE(b.scripted().at_end());  // any key ends it, not only Enter
}

TEST(WaitForEnter, TextsWithAMouseAndAClick) {
    // The mouse reports 30 readings without a button and then three with it, and the keyboard
    // never ends, so only the click can finish the wait.
    Bench b(std::make_unique<TimedKeys>(std::vector<int>{}, false),
            std::make_unique<platform::ScriptedMouse>(std::vector<MouseStep>{{0, 1, 1, 30}, {1, 1, 1, 3}}));
    b.run.block.mouse_present = -1;
    common::wait_for_enter(b.run);
    EXPECT_EQ(b.console.lines(),
              (std::vector<std::string>{"", " Press ENTER (a mous-button) to continue.", "", ""}));
}

TEST(WaitForEnter, EndsAtTheEndOfInputAndDropsNothingFromAPipe) {
    Bench b("");
    common::wait_for_enter(b.run);
    EXPECT_EQ(b.console.lines().size(), 4u);

    // The first poll only drops type-ahead: on a pipe the waiting key is the answer.
    Bench piped("ab");
    common::wait_for_enter(piped.run);
    // Exactly one key is taken. If the first poll threw its key away, "b" would be used as the
    // answer and the position would be 2.
    EXPECT_EQ(piped.scripted().position(), 1u);
}

TEST(Bell, RingsUnlessNobeepExists) {
    Bench b("");
    common::ring_bell(b.run);
    EXPECT_EQ(b.console.lines(), (std::vector<std::string>{" \a"}));
    // The file is empty, so its existence alone counts, and it is looked for at each ring: the
    // same run rang a moment before. The count below stays at 1.
    b.dir.write("NOBEEP.DAT", "");
    common::ring_bell(b.run);
    EXPECT_EQ(b.console.lines().size(), 1u);
}

TEST(Keys, PollReturnsAWaitingKeyOnceAndNeverWaits) {
    Bench b("a");
    EXPECT_EQ(common::key_poll(b.run), 97);
    EXPECT_EQ(common::key_poll(b.run), 0);
    EXPECT_EQ(common::key_poll(b.run), 0);
    // A whole escape sequence comes back as one code: F1 as 187 and Up as 200. The lone Esc stands
    // last because a character after it could be joined to it, as in Alt-Enter.
    Bench keys(std::string("\x1bOP") + "\x1b[A\r\x1b");
    EXPECT_EQ(common::key_get(keys.run), 187);
    EXPECT_EQ(common::key_get(keys.run), 200);
    EXPECT_EQ(common::key_get(keys.run), 13);
    EXPECT_EQ(common::key_get(keys.run), 27);
    EXPECT_EQ(common::key_get(keys.run), 0);  // the end of input
}

// A machine without a mouse that counts attempts to set its ranges, to show that the set-up makes
// none.
class RangeSpy : public platform::NoMouse {
public:
    void set_xrange(int, int) override { ++calls; }
    void set_yrange(int, int) override { ++calls; }
    int calls = 0;
};

TEST(Keys, MouseSetUp) {
    Bench with(std::make_unique<TimedKeys>(std::vector<int>{}), std::make_unique<platform::ScriptedMouse>());
    common::mouse_setup(with.run);
    EXPECT_EQ(with.run.block.mouse_present, -1);
    auto& mouse = dynamic_cast<platform::ScriptedMouse&>(*with.mouse);
    EXPECT_EQ(mouse.xrange(), std::make_pair(1, 620));
    EXPECT_EQ(mouse.yrange(), std::make_pair(60, 478));

    auto* spy = new RangeSpy;
    Bench without(std::make_unique<TimedKeys>(std::vector<int>{}), std::unique_ptr<platform::Mouse>(spy));
    // The flag starts at 5 so that the 0 expected below must have been written by the set-up and
    // is not a leftover.
    without.run.block.mouse_present = 5;
    common::mouse_setup(without.run);
    EXPECT_EQ(without.run.block.mouse_present, 0);
    EXPECT_EQ(spy->calls, 0);
}

TEST(Keys, ClockGivesTheTimeOfDay) {
    Bench b("");
    // The clock is assigned in place, so the run, which was built with it, sees the new time. It
    // is the last hundredth of the day, 8639999; one sleep adds a hundredth and the time of day
    // starts again at 0.
    b.clock = platform::FakeClock(24L * 3600 * 100 - 1);
    EXPECT_EQ(common::clock_hundredths(b.run), 24L * 3600 * 100 - 1);
    b.clock.sleep_poll();
    EXPECT_EQ(common::clock_hundredths(b.run), 0);
}

}  // namespace
