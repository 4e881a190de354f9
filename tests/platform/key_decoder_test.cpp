// The standard-input decoder: escape sequences and characters to key codes, lone Esc and
// Alt, unknown sequences as one key, mouse reports, what no keystroke sends dropped.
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
        // The other keys of a PC keyboard: F2 to F12 (xterm, rxvt, Linux console), Insert,
        // Delete, Shift-Tab, the keypad in application mode, Backspace, Ctrl-Space.
        {"\x1bOQ\x1bOR\x1bOS", {188, 189, 190}},
        {"\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {188, 189, 190, 191}},
        {"\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {188, 189, 190, 191}},
        {"\x1b[1;2Q\x1b[1;5R\x1b[1;3S", {188, 189, 190}},
        {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {192, 193, 194, 195, 196}},
        {"\x1b[23~\x1b[24~", {133, 134}},
        {"\x1b[15;2~x", {191, 120}},
        {"\x1b[2~\x1b[3~\x1b[3;5~", {210, 211, 211}},
        {"\x1b[Z", {143}},
        {"\x1bOM\x1bOp\x1bOy\x1bOk", {13, '0', '9', '+'}},
        {"\x7f", {8}},
        {std::string("\0b", 2), {32, 98}},
        // A character beyond ASCII (UTF-8) is its code page 437 code.
        {"\xc3\xa9", {130}},                       // e acute
        {"\xc3\xbc\xc2\xa0", {129, 255}},          // u umlaut, no-break space
        {"\xe2\x95\x94\xe2\x96\x91", {201, 176}},  // box corner, light shade
        {"\xce\xb1\xe2\x88\x9a", {224, 251}},      // alpha, square root
        // Everything else is one key that names nothing (128): a character that code page
        // 437 lacks, a glyph it shows for a control code, bytes that are no UTF-8, unknown
        // or cut-short sequences.
        {"\xe2\x82\xac" "a", {128, 97}},           // the euro sign
        {"\xe2\x86\x90", {128}},                   // the arrow shown for code 27, not an Esc
        {"\xf0\x9f\x98\x80", {128}},               // a four-byte character
        {"\xe9" "a", {128, 97}},                   // a Latin-1 byte
        {"\xc3", {128}},                           // cut short at the end of input
        {"\x80\xbf", {128, 128}},                  // stray continuation bytes
        {"\xed\xa0\x80", {128}},                   // a surrogate
        {"\x1b[25~\x1b[57~\x1b[E\x1b[1;5u\x1bOE", {128, 128, 128, 128, 128}},
        {"\x1b[12;", {128}},
        {"\x1b[2$", {128}},
        {"\x1b[[", {128}},
        {std::string("\x1b[1\x01", 4) + "q", {128, 1, 113}},  // a control byte ends the sequence
        {"\x1b[" + std::string(70, '1') + "~", {128, 49, 49, 49, 49, 49, 49, 49, 49, 126}},  // cut at 64 bytes
        // Esc and at once something else is Alt with it: one key.
        {"\x1b" "a\x1b" "A\x1bz\x1bm", {158, 158, 172, 178}},
        {"\x1b" "1\x1b" "9\x1b" "0\x1b-\x1b=\x1b!", {248, 128, 129, 130, 131, 248}},
        {"\x1b[\x1b]\x1b;\x1b'\x1b`\x1b\\\x1b,\x1b.\x1b/", {154, 155, 167, 168, 169, 171, 179, 180, 181}},
        {"\x1b" "O", {152}},     // Alt-O (ESC O with nothing after it)
        {"\x1b[\r", {154, 13}},  // Alt-[ before Enter
        {"\x1b ", {32}},
        {"\x1b\r\n\x1b\t\x1b\x7f\x1b\x1b", {156, 165, 142, 129}},
        {"\x1b\x01", {128}},                  // Ctrl-Alt-A gives nothing the BIOS names
        {"\x1b\xc3\xa9", {128}},             // Alt with a character beyond ASCII
        {"\x1b\x1b[A\x1b\x1bOP", {200, 187}},  // Alt with a named key: the key
        {"\x1b\x1b[<0;1;1M", {27, MOUSE}},     // Esc before a mouse report stays Esc
        {"\x1b\x1b\x1b", {129, 27}},
        // What no keystroke sends is dropped: pasted-text brackets, focus reports, answers
        // of the terminal, broken or cut-short mouse reports.
        {"\x1b[200~y\x1b[201~", {121}},
        {"\x1b[I\x1b[O", {}},
        {"\x1b[?1;2c\x1b[>0;95;0c\x1b[?1", {}},
        {"\x1b[<1;2M\x1b[<0;1;1x\x1b[<0;1", {}},
        {"\x1b[M!", {}},
        // Mouse reports: SGR and X10.
        {"\x1b[<0;10;5M", {MOUSE}},
        {"\x1b[<0;10;5m\r", {MOUSE, 13}},
        {"\x1b[<35;1;1M", {MOUSE}},
        {"\x1b[M !!", {MOUSE}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, IncompleteUntilMoreCanNotCome) {
    KeyDecoder d;
    for (const char* part : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[<0;1", "\x1b[M!", "\xe2\x95",
                             "\x1b\x1b", "\x1b\x1b[", "\x1b\xc3"}) {
        EXPECT_EQ(d.next(part, false).kind, Decoded::Kind::Incomplete) << testing::PrintToString(part);
    }
    EXPECT_EQ(d.next("\x1b", true).key, 27);
    const Decoded alt = d.next("\x1b[", true);
    EXPECT_EQ(alt.kind, Decoded::Kind::Key);
    EXPECT_EQ(alt.key, 154);  // Alt-[
    EXPECT_EQ(alt.length, 2u);
}

// The answer to a status request is told apart: the reader waits for it.
TEST(KeyDecoder, StatusAnswer) {
    KeyDecoder d;
    const Decoded s = d.next("\x1b[0nq", true);
    EXPECT_EQ(s.kind, Decoded::Kind::Status);
    EXPECT_EQ(s.length, 4u);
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
    platform::ScriptedKeys keys("y12.5\r\nrest\n\x1b[201~");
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
