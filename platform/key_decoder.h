#pragma once
// The one decoder of standard input: bytes from a terminal in raw mode or from a pipe become
// key codes (the character code, or the scan code plus 128) and mouse reports.
#include <cstddef>
#include <string_view>

namespace platform {

// One xterm mouse report: the button code as the terminal sends it (bits 0-1 the button,
// 3 none; +32 motion; +64 wheel), the cell (1-based) and, for SGR reports, press or release.
struct MouseReport {
    int code = 0;
    int col = 1;
    int row = 1;
    bool release = false;
};

struct Decoded {
    enum class Kind { Key, Mouse, Dropped, Incomplete };
    Kind kind = Kind::Dropped;
    std::size_t length = 0;  // bytes taken from the input (0 for Incomplete)
    int key = 0;             // for Key
    MouseReport mouse{};     // for Mouse
};

// Decodes the item at the start of the input. `complete` says that no more bytes can follow
// the ones given (end of input, or the wait for the rest of a sequence has passed): an
// incomplete sequence is then a lone Esc (just ESC) or dropped whole.
class KeyDecoder {
public:
    // Precondition: bytes is not empty.
    Decoded next(std::string_view bytes, bool complete);

private:
    bool after_cr_ = false;  // a '\n' right after '\r' belongs to the same Enter
};

}  // namespace platform
