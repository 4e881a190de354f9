// The standard-input decoder: escape sequences to key codes, lone Esc, unknown sequences
// dropped whole, mouse reports.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes.h"

namespace {

using platform::Decoded;
using platform::KeyDecoder;

constexpr int MOUSE = -1;

// Every item of a complete input: key codes, MOUSE for a mouse report; dropped bytes vanish.
std::vector<int> decode_all(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<int> out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const Decoded d = decoder.next(std::string_view(bytes).substr(pos), true);
        EXPECT_GT(d.length, 0u);
        if (d.length == 0) break;
        pos += d.length;
        if (d.kind == Decoded::Kind::Key) out.push_back(d.key);
        if (d.kind == Decoded::Kind::Mouse) out.push_back(MOUSE);
    }
    return out;
}

TEST(KeyDecoder, SequencesToKeyCodes) {
    struct Case {
        std::string bytes;
        std::vector<int> keys;
    };
    const std::vector<Case> cases = {
        {"a", {97}},
        {"Z9 ", {90, 57, 32}},
        {"\r", {13}},
        {"\n", {13}},
        {"\r\n", {13}},          // one Enter from a file made on DOS
        {"\r\r\n\n", {13, 13, 13}},
        {"\x1b", {27}},          // a lone Esc
        {"\x1b\x1b", {27, 27}},
        {"\x1bx", {27, 120}},    // Esc before a plain key
        {"\x1bOP", {187}},       // F1, xterm
        {"\x1b[11~", {187}},     // F1, rxvt
        {"\x1b[[A", {187}},      // F1, Linux console
        {"\x1b[1;2P", {187}},    // F1 with a modifier
        {"\x1b[A", {200}},
        {"\x1b[B", {208}},
        {"\x1b[C", {205}},
        {"\x1b[D", {203}},
        {"\x1bOA", {200}},       // application cursor keys
        {"\x1bOB", {208}},
        {"\x1bOC", {205}},
        {"\x1bOD", {203}},
        {"\x1b[1;5A", {200}},    // Ctrl-Up is Up
        {"\x1b[H", {199}},
        {"\x1b[F", {207}},
        {"\x1bOH", {199}},
        {"\x1bOF", {207}},
        {"\x1b[1~", {199}},
        {"\x1b[7~", {199}},
        {"\x1b[4~", {207}},
        {"\x1b[8~", {207}},
        {"\x1b[5~", {201}},
        {"\x1b[6~", {209}},
        // Unknown sequences are dropped whole: F2, F5, Shift-Tab, bracketed paste, Delete.
        {"\x1bOQ", {}},
        {"\x1b[15~x", {120}},
        {"\x1b[Z", {}},
        {"\x1b[200~y\x1b[201~", {121}},
        {"\x1b[3~\r", {13}},
        {"\x1b[?1;2c", {}},                 // a terminal's answer
        {"\x1b[", {}},                      // cut short at the end of input
        {"\x1b[12;", {}},
        {"\x1bO", {}},
        {std::string("\x1b[1\x01", 4) + "q", {1, 113}},  // a control byte ends the sequence
        // Characters beyond ASCII are dropped whole, never taken for scan codes.
        {"\xc3\xa9\xc8\x80" "a", {97}},
        {"\xe2\x95\x94", {}},
        {std::string("\0b", 2), {98}},
        // Mouse reports: SGR and X10.
        {"\x1b[<0;10;5M", {MOUSE}},
        {"\x1b[<0;10;5m\r", {MOUSE, 13}},
        {"\x1b[<35;1;1M", {MOUSE}},
        {"\x1b[M !!", {MOUSE}},
        {"\x1b[<1;2M", {}},                 // malformed: dropped
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, IncompleteUntilMoreCanNotCome) {
    KeyDecoder d;
    for (const char* part : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[<0;1", "\x1b[M!", "\xe2\x95"}) {
        EXPECT_EQ(d.next(part, false).kind, Decoded::Kind::Incomplete) << part;
    }
    EXPECT_EQ(d.next("\x1b", true).key, 27);
    EXPECT_EQ(d.next("\x1b[", true).kind, Decoded::Kind::Dropped);
    EXPECT_EQ(d.next("\x1b[", true).length, 2u);
}

TEST(KeyDecoder, MouseReportFields) {
    KeyDecoder d;
    Decoded m = d.next("\x1b[<2;80;25m", true);
    ASSERT_EQ(m.kind, Decoded::Kind::Mouse);
    EXPECT_EQ(m.mouse.code, 2);
    EXPECT_EQ(m.mouse.col, 80);
    EXPECT_EQ(m.mouse.row, 25);
    EXPECT_TRUE(m.mouse.release);
    m = d.next("\x1b[M#*%", true);
    ASSERT_EQ(m.kind, Decoded::Kind::Mouse);
    EXPECT_EQ(m.mouse.code, 3);
    EXPECT_EQ(m.mouse.col, 10);
    EXPECT_EQ(m.mouse.row, 5);
}

TEST(ScriptedKeys, APipedKeyArrivesAfterOneEmptyPoll) {
    platform::ScriptedKeys keys("\x1b[B\r\x1b[5~");
    EXPECT_EQ(keys.poll(), 208);
    EXPECT_EQ(keys.poll(), 0);
    EXPECT_EQ(keys.poll(), 13);
    EXPECT_EQ(keys.poll_to_drop(), 0);  // takes nothing
    EXPECT_FALSE(keys.at_end());
    EXPECT_EQ(keys.poll(), 201);
    EXPECT_TRUE(keys.at_end());
    EXPECT_EQ(keys.poll(), 0);
    EXPECT_EQ(keys.get(), 0);
}

TEST(ScriptedKeys, KeysAndLinesShareTheBytes) {
    platform::ScriptedKeys keys("y12.5\r\nrest\n\x1b[15~");
    EXPECT_EQ(keys.get(), 'y');
    std::string line;
    ASSERT_TRUE(keys.read_line(line));
    EXPECT_EQ(line, "12.5");
    ASSERT_TRUE(keys.read_line(line));
    EXPECT_EQ(line, "rest");
    EXPECT_TRUE(keys.at_end());  // what is left decodes to no key
    ASSERT_TRUE(keys.read_line(line));
    EXPECT_FALSE(keys.read_line(line));
}

TEST(ScriptedMouse, PlaysItsStepsThenRests) {
    platform::ScriptedMouse mouse({{0, 5, 6, 2}, {1, 7, 8, 1}});
    int buttons = 0;
    EXPECT_EQ(mouse.reset(buttons), -1);
    EXPECT_EQ(buttons, 2);
    int x = 0, y = 0;
    EXPECT_EQ(mouse.state(x, y), 0);
    EXPECT_EQ(mouse.state(x, y), 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(mouse.state(x, y), 1);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(mouse.state(x, y), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST(HeadlessScreen, TextWrapsAtColumnEighty) {
    platform::HeadlessScreen s;
    s.set_text_colour(14);
    s.set_background_colour(1);
    s.set_text_position(2, 79);
    s.write_text("abc");
    EXPECT_EQ(s.cell(2, 79).ch, 'a');
    EXPECT_EQ(s.cell(2, 80).ch, 'b');
    EXPECT_EQ(s.cell(3, 1).ch, 'c');
    EXPECT_EQ(s.cell(3, 1).text_colour, 14);
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.cursor_col(), 2);
    s.set_text_position(25, 80);
    s.write_text("xyz");  // nothing beyond the last cell
    EXPECT_EQ(s.cell(25, 80).ch, 'x');
    s.clear_screen();
    EXPECT_EQ(s.cell(2, 79).ch, ' ');
    EXPECT_EQ(s.cell(2, 79).background, 1);  // cleared to the current background
    s.restore_text_mode();
    EXPECT_EQ(s.cell(2, 79).background, 0);
    EXPECT_EQ(s.clears(), 2);
}

}  // namespace
