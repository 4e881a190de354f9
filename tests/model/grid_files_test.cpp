// DRAGA.AUX, DEGRAD.AUX and INPUT.AUX: grid fields in fixed columns, their headers, and the
// files that end early or hold unreadable values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/draga.h"
#include "model/inputs.h"
#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using testing_support::TempDir;

// Used with eight-column strings and n = 10 to build one full record of a DRAGA field.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

// at(i, j) counts from 1, row first. With two rows, two components and two records each, the file
// must hold eight records in exactly this order.
TEST(Draga, ReadsURowThenVRowPerGridRow) {
    TempDir dir;
    // NX 2, NY 12: each row takes two records (10 values, then 2).
    std::string text;
    // The values touch, so they can be told apart by their columns alone: eight characters each.
    text += repeat("0.10E+01", 10) + "\n" + "0.20E+01-.30E+01\n";  // U of row 1
    // A field without a point has its last two digits taken as decimals: 150 is 1.50 and -250 is
    // -2.50. The last field, 1.5E+00, has its own point and stays 1.5.
    text += repeat("     150", 10) + "\n" + "    -2501.5E+00 \n";    // V of row 1: implied decimals
    text += repeat("0.00E+00", 10) + "\n" + "0.00E+000.00E+00\n";  // U of row 2
    text += repeat("   0.5  ", 10) + "\n" + "   0.5     0.5  \n";  // V of row 2: own decimal points
    dir.write("DRAGA.AUX", text);
    const std::optional<model::CurrentField> f = model::read_draga(dir / "DRAGA.AUX", 2, 12);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->u.at(1, 1), 1.0f);
    EXPECT_EQ(f->u.at(1, 11), 2.0f);
    EXPECT_EQ(f->u.at(1, 12), -3.0f);
    EXPECT_EQ(f->v.at(1, 3), 1.5f);
    EXPECT_EQ(f->v.at(1, 11), -2.5f);
    EXPECT_EQ(f->v.at(1, 12), 1.5f);
    EXPECT_EQ(f->u.at(2, 12), 0.0f);
    EXPECT_EQ(f->v.at(2, 12), 0.5f);
}

TEST(Draga, AbsentIsNoCurrentsAndWriterRoundTrips) {
    TempDir dir;
    EXPECT_FALSE(model::read_draga(dir / "DRAGA.AUX", 2, 3));

    // Each value has at most two significant digits, the most this layout keeps, so the fields
    // read back can be compared for exact equality.
    model::CurrentField f{model::GridField(2, 3), model::GridField(2, 3)};
    f.u.at(1, 1) = 1.0f;
    f.u.at(2, 3) = -1.5f;
    f.v.at(1, 2) = 0.25f;
    f.v.at(2, 1) = 12.0f;
    model::write_draga(dir / "DRAGA.AUX", f);
    EXPECT_EQ(dir.read("DRAGA.AUX"),
              "0.10E+010.00E+000.00E+00\n"
              "0.00E+000.25E+000.00E+00\n"
              "0.00E+000.00E+00-.15E+01\n"
              "0.12E+020.00E+000.00E+00\n");
    const std::optional<model::CurrentField> back = model::read_draga(dir / "DRAGA.AUX", 2, 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->u.values, f.u.values);
    EXPECT_EQ(back->v.values, f.v.values);
}

TEST(Draga, EarlyEndOrUnreadableValueIsARunError) {
    TempDir dir;
    // A 2 by 2 grid needs four records, U and V for each row. The first case stops after three. An
    // empty file is an error as well, unlike an absent one, which means no currents.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no V row of the last grid row", "0.10E+010.10E+01\n0.10E+010.10E+01\n0.10E+010.10E+01\n"},
        {"empty", ""},
        {"letters", "0.10E+010.1xE+01\n0.10E+010.10E+01\n0.10E+010.10E+01\n0.10E+010.10E+01\n"},
    };
    for (const auto& [name, text] : cases) {
        dir.write("DRAGA.AUX", text);
        try {
            model::read_draga(dir / "DRAGA.AUX", 2, 2);
            ADD_FAILURE() << name << ": no error";
        } catch (const records::RunError& e) {
            EXPECT_EQ(e.file(), "DRAGA.AUX") << name;
        }
    }
}

// The header has two reals of twelve columns, an integer of four and another real of twelve.
// INPUT_FILE is built from this string, so it has to be defined first.
const std::string INPUT_HEADER = "  0.0000E+00  0.2500E+01   2  0.1000E+03\n";
const std::string INPUT_FILE =
    INPUT_HEADER +
    "0.1000E+010.2000E+010.3000E+01\n"
    "0.4000E+010.5000E+01-.2500E+00\n";

// The model that INPUT_FILE spells out, its values stored row by row: the first three are row 1. A
// change to one has to be made in the other, as the tests compare them exactly.
model::InputFile small_input() {
    model::InputFile f;
    f.header = {0.0f, 2.5f, 2, 100.0f};
    f.field = model::GridField(2, 3);
    f.field.values = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, -0.25f};
    return f;
}

