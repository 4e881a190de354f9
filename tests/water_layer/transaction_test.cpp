// The journal of the scaling and the completion, by the next run, of a scaling that ended
// after its journal was published.
#include <gtest/gtest.h>

#include "fixture.h"
#include "records/run_error.h"
#include "water_layer/transaction.h"

namespace {

using namespace water_test;
using water_layer::FileStep;
using water_layer::JournalEntry;

TEST(Journal, RecordsAndTheirReading) {
    const std::vector<JournalEntry> entries = {{FileStep::Kind::Replace, "REZUL.AUX"},
                                               {FileStep::Kind::Remove, "TOCKE.AUX"},
                                               {FileStep::Kind::Replace, "TOCKE.AUX"},
                                               {FileStep::Kind::Remove, "SEDIMENT.AUX"}};
    const std::vector<std::string> records = {"SCALING TO THE WATER COLUMN", "RENAME REZUL.NEW TO REZUL.AUX",
                                              "DELETE TOCKE.AUX", "RENAME TOCKE.NEW TO TOCKE.AUX",
                                              "DELETE SEDIMENT.AUX", "END"};
    EXPECT_EQ(water_layer::journal_records(entries), records);
    EXPECT_EQ(water_layer::parse_journal(records), entries);
}

TEST(Journal, AJournalOfAnyOtherFormIsRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"SCALING TO THE WATER COLUMN", "DELETE SEDIMENT.AUX"},                 // no end record
        {"RENAME REZUL.NEW TO REZUL.AUX", "END"},                               // no title
        {"SCALING TO THE WATER COLUMN", "DELETE DOMAIN.AUX", "END"},            // not a file of the scaling
        {"SCALING TO THE WATER COLUMN", "RENAME DOMAIN.NEW TO DOMAIN.AUX", "END"},
        {"SCALING TO THE WATER COLUMN", "RENAME X.NEW TO ZATON.AUX", "END"},    // not its new content
        {"SCALING TO THE WATER COLUMN", "DELETE ../ZATON.AUX", "END"},
        {"SCALING TO THE WATER COLUMN", "COPY ZATON.AUX", "END"},
        {"SCALING TO THE WATER COLUMN", "END", "DELETE WATER.AUX"},
    };
    for (const auto& records : bad) EXPECT_THROW(water_layer::parse_journal(records), records::RunError);
}

// The directory as a scaling of ZATON.AUX and TOCKE.AUX leaves it at a crash after its
// journal: `done` steps of the journal carried out.
const std::string CRASH_JOURNAL =
    "SCALING TO THE WATER COLUMN\n"
    "DELETE SCALE.AUX\n"
    "DELETE TOCKE.AUX\n"
    "RENAME TOCKE.NEW TO TOCKE.AUX\n"
    "RENAME ZATON.NEW TO ZATON.AUX\n"
    "DELETE SEDIMENT.AUX\n"
    "END\n";

void write_crash(const TempDir& dir, int done) {
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("SCALING.JRN", CRASH_JOURNAL);
    dir.write("SCALE.AUX", "old scale\n");
    dir.write("TOCKE.AUX", "old points\n");
    dir.write("TOCKE.NEW", "new points\n");
    dir.write("ZATON.AUX", "old model\n");
    dir.write("ZATON.NEW", "new model\n");
    dir.write("SEDIMENT.AUX", SEDIMENT);
    dir.write("REZUL.AUX", "scaled already\n");
    if (done >= 1) std::filesystem::remove(dir.path() / "SCALE.AUX");
    if (done >= 2) std::filesystem::remove(dir.path() / "TOCKE.AUX");
    if (done >= 3) std::filesystem::rename(dir.path() / "TOCKE.NEW", dir.path() / "TOCKE.AUX");
    if (done >= 4) std::filesystem::rename(dir.path() / "ZATON.NEW", dir.path() / "ZATON.AUX");
    if (done >= 5) std::filesystem::remove(dir.path() / "SEDIMENT.AUX");
}

TEST(RollForward, TheNextRunCompletesTheChangeBeforeAnythingElse) {
    // Whatever the crash left done, the next run ends with the new state: every step once,
    // the new TOCKE.AUX never removed, nothing scaled again (SEDIMENT.AUX goes last).
    for (int done = 0; done <= 5; ++done) {
        TempDir dir;
        write_crash(dir, done);
        Machine m(dir.path(), "\r\r\r");
        ASSERT_FALSE(m.go()) << done;
        EXPECT_EQ(dir.read("TOCKE.AUX"), "new points\n") << done;
        EXPECT_EQ(dir.read("ZATON.AUX"), "new model\n") << done;
        EXPECT_EQ(dir.read("REZUL.AUX"), "scaled already\n") << done;
        const std::vector<std::string> left = {"INDCOL.DAT", "REZUL.AUX", "TOCKE.AUX", "ZATON.AUX"};
        EXPECT_EQ(names(testing_support::snapshot(dir)), left) << done;
        EXPECT_EQ(m.console.lines(),
                  std::vector<std::string>{" The interrupted scaling to the water column has been completed."});
        EXPECT_EQ(m.screen.writes(), 0) << done;  // no scaling question: SEDIMENT.AUX is gone
    }
    // The journal alone, its steps all done: it goes too.
    TempDir dir;
    write_crash(dir, 5);
    Machine m(dir.path(), "", 0, std::string("1"));
    ASSERT_FALSE(m.go());
    EXPECT_FALSE(dir.exists("SCALING.JRN"));
}

TEST(RollForward, WithAPositiveOptionAndWithoutIndcolDatToo) {
    TempDir dir;
    write_crash(dir, 1);
    std::filesystem::remove(dir.path() / "INDCOL.DAT");
    Machine m(dir.path(), "", 0, std::string("1"));
    ASSERT_FALSE(m.go());
    EXPECT_EQ(dir.read("ZATON.AUX"), "new model\n");
    EXPECT_FALSE(dir.exists("SCALING.JRN"));
    EXPECT_FALSE(dir.exists("SEDIMENT.AUX"));
}

TEST(RollForward, AJournalThatCannotBeReadChangesNothing) {
    TempDir dir;
    write_crash(dir, 2);
    dir.write("SCALING.JRN", "SCALING TO THE WATER COLUMN\nDELETE INDCOL.DAT\nEND\n");
    const auto before = testing_support::snapshot(dir);
    Machine m(dir.path());
    const std::optional<std::string> failure = m.go();
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "tovel7: SCALING.JRN: record 2: names a file that the scaling does not change");
    EXPECT_EQ(testing_support::snapshot(dir), before);
}

TEST(Commit, ANameOutsideTheScalingIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    Machine m(dir.path());
    const std::vector<FileStep> steps = {water_layer::replace_step("REZUL.AUX", std::vector<std::string>{"x"}),
                                         water_layer::remove_step("DOMAIN.AUX")};
    EXPECT_THROW(water_layer::commit_change(m.run, steps), std::invalid_argument);
    EXPECT_TRUE(testing_support::snapshot(dir).empty());
}

}  // namespace
