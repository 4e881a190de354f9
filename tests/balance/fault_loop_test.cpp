// tovel6 with each of its file calls failing in turn, over whole runs: after every failed call
// each file that was there is still there, DOMAIN.AUX and the protocol copies included.
#include <gtest/gtest.h>

#include "balance/tovel6.h"
#include "fixture.h"
#include "support/fault_loop.h"

namespace {

using namespace balance_test;

const std::string DOMAIN = lines({"    LAKE.DAT", "   0   0  1.0  0.0  1.0", "  10.0  20.0", "  30.0  40.0"});

void balance_with_five_copies(testing_support::TempDir& dir) {
    BalanceFixture().write(dir);
    dir.write("DOMAIN.AUX", DOMAIN);
    for (int k = 1; k <= 5; ++k) dir.write("LAKE.PR" + std::to_string(k), "copy " + std::to_string(k) + "\n");
}

TEST(Tovel6FaultLoop, TheBalanceAndTheFirstProtocolCopy) {
    const auto prepare = [](testing_support::TempDir& dir) {
        BalanceFixture().write(dir);
        dir.write("DOMAIN.AUX", DOMAIN);
    };
    const auto outcome = testing_support::fault_loop("tovel6", balance::run_tovel6, prepare, "", false);
    EXPECT_GT(outcome.failed_runs, 30);
}

TEST(Tovel6FaultLoop, TheBalanceAndTheSixthProtocolCopy) {
    // The one failed call that the run survives is the removal of the set-aside oldest copy,
    // after DOMAIN.AUX has gone: the archive is complete and the copy is kept under its
    // set-aside name, with a console line that says so.
    const auto outcome = testing_support::fault_loop("tovel6", balance::run_tovel6, balance_with_five_copies);
    EXPECT_GT(outcome.failed_runs, 30);
    EXPECT_EQ(outcome.designed_ends, 1);
}

TEST(Tovel6FaultLoop, AnOldestCopyThatCannotBeRemovedIsKeptAside) {
    for (long n = 1; n < 1000; ++n) {
        testing_support::TestMachine m("", n);
        balance_with_five_copies(m.dir);
        const auto failure = common::run_program("tovel6", m.run, m.files, balance::run_tovel6);
        const std::string call = m.faulty.failed_call();
        if (call.rfind("remove .LAKE.PR1.", 0) != 0) continue;
        EXPECT_FALSE(failure);
        EXPECT_FALSE(m.dir.exists("DOMAIN.AUX"));
        EXPECT_FALSE(m.dir.exists("LAKE.PR1"));
        EXPECT_TRUE(m.dir.exists("LAKE.PR6"));
        EXPECT_TRUE(m.dir.exists("IZVRSI.BAT"));
        const std::string kept = call.substr(std::string("remove ").size());
        EXPECT_EQ(m.dir.read(kept), "copy 1\n");
        ASSERT_FALSE(m.console.lines().empty());
        EXPECT_EQ(m.console.lines().back().rfind(" The earlier LAKE.PR1 remains as " + kept + ": ", 0), 0u)
            << m.console.lines().back();
        return;
    }
    FAIL() << "the oldest copy was never removed";
}

}  // namespace
