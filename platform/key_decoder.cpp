#include "platform/key_decoder.h"

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr int ESC = 27;
constexpr std::size_t MAX_SEQUENCE = 64;

// Codes of the keys without a character code: the scan code with bit 7 set.
constexpr int F1 = 187, F6 = 192, F11 = 133, F12 = 134, HOME = 199, UP = 200, PGUP = 201,
              LEFT = 203, RIGHT = 205, END = 207, DOWN = 208, PGDN = 209, INSERT = 210,
              DELETE = 211, SHIFT_TAB = 143;
constexpr int ENTER = 13, BACKSPACE = 8;

Decoded key(int code, std::size_t length) {
    Decoded d;
    d.kind = Decoded::Kind::Key;
    d.key = code;
    d.length = length;
    return d;
}

Decoded dropped(std::size_t length) {
    Decoded d;
    d.kind = Decoded::Kind::Dropped;
    d.length = length;
    return d;
}

Decoded incomplete() {
    Decoded d;
    d.kind = Decoded::Kind::Incomplete;
    return d;
}

bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7e; }

// The code the BIOS gives for Alt with the key of an ASCII character (a US keyboard; a shifted
// character counts as its key): a letter, digit or punctuation key its Alt scan code with bit
// 7 set, Alt-Space the space itself; UNNAMED_KEY for a character no Alt key gives.
int alt_key(unsigned char c) {
    struct KeyRow {
        std::string_view keys;
        int first_scan;
    };
    static constexpr KeyRow ROWS[] = {
        {"1234567890-=", 0x78}, {"!@#$%^&*()_+", 0x78},   // Alt with the digit row: 0x78..0x83
        {"qwertyuiop[]", 0x10}, {"QWERTYUIOP{}", 0x10},
        {"asdfghjkl;'`", 0x1e}, {"ASDFGHJKL:\"~", 0x1e},
        {"\\zxcvbnm,./", 0x2b}, {"|ZXCVBNM<>?", 0x2b},
    };
    for (const KeyRow& row : ROWS) {
        const std::size_t at = row.keys.find(static_cast<char>(c));
        if (at != std::string_view::npos) return (row.first_scan + static_cast<int>(at)) | 0x80;
    }
    switch (c) {
        case ' ': case 0: return ' ';
        case '\r': case '\n': return 0x1c | 0x80;   // Alt-Enter
        case '\t': return 0xa5;                     // Alt-Tab
        case 0x7f: case 0x08: return 0x0e | 0x80;   // Alt-Backspace
        case ESC: return 0x01 | 0x80;               // Alt-Esc
        default: return UNNAMED_KEY;
    }
}

// The key of a cursor-key final byte (CSI or SS3), 0 when it names none.
int cursor_key(char final) {
    switch (final) {
        case 'A': return UP;
        case 'B': return DOWN;
        case 'C': return RIGHT;
        case 'D': return LEFT;
        case 'H': return HOME;
        case 'F': return END;
        default: return 0;
    }
}

// The key of "ESC [ n ~".
int tilde_key(int n) {
    switch (n) {
        case 1: case 7: return HOME;
        case 2: return INSERT;
        case 3: return DELETE;
        case 4: case 8: return END;
        case 5: return PGUP;
        case 6: return PGDN;
        case 11: case 12: case 13: case 14: case 15: return F1 + (n - 11);  // F1..F5
        case 17: case 18: case 19: case 20: case 21: return F6 + (n - 17);  // F6..F10
        case 23: return F11;
        case 24: return F12;
        default: return UNNAMED_KEY;
    }
}

// The numbers of a parameter string "1;5" (empty fields count as 0).
std::vector<int> parameters(std::string_view p) {
    std::vector<int> out(1, 0);
    for (char c : p) {
        if (c == ';') {
            out.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (out.back() < 100000) out.back() = out.back() * 10 + (c - '0');
        }
    }
    return out;
}

// The code page 437 code of a character beyond ASCII, UNNAMED_KEY when the code page lacks it.
// Only the upper half counts: the glyphs that the code page shows for control codes are no
// keys (a typed arrow character is not Esc).
int cp437_key(char32_t c) {
    for (int b = 128; b < 256; ++b) {
        if (cp437_char(static_cast<unsigned char>(b)) == c) return b;
    }
    return UNNAMED_KEY;
}

