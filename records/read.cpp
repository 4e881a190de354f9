// The readers: fixed-layout reads by column over the parsed layout, and free-form reads of
// values separated by blanks, commas or tabs.
#include "records/read.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "records/layout.h"

namespace records {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Room for the text of a number: on the stack for the usual lengths, on the heap beyond.
class TextBuffer {
public:
    explicit TextBuffer(std::size_t size) {
        if (size > sizeof local_) heap_.resize(size);
    }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    char* begin() { return heap_.empty() ? local_ : heap_.data(); }
    char* end() { return heap_.empty() ? local_ + sizeof local_ : heap_.data() + heap_.size(); }

private:
    char local_[64];
    std::string heap_;
};

// Precondition: `s` holds no blanks. A real as Fortran reads it: [sign] digits [. digits]
// [exponent], the exponent as E, D or Q with an optional sign, or a sign alone ("1.5+02").
// Without a decimal point the last `implied` digits are decimals. A sign or point alone is 0
// when `lone_sign_is_zero`. Only finite results; an underflow gives 0.
bool convert_real(std::string_view s, int implied, bool lone_sign_is_zero, float& value) {
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t mantissa_start = i;
    long long scale = 0;  // value = digits * 10^scale
    bool point = false;
    std::size_t mantissa_digits = 0;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            ++mantissa_digits;
            if (point) --scale;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (mantissa_digits == 0) {
        if (!lone_sign_is_zero || i != s.size()) return false;
        value = 0.0f;
        return true;
    }
    const std::string_view mantissa = s.substr(mantissa_start, i - mantissa_start);
    if (!point) scale -= implied;
    if (i < s.size()) {
        const char c = s[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') ++i;
        else if (c != '+' && c != '-') return false;
        bool exp_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exp_negative = s[i++] == '-';
        if (i == s.size()) return false;
        long long e = 0;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return false;
            if (e < 1000000) e = e * 10 + (s[i] - '0');
        }
        scale += exp_negative ? -e : e;
    }
    // The significant digits: from the first that is not 0 (leading zeros do not count
    // towards the magnitude).
    std::size_t first = 0;
    while (first < mantissa.size() && (mantissa[first] == '0' || mantissa[first] == '.')) ++first;
    if (first == mantissa.size()) {
        value = negative ? -0.0f : 0.0f;
        return true;
    }
    std::size_t significant = 0;
    for (std::size_t k = first; k < mantissa.size(); ++k)
        if (is_digit(mantissa[k])) ++significant;
    const long long magnitude = static_cast<long long>(significant) + scale;  // 10^(m-1) <= v < 10^m
    if (magnitude > 40) return false;
    if (magnitude < -50) {
        value = negative ? -0.0f : 0.0f;
        return true;
    }
    // "[-]digits" "e" scale, for the correctly rounded conversion of from_chars.
    TextBuffer text(significant + 32);
    char* p = text.begin();
    if (negative) *p++ = '-';
    for (std::size_t k = first; k < mantissa.size(); ++k)
        if (is_digit(mantissa[k])) *p++ = mantissa[k];
    *p++ = 'e';
    p = std::to_chars(p, text.end(), scale).ptr;
    float v = 0.0f;
    const auto result = std::from_chars(text.begin(), p, v);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) return false;
        v = negative ? -0.0f : 0.0f;
    } else if (result.ec != std::errc() || result.ptr != p) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

