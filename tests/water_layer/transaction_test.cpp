// The journal of the scaling and the completion, by the next run, of a scaling that ended
// after its journal was published.
#include <gtest/gtest.h>

#include "fixture.h"
#include "records/run_error.h"
#include "support/extreme_table.h"
#include "water_layer/transaction.h"

namespace {

using namespace water_test;
using water_layer::FileStep;
using water_layer::JournalEntry;

TEST(Journal, RecordsAndTheirReading) {
    const std::vector<JournalEntry> entries = {
        {FileStep::Kind::Replace, "REZUL.AUX", "0123456789abcdef", "00000000000000ff"},
        {FileStep::Kind::Remove, "TOCKE.AUX", "-"},
        {FileStep::Kind::Replace, "TOCKE.AUX", "-", "aaaaaaaaaaaaaaaa"},
        {FileStep::Kind::Remove, "SEDIMENT.AUX", "fedcba9876543210"}};
    const std::vector<std::string> records = {"SCALING TO THE WATER COLUMN",
                                              "RENAME REZUL.NEW TO REZUL.AUX 0123456789abcdef 00000000000000ff",
                                              "DELETE TOCKE.AUX -", "RENAME TOCKE.NEW TO TOCKE.AUX - aaaaaaaaaaaaaaaa",
                                              "DELETE SEDIMENT.AUX fedcba9876543210", "END"};
    EXPECT_EQ(water_layer::journal_records(entries), records);
    EXPECT_EQ(water_layer::parse_journal(records), entries);
}

TEST(Journal, AJournalOfAnyOtherFormIsRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"SCALING TO THE WATER COLUMN", "DELETE SEDIMENT.AUX -"},                 // no end record
        {"RENAME REZUL.NEW TO REZUL.AUX - 00000000000000ff", "END"},              // no title
        {"SCALING TO THE WATER COLUMN", "DELETE DOMAIN.AUX -", "END"},            // not a file of the scaling
        {"SCALING TO THE WATER COLUMN", "RENAME DOMAIN.NEW TO DOMAIN.AUX - 00000000000000ff", "END"},
        {"SCALING TO THE WATER COLUMN", "RENAME X.NEW TO ZATON.AUX - 00000000000000ff", "END"},  // not its new content
        {"SCALING TO THE WATER COLUMN", "RENAME ZATON.NEW TO ZATON.AUX -", "END"},  // no fingerprint of the new one
        {"SCALING TO THE WATER COLUMN", "RENAME ZATON.NEW TO ZATON.AUX - -", "END"},
        {"SCALING TO THE WATER COLUMN", "DELETE ../ZATON.AUX -", "END"},
        {"SCALING TO THE WATER COLUMN", "COPY ZATON.AUX -", "END"},
        {"SCALING TO THE WATER COLUMN", "DELETE ZATON.AUX", "END"},               // no fingerprint
        {"SCALING TO THE WATER COLUMN", "DELETE ZATON.AUX 12ab", "END"},          // not a fingerprint
        {"SCALING TO THE WATER COLUMN", "END", "DELETE WATER.AUX -"},
    };
    for (const auto& records : bad) EXPECT_THROW(water_layer::parse_journal(records), records::RunError);
}

// The fingerprint of a file holding `text`.
std::string print(const std::string& text) { return water_layer::fingerprint_of(testing_support::split_lines(text)); }

// The directory as a scaling of ZATON.AUX and TOCKE.AUX leaves it at a crash after its
// journal: `done` steps of the journal carried out.
std::string crash_journal() {
    return "SCALING TO THE WATER COLUMN\n"
           "DELETE SCALE.AUX " + print("old scale\n") + "\n"
           "DELETE TOCKE.AUX " + print("old points\n") + "\n"
           "RENAME TOCKE.NEW TO TOCKE.AUX " + print("old points\n") + " " + print("new points\n") + "\n"
           "RENAME ZATON.NEW TO ZATON.AUX " + print("old model\n") + " " + print("new model\n") + "\n"
           "DELETE SEDIMENT.AUX " + print(SEDIMENT) + "\n"
           "END\n";
}

void write_crash(const TempDir& dir, int done) {
    dir.write("INDCOL.DAT", INDCOL);
    dir.write("SCALING.JRN", crash_journal());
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
    dir.write("SCALING.JRN", "SCALING TO THE WATER COLUMN\nDELETE INDCOL.DAT -\nEND\n");
    const auto before = testing_support::snapshot(dir);
    Machine m(dir.path());
    const std::optional<std::string> failure = m.go();
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "tovel7: SCALING.JRN: record 2: names a file that the scaling does not change");
    EXPECT_EQ(testing_support::snapshot(dir), before);
}

TEST(RollForward, AJournalOverNewerResultsChangesNothing) {
    // After the crash a new processing has written the files again: the old journal must not
    // put its contents over them, nor remove them, nor go on beside a file whose step it has
    // done (ZATON.AUX replaced, then written again, would stay unscaled); nor may it publish
    // a new content that is not the one it wrote.
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "SCALE.AUX"}, {2, "ZATON.AUX"}, {0, "SEDIMENT.AUX"}, {4, "ZATON.AUX"}, {3, "TOCKE.AUX"}, {2, "ZATON.NEW"}};
    for (const auto& [done, name] : cases) {
        TempDir dir;
        write_crash(dir, done);
        dir.write(name, "written since\n");
        const auto before = testing_support::snapshot(dir);
        Machine m(dir.path());
        const std::optional<std::string> failure = m.go();
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(*failure, std::string("tovel7: SCALING.JRN: ") + name +
                                " has changed since the scaling that this journal completes: nothing is done");
        EXPECT_EQ(testing_support::snapshot(dir), before) << name;
    }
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
