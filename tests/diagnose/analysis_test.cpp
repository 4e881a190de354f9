// The diagnostics file ANALYSIS.AUX in its two forms, written by option 0 when an error file
// exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine.h"

namespace {

using diagnose_test::col77;
using diagnose_test::lines;
using diagnose_test::Machine;

// The first five records of the header. The support contact's name and address follow as records 6
// and 7 and an empty record 8 closes the header, so each expected text is HEADER_START plus one of
// the two constants below or the records of a case.
const std::string HEADER_START = lines({
    " In case you cannot resolve the error by consulting the manual and",
    " this file, ask for an expertise and advice by mailing a diskette",
    " with ANALYSIS.AUX (this file) and the printout of ANALYSIS.AUX to",
    " the following address:",
    "",
});

// Serves both as the contents of CONTACT.DAT and as the end of the expected header. The empty
// record after the address comes from the program, not from the third line of the settings: it is
// expected as well when CONTACT.DAT has two lines or one.
const std::string CONTACT = lines({"Tovel Support Office", "Via Roma 1, I-38100 Trento", ""});
// The end of the header when there is no CONTACT.DAT. Each message stands in the place of its own
// line, so name and address can be unset separately. Header records are not filled with blanks to
// 77 columns, unlike the lines copied from files.
const std::string NOT_SET = lines({" The support contact is not set: write its name as line 1 of CONTACT.DAT.",
                                   " Its postal address is not set: write it as line 2 of CONTACT.DAT.", ""});

// Compared with box_lines(), which takes off the frame and the trailing blanks but keeps leading
// ones, so the four blanks at the start count.
const std::string CLOSING_LINE = "    Look into file ANALYSIS.AUX for the diagnostic of errors.";

// DOMAIN.AUX naming the data file DAT\LAKE1.DAT (a folder prefix and a DOS separator), its
// archive mark in column 40, and the records of numbers.
void write_domain(const testing_support::TempDir& dir) {
    // The name has 13 characters; filled to 39, the mark added after it falls in column 40. The
    // file itself is written below as DAT/LAKE1.DAT, so the copy succeeds only if the program
    // turns the backslash into a folder separator and leaves the mark out of the name.
    std::string first = "DAT\\LAKE1.DAT";
    first.resize(39, ' ');
    dir.write("DOMAIN.AUX", lines({first + "*", "   1   1  1.0  0.0  1.0", "0.0 0.0", "0.0 0.0"}));
    std::filesystem::create_directory(dir.path() / "DAT");
    dir.write("DAT/LAKE1.DAT", lines({"Lake one", "E,30", "B1,1.5,2.5,10.0"}));
}

// 70 + 7 = 77 characters come before the words. The digits show where a wrong cut falls: a copy of
// 76 columns would end in 6, one of 78 in b.
std::string long_line() { return std::string(70, 'x') + "1234567" + "beyond column 77"; }

// Everything the OPIS.AUX form can copy except REST.AUX. Leaving that one out lets the first test
// check that an absent file adds no separator either; tests that need it write it themselves.
void write_opis_files(const testing_support::TempDir& dir) {
    dir.write("OPIS.AUX", lines({"The open boundary 2 is not closed.", long_line()}));
    dir.write("IZVOR.AUX", lines({"   4   3   0   0.0   2.0   0.0", "   0", "000", "010", "010", "000"}));
    dir.write("OPBOUN.AUX", lines({"2 1 1 0 1 1 0.5 0 1 1"}));
    dir.write("ADJUST.AUX", lines({"adjusted: H", "", "end"}));
    dir.write("CONTACT.DAT", CONTACT);
    write_domain(dir);
}

TEST(AnalysisFile, OpisFormGathersTheErrorFileModelFilesAndUserData) {
    Machine m;
    write_opis_files(m.dir);
    m.dir.write("LOSE.AUX", lines({" Incorrect data in the row:   3."}));  // OPIS.AUX comes first
    ASSERT_EQ(m.run_tovel1(), std::nullopt);

    // Two empty records go before each model file that exists, but none before the text of
    // OPIS.AUX or before the data file. They differ from a copied empty line, such as the second
    // one of ADJUST.AUX, which becomes 77 blanks.
    const std::string expected =
        HEADER_START + CONTACT +
        lines({col77("The open boundary 2 is not closed."), std::string(70, 'x') + "1234567",  // OPIS.AUX
               "", "", col77("   4   3   0   0.0   2.0   0.0"), col77("   0"), col77("000"), col77("010"),
               col77("010"), col77("000"),                                          // IZVOR.AUX
               "", "", col77("2 1 1 0 1 1 0.5 0 1 1"),                              // OPBOUN.AUX; no REST.AUX
               "", "", col77("adjusted: H"), col77(""), col77("end"),               // ADJUST.AUX
               col77("Lake one"), col77("E,30"), col77("B1,1.5,2.5,10.0")});        // the data file
    EXPECT_EQ(m.dir.read("ANALYSIS.AUX"), expected);
    EXPECT_EQ(m.dir.read("LOSE.AUX"), lines({" Incorrect data in the row:   3."}));
    EXPECT_TRUE(m.dir.exists("OPIS.AUX"));
    // The whole list is compared, so a second box of any text would fail the test.
    EXPECT_EQ(m.screen.box_lines(), (std::vector<std::string>{CLOSING_LINE}));
    EXPECT_TRUE(m.screen.wrote("  Press <ENTER> to continue."));
}

TEST(AnalysisFile, OpisFormReplacesAnEarlierFileAndTakesRestAfterOpboun) {
    Machine m;
    write_opis_files(m.dir);
    m.dir.write("OPIS.AUX", "");  // empty: the separator of IZVOR.AUX follows the header at once
    m.dir.write("REST.AUX", lines({"2 2 0 1 1 0"}));
    m.dir.write("ANALYSIS.AUX", "from an earlier run\n");
    // With no DOMAIN.AUX the run still ends normally, and the diagnostics file ends with the lines
    // of ADJUST.AUX.
    std::filesystem::remove(m.dir.path() / "DOMAIN.AUX");  // no data file is copied
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    // Begins with the header, so the earlier file must be replaced and not added to. REST.AUX
    // brings its own pair of empty records.
    const std::string expected =
        HEADER_START + CONTACT +
        lines({"", "", col77("   4   3   0   0.0   2.0   0.0"), col77("   0"), col77("000"), col77("010"),
               col77("010"), col77("000"), "", "", col77("2 1 1 0 1 1 0.5 0 1 1"), "", "", col77("2 2 0 1 1 0"),
               "", "", col77("adjusted: H"), col77(""), col77("end")});
    EXPECT_EQ(m.dir.read("ANALYSIS.AUX"), expected);
}

// A text of n numbered lines "<prefix> k".
std::string numbered(const std::string& prefix, int n) {
    // The number on each line tells afterwards which lines were copied, not just how many.
    std::string text;
    for (int k = 1; k <= n; ++k) text += prefix + " " + std::to_string(k) + "\n";
    return text;
}

// The records of `text` that begin with `prefix` followed by a blank.
std::vector<std::string> with_prefix(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        // The next record starts one past this line end, so the text must close each record with
        // '\n', as the diagnostics file does.
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // A match at position 0 only, which makes this a test of how the line begins. The added
        // blank keeps a longer word with the same start from matching.
        if (line.rfind(prefix + " ", 0) == 0) {
            std::string trimmed = line;
            // Takes off the blanks that fill a copied line to 77 columns, so that it can be
            // compared with the short line written. The prefix is not blank, so a last non-blank
            // character is found.
            trimmed.erase(trimmed.find_last_not_of(' ') + 1);
            found.push_back(trimmed);
        }
        start = end + 1;
    }
    return found;
}

