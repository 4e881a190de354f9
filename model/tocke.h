#pragma once
// TOCKE.AUX, the point list of the drawing program, in the three forms of the programs that
// write it:
//   record 1   PLOT_MARK: tovel3 0.3 with (4F7.2) ("   0.30"), tovel7 0.3 with (10E10.4)
//              ("0.3000E+00"), tovel1 0.2 with (F7.2) ("   0.20")
//   PlotPoint  REAL(I), REAL(J) of a cell, two F7.2 (14 characters)
// tovel3 and tovel1 create it as new (an existing file is a RunError), published only when
// complete; tovel7 opens it either way.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace model {

struct PlotPoint {
    int i = 0;
    int j = 0;
};

struct TockeForm {
    std::string_view mark_layout;
    float plot_mark;
    bool either_way;  // opened either way instead of created as new
};

inline constexpr float STATION_PLOT_MARK = 0.3f;
inline constexpr TockeForm STATION_LIST{"(4F7.2)", STATION_PLOT_MARK, false};  // tovel3
inline constexpr TockeForm WATER_SAMPLES{"(10E10.4)", 0.3f, true};              // tovel7
inline constexpr TockeForm AIR_INPUTS{"(F7.2)", 0.2f, false};                   // tovel1

// The records of the file: the PLOT_MARK record, then the points as given, in order.
std::vector<std::string> tocke_records(std::span<const PlotPoint> points, const TockeForm& form);

// The points as given, in order (tovel3 leaves out repeated cells; the others keep them).
void write_tocke(const platform::FileRef& file, std::span<const PlotPoint> points,
                 const TockeForm& form = STATION_LIST);

}  // namespace model
