#pragma once
// The texts of the preparation's boxes and console lines that carry numbers in given columns,
// built from their templates: a number is written with its layout and laid over the template
// from its first column.
#include <string>
#include <string_view>
#include <vector>

namespace prepare {

// `text` with `field` laid over it from the 1-based `column` on.
std::string overlay(std::string text, std::size_t column, std::string_view field);

// " The number of Bi+Qi+S data must be 600 at most."
std::string point_limit_line();

// " the point with grid coordinates   5,  12  is skipped." (10I4) over columns 33-40, a
// comma in column 37.
std::string skipped_point_line(int i, int j);

// " the open boundary from   3,  5 to   3, 13 is skipped." the first cell with (10I4) over
// columns 24-31, the end cell over 35-42, commas in columns 28 and 39.
std::string skipped_open_boundary_line(int i0, int j0, int i1, int j1);

// "  An input at a Qi-points cannot be larger than .35E+03 kg/day." LIMIT with (E7.2) over
// columns 49-55.
std::string input_limit_line(float limit);

// "               coordinates:  3, 7   is skipped. " I3 over columns 29-31 and 33-35, a
// comma in column 32.
std::string skipped_b_point_line(int i, int j);

// " S-point with the coordinates:  1,  5 is outside the frame. It is skipped."
std::string s_point_outside_line(int i, int j);

// " A Qi-point is shifted for R mesh step in order "
std::string q_point_shifted_line(int ring);

// " The Qi-point with grid coordinates   3,  4 is skipped"
std::string q_point_skipped_line(int i, int j);

// The box of the group check: two lines, seven when the data hold water-column samples.
std::vector<std::string> group_check_lines(int maxg, int ns, bool water_samples);

}  // namespace prepare
