#pragma once
// The dialogue of tovel7: a question with a help page beside it, and the message boxes.
#include <string>
#include <vector>

#include "common/run.h"

namespace water_layer {

// The colours of the help hint and the help pages (INDCOL.DAT record 2).
struct HelpColours {
    long bkcol = 0;
    int txcol = 0;
};

// The box of `lines` without an option, the help hint, and the two options below it (from
// row 10); F1 shows `help_page` and then the question again. Returns the option chosen
// (1 or 2), with the cursor parked at row 17.
int ask_with_help(common::Run& run, const std::vector<std::string>& lines, const std::vector<std::string>& options,
                  const HelpColours& colours, const std::vector<std::string>& help_page);

// A box of `lines` that waits for the acknowledgement ("  Press <ENTER> to continue." or,
// with a mouse, "Press  <ENTER>/a mouse button.").
void acknowledge_box(common::Run& run, const std::vector<std::string>& lines);

// A box of `lines` without an option: it stays on the screen.
void notice_box(common::Run& run, const std::vector<std::string>& lines);

// Parks the cursor at (row, 1).
void park_cursor(common::Run& run, int row);

}  // namespace water_layer
