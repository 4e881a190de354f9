#pragma once
// Fakes of the machine for tests: a recorded 80x25 screen, a recording console, a key
// script decoded like standard input, no mouse or a scripted one, and a clock that moves
// only when something sleeps.
#include <string>
#include <utility>
#include <vector>

#include "platform/io.h"
#include "platform/key_decoder.h"

namespace platform {

struct Cell {
    unsigned char ch = ' ';
    int text_colour = 7;
    long background = 0;
};

class HeadlessScreen : public Screen {
public:
    HeadlessScreen();
    void clear_screen() override;
    void set_background_colour(long colour) override;
    void set_text_colour(int colour) override;
    void set_text_position(int row, int col) override;
    void write_text(std::string_view cp437) override;
    void set_text_cursor(bool on) override;
    void restore_text_mode() override;

    const Cell& cell(int row, int col) const;   // 1-based
    std::string row_text(int row) const;        // the 80 characters of a row (cp437)
    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    bool cursor_on() const { return cursor_on_; }
    int clears() const { return clears_; }      // how often the screen was cleared
    int writes() const { return writes_; }      // how many texts were written
    int text_colour() const { return text_colour_; }
    long background_colour() const { return background_; }

private:
    std::vector<Cell> cells_;
    int row_ = 1, col_ = 1;
    int text_colour_ = 7;
    long background_ = 0;
    bool cursor_on_ = true;
    int clears_ = 0;
    int writes_ = 0;
};

class RecordingConsole : public Console {
public:
    void write_record(std::string_view cp437) override { lines_.emplace_back(cp437); }
    void flush() override {}
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;  // every record followed by '\n'
private:
    std::vector<std::string> lines_;
};

// Keys from a byte string decoded as standard input is (escape sequences for F1, arrows,
// PgUp/PgDn, Home/End); keys() and read_line() share the bytes as they share stdin.
// It behaves as a pipe does: a key is never returned by the poll right after a poll (or
// get) that returned one, poll_to_drop() takes nothing, and at_end() is true once no key
// is left, so every wait takes its default way out.
class ScriptedKeys : public Keyboard {
public:
    explicit ScriptedKeys(std::string bytes = {});
    int poll() override;
    int poll_to_drop() override;
    int get() override;
    bool at_end() override;
    bool read_line(std::string& line) override;
    // Polls and gets so far (a test of "never spins" bounds them).
    int polls() const { return polls_; }
    std::size_t position() const { return pos_; }
private:
    int next_key();  // the next key of the script, 0 at its end
    std::string bytes_;
    std::size_t pos_ = 0;
    bool just_returned_ = false;
    int polls_ = 0;
    KeyDecoder decoder_;
};

class NoMouse : public Mouse {
public:
    int reset(int& buttons) override { buttons = 0; return 0; }
    void set_xrange(int, int) override {}
    void set_yrange(int, int) override {}
    int state(int& x, int& y) override { x = 0; y = 0; return 0; }
};

// A mouse that plays a script: each reading of state() takes the next step (a step may
// last several readings); after the script the mouse rests where it was, no button down.
struct MouseStep {
    int buttons = 0;
    int x = 0;
    int y = 0;
    int readings = 1;
};

class ScriptedMouse : public Mouse {
public:
    explicit ScriptedMouse(std::vector<MouseStep> steps = {}, int buttons = 2)
        : steps_(std::move(steps)), buttons_(buttons) {}
    int reset(int& buttons) override { buttons = buttons_; ++resets_; return -1; }
    void set_xrange(int min, int max) override { xrange_ = {min, max}; }
    void set_yrange(int min, int max) override { yrange_ = {min, max}; }
    int state(int& x, int& y) override;

    int readings() const { return readings_; }
    int resets() const { return resets_; }
    std::pair<int, int> xrange() const { return xrange_; }
    std::pair<int, int> yrange() const { return yrange_; }
private:
    std::vector<MouseStep> steps_;
    int buttons_;
    std::size_t step_ = 0;
    int used_ = 0;  // readings taken from the current step
    int readings_ = 0;
    int resets_ = 0;
    int last_x_ = 0, last_y_ = 0;
    std::pair<int, int> xrange_{0, 0}, yrange_{0, 0};
};

class FakeClock : public Clock {
public:
    explicit FakeClock(long start_hundredths = 12 * 3600 * 100) : now_(start_hundredths) {}
    long time_of_day() override { return static_cast<long>(now_ % (24L * 3600 * 100)); }
    long long monotonic_hundredths() override { return now_; }
    void sleep_poll() override { ++now_; }
private:
    long long now_;
};

}  // namespace platform
