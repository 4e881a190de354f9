// The layout parser: one loop over the layout string that appends items to a flat list,
// expanding repeat counts and groups as it closes them.
#include "records/layout.h"

#include <cctype>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace records {

// Columns are 1-based, so the default of 0 can mean that no position is known, and the message
// then leaves it out.
void format_error(std::string_view layout, std::string_view what, std::size_t column) {
    std::string message = "format error: ";
    message += what;
    message += " in layout \"";
    message += layout;
    message += "\"";
    if (column > 0) message += " at column " + std::to_string(column);
    throw FormatError(message);
}

namespace {

// Limits the list after expansion, since nested counts multiply: in "(1000(1000I4))" the inner
// count yields 1000 items, and repeat_tail refuses the outer one because 1000 * 1000 exceeds the
// limit.
constexpr std::size_t max_items = 100000;
constexpr int max_number = 100000;

// Serves for one parse: parse() moves items_ out at the end. The text is only viewed, so it must
// outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    Layout parse() {
        Layout out;
        out.source = std::string(s_);
        skip_blanks();
        if (i_ >= s_.size() || s_[i_] != '(') fail("a layout must begin with '('");
        // The stack of open groups starts with the outer parenthesis at item 0; the loop ends when
        // its ')' is popped.
        std::vector<Open> open{{0, 1}};
        ++i_;
        std::size_t last_group = 0;
        while (!open.empty()) {
            skip_separators();
            if (i_ >= s_.size()) fail("missing ')'");
            const std::size_t at = i_;
            // -1 stands for no count, which must stay distinct from a written 1: "1I4" is
            // accepted, but a 1 before ')' or a literal is an error.
            const int count = std::isdigit(uc(s_[i_])) ? number() : -1;
            if (count == 0) fail("a zero repeat count", at + 1);
            skip_blanks();
            if (i_ >= s_.size()) fail("missing ')'");
            const char c = static_cast<char>(std::toupper(uc(s_[i_])));
            const int repeat = count < 0 ? 1 : count;
            if (c == '(') {
                open.push_back({items_.size(), repeat});
                // Two open levels mean a group directly inside the outer parentheses. Deeper
                // groups leave the mark alone and a later top-level group replaces it:
                // "(2I4,3(I2,F5.1))" gives 2, the index of the first I2.
                if (open.size() == 2) last_group = items_.size();
                ++i_;
            } else if (c == ')') {
                if (count >= 0) fail("a repeat count without a descriptor", at + 1);
                const Open group = open.back();
                open.pop_back();
                ++i_;
                repeat_tail(group.start, group.repeat);
            } else if (c == '\'' || c == '"') {
                if (count >= 0) fail("a repeat count before a literal", at + 1);
                push({Op::Literal, 0, 0, literal()});
            } else if (c == '/') {
                ++i_;
                for (int k = 0; k < repeat; ++k) push({Op::NewRecord, 0, 0, {}});
            } else if (c == 'X') {
                ++i_;
                // The count becomes the width of a single item, so 5X is one skip of 5 columns and
                // a bare X skips one.
                push({Op::Skip, repeat, 0, {}});
            } else if (c == 'I' || c == 'F' || c == 'E' || c == 'G' || c == 'A') {
                ++i_;
                LayoutItem item = descriptor(c, at);
                for (int k = 0; k < repeat; ++k) push(item);
            } else {
                fail("an unknown descriptor", i_ + 1);
            }
        }
        skip_blanks();
        if (i_ != s_.size()) fail("text after the closing ')'", i_ + 1);
        out.items = std::move(items_);
        // Still a valid index after expansion, because copies are only appended behind the group
        // they repeat.
        out.reversion = last_group;
        // Without a data descriptor from here on, walk_layout would revert forever with items
        // left; the flag lets it raise an error instead.
        for (std::size_t k = out.reversion; k < out.items.size(); ++k)
            if (out.items[k].is_data()) out.reversion_has_data = true;
        return out;
    }

