#pragma once
// tovel2's screen: the trial line, the capacity table and the framed progress bar.
#include <string>
#include <vector>

#include "common/run.h"

namespace solve {

// "The field No  n is being calculated." (the last trial: "... (the last one) ..."),
// blank-padded to 70 characters.
std::string trial_line(int trial_number);

// The console records of the capacity table: two empty records, the column heads, a blank
// record, the knots and the matrix entries against their limits, two empty records.
std::vector<std::string> capacity_table(int kount, int width);

// The bar: three rows from `top_row` on, columns 2 to 61, in the frame colour; cell n
// (1..54) in column n + 4 of the middle row in the cell colour. PROGRESS 0 draws the empty
// frame and becomes 1; from 1 on each call adds the cell PROGRESS (1 also redraws the frame).
void progress_bar(common::Run& run, long frame_colour, int cell_colour, int top_row, int& progress);

}  // namespace solve
