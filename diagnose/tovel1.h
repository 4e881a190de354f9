#pragma once
// The diagnostics program: one job per run, chosen by the option of argument 1. With 0 or
// less it gathers the error files into ANALYSIS.AUX or checks the model data; with 3, 4 and
// 5 it erases, stores and lists the picture files of the drawing program; with any other
// positive option it describes the air-input locations for the drawing program.
#include "common/run.h"

namespace diagnose {

void run_tovel1(common::Run& run);

}  // namespace diagnose
