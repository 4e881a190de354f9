#pragma once
// The group scaling program: fits non-negative group factors per trial to the S-stations
// (SCALE.AUX), lists the stations for the drawing program (TOCKE.AUX) and writes the
// open-boundary trace coefficients (TRAGOVI.AUX).
#include "common/run.h"

namespace scale_groups {

void run_tovel3(common::Run& run);

}  // namespace scale_groups
