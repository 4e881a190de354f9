// The real terminal's output (ANSI and plain) and input (a pipe in place of standard input),
// with the output caught in strings.
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

using platform::TerminalInput;
using platform::TerminalOutput;

struct Caught {
    std::string out, err;
    int out_writes = 0;
    // Output goes out only when flushed, unless an interval is given.
    TerminalOutput output(TerminalOutput::Mode mode, std::chrono::milliseconds interval = std::chrono::hours(1)) {
        return TerminalOutput(mode, [this](std::string_view s) { out += s; ++out_writes; },
                              [this](std::string_view s) { err += s; }, interval);
    }
};

TEST(SgrColours, TextModeColourNumbers) {
    const int fg[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    const int bg[16] = {40, 44, 42, 46, 41, 45, 43, 47, 100, 104, 102, 106, 101, 105, 103, 107};
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(platform::sgr_colours(c, 0), "0;" + std::to_string(fg[c]) + ";40");
        EXPECT_EQ(platform::sgr_colours(c + 16, 0), "0;5;" + std::to_string(fg[c]) + ";40");  // blink
        EXPECT_EQ(platform::sgr_colours(7, c), "0;37;" + std::to_string(bg[c]));
    }
}

TEST(AnsiOutput, PositionedColouredTextAsUtf8OnlyWhenFlushed) {
    Caught c;
    TerminalOutput t = c.output(TerminalOutput::Mode::Ansi);
    t.set_background_colour(1);
    t.set_text_colour(31);
    t.set_text_position(5, 10);
    t.write_text("A\xC9\xCD\xBB\x18\x19");
    t.write_text("b");  // same colours, the cursor has moved on: nothing in between
    EXPECT_EQ(c.out, "");
    t.flush();
    EXPECT_EQ(c.out, "\x1b[5;10H\x1b[0;5;97;44mA\u2554\u2550\u2557\u2191\u2193b");
    EXPECT_EQ(c.out_writes, 1);
}

TEST(AnsiOutput, GoesOutByItselfWhenTheIntervalHasPassed) {
    Caught c;
    TerminalOutput t = c.output(TerminalOutput::Mode::Ansi, std::chrono::milliseconds(0));
    t.set_text_position(1, 1);
    t.write_text("50%");
    EXPECT_EQ(c.out, "\x1b[1;1H\x1b[0;37;40m50%");
    Caught plain;
    TerminalOutput p = plain.output(TerminalOutput::Mode::Plain, std::chrono::milliseconds(0));
    p.write_record("line");
    p.set_text_position(2, 1);
    p.write_text("half a row");
    EXPECT_EQ(plain.out, "line\n");
    EXPECT_EQ(plain.err, "");  // rows wait until they are complete
}

TEST(AnsiOutput, TextWrapsAtColumnEightyWhateverTheTerminalWidth) {
    Caught c;
    TerminalOutput t = c.output(TerminalOutput::Mode::Ansi);
    t.set_text_position(3, 79);
    t.write_text("xyz");
    t.flush();
    EXPECT_EQ(c.out, "\x1b[3;79H\x1b[0;37;40mxy\x1b[4;1Hz");
}

TEST(AnsiOutput, ClearsConsoleRecordsCursorAndTheEnd) {
    Caught c;
    TerminalOutput t = c.output(TerminalOutput::Mode::Ansi);
    t.set_background_colour(4);
    t.clear_screen();
    t.set_text_cursor(false);
    t.set_text_position(24, 1);
    t.write_record(" \a");
    t.write_record(" Caf\x82");
    t.restore_text_mode();
    t.set_text_cursor(true);
    t.finish();
    EXPECT_EQ(c.out,
              "\x1b[0;37;41m\x1b[2J\x1b[H"  // cleared to the background
              "\x1b[?25l"
              "\x1b[24;1H\x1b[0m \a\r\n"    // the bell stays a control character
              "\x1b[0m Caf\u00e9\r\n"
              "\x1b[0m\x1b[2J\x1b[H"        // back to the start mode
              "\x1b[?25h"
              "\x1b[0m\x1b[?25h");          // colours reset, cursor shown; no alternate screen
}

