// The layout parser (the flat item list, repeat counts, groups, the reversion point, the
// errors), the walk that the writer and the fixed reader share, and the quoted-text scanner.
#include "records/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using records::Op;
using records::parse_layout;

// The items of a layout in a short notation: I4, F6.2, E10.4, G8.2, A5, A, 3X, 'text', /.
std::string items_of(const char* layout) {
    std::string out;
    for (const records::LayoutItem& item : parse_layout(layout).items) {
        if (!out.empty()) out += ' ';
        switch (item.op) {
        case Op::Integer: out += "I" + std::to_string(item.width); break;
        case Op::Fixed: out += "F" + std::to_string(item.width) + "." + std::to_string(item.digits); break;
        case Op::Exponent: out += "E" + std::to_string(item.width) + "." + std::to_string(item.digits); break;
        case Op::General: out += "G" + std::to_string(item.width) + "." + std::to_string(item.digits); break;
        case Op::Text: out += item.width ? "A" + std::to_string(item.width) : "A"; break;
        // The count before X is kept as a width, so 15X is one item rather than fifteen, while 2I4
        // becomes two items.
        case Op::Skip: out += std::to_string(item.width) + "X"; break;
        case Op::Literal: out += "'" + item.text + "'"; break;
        case Op::NewRecord: out += "/"; break;
        }
    }
    return out;
}

// Repeat counts multiply through nested groups: 2(I2,2(A3)) lays out I2 A3 A3 twice. What remains
// is a flat list with no trace of the groups apart from the reversion point.
TEST(ParseLayout, ItemsWithCountsAndGroupsExpanded) {
    EXPECT_EQ(items_of("(2I4,E11.4)"), "I4 I4 E11.4");
    EXPECT_EQ(items_of("(2I4,E11.4,I4,2E11.4)"), "I4 I4 E11.4 I4 E11.4 E11.4");
    EXPECT_EQ(items_of("(3(I1,F6.2))"), "I1 F6.2 I1 F6.2 I1 F6.2");
    EXPECT_EQ(items_of("(I1,2(I2,2(A3)))"), "I1 I2 A3 A3 I2 A3 A3");
    EXPECT_EQ(items_of("(/,' MASS BALANCE:',/)"), "/ ' MASS BALANCE:' /");
    EXPECT_EQ(items_of("(//,I2,2/)"), "/ / I2 / /");
    EXPECT_EQ(items_of("(15X,'E=',F8.2)"), "15X 'E=' F8.2");
    EXPECT_EQ(items_of("(A,A70,G10.3)"), "A A70 G10.3");
    EXPECT_EQ(items_of("(e10.4,i3,a2,x)"), "E10.4 I3 A2 1X");  // letters of either case
    EXPECT_EQ(items_of("  ( I4 , 1X ,, I2 )  "), "I4 1X I2");  // blanks and extra commas between items
    // Without the C++ escapes the layout is ('It''s',"a ""b""",'"'): a doubled quote stands for
    // one, and the other kind of quote needs no doubling.
    EXPECT_EQ(items_of("('It''s',\"a \"\"b\"\"\",'\"')"), "'It's' 'a \"b\"' '\"'");
    EXPECT_EQ(items_of("('a,b)c')"), "'a,b)c'");  // separators inside a literal are text
    EXPECT_EQ(items_of("()"), "");
}

// The reversion point is an index into the flat list. In (I1,(I2),I3,(I4,I5),I6) the last group at
// the top level starts with I4, the fourth item, hence 3; in (I1,2(I1,2(I1))) the nested group
// does not count and the answer is 1. Without a group it is 0.
TEST(ParseLayout, ReversionPointIsTheLastTopLevelGroup) {
    struct Case {
        const char* layout;
        std::size_t reversion;
        bool has_data;
    };
    for (const Case& c : {Case{"(2I3)", 0, true}, Case{"(2(I2,1X),I3)", 0, true}, Case{"(I2,2(I3))", 1, true},
                          Case{"(I1,2(I1,2(I1)))", 1, true}, Case{"(I1,(I2),I3,(I4,I5),I6)", 3, true},
                          Case{"(I2,(' x'))", 1, false}, Case{"('no data')", 0, false}}) {
        const records::Layout& layout = parse_layout(c.layout);
        EXPECT_EQ(layout.reversion, c.reversion) << c.layout;
        // The flag looks from the reversion point on: (I2,(' x')) has I2, but it lies before the
        // point and a repeat would never reach it.
        EXPECT_EQ(layout.reversion_has_data, c.has_data) << c.layout;
    }
}

