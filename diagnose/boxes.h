#pragma once
// The message boxes of tovel1: one acknowledgement option, or none.
#include <span>
#include <string>

#include "common/run.h"

namespace diagnose {

// MENU_BOX with `lines` and the one acknowledgement option ("  Press <ENTER> to continue.",
// or the mouse text when a mouse is present); returns when the user has accepted it, with
// the screen back in the text mode of the start.
void acknowledge(common::Run& run, std::span<const std::string> lines);

// MENU_BOX with `lines` and no option: the box is drawn and stays on the screen.
void show_box(common::Run& run, std::span<const std::string> lines);

}  // namespace diagnose
