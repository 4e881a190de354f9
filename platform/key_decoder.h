#pragma once
// The one decoder of standard input: bytes from a terminal in raw mode or from a pipe become
// key codes (the character code, or the scan code plus 128) and mouse reports.
#include <cstddef>
#include <string_view>

namespace platform {

// The code of a key or sequence that the decoder cannot name: scan code 0 with bit 7 set.
// It is one key like any other, so an any-key wait ends on it; it is neither Enter, Esc, F1
// nor a navigation key, so it chooses and moves nothing.
constexpr int UNNAMED_KEY = 128;

// One xterm mouse report: the button code as the terminal sends it (bits 0-1 the button,
// 3 none; +32 motion; +64 wheel), the cell (1-based) and, for SGR reports, press or release.
struct MouseReport {
    int code = 0;
    int col = 1;
    int row = 1;
    bool release = false;
};

struct Decoded {
    // Key: one keystroke. Mouse: a mouse report. Status: the terminal's answer to a status
    // request (ESC [ 5 n), which it sends after everything it sent before. Dropped: what no
    // keystroke sends (other answers of the terminal, pasted-text brackets, focus reports,
    // broken mouse reports).
    enum class Kind { Key, Mouse, Status, Dropped, Incomplete };
    Kind kind = Kind::Dropped;
    std::size_t length = 0;  // bytes taken from the input (0 for Incomplete)
    int key = 0;             // for Key: 1..255
    MouseReport mouse{};     // for Mouse
};

// Decodes the item at the start of the input. `complete` says that no more bytes can follow
// the ones given (end of input, or the wait for the rest of a sequence has passed): an
// incomplete sequence is then a lone Esc (just ESC), Alt with '[' or 'O', or an unnamed key.
//
// Every keystroke is one key with the code the keyboard BIOS gives it: a character its
// character code (a character beyond ASCII, as UTF-8, its code page 437 code when code page
// 437 holds it), a key without one its scan code with bit 7 set (F1 187 .. F10 196, F11 133,
// F12 134, Insert 210, Delete 211, Shift-Tab 143, ...). An Esc followed at once by something
// else in the same input is Alt with it (Alt-A 158, Alt-1 248): one key. As on the BIOS
// keyboard, a character code may equal the code of a key without one: the box-drawing
// characters 187 and 199 to 209 read as F1 and the navigation keys.
class KeyDecoder {
public:
    // Precondition: bytes is not empty.
    Decoded next(std::string_view bytes, bool complete);

private:
    Decoded after_escape(std::string_view bytes, bool complete);
    bool after_cr_ = false;  // a '\n' right after '\r' belongs to the same Enter
};

}  // namespace platform
