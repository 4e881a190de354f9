#pragma once
// The rows of the user's data file: a title row, then coded rows of at most 80 characters
// (a longer line is cut at column 80, a shorter one counts as filled with blanks). Column 1
// holds the code letter: one letter and a comma in column 2 (E, N, A, S), or two characters
// and a comma in column 3 (NS, NW, SS, SW, Qi and Bi with the group digit i in column 2, BQ,
// BC). The text after the comma holds the row's numbers, separated by blanks or commas.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace prepare {

inline constexpr std::size_t ROW_WIDTH = 80;

// The row as (A80) reads and writes it: cut or blank-padded to 80 characters.
std::string row_text(std::string_view line);

// PARSE_REALS: `n` numbers from the text of `line` that begins after column `after` (the
// code's comma) and ends at column 80. Blanks and commas separate the numbers (several in
// a row are one separator); each number is read as a 15-character (G15.0) field. False when
// the text ends before the n-th number, or a number is not a finite decimal number, is
// longer than 15 characters, or is cut by column 80 (the line goes on without a separator).
// Text after the n-th number is not examined.
bool parse_reals(std::string_view line, std::size_t after, int n, std::vector<float>& values);

enum class RowCode {
    Other,            // any other first character: nothing
    HalfLife,         // E
    Background,       // N, NS
    WaterBackground,  // NW
    Air,              // A
    QPoint,           // Qi
    SPoint,           // S, SS
    WaterSample,      // SW
    BPoint,           // Bi
    BoundaryCode,     // BQ, BC: nothing, but the comma in column 3 is required
};

enum class RowOutcome {
    Ok,
    RowError,              // an incorrect row
    IndexTooLarge,         // a Qi row with i above 4: its message, then the row error
    ConcentrationTooLarge, // an S, SS, SW or Bi row above 1.0E9 ppb: the limit exit
};

struct ParsedRow {
    RowCode code = RowCode::Other;
    bool copied = false;  // first character E, N, Q, S or B: the row goes to USERC.AUX
    RowOutcome outcome = RowOutcome::Ok;
    std::array<float, 3> values{};  // as many as the code takes
    int group = 0;                  // Qi, Bi: the digit of column 2 (a blank is 0)
};

// Dispatches one row on its code and checks it: the commas, the second character, the
// numbers, the sign of an input or a concentration (negative: a row error), the 1.0E9 limit
// of a concentration, and the group digit, in the order the row is read. An A row with a
// negative F is Ok (the caller passes it over). The limits that depend on what was read
// before (40000 ppb for the backgrounds, the number of points and samples) are the caller's.
ParsedRow parse_row(std::string_view line);

}  // namespace prepare
