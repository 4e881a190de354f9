// tovel6 with every free-form field of its inputs set in turn to each extreme number: one
// error line or a normal end, never a crash, a hang or a value that no reader takes.
#include <gtest/gtest.h>

#include "balance/tovel6.h"
#include "fixture.h"
#include "support/extreme_table.h"

namespace {

using namespace balance_test;

// The balance fixture with TOPOGH.AUX (the next layer's input is built too), twelve
// open-boundary parts, both kinds of continuous input and DOMAIN.AUX.
void every_input(testing_support::TempDir& dir) {
    BalanceFixture().write(dir);
    dir.write("TOPOGH.AUX", topogh(uniform(5, 5, 20.0f)));
    dir.write("INPUT.AUX", input_file(2, 20.0f));
    dir.write("ULAZ.AUX", ulaz({50.0f, 30.0f}));
    dir.write("OPBOVAL.AUX", "4 2 0 1 1 2 0.0 3\n2 4 1 0 1 2 0.0 3\n");
    dir.write("DOMAIN.AUX", lines({"    LAKE.DAT", "0 0 1 0 1", "0 0"}));
}

TEST(Tovel6ExtremeNumbers, EveryFreeFormField) {
    using testing_support::extreme_table;
    const std::vector<std::string> outputs = {"INFORM.AUX", "INPUT.BAU", "NOVI.AUX", "LAKE.PR1"};
    int runs = 0, errors = 0;
    const auto table = [&](const char* file, std::set<std::size_t> records) {
        const auto o = extreme_table("tovel6", balance::run_tovel6, every_input, file, records, outputs);
        runs += o.runs;
        errors += o.errors;
    };
    // ZATON.AUX: the grid record, the parameters, the counts and the two Q-point records.
    table("ZATON.AUX", {0, 6, 7, 8, 9});
    table("REZUL.AUX", {0, 1});
    table("IZVOR.AUX", {0});
    table("INDCOL.DAT", {0, 1});
    table("ULAZ.AUX", {0, 1, 2});
    table("INPUT.AUX", {0});
    table("SUBFLX.AUX", {0, 1});
    table("IZLAZ.AUX", {0, 1});
    table("OPBOVAL.AUX", {0, 1});
    table("TOPOGH.AUX", {0, 1});
    table("DRAGA.AUX", {6});
    EXPECT_GT(errors, 0);
    EXPECT_GT(runs, 500);
}

}  // namespace
