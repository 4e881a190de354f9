#include "solve/tovel2.h"

namespace solve {

void run_tovel2(common::Run&) {}

}  // namespace solve
