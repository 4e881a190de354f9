// tovel6 with each of its file calls failing in turn when the protocol copies live in a folder
// that DOMAIN.AUX names: the folder is compared as the working directory is.
#include <gtest/gtest.h>

#include <filesystem>

#include "balance/tovel6.h"
#include "fixture.h"
#include "support/fault_loop.h"

namespace {

using namespace balance_test;

const std::string DOMAIN_IN_A_FOLDER =
    lines({"DAT\\LAKE.DAT", "   0   0  1.0  0.0  1.0", "  10.0  20.0", "  30.0  40.0"});

void balance_with_copies(testing_support::TempDir& dir, int copies) {
    BalanceFixture().write(dir);
    dir.write("DOMAIN.AUX", DOMAIN_IN_A_FOLDER);
    std::filesystem::create_directory(dir.path() / "DAT");
    for (int k = 1; k <= copies; ++k) dir.write("DAT/LAKE.PR" + std::to_string(k), "copy " + std::to_string(k) + "\n");
}

TEST(Tovel6FaultLoop, ProtocolCopiesInAFolder) {
    const auto first = [](testing_support::TempDir& dir) { balance_with_copies(dir, 0); };
    EXPECT_GT(testing_support::fault_loop("tovel6", balance::run_tovel6, first).failed_runs, 30);
    // Only the removal of the set-aside oldest copy may fail without failing the run.
    const auto sixth = [](testing_support::TempDir& dir) { balance_with_copies(dir, 5); };
    const auto outcome = testing_support::fault_loop("tovel6", balance::run_tovel6, sixth);
    EXPECT_GT(outcome.failed_runs, 30);
    EXPECT_EQ(outcome.designed_ends, 1);
}

}  // namespace
