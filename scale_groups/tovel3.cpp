#include "scale_groups/tovel3.h"

namespace scale_groups {

void run_tovel3(common::Run&) {}

}  // namespace scale_groups
