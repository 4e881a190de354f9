/*
 * Builds message texts by laying formatted numbers over fixed templates. Each function formats a
 * number to an exact width and passes it to overlay, which replaces those characters and leaves
 * the rest in place. The column numbers belong to the template: a word changed in front of a
 * number moves its column.
 */
#include "prepare/messages.h"

#include "records/format.h"

namespace prepare {

// Columns start at 1; column 0 would wrap around in the unsigned subtraction. A text too short for
// the field is first filled with blanks, so replace stays within it.
std::string overlay(std::string text, std::size_t column, std::string_view field) {
    const std::size_t from = column - 1;
    if (text.size() < from + field.size()) text.resize(from + field.size(), ' ');
    text.replace(from, field.size(), field);
    return text;
}

std::string point_limit_line() {
    // The 600 is a literal, so a change of MAX_POINTS does not reach this text.
    return overlay(" The number of Bi+Qi+S data must be 000 at most.", 37, records::format_line("(I3)", {600}));
}

std::string skipped_point_line(int i, int j) {
    std::string s = overlay(" the point with grid coordinates  .., ..  is skipped.", 33,
                            records::format_line("(10I4)", {i, j}));
    // Each I4 fills four columns, so the field of j starts at column 37 and would overwrite a
    // comma set earlier: 5 and 12 give "   5  12", then "   5, 12".
    return overlay(s, 37, ",");
}

std::string skipped_open_boundary_line(int i0, int j0, int i1, int j1) {
    std::string s = " the open boundary from  11, 12 to  11, 12 is skipped.";
    s = overlay(s, 24, records::format_line("(10I4)", {i0, j0}));
    s = overlay(s, 35, records::format_line("(10I4)", {i1, j1}));
    // Both commas go on last, because each eight-column pair overwrites the one in the template.
    s = overlay(s, 28, ",");
    return overlay(s, 39, ",");
}

std::string input_limit_line(float limit) {
    // E7.2 keeps two significant digits, so 345.6 shows as .35E+03.
    return overlay("  An input at a Qi-points cannot be larger than         kg/day.", 49,
                   records::format_line("(E7.2)", {limit}));
}

std::string skipped_b_point_line(int i, int j) {
    std::string s = "               coordinates:         is skipped. ";
    s = overlay(s, 29, records::format_line("(I3)", {i}));
    s = overlay(s, 33, records::format_line("(I3)", {j}));
    return overlay(s, 32, ",");
}

std::string s_point_outside_line(int i, int j) {
    std::string s = " S-point with the coordinates:   ,    is outside the frame. It is skipped.";
    s = overlay(s, 31, records::format_line("(I3)", {i}));
    return overlay(s, 35, records::format_line("(I3)", {j}));
}

std::string q_point_shifted_line(int ring) {
    // One digit is enough for the rings 1 and 2 that interior_knot_near returns.
    return overlay(" A Qi-point is shifted for 1 mesh step in order ", 28, records::format_line("(I1)", {ring}));
}

std::string q_point_skipped_line(int i, int j) {
    std::string s = " The Qi-point with grid coordinates  11, 12 is skipped";
    s = overlay(s, 36, records::format_line("(I4)", {i}));
    s = overlay(s, 41, records::format_line("(I3)", {j}));
    return overlay(s, 40, ",");
}

std::vector<std::string> group_check_lines(int maxg, int ns, bool water_samples) {
    std::vector<std::string> lines = {
        overlay(" The number of groups of unestimated inputs is N = 0. It cannot", 52,
                records::format_line("(I1)", {maxg})),
        overlay("      be larger than the number of S-points, i.e. N = 000.", 55, records::format_line("(I3)", {ns})),
    };
    if (water_samples) {
        lines.push_back(" Either your usr's file should contains both types of data: code");
        lines.push_back(" SW, referring to the water column and SS, referring to sediment,");
        lines.push_back("  or this file should contain only the data with code S refering");
        lines.push_back("                     to any of the media.");
        lines.push_back("             RENAME the cose \"SW\" into \"\"SS\" or \"S\".");
    }
    return lines;
}

}  // namespace prepare
