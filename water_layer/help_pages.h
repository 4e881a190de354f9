#pragma once
// The two help pages of tovel7, 72 characters a line in code page 437: page 1 beside the
// scaling question (40 lines), page 2 beside the next-layer question (17 lines).
#include <string>
#include <vector>

namespace water_layer {

inline constexpr int HELP_LINE_WIDTH = 72;

// A framed page of `nlines` lines: the top frame, the "Press <F1> ..." line, the key line
// with its two arrows, a blank line, `texts` from line 5 on, the "Press <F1> ..." line and
// the bottom frame; lines 4 to nlines-2 carry a vertical line in their first and last
// character. Precondition: texts.size() == nlines - 6.
std::vector<std::string> framed_help_page(int nlines, const std::vector<std::string>& texts);

// Help page 1: why the field found from sediment data is scaled to the water column.
std::vector<std::string> scaling_help_page();

// Help page 2: the sedimentation rate as the input into the lower layer.
std::vector<std::string> next_layer_help_page();

}  // namespace water_layer
