// tovel2 with each of its file calls failing in turn: every failed run leaves the directory
// as it found it.
#include <gtest/gtest.h>

#include <filesystem>

#include "solve/tovel2.h"
#include "support/fault_loop.h"

namespace {

TEST(Tovel2FaultLoop, EveryFailedCallLeavesTheDirectoryAsItWas) {
    const auto prepare = [](testing_support::TempDir& dir) {
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/basin"))
            std::filesystem::copy_file(e.path(), dir.path() / e.path().filename());
    };
    const auto outcome = testing_support::fault_loop("tovel2", solve::run_tovel2, prepare);
    EXPECT_GT(outcome.failed_runs, 5);
}

}  // namespace
