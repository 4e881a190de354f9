// The writer: walks the parsed layout, one item per data descriptor, and appends each field
// to the record it builds. Numbers are written from the decimal digits of std::to_chars with
// a fixed precision, which rounds the exact binary value correctly (an exact tie to even),
// as the Fortran run-time library does.
#include "records/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace records {

namespace {

// Room for the text of one field: on the stack for the usual sizes, on the heap beyond.
class FieldBuffer {
public:
    explicit FieldBuffer(std::size_t size) {
        if (size > sizeof local_) heap_.resize(size);
    }
    char* begin() { return heap_.empty() ? local_ : heap_.data(); }
    char* end() { return heap_.empty() ? local_ + sizeof local_ : heap_.data() + heap_.size(); }

private:
    char local_[128];
    std::vector<char> heap_;
};

void put_stars(std::string& out, int width) { out.append(static_cast<std::size_t>(width), '*'); }

// Precondition: `body` is a number without its sign. Appends it right-justified with its
// sign in `width`; when it is too long and `optional_zero` is set, the leading "0" of "0." is
// dropped first; a number that still does not fit becomes asterisks.
void put_number(std::string& out, bool negative, std::string_view body, bool optional_zero, int width) {
    const auto w = static_cast<std::size_t>(width);
    std::size_t len = body.size() + (negative ? 1 : 0);
    if (len > w && optional_zero) {
        body.remove_prefix(1);
        --len;
    }
    if (len > w) return put_stars(out, width);
    const std::size_t at = out.size();
    out.resize(at + w, ' ');
    char* const field = out.data() + at;
    if (negative) field[w - len] = '-';
    std::memcpy(field + (w - body.size()), body.data(), body.size());
}

// Precondition: x is not finite. Infinity and NaN as the Fortran run-time library writes them.
void put_non_finite(std::string& out, double x, int width) {
    const auto w = static_cast<std::size_t>(width);
    if (std::isnan(x)) {
        if (width < 3) return put_stars(out, width);
        out.append(w - 3, ' ');
        out += "NaN";
        return;
    }
    const bool negative = std::signbit(x);
    if (width < 3 || (negative && width < 4)) return put_stars(out, width);
    const std::string_view body = negative ? (width >= 9 ? "-Infinity" : "-Inf") : (width >= 8 ? "Infinity" : "Inf");
    out.append(w - body.size(), ' ');
    out.append(body);
}

// A value that prints with a minus sign: negative, but not negative zero.
bool minus_sign(double x) { return x < 0.0; }

// Iw: right-justified, asterisks when the number does not fit.
void put_integer(std::string& out, long long v, int width) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    put_number(out, false, std::string_view(digits, static_cast<std::size_t>(end - digits)), false, width);
}

// Fw.d: d decimals, correctly rounded from the exact binary value; Fw.0 keeps its point.
void put_fixed(std::string& out, double x, int width, int digits) {
    if (!std::isfinite(x)) return put_non_finite(out, x, width);
    // A double has at most 309 integer digits: the buffer takes the length the number needs.
    FieldBuffer buf(static_cast<std::size_t>(digits) + 320);
    char* end = std::to_chars(buf.begin(), buf.end(), std::fabs(x), std::chars_format::fixed, digits).ptr;
    if (digits == 0) *end++ = '.';
    const std::string_view body(buf.begin(), static_cast<std::size_t>(end - buf.begin()));
    const bool optional_zero = digits > 0 && body[0] == '0' && body[1] == '.';
    put_number(out, minus_sign(x), body, optional_zero, width);
}

// Precondition: p points at the exponent's sign in to_chars' scientific form, two or three
// digits ("+05", "-120"), which ends at `end`.
int exponent_of(const char* p, const char* end) {
    int e = (p[1] - '0') * 10 + (p[2] - '0');
    if (end - p == 4) e = e * 10 + (p[3] - '0');
    return p[0] == '-' ? -e : e;
}

// Precondition: a > 0 is finite, 1 <= d, and `room` holds at least d + 8 characters. Writes
// the first d digits of a, correctly rounded, to `digits` and returns the decimal exponent
// of the first (a rounds to d1.d2...dd times 10 to that power).
int rounded_digits(double a, std::size_t d, char* digits, char* room, char* room_end) {
    const char* const end =
        std::to_chars(room, room_end, a, std::chars_format::scientific, static_cast<int>(d) - 1).ptr;
    // room holds "d.ddde+XX", or "de+XX" for one digit.
    digits[0] = room[0];
    if (d > 1) std::memcpy(digits + 1, room + 2, d - 1);
    return exponent_of(room + (d > 1 ? d + 2 : 2), end);
}

