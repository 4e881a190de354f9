// tovel3 with every free-form field of its inputs set in turn to each extreme number: one
// error line or a normal end, never a crash, a hang or a value the next program cannot read.
#include <gtest/gtest.h>

#include "scale_groups/tovel3.h"
#include "support/extreme_table.h"
#include "support/model_files.h"

namespace {

// The sample basin with trial fields for its 24 interior knots and two group columns.
void basin_with_fields(testing_support::TempDir& dir) {
    testing_support::copy_example_basin(dir);
    std::vector<float> base(24), group(24);
    for (int k = 0; k < 24; ++k) {
        base[static_cast<std::size_t>(k)] = 0.5f + 0.1f * static_cast<float>(k);
        group[static_cast<std::size_t>(k)] = 1.0f + 0.05f * static_cast<float>(k);
    }
    std::string zaga;
    for (float e : {4.0e-7f, 8.0e-7f, 1.6e-6f}) zaga += model_files::zaga_trial(1.0e5f, e, {base, group});
    dir.write("ZAGA.AUX", zaga);
}

TEST(Tovel3ExtremeNumbers, EveryFreeFormField) {
    using testing_support::extreme_table;
    const std::vector<std::string> outputs = {"SCALE.AUX", "TRAGOVI.AUX", "TOCKE.AUX"};
    const auto zaton = extreme_table("tovel3", scale_groups::run_tovel3, basin_with_fields, "ZATON.AUX",
                                     {0, 9, 10, 11, 12, 13, 14, 15, 16, 17}, outputs);
    // The trial headers: records 1, 8 and 15 (each block of 24 values takes three records).
    const auto zaga = extreme_table("tovel3", scale_groups::run_tovel3, basin_with_fields, "ZAGA.AUX", {0, 7, 14}, outputs);
    const auto opboval = extreme_table("tovel3", scale_groups::run_tovel3, basin_with_fields, "OPBOVAL.AUX", {0}, outputs);
    EXPECT_GT(zaton.errors + zaga.errors + opboval.errors, 0);
    EXPECT_GT(zaton.runs + zaga.runs + opboval.runs, 200);
}

// Each extreme number in a field of OPBOVAL.AUX with another field of the record at 0: a STEP
// or NSTEP of 0 lets a direction of any size through to the traces.
TEST(Tovel3ExtremeNumbers, OpenBoundarySegmentsWithAFieldAtZero) {
    const auto o = testing_support::extreme_table("tovel3", scale_groups::run_tovel3, basin_with_fields, "OPBOVAL.AUX",
                                                  {0}, {"SCALE.AUX", "TRAGOVI.AUX", "TOCKE.AUX"}, true);
    EXPECT_GT(o.runs, 500);
}

}  // namespace
