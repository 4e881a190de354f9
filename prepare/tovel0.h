#pragma once
// tovel0, the data preparation: reads the user's data file and the region and model files,
// checks and places every point on the grid, and writes the model file ZATON.AUX (or
// ZATOM.AUX) with the reports and hand-over files of the later stages.
#include "common/run.h"

namespace prepare {

void run_tovel0(common::Run& run);

}  // namespace prepare
