#pragma once
// The parsed form of a layout string: a flat list of items with groups and repeat counts
// expanded, and the one walk over it that the writer (format.cpp) and the fixed-layout
// reader (read.cpp) share.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// A malformed layout, or an item of the wrong kind for its descriptor: a programming error.
class FormatError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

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

// One transfer of `count` items under `layout`, in the order of the Fortran rules:
//   steps.data(item, k)   a data descriptor that takes item k (0-based);
//   steps.control(item)   a literal, nX or '/';
//   steps.reversion()     the layout is used up with items left: a new record begins and
//                         the walk goes on at layout.reversion.
// The walk ends at the first data descriptor left without an item, or at the end of the
// layout once every item is taken. A step that returns false ends it at once (the walk then
// returns false). Items left that no data descriptor can take are a FormatError.
template <class Steps>
bool walk_layout(const Layout& layout, std::size_t count, Steps& steps) {
    std::size_t next = 0;
    std::size_t k = 0;
    for (;;) {
        if (k == layout.items.size()) {
            if (next == count) return true;
            if (!layout.reversion_has_data) format_error(layout.source, "more items than data descriptors");
            if (!steps.reversion()) return false;
            k = layout.reversion;
            continue;
        }
        const LayoutItem& item = layout.items[k++];
        if (item.is_data()) {
            if (next == count) return true;
            if (!steps.data(item, next)) return false;
            ++next;
        } else if (!steps.control(item)) {
            return false;
        }
    }
}

// A quoted text that begins at s[start], the opening quote (' or "): its characters up to
// the matching closing quote, a doubled quote standing for one. `end` is the position after
// the closing quote, or s.size() when there is none (`closed` false). Layout literals and
// quoted free-form values both use it; each decides what a missing closing quote means.
struct QuotedText {
    std::string text;
    std::size_t end = 0;
    bool closed = false;
};
QuotedText scan_quoted(std::string_view s, std::size_t start);

}  // namespace records
