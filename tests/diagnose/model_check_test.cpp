// The model data check of option 0 when no error file exists: the boundary-point message,
// the zero-field marker ANALYSIS.AUX, BOUNCON.AUX for a BC row, and LOSE.AUX with ZATON.AUX
// deleted for a BQ row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnose/model_check.h"
#include "machine.h"
#include "support/model_files.h"

namespace {

using diagnose_test::lines;
using diagnose_test::Machine;

const std::string NO_BOUNDARY = " There does not exist a boundary point with a fixed concentration.";
// Follows the boundary-point message only when the model has no input either.
const std::string ZERO_FIELD = " Also, no input exists. Hence, your concentration field is zero.";
const std::string BQ_LINE = "The use's file MUST NOT contains rows starting with the code BQ.";

// The console records of the boundary-point message and its wait.
const std::vector<std::string> NO_BOUNDARY_RECORDS = {"", NO_BOUNDARY, "", "", " Press ENTER to continue.", "", ""};

// Numbers of records to put into the model, in the order in which the cases give them: {0, 2, 0,
// 0} is a model with two q records and nothing else counted here.
struct Model {
    int nb = 0, nq = 0, nob = 0, nbi = 0;
};

// Points of one kind all get the same position and value, as the check depends on how many there
// are.
std::string zaton_of(const Model& c) {
    auto z = model_files::ModelFile::basin(5, 4);
    for (int k = 0; k < c.nb; ++k) z.b.push_back({2, 2, 1.5f, 0});
    for (int k = 0; k < c.nq; ++k) z.q.push_back({3, 2, 1.0f, 1});
    // In every model, whatever the counts. The zero-field cases therefore also show that an s
    // record counts neither as a boundary value nor as input.
    z.s.push_back({3, 3, 2.0f, 0});
    for (int k = 0; k < c.nob; ++k) z.open.push_back(4.0f);
    for (int k = 0; k < c.nbi; ++k) z.bi.push_back({2, 3, 1.0f, 0});
    return z.text();
}

// DOMAIN.AUX naming LAKE1.DAT, and the data file: a title row and `rows`.
void write_data(const testing_support::TempDir& dir, const std::vector<std::string>& rows) {
    dir.write("DOMAIN.AUX", lines({"XXXXLAKE1.DAT", "   1   1  1.0  0.0  1.0", "0.0 0.0", "0.5 0.5"}));
    // The title is not counted as a row: a BC row given first in `rows` is reported as row 1.
    std::string text = "Lake one, title row\n";
    for (const auto& r : rows) text += r + "\n";
    dir.write("XXXXLAKE1.DAT", text);
}

TEST(ModelCheck, RowCodes) {
    using diagnose::RowCode;
    // The code is the first two characters, in capitals and from column 1. The comma is not
    // needed, a line shorter than two characters has no code, and B1 shares only its first letter
    // with the two codes.
    EXPECT_EQ(diagnose::code_of_row("BC,"), RowCode::BC);
    EXPECT_EQ(diagnose::code_of_row("BC"), RowCode::BC);
    EXPECT_EQ(diagnose::code_of_row("BQ,1,2"), RowCode::BQ);
    EXPECT_EQ(diagnose::code_of_row("bc,"), RowCode::Other);
    EXPECT_EQ(diagnose::code_of_row("Bc,"), RowCode::Other);
    EXPECT_EQ(diagnose::code_of_row(" BC,"), RowCode::Other);
    EXPECT_EQ(diagnose::code_of_row("B"), RowCode::Other);
    EXPECT_EQ(diagnose::code_of_row(""), RowCode::Other);
    EXPECT_EQ(diagnose::code_of_row("B1,1,2,3"), RowCode::Other);
}

TEST(ModelCheck, EachEndOfTheCheck) {
    struct Case {
        const char* name;
        Model model;
        // Only the existence of INPUT.AUX matters: it counts as input and so keeps the zero-field
        // message away.
        bool input_aux;
        const char* bouncon_before;  // nullptr: absent
        std::vector<std::string> rows;
        // What the run leaves.
        std::vector<std::string> console;
        bool bq_box;
        const char* analysis;  // nullptr: absent
        const char* bouncon;
        const char* lose;
        bool zaton_kept;
    };
    const std::vector<std::string> plain_rows = {"E,30", "B1,1.0,2.0,5.0", "S,2,2,1.0"};
    // The zero-field line comes after the complete boundary-point message, including its wait for
    // ENTER.
    std::vector<std::string> zero_console = NO_BOUNDARY_RECORDS;
    zero_console.push_back(ZERO_FIELD);
    // The cases fix the order of the check: boundary message, then the rows, then the zero-field
    // test. The first BC or BQ row ends it. With BC in row 3, BOUNCON.AUX gets 3 and the BQ in row
    // 7 is not reached; if BOUNCON.AUX already exists, BC is passed over, and row 7 draws the box,
    // writes LOSE.AUX and deletes ZATON.AUX. LOSE.AUX holds 1 for a BQ in row 1 and in row 7
    // alike, so it is a marker and not a row number.
    const Case cases[] = {
        {"B-points, no input: silent", {1, 0, 0, 0}, false, nullptr, plain_rows, {}, false, nullptr, nullptr, nullptr, true},
        {"open boundary only: silent", {0, 0, 1, 0}, false, nullptr, plain_rows, {}, false, nullptr, nullptr, nullptr, true},
        {"Bi-points only: silent", {0, 0, 0, 2}, false, nullptr, plain_rows, {}, false, nullptr, nullptr, nullptr, true},
        {"Q-points without boundary values", {0, 2, 0, 0}, false, nullptr, plain_rows, NO_BOUNDARY_RECORDS, false,
         nullptr, nullptr, nullptr, true},
        {"continuous input only", {0, 0, 0, 0}, true, nullptr, plain_rows, NO_BOUNDARY_RECORDS, false, nullptr,
         nullptr, nullptr, true},
        {"zero field", {0, 0, 0, 0}, false, nullptr, plain_rows, zero_console, false, " 0\n", nullptr, nullptr, true},
        {"zero field, title row only", {0, 0, 0, 0}, false, nullptr, {}, zero_console, false, " 0\n", nullptr,
         nullptr, true},
        {"BC in row 3, BQ in row 7", {1, 0, 0, 0}, false, nullptr,
         {"E,30", "N,1", "BC,", "S,2,2,1", "A,1,1,1", "B1,1,1,1", "BQ,"}, {}, false, nullptr, "   3\n", nullptr, true},
        {"BC row passed over when BOUNCON.AUX exists", {1, 0, 0, 0}, false, "   9\n",
         {"E,30", "N,1", "BC,", "S,2,2,1", "A,1,1,1", "B1,1,1,1", "BQ,"}, {}, true, nullptr, "   9\n", "   1\n",
         false},
        {"BQ before BC", {1, 0, 0, 0}, false, nullptr, {"BQ,", "BC,"}, {}, true, nullptr, nullptr, "   1\n", false},
        {"BC ends the check before the zero-field test", {0, 0, 0, 0}, false, nullptr, {"BC,"},
         NO_BOUNDARY_RECORDS, false, nullptr, "   1\n", nullptr, true},
        {"lower case and shifted codes are no BC or BQ rows", {1, 0, 0, 0}, false, nullptr,
         {"bc,", " BC,", "bq,", " BQ,", "Bq,"}, {}, false, nullptr, nullptr, nullptr, true},
        {"BOUNCON.AUX exists, zero field", {0, 0, 0, 0}, false, "   2\n", {"E,1", "BC,"}, zero_console, false,
         " 0\n", "   2\n", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        // Kept so that the model file can be compared afterwards: where it stays, it must be
        // unchanged.
        const std::string zaton = zaton_of(c.model);
        m.dir.write("ZATON.AUX", zaton);
        if (c.input_aux) m.dir.write("INPUT.AUX", "not read\n");
        if (c.bouncon_before) m.dir.write("BOUNCON.AUX", c.bouncon_before);
        write_data(m.dir, c.rows);
        ASSERT_EQ(m.run_tovel1(), std::nullopt);

        EXPECT_EQ(m.console.lines(), c.console);
        EXPECT_EQ(m.screen.box_lines(), c.bq_box ? std::vector<std::string>{BQ_LINE} : std::vector<std::string>{});
        // A null pointer means that the file must be absent. The second test of existence keeps a
        // missing file from being read after its absence has been reported.
        const auto expect_file = [&](const char* name, const char* contents) {
            EXPECT_EQ(m.dir.exists(name), contents != nullptr) << name;
            if (contents && m.dir.exists(name)) {
                EXPECT_EQ(m.dir.read(name), contents) << name;
            }
        };
        expect_file("ANALYSIS.AUX", c.analysis);
        expect_file("BOUNCON.AUX", c.bouncon);
        expect_file("LOSE.AUX", c.lose);
        expect_file("ZATON.AUX", c.zaton_kept ? zaton.c_str() : nullptr);
    }
}

TEST(ModelCheck, RowsAfterTheThousandthAreNotRead) {
    Machine m;
    m.dir.write("ZATON.AUX", zaton_of({1, 0, 0, 0}));
    // Rows 1 to 1000 are harmless, so the BQ and BC rows become numbers 1001 and 1002. Reading
    // just one row too many would find the BQ and delete ZATON.AUX.
    std::vector<std::string> rows(1000, "S,1,1,1");
    rows.push_back("BQ,");
    rows.push_back("BC,");
    write_data(m.dir, rows);
    ASSERT_EQ(m.run_tovel1(), std::nullopt);
    EXPECT_FALSE(m.dir.exists("BOUNCON.AUX"));
    EXPECT_FALSE(m.dir.exists("LOSE.AUX"));
    EXPECT_TRUE(m.dir.exists("ZATON.AUX"));

    // The other side of the limit: row 1000 itself is still read. A new machine is used so that no
    // file of the first run plays a part.
    Machine last;
    last.dir.write("ZATON.AUX", zaton_of({1, 0, 0, 0}));
    // Drops the last three of 1002 rows, which leaves 999 plain ones, and the BC row added next is
    // number 1000. That number fills the four columns in which smaller ones are written with
    // blanks in front.
    rows.resize(999);
    rows.push_back("BC,");
    write_data(last.dir, rows);
    ASSERT_EQ(last.run_tovel1(), std::nullopt);
    EXPECT_EQ(last.dir.read("BOUNCON.AUX"), "1000\n");
}

TEST(ModelCheck, MissingOrShortFilesAreRunTimeErrors) {
    struct Case {
        const char* name;
        // An empty text means that ZATON.AUX is not written at all. The field below uses the two
        // values the other way round: there a null pointer is the absent file and an empty text
        // the standard one.
        const char* zaton;   // nullptr: the standard model
        const char* domain;  // nullptr: absent; "" the standard one
        bool data_file;
        const char* error;
    };
    const std::string standard_zaton = zaton_of({1, 0, 0, 0});
    // Record numbers in the messages count from 1. In the second case the size record, three grid
    // rows, a record of numbers and the counts record make six, so the announced B-point is
    // missing at record 7. A blank data-file name is an error in this check, although the
    // diagnostics file is written without the data when the name is blank.
    const Case cases[] = {
        {"no ZATON.AUX", "", "", true, "tovel1: ZATON.AUX: file not found"},
        {"ZATON.AUX ends in its points", "   3   3 0.1000E+01\n000\n010\n000\n   0.100000E+06   0.000000E+00   0.000000E+00   0.250000E+02\n   1   0   0   0   0\n",
         "", true, "tovel1: ZATON.AUX: ends before record 7 (B-point record 1)"},
        {"negative NBI", "   3   3 0.1000E+01\n000\n010\n000\n   0.100000E+06   0.000000E+00   0.000000E+00   0.250000E+02\n   0   1   0   0  -1\n   2   2 0.1000E+01   0 0.0000E+00 0.0000E+00\n",
         "", true, "tovel1: ZATON.AUX: the counts record: NBI is negative"},
        {"no DOMAIN.AUX", nullptr, nullptr, true, "tovel1: DOMAIN.AUX: file not found"},
        {"DOMAIN.AUX without its numbers", nullptr, "XXXXLAKE1.DAT\n", true,
         "tovel1: DOMAIN.AUX: ends before record 2 (the rotation (COSA SINA SCALE))"},
        {"DOMAIN.AUX with a letter for a number", nullptr, "XXXXLAKE1.DAT\n1 1 a 0 1\n0 0\n0 0\n", true,
         "tovel1: DOMAIN.AUX: record 2: cannot read the rotation (COSA SINA SCALE)"},
        {"blank data-file name", nullptr, "   \n1 1 1 0 1\n0 0\n0 0\n", true,
         "tovel1: DOMAIN.AUX: record 1: no name of a data file"},
        {"no data file", nullptr, "", false, "tovel1: XXXXLAKE1.DAT: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        if (c.zaton == nullptr) m.dir.write("ZATON.AUX", standard_zaton);
        else if (*c.zaton) m.dir.write("ZATON.AUX", c.zaton);
        // Writes the standard DOMAIN.AUX and data file first; the lines below then remove or
        // replace what the case changes. The BC row would produce BOUNCON.AUX if the check got
        // that far, which gives the last expectation its meaning.
        write_data(m.dir, {"BC,"});
        if (c.domain == nullptr) std::filesystem::remove(m.dir.path() / "DOMAIN.AUX");
        else if (*c.domain) m.dir.write("DOMAIN.AUX", c.domain);
        if (!c.data_file) std::filesystem::remove(m.dir.path() / "XXXXLAKE1.DAT");
        EXPECT_EQ(m.run_tovel1(), c.error);
        EXPECT_FALSE(m.dir.exists("BOUNCON.AUX"));
    }
}

// A files interface that notes the calls that change the directory, in order.
class NotingFiles : public platform::ForwardingFiles {
public:
    using platform::ForwardingFiles::ForwardingFiles;
    // Both kinds of rename get the same note, so the test does not depend on which one brings a
    // file to its final name. The source name is left out for the same reason.
    int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        notes.push_back("publish " + to.filename().string());
        return inner_.rename_no_replace(from, to);
    }
    int rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        notes.push_back("publish " + to.filename().string());
        return inner_.rename_replace(from, to);
    }
    // The note is made before the call is passed on, so a call that fails is noted too.
    int remove(const std::filesystem::path& p) override {
        notes.push_back("remove " + p.filename().string());
        return inner_.remove(p);
    }
    std::vector<std::string> notes;
};

TEST(ModelCheck, BqRowWritesLoseBeforeZatonIsDeleted) {
    Machine m;
    m.dir.write("ZATON.AUX", zaton_of({1, 0, 0, 0}));
    write_data(m.dir, {"E,30", "BQ,"});
    NotingFiles noting(m.real_files);
    // Calls go from the run through `files` to `noting` and then to the real files. The run shares
    // the directory and the screen of the machine but not its files object, whose calls would not
    // be noted.
    platform::RunFiles files(noting);
    common::Run run{m.dir.path(), files, m.screen, m.console, m.keys, m.mouse, m.clock, std::nullopt, {}, {}};
    ASSERT_EQ(common::run_program("tovel1", run, files, diagnose::run_tovel1), std::nullopt);
    // LOSE.AUX must be in place before the model goes. If the program stopped between the two
    // steps, the directory would hold both files and not lack both. The full list also shows that
    // no other file is renamed or removed.
    EXPECT_EQ(noting.notes, (std::vector<std::string>{"publish LOSE.AUX", "remove ZATON.AUX"}));
    EXPECT_EQ(m.dir.read("LOSE.AUX"), "   1\n");
    EXPECT_FALSE(m.dir.exists("ZATON.AUX"));
}

// Joins two runs: the LOSE.AUX left by the model check is the error file that makes the next run
// write diagnostics, and ZATON.AUX, deleted by the first run, is then an absent optional file.
TEST(ModelCheck, AfterABqRowOptionZeroWritesTheLoseFormWithoutTheModelFile) {
    Machine first;
    first.dir.write("ZATON.AUX", zaton_of({1, 0, 0, 0}));
    write_data(first.dir, {"E,30", "BQ,"});
    ASSERT_EQ(first.run_tovel1(), std::nullopt);

    // The next diagnostics run in the same directory.
    common::Run next{first.dir.path(), first.files, first.screen, first.console, first.keys, first.mouse,
                     first.clock, std::string("0"), {}, {}};
    // The screen is shared and keeps the box of the BQ message; without this the last comparison
    // would find two boxes.
    first.screen.texts.clear();
    ASSERT_EQ(common::run_program("tovel1", next, first.files, diagnose::run_tovel1), std::nullopt);
    const std::string analysis = first.dir.read("ANALYSIS.AUX");
    // The marker line is followed directly by the data file, with no model lines between. The
    // title is part of the copy, though the model check does not count it as a row.
    const std::string tail = diagnose_test::col77("   1") + "\n" + diagnose_test::col77("Lake one, title row") + "\n" +
                             diagnose_test::col77("E,30") + "\n" + diagnose_test::col77("BQ,") + "\n";
    // The sizes are unsigned, so the subtraction below would wrap round to a huge position if the
    // file were shorter than the tail.
    ASSERT_GE(analysis.size(), tail.size());
    EXPECT_EQ(analysis.substr(analysis.size() - tail.size()), tail);
    EXPECT_EQ(first.screen.box_lines(),
              (std::vector<std::string>{"    Look into file ANALYSIS.AUX for the diagnostic of errors."}));
}

}  // namespace