// Precondition: bytes starts with a byte of 128 or more. One UTF-8 character is one key; a
// byte that is no part of a well-formed character is an unnamed key with the continuation
// bytes that follow it.
Decoded non_ascii(std::string_view bytes, bool complete) {
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    std::size_t want = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xc2 && lead < 0xe0) {
        want = 2; c = lead & 0x1f; least = 0x80;
    } else if (lead >= 0xe0 && lead < 0xf0) {
        want = 3; c = lead & 0x0f; least = 0x800;
    } else if (lead >= 0xf0 && lead < 0xf5) {
        want = 4; c = lead & 0x07; least = 0x10000;
    } else {
        return key(UNNAMED_KEY, 1);
    }
    std::size_t n = 1;
    while (n < want && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xc0) == 0x80) {
        c = (c << 6) | (static_cast<unsigned char>(bytes[n]) & 0x3f);
        ++n;
    }
    if (n < want) return n == bytes.size() && !complete ? incomplete() : key(UNNAMED_KEY, n);
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c < 0xe000)) return key(UNNAMED_KEY, n);
    return key(cp437_key(c), n);
}

// Precondition: bytes is not empty and does not start with ESC. One character.
Decoded character(std::string_view bytes, bool complete) {
    const unsigned char b = static_cast<unsigned char>(bytes[0]);
    if (b == '\r' || b == '\n') return key(ENTER, 1);
    if (b == 0) return key(' ', 1);            // Ctrl-Space: 0 would read as "no key"
    if (b == 0x7f) return key(BACKSPACE, 1);   // the Backspace key of a terminal
    if (b >= 0x80) return non_ascii(bytes, complete);
    return key(b, 1);
}

// Precondition: bytes starts with ESC '[' and holds at least 3 bytes.
Decoded control_sequence(std::string_view bytes, bool complete) {
    // The legacy X10 mouse report: ESC [ M and three bytes of 32 + value.
    if (bytes[2] == 'M') {
        if (bytes.size() < 6) return complete ? dropped(bytes.size()) : incomplete();
        Decoded d;
        d.kind = Decoded::Kind::Mouse;
        d.length = 6;
        d.mouse.code = static_cast<unsigned char>(bytes[3]) - 32;
        d.mouse.col = static_cast<unsigned char>(bytes[4]) - 32;
        d.mouse.row = static_cast<unsigned char>(bytes[5]) - 32;
        return d;
    }
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (bytes[2] == '[') {
        if (bytes.size() < 4) return complete ? key(UNNAMED_KEY, 3) : incomplete();
        const char f = bytes[3];
        if (f >= 'A' && f <= 'E') return key(F1 + (f - 'A'), 4);
        return key(UNNAMED_KEY, is_final(static_cast<unsigned char>(f)) ? 4 : 3);
    }
    // A parameter string that starts with one of "<=>?" is a mouse report or an answer of
    // the terminal, never a keystroke.
    const bool private_params = bytes[2] >= '<' && bytes[2] <= '?';
    const Decoded unnamed = private_params ? dropped(0) : key(UNNAMED_KEY, 0);
    const auto cut = [&](std::size_t length) {
        Decoded d = unnamed;
        d.length = length;
        return d;
    };
    std::size_t i = 2;
    while (i < bytes.size() && i < MAX_SEQUENCE) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (is_final(c)) break;
        if (c < 0x20 || c > 0x3f) {
            // Not part of a sequence: it ends it. ESC [ before it was Alt-[.
            return i == 2 ? key(alt_key('['), 2) : cut(i);
        }
        ++i;
    }
    if (i >= MAX_SEQUENCE) return cut(i);
    if (i >= bytes.size()) return complete ? cut(bytes.size()) : incomplete();
    const char final = bytes[i];
    const std::size_t length = i + 1;
    std::string_view params = bytes.substr(2, i - 2);
    if (!params.empty() && params[0] == '<') {
        // SGR mouse report: ESC [ < code ; col ; row M (press, motion) or m (release).
        if (final != 'M' && final != 'm') return dropped(length);
        const std::vector<int> p = parameters(params.substr(1));
        if (p.size() != 3) return dropped(length);
        Decoded d;
        d.kind = Decoded::Kind::Mouse;
        d.length = length;
        d.mouse.code = p[0];
        d.mouse.col = p[1];
        d.mouse.row = p[2];
        d.mouse.release = final == 'm';
        return d;
    }
    if (private_params) return dropped(length);
    if (params.find_first_not_of("0123456789;") != std::string_view::npos) return key(UNNAMED_KEY, length);
    const std::vector<int> p = parameters(params);
    if (final == 'n') {
        Decoded d;
        d.kind = Decoded::Kind::Status;
        d.length = length;
        return d;
    }
    // Modifiers (a second parameter) are ignored: Ctrl-Up is Up.
    if (int k = cursor_key(final); k != 0) return key(k, length);
    if (final >= 'P' && final <= 'S' && (params.empty() || p[0] == 1)) return key(F1 + (final - 'P'), length);
    if (final == 'Z') return key(SHIFT_TAB, length);
    if ((final == 'I' || final == 'O') && params.empty()) return dropped(length);  // focus in, out
    if (final == '~') {
        if (p[0] == 200 || p[0] == 201) return dropped(length);  // the brackets of pasted text
        return key(tilde_key(p[0]), length);
    }
    return key(UNNAMED_KEY, length);
}

