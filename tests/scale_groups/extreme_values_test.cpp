// tovel3 on inputs whose results a single-precision reader could not take back: the run ends
// with a run-time error naming the input, and writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "common/program.h"
#include "scale_groups/tovel3.h"
#include "support/fault_loop.h"
#include "support/model_files.h"
#include "support/test_run.h"

namespace {

using model_files::ModelFile;

// A 4 by 5 grid with five code-1 knots and one S-point of value 1 on the knot (2,2); each case
// below changes a single value of it.
ModelFile basin() {
    ModelFile m;
    m.rows = {"00000", "01110", "01210", "00000"};
    m.s = {{2, 2, 1.0f, 0}};
    return m;
}

// Three identical trials of ng columns, one value for each of the five code-1 knots of basin(). ng
// must be at least 1, because column 0 is overwritten.
std::string zaga(int ng) {
    std::vector<std::vector<float>> columns(static_cast<std::size_t>(ng), std::vector<float>(5, 1.0f));
    // With a zero first column and ng 1, nothing offsets the S-point value, so the misfit is that
    // whole value.
    columns[0] = std::vector<float>(5, 0.0f);
    std::string text;
    for (int t = 0; t < 3; ++t) text += model_files::zaga_trial(1.0e5f, 1.0e-6f, columns);
    return text;
}

TEST(Tovel3ExtremeValues, ResultsBeyondSinglePrecisionAreRunErrors) {
    struct Case {
        const char* name;
        ModelFile model;
        int ng;
        bool outflow_segment;
        const char* error;
    };
    ModelFile huge_value = basin();
    // 1.26e21 fits in a float, but its square, about 1.59e42, is past the largest float, about
    // 3.4e38.
    huge_value.s = {{2, 2, 1.26e21f, 0}};  // the trial error is its square
    ModelFile huge_h = basin();
    huge_h.h = 1.0e34f;
    ModelFile tiny_disp = basin();
    tiny_disp.disp = 1.0e-38f;
    const Case cases[] = {
        {"S-point value 0.126E+22", huge_value, 1, false,
         "tovel3: SCALE.AUX: trial 1: a fitted value beyond single precision (from the S-point values of "
         "ZATON.AUX and the fields of ZAGA.AUX)"},
        {"H 0.1E+35", huge_h, 2, true,
         "tovel3: TRAGOVI.AUX: trace 1: a coefficient beyond single precision (from H and DISP of ZATON.AUX "
         "and the currents of DRAGA.AUX)"},
        {"DISP 1E-38", tiny_disp, 2, true,
         "tovel3: TRAGOVI.AUX: trace 1: a coefficient beyond single precision (from H and DISP of ZATON.AUX "
         "and the currents of DRAGA.AUX)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestMachine m;
        m.dir.write("ZATON.AUX", c.model.text());
        m.dir.write("ZAGA.AUX", zaga(c.ng));
        if (c.outflow_segment) {
            m.dir.write("OPBOVAL.AUX", "1 2 0 1 1 2 0.0 3\n");
            // Four grid rows, each a U and a V record of five F8.2 fields; the counts must follow
            // the rows of basin().
            std::string draga;
            for (int i = 1; i <= 4; ++i) draga += "    1.00    1.00    1.00    1.00    1.00\n"
                                                  "    1.00    1.00    1.00    1.00    1.00\n";
            m.dir.write("DRAGA.AUX", draga);
        }
        // Taken after the inputs are written, so a difference afterwards comes from the run
        // itself.
        const auto before = testing_support::snapshot(m.dir);
        const auto failure = common::run_program("tovel3", m.run, m.files, scale_groups::run_tovel3);
        // Stops the test here, since the next line dereferences the failure.
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, c.error);
        EXPECT_TRUE(testing_support::snapshot(m.dir) == before) << testing_support::difference(before, testing_support::snapshot(m.dir));
    }
}

}  // namespace
