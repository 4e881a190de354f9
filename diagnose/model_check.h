#pragma once
// CHECK_MODEL_DATA: after a preparation that left no failure marker, looks for a model
// without boundary values and inputs (ANALYSIS.AUX holding 0), a data row with the code BC
// (BOUNCON.AUX with its position) and a data row with the code BQ (a box, LOSE.AUX holding
// 1, ZATON.AUX deleted). Without any of them it ends leaving no file.
#include <string_view>

#include "common/run.h"

namespace diagnose {

enum class RowCode { Other, BC, BQ };

// The code of a data row by its columns 1 and 2, upper case as written ("bc" is no BC row).
RowCode code_of_row(std::string_view row);

void check_model_data(common::Run& run);

}  // namespace diagnose
