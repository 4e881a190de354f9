// tovel3 with each of its file calls failing in turn: every failed run leaves the directory
// as it found it.
#include <gtest/gtest.h>

#include "basin.h"
#include "scale_groups/tovel3.h"
#include "support/fault_loop.h"

namespace {

float u_of(int i, int j) { return static_cast<float>(i + j) * 0.1f; }
float v_of(int i, int j) { return static_cast<float>(i - j) * 0.1f; }

TEST(Tovel3FaultLoop, EveryFailedCallLeavesTheDirectoryAsItWas) {
    const auto prepare = [](testing_support::TempDir& dir) {
        scale_test::ModelFile b = scale_test::five_knots();
        b.s = {{2, 2, 2.0f}, {3, 3, 2.0f}, {2, 4, 1.0f}};
        dir.write("ZATON.AUX", b.text());
        std::string zaga;
        for (int t = 0; t < 3; ++t)
            zaga += scale_test::zaga_trial({{0, 0, 0, 0, 0}, {1, 3, 9, 1, 2}, {2, 1, 0, 1, 1}});
        dir.write("ZAGA.AUX", zaga);
        dir.write("OPBOVAL.AUX", "1 1 0 1 1 4 0.0 3\n");
        dir.write("DRAGA.AUX", scale_test::draga(4, 5, u_of, v_of));
    };
    const auto outcome = testing_support::fault_loop("tovel3", scale_groups::run_tovel3, prepare);
    EXPECT_GT(outcome.failed_runs, 5);
}

}  // namespace