// Ew.d: 0.ddddE+ee; a three-digit exponent is written +eee without the letter.
void put_exponent(std::string& out, double x, int width, int digits, std::string_view layout) {
    if (digits < 1) format_error(layout, "Ew.0 cannot be written");
    if (!std::isfinite(x)) return put_non_finite(out, x, width);
    const auto d = static_cast<std::size_t>(digits);
    // The body "0.dddd" and its exponent (at most d + 6 characters), then room for to_chars.
    FieldBuffer buf(2 * d + 16);
    char* const body = buf.begin();
    body[0] = '0';
    body[1] = '.';
    char* p = body + 2;
    int exponent = 0;
    if (x == 0.0)
        std::memset(p, '0', d);
    else
        exponent = rounded_digits(std::fabs(x), d, p, body + d + 8, buf.end()) + 1;
    p += d;
    const int magnitude = std::abs(exponent);
    if (magnitude > 999) return put_stars(out, width);
    if (magnitude <= 99) *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    if (magnitude > 99) *p++ = static_cast<char>('0' + magnitude / 100);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
    put_number(out, minus_sign(x), std::string_view(body, static_cast<std::size_t>(p - body)), true, width);
}

// Aw: the leftmost w characters, padded on the right; A alone: the text as it is.
void put_text(std::string& out, const std::string& s, int width) {
    if (width == 0) {
        out += s;
        return;
    }
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = std::min(s.size(), w);
    out.append(s, 0, n);
    out.append(w - n, ' ');
}

[[noreturn]] void wrong_kind(std::string_view layout, std::size_t index, std::string_view what) {
    format_error(layout, "item " + std::to_string(index + 1) + " is " + std::string(what));
}

// One data item under its descriptor. Integers are accepted for real descriptors.
void put_item(std::string& out, const LayoutItem& d, const Value& v, std::size_t index, std::string_view layout) {
    switch (d.op) {
    case Op::Integer:
        if (v.kind() != Value::Kind::Integer) wrong_kind(layout, index, "not an integer for Iw");
        return put_integer(out, v.integer(), d.width);
    case Op::Fixed:
    case Op::Exponent: {
        if (v.kind() == Value::Kind::Text) wrong_kind(layout, index, "a text for a real descriptor");
        const double x = v.kind() == Value::Kind::Real ? v.real() : static_cast<double>(v.integer());
        if (d.op == Op::Fixed) return put_fixed(out, x, d.width, d.digits);
        return put_exponent(out, x, d.width, d.digits, layout);
    }
    case Op::General:
        format_error(layout, "Gw.d is for reading only");
    case Op::Text:
        if (v.kind() != Value::Kind::Text) wrong_kind(layout, index, "a number for Aw");
        return put_text(out, v.text(), d.width);
    default:
        format_error(layout, "an internal error");
    }
}

// The steps of one WRITE (see walk_layout): the records so far and the one being built,
// whose positions skipped by nX become blanks only when text follows them.
class Writer {
public:
    Writer(std::string_view layout, std::span<const Value> items) : layout_(layout), items_(items) {}

    bool data(const LayoutItem& d, std::size_t k) {
        pad();
        put_item(text_, d, items_[k], k, layout_);
        column_ = text_.size();
        return true;
    }
    bool control(const LayoutItem& d) {
        if (d.op == Op::Literal) {
            pad();
            text_ += d.text;
            column_ = text_.size();
        } else if (d.op == Op::Skip) {
            column_ += static_cast<std::size_t>(d.width);
        } else {
            end_record();
        }
        return true;
    }
    bool reversion() {
        end_record();
        return true;
    }
    std::vector<std::string> finish() {
        end_record();
        return std::move(records_);
    }

private:
    void pad() {
        if (text_.size() < column_) text_.resize(column_, ' ');
    }
    // The next record starts with room for as much as this one held.
    void end_record() {
        const std::size_t size = text_.size();
        records_.push_back(std::move(text_));
        text_ = std::string();
        text_.reserve(size);
        column_ = 0;
    }

    std::string_view layout_;
    std::span<const Value> items_;
    std::vector<std::string> records_;
    std::string text_;
    std::size_t column_ = 0;
};

// A real in the form of C's "%.7G" (negative zero as 0).
void put_free_real(std::string& out, double x) {
    if (x == 0.0) x = 0.0;
    char text[40];
    const char* const end = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 7).ptr;
    for (const char* c = text; c < end; ++c) out += (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 'a' + 'A') : *c;
}

}  // namespace

std::vector<std::string> format_records(std::string_view layout_text, std::span<const Value> items) {
    const Layout& layout = parse_layout(layout_text);
    Writer writer(layout_text, items);
    walk_layout(layout, items.size(), writer);
    return writer.finish();
}

std::string format_line(std::string_view layout, std::span<const Value> items) {
    return format_records(layout, items).front();
}

FreeForm& FreeForm::operator<<(const Value& v) {
    line_ += ' ';
    switch (v.kind()) {
    case Value::Kind::Integer: {
        char digits[24];
        line_.append(digits, std::to_chars(digits, digits + sizeof digits, v.integer()).ptr);
        break;
    }
    case Value::Kind::Real:
        put_free_real(line_, v.real());
        break;
    case Value::Kind::Text:
        line_ += v.text();
        break;
    }
    return *this;
}

std::string format_free(std::span<const Value> items) {
    FreeForm line;
    for (const Value& v : items) line << v;
    return line.line();
}

}  // namespace records
