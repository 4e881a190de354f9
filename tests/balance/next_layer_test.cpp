// The next layer's input INPUT.BAU as tovel6 builds it: when it asks, what it writes, and
// that the balance after it reads the field of REZUL.AUX afresh.
#include <gtest/gtest.h>

#include "balance/tovel6.h"
#include "common/program.h"
#include "fixture.h"
#include "support/fault_loop.h"

namespace {

using namespace balance_test;

const std::string DOWN_ENTER = "\x1b[B\r";

// The balance fixture with a uniform field of 2 ppb and TOPOGH.AUX of 10 m.
void uniform_basin(const testing_support::TempDir& dir) {
    BalanceFixture f;
    f.field = uniform(5, 5, 2.0f);
    f.write(dir);
    dir.write("REZUL.AUX", rezul(1.0e-5f, f.field));
    dir.write("TOPOGH.AUX", topogh(uniform(5, 5, 10.0f)));
}

TEST(NextLayerInput, AUniformFieldOverTheBasinCells) {
    // Each knot: 2 ppb x 10 m x 2*2 km^2 x 1.0E-5 x 86.4 = 0.06912; the four basin cells with
    // I and J from 2 to NX-1, NY-1 give QTOTAL = 0.25*16*0.06912 = 0.27648 and an area of 16.
    testing_support::TestMachine m("\r" + DOWN_ENTER);  // construct, then skip the balance
    uniform_basin(m.dir);
    ASSERT_FALSE(common::run_program("tovel6", m.run, m.files, balance::run_tovel6));
    std::string expected = "  0.6912E-01  0.6912E-01   0  0.2765E+00\n";
    for (int i = 0; i < 5; ++i) expected += "0.6912E-010.6912E-010.6912E-010.6912E-010.6912E-01\n";
    EXPECT_EQ(m.dir.read("INPUT.BAU"), expected);
    EXPECT_EQ(m.console.lines(),
              (std::vector<std::string>{"", "", " The total input over the basin:" + std::string(16, ' ') + "  0.28E+00 kg/day", "",
                                        " The internal area of the basin:" + std::string(16, ' ') + "  0.16E+02 skm", ""}));
    EXPECT_FALSE(m.dir.exists("INFORM.AUX"));
}

TEST(NextLayerInput, AKnotOfDepthZeroAndLandKnotsTakePartInTheRange) {
    testing_support::TestMachine m("\r" + DOWN_ENTER);
    uniform_basin(m.dir);
    auto depths = uniform(5, 5, 10.0f);
    depths[0][0] = 0.0f;   // land (1,1)
    depths[2][2] = 20.0f;  // (3,3): twice the value
    m.dir.write("TOPOGH.AUX", topogh(depths));
    ASSERT_FALSE(common::run_program("tovel6", m.run, m.files, balance::run_tovel6));
    const auto records = records_of(m.dir.read("INPUT.BAU"));
    ASSERT_EQ(records.size(), 6u);
    // (3,3) is a corner of four cells: QTOTAL = 0.27648 + 4*0.25*0.06912 = 0.3456.
    EXPECT_EQ(records[0], "  0.0000E+00  0.1382E+00   0  0.3456E+00");
    EXPECT_EQ(records[1], "0.0000E+000.6912E-010.6912E-010.6912E-010.6912E-01");
    EXPECT_EQ(records[3], "0.6912E-010.6912E-010.1382E+000.6912E-010.6912E-01");
}

TEST(NextLayerInput, AskedOnlyWhileInputBauIsMissingAndTopoghExists) {
    // Without the question the first answer goes to the balance question and skips it.
    const auto run_with = [](const std::function<void(const testing_support::TempDir&)>& adjust) {
        testing_support::TestMachine m(DOWN_ENTER);
        uniform_basin(m.dir);
        adjust(m.dir);
        EXPECT_FALSE(common::run_program("tovel6", m.run, m.files, balance::run_tovel6));
        return std::make_pair(m.dir.exists("INFORM.AUX"), m.dir.exists("INPUT.BAU") ? m.dir.read("INPUT.BAU") : "<none>");
    };
    // An empty INPUT.BAU left by tovel7: no question, the file stays as it is.
    EXPECT_EQ(run_with([](const auto& d) { d.write("INPUT.BAU", ""); }), std::make_pair(false, std::string()));
    EXPECT_EQ(run_with([](const auto& d) { std::filesystem::remove(d.path() / "TOPOGH.AUX"); }),
              std::make_pair(false, std::string("<none>")));
    // With the question, the answer skips the construction and the balance follows.
    EXPECT_EQ(run_with([](const auto&) {}), std::make_pair(true, std::string("<none>")));
}

TEST(NextLayerInput, TheBalanceAfterItReadsTheFieldAgain) {
    testing_support::TestMachine with_input("\r\r");
    testing_support::TestMachine without_input(DOWN_ENTER + "\r");
    for (auto* m : {&with_input, &without_input}) {
        uniform_basin(m->dir);
        ASSERT_FALSE(common::run_program("tovel6", m->run, m->files, balance::run_tovel6));
    }
    EXPECT_TRUE(with_input.dir.exists("INPUT.BAU"));
    EXPECT_FALSE(without_input.dir.exists("INPUT.BAU"));
    EXPECT_EQ(with_input.dir.read("INFORM.AUX"), without_input.dir.read("INFORM.AUX"));
}

TEST(NextLayerInput, MissingOrShortInputsEndTheRunWithoutInputBau) {
    struct Case {
        const char* name;
        std::function<void(const testing_support::TempDir&)> adjust;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"REZUL.AUX missing", [](const auto& d) { std::filesystem::remove(d.path() / "REZUL.AUX"); },
         "tovel6: REZUL.AUX: file not found"},
        {"ZATON.AUX missing", [](const auto& d) { std::filesystem::remove(d.path() / "ZATON.AUX"); },
         "tovel6: ZATON.AUX: file not found"},
        {"TOPOGH.AUX short", [](const auto& d) { d.write("TOPOGH.AUX", topogh(uniform(3, 5, 10.0f))); },
         "tovel6: TOPOGH.AUX: ends before record 5 (the depth row of grid row 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestMachine m("\r");
        uniform_basin(m.dir);
        c.adjust(m.dir);
        const auto failure = common::run_program("tovel6", m.run, m.files, balance::run_tovel6);
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, c.error);
        EXPECT_FALSE(m.dir.exists("INPUT.BAU"));
    }
}

TEST(NextLayerInput, FaultLoopOverTheConstructionTheBalanceAndTheArchive) {
    const auto prepare = [](testing_support::TempDir& dir) {
        uniform_basin(dir);
        dir.write("DOMAIN.AUX", lines({"    LAKE.DAT", "0 0 1 0 1", "0 0"}));
    };
    const auto outcome = testing_support::fault_loop("tovel6", balance::run_tovel6, prepare, "", false);
    EXPECT_GT(outcome.failed_runs, 30);
}

}  // namespace
