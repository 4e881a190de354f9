#pragma once
// Model files for the solver's tests, from the independent builder, and a run of tovel2 on
// the headless machine.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solve/tovel2.h"
#include "support/model_files.h"
#include "support/test_run.h"

namespace solve_test {

using Point = model_files::Point;
using Zaton = model_files::ModelFile;  // ZATON.AUX

// A basin of 5 x 6 knots: 12 interior knots in rows of 4 (WIDTH 9), a group-1 Q-point.
inline Zaton twelve_knots() {
    Zaton z = Zaton::basin(5, 6);
    z.lambda = 1.0e-6f;
    z.q = {{3, 3, 1.0f, 1}};
    return z;
}

// DRAGA.AUX of one current everywhere: NX rows of U then V, each with (10E8.2).
inline std::string draga_text(int nx, int ny, float u, float v) {
    return model_files::draga(nx, ny, [u](int, int) { return u; }, [v](int, int) { return v; });
}

// A GridField file body of NX rows of NY values with (10E10.4).
inline std::string grid_field_text(int nx, int ny, float value) { return model_files::uniform_grid_field(nx, ny, value); }

// The header record of INPUT.AUX: FMIN FMAX INPUT_GROUP QTOTAL with (2E12.4,I4,E12.4).
inline std::string input_header(float fmin, float fmax, int input_group, float qtotal) {
    using model_files::E;
    return E(12, 4, fmin) + E(12, 4, fmax) + model_files::I(4, input_group) + E(12, 4, qtotal) + "\n";
}

// The machine with INDCOL.DAT (bar frame 1, cells 14) and the model in its directory.
struct Solver {
    testing_support::TestMachine machine;
    explicit Solver(const Zaton& z) {
        machine.dir.write("INDCOL.DAT", "1 14\n7 0\n");
        machine.dir.write("ZATON.AUX", z.text());
    }
    void run() { solve::run_tovel2(machine.run); }
    const std::vector<std::string>& console() const { return machine.console.lines(); }
    std::string file(const std::string& name) const { return machine.dir.read(name); }
    bool exists(const std::string& name) const { return machine.dir.exists(name); }
};

// The end of a run at a mesh error: `last` as the last console line, LOSE.AUX of two empty
// records and no ZAGA.AUX.
inline testing::AssertionResult ended_at_mesh_error(const Solver& s, const std::string& last) {
    if (s.console().empty() || s.console().back() != last)
        return testing::AssertionFailure() << "last console line [" << (s.console().empty() ? "" : s.console().back())
                                           << "], not [" << last << "]";
    if (!s.exists("LOSE.AUX") || s.file("LOSE.AUX") != "\n\n")
        return testing::AssertionFailure() << "LOSE.AUX is not two empty records";
    if (s.exists("ZAGA.AUX")) return testing::AssertionFailure() << "ZAGA.AUX written";
    return testing::AssertionSuccess();
}

}  // namespace solve_test
