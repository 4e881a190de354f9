#include "balance/grid_summary.h"

#include <algorithm>

#include "records/format.h"

namespace balance {

namespace {

constexpr int TRANSPOSE_ABOVE = 71;  // NX beyond which the mosaic is transposed
constexpr std::size_t ROW_WIDTH = 75;  // characters of a mosaic row that are written

std::string blank_filled(std::string line, std::size_t width) {
    line.resize(width, ' ');
    return line;
}

// Text placed from column 1, then `field` from column `column`, then `tail`; 75 characters.
std::string summary_line(std::string_view text, std::size_t column, const std::string& field, std::string_view tail) {
    std::string line = blank_filled(std::string(text), column - 1) + field + std::string(tail);
    return blank_filled(std::move(line), ROW_WIDTH);
}

// The label in front of a mosaic line: the number of the line's grid column or row when it
// is 1, 11, 21, ..., its last digit in column 4; blank otherwise.
std::string row_label(int n) {
    if ((n - 1) % 10 != 0) return std::string(5, ' ');
    return records::format_line("(I4)", {n}) + ' ';
}

std::string mosaic_line(const std::string& label, const std::string& row) {
    return records::format_line("(A5,A75)", {label, row.substr(0, std::min(row.size(), ROW_WIDTH))});
}

// The index under a mosaic of `n` characters per line: "*" at 1, 11, 21, ... and the numbers.
void add_index(std::vector<std::string>& lines, int n) {
    std::string stars;
    std::vector<records::Value> numbers;
    for (int k = 1; k <= n; k += 10) {
        stars.resize(static_cast<std::size_t>(k - 1), ' ');
        stars += '*';
        numbers.emplace_back(k);
    }
    lines.push_back(mosaic_line(std::string(5, ' '), stars));
    for (std::string& r : records::format_records("(5X,I1,7I10)", numbers)) lines.push_back(std::move(r));
}

}  // namespace

int basin_knots(const model::Plane<int>& code) {
    int n = 0;
    for (int c : code.values())
        if (c != model::LAND) ++n;
    return n;
}

std::vector<std::string> grid_summary_lines(int knots, float h, float region_area, float disp) {
    return {summary_line(" The number of grid-knots is ", 34, records::format_line("(I5)", {knots}), ""),
            summary_line(" The mesh width is", 31, records::format_line("(E8.2)", {h}), " km."),
            records::format_line("(' The area of the region is',4X,E8.2,' km^2.')", {region_area}),
            summary_line(" The diffusion constant is", 31, records::format_line("(E8.2)", {disp}), " cm^2/s.")};
}

std::vector<std::string> mosaic_lines(const model::Plane<int>& code) {
    const model::Grid& g = code.grid();
    const auto mark = [&](int i, int j) { return code.at(i, j) != model::LAND ? '*' : '.'; };
    std::vector<std::string> lines;
    if (g.nx <= TRANSPOSE_ABOVE) {
        for (int j = g.ny; j >= 1; --j) {
            std::string row;
            for (int i = 1; i <= g.nx; ++i) row += mark(i, j);
            lines.push_back(mosaic_line(row_label(j), row));
        }
        add_index(lines, g.nx);
    } else {
        for (int i = 1; i <= g.nx; ++i) {
            std::string row;
            for (int j = 1; j <= g.ny; ++j) row += mark(i, j);
            lines.push_back(mosaic_line(row_label(i), row));
        }
        add_index(lines, g.ny);
    }
    return lines;
}

}  // namespace balance
