#pragma once
// The picture files of the drawing program: the screen dump VIDEOXXX.AUX, kept in the series
// ILLUS1.AUX .. ILLUS9.AUX (the digit n as the sixth character), and the plotter files
// HPGL01.PLT .. HPGL09.PLT. Their contents are never read: the jobs test names, delete,
// rename and list.
#include <string>
#include <string_view>

#include "common/run.h"

namespace diagnose {

inline constexpr int SERIES_LENGTH = 9;

// Member n (1..9) of the series whose first member is `first`: the digit n in place of the
// sixth character ("ILLUS1.AUX", 3 -> "ILLUS3.AUX").
std::string series_member(std::string_view first, int n);

// The number of members present from n = 1 up to the first one missing: a gap hides the
// members behind it.
int members_present(common::Run& run, std::string_view first);

// Option 3: deletes the stored screen dumps.
void erase_illustrations(common::Run& run);
// Option 4: renames VIDEOXXX.AUX to the first free member of the series; nothing when all
// nine are taken.
void store_screen_dump(common::Run& run);
// Option 5: lists the stored screen dumps and the plotter files with their advice boxes.
void list_picture_files(common::Run& run);

}  // namespace diagnose
