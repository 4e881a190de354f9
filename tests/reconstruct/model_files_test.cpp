// The layouts of tovel4's own files: ULAZ.AUX, REZUL.AUX, SUBFLX.AUX and BQFILE.AUX.
#include <gtest/gtest.h>

#include <vector>

#include "model/bqfile.h"
#include "model/rezul.h"
#include "model/subflx.h"
#include "model/ulaz.h"
#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using testing_support::TempDir;

// Checks the four AUX layouts in two directions: a writer's output is compared character by
// character, and a reader is given either that output or hand-written text. The exact strings pin
// column widths and digit counts, while the hand-written files cover looser spacing, record
// limits, empty files and unreadable numbers. In the write cases the writer is closed before the
// test looks at the file.
records::RecordReader reader(const TempDir& dir, const std::string& name) {
    return records::RecordReader::open_required(dir / name);
}

TEST(UlazFile, LayoutAndRoundTrip) {
    TempDir dir;
    {
        auto out = records::RecordWriter::open_new(dir / "ULAZ.AUX");
        model::write_ulaz(out, {2, 3, {0.5f, 123.4f, -1.0f}});
        out.close();
    }
    // The header is two integers of width 4, then come values of width 12 with four digits: 123.4
    // becomes 0.1234E+03 behind two blanks.
    EXPECT_EQ(dir.read("ULAZ.AUX"), "   2   3\n  0.5000E+00\n  0.1234E+03\n -0.1000E+01\n");
    auto in = reader(dir, "ULAZ.AUX");
    const auto back = model::read_ulaz(in);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nfit, 2);
    EXPECT_EQ(back->best_trial, 3);
    EXPECT_EQ(back->qfit, (std::vector<float>{0.5f, 123.4f, -1.0f}));
}

TEST(UlazFile, HeaderOnlyEmptyFileAndLimit) {
    TempDir dir;
    dir.write("A.AUX", "   0   1\n");
    dir.write("B.AUX", "");
    dir.write("C.AUX", "   1   1\n1.0\n2.0\n3.0\n");
    dir.write("D.AUX", "   1   1\nx\n");
    auto a = reader(dir, "A.AUX");
    EXPECT_TRUE(model::read_ulaz(a)->qfit.empty());
    auto b = reader(dir, "B.AUX");
    // An empty file is a normal answer here, no value at all, whereas the header alone in A.AUX
    // gives a value with an empty qfit.
    EXPECT_FALSE(model::read_ulaz(b).has_value());
    auto c = reader(dir, "C.AUX");
    // The second argument caps the values read: three are in the file, and the third is left
    // unread without an error.
    EXPECT_EQ(model::read_ulaz(c, 2)->qfit, (std::vector<float>{1.0f, 2.0f}));
    auto d = reader(dir, "D.AUX");
    EXPECT_THROW(model::read_ulaz(d), records::RunError);
}

TEST(RezulFile, SevenColumnsTakeTwoLinesPerRow) {
    TempDir dir;
    model::ResultFile r;
    r.fmin = 1.0E20f;
    r.fmax = -1.0E20f;
    r.e_best = 0.4E-6f;
    // Fourteen values are two rows of seven stored row after row, so row 2 starts at 8.
    for (int k = 1; k <= 14; ++k) r.field.push_back(static_cast<float>(k));
    {
        auto out = records::RecordWriter::open_new(dir / "REZUL.AUX");
        model::write_rezul(out, r, 2, 7);
        out.close();
    }
    // Each field value fills its 12 columns, so neighbours touch and only the width separates
    // them. A line holds at most five values and a new row starts a new line, hence 5 + 2 twice.
    EXPECT_EQ(dir.read("REZUL.AUX"),
              "  0.1000E+21 -0.1000E+21  0.4000E-06   0\n"
              "0.100000E+010.200000E+010.300000E+010.400000E+010.500000E+01\n"
              "0.600000E+010.700000E+01\n"
              "0.800000E+010.900000E+010.100000E+020.110000E+020.120000E+02\n"
              "0.130000E+020.140000E+02\n");
    auto in = reader(dir, "REZUL.AUX");
    const auto back = model::read_rezul(in, 2, 7);
    EXPECT_EQ(back.fmin, 1.0E20f);
    EXPECT_EQ(back.fmax, -1.0E20f);
    EXPECT_EQ(back.e_best, 0.4E-6f);
    EXPECT_EQ(back.result_flag, 0);
    EXPECT_EQ(back.field, r.field);
}

