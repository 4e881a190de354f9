#pragma once
// The next-layer step (a positive option): the computed field turned into the continuous
// input over the next, lower layer, INPUT.BAU.
#include "common/run.h"
#include "water_layer/dialogue.h"

namespace water_layer {

void prepare_next_layer_input(common::Run& run, const HelpColours& help);

}  // namespace water_layer
