// tovel7 with every free-form field of its inputs set in turn to each extreme number: one
// error line or a normal end, never a crash, a hang or a value that no reader takes.
#include <gtest/gtest.h>

#include "fixture.h"
#include "support/extreme_table.h"

namespace {

using namespace water_test;

void scaling_inputs(TempDir& dir) { write_basin(dir); }

void next_layer_inputs(TempDir& dir) {
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("REZUL.AUX", REZUL);
    dir.write("ZATON.AUX", basin_model().text());
    dir.write("IZVOR.AUX", "4 4 0 0.0 3.0 0.0\n0\n");
    dir.write("TOPOGH.AUX", "  0.0000E+00  0.0000E+00\n"
                            "0.1000E+020.1000E+020.1000E+020.1000E+02\n"
                            "0.1000E+020.1000E+020.1000E+020.1000E+02\n"
                            "0.1000E+020.1000E+020.1000E+020.1000E+02\n"
                            "0.1000E+020.1000E+020.1000E+020.1000E+02\n");
}

void with_option_1(common::Run& run) {
    run.argument = "1";
    water_layer::run_tovel7(run);
}

TEST(Tovel7ExtremeNumbers, EveryFreeFormFieldOfTheScaling) {
    using testing_support::extreme_table;
    const std::vector<std::string> outputs = {"REZUL.AUX", "CRTEZ.AUX",   "SUBFLX.AUX", "OPBOVAL.AUX", "ULAZ.AUX",
                                              "INPUT.AUX", "INFORM4.AUX", "TOCKE.AUX",  "ZATON.AUX"};
    int runs = 0, errors = 0;
    const auto table = [&](const char* file, std::set<std::size_t> records) {
        const auto o = extreme_table("tovel7", water_layer::run_tovel7, scaling_inputs, file, records, outputs);
        runs += o.runs;
        errors += o.errors;
    };
    // ZATON.AUX: the grid record, the parameters, the counts, the point and open-boundary records.
    table("ZATON.AUX", {0, 5, 6, 7, 8, 9, 10, 11});
    table("WATER.AUX", {0, 1, 2, 3});
    table("REZUL.AUX", {0, 2});
    table("SUBFLX.AUX", {0, 1});
    table("OPBOVAL.AUX", {0, 1});
    table("ULAZ.AUX", {0, 1});
    table("INPUT.AUX", {0, 2});
    table("OPIER.AUX", {0, 1});
    table("INDCOL.DAT", {0, 1});
    EXPECT_GT(errors, 0);
    EXPECT_GT(runs, 500);
}

TEST(Tovel7ExtremeNumbers, EveryFreeFormFieldOfTheNextLayer) {
    using testing_support::extreme_table;
    int runs = 0;
    const auto table = [&](const char* file, std::set<std::size_t> records) {
        runs += extreme_table("tovel7", with_option_1, next_layer_inputs, file, records, {"INPUT.BAU"}).runs;
    };
    table("IZVOR.AUX", {0});
    table("REZUL.AUX", {0, 1});
    table("ZATON.AUX", {0, 5});
    table("TOPOGH.AUX", {0, 1});
    EXPECT_GT(runs, 100);
}

}  // namespace