TEST(PlainOutput, ConsoleOnStandardOutputAndEveryBoxOnStandardError) {
    Caught c;
    TerminalOutput t = c.output(TerminalOutput::Mode::Plain);
    t.write_record("first \x82");
    t.set_text_colour(14);
    t.set_text_position(4, 3);
    t.write_text(" \xC9\xCD\xBB ");
    t.set_text_position(5, 3);
    t.write_text(" \xBA Message");
    t.flush();
    EXPECT_EQ(c.out, "first \x82\n");  // records keep their bytes
    EXPECT_EQ(c.err, "   \u2554\u2550\u2557\n   \u2551 Message\n");
    EXPECT_EQ(c.out.find('\x1b'), std::string::npos);

    // A redraw in other colours or of the same text shows nothing new; a changed row does.
    t.set_text_colour(31);
    t.set_text_position(5, 3);
    t.write_text(" \xBA Message");
    t.write_record("second");
    EXPECT_EQ(c.err, "   \u2554\u2550\u2557\n   \u2551 Message\n");
    t.set_text_position(7, 1);
    t.write_text("option");
    t.clear_screen();
    EXPECT_EQ(c.err, "   \u2554\u2550\u2557\n   \u2551 Message\noption\n");
    // The same box drawn again after a clear is shown again.
    t.set_text_position(5, 3);
    t.write_text(" \xBA Message");
    t.finish();
    EXPECT_EQ(c.err, "   \u2554\u2550\u2557\n   \u2551 Message\noption\n   \u2551 Message\n");
    EXPECT_EQ(c.out, "first \x82\nsecond\n");
}

// A pipe in place of standard input.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        close_write();
        ::close(fds[0]);
    }
    void write(const std::string& s) { EXPECT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    void close_write() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

TEST(TerminalInput, PipedKeysArriveOneAfterAnEmptyPoll) {
    Pipe p;
    int waits = 0;
    TerminalInput in(p.fds[0], false, false, nullptr, [&] { ++waits; });
    EXPECT_EQ(in.poll(), 0);  // nothing written yet: at once
    EXPECT_FALSE(in.at_end());
    p.write("\x1b[B\r\x1bOP");
    EXPECT_EQ(in.poll(), 208);
    EXPECT_EQ(in.poll(), 0);
    EXPECT_EQ(in.poll_to_drop(), 0);  // consumes nothing
    EXPECT_EQ(in.poll(), 13);
    EXPECT_EQ(in.get(), 187);
    EXPECT_EQ(waits, 1);  // the output is flushed before a wait
    EXPECT_FALSE(in.at_end());
    p.write("\x1b");
    EXPECT_EQ(in.poll(), 0);
    EXPECT_EQ(in.poll(), 27);  // a lone Esc, nothing following it
    p.close_write();
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(in.get(), 0);
    EXPECT_EQ(in.poll(), 0);
}

// Alt with a key comes as Esc and the key at once: one key. An Esc with nothing at once
// after it is a lone Esc, and the key typed after it a key of its own.
TEST(TerminalInput, EscAloneOrWithWhatCameAtOnce) {
    Pipe p;
    TerminalInput in(p.fds[0], true, false, nullptr, nullptr);
    p.write("\x1b" "a");
    EXPECT_EQ(in.poll(), 158);  // Alt-A
    EXPECT_EQ(in.poll(), 0);
    p.write("\x1b");
    EXPECT_EQ(in.poll(), 27);
    p.write("a");
    EXPECT_EQ(in.poll(), 'a');
    p.write("\x1b[15~\xc3\xa9\x1b[Z");
    EXPECT_EQ(in.poll(), 191);  // F5
    EXPECT_EQ(in.poll(), 130);  // e acute in code page 437
    EXPECT_EQ(in.poll(), 143);  // Shift-Tab
}

TEST(TerminalInput, GetSleepsUntilAKeyComes) {
    Pipe p;
    TerminalInput in(p.fds[0], false, false, nullptr, nullptr);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        p.write("\x1b[6~");
    });
    EXPECT_EQ(in.get(), 209);
    writer.join();
}

