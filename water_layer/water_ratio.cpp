/*
 * Filters the water samples, then divides their summed excess by the field summed at the same
 * knots; ratio_samples supplies the in-grid knots water_ratio relies on.
 */
#include "water_layer/water_ratio.h"

#include <cmath>

namespace water_layer {

std::vector<RatioSample> ratio_samples(std::span<const model::WaterSample> samples, const model::Grid& grid, float bgw) {
    std::vector<RatioSample> kept;
    for (const model::WaterSample& s : samples) {
        if (!grid.inside(s.i, s.j)) continue;
        const float dw = s.cw - bgw;
        if (dw < 0.0f) continue;
        kept.push_back({s.i, s.j, dw});
    }
    return kept;
}

bool WaterRatio::usable() const {
    // An infinite field sum under a finite water sum gives ratio 0, which is finite, so the sum is
    // tested too.
    return std::isfinite(sum_field) && sum_field > 0.0f && std::isfinite(ratio);
}

WaterRatio water_ratio(std::span<const RatioSample> samples, const model::Plane<float>& field) {
    WaterRatio r;
    // Excesses 2 and 4 over field values 1 and 4 give 6 / 5 = 1.2, not the mean ratio 1.5.
    for (const RatioSample& s : samples) {
        r.sum_field += field.at(s.i, s.j);
        r.sum_water += s.dw;
    }
    // Without a positive field sum there is no ratio (usable() is false).
    if (r.sum_field > 0.0f) r.ratio = r.sum_water / r.sum_field;
    return r;
}

}  // namespace water_layer
