#pragma once
// Reading records: fixed-layout reads by column and free-form (list-directed) reads.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "records/layout.h"  // FormatError: a malformed layout or a target of the wrong kind

namespace records {

// The outcome of one read; each caller decides what a missing or bad value means.
enum class ReadStatus { Ok, End, Error };

// A sequence of records (lines already stripped of '\n' and one trailing '\r').
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next record, or false at the end of the source.
    virtual bool next_line(std::string& line) = 0;
};

// A source over records held in memory (tests, internal reads).
class StringLines : public LineSource {
public:
    explicit StringLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool next_line(std::string& line) override {
        if (pos_ >= lines_.size()) return false;
        line = lines_[pos_++];
        return true;
    }
private:
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

// Where a value read goes: an integer, a single-precision real or a text.
class Target {
public:
    Target(int& v) : p_(&v) {}
    Target(float& v) : p_(&v) {}
    Target(std::string& v) : p_(&v) {}
    const std::variant<int*, float*, std::string*>& ref() const { return p_; }
private:
    std::variant<int*, float*, std::string*> p_;
};

template <class T>
std::vector<Target> targets_of(std::vector<T>& v) {
    return std::vector<Target>(v.begin(), v.end());
}

// A fixed-layout read: fields taken by column from the records of `source` under `layout`
// (Iw into int, Ew.d / Fw.d into float, Aw into string). A short record is padded with
// blanks, blanks inside a numeric field are ignored, an all-blank field is 0, a field
// without a decimal point has d implied decimals; '/' and reversion go on to the next record.
// End: the source ended before the first record was read or inside the list; Error: a field
// that is not a number of its kind (the targets before it are filled). Real fields take the
// exponent as E, D or Q with a sign, or as a sign alone ("1.5+02"); a number beyond single
// precision is an Error, one below it reads as 0. A without a width takes the rest of the
// record; Gw.d reads as Fw.d. After the last item the rest of the record is passed over.
ReadStatus read_fixed(LineSource& source, std::string_view layout, std::span<const Target> items);

inline ReadStatus read_fixed(LineSource& source, std::string_view layout,
                             std::initializer_list<Target> items) {
    return read_fixed(source, layout, std::span<const Target>(items.begin(), items.size()));
}

// A free-form read: begins at the next record, takes values separated by blanks, commas or
// tabs over as many records as needed, and skips the rest of the record of the last item.
// Integer items need integer syntax; only finite decimal numbers are accepted. As in Fortran
// list-directed input: two commas in a row leave a null value (its target keeps its value),
// "r*c" stands for r values c and "r*" for r null values, a '/' ends the read with the
// remaining targets unchanged (Ok), and a text item may be quoted ('a b' or "a b"); a quoted
// value is a text, so a number item that meets one is an Error.
// End: the source ended before every item had a value (the targets before are filled).
ReadStatus read_free(LineSource& source, std::span<const Target> items);

inline ReadStatus read_free(LineSource& source, std::initializer_list<Target> items) {
    return read_free(source, std::span<const Target>(items.begin(), items.size()));
}

// A finite decimal number (no nan, inf or hexadecimal); false when `text` is not one.
bool parse_real(std::string_view text, float& value);
bool parse_integer(std::string_view text, int& value);

}  // namespace records
