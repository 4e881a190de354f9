// tovel4 with each extreme number in a field of OPBOVAL.AUX and another field of the record
// at 0 (a STEP or NSTEP of 0 lets a direction of any size through to the traces).
#include <gtest/gtest.h>

#include "reconstruct/tovel4.h"
#include "support/extreme_table.h"
#include "tests/reconstruct/basin.h"

namespace {

void basin_with_an_outflow_trace(testing_support::TempDir& dir) {
    basin::write_basin(dir);
    dir.write("OPBOVAL.AUX", "2 2 0 1 1 2 0.0 3\n");
    dir.write("TRAGOVI.AUX", "0.1000E+010.3000E+010.2500E+00\n");
}

TEST(Tovel4ExtremeNumbers, OutflowSegmentsWithAFieldAtZero) {
    const auto o = testing_support::extreme_table("tovel4", reconstruct::run_tovel4, basin_with_an_outflow_trace,
                                                  "OPBOVAL.AUX", {0}, {"REZUL.AUX", "SUBFLX.AUX"}, true);
    EXPECT_LT(o.errors, o.runs);
    EXPECT_GT(o.runs, 500);
}

}  // namespace
