#pragma once
// The help page of the closing notice: 28 lines of 72 characters in a single-line frame
// (code page 437), scrolled 23 lines at a time.
#include <string>
#include <vector>

namespace balance {

inline constexpr int HELP_LINES = 28;
inline constexpr int HELP_WINDOW = 23;

std::vector<std::string> help_page();

}  // namespace balance