TEST(ParseLayout, ParsedOnceAndKeptByItsText) {
    const records::Layout& a = parse_layout("(7I3,'cache')");
    // The std::string holds the same characters at another address, so a match shows that the
    // lookup compares text, not pointers.
    EXPECT_EQ(&a, &parse_layout(std::string("(7I3,'cache')")));
    EXPECT_EQ(a.source, "(7I3,'cache')");
    EXPECT_NE(&a, &parse_layout("(7I3, 'cache')"));  // another text is another layout
}

TEST(ParseLayout, ErrorsNameWhatAndWhere) {
    struct Case {
        const char* layout;
        const char* message;
    };
    // Columns count from 1: in (I2,3) the lone count stands in column 5, and the number too large
    // is reported at its sixth digit, column 8. The last layout would expand to 1001 times 100, or
    // 100100, items.
    for (const Case& c : {
             Case{"I4", "a layout must begin with '('"},
             Case{"(I4", "missing ')'"},
             Case{"(2(I4)", "missing ')'"},
             Case{"(I4))", "text after the closing ')' in layout \"(I4))\" at column 5"},
             Case{"(I4,Q)", "an unknown descriptor in layout \"(I4,Q)\" at column 5"},
             Case{"(0I4)", "a zero repeat count in layout \"(0I4)\" at column 2"},
             Case{"(I0)", "a zero width in layout \"(I0)\" at column 2"},
             Case{"(I)", "a descriptor without a width in layout \"(I)\" at column 2"},
             Case{"(E10)", "a real descriptor without .d in layout \"(E10)\" at column 2"},
             Case{"(F6.)", "a real descriptor without .d in layout \"(F6.)\" at column 2"},
             Case{"(I4.2)", "an unsupported descriptor form in layout \"(I4.2)\" at column 2"},
             Case{"(I2,'abc)", "an unterminated literal in layout \"(I2,'abc)\" at column 5"},
             Case{"(3'x')", "a repeat count before a literal in layout \"(3'x')\" at column 2"},
             Case{"(I2,3)", "a repeat count without a descriptor in layout \"(I2,3)\" at column 5"},
             Case{"(I999999)", "a number too large in layout \"(I999999)\" at column 8"},
             Case{"(1001(100(A1)))", "a layout too long in layout \"(1001(100(A1)))\""},
         }) {
        try {
            parse_layout(c.layout);
            ADD_FAILURE() << c.layout << " was accepted";
        } catch (const records::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.layout << ": " << e.what();
            // rfind from position 0 can match at the very start alone, so this checks the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("format error: ", 0), 0u) << e.what();
        }
    }
}

// The steps of a walk written as text: D<k> for a data descriptor taking item k, C for a
// control item, R for a reversion; a step listed in `stop_at` returns false.
struct Trace {
    // walk_layout calls data, control and reversion as it goes and stops on false; Trace offers
    // these three without a base class.
    std::string steps;
    std::string stop_at;

    bool record(const std::string& step) {
        // The step is added before the test, so a stopping step still appears in the text, as in
        // "D0 / (stopped)".
        steps += (steps.empty() ? "" : " ") + step;
        return step != stop_at;
    }
    bool data(const records::LayoutItem&, std::size_t k) { return record("D" + std::to_string(k)); }
    bool control(const records::LayoutItem& item) {
        return record(item.op == Op::NewRecord ? "/" : item.op == Op::Skip ? "X" : "L");
    }
    bool reversion() { return record("R"); }
};

