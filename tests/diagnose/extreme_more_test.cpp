// tovel1 with every free-form field of its inputs set in turn to each extreme number (the
// cell segments also with another field at 0), over the analysis and the drawing of the air
// inputs: one error line or a normal end, never a crash, a hang or a value that the next
// program cannot read.
#include <gtest/gtest.h>

#include <string>

#include "diagnose/tovel1.h"
#include "support/extreme_table.h"
#include "support/model_files.h"

namespace {

using testing_support::extreme_table;
using testing_support::TempDir;

template <int Option>
void run_with_option(common::Run& run) {
    run.argument = std::to_string(Option);
    diagnose::run_tovel1(run);
}

void analysis_inputs(TempDir& dir) {
    dir.write("INDCOL.DAT", "1 15\n");
    dir.write("CONTACT.DAT", "Support\nAddress\n");
    dir.write("OPIS.AUX", "the error\n");
    dir.write("IZVOR.AUX", "3 3 0 0.0 2.0 0.0\n0\n000\n010\n000\n");
    dir.write("OPBOUN.AUX", "1 1 0 1 1 2 0.0 0 1 1\n");
    dir.write("REST.AUX", "2 2 0 0 1 0\n");
    dir.write("ADJUST.AUX", "adjust\n");
    auto z = model_files::ModelFile::basin(4, 4);
    z.b.push_back({2, 2, 1.0f, 0});
    dir.write("ZATON.AUX", z.text());
    dir.write("DOMAIN.AUX", "XXXXLAKE1.DAT\n1 1 1.0 0.0 1.0\n0 0\n0 0\n");
    dir.write("XXXXLAKE1.DAT", "title\nE,30\nBC,\n");
}

void air_inputs(TempDir& dir) {
    dir.write("INDCOL.DAT", "1 15\n");
    dir.write("ZATON.AUX", model_files::ModelFile::basin(5, 4).text());
    dir.write("IZVOR.AUX", "5 4 0 0.0 4.0 0.0\n0\n");
    dir.write("AIRFLUX.AUX", model_files::E(15, 6, 1.5) + model_files::E(15, 6, 1.5) + model_files::E(15, 6, 1.0) + "\n");
}

TEST(Tovel1ExtremeNumbers, EveryFreeFormField) {
    const std::vector<std::string> outputs = {"ANALYSIS.AUX", "BOUNCON.AUX", "LOSE.AUX", "TOCKE.AUX", "CRTEZ.AUX"};
    int runs = 0, errors = 0;
    const auto add = [&](const testing_support::ExtremeOutcome& o) {
        runs += o.runs;
        errors += o.errors;
    };
    const auto analysis = run_with_option<0>;
    add(extreme_table("tovel1", analysis, analysis_inputs, "IZVOR.AUX", {0, 1}, outputs));
    add(extreme_table("tovel1", analysis, analysis_inputs, "OPBOUN.AUX", {0}, outputs, true));
    add(extreme_table("tovel1", analysis, analysis_inputs, "REST.AUX", {0}, outputs, true));
    add(extreme_table("tovel1", analysis, analysis_inputs, "DOMAIN.AUX", {1, 2, 3}, outputs));
    add(extreme_table("tovel1", analysis, analysis_inputs, "XXXXLAKE1.DAT", {1}, outputs));
    add(extreme_table("tovel1", analysis, analysis_inputs, "INDCOL.DAT", {0}, outputs));
    add(extreme_table("tovel1", run_with_option<1>, air_inputs, "IZVOR.AUX", {0, 1}, outputs));
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, runs);
}

}  // namespace
