// tovel2 with each of its file calls failing in turn on the runs that end at a mesh or point
// error: LOSE.AUX is created or replaced at that end, and a failed call leaves the directory
// as it was (a failed call never ends the run normally).
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "support/fault_loop.h"

namespace {

using namespace solve_test;

void write_model(testing_support::TempDir& dir, const Zaton& z) {
    dir.write("INDCOL.DAT", "1 14\n7 0\n");
    dir.write("ZATON.AUX", z.text());
}

TEST(Tovel2FaultLoop, TheFailureNoteCreatedOrReplaced) {
    // The second Q-point on a BOUNDARY knot: the point error; no interior knot: the mesh error.
    Zaton point_error = Zaton::basin(8, 15);
    point_error.code(5, 12) = '2';
    point_error.q = {{3, 3, 1.0f, 0}, {5, 12, 2.0f, 0}, {2, 2, 1.0f, 1}};
    const Zaton mesh_error = Zaton::basin(5, 6, '2');
    for (const auto& [name, z] : {std::pair{"point error", point_error}, {"mesh error", mesh_error}}) {
        for (const bool earlier_note : {false, true}) {
            SCOPED_TRACE(std::string(name) + (earlier_note ? ", an earlier LOSE.AUX" : ""));
            const auto prepare = [&](testing_support::TempDir& dir) {
                write_model(dir, z);
                if (earlier_note) dir.write("LOSE.AUX", "an earlier\nmarker\n");
            };
            EXPECT_GT(testing_support::fault_loop("tovel2", solve::run_tovel2, prepare).failed_runs, 3);
        }
    }
}

}  // namespace
