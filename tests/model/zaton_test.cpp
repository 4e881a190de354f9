// ZATON.AUX: the writer's layout byte for byte, the reader's round trip, how far each
// program's reading goes, and the bad input that must end in a RunError naming the record.
#include "model/zaton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using model::ModelFile;
using testing_support::TempDir;

// A 4 x 5 grid with one point of every kind and one valued open boundary.
ModelFile small_model() {
    ModelFile m;
    // NX is the number of rows and NY the number of columns, so the header 4, 5 goes with four
    // strings of five digits.
    m.header = {4, 5, 0.5f};
    const char* rows[] = {"00000", "01120", "02140", "00000"};
    for (const char* row : rows) {
        // The codes are stored row by row as numbers, not characters. ModelFile::code(i, j) relies
        // on this order and counts from 1: the 4 in the third string is code(3, 4).
        for (const char* c = row; *c; ++c) m.knot_code.push_back(*c - '0');
    }
    // In order: disp, lambda, bgs, depth.
    m.parameters = {1.0e5f, 2.5e-6f, 0.0f, 25.0f};
    // The first four counts must equal the sizes of the vectors filled below, or the writer
    // refuses the model. With std::nullopt at the end the record has five counts, not six.
    m.counts = {1, 1, 2, 1, 0, std::nullopt};
    // A point is i, j, value and group, then two more reals. Those two are written for B- and
    // Q-points but not for S-points.
    m.b_points = {{3, 4, 12.5f, 0, 0.0f, 0.0f}};
    m.q_points = {{2, 2, 1234.0f, 2, 0.0f, 0.0f}};
    m.s_points = {{2, 3, 0.75f, 0, 0.0f, 0.0f}, {3, 2, 3.0f, 0, 0.0f, 0.0f}};
    m.open_values = {{1, 4.5f}};
    return m;
}

// Its records: the head (grid record and mask rows), the parameters, the counts, the points.
const std::string SMALL_HEAD = "   4   5 0.5000E+00\n00000\n01120\n02140\n00000\n";
// Four fields of 15 columns with six digits, wider than the ten-character numbers of the grid and
// point records.
const std::string SMALL_PARAMETERS = "   0.100000E+06   0.250000E-05   0.000000E+00   0.250000E+02\n";
const std::string SMALL_COUNTS = "   1   1   2   1   0\n";
// Built from the three strings above, which must stay defined before it: objects at namespace
// scope in one source file are initialised in the order they are written.
const std::string SMALL_FILE =
    SMALL_HEAD + SMALL_PARAMETERS + SMALL_COUNTS +
    "   3   4 0.1250E+02   0 0.0000E+00 0.0000E+00\n"
    "   2   2 0.1234E+04   2 0.0000E+00 0.0000E+00\n"
    "   2   3 0.7500E+00   0\n"
    "   3   2 0.3000E+01   0\n"
    "   1 0.4500E+01\n";

