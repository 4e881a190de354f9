#pragma once
// The parsed form of a layout string: a flat list of items with groups and repeat counts
// expanded, shared by the writer (format.cpp) and the readers (read.cpp).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace records {

enum class Op : unsigned char {
    Integer,    // Iw
    Fixed,      // Fw.d
    Exponent,   // Ew.d
    General,    // Gw.d (read as Fw.d)
    Text,       // Aw, or A (width 0: the item's own length)
    Skip,       // nX
    Literal,    // 'text'
    NewRecord,  // /
};

struct LayoutItem {
    Op op;
    int width = 0;
    int digits = 0;
    std::string text;  // Literal only

    bool is_data() const { return op <= Op::Text; }
};

struct Layout {
    std::string source;
    std::vector<LayoutItem> items;
    // Where format control goes on when the list outlives the layout: the first item of the
    // last top-level group (with its repeat count), or 0 when there is none.
    std::size_t reversion = 0;
    // True when items[reversion..] holds a data descriptor (reversion can make progress).
    bool reversion_has_data = false;
};

// The parsed layout, cached by its string: each layout is parsed once.
// Throws FormatError when the layout is malformed.
const Layout& parse_layout(std::string_view layout);

// Every format error goes through here, with fixed wording.
[[noreturn]] void format_error(std::string_view layout, std::string_view what, std::size_t column = 0);

}  // namespace records
