/*
 * Parses one row of the data file into a ParsedRow, keeping no state between rows. parse_row pads
 * a copy of the row to 80 characters and picks a handler by the first letter; the handler checks
 * the code columns in that copy, while parse_reals takes the numbers from the line itself. The
 * result passes by value from helper to helper, and the first failed check ends the row, so the
 * order of the checks decides which outcome is reported.
 */
#include "prepare/rows.h"

#include "prepare/points.h"
#include "records/read.h"

namespace prepare {
namespace {

constexpr std::size_t TOKEN_WIDTH = 15;

bool is_separator(char c) { return c == ' ' || c == ','; }

// One token read as the (G15.0) field of a 15-character internal text.
bool read_token(std::string_view token, float& value) {
    // A longer token is refused, since a field of 15 characters would hold just the front part of
    // the number.
    if (token.size() > TOKEN_WIDTH) return false;
    records::StringLines field({std::string(token)});
    return records::read_fixed(field, "(G15.0)", {value}) == records::ReadStatus::Ok;
}

// The group digit of column 2 of the row text, read as one (80I1) field: a blank reads as 0.
// False when the character is not a digit.
bool read_group_digit(const std::string& text, int& digit) {
    // Needs a text of at least two characters, which the padding in row_text guarantees even for a
    // one-letter row.
    records::StringLines field({text.substr(1, 1)});
    return records::read_fixed(field, "(80I1)", {digit}) == records::ReadStatus::Ok && digit >= 0 && digit <= 9;
}

// The code, the copied flag and values already taken stay in the row, so the caller can still see
// what kind of row failed.
ParsedRow failed(ParsedRow r, RowOutcome outcome = RowOutcome::RowError) {
    r.outcome = outcome;
    return r;
}

// The `n` numbers after the comma in column `comma`; false on IERR.
bool take_values(std::string_view line, std::size_t comma, int n, ParsedRow& r) {
    // Numbers go into a local vector first, so a failure leaves r.values untouched. n must not
    // exceed 3, the size of that array.
    std::vector<float> values;
    if (!parse_reals(line, comma, n, values)) return false;
    for (int k = 0; k < n; ++k) r.values[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k)];
    return true;
}

// X, Y and a concentration (S, SS, SW, Bi): negative is a row error, above 1.0E9 the limit.
ParsedRow concentration_row(std::string_view line, std::size_t comma, ParsedRow r) {
    if (!take_values(line, comma, 3, r)) return failed(r);
    if (r.values[2] < 0.0f) return failed(r);
    // Exactly MAX_CONCENTRATION still passes.
    if (r.values[2] > MAX_CONCENTRATION) return failed(r, RowOutcome::ConcentrationTooLarge);
    return r;
}

ParsedRow e_row(std::string_view line, const std::string& text, ParsedRow r) {
    r.code = RowCode::HalfLife;
    // The comma of column 2 sits at index 1, so the 2 passed on is also the index where the
    // numbers begin.
    if (text[1] != ',' || !take_values(line, 2, 1, r)) return failed(r);
    return r;
}

ParsedRow n_row(std::string_view line, const std::string& text, ParsedRow r) {
    std::size_t comma = 2;
    r.code = RowCode::Background;
    // NS gives the same code as N. A blank in column 2 fails even with a comma in column 3,
    // because just W, S or a comma is accepted there.
    if (text[1] == 'W' || text[1] == 'S') {
        if (text[1] == 'W') r.code = RowCode::WaterBackground;
        if (text[2] != ',') return failed(r);
        comma = 3;
    } else if (text[1] != ',') {
        return failed(r);
    }
    if (!take_values(line, comma, 1, r)) return failed(r);
    return r;
}

ParsedRow a_row(std::string_view line, const std::string& text, ParsedRow r) {
    r.code = RowCode::Air;
    if (text[1] != ',' || !take_values(line, 2, 3, r)) return failed(r);
    return r;
}

ParsedRow q_row(std::string_view line, const std::string& text, ParsedRow r) {
    r.code = RowCode::QPoint;
    if (text[2] != ',' || !take_values(line, 3, 3, r)) return failed(r);
    if (r.values[2] < 0.0f) return failed(r);
    // The group comes after the numbers, so Q7 with a bad number is a plain row error, and Q7 with
    // three good ones is IndexTooLarge.
    if (!read_group_digit(text, r.group)) return failed(r);
    if (r.group > 4) return failed(r, RowOutcome::IndexTooLarge);
    return r;
}

ParsedRow s_row(std::string_view line, const std::string& text, ParsedRow r) {
    std::size_t comma = 2;
    r.code = RowCode::SPoint;
    if (text[1] == 'S' || text[1] == 'W') {
        if (text[1] == 'W') r.code = RowCode::WaterSample;
        if (text[2] != ',') return failed(r);
        comma = 3;
    } else if (text[1] != ',') {
        return failed(r);
    }
    return concentration_row(line, comma, r);
}

ParsedRow b_row(std::string_view line, const std::string& text, ParsedRow r) {
    r.code = RowCode::BPoint;
    if (text[2] != ',') return failed(r);
    // These rows return before the numbers are looked at, so whatever follows the comma is
    // accepted.
    if (text[1] == 'Q' || text[1] == 'C') {
        r.code = RowCode::BoundaryCode;
        return r;
    }
    r = concentration_row(line, 3, r);
    if (r.outcome != RowOutcome::Ok) return r;
    // Unlike in q_row, digits 5 to 9 pass here. A concentration above the limit is reported before
    // a bad digit.
    if (!read_group_digit(text, r.group)) return failed(r);
    return r;
}

}  // namespace

