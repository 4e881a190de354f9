// Every free-form field that tovel4 reads, given each extreme number in turn, in a basin
// that takes every path of the program: the run ends normally or with one error line; a
// failed run leaves the directory as it was, and a complete one writes no value that the
// next program cannot read. (Run under the sanitizers, no overflow may happen on the way.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/program.h"
#include "reconstruct/tovel4.h"
#include "support/fault_loop.h"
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

std::vector<std::string> fields_of(const std::string& record) {
    std::istringstream in(record);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

const std::vector<std::string> EXTREMES = {"2147483647", "-2147483648", "50000", "-1",       "0",
                                           "3.4E38",     "-3.4E38",     "1E-38", "-0.1E+01", "1E-45"};

// The outputs that later programs read.
const std::vector<std::string> READ_LATER = {"REZUL.AUX", "ULAZ.AUX", "SUBFLX.AUX", "INPUT.AUX", "INFORM4.AUX"};

TEST(Tovel4ExtremeNumbers, EveryFreeFormFieldTakesEachExtremeNumber) {
    {   // The basin itself runs to its end.
        testing_support::TestMachine m;
        for (const InputFile& f : all_paths_basin()) m.dir.write(f.name, lines(f.records));
        const auto failure = common::run_program("tovel4", m.run, m.files, reconstruct::run_tovel4);
        ASSERT_FALSE(failure) << *failure;
        ASSERT_TRUE(m.dir.exists("REZUL.AUX") && m.dir.exists("SUBFLX.AUX"));
    }
    int runs = 0, failed = 0;
    const std::vector<InputFile> base = all_paths_basin();
    for (std::size_t file = 0; file < base.size(); ++file)
        for (std::size_t record : base[file].free_form) {
            const std::vector<std::string> fields = fields_of(base[file].records[record]);
            for (std::size_t field = 0; field < fields.size(); ++field)
                for (const std::string& extreme : EXTREMES) {
                    std::vector<std::string> changed = fields;
                    changed[field] = extreme;
                    std::string text;
                    for (const std::string& f : changed) text += (text.empty() ? "" : " ") + f;
                    const std::string where = base[file].name + " record " + std::to_string(record + 1) + ": " + text;
                    SCOPED_TRACE(where);

                    testing_support::TestMachine m;
                    for (std::size_t k = 0; k < base.size(); ++k) {
                        std::vector<std::string> records = base[k].records;
                        if (k == file) records[record] = text;
                        m.dir.write(base[k].name, lines(records));
                    }
                    const auto before = testing_support::snapshot(m.dir);
                    const auto failure = common::run_program("tovel4", m.run, m.files, reconstruct::run_tovel4);
                    ++runs;
                    if (failure) {
                        ++failed;
                        EXPECT_EQ(failure->rfind("tovel4: ", 0), 0u) << *failure;
                        EXPECT_EQ(failure->find('\n'), std::string::npos) << *failure;
                        const auto after = testing_support::snapshot(m.dir);
                        EXPECT_TRUE(after == before) << *failure << ":" << testing_support::difference(before, after);
                        continue;
                    }
                    for (const std::string& name : READ_LATER) {
                        if (!m.dir.exists(name)) continue;
                        const std::string contents = m.dir.read(name);
                        EXPECT_EQ(contents.find("Inf"), std::string::npos) << name << ":\n" << contents;
                        EXPECT_EQ(contents.find("NaN"), std::string::npos) << name << ":\n" << contents;
                    }
                    for (const auto& e : std::filesystem::directory_iterator(m.dir.path()))
                        EXPECT_NE(e.path().filename().string().front(), '.') << "left " << e.path().filename();
                }
        }
    // Both ends occur: the table reaches the checks and the paths behind them.
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, runs);
}

}  // namespace