// `text` with each `from` (which it holds) replaced by its `to`.
std::string changed(std::string text, std::initializer_list<std::pair<std::string, std::string>> changes) {
    // The changes are made one after another, each on the result of the one before, and each
    // replaces the first match alone. A search text therefore needs enough context to hit the
    // intended field first.
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        // EXPECT and not ASSERT, because ASSERT returns without a value and the function returns a
        // string. The test goes on after a failure, so the replacement has its own guard: replace
        // at npos would throw.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

TEST(ZatonWriter, WritesEveryRecordInItsLayout) {
    TempDir dir;
    model::write_zaton(dir / "ZATON.AUX", small_model());
    EXPECT_EQ(dir.read("ZATON.AUX"), SMALL_FILE);
}

TEST(ZatonWriter, MaskRowsOf80And81Knots) {
    TempDir dir;
    // 80 digits fill one record exactly, and 81 leave a single digit for a second one.
    for (int ny : {80, 81}) {
        ModelFile m;
        m.header = {3, ny, 1.0f};
        m.knot_code.assign(static_cast<std::size_t>(3 * ny), 0);
        // The first and last knots of the middle row are marked, so both a shift within the row
        // and a wrong split change the text.
        m.code(2, 1) = 1;
        m.code(2, ny) = 9;  // the last knot of row 2: column 80, or alone on the second record
        m.parameters = {1.0e5f, 2.5e-6f, 0.0f, 25.0f};
        const std::string name = "Z" + std::to_string(ny) + ".AUX";
        model::write_zaton(dir / name, m);

        const std::string zeros80(80, '0');
        std::string expected = ny == 80 ? "   3  80 0.1000E+01\n" : "   3  81 0.1000E+01\n";
        if (ny == 80) {
            // 1 + 78 + 1 = 80 characters: a row that fills its record is not followed by an empty
            // one.
            expected += zeros80 + "\n" + "1" + std::string(78, '0') + "9\n" + zeros80 + "\n";
        } else {
            // Here the 1 and 79 zeros fill the first record and the 9 stands alone on the next,
            // and the outer rows likewise leave one zero over.
            expected += zeros80 + "\n0\n" + "1" + std::string(79, '0') + "\n9\n" + zeros80 + "\n0\n";
        }
        expected += SMALL_PARAMETERS;  // the same parameters
        expected += "   0   0   0   0   0\n";
        EXPECT_EQ(dir.read(name), expected) << "NY = " << ny;

        // The layout test pins the bytes; this one shows that the reader joins the two records of
        // a row again.
        const ModelFile back = model::read_zaton(dir / name);
        EXPECT_EQ(back.knot_code, m.knot_code) << "NY = " << ny;
    }
}

TEST(ZatonWriter, ZatomCountsRecordHoldsSixCounts) {
    TempDir dir;
    ModelFile m = small_model();
    // With zatom set, its two numbers take the fifth and sixth places of the record, so the 3
    // stands where the plain layout has the 0 of nbi.
    m.counts.zatom = model::ModelCounts::Zatom{3, 1};
    model::write_zaton(dir / "ZATOM.AUX", m);
    const std::string text = dir.read("ZATOM.AUX");
    // The newlines on both sides make the search match the whole record, not six numbers inside a
    // longer one.
    EXPECT_NE(text.find("\n   1   1   2   1   3   1\n"), std::string::npos) << text;
}

TEST(ZatonWriter, CountsThatDisagreeWithTheRecordsWriteNothing) {
    TempDir dir;
    ModelFile m = small_model();
    // The model has two S-points, so a count of 3 would promise a record that does not follow.
    // This is an inconsistent argument and not a bad file, hence std::invalid_argument and not
    // RunError.
    m.counts.ns = 3;
    EXPECT_THROW(model::write_zaton(dir / "ZATON.AUX", m), std::invalid_argument);
    EXPECT_FALSE(dir.exists("ZATON.AUX"));
}

TEST(ZatonWriter, RowsOrColumnsOf1000AndMoreWriteNothing) {
    // NX or NY of 1000 would fill an I4 field and touch its neighbour; 999 still fits.
    const auto grid_model = [](int nx, int ny) {
        ModelFile m;
        m.header = {nx, ny, 1.0f};
        m.knot_code.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), 0);
        m.parameters = {1.0e5f, 2.5e-6f, 0.0f, 25.0f};
        return m;
    };
    // All three grids stay below 5000 knots (3000, 3000 and 1200), so it is the length of a side
    // and not the total that is refused.
    for (const auto& [nx, ny] : {std::pair{3, 1000}, std::pair{1000, 3}, std::pair{1, 1200}}) {
        TempDir dir;
        EXPECT_THROW(model::write_zaton(dir / "ZATON.AUX", grid_model(nx, ny)), records::RunError) << nx << " " << ny;
        EXPECT_FALSE(dir.exists("ZATON.AUX")) << nx << " " << ny;
    }
    TempDir dir;
    model::write_zaton(dir / "ZATON.AUX", grid_model(3, 999));
    EXPECT_EQ(dir.read("ZATON.AUX").substr(0, 20), "   3 999 0.1000E+01\n");
}

TEST(ZatonWriter, ExistingFileIsARunErrorAndStaysAsItWas) {
    TempDir dir;
    dir.write("ZATON.AUX", "old\n");
    // write_zaton only creates; changing an existing file is the work of rewrite_zaton_tail.
    EXPECT_THROW(model::write_zaton(dir / "ZATON.AUX", small_model()), records::RunError);
    EXPECT_EQ(dir.read("ZATON.AUX"), "old\n");
}