TEST(Input, WriterLayoutAndRoundTrip) {
    TempDir dir;
    model::write_input(dir / "INPUT.AUX", small_input(), model::WriteMode::New);
    EXPECT_EQ(dir.read("INPUT.AUX"), INPUT_FILE);
    // In New mode an existing file is refused, even when the contents would be the same.
    EXPECT_THROW(model::write_input(dir / "INPUT.AUX", small_input(), model::WriteMode::New), records::RunError);

    const std::optional<model::InputFile> back = model::read_input(dir / "INPUT.AUX", 2, 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header.fmax, 2.5f);
    EXPECT_EQ(back->header.input_group, 2);
    EXPECT_EQ(back->header.qtotal, 100.0f);
    EXPECT_EQ(back->field.values, small_input().field.values);
    // The header can be read without knowing the grid size.
    EXPECT_EQ(model::read_input_header(dir / "INPUT.AUX")->qtotal, 100.0f);
}

TEST(Input, ReplaceRewritesInPlace) {
    TempDir dir;
    dir.write("INPUT.AUX", INPUT_FILE);
    model::InputFile f = small_input();
    f.header.qtotal = 50.0f;
    for (float& v : f.field.values) v *= 0.5f;
    // Without a mode the existing file is replaced.
    model::write_input(dir / "INPUT.AUX", f);
    EXPECT_EQ(dir.read("INPUT.AUX"),
              "  0.0000E+00  0.2500E+01   2  0.5000E+02\n"
              "0.5000E+000.1000E+010.1500E+01\n"
              "0.2000E+010.2500E+01-.1250E+00\n");
    // One entry in the directory means that the rewriting left no temporary file beside INPUT.AUX.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// Absent gives no value, whereas a file that exists must be complete: an empty one is an error for
// both the full reader and the header reader.
TEST(Input, AbsentEmptyShortOrUnreadable) {
    TempDir dir;
    EXPECT_FALSE(model::read_input(dir / "INPUT.AUX", 2, 3));
    EXPECT_FALSE(model::read_input_header(dir / "INPUT.AUX"));
    const std::string text = INPUT_FILE;
    // The cuts are found by searching the good text, so they follow its layout. In the short-row
    // case the second record does hold more values, but a row may not borrow from the record after
    // its own.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"header only", text.substr(0, text.find('\n') + 1)},
        {"one row short", text.substr(0, text.find("0.4000E+01"))},
        {"a row record short of its last value", INPUT_HEADER + "0.1000E+010.2000E+01\n0.4000E+010.5000E+01-.2500E+00\n"},
        {"letters in the field", INPUT_HEADER + "0.1000E+01abcdefghij\n"},
        {"letters in the header", "  0.0000E+00  0.2500E+01   x  0.1000E+03\n"},
    };
    for (const auto& [name, t] : cases) {
        dir.write("INPUT.AUX", t);
        EXPECT_THROW(model::read_input(dir / "INPUT.AUX", 2, 3), records::RunError) << name;
    }
    dir.write("INPUT.AUX", "");
    EXPECT_THROW(model::read_input_header(dir / "INPUT.AUX"), records::RunError);
}

// Unlike INPUT.AUX, an empty DEGRAD.AUX is accepted, and so is a header with nothing after it;
// both give a result without a field. Once the field has begun, it must be complete.
TEST(Degrad, HeaderThenFieldOrNoField) {
    TempDir dir;
    EXPECT_FALSE(model::read_degrad(dir / "DEGRAD.AUX", 2, 3));

    dir.write("DEGRAD.AUX", "");
    std::optional<model::DegradFile> d = model::read_degrad(dir / "DEGRAD.AUX", 2, 3);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->field);

    // This header is read free-form, with commas or blanks between the values, although the writer
    // uses fixed columns.
    dir.write("DEGRAD.AUX", "1.0, 2.0, 7\n");
    d = model::read_degrad(dir / "DEGRAD.AUX", 2, 3);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->header.n, 7);
    EXPECT_FALSE(d->field);

    model::GridField g(2, 3);
    // at(2, 2) is element (2 - 1) * 3 + (2 - 1) = 4 of the values, the 1.5.
    g.values = {0.5f, 0.0f, 0.0f, 0.0f, 1.5f, 0.0f};
    model::write_degrad(dir / "DEGRAD.AUX", {1.0f, 2.0f, 3}, g);
    EXPECT_EQ(dir.read("DEGRAD.AUX"),
              "  0.1000E+01  0.2000E+01   3\n"
              "0.5000E+000.0000E+000.0000E+00\n"
              "0.0000E+000.1500E+010.0000E+00\n");
    d = model::read_degrad(dir / "DEGRAD.AUX", 2, 3);
    ASSERT_TRUE(d && d->field);
    EXPECT_EQ(d->field->at(2, 2), 1.5f);

    // One row of two: the field has begun, so the missing row is an error and not an absent field.
    dir.write("DEGRAD.AUX", "1.0 2.0 3\n0.5000E+000.0000E+000.0000E+00\n");
    EXPECT_THROW(model::read_degrad(dir / "DEGRAD.AUX", 2, 3), records::RunError);
    dir.write("DEGRAD.AUX", "1.0 abc 3\n");
    EXPECT_THROW(model::read_degrad(dir / "DEGRAD.AUX", 2, 3), records::RunError);
}

}  // namespace
