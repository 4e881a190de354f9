// tovel7 with each of its file calls failing in turn. A failed call before the scaling's
// journal is published leaves every file as it was, byte for byte, SEDIMENT.AUX included;
// after it, the journal stays, and the next run of tovel7 completes the scaling: the new
// state, exactly as a run without a failure leaves it, with nothing scaled twice.
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/fault_loop.h"

namespace {

using namespace water_test;
using testing_support::difference;
using testing_support::snapshot;

// The state a complete run leaves, from a run without a failure.
Snapshot complete_state(const std::function<void(const TempDir&)>& prepare, const std::string& keys) {
    TempDir dir;
    prepare(dir);
    Machine m(dir.path(), keys);
    EXPECT_FALSE(m.go());
    return snapshot(dir);
}

struct LoopOutcome {
    long before_journal = 0;  // failed runs that left the old state
    long after_journal = 0;   // failed runs that left the journal, completed by the next run
    long calls = 0;           // file calls of the complete run
};

// Fails call n = 1, 2, ... of a run until one completes; `completion_faults` also runs the
// completing run itself under every failure it can meet.
LoopOutcome scaling_fault_loop(const std::function<void(const TempDir&)>& prepare, const std::string& keys,
                               bool completion_faults) {
    const Snapshot done = complete_state(prepare, keys);
    LoopOutcome outcome;
    for (long n = 1; n <= 100000; ++n) {
        TempDir dir;
        prepare(dir);
        const Snapshot before = snapshot(dir);
        Machine m(dir.path(), keys, n);
        const std::optional<std::string> failure = m.go();
        if (!m.faulty.failed()) {
            EXPECT_FALSE(failure) << *failure;
            EXPECT_EQ(snapshot(dir), done);
            outcome.calls = m.faulty.calls();
            return outcome;
        }
        const std::string call = "call " + std::to_string(n) + " (" + m.faulty.failed_call() + ")";
        EXPECT_TRUE(failure) << "a failed " << call << " ended the run normally";
        if (!failure) return outcome;
        EXPECT_EQ(failure->find('\n'), std::string::npos) << call;
        EXPECT_EQ(failure->rfind("tovel7: ", 0), 0u) << call << ": " << *failure;
        const Snapshot after = snapshot(dir);
        if (!dir.exists("SCALING.JRN")) {
            ++outcome.before_journal;
            EXPECT_TRUE(after == before) << call << " (" << *failure << ") left" << difference(before, after);
            if (after != before) return outcome;
            continue;
        }
        ++outcome.after_journal;
        // SEDIMENT.AUX goes after every other change: only the journal may be left without it.
        if (!dir.exists("SEDIMENT.AUX")) {
            EXPECT_EQ(m.faulty.failed_call(), "remove SCALING.JRN") << call;
        }
        if (completion_faults) {
            // The completing run failing in its turn leaves the journal for the run after it.
            for (long k = 1;; ++k) {
                TempDir copy;
                for (const auto& [name, entry] : after) copy.write(name, entry.contents);
                Machine next(copy.path(), keys, k);
                const std::optional<std::string> second = next.go();
                if (!next.faulty.failed()) {
                    EXPECT_FALSE(second);
                    EXPECT_TRUE(snapshot(copy) == done) << call << ", then call " << k << ":"
                                                        << difference(done, snapshot(copy));
                    break;
                }
                EXPECT_TRUE(second) << call << ", then call " << k << " ended normally";
                if (!copy.exists("SCALING.JRN")) {
                    // The completion was over before the failed call: the new state stays.
                    EXPECT_TRUE(snapshot(copy) == done) << call << ", then call " << k << ":"
                                                        << difference(done, snapshot(copy));
                    continue;
                }
                Machine last(copy.path(), keys);
                EXPECT_FALSE(last.go());
                EXPECT_TRUE(snapshot(copy) == done) << call << ", then call " << k << ", then a run:"
                                                    << difference(done, snapshot(copy));
            }
        }
        Machine next(dir.path(), keys);
        EXPECT_FALSE(next.go()) << call;
        const Snapshot completed = snapshot(dir);
        EXPECT_TRUE(completed == done) << "after a failed " << call << " (" << *failure
                                       << ") and the next run:" << difference(done, completed);
        if (completed != done) return outcome;
    }
    ADD_FAILURE() << "no run completed";
    return outcome;
}

TEST(Tovel7FaultLoop, TheScalingLeavesTheOldStateOrIsCompletedByTheNextRun) {
    const LoopOutcome o = scaling_fault_loop(write_basin, "", true);
    EXPECT_GT(o.before_journal, 20);
    EXPECT_GT(o.after_journal, 20);
}

TEST(Tovel7FaultLoop, TheScalingWithoutItsOptionalFiles) {
    const auto prepare = [](const TempDir& dir) {
        write_basin(dir);
        for (const char* name : {"SUBFLX.AUX", "OPBOVAL.AUX", "ULAZ.AUX", "INPUT.AUX", "INFORM4.AUX", "OPIER.AUX",
                                 "TOCKE.AUX", "SCALE.AUX", "IZLAZ.AUX"}) {
            std::filesystem::remove(dir.path() / name);
        }
    };
    const LoopOutcome o = scaling_fault_loop(prepare, "", false);
    EXPECT_GT(o.after_journal, 10);
}

TEST(Tovel7FaultLoop, SkipAndTheNextLayerLeaveTheDirectoryAsItWas) {
    testing_support::fault_loop("tovel7", water_layer::run_tovel7, [](TempDir& dir) { write_basin(dir); },
                                std::string("\x1b[B") + "\r");
    // The next-layer step: INPUT.BAU appears complete or not at all.
    const auto with_option_1 = [](common::Run& run) {
        run.argument = "1";
        water_layer::run_tovel7(run);
    };
    const auto outcome = testing_support::fault_loop("tovel7", with_option_1, [](TempDir& dir) {
        dir.write("INDCOL.DAT", INDCOL);
        dir.write("REZUL.AUX", REZUL);
        dir.write("ZATON.AUX", basin_model().text());
        dir.write("IZVOR.AUX", "4 4 0 0.0 3.0 0.0\n0\n");
    });
    EXPECT_GT(outcome.failed_runs, 5);
}

}  // namespace