TEST(ZatonReader, ReadsBackWhatTheWriterWrote) {
    TempDir dir;
    // The input is the literal text and not the output of write_zaton, so a mistake shared by
    // writer and reader cannot cancel itself out.
    dir.write("ZATON.AUX", SMALL_FILE);
    const ModelFile m = model::read_zaton(dir / "ZATON.AUX");
    const ModelFile w = small_model();
    EXPECT_EQ(m.header.nx, 4);
    EXPECT_EQ(m.header.ny, 5);
    EXPECT_EQ(m.header.h, 0.5f);
    EXPECT_EQ(m.knot_code, w.knot_code);
    // Row 3 is 02140, whose fourth digit is 4.
    EXPECT_EQ(m.code(3, 4), 4);
    EXPECT_EQ(m.parameters.disp, 1.0e5f);
    EXPECT_EQ(m.parameters.lambda, 2.5e-6f);
    EXPECT_EQ(m.parameters.depth, 25.0f);
    EXPECT_EQ(m.counts.nb, 1);
    EXPECT_EQ(m.counts.ns, 2);
    ASSERT_EQ(m.b_points.size(), 1u);
    EXPECT_EQ(m.b_points[0].i, 3);
    EXPECT_EQ(m.b_points[0].j, 4);
    EXPECT_EQ(m.b_points[0].val, 12.5f);
    ASSERT_EQ(m.q_points.size(), 1u);
    EXPECT_EQ(m.q_points[0].val, 1234.0f);
    EXPECT_EQ(m.q_points[0].group, 2);
    ASSERT_EQ(m.s_points.size(), 2u);
    EXPECT_EQ(m.s_points[1].i, 3);
    EXPECT_EQ(m.s_points[1].val, 3.0f);
    ASSERT_EQ(m.open_values.size(), 1u);
    EXPECT_EQ(m.open_values[0].open_value, 4.5f);
    // A complete file leaves the flag false; the tolerant reading below is what sets it.
    EXPECT_FALSE(m.ended_early);
}

TEST(ZatonReader, TakesFreeFormRecordsAndDosLineEnds) {
    TempDir dir;
    // The grid record uses commas, the others blanks, and every line ends in CRLF. The mask rows
    // remain unbroken digits, since they are read digit by digit. Counts of 1 0 0 0 0 make the
    // B-point the last record needed.
    dir.write("ZATON.AUX",
              "4,5,0.5\r\n00000\r\n01120\r\n02140\r\n00000\r\n"
              "1e5 2.5e-6 0 25\r\n1 0 0 0 0\r\n3 4 12.5 1 0 0\r\n");
    const ModelFile m = model::read_zaton(dir / "ZATON.AUX");
    ASSERT_EQ(m.b_points.size(), 1u);
    EXPECT_EQ(m.b_points[0].group, 1);
    EXPECT_EQ(m.code(2, 4), 2);
}

TEST(ZatonReader, KeepsBiPointRecordsAndTheRawCounts) {
    TempDir dir;
    // The two Bi-point records go after the open values, at the very end of the file, and the
    // fifth count is raised to 2 to announce them.
    const std::string text = changed(SMALL_FILE, {{SMALL_COUNTS, "   1   1   2   1   2\n"}}) + "3 3 7.5\n2 4 1.0\n";
    dir.write("ZATON.AUX", text);
    const ModelFile m = model::read_zaton(dir / "ZATON.AUX");
    EXPECT_EQ(m.counts.nbi, 2);
    ASSERT_EQ(m.bi_points.size(), 2u);
    EXPECT_EQ(m.bi_points[0].i, 3);
    EXPECT_EQ(m.bi_points[0].val, 7.5f);
    EXPECT_EQ(m.code(3, 3), 1);  // the reader leaves the codes as written

    // A reader that does not read Bi-points is not troubled by their absence.
    dir.write("ZATON.AUX", text.substr(0, text.find("3 3 7.5")));
    model::ZatonReadOptions no_bi;
    no_bi.bi_points = false;
    EXPECT_TRUE(model::read_zaton(dir / "ZATON.AUX", no_bi).bi_points.empty());
    EXPECT_THROW(model::read_zaton(dir / "ZATON.AUX"), records::RunError);

    // Nor by the count itself: a fifth count of 700, or a negative one, concerns only the
    // readers of the Bi-point records.
    for (const char* counts : {"   1   1   2   1 700", "   1   1   2   1  -1"}) {
        dir.write("ZATON.AUX", changed(SMALL_FILE, {{"   1   1   2   1   0", counts}}));
        // The Q-points are still read although the count is unusable, so an unwanted fifth count
        // does not cut the reading short.
        EXPECT_EQ(model::read_zaton(dir / "ZATON.AUX", no_bi).q_points.size(), 1u) << counts;
        EXPECT_THROW(model::read_zaton(dir / "ZATON.AUX"), records::RunError) << counts;
    }
}

