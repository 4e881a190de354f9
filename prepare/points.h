#pragma once
// The point table of the preparation: the B-, Q- and S-points of the user's data and of the
// open boundaries, in the order of their rows, with the KIND that each step gives them; and
// the water-column samples.
#include <vector>

namespace prepare {

inline constexpr int MAX_POINTS = 600;         // B-, Q- and S-points together
inline constexpr int MAX_WATER_SAMPLES = 600;  // SW rows
inline constexpr int MAX_DATA_ROWS = 1000;     // rows read after the title
inline constexpr float MAX_CONCENTRATION = 1.0e9f;  // ppb
inline constexpr float MAX_BACKGROUND = 40000.0f;   // ppb
inline constexpr float MAX_HALF_LIFE = 360.0f;      // days

// KIND values.
inline constexpr int Q_POINT = 0;              // a Q-point as read, still to be placed
inline constexpr int B_POINT = 1;              // a B-point that holds no knot
inline constexpr int S_POINT = 2;              // an S-point as read
inline constexpr int SKIPPED = -1;             // passed over: no later step uses it
inline constexpr int Q_OUTSIDE = -3;           // a Q-point outside the grid
inline constexpr int B_HOLDS_KNOT = 10;        // a B-point that holds its boundary knot (code 4)
inline constexpr int Q_PLACED = 11;            // a Q-point placed on an interior knot
inline constexpr int S_ACCEPTED = 12;          // an S-point accepted inside the frame
inline constexpr int B_INFLOW_HOLDS_KNOT = 14; // a B-point on an inflow point that holds its knot
inline constexpr int B_ON_INFLOW = 24;         // a B-point moved onto an inflow point

struct Point {
    float xp = 0.0f;  // the point in the user's frame, then in the grid frame
    float yp = 0.0f;
    float val = 0.0f;
    float qgiven = 0.0f;  // the input as given (kg/day), Q-points
    int kind = Q_POINT;
    int group = 0;
    float pextra1 = 0.0f;
    float pextra2 = 0.0f;
    int i = 0;  // the grid cell
    int j = 0;
    bool from_open_boundary = false;  // added by a valued open boundary defined as B-points
};

struct WaterSampleEntry {
    float xw = 0.0f;
    float yw = 0.0f;
    float cw = 0.0f;  // as measured
    int iw = 0;
    int jw = 0;
};

// Counts of the points of one KIND.
inline int count_kind(const std::vector<Point>& points, int kind) {
    int n = 0;
    for (const Point& p : points)
        if (p.kind == kind) ++n;
    return n;
}

}  // namespace prepare