// Precondition: `s` holds no blanks. [sign] digits, within the range of int.
bool convert_integer(std::string_view s, int& value) {
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// A numeric field without its blanks (blanks inside a numeric field are ignored).
class PackedField {
public:
    explicit PackedField(std::string_view field) : text_(field.size()) {
        char* const out = text_.begin();
        std::size_t n = 0;
        for (char c : field)
            if (!is_blank(c)) out[n++] = c;
        view_ = std::string_view(out, n);
    }
    std::string_view view() const { return view_; }

private:
    TextBuffer text_;
    std::string_view view_;
};

[[noreturn]] void wrong_target(std::string_view layout, std::size_t index, std::string_view what) {
    format_error(layout, "target " + std::to_string(index + 1) + " is " + std::string(what));
}

// One field of `width` columns, of which the record holds `field` (the rest is blanks),
// under its descriptor into its target. False when the field is not a number of its kind
// (the target is then left as it was).
bool read_field(const LayoutItem& d, std::string_view field, std::size_t width, const Target& target,
                std::size_t index, std::string_view layout) {
    const auto& ref = target.ref();
    if (d.op == Op::Text) {
        std::string* const* s = std::get_if<std::string*>(&ref);
        if (s == nullptr) wrong_target(layout, index, "not a text for Aw");
        (*s)->assign(field);
        (*s)->resize(width, ' ');
        return true;
    }
    const PackedField packed_field(field);
    const std::string_view packed = packed_field.view();
    if (d.op == Op::Integer) {
        int* const* p = std::get_if<int*>(&ref);
        if (p == nullptr) wrong_target(layout, index, "not an integer for Iw");
        if (packed.empty()) {
            **p = 0;
            return true;
        }
        return convert_integer(packed, **p);
    }
    float* const* p = std::get_if<float*>(&ref);
    if (p == nullptr) wrong_target(layout, index, "not a real for a real descriptor");
    if (packed.empty()) {
        **p = 0.0f;
        return true;
    }
    return convert_real(packed, d.digits, true, **p);
}

}  // namespace

bool parse_real(std::string_view text, float& value) {
    const std::string_view s = trim(text);
    if (s.empty()) return false;
    for (char c : s)
        if (is_blank(c)) return false;
    return convert_real(s, 0, false, value);
}

bool parse_integer(std::string_view text, int& value) {
    const std::string_view s = trim(text);
    for (char c : s)
        if (is_blank(c)) return false;
    return convert_integer(s, value);
}

namespace {

// The steps of one fixed-layout READ (see walk_layout): fields taken by column from the
// current record, which '/' and reversion replace by the next one.
class FixedReader {
public:
    FixedReader(LineSource& source, std::string_view layout, std::span<const Target> items)
        : source_(source), layout_(layout), items_(items) {}

    // The first record; false when the source has none.
    bool start() { return next_record(); }
    ReadStatus status() const { return status_; }

    bool data(const LayoutItem& d, std::size_t k) {
        std::size_t width = static_cast<std::size_t>(d.width);
        if (width == 0) width = column_ < record_.size() ? record_.size() - column_ : 0;
        const std::string_view field =
            column_ < record_.size() ? std::string_view(record_).substr(column_, width) : std::string_view();
        column_ += width;
        if (read_field(d, field, width, items_[k], k, layout_)) return true;
        status_ = ReadStatus::Error;
        return false;
    }
    bool control(const LayoutItem& d) {
        if (d.op == Op::Skip) {
            column_ += static_cast<std::size_t>(d.width);
            return true;
        }
        if (d.op == Op::NewRecord) return next_record();
        format_error(layout_, "a literal cannot be read");
    }
    bool reversion() { return next_record(); }

private:
    bool next_record() {
        column_ = 0;
        if (source_.next_line(record_)) return true;
        status_ = ReadStatus::End;
        return false;
    }

    LineSource& source_;
    std::string_view layout_;
    std::span<const Target> items_;
    std::string record_;
    std::size_t column_ = 0;
    ReadStatus status_ = ReadStatus::Ok;
};

}  // namespace

ReadStatus read_fixed(LineSource& source, std::string_view layout_text, std::span<const Target> items) {
    const Layout& layout = parse_layout(layout_text);
    FixedReader reader(source, layout_text, items);
    if (!reader.start()) return ReadStatus::End;
    walk_layout(layout, items.size(), reader);
    return reader.status();
}

namespace {

// The values of free-form records, one at a time: separators are blanks, tabs and commas
// (two commas in a row leave a null value, which keeps its target unchanged), "r*c" repeats
// c r times ("r*" is r null values), and a '/' ends the read with the remaining targets
// unchanged.
class FreeValues {
public:
    explicit FreeValues(LineSource& source) : source_(source) {}

