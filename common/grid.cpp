#include "common/grid.h"

#include <cmath>

namespace common {

namespace {

// The cell number of one quotient: INT(q) + 1, with NaN and far-away quotients clamped to a
// value that lies outside every grid.
int cell_of(float q) {
    constexpr float far = 1.0e6f;
    if (std::isnan(q) || q <= -far) return -static_cast<int>(far);
    if (q >= far) return static_cast<int>(far);
    return static_cast<int>(std::trunc(q)) + 1;
}

}  // namespace

void grid_cell(float xa, float yb, float h, float x, float y, int& i, int& j) {
    const float qx = (x - xa) / h;
    const float qy = (y - yb) / h;
    i = cell_of(qx);
    j = cell_of(qy);
}

void outside_grid(int n, int m, int i, int j, int& iflag) {
    iflag = 0;
    if (i < 1 || i > n) iflag = 1;
    if (j < 1 || j > m) iflag = 1;
}

}  // namespace common