TEST(AnalysisFile, EveryCopyStopsAtItsLineLimit) {
    struct Case {
        const char* file;
        const char* prefix;
        int lines_in_file;
        // Equal to lines_in_file where the test expects the whole file to be copied.
        std::size_t copied;
    };
    {
        Machine m;
        write_opis_files(m.dir);
        // ADJUST.AUX is copied whole at 1500 lines, while the others are longer than their limits:
        // 25 lines of OPBOUN.AUX give 20, and 2000 data lines give 1005.
        const Case cases[] = {{"OPIS.AUX", "opis", 1200, 1000},   {"IZVOR.AUX", "izvor", 1100, 1000},
                              {"OPBOUN.AUX", "opboun", 25, 20},   {"REST.AUX", "rest", 25, 20},
                              {"ADJUST.AUX", "adjust", 1500, 1500}, {"DAT/LAKE1.DAT", "data", 2000, 1005}};
        // Replaces the short files of write_opis_files and adds REST.AUX. DOMAIN.AUX stays as it
        // was, since it must still name the data file.
        for (const Case& c : cases) m.dir.write(c.file, numbered(c.prefix, c.lines_in_file));
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        const std::string analysis = m.dir.read("ANALYSIS.AUX");
        for (const Case& c : cases) {
            const auto found = with_prefix(analysis, c.prefix);
            // Stops the test on a wrong count before back() is used, which needs a list that is
            // not empty.
            ASSERT_EQ(found.size(), c.copied) << c.file;
            EXPECT_EQ(found.back(), std::string(c.prefix) + " " + std::to_string(c.copied)) << c.file;
        }
    }
    {
        // The LOSE.AUX form has its own limits for its marker and model file; the data file stops
        // at the same 1005 lines in both forms.
        Machine m;
        write_domain(m.dir);
        const Case cases[] = {{"LOSE.AUX", "lose", 12, 10}, {"ZATON.AUX", "zaton", 600, 500},
                              {"DAT/LAKE1.DAT", "data", 2000, 1005}};
        for (const Case& c : cases) m.dir.write(c.file, numbered(c.prefix, c.lines_in_file));
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        const std::string analysis = m.dir.read("ANALYSIS.AUX");
        for (const Case& c : cases) {
            const auto found = with_prefix(analysis, c.prefix);
            ASSERT_EQ(found.size(), c.copied) << c.file;
            EXPECT_EQ(found.back(), std::string(c.prefix) + " " + std::to_string(c.copied)) << c.file;
        }
    }
}

