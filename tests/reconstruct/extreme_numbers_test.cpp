// Every free-form field that tovel4 reads, given each extreme number in turn, in a basin
// that takes every path of the program: one error line or a normal end, never a crash, a
// hang or a value the next program cannot read. (Run under the sanitizers, no overflow may
// happen on the way.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program.h"
#include "reconstruct/tovel4.h"
#include "support/extreme_table.h"
#include "support/test_run.h"
#include "tests/reconstruct/basin.h"

namespace {

using basin::lines;

struct InputFile {
    std::string name;
    std::vector<std::string> records;
    std::vector<std::size_t> free_form;  // the records read free-form
};

// The basin of basin.h with a Bi-point at (2,3), numbered first, and every optional file:
// a variable continuous input that is rescaled (factor 0.5), a pier, a BQ pair, an outflow
// trace, a flow point and INFORM2.AUX.
std::vector<InputFile> all_paths_basin() {
    std::vector<std::string> zaton = basin::ZATON;
    zaton[7] = "   1   2   2   1   1";
    zaton.push_back("   2   3 0.9900E+02");
    const std::string block = "0.1000E+010.2000E+010.3000E+010.4000E+01";
    std::vector<std::string> zaga;
    for (const char* rate : {"    0.40000E-06", "    0.80000E-06", "    0.16000E-05"}) {
        zaga.push_back(std::string("    0.10000E+06") + rate + "   3");
        for (int g = 0; g < 3; ++g) zaga.push_back(block);
    }
    const std::string twos = "0.2000E+010.2000E+010.2000E+010.2000E+010.2000E+01";
    return {
        {"ZATON.AUX", zaton, {0, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"ZAGA.AUX", zaga, {0, 4, 8}},
        {"SCALE.AUX",
         {"   3", "    0.200000E+01    0.500000E+00    0.100000E+01", "    0.100000E+01    0.100000E+01    0.200000E+01",
          "    0.500000E+00    0.100000E+01    0.300000E+01"},
         {0, 1, 2, 3}},
        {"INPUT.AUX", {"  0.0000E+00  0.4000E+01   2  0.1000E+03", twos, twos, twos, twos, twos}, {0}},
        {"OPIER.AUX", {"4 3"}, {0}},
        {"BQFILE.AUX", {"2 4 3 4"}, {0}},
        {"OPBOVAL.AUX", {"2 2 0 1 1 2 0.0 3"}, {0}},
        {"TRAGOVI.AUX", {"0.1000E+010.3000E+010.2500E+00"}, {}},
        {"FLOFLX.AUX", {"4 2 1.5"}, {0}},
        {"INFORM2.AUX", {" the report of the preparation"}, {}},
    };
}

void write_all_paths_basin(testing_support::TempDir& dir) {
    for (const InputFile& f : all_paths_basin()) dir.write(f.name, lines(f.records));
}

TEST(Tovel4ExtremeNumbers, EveryFreeFormFieldTakesEachExtremeNumber) {
    {   // The basin itself runs to its end.
        testing_support::TestMachine m;
        write_all_paths_basin(m.dir);
        const auto failure = common::run_program("tovel4", m.run, m.files, reconstruct::run_tovel4);
        ASSERT_FALSE(failure) << *failure;
        ASSERT_TRUE(m.dir.exists("REZUL.AUX") && m.dir.exists("SUBFLX.AUX"));
    }
    // The outputs that later programs read.
    const std::vector<std::string> outputs = {"REZUL.AUX", "ULAZ.AUX", "SUBFLX.AUX", "INPUT.AUX", "INFORM4.AUX"};
    int runs = 0, errors = 0;
    for (const InputFile& f : all_paths_basin()) {
        if (f.free_form.empty()) continue;
        SCOPED_TRACE(f.name);
        const auto outcome = testing_support::extreme_table("tovel4", reconstruct::run_tovel4, write_all_paths_basin,
                                                            f.name, {f.free_form.begin(), f.free_form.end()}, outputs);
        runs += outcome.runs;
        errors += outcome.errors;
    }
    // Both ends occur: the table reaches the checks and the paths behind them.
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, runs);
    EXPECT_GT(runs, 800);
}

}  // namespace
