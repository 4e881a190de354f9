// The formatter as it was before it took its digits from std::to_chars: every number through
// snprintf. Kept for the benchmark only, to measure the new one against it and to check
// that both write the same bytes.
#include "old_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "records/layout.h"

namespace old_format {

using records::format_error;
using records::LayoutItem;
using records::Op;
using records::Value;
using records::parse_layout;
using records::Layout;

namespace {

std::string stars(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

// Right-justifies `body` (with its sign) in `width`; when it is one too long and
// `optional_zero` is set, the leading "0" of "0." is dropped; otherwise asterisks.
std::string fit(bool negative, std::string body, bool optional_zero, int width) {
    std::size_t len = body.size() + (negative ? 1 : 0);
    if (len > static_cast<std::size_t>(width) && optional_zero) {
        body.erase(0, 1);
        --len;
    }
    if (len > static_cast<std::size_t>(width)) return stars(width);
    std::string out(static_cast<std::size_t>(width) - len, ' ');
    if (negative) out += '-';
    return out + body;
}

// Infinity and NaN as the Fortran run-time library writes them.
std::string non_finite(double x, int width) {
    if (std::isnan(x)) return width < 3 ? stars(width) : std::string(width - 3, ' ') + "NaN";
    const bool negative = std::signbit(x);
    if (width < 3 || (negative && width < 4)) return stars(width);
    std::string body = negative ? (width >= 9 ? "-Infinity" : "-Inf") : (width >= 8 ? "Infinity" : "Inf");
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

// A value that prints with a minus sign: negative, but not negative zero.
bool minus_sign(double x) { return x < 0.0; }

// Iw: right-justified, asterisks when the number does not fit.
std::string write_integer(long long v, int width) {
    std::string s = std::to_string(v);
    if (s.size() > static_cast<std::size_t>(width)) return stars(width);
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// Fw.d: d decimals, correctly rounded from the exact binary value.
std::string write_fixed(double x, int width, int digits) {
    if (!std::isfinite(x)) return non_finite(x, width);
    const double a = std::fabs(x);
    // A double may have up to 309 integer digits: the buffer takes the length it needs.
    const int n = std::snprintf(nullptr, 0, "%#.*f", digits, a);
    std::string body(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(body.data(), body.size(), "%#.*f", digits, a);
    body.pop_back();
    const bool optional_zero = digits > 0 && body.size() > 1 && body[0] == '0' && body[1] == '.';
    return fit(minus_sign(x), std::move(body), optional_zero, width);
}

// Ew.d: 0.ddddE+ee; a three-digit exponent is written +eee without the letter.
std::string write_exponent(double x, int width, int digits, std::string_view layout) {
    if (digits < 1) format_error(layout, "Ew.0 cannot be written");
    if (!std::isfinite(x)) return non_finite(x, width);
    std::string mantissa;
    int exponent = 0;
    if (x == 0.0) {
        mantissa.assign(static_cast<std::size_t>(digits), '0');
    } else {
        std::vector<char> buf(static_cast<std::size_t>(digits) + 32);
        std::snprintf(buf.data(), buf.size(), "%.*e", digits - 1, std::fabs(x));
        // buf is "d.ddde+XX" (or "de+XX" when digits is 1).
        const char* e = buf.data();
        while (*e != 'e') {
            if (*e != '.') mantissa += *e;
            ++e;
        }
        exponent = std::atoi(e + 1) + 1;
    }
    const int magnitude = std::abs(exponent);
    if (magnitude > 999) return stars(width);
    char exp_text[8];
    if (magnitude <= 99)
        std::snprintf(exp_text, sizeof exp_text, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
    else
        std::snprintf(exp_text, sizeof exp_text, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
    return fit(minus_sign(x), "0." + mantissa + exp_text, true, width);
}

// Aw: the leftmost w characters, padded on the right; A alone: the text as it is.
std::string write_text(const std::string& s, int width) {
    if (width == 0) return s;
    std::string out = s.substr(0, static_cast<std::size_t>(width));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

[[noreturn]] void wrong_kind(std::string_view layout, std::size_t index, std::string_view what) {
    format_error(layout, "item " + std::to_string(index + 1) + " is " + std::string(what));
}

// One data item under its descriptor. Integers are accepted for real descriptors.
std::string write_item(const LayoutItem& d, const Value& v, std::size_t index, std::string_view layout) {
    switch (d.op) {
    case Op::Integer:
        if (v.kind() != Value::Kind::Integer) wrong_kind(layout, index, "not an integer for Iw");
        return write_integer(v.integer(), d.width);
    case Op::Fixed:
    case Op::Exponent: {
        if (v.kind() == Value::Kind::Text) wrong_kind(layout, index, "a text for a real descriptor");
        const double x = v.kind() == Value::Kind::Real ? v.real() : static_cast<double>(v.integer());
        return d.op == Op::Fixed ? write_fixed(x, d.width, d.digits)
                                 : write_exponent(x, d.width, d.digits, layout);
    }
    case Op::General:
        format_error(layout, "Gw.d is for reading only");
    case Op::Text:
        if (v.kind() != Value::Kind::Text) wrong_kind(layout, index, "a number for Aw");
        return write_text(v.text(), d.width);
    default:
        format_error(layout, "an internal error");
    }
}

// One record being built; positions skipped by nX become blanks only when text follows.
struct RecordBuilder {
    std::string text;
    std::size_t column = 0;

    void put(const std::string& s) {
        if (text.size() < column) text.resize(column, ' ');
        text.replace(column, std::min(s.size(), text.size() - column), s);
        column += s.size();
    }
};

}  // namespace

std::vector<std::string> format_records(std::string_view layout_text, std::span<const Value> items) {
    const Layout& layout = parse_layout(layout_text);
    std::vector<std::string> records;
    RecordBuilder record;
    std::size_t next = 0;
    std::size_t k = 0;
    for (;;) {
        if (k == layout.items.size()) {
            if (next == items.size()) break;
            if (!layout.reversion_has_data) format_error(layout_text, "more items than data descriptors");
            records.push_back(std::move(record.text));
            record = RecordBuilder{};
            k = layout.reversion;
            continue;
        }
        const LayoutItem& d = layout.items[k++];
        if (d.is_data()) {
            if (next == items.size()) break;
            record.put(write_item(d, items[next], next, layout_text));
            ++next;
        } else if (d.op == Op::Literal) {
            record.put(d.text);
        } else if (d.op == Op::Skip) {
            record.column += static_cast<std::size_t>(d.width);
        } else {
            records.push_back(std::move(record.text));
            record = RecordBuilder{};
        }
    }
    records.push_back(std::move(record.text));
    return records;
}

}  // namespace old_format
