// tovel7 with each extreme number in a field of OPBOVAL.AUX and another field of the record
// at 0 (a STEP or NSTEP of 0 lets a direction of any size through to the rescaling).
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/extreme_table.h"

namespace {

using namespace water_test;

TEST(Tovel7ExtremeNumbers, OpenBoundarySegmentsWithAFieldAtZero) {
    const auto basin = [](TempDir& dir) { write_basin(dir); };
    const auto o = testing_support::extreme_table("tovel7", water_layer::run_tovel7, basin, "OPBOVAL.AUX", {0, 1},
                                                  {"OPBOVAL.AUX", "REZUL.AUX"}, true);
    EXPECT_LT(o.errors, o.runs);
    EXPECT_GT(o.runs, 1000);
}

}  // namespace