TEST(RezulFile, HeaderWithoutFlagAndShortField) {
    TempDir dir;
    dir.write("A.AUX", "1.0 2.0 3.0E-7\n1 2\n3 4\n");
    auto a = reader(dir, "A.AUX");
    const auto r = model::read_rezul(a, 2, 2);
    // With only three numbers in the header the flag reads as 0, and the field values may be
    // blank-separated instead of filling fixed columns.
    EXPECT_EQ(r.result_flag, 0);
    EXPECT_EQ(r.e_best, 3.0E-7f);
    dir.write("B.AUX", "  0.1000E+01  0.2000E+01  0.3000E-06   0\n0.100000E+01\n");
    auto b = reader(dir, "B.AUX");
    // The call asks for 2 x 1 values and the file holds one, which is an error rather than a
    // shorter field.
    EXPECT_THROW(model::read_rezul(b, 2, 1), records::RunError);
    dir.write("C.AUX", "");
    auto c = reader(dir, "C.AUX");
    // Unlike read_ulaz, an empty file throws here.
    EXPECT_THROW(model::read_rezul(c, 1, 1), records::RunError);
}

TEST(SubflxFile, LayoutRoundTripAndLimit) {
    TempDir dir;
    const std::vector<model::FlowPointFlux> fluxes = {{4, 2, 77.76f}, {12, 130, -0.5184E2f}};
    {
        auto out = records::RecordWriter::open_new(dir / "SUBFLX.AUX");
        model::write_subflx(out, fluxes);
        out.close();
    }
    EXPECT_EQ(dir.read("SUBFLX.AUX"), "   4   2  0.7776E+02\n  12 130 -0.5184E+02\n");
    auto in = reader(dir, "SUBFLX.AUX");
    const auto back = model::read_subflx(in, 20);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].j, 130);
    EXPECT_EQ(back[1].flux, -51.84f);
    auto again = reader(dir, "SUBFLX.AUX");
    // The first reader has consumed its records, so a new one starts again at the top; limit 1
    // then stops before the second record.
    EXPECT_EQ(model::read_subflx(again, 1).size(), 1u);
    dir.write("BAD.AUX", "1 2 x\n");
    auto bad = reader(dir, "BAD.AUX");
    EXPECT_THROW(model::read_subflx(bad, 20), records::RunError);
}

TEST(BqFile, FreeFormPairsUpToTheLimit) {
    TempDir dir;
    // Commas and blanks both separate the numbers. The file has 1 + 120 records, of which the
    // default limit keeps the first 100.
    std::string text = "2,4, 3 4\n";
    for (int k = 0; k < 120; ++k) text += "5 6 7 8\n";
    dir.write("BQFILE.AUX", text);
    auto in = reader(dir, "BQFILE.AUX");
    const auto pairs = model::read_bqfile(in);
    ASSERT_EQ(pairs.size(), 100u);
    EXPECT_EQ(pairs[0].i, 2);
    EXPECT_EQ(pairs[0].j, 4);
    EXPECT_EQ(pairs[0].i2, 3);
    EXPECT_EQ(pairs[0].j2, 4);
    {
        auto out = records::RecordWriter::open_new(dir / "OUT.AUX");
        model::write_bqfile(out, std::vector<model::BoundaryPair>{{2, 4, 3, 4}});
        out.close();
    }
    // These integers are five columns wide, not four as in the ULAZ.AUX and SUBFLX.AUX layouts.
    EXPECT_EQ(dir.read("OUT.AUX"), "    2    4    3    4\n");
    dir.write("BAD.AUX", "1 2 3.5 4\n");
    auto bad = reader(dir, "BAD.AUX");
    // 3.5 is a number but not an integer, and a grid index must be one.
    EXPECT_THROW(model::read_bqfile(bad), records::RunError);
}

}  // namespace
