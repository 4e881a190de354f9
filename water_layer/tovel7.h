#pragma once
// The sediment-to-water program: with an option of 0 or less it scales a field computed from
// sediment data to the water column in every file that carries it, describes the sampling
// locations for the drawing program and reports the water samples; with a positive option it
// prepares the next layer's input INPUT.BAU.
#include "common/run.h"

namespace water_layer {

void run_tovel7(common::Run& run);

}  // namespace water_layer
