// tovel7 with every free-form field of its inputs set in turn to each extreme number (the
// open-boundary segments also with another field at 0), over the scaling and the next-layer
// step: one error line or a normal end, never a crash, a hang or a value that the next
// program cannot read.
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/extreme_table.h"

namespace {

using namespace water_test;
using testing_support::extreme_table;

void next_layer_inputs(TempDir& dir) {
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("REZUL.AUX", REZUL);
    dir.write("ZATON.AUX", basin_model().text());
    dir.write("IZVOR.AUX", "4 4 0 0.0 3.0 0.0\n0\n");
}

void with_option_1(common::Run& run) {
    run.argument = "1";
    water_layer::run_tovel7(run);
}

TEST(Tovel7ExtremeNumbers, EveryFreeFormField) {
    const std::vector<std::string> outputs = {"REZUL.AUX", "SUBFLX.AUX", "OPBOVAL.AUX", "ULAZ.AUX",  "INPUT.AUX",
                                              "INFORM4.AUX", "TOCKE.AUX", "ZATON.AUX",   "CRTEZ.AUX", "INPUT.BAU"};
    const auto basin = [](TempDir& dir) { write_basin(dir); };
    int runs = 0, errors = 0;
    const auto add = [&](const testing_support::ExtremeOutcome& o) {
        runs += o.runs;
        errors += o.errors;
    };
    add(extreme_table("tovel7", water_layer::run_tovel7, basin, "OPBOVAL.AUX", {0, 1}, outputs, true));
    add(extreme_table("tovel7", water_layer::run_tovel7, basin, "OPIER.AUX", {0, 1, 2}, outputs));
    add(extreme_table("tovel7", water_layer::run_tovel7, basin, "SEDIMENT.AUX", {0}, outputs));
    add(extreme_table("tovel7", water_layer::run_tovel7, basin, "INDCOL.DAT", {0, 1}, outputs));
    add(extreme_table("tovel7", with_option_1, next_layer_inputs, "IZVOR.AUX", {0, 1}, outputs));
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, runs);
}

}  // namespace
