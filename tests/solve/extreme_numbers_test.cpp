// tovel2 with every free-form field of its inputs set in turn to each extreme number: one
// error line or a normal end, never a crash, a hang or a value the next program cannot read.
#include <gtest/gtest.h>

#include "solve/tovel2.h"
#include "support/extreme_table.h"
#include "support/model_files.h"

namespace {

float one(int, int) { return 1.0f; }

void basin_with_inputs(testing_support::TempDir& dir) {
    testing_support::copy_example_basin(dir);
    dir.write("INPUT.AUX", model_files::E(12, 4, 0.0) + model_files::E(12, 4, 1.0) + model_files::I(4, 1) +
                               model_files::E(12, 4, 5.0) + "\n" + model_files::grid_field(8, 10, one));
    dir.write("DEGRAD.AUX", "1.0 2.0 3\n" + model_files::grid_field(8, 10, one));
}

TEST(Tovel2ExtremeNumbers, EveryFreeFormField) {
    using testing_support::extreme_table;
    const std::vector<std::string> outputs = {"ZAGA.AUX", "LOSE.AUX"};
    // ZATON.AUX: the grid record, the parameters, the counts and the point records.
    const auto zaton = extreme_table("tovel2", solve::run_tovel2, basin_with_inputs, "ZATON.AUX",
                                     {0, 9, 10, 11, 12, 13, 14, 15, 16, 17}, outputs);
    const auto input = extreme_table("tovel2", solve::run_tovel2, basin_with_inputs, "INPUT.AUX", {0}, outputs);
    const auto degrad = extreme_table("tovel2", solve::run_tovel2, basin_with_inputs, "DEGRAD.AUX", {0}, outputs);
    const auto colours = extreme_table("tovel2", solve::run_tovel2, basin_with_inputs, "INDCOL.DAT", {0}, outputs);
    EXPECT_GT(zaton.errors, 0);
    EXPECT_GT(zaton.runs + input.runs + degrad.runs + colours.runs, 300);
}

}  // namespace
