// tovel6 with each extreme number in a field of OPBOVAL.AUX and another field of the record
// at 0: a STEP or NSTEP of 0 lets a direction of any size reach the mass balance, whose
// neighbour across the part must not overflow.
#include <gtest/gtest.h>

#include "balance/tovel6.h"
#include "fixture.h"
#include "support/extreme_table.h"

namespace {

using namespace balance_test;

void two_parts(testing_support::TempDir& dir) {
    BalanceFixture().write(dir);
    dir.write("OPBOVAL.AUX", "4 2 0 1 1 2 0.0 3\n2 4 1 0 1 2 0.0 3\n");
}

TEST(Tovel6ExtremeNumbers, OpenBoundaryPartsWithAFieldAtZero) {
    const auto o = testing_support::extreme_table("tovel6", balance::run_tovel6, two_parts, "OPBOVAL.AUX", {0},
                                                  {"INFORM.AUX"}, true);
    EXPECT_GT(o.runs, 500);
}

}  // namespace