// Precondition: bytes starts with ESC 'O' and holds at least 3 bytes.
Decoded single_shift(std::string_view bytes) {
    const char final = bytes[2];
    if (!is_final(static_cast<unsigned char>(final))) return key(alt_key('O'), 2);  // Alt-O
    if (int k = cursor_key(final); k != 0) return key(k, 3);
    if (final >= 'P' && final <= 'S') return key(F1 + (final - 'P'), 3);
    if (final == 'M') return key(ENTER, 3);  // the keypad's Enter
    // The keypad in application mode: its characters.
    static constexpr std::string_view KEYPAD = "jklmnopqrstuvwxyX", CHARACTERS = "*+,-./0123456789=";
    if (const std::size_t at = KEYPAD.find(final); at != std::string_view::npos) return key(CHARACTERS[at], 3);
    return key(UNNAMED_KEY, 3);
}

// Precondition: bytes starts with ESC and one of '[', 'O'.
Decoded sequence(std::string_view bytes, bool complete) {
    if (bytes.size() == 2) return complete ? key(alt_key(static_cast<unsigned char>(bytes[1])), 2) : incomplete();
    return bytes[1] == '[' ? control_sequence(bytes, complete) : single_shift(bytes);
}

}  // namespace

Decoded KeyDecoder::next(std::string_view bytes, bool complete) {
    const bool after_cr = after_cr_;
    after_cr_ = false;
    const unsigned char b = static_cast<unsigned char>(bytes[0]);
    if (b == '\n' && after_cr) return dropped(1);
    if (b != ESC) {
        after_cr_ = b == '\r';
        return character(bytes, complete);
    }
    if (bytes.size() == 1) return complete ? key(ESC, 1) : incomplete();
    if (bytes[1] == '[' || bytes[1] == 'O') return sequence(bytes, complete);
    return after_escape(bytes, complete);
}

// Precondition: bytes starts with ESC and another byte that is neither '[' nor 'O'.
Decoded KeyDecoder::after_escape(std::string_view bytes, bool complete) {
    const std::string_view rest = bytes.substr(1);
    const unsigned char c = static_cast<unsigned char>(rest[0]);
    if (c == ESC) {
        // Esc before a sequence is Alt with the key it names; the key's code (Alt is ignored
        // there as the modifiers of a sequence are). Before anything else: Alt-Esc.
        if (rest.size() == 1) return complete ? key(alt_key(ESC), 2) : incomplete();
        if (rest[1] != '[' && rest[1] != 'O') return key(alt_key(ESC), 2);
        const Decoded d = sequence(rest, complete);
        if (d.kind == Decoded::Kind::Incomplete) return d;
        if (d.kind != Decoded::Kind::Key) return key(ESC, 1);  // a lone Esc before a report
        if (d.length == 2) return key(alt_key(ESC), 2);        // no sequence followed
        return key(d.key, 1 + d.length);
    }
    const Decoded d = character(rest, complete);
    if (d.kind == Decoded::Kind::Incomplete) return d;
    if (c >= 0x80) return key(UNNAMED_KEY, 1 + d.length);  // Alt with a character beyond ASCII
    after_cr_ = c == '\r';
    return key(alt_key(c), 2);
}

}  // namespace platform
