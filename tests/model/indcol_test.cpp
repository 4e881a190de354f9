/*
 * Tests the reader of INDCOL.DAT, which takes two integers for the box colours and, when asked,
 * two more for the help colours. Each test case writes its contents into a TestMachine of its own
 * and reads them through that machine's run. An absent file gives no value, while a short or
 * unreadable one raises a RunError.
 */
#include "model/indcol.h"

#include <gtest/gtest.h>

#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using testing_support::TestMachine;

TEST(ReadIndcol, MissingFileIsNoSettings) {
    TestMachine m;
    EXPECT_FALSE(model::read_indcol(m.run.file("INDCOL.DAT"), true).has_value());
}

TEST(ReadIndcol, RecordsAreReadFreeForm) {
    struct Case {
        std::string contents;
        bool with_help;
        model::ColourSettings expected;
    };
    // Commas, blanks, carriage returns and trailing words make no difference. Without help the
    // last two colours stay 0 and the second record is not examined, so even plain words there do
    // no harm.
    const std::vector<Case> cases = {
        {"1 14\n7 0\n", true, {1, 14, 7, 0}},
        {"  1,14  extra words\r\n 7, 0\r\n", true, {1, 14, 7, 0}},
        {"1\n14\n2 15\n", true, {1, 14, 2, 15}},     // a read takes the records it needs
        {"1 14 99\n2 15\n", true, {1, 14, 2, 15}},   // and skips the rest of its last one
        {"4 31\n", false, {4, 31, 0, 0}},
        {"4 31\nnot read\n", false, {4, 31, 0, 0}},
    };
    for (const Case& c : cases) {
        TestMachine m;
        m.dir.write("INDCOL.DAT", c.contents);
        const auto s = model::read_indcol(m.run.file("INDCOL.DAT"), c.with_help);
        ASSERT_TRUE(s.has_value()) << c.contents;
        EXPECT_EQ(s->box_bkcol, c.expected.box_bkcol) << c.contents;
        EXPECT_EQ(s->box_txcol, c.expected.box_txcol) << c.contents;
        EXPECT_EQ(s->help_bkcol, c.expected.help_bkcol) << c.contents;
        EXPECT_EQ(s->help_txcol, c.expected.help_txcol) << c.contents;
    }
}

TEST(ReadIndcol, ShortOrBadFileIsARunTimeError) {
    // Help is requested here, so "1 14" alone is too short, and 1.5 is not taken as an integer. In
    // the last case Ctrl-Z ends the data before the two good records.
    for (const char* contents : {"", "1\n", "1 14\n", "1 x\n", "1.5 2\n 3 4\n", "\x1a\n1 2\n3 4\n"}) {
        TestMachine m;
        m.dir.write("INDCOL.DAT", contents);
        EXPECT_THROW(model::read_indcol(m.run.file("INDCOL.DAT"), true), records::RunError) << contents;
    }
}

// An unreadable value is reported with the number of its record; an early end has no such record
// and names what was missing instead.
TEST(ReadIndcol, MessagesNameTheFileAndTheRecord) {
    TestMachine m;
    m.dir.write("INDCOL.DAT", "1 2\n3 x\n");
    try {
        model::read_indcol(m.run.file("INDCOL.DAT"), true);
        FAIL() << "no error";
    } catch (const records::RunError& e) {
        EXPECT_EQ(e.line("tovel6"), "tovel6: INDCOL.DAT: record 2: cannot read the help colours");
    }
    m.dir.write("INDCOL.DAT", "1 2\n");
    try {
        model::read_indcol(m.run.file("INDCOL.DAT"), true);
        FAIL() << "no error";
    } catch (const records::RunError& e) {
        EXPECT_EQ(e.line("tovel6"), "tovel6: INDCOL.DAT: ends before the help colours");
    }
}

}  // namespace
