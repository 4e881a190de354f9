#pragma once
// Fortran-style formatted output driven by layout strings written as the file layouts give
// them, e.g. "(2I4,E11.4,I4,2E11.4)", "(/,' MASS BALANCE:',/)", "(10E10.4)".
//
// A layout is parsed once (and cached) into a plain list of items that both the writer and
// the readers (read.h) consume. One call is one WRITE statement: it returns the records
// (lines, without '\n') it produces. Supported: Iw, Fw.d, Ew.d, Aw, A, nX, quoted literals
// ('' inside), '/', repeat counts, parenthesised groups, reversion when the list outlives the
// layout, output stopping at the first data descriptor left without an item.
// An integer item may stand under Fw.d or Ew.d; Gw.d is for reading only. A number that does
// not fit fills its field with asterisks; negative zero is written without its sign.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/layout.h"  // FormatError: a malformed layout or an item of the wrong kind

namespace records {

// One output item: an integer, a real (single-precision values are carried exactly), or text.
class Value {
public:
    enum class Kind { Integer, Real, Text };
    Value(int v) : kind_(Kind::Integer), i_(v) {}
    Value(long v) : kind_(Kind::Integer), i_(v) {}
    Value(long long v) : kind_(Kind::Integer), i_(v) {}
    Value(short v) : kind_(Kind::Integer), i_(v) {}
    Value(unsigned v) : kind_(Kind::Integer), i_(v) {}
    Value(unsigned long v) : kind_(Kind::Integer), i_(static_cast<long long>(v)) {}
    Value(unsigned long long v) : kind_(Kind::Integer), i_(static_cast<long long>(v)) {}
    Value(float v) : kind_(Kind::Real), r_(v) {}
    Value(double v) : kind_(Kind::Real), r_(v) {}
    Value(const char* v) : kind_(Kind::Text), s_(v) {}
    Value(std::string_view v) : kind_(Kind::Text), s_(v) {}
    Value(const std::string& v) : kind_(Kind::Text), s_(v) {}

    Kind kind() const { return kind_; }
    long long integer() const { return i_; }
    double real() const { return r_; }
    const std::string& text() const { return s_; }

private:
    Kind kind_;
    long long i_ = 0;
    double r_ = 0.0;
    std::string s_;
};

// The records that one formatted WRITE of `items` under `layout` produces.
std::vector<std::string> format_records(std::string_view layout, std::span<const Value> items);

inline std::vector<std::string> format_records(std::string_view layout,
                                               std::initializer_list<Value> items = {}) {
    return format_records(layout, std::span<const Value>(items.begin(), items.size()));
}

// An internal write: the first record only (used to place numbers into given columns).
std::string format_line(std::string_view layout, std::span<const Value> items);

inline std::string format_line(std::string_view layout, std::initializer_list<Value> items = {}) {
    return format_line(layout, std::span<const Value>(items.begin(), items.size()));
}

// Items from a vector of numbers, for the many-values layouts ("(10E10.4)").
template <class T>
std::vector<Value> values_of(const std::vector<T>& v) {
    return std::vector<Value>(v.begin(), v.end());
}

// A free-form (list-directed) output record: one leading blank, the items separated by one
// blank, integers without padding, reals with 7 significant digits as C's "%.7G" writes them
// (trailing zeros and a trailing point dropped; the exponent form, "1.5E-05", when the
// rounded value lies below 1E-4 or from 1E+7 on), negative zero as 0, texts as they stand.
std::string format_free(std::span<const Value> items);

inline std::string format_free(std::initializer_list<Value> items) {
    return format_free(std::span<const Value>(items.begin(), items.size()));
}

// A free-form record built item by item: (FreeForm() << i << j << v).line().
class FreeForm {
public:
    FreeForm& operator<<(const Value& v);
    const std::string& line() const { return line_; }

private:
    std::string line_;
};

}  // namespace records