TEST(AnalysisFile, OpisFormNeedsIzvorAndAdjust) {
    // Each missing file is tried with and without an earlier ANALYSIS.AUX, because this form
    // replaces such a file when it succeeds and must leave it alone when it fails.
    for (const char* missing : {"IZVOR.AUX", "ADJUST.AUX"}) {
        for (const bool earlier : {false, true}) {
            Machine m;
            write_opis_files(m.dir);
            std::filesystem::remove(m.dir.path() / missing);
            if (earlier) m.dir.write("ANALYSIS.AUX", "from an earlier run\n");
            EXPECT_EQ(m.run_tovel1(), "tovel1: " + std::string(missing) + ": file not found");
            // The file exists after the failed run exactly when it did before, so the run neither
            // leaves a partly written one nor deletes the old one.
            EXPECT_EQ(m.dir.exists("ANALYSIS.AUX"), earlier) << missing;
            if (earlier) {
                EXPECT_EQ(m.dir.read("ANALYSIS.AUX"), "from an earlier run\n");
            }
            EXPECT_TRUE(m.screen.box_lines().empty()) << "no closing box";
        }
    }
}

TEST(AnalysisFile, LoseFormCopiesTheMarkerModelFileAndDataWithoutSeparators) {
    Machine m;
    m.dir.write("LOSE.AUX", lines({" The knot  5 12 must be an interior one.", "", ""}));
    m.dir.write("ZATON.AUX", lines({"   3   3 0.1000E+01", "000", "010", "000"}));
    // Present only to show that this form passes it over; its text must not turn up in the result.
    m.dir.write("IZVOR.AUX", "not copied in this form\n");
    m.dir.write("CONTACT.DAT", CONTACT);
    write_domain(m.dir);
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    // The three parts follow each other directly. The two records of blanks are the empty lines of
    // LOSE.AUX itself, filled to 77 columns.
    const std::string expected =
        HEADER_START + CONTACT +
        lines({col77(" The knot  5 12 must be an interior one."), col77(""), col77(""),
               col77("   3   3 0.1000E+01"), col77("000"), col77("010"), col77("000"), col77("Lake one"),
               col77("E,30"), col77("B1,1.5,2.5,10.0")});
    EXPECT_EQ(m.dir.read("ANALYSIS.AUX"), expected);
    EXPECT_TRUE(m.dir.exists("LOSE.AUX"));
    EXPECT_EQ(m.screen.box_lines(), (std::vector<std::string>{CLOSING_LINE}));
}

