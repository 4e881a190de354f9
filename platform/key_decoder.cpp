#include "platform/key_decoder.h"

#include <string>
#include <vector>

namespace platform {

namespace {

constexpr int ESC = 27;
constexpr std::size_t MAX_SEQUENCE = 64;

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

// The key of a cursor-key final byte (CSI or SS3), 0 when it names none.
int cursor_key(char final) {
    switch (final) {
        case 'A': return 200;  // Up
        case 'B': return 208;  // Down
        case 'C': return 205;  // Right
        case 'D': return 203;  // Left
        case 'H': return 199;  // Home
        case 'F': return 207;  // End
        default: return 0;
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

// Precondition: bytes starts with ESC '['.
Decoded control_sequence(std::string_view bytes, bool complete) {
    // The legacy X10 mouse report: ESC [ M and three bytes of 32 + value.
    if (bytes.size() >= 3 && bytes[2] == 'M') {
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
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() < 4) return complete ? dropped(bytes.size()) : incomplete();
        return bytes[3] == 'A' ? key(187, 4) : dropped(4);
    }
    std::size_t i = 2;
    while (i < bytes.size() && i < MAX_SEQUENCE) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x40 && c <= 0x7e) break;           // final byte
        if (c < 0x20 || c > 0x3f) return dropped(i);  // not part of a sequence: ends it
        ++i;
    }
    if (i >= MAX_SEQUENCE) return dropped(i);
    if (i >= bytes.size()) return complete ? dropped(bytes.size()) : incomplete();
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
    if (params.find_first_not_of("0123456789;") != std::string_view::npos) return dropped(length);
    const std::vector<int> p = parameters(params);
    if (int k = cursor_key(final); k != 0) return key(k, length);  // modifiers are ignored
    if (final == 'P' && (params.empty() || p[0] == 1)) return key(187, length);
    if (final == '~') {
        switch (p[0]) {
            case 1: case 7: return key(199, length);  // Home
            case 4: case 8: return key(207, length);  // End
            case 5: return key(201, length);          // PgUp
            case 6: return key(209, length);          // PgDn
            case 11: return key(187, length);         // F1
            default: break;
        }
    }
    return dropped(length);
}

// Precondition: bytes starts with ESC 'O'.
Decoded single_shift(std::string_view bytes, bool complete) {
    if (bytes.size() < 3) return complete ? dropped(bytes.size()) : incomplete();
    const char final = bytes[2];
    if (int k = cursor_key(final); k != 0) return key(k, 3);
    if (final == 'P') return key(187, 3);
    const unsigned char c = static_cast<unsigned char>(final);
    return dropped(c >= 0x40 && c <= 0x7e ? 3 : 2);
}

// Precondition: bytes starts with a byte of 128 or more. A UTF-8 character is dropped whole:
// the keys are one byte, and no answer needs a character beyond ASCII.
Decoded non_ascii(std::string_view bytes, bool complete) {
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    std::size_t want = 1;
    if (lead >= 0xc0 && lead < 0xe0) want = 2;
    else if (lead >= 0xe0 && lead < 0xf0) want = 3;
    else if (lead >= 0xf0 && lead < 0xf8) want = 4;
    std::size_t n = 1;
    while (n < want && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xc0) == 0x80) ++n;
    if (n < want && n == bytes.size() && !complete) return incomplete();
    return dropped(n);
}

}  // namespace

Decoded KeyDecoder::next(std::string_view bytes, bool complete) {
    const unsigned char b = static_cast<unsigned char>(bytes[0]);
    const bool after_cr = after_cr_;
    after_cr_ = false;
    if (b == '\n') return after_cr ? dropped(1) : key(13, 1);
    if (b == '\r') {
        after_cr_ = true;
        return key(13, 1);
    }
    if (b == 0) return dropped(1);  // would read as "no key"
    if (b >= 0x80) return non_ascii(bytes, complete);
    if (b != ESC) return key(b, 1);
    if (bytes.size() == 1) return complete ? key(ESC, 1) : incomplete();
    Decoded d;
    if (bytes[1] == '[') d = control_sequence(bytes, complete);
    else if (bytes[1] == 'O') d = single_shift(bytes, complete);
    else return key(ESC, 1);  // ESC before anything else is a lone Esc
    return d;
}

}  // namespace platform