    // True when the value last returned was a quoted text (a text, never a number).
    bool quoted() const { return quoted_; }

    enum class Kind { Value, Null, Slash, End };

    // The next value: Value (text in `token`), Null, Slash or End (the source is exhausted).
    Kind next(std::string& token) {
        quoted_ = false;
        if (repeat_left_ > 0) {
            --repeat_left_;
            token = repeat_token_;
            return repeat_null_ ? Kind::Null : Kind::Value;
        }
        for (;;) {
            if (!have_record_) {
                if (!source_.next_line(record_)) return Kind::End;
                have_record_ = true;
                pos_ = 0;
                // The end of a record separates like a blank: a comma that begins the next
                // one still belongs to the value before it.
            }
            while (pos_ < record_.size() && is_blank(record_[pos_])) ++pos_;
            if (pos_ >= record_.size()) {
                have_record_ = false;
                continue;
            }
            const char c = record_[pos_];
            if (c == ',') {
                ++pos_;
                if (after_value_) {
                    after_value_ = false;
                    continue;
                }
                return Kind::Null;
            }
            if (c == '/') return Kind::Slash;
            std::string item = take_token();
            after_value_ = true;
            const std::size_t star = item.find('*');
            if (star != std::string::npos && star > 0 && all_digits(item.substr(0, star))) {
                int count = 0;
                if (!convert_integer(item.substr(0, star), count) || count < 1) {
                    token = item;
                    return Kind::Value;  // not a number: the caller reports it
                }
                repeat_token_ = item.substr(star + 1);
                repeat_null_ = repeat_token_.empty();
                repeat_left_ = count - 1;
                token = repeat_token_;
                return repeat_null_ ? Kind::Null : Kind::Value;
            }
            token = item;
            return Kind::Value;
        }
    }

private:
    static bool all_digits(std::string_view s) {
        for (char c : s)
            if (!is_digit(c)) return false;
        return !s.empty();
    }

    // Precondition: record_[pos_] starts a value. A quoted text keeps its blanks and commas;
    // without its closing quote it takes the rest of the record.
    std::string take_token() {
        std::string out;
        const char c = record_[pos_];
        if (c == '\'' || c == '"') {
            quoted_ = true;
            QuotedText q = scan_quoted(record_, pos_);
            pos_ = q.end;
            return std::move(q.text);
        }
        while (pos_ < record_.size() && !is_blank(record_[pos_]) && record_[pos_] != ',' && record_[pos_] != '/')
            out += record_[pos_++];
        return out;
    }

    LineSource& source_;
    std::string record_;
    bool have_record_ = false;
    std::size_t pos_ = 0;
    bool after_value_ = false;
    int repeat_left_ = 0;
    std::string repeat_token_;
    bool repeat_null_ = false;
    bool quoted_ = false;
};

// One free-form value into its target; false when it is not a value of the target's kind.
bool assign_free(const std::string& token, const Target& target) {
    return std::visit(
        [&](auto* p) -> bool {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, int>) {
                return convert_integer(token, *p);
            } else if constexpr (std::is_same_v<T, float>) {
                return convert_real(token, 0, false, *p);
            } else {
                *p = token;
                return true;
            }
        },
        target.ref());
}

}  // namespace

ReadStatus read_free(LineSource& source, std::span<const Target> items) {
    std::string token;
    if (items.empty()) return source.next_line(token) ? ReadStatus::Ok : ReadStatus::End;
    FreeValues values(source);
    for (const Target& target : items) {
        switch (values.next(token)) {
        case FreeValues::Kind::End:
            return ReadStatus::End;
        case FreeValues::Kind::Slash:
            return ReadStatus::Ok;
        case FreeValues::Kind::Null:
            break;
        case FreeValues::Kind::Value:
            if (values.quoted() && !std::holds_alternative<std::string*>(target.ref())) return ReadStatus::Error;
            if (!assign_free(token, target)) return ReadStatus::Error;
            break;
        }
    }
    return ReadStatus::Ok;
}

}  // namespace records
