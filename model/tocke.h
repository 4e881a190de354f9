#pragma once
// TOCKE.AUX, the point list of the drawing program, as tovel3 writes it:
//   record 1   (4F7.2)  PLOT_MARK (0.3: "   0.30")
//   PlotPoint  (4F7.2)  REAL(I), REAL(J) of a station cell, two fields of 7 characters
#include <filesystem>

#include "platform/files.h"
#include <span>

namespace model {

struct PlotPoint {
    int i = 0;
    int j = 0;
};

inline constexpr float STATION_PLOT_MARK = 0.3f;

// Created as new (an existing file is a RunError); the points as given, in order (the
// caller leaves out repeated cells).
void write_tocke(const platform::FileRef& file, std::span<const PlotPoint> points,
                 float plot_mark = STATION_PLOT_MARK);

}  // namespace model
