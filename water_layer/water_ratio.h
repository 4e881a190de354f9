#pragma once
// SCALE_RATIO: the factor that brings the field computed from sediment data to the
// concentrations measured in the water column.
#include <span>
#include <vector>

#include "model/grid.h"
#include "model/water.h"

namespace water_layer {

// A water sample taking part in the factor: its knot and its excess DW over the water
// background.
struct RatioSample {
    int i = 0;
    int j = 0;
    float dw = 0.0f;
};

// The samples of the factor, in file order: those inside the grid whose excess CW - BGW is
// not negative (a sample at the background stays, with DW 0).
std::vector<RatioSample> ratio_samples(std::span<const model::WaterSample> samples, const model::Grid& grid, float bgw);

struct WaterRatio {
    float sum_field = 0.0f;  // SUMF: the field at the samples, a knot shared counted each time
    float sum_water = 0.0f;  // SUMW: the excesses
    float ratio = 0.0f;      // SUMW / SUMF
    // A field sum that is not positive, or a ratio that is not a finite number: no scaling.
    bool usable() const;
};

// Both sums accumulated in single precision in sample order. Precondition: every sample lies
// inside the grid of `field`.
WaterRatio water_ratio(std::span<const RatioSample> samples, const model::Plane<float>& field);

}  // namespace water_layer