TEST(TerminalInput, TerminalKeysComeBackToBack) {
    Pipe p;  // marked as a terminal: no empty poll between keys, type-ahead dropped
    TerminalInput in(p.fds[0], true, false, nullptr, nullptr);
    p.write("ab\r");
    EXPECT_EQ(in.poll(), 'a');
    EXPECT_EQ(in.poll_to_drop(), 'b');
    EXPECT_EQ(in.poll(), 13);
    EXPECT_EQ(in.poll(), 0);
}

TEST(TerminalInput, LinesAfterKeys) {
    Pipe p;
    TerminalInput in(p.fds[0], false, false, nullptr, nullptr);
    p.write("k12 5\r\nnext\nlast");
    p.close_write();
    EXPECT_EQ(in.poll(), 'k');
    std::string line;
    ASSERT_TRUE(in.read_line(line));
    EXPECT_EQ(line, "12 5");
    ASSERT_TRUE(in.read_line(line));
    EXPECT_EQ(line, "next");
    ASSERT_TRUE(in.read_line(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(in.read_line(line));
}

TEST(TerminalInput, MouseReportsWhenTheTerminalReportsThem) {
    Pipe p;
    std::string control;
    TerminalInput in(p.fds[0], true, true, [&](std::string_view s) { control += s; }, nullptr);
    int buttons = 0;
    EXPECT_EQ(in.reset(buttons), -1);
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(control, "\x1b[?1000h\x1b[?1003h\x1b[?1006h");  // any motion, SGR coordinates
    in.set_xrange(1, 620);
    in.set_yrange(60, 478);

    // A click that came and went between two readings shows once.
    p.write("\x1b[<0;41;13M\x1b[<0;41;13m");
    int x = 0, y = 0;
    EXPECT_EQ(in.state(x, y), 1);
    EXPECT_EQ(x, 1 + 40 * 619 / 79);
    EXPECT_EQ(y, 60 + 12 * 418 / 24);
    EXPECT_EQ(in.state(x, y), 0);

    // A held right button stays down through motion until released; keys pass through.
    p.write("\x1b[<2;1;1Mq\x1b[<34;3;1M");
    EXPECT_EQ(in.state(x, y), 2);
    EXPECT_EQ(x, 1 + 2 * 619 / 79);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(in.state(x, y), 2);
    EXPECT_EQ(in.poll(), 'q');
    p.write("\x1b[<2;3;1m\x1b[<35;80;25M");
    EXPECT_EQ(in.state(x, y), 0);
    EXPECT_EQ(x, 620);
    EXPECT_EQ(y, 478);
    p.write("\x1b[<1;80;25M");
    EXPECT_EQ(in.state(x, y), 4);  // the middle button
}

TEST(TerminalInput, NoMouseWithoutReporting) {
    Pipe p;
    std::string control;
    TerminalInput in(p.fds[0], true, false, [&](std::string_view s) { control += s; }, nullptr);
    int buttons = 9;
    EXPECT_EQ(in.reset(buttons), 0);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(control, "");
}

TEST(TerminalReportsMouse, XtermAndKinOnly) {
    for (const char* t : {"xterm", "xterm-256color", "screen", "screen.xterm-256color", "tmux-256color", "rxvt-unicode"}) {
        EXPECT_TRUE(platform::terminal_reports_mouse(t)) << t;
    }
    for (const char* t : {"", "dumb", "linux", "vt100"}) EXPECT_FALSE(platform::terminal_reports_mouse(t)) << t;
    EXPECT_FALSE(platform::terminal_reports_mouse(nullptr));
}

TEST(SystemClock, TimeOfDayAndPauses) {
    platform::SystemClock clock;
    const long t = clock.time_of_day();
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 24L * 3600 * 100);
    const long long m0 = clock.monotonic_hundredths();
    for (int k = 0; k < 3; ++k) clock.sleep_poll();
    EXPECT_GE(clock.monotonic_hundredths() - m0, 2);  // each poll sleeps a hundredth
}

}  // namespace