// The opposite of the OPIS.AUX form, which replaces an earlier file. Here the run ends with an
// error, the old contents stay and no closing box is drawn.
TEST(AnalysisFile, LoseFormRefusesAnExistingAnalysisFile) {
    Machine m;
    m.dir.write("LOSE.AUX", lines({"   1"}));
    m.dir.write("ANALYSIS.AUX", "           0\n");
    EXPECT_EQ(m.run_tovel1(), "tovel1: ANALYSIS.AUX: file already exists");
    EXPECT_EQ(m.dir.read("ANALYSIS.AUX"), "           0\n");
    EXPECT_TRUE(m.screen.box_lines().empty());
}

TEST(AnalysisFile, MissingOptionalFilesAreSkipped) {
    // LOSE.AUX form: no ZATON.AUX; DOMAIN.AUX names a data file that does not exist, or no
    // file at all (a blank name).
    for (const char* fname : {"DAT\\NONE.DAT", "                              "}) {
        Machine m;
        m.dir.write("LOSE.AUX", lines({"   1"}));
        m.dir.write("DOMAIN.AUX", lines({fname, "1 1 1.0 0.0 1.0", "0 0", "0 0"}));
        ASSERT_EQ(m.run_tovel1(), std::nullopt) << "'" << fname << "'";
        // CONTACT.DAT is absent too, so the header ends with both messages and only the marker
        // line follows it.
        EXPECT_EQ(m.dir.read("ANALYSIS.AUX"), HEADER_START + NOT_SET + lines({col77("   1")}));
    }
}

// An absent DOMAIN.AUX is passed over, but one that exists must have its first record. The error
// comes without an ANALYSIS.AUX being left behind.
TEST(AnalysisFile, AnEmptyDomainFileIsARunTimeError) {
    Machine m;
    m.dir.write("LOSE.AUX", lines({"   1"}));
    m.dir.write("DOMAIN.AUX", "");
    EXPECT_EQ(m.run_tovel1(), "tovel1: DOMAIN.AUX: ends before record 1 (the data-file name)");
    EXPECT_FALSE(m.dir.exists("ANALYSIS.AUX"));
}

TEST(AnalysisFile, SupportContactComesFromTheSettingsFile) {
    struct Case {
        const char* settings;  // nullptr: no CONTACT.DAT
        std::string records;   // header records 6 and 7
    };
    const std::string not_name = " The support contact is not set: write its name as line 1 of CONTACT.DAT.";
    const std::string not_address = " Its postal address is not set: write it as line 2 of CONTACT.DAT.";
    // A line of blanks counts as not set, so the fourth case keeps its address while the name is
    // reported. The last case shows that the '\r' of a DOS line end is dropped and that lines
    // after the second are ignored.
    const Case cases[] = {
        {nullptr, lines({not_name, not_address})},
        {"", lines({not_name, not_address})},
        {"Tovel Support Office\n", lines({"Tovel Support Office", not_address})},
        {"   \nVia Roma 1\n", lines({not_name, "Via Roma 1"})},
        {"A name\r\nAn address\r\nmore lines\r\n", lines({"A name", "An address"})},
    };
    for (const Case& c : cases) {
        Machine m;
        m.dir.write("LOSE.AUX", lines({"   1"}));
        if (c.settings) m.dir.write("CONTACT.DAT", c.settings);
        ASSERT_EQ(m.run_tovel1(), std::nullopt);
        // The empty record is added here and not in the cases, as it follows the address whatever
        // the settings hold.
        EXPECT_EQ(m.dir.read("ANALYSIS.AUX"), HEADER_START + c.records + lines({"", col77("   1")}))
            << (c.settings ? c.settings : "(none)");
    }
}

TEST(AnalysisFile, SettingsLinesAreCutAtSeventySevenColumns) {
    Machine m;
    m.dir.write("LOSE.AUX", lines({"   1"}));
    m.dir.write("CONTACT.DAT", lines({std::string(80, 'n'), "address"}));
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    // 80 letters are cut to 77, but the short address is not filled up: settings lines have the
    // upper limit of copied lines without their padding.
    EXPECT_EQ(m.dir.read("ANALYSIS.AUX"),
              HEADER_START + lines({std::string(77, 'n'), "address", "", col77("   1")}));
}

}  // namespace