std::string walk(const char* layout, std::size_t count, std::string stop_at = {}) {
    Trace t{{}, std::move(stop_at)};
    const bool completed = records::walk_layout(parse_layout(layout), count, t);
    return t.steps + (completed ? "" : " (stopped)");
}

// After the last descriptor the walk reverts if items remain: (2I3) with three items gives D0 D1,
// then R back to index 0, then D2, and ends at the next I3 because no item is left. With two items
// there is no R at all.
TEST(WalkLayout, FortranOrderOfItemsRecordsAndReversion) {
    EXPECT_EQ(walk("(2I3)", 3), "D0 D1 R D2");
    EXPECT_EQ(walk("(2I3)", 2), "D0 D1");
    EXPECT_EQ(walk("(I2,2(I3))", 5), "D0 D1 D2 R D3 D4");
    EXPECT_EQ(walk("(' x',2I2)", 3), "L D0 D1 R L D2");
    // The walk ends at the first data descriptor without an item; control items before it
    // are still taken.
    EXPECT_EQ(walk("(I4,' kg',I4,' end')", 1), "D0 L");
    EXPECT_EQ(walk("(/,' S-station:',I3,' is outside.',/)", 1), "/ L D0 L /");
    EXPECT_EQ(walk("(I2,/,' next',I2)", 1), "D0 / L");
    EXPECT_EQ(walk("(I2)", 0), "");
    EXPECT_EQ(walk("(/)", 0), "/");
    EXPECT_EQ(walk("(I2,5X,A1)", 2), "D0 X D1");
    // A step that fails ends the walk at once.
    EXPECT_EQ(walk("(2I3)", 5, "R"), "D0 D1 R (stopped)");
    EXPECT_EQ(walk("(I2,/,I2)", 2, "/"), "D0 / (stopped)");
    EXPECT_EQ(walk("(3I2)", 3, "D1"), "D0 D1 (stopped)");
}

TEST(WalkLayout, ItemsThatNoDescriptorCanTakeAreAnError) {
    Trace t;
    EXPECT_THROW(records::walk_layout(parse_layout("('no data')"), 1, t), records::FormatError);
    // I2 takes the first item, but the group reverted to holds no data descriptor, so the second
    // could never be taken and the walk would go round for ever; with one item, below, no
    // reversion is needed.
    EXPECT_THROW(records::walk_layout(parse_layout("(I2,(' x'))"), 2, t), records::FormatError);
    EXPECT_NO_THROW(records::walk_layout(parse_layout("(I2,(' x'))"), 1, t));
}

// The end is an index into the whole string, one past the closing quote, or the string's length
// when none is found. In '''' the middle two quotes make one character and the last closes, so the
// end is 4.
TEST(ScanQuoted, TextUpToTheClosingQuote) {
    struct Case {
        const char* s;
        std::size_t start;
        const char* text;
        std::size_t end;
        bool closed;
    };
    for (const Case& c : {Case{"'abc' x", 0, "abc", 5, true}, Case{"x 'a b,c'", 2, "a b,c", 9, true},
                          Case{"'It''s'", 0, "It's", 7, true}, Case{"\"say \"\"hi\"\"\"", 0, "say \"hi\"", 12, true},
                          Case{"\"it's\"", 0, "it's", 6, true}, Case{"''", 0, "", 2, true},
                          Case{"''''", 0, "'", 4, true}, Case{"'open", 0, "open", 5, false},
                          Case{"'ends on a doubled ''", 0, "ends on a doubled '", 21, false},
                          Case{"'", 0, "", 1, false}}) {
        const records::QuotedText q = records::scan_quoted(c.s, c.start);
        EXPECT_EQ(q.text, c.text) << c.s;
        EXPECT_EQ(q.end, c.end) << c.s;
        EXPECT_EQ(q.closed, c.closed) << c.s;
    }
}

}  // namespace
