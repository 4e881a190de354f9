#pragma once
// tovel6, the mass balance and results: the next layer's input INPUT.BAU, the mass balance of
// the basin in the printable report INFORM.AUX, the closing notice with its help page, and the
// protocol copies of DOMAIN.AUX.
#include "common/run.h"

namespace balance {

void run_tovel6(common::Run& run);

}  // namespace balance
