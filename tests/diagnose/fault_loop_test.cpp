// tovel1 with each of its file calls failing in turn, for every job that writes, renames or
// deletes files: every failed run leaves the directory as it found it.
#include <gtest/gtest.h>

#include <string>

#include "diagnose/tovel1.h"
#include "support/fault_loop.h"
#include "support/model_files.h"

namespace {

using testing_support::TempDir;

// The option is a template argument so that each job becomes a plain function of the run alone,
// the form in which fault_loop and run_program are given it.
template <int Option>
void run_with_option(common::Run& run) {
    run.argument = std::to_string(Option);
    diagnose::run_tovel1(run);
}

void write_common(TempDir& dir) {
    dir.write("INDCOL.DAT", "1 15\n");
    dir.write("CONTACT.DAT", "Support\nAddress\n");
}

// The point decides how the model check ends: with one there is a boundary value, without one the
// field is zero and ANALYSIS.AUX is written. `rows` starts after the title, so its first line is
// row 1 of the check.
void write_model_and_data(TempDir& dir, bool with_b_point, const std::string& rows) {
    auto z = model_files::ModelFile::basin(4, 4);
    if (with_b_point) z.b.push_back({2, 2, 1.0f, 0});
    dir.write("ZATON.AUX", z.text());
    dir.write("DOMAIN.AUX", "XXXXLAKE1.DAT\n1 1 1.0 0.0 1.0\n0 0\n0 0\n");
    dir.write("XXXXLAKE1.DAT", "title\n" + rows);
}

TEST(Tovel1FaultLoop, AnalysisInTheOpisForm) {
    // Without an earlier file ANALYSIS.AUX is created, with one it is replaced, and a failure has
    // to be undone differently: the new file must go, or the old contents must still be there.
    for (const bool earlier : {false, true}) {
        const auto prepare = [earlier](TempDir& dir) {
            write_common(dir);
            dir.write("OPIS.AUX", "the error\n");
            dir.write("IZVOR.AUX", "3 3 0 0.0 2.0 0.0\n0\n000\n010\n000\n");
            dir.write("OPBOUN.AUX", "1 1 0 1 1 2 0.0 0 1 1\n");
            dir.write("REST.AUX", "2 2 0 0 1 0\n");
            dir.write("ADJUST.AUX", "adjust\n");
            write_model_and_data(dir, true, "E,30\n");
            if (earlier) dir.write("ANALYSIS.AUX", "earlier\n");
        };
        const auto outcome = testing_support::fault_loop("tovel1", run_with_option<0>, prepare);
        // Guards against a loop that passes because hardly any call failed; the other lower bounds
        // in these tests do the same for their jobs.
        EXPECT_GT(outcome.failed_runs, 8);
    }
}

// Has no variant with an earlier ANALYSIS.AUX, because this form refuses to run when one exists.
TEST(Tovel1FaultLoop, AnalysisInTheLoseForm) {
    const auto prepare = [](TempDir& dir) {
        write_common(dir);
        dir.write("LOSE.AUX", "   1\n");
        write_model_and_data(dir, true, "E,30\n");
    };
    const auto outcome = testing_support::fault_loop("tovel1", run_with_option<0>, prepare);
    EXPECT_GT(outcome.failed_runs, 5);
}

TEST(Tovel1FaultLoop, ModelCheckWithEachMarker) {
    struct Case {
        bool b_point;
        const char* rows;
        bool analysis_before;
    };
    // Each case ends the check with a different change to the directory. The BQ row needs two,
    // LOSE.AUX written and ZATON.AUX deleted, so a failure at the second must not leave the first
    // behind.
    const Case cases[] = {
        {true, "E,30\nBC,\n", false},    // BOUNCON.AUX
        {true, "E,30\nBQ,\n", false},    // LOSE.AUX, ZATON.AUX deleted
        {false, "E,30\n", false},        // ANALYSIS.AUX holding 0
        {false, "E,30\n", true},         // ... replacing an earlier one
    };
    for (const Case& c : cases) {
        const auto prepare = [&c](TempDir& dir) {
            write_common(dir);
            write_model_and_data(dir, c.b_point, c.rows);
            if (c.analysis_before) dir.write("ANALYSIS.AUX", "earlier\n");
        };
        const auto outcome = testing_support::fault_loop("tovel1", run_with_option<0>, prepare);
        EXPECT_GT(outcome.failed_runs, 4) << c.rows;
    }
}

TEST(Tovel1FaultLoop, ScreenDumps) {
    // A single dump can be erased here, so the run has one deletion and can still be all or
    // nothing. Several dumps need the weaker rule of the last test.
    const auto erase = [](TempDir& dir) {
        write_common(dir);
        dir.write("ILLUS1.AUX", "dump 1");
        dir.write("ILLUS3.AUX", "dump 3");  // behind a gap: stays
    };
    EXPECT_GT(testing_support::fault_loop("tovel1", run_with_option<3>, erase).failed_runs, 2);

    const auto store = [](TempDir& dir) {
        write_common(dir);
        dir.write("ILLUS1.AUX", "dump 1");
        dir.write("VIDEOXXX.AUX", "picture");
    };
    EXPECT_GT(testing_support::fault_loop("tovel1", run_with_option<4>, store).failed_runs, 3);
}

TEST(Tovel1FaultLoop, AirInputDrawing) {
    const auto prepare = [](TempDir& dir) {
        write_common(dir);
        auto z = model_files::ModelFile::basin(5, 4);
        dir.write("ZATON.AUX", z.text());
        dir.write("IZVOR.AUX", "5 4 0 0.0 4.0 0.0\n0\n");
        dir.write("AIRFLUX.AUX", model_files::E(15, 6, 1.5) + model_files::E(15, 6, 1.5) + model_files::E(15, 6, 1.0) + "\n");
    };
    EXPECT_GT(testing_support::fault_loop("tovel1", run_with_option<1>, prepare).failed_runs, 4);
}

// Deletions cannot be undone: when several dumps are erased and a deletion fails, the run
// ends with its error line, and the dumps left are still a series from ILLUS1.AUX (the last
// ones go first), so that the next erasing finds them; nothing else changes.
TEST(Tovel1FaultLoop, ErasingSeveralDumpsLeavesASeriesFromTheFirst) {
    const auto prepare = [](TempDir& dir) {
        write_common(dir);
        for (int n = 1; n <= 4; ++n) dir.write("ILLUS" + std::to_string(n) + ".AUX", "dump " + std::to_string(n));
    };
    // n is the number of the file call that fails. The loop has no fixed end: it stops at the
    // first n greater than the number of calls the run makes.
    for (long n = 1;; ++n) {
        testing_support::TestMachine m({}, n);
        prepare(m.dir);
        auto before = testing_support::snapshot(m.dir);
        const auto failure = common::run_program("tovel1", m.run, m.files, run_with_option<3>);
        // No call failed, so this run was an undisturbed one and must end without an error line.
        if (!m.faulty.failed()) {
            EXPECT_FALSE(failure);
            break;
        }
        ASSERT_TRUE(failure) << "call " << n;
        auto after = testing_support::snapshot(m.dir);
        // Counts the dumps from ILLUS1.AUX up to the first gap.
        int left = 0;
        while (after.count("ILLUS" + std::to_string(left + 1) + ".AUX")) ++left;
        // Takes out of the old state what may be gone. With 2 dumps left, numbers 3 and 4 are
        // dropped and the rest must match. Had the first dump been deleted first, the count would
        // be 0 and all four would be dropped here, while numbers 2 to 4 still stood in the
        // directory, and the comparison would fail.
        for (int k = left + 1; k <= 4; ++k) before.erase("ILLUS" + std::to_string(k) + ".AUX");
        EXPECT_TRUE(after == before) << "call " << n << ":" << testing_support::difference(before, after);
    }
}

}  // namespace
