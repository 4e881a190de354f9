// tovel0 with every free-form field of its inputs set in turn to each extreme number (and the
// cell segments also with another field at 0): one error line or a normal end, never a
// crash, a hang or a value that the next program cannot read.
#include <gtest/gtest.h>

#include "bay.h"
#include "common/program.h"
#include "prepare/tovel0.h"
#include "support/extreme_table.h"

namespace {

using testing_support::extreme_table;

// The small bay with every side file.
prepare_test::Bay every_side_file() {
    prepare_test::Bay bay;
    bay.rest = "3 3 0 1 1 2\n";
    bay.opier = "4 4\n";
    bay.floflx = "3 3 1.5\n";
    return bay;
}

void write_bay(testing_support::TempDir& dir) { every_side_file().write(dir); }

TEST(Tovel0ExtremeNumbers, EveryFreeFormField) {
    {
        testing_support::TestMachine m;
        write_bay(m.dir);
        const auto failure = common::run_program("tovel0", m.run, m.files, prepare::run_tovel0);
        ASSERT_FALSE(failure) << *failure;
        ASSERT_TRUE(m.dir.exists("ZATON.AUX"));
    }
    const std::vector<std::string> outputs = {"ZATON.AUX", "ZATOM.AUX", "INFORM0.AUX", "INFORM2.AUX",
                                              "AIRFLUX.AUX", "SLOJ.AUX",  "WATER.AUX",   "SEDIMENT.AUX"};
    int runs = 0, errors = 0;
    const auto table = [&](const char* file, std::set<std::size_t> records, bool zero_partner = false) {
        SCOPED_TRACE(file);
        const auto o = extreme_table("tovel0", prepare::run_tovel0, write_bay, file, records, outputs, zero_partner);
        runs += o.runs;
        errors += o.errors;
    };
    table("DOMAIN.AUX", {1, 2, 3});
    table("IZVOR.AUX", {0, 1});
    table("TEMEL1.AUX", {0});
    table("DAT/BAY.DAT", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    table("OPIER.AUX", {0});
    table("FLOFLX.AUX", {0});
    table("OPBOVAL.AUX", {0}, true);
    table("OPBOUN.AUX", {0}, true);
    table("REST.AUX", {0}, true);
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, runs);
}

}  // namespace
