#pragma once
// The scaling run (option 0 or less): a field computed from sediment data brought to the
// concentrations measured in the water column, in every file that carries it.
#include "common/run.h"
#include "water_layer/dialogue.h"

namespace water_layer {

void scale_to_water_column(common::Run& run, const HelpColours& help);

}  // namespace water_layer
