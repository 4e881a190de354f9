#pragma once
// The machine as the programs see it: a colour text screen of 25 rows by 80 columns, the
// console, the keyboard, the mouse and the clock. Small interfaces with explicit results;
// the real implementations (terminal.h) and the fakes for tests (fakes.h) live beside them.
// Texts are bytes in code page 437.
#include <string>
#include <string_view>

namespace platform {

class Screen {
public:
    virtual ~Screen() = default;
    virtual void clear_screen() = 0;
    virtual void set_background_colour(long colour) = 0;   // text-mode colour number
    virtual void set_text_colour(int colour) = 0;          // 16-31 blink
    virtual void set_text_position(int row, int col) = 0;  // 1-based
    virtual void write_text(std::string_view cp437) = 0;   // at the text position, which advances
    virtual void set_text_cursor(bool on) = 0;
    virtual void restore_text_mode() = 0;                  // back to the start mode: clears the screen
};

// Console records (plain lines on standard output), sharing the cursor and the output
// buffer with the screen on a terminal.
class Console {
public:
    virtual ~Console() = default;
    virtual void write_record(std::string_view cp437) = 0;
    virtual void flush() = 0;
};

// Key codes: the character code, or the scan code plus 128 (F1 187, Up 200, ...); 0 = none.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // The code of a waiting key, removed from the input, or 0 at once when none is waiting.
    virtual int poll() = 0;
    // A poll whose only purpose is to drop type-ahead: on a pipe it consumes nothing.
    virtual int poll_to_drop() = 0;
    // Waits for a key (sleeping, never spinning); 0 at the end of input.
    virtual int get() = 0;
    // True when no key can come any more (a pipe or script at its end).
    virtual bool at_end() = 0;
    // One console line from standard input (without '\n'); false at the end of input.
    virtual bool read_line(std::string& line) = 0;
};

class Mouse {
public:
    virtual ~Mouse() = default;
    // -1 when a mouse answers (buttons set to its button count), 0 when there is none.
    virtual int reset(int& buttons) = 0;
    virtual void set_xrange(int min, int max) = 0;
    virtual void set_yrange(int min, int max) = 0;
    // The button bits (1 left, 2 right, 4 middle); x, y the position in mouse units.
    virtual int state(int& x, int& y) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Hundredths of a second since midnight, 0 .. 24*3600*100-1.
    virtual long time_of_day() = 0;
    // A monotonic count of hundredths, for timing pauses.
    virtual long long monotonic_hundredths() = 0;
    // Sleeps about one poll interval (at most one hundredth): pauses never spin.
    virtual void sleep_poll() = 0;
};

}  // namespace platform