TEST(ZatonReader, StopsAtTheExtentAProgramReads) {
    TempDir dir;
    // Only the head and the parameters and counts: enough for the programs that stop there.
    dir.write("ZATON.AUX", SMALL_HEAD + SMALL_PARAMETERS + SMALL_COUNTS);
    model::ZatonReadOptions head;
    // Head ends after the mask rows, so what follows them is not needed.
    head.extent = model::ZatonExtent::Head;
    EXPECT_EQ(model::read_zaton(dir / "ZATON.AUX", head).code(2, 2), 1);
    model::ZatonReadOptions counts;
    // Counts goes on through the parameters and the counts record but takes no points: ns is 2
    // although no S-point is in the file. The default extent asks for the points and fails on the
    // same text.
    counts.extent = model::ZatonExtent::Counts;
    EXPECT_EQ(model::read_zaton(dir / "ZATON.AUX", counts).counts.ns, 2);
    EXPECT_THROW(model::read_zaton(dir / "ZATON.AUX"), records::RunError);
}

TEST(ZatonReader, EndInsideBOrSPointsEndsTheReadingWhenAsked) {
    TempDir dir;
    std::string text = SMALL_FILE;
    // Each cut falls at the start of a record, so no half record is involved. This one keeps the
    // first of the two S-points.
    const std::string cut_in_s = text.substr(0, text.find("   3   2 0.3000E+01"));
    const std::string cut_in_b = text.substr(0, text.find("   3   4 0.1250E+02"));
    const std::string cut_in_q = text.substr(0, text.find("   2   2 0.1234E+04"));
    model::ZatonReadOptions tolerant;
    // Off by default; without it the same files are errors.
    tolerant.end_in_b_or_s_points_ends_reading = true;

    dir.write("ZATON.AUX", cut_in_s);
    ModelFile m = model::read_zaton(dir / "ZATON.AUX", tolerant);
    EXPECT_TRUE(m.ended_early);
    // After an early end the counts remain as written while the vectors hold what was found: ns is
    // 2 with one S-point. Loops must go by the size of the vector, not by the count.
    EXPECT_EQ(m.counts.ns, 2);
    EXPECT_EQ(m.s_points.size(), 1u);
    EXPECT_EQ(m.q_points.size(), 1u);
    EXPECT_THROW(model::read_zaton(dir / "ZATON.AUX"), records::RunError);

    dir.write("ZATON.AUX", cut_in_b);
    m = model::read_zaton(dir / "ZATON.AUX", tolerant);
    EXPECT_TRUE(m.ended_early);
    EXPECT_TRUE(m.b_points.empty());
    // The end inside the B-points stops the whole reading, so the Q-points are empty too although
    // their count is 1.
    EXPECT_TRUE(m.q_points.empty());

    dir.write("ZATON.AUX", cut_in_q);  // the Q-points must be there
    EXPECT_THROW(model::read_zaton(dir / "ZATON.AUX", tolerant), records::RunError);
}

struct BadZaton {
    const char* name;
    std::string text;
    int record;  // the record the message names
};

