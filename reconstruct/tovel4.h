#pragma once
// tovel4, the field reconstruction: the best trial's concentration field in REZUL.AUX, the
// fitted inputs in ULAZ.AUX, the input report INFORM4.AUX, the fit report INFORM1.AUX and
// the flow-point fluxes SUBFLX.AUX; the continuous input of INPUT.AUX removed or rescaled by
// its fitted factor.
#include "common/run.h"

namespace reconstruct {

void run_tovel4(common::Run& run);

}  // namespace reconstruct
