#pragma once
// The dialogue of all programs: the framed message box with its option chooser, the
// press-Enter wait and the cursor placement; the help hint, help pages and the chooser
// with help.
#include <cstdint>
#include <span>
#include <string>

#include "common/run.h"

namespace common {

// Draws the box of NLINES lines (each padded to 66); for NOPT >= 0 lets the user choose and
// returns the option's number in ICHOICE (NOPT 0: the two default options).
void menu_box(Run& run, int nlines, int nopt, std::span<const std::string> lines,
              std::span<const std::string> opts, int& ichoice);

void choose_option(Run& run, int nopt, float row, std::int16_t mouse,
                   std::span<const std::string> opts, int& ichoice);

void place_cursor(Run& run, std::int16_t& row, std::int16_t& col);

// " Press ENTER to continue." (or the mouse text), then waits for a key or a click.
void wait_for_enter(Run& run);

// The " HELP=<F1> " hint; returns a key code.
int show_help_hint(Run& run, long bkcol, int txcol, std::int16_t mouse);

void page_help_text(Run& run, long bkcol, int txcol, int nlines, int nshow, std::int16_t mouse,
                    std::span<const std::string> text);

void choose_option_or_help(Run& run, int& key, int nopt, float row, std::int16_t mouse,
                           std::span<const std::string> opts, int& ichoice);

}  // namespace common