private:
    struct Open {
        // An index, since growth of items_ would invalidate an iterator.
        std::size_t start;
        int repeat;
    };

    // The cctype functions are undefined for negative char values other than EOF, hence the
    // conversion.
    static unsigned char uc(char c) { return static_cast<unsigned char>(c); }

    [[noreturn]] void fail(std::string_view what, std::size_t column = 0) const {
        format_error(s_, what, column);
    }

    void skip_blanks() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    void skip_separators() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == ',')) ++i_;
    }

    // Precondition: s_[i_] is a digit. Reads an unsigned number (blanks not allowed inside).
    int number() {
        long long v = 0;
        while (i_ < s_.size() && std::isdigit(uc(s_[i_]))) {
            v = v * 10 + (s_[i_] - '0');
            // Checked at each digit, so v never passes 1000009 and cannot overflow however long
            // the number is.
            if (v > max_number) fail("a number too large", i_ + 1);
            ++i_;
        }
        return static_cast<int>(v);
    }

    // Precondition: s_[i_] is the opening quote. Reads up to the closing quote.
    std::string literal() {
        QuotedText q = scan_quoted(s_, i_);
        if (!q.closed) fail("an unterminated literal", i_ + 1);
        i_ = q.end;
        return std::move(q.text);
    }

    // Precondition: the letter of I, F, E, G or A has just been consumed. Reads w and .d.
    LayoutItem descriptor(char c, std::size_t at) {
        LayoutItem item{c == 'I'   ? Op::Integer
                        : c == 'F' ? Op::Fixed
                        : c == 'E' ? Op::Exponent
                        : c == 'G' ? Op::General
                                   : Op::Text,
                        0, 0, {}};
        const bool has_width = i_ < s_.size() && std::isdigit(uc(s_[i_]));
        if (!has_width) {
            if (c != 'A') fail("a descriptor without a width", at + 1);
            // Width 0 marks a bare A, which is why a written zero width is refused below.
            return item;
        }
        item.width = number();
        if (item.width == 0) fail("a zero width", at + 1);
        const bool real = c == 'F' || c == 'E' || c == 'G';
        if (real) {
            if (i_ >= s_.size() || s_[i_] != '.') fail("a real descriptor without .d", at + 1);
            ++i_;
            if (i_ >= s_.size() || !std::isdigit(uc(s_[i_]))) fail("a real descriptor without .d", at + 1);
            item.digits = number();
        } else if (i_ < s_.size() && s_[i_] == '.') {
            fail("an unsupported descriptor form", at + 1);
        }
        return item;
    }

    void push(LayoutItem item) {
        if (items_.size() >= max_items) fail("a layout too long");
        items_.push_back(std::move(item));
    }

    // Precondition: items_[start..] is a group just closed. Appends repeat-1 more copies.
    void repeat_tail(std::size_t start, int repeat) {
        // A copy is needed because push may reallocate items_ while the group is being read.
        const std::vector<LayoutItem> group(items_.begin() + static_cast<std::ptrdiff_t>(start), items_.end());
        if (group.size() * static_cast<std::size_t>(repeat) > max_items) fail("a layout too long");
        for (int k = 1; k < repeat; ++k)
            for (const LayoutItem& item : group) push(item);
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::vector<LayoutItem> items_;
};

}  // namespace

// Precondition: start < s.size(). The doubled quote is tested before the closing one, so 'it''s'
// yields it's.
QuotedText scan_quoted(std::string_view s, std::size_t start) {
    const char quote = s[start];
    QuotedText q;
    std::size_t i = start + 1;
    while (i < s.size()) {
        if (s[i] != quote) {
            q.text += s[i++];
        } else if (i + 1 < s.size() && s[i + 1] == quote) {
            q.text += quote;
            i += 2;
        } else {
            q.end = i + 1;
            q.closed = true;
            return q;
        }
    }
    q.end = s.size();
    return q;
}

namespace {

// Transparent lookup lets find take a string_view without building a std::string for each call.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// The returned reference stays good until the cache is destroyed at program exit: entries are
// never erased, and the unique_ptr keeps each Layout in place when the map rehashes. A malformed
// layout throws before it is stored, so it is parsed again on the next call.
const Layout& parse_layout(std::string_view layout) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<const Layout>, TextHash, std::equal_to<>> cache;
    // Held during the parse as well, so two threads asking for the same new layout do not both
    // parse it.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(layout);
    if (found != cache.end()) return *found->second;
    auto parsed = std::make_unique<const Layout>(Parser(layout).parse());
    // Taken before the move below, which leaves parsed null.
    const Layout& result = *parsed;
    cache.emplace(std::string(layout), std::move(parsed));
    return result;
}

}  // namespace records
