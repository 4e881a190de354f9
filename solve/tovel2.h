#pragma once
// tovel2, the field solver: the basis field of every group column for up to three trial
// extinction rates, written to ZAGA.AUX.
#include "common/run.h"

namespace solve {

void run_tovel2(common::Run& run);

}  // namespace solve
