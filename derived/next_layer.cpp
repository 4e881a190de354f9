/*
 * Converts concentration and depth into daily amounts per knot, then takes the total, the area and
 * the extremes from the converted field. The conversion must come first, and it stops at the first
 * value that is not finite, so the later loops see finite numbers only.
 */
#include "derived/next_layer.h"

#include <cmath>
#include <limits>

#include "records/run_error.h"

namespace derived {

namespace {

[[noreturn]] void beyond_single_precision() {
    throw records::RunError("INPUT.BAU", "a value beyond single precision (from REZUL.AUX and the depths)");
}

}  // namespace

NextLayerInput next_layer_input(const model::Grid& grid, std::span<const float> concentration,
                                std::span<const int> knot_code, const model::GridField& depths, float h,
                                float e_best) {
    NextLayerInput result;
    model::GridField& field = result.input.field;
    field = model::GridField(grid.nx, grid.ny);
    for (int i = 1; i <= grid.nx; ++i)
        for (int j = 1; j <= grid.ny; ++j)
            field.at(i, j) = concentration[grid.index(i, j)] * depths.at(i, j);
    // The factor applied to the value from the left, as the product is written: x H x H x E x 86.4.
    for (float& v : field.values) {
        // Concentration 2, depth 5, H 0.5 and E_BEST 0.001 give 10, then 2.5, then 0.0025, and
        // finally 0.216.
        v = v * h * h * e_best * 86.4f;
        if (!std::isfinite(v)) beyond_single_precision();
    }

    const auto water = [&](int i, int j) { return knot_code[grid.index(i, j)] != model::LAND; };
    double sum = 0.0;
    for (int i = 2; i <= grid.nx - 1; ++i) {
        for (int j = 2; j <= grid.ny - 1; ++j) {
            if (!water(i, j) || !water(i + 1, j) || !water(i, j + 1) || !water(i + 1, j + 1)) continue;
            ++result.cells;
            sum += field.at(i, j);
            sum += field.at(i + 1, j);
            sum += field.at(i, j + 1);
            sum += field.at(i + 1, j + 1);
        }
    }
    // Each cell counts with the mean of its corners: 1, 2, 3 and 6 add 12 to the sum and 3 to the
    // total.
    result.qtotal = 0.25 * sum;
    // Checked while still a double, because the header narrows it to float; the negated test
    // rejects NaN as well.
    if (!(std::fabs(result.qtotal) <= std::numeric_limits<float>::max())) beyond_single_precision();
    result.internal_area = static_cast<float>(result.cells) * h * h;

    float fmin = 1.0E20f, fmax = -1.0E20f;
    for (float v : field.values) {
        if (v > fmax) fmax = v;
        if (v < fmin) fmin = v;
    }
    result.input.header = model::InputHeader{fmin, fmax, 0, static_cast<float>(result.qtotal)};
    return result;
}

}  // namespace derived
