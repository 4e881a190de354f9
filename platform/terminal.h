#pragma once
// The real machine: standard output as an ANSI terminal or as plain lines, standard input
// as keys (and, on a terminal that reports it, the xterm mouse), and the system clock.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fakes.h"
#include "platform/io.h"
#include "platform/key_decoder.h"

namespace platform {

using Sink = std::function<void(std::string_view)>;

// The screen and the console records of a run, on one cursor and one output buffer.
// Ansi: positioned text and colours as escape sequences, code page 437 drawn as UTF-8, no
// alternate screen. Plain (standard output not a terminal): console records as lines on
// `out`, screen operations into an 80x25 buffer whose new rows (every box that is drawn) are
// written as plain lines to `err` before the next console record, clear or wait.
class TerminalOutput : public Screen, public Console {
public:
    enum class Mode { Ansi, Plain };
    // Output also goes out by itself when `interval` has passed since it last went out
    // (a progress display shows while the program computes).
    TerminalOutput(Mode mode, Sink out, Sink err,
                   std::chrono::milliseconds interval = std::chrono::milliseconds(50));

    void clear_screen() override;
    void set_background_colour(long colour) override;
    void set_text_colour(int colour) override;
    void set_text_position(int row, int col) override;
    void write_text(std::string_view cp437) override;
    void set_text_cursor(bool on) override;
    void restore_text_mode() override;

    void write_record(std::string_view cp437) override;
    void flush() override;

    // A control sequence for the terminal, in order with the rest of the output (Ansi only).
    void write_control(std::string_view sequence);
    // Flushes everything; on a terminal resets the colours and shows the cursor.
    void finish();
    Mode mode() const { return mode_; }
    const HeadlessScreen& buffer() const { return cells_; }

private:
    void emit_new_rows();     // Plain: the rows that changed since the last time, to err
    void forget_rows();       // Plain: after a clear every row drawn again is new
    void emit_position();     // Ansi: the pending text position
    void emit_colours();      // Ansi: the current colours, when they differ from the last sent
    void send();              // the buffer to `out`
    void send_if_due();

    Mode mode_;
    Sink out_, err_;
    std::string buffer_;
    HeadlessScreen cells_;                 // what the screen shows
    std::vector<std::string> emitted_;     // Plain: the row texts last written to err
    int text_colour_ = 7;
    long background_ = 0;
    std::string sent_colours_;             // Ansi: the colour sequence last sent
    bool position_pending_ = false;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point last_sent_ = std::chrono::steady_clock::now();
};

// SGR parameters of a text-mode colour pair: "0;5;97;44" for text 31 on background 1.
std::string sgr_colours(int text_colour, long background);

// Keys and mouse from one input file descriptor (a terminal in raw mode, a pipe or a file).
// On input that is not a terminal, a key is never returned by the poll right after a poll
// that returned one (each piped key answers one prompt), and poll_to_drop consumes nothing.
class TerminalInput : public Keyboard, public Mouse {
public:
    // `terminal`: fd is a terminal (already in raw mode); `mouse_capable`: the terminal
    // reports the mouse; `control` receives the sequences that switch reporting on;
    // `before_wait` runs before every blocking wait (it flushes the output).
    TerminalInput(int fd, bool terminal, bool mouse_capable, Sink control,
                  std::function<void()> before_wait);

    int poll() override;
    int poll_to_drop() override;
    int get() override;
    bool at_end() override;
    bool read_line(std::string& line) override;

    int reset(int& buttons) override;
    void set_xrange(int min, int max) override;
    void set_yrange(int min, int max) override;
    int state(int& x, int& y) override;

    bool mouse_on() const { return mouse_on_; }
    // While the terminal is switched to line mode for read_line (set by the machine).
    std::function<void(bool)> line_mode;

private:
    bool fill(int timeout_ms);  // reads what arrives within the timeout; false when nothing
    void decode();
    void apply(const MouseReport& report);
    int take_key();
    bool read_typed_line(std::string& line);
    void await_status();
    void drop_terminal_reports(std::string& line);

    int fd_;
    bool terminal_;
    bool mouse_capable_;
    bool mouse_on_ = false;
    Sink control_;
    std::function<void()> before_wait_;
    std::string bytes_;
    bool eof_ = false;
    KeyDecoder decoder_;
    int status_pending_ = 0;  // status requests sent and not yet answered
    std::deque<int> keys_;
    bool just_returned_ = false;
    int col_ = 40, row_ = 13;  // the middle of the screen until the first report
    int held_ = 0;           // buttons down now (1 left, 2 right, 4 middle)
    int pressed_ = 0;        // buttons pressed since the last reading
    int xmin_ = 0, xmax_ = 639, ymin_ = 0, ymax_ = 199;
};

class SystemClock : public Clock {
public:
    long time_of_day() override;
    long long monotonic_hundredths() override;
    void sleep_poll() override;
};

// The whole real machine of a program: built in main(), restored on every exit and on
// SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (colours reset, cursor shown, mouse
// reporting off, raw mode undone; the screen itself is left as it is). On SIGTSTP (Ctrl-Z)
// the terminal is restored the same way before the program stops; when it continues, its
// modes (raw mode, mouse reporting, the cursor's position, colours and visibility) are put
// back and nothing is redrawn.
class RealMachine {
public:
    RealMachine();
    ~RealMachine();
    RealMachine(const RealMachine&) = delete;
    RealMachine& operator=(const RealMachine&) = delete;

    Screen& screen() { return *output_; }
    Console& console() { return *output_; }
    Keyboard& keys() { return *input_; }
    Mouse& mouse() { return *input_; }
    Clock& clock() { return clock_; }
    void restore();

private:
    std::unique_ptr<TerminalOutput> output_;
    std::unique_ptr<TerminalInput> input_;
    SystemClock clock_;
    bool restored_ = false;
};

// True when the terminal named by TERM can report the mouse (xterm and its kin).
bool terminal_reports_mouse(const char* term);

}  // namespace platform