std::string row_text(std::string_view line) {
    std::string text(line.substr(0, std::min(line.size(), ROW_WIDTH)));
    text.resize(ROW_WIDTH, ' ');
    return text;
}

bool parse_reals(std::string_view line, std::size_t after, int n, std::vector<float>& values) {
    // After a failure the vector holds the numbers read before the bad one, so callers should use
    // it on success alone.
    values.clear();
    const std::size_t end = std::min(line.size(), ROW_WIDTH);
    // Limiting the start to the end of the text lets a line shorter than its code fail below
    // instead of being read past its end.
    std::size_t pos = std::min(after, end);
    for (int k = 0; k < n; ++k) {
        while (pos < end && is_separator(line[pos])) ++pos;
        if (pos >= end) return false;  // the text ends before the token
        // A token ending at column 80 is accepted if the line stops there or column 81 is a
        // separator; otherwise its remaining digits would be lost unnoticed.
        std::size_t stop = pos;
        while (stop < end && !is_separator(line[stop])) ++stop;
        // A token that reaches column 80 of a line that goes on was cut by the (A80) read.
        if (stop == ROW_WIDTH && line.size() > ROW_WIDTH && !is_separator(line[ROW_WIDTH])) return false;
        float value = 0.0f;
        if (!read_token(line.substr(pos, stop - pos), value)) return false;
        values.push_back(value);
        pos = stop;
    }
    return true;
}

ParsedRow parse_row(std::string_view line) {
    const std::string text = row_text(line);
    ParsedRow r;
    const char code = text[0];
    // Set before the dispatch so that a row that fails keeps the flag; an A row is parsed but not
    // marked.
    r.copied = code == 'E' || code == 'N' || code == 'Q' || code == 'S' || code == 'B';
    // Letters are matched in upper case; another first character, or an empty line, returns Other
    // with outcome Ok.
    switch (code) {
    case 'E': return e_row(line, text, r);
    case 'N': return n_row(line, text, r);
    case 'A': return a_row(line, text, r);
    case 'Q': return q_row(line, text, r);
    case 'S': return s_row(line, text, r);
    case 'B': return b_row(line, text, r);
    default: return r;
    }
}

}  // namespace prepare