TEST(ZatonReader, BadInputIsARunErrorNamingFileAndRecord) {
    const std::string& params = SMALL_PARAMETERS;
    const std::string& head = SMALL_HEAD;
    // The head takes records 1 to 5 (the grid and four mask rows), the parameters are record 6,
    // the counts 7, and the first point 8. For a record that is absent, the message names the one
    // that was wanted: after two mask rows that is record 4. The limits are exceeded by one: 3 *
    // 1667 = 5001 knots and 300 + 200 + 101 = 601 points.
    const std::vector<BadZaton> cases = {
        {"empty", "", 1},
        {"short mask", "   4   5 0.5000E+00\n00000\n01120\n", 4},
        {"letters in the header", "   4   x 0.5000E+00\n", 1},
        {"letters in the mask", "   4   5 0.5000E+00\n00000\n01a20\n", 3},
        {"letters in a point", head + params + "   1   0   0   0   0\n   3   4 0.12x0E+02   0 0.0 0.0\n", 8},
        {"NX*NY 5001", "3 1667 0.5\n", 1},
        {"NX 0", "   0   5 0.5000E+00\n", 1},
        {"H 0", "   4   5 0.0000E+00\n", 1},
        {"H negative", "4 5 -0.5\n", 1},
        {"DISP 0", head + "   0.000000E+00   0.250000E-05   0.000000E+00   0.250000E+02\n", 6},
        {"DISP negative", head + "  -0.100000E+06   0.250000E-05   0.000000E+00   0.250000E+02\n", 6},
        {"no counts", head + params, 7},
        {"more than 600 points", head + params + " 300 200 101   0   0\n", 7},
        {"more than 4 open boundaries", head + params + "   0   0   0   5   0\n", 7},
        {"negative count", head + params + "  -1   0   0   0   0\n", 7},
        {"short of its B-points", head + params + "   2   0   0   0   0\n   3   4 0.1250E+02   0 0.0 0.0\n", 9},
        {"Q-point group 5", head + params + "   0   1   0   0   0\n   2   2 0.1000E+01   5 0.0 0.0\n", 8},
        {"short of its open values", head + params + "   0   0   0   1   0\n", 8},
    };
    for (const BadZaton& c : cases) {
        // Each case has its own directory, so nothing carries over from the text before.
        TempDir dir;
        dir.write("ZATON.AUX", c.text);
        try {
            model::read_zaton(dir / "ZATON.AUX");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const records::RunError& e) {
            EXPECT_EQ(e.file(), "ZATON.AUX") << c.name;
            const std::string what = e.what();
            EXPECT_NE(what.find("record " + std::to_string(c.record)), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST(ZatonReader, AcceptsAGridOf5000Knots) {
    TempDir dir;
    std::string text = "2 2500 0.5\n";
    for (int row = 0; row < 2; ++row) {
        // 2 x 2500 is exactly the limit of 5000. A row of 2500 digits takes 31 full records (2480
        // digits) and one of 20.
        for (int r = 0; r < 31; ++r) text += std::string(80, '0') + "\n";
        text += std::string(20, '0') + "\n";
    }
    dir.write("ZATON.AUX", text);
    model::ZatonReadOptions head;
    // The file stops after the mask, so the reading has to stop there as well; the default extent
    // would fail on the missing parameters.
    head.extent = model::ZatonExtent::Head;
    EXPECT_EQ(model::read_zaton(dir / "ZATON.AUX", head).nxy(), 5000);
}

TEST(ZatonReader, MissingFileIsARunError) {
    TempDir dir;
    EXPECT_THROW(model::read_zaton(dir / "ZATON.AUX"), records::RunError);
}

TEST(ZatonRewrite, KeepsTheHeadAsItStandsAndRewritesTheRest) {
    TempDir dir;
    // A head in free form, as a hand-made file might have it; the rewrite leaves it alone.
    dir.write("ZATON.AUX", changed(SMALL_FILE, {{"   4   5 0.5000E+00", "4 5 0.5"}}));
    ModelFile m = model::read_zaton(dir / "ZATON.AUX");
    // One change in each part of the tail: the parameters, a point and an open value.
    m.parameters.bgs = 2.0f;
    m.b_points[0].val = 25.0f;
    m.open_values[0].open_value = 9.0f;
    // Unlike write_zaton, this needs the file to exist already, because the head is kept from it
    // and not written anew from the model.
    model::rewrite_zaton_tail(dir / "ZATON.AUX", m);
    // The first replacement puts the free-form grid record into the expected text, which a head
    // written from the model would not match. The second includes the depth after it, which ties
    // the match to the third parameter, bgs.
    EXPECT_EQ(dir.read("ZATON.AUX"), changed(SMALL_FILE, {{"   4   5 0.5000E+00", "4 5 0.5"},
                                                          {"0.000000E+00   0.250000E+02", "0.200000E+01   0.250000E+02"},
                                                          {"   3   4 0.1250E+02", "   3   4 0.2500E+02"},
                                                          {"   1 0.4500E+01", "   1 0.9000E+01"}}));
}

}  // namespace
