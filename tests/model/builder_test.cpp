// The independent builder of test inputs against fields worked out by hand.
#include <gtest/gtest.h>

#include "support/model_files.h"

namespace {

using model_files::E;
using model_files::F;
using model_files::I;

// E takes width, decimals and value, and pads on the left. When the width has no room for the zero
// before the point, the zero goes: -1.5 in ten columns is -.1500E+01, as -0.1500E+01 would need
// eleven.
TEST(ModelFilesBuilder, FieldsInTheFortranForms) {
    EXPECT_EQ(E(11, 4, 1.0), " 0.1000E+01");
    EXPECT_EQ(E(10, 4, -1.5), "-.1500E+01");
    EXPECT_EQ(E(10, 4, 0.0), "0.0000E+00");
    EXPECT_EQ(E(15, 6, 1.0e5), "   0.100000E+06");
    EXPECT_EQ(E(12, 4, 0.00012346), "  0.1235E-03");
    // The mantissa 0.999996 rounds up to 1.0000, so it must be shifted back to 0.1000 with the
    // exponent raised to 2.
    EXPECT_EQ(E(10, 4, 9.99996), "0.1000E+02");
    EXPECT_EQ(I(4, -12), " -12");
    EXPECT_EQ(F(7, 2, 0.3), "   0.30");
}

// The counts record follows from the lists: no B points, one Q, one S, no open values, no Bi
// points. A Q record carries two more reals after its group, an S record does not.
TEST(ModelFilesBuilder, ModelFileRecords) {
    model_files::ModelFile m = model_files::ModelFile::basin(3, 4);
    m.lambda = 8.0e-7f;
    m.q = {{2, 2, 1.0f, 1}};
    m.s = {{2, 3, 2.5f, 0}};
    EXPECT_EQ(m.text(),
              "   3   4 0.1000E+01\n"
              "0000\n0110\n0000\n"
              "   0.100000E+06   0.800000E-06   0.000000E+00   0.250000E+02\n"
              "   0   1   1   0   0\n"
              "   2   2 0.1000E+01   1 0.0000E+00 0.0000E+00\n"
              "   2   3 0.2500E+01   0\n");
}

// c_exponent puts a digit other than zero before the point, 1.0000E+00 where E gives 0.1000E+01.
// exact writes a blank and up to nine significant digits, enough to get the same float back.
TEST(ModelFilesBuilder, FormsOfATypedFile) {
    using model_files::RealForm;
    EXPECT_EQ((RealForm{RealForm::E, 11, 4})(2.5), " 0.2500E+01");
    EXPECT_EQ((RealForm{RealForm::F, 10, 4})(-0.25), "   -0.2500");
    EXPECT_EQ((RealForm{RealForm::c_exponent, 11, 4})(1.0), " 1.0000E+00");
    EXPECT_EQ((RealForm{RealForm::c_exponent, 15, 5})(1.0e-6), "    1.00000E-06");
    EXPECT_EQ((RealForm{RealForm::exact})(0.3f), " 0.300000012");
    EXPECT_EQ((RealForm{RealForm::exact})(7.0), " 7");

    model_files::ModelFile m;
    m.rows = {"000", "010", "000"};
    m.h_form = {RealForm::c_exponent, 11, 4};
    m.parameter_form = {RealForm::c_exponent, 15, 6};
    m.s_value_form = {RealForm::exact};
    // As a list, the Bi record has single blanks between its values and leaves the group out,
    // unlike the column layout of the S record above it.
    m.bi_as_list = true;
    m.s = {{2, 2, 1.25f, 0}};
    m.bi = {{2, 2, 0.5f, 0}};
    EXPECT_EQ(m.text(),
              "   3   3 1.0000E+00\n"
              "000\n010\n000\n"
              "   1.000000E+05   0.000000E+00   0.000000E+00   2.500000E+01\n"
              "   0   0   1   0   1\n"
              "   2   2 1.25   0\n"
              "2 2 0.5\n");
}

TEST(ModelFilesBuilder, OpenValuesCountsAndRecordsATestChooses) {
    model_files::ModelFile m;
    m.rows = {"00", "00"};
    m.open = {1.5f, 2.0f};
    m.open_numbers = {2};  // the second record keeps its own number
    // The count on file becomes 3 although no Bi record is written, which lets a test make a file
    // whose counts and contents disagree. The tail is appended as it stands.
    m.nbi = 3;
    m.tail = "never read\n";
    const std::string text = m.text();
    EXPECT_EQ(text.substr(text.find("   0   0   0")),
              "   0   0   0   2   3\n"
              "   2 0.1500E+01\n"
              "   2 0.2000E+01\n"
              "never read\n");
}

// Ten values go in a record, so the eleven of the first column spill into a second one, and the
// next column starts a record of its own.
TEST(ModelFilesBuilder, TrialsAndGridFields) {
    model_files::ZagaTrial t;
    t.columns = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0.5f}};
    EXPECT_EQ(t.text(),
              "    0.10000E+06    0.10000E-05   2\n"
              "0.1000E+010.2000E+010.3000E+010.4000E+010.5000E+010.6000E+010.7000E+010.8000E+010.9000E+010.1000E+02\n"
              "0.1100E+02\n"
              "0.5000E+00\n");
    EXPECT_EQ(t.text(), model_files::zaga_trial(1.0e5f, 1.0e-6f, t.columns));
    t.ng = 0;
    t.columns.clear();
    t.header_form = {model_files::RealForm::c_exponent, 15, 5};
    EXPECT_EQ(t.text(), "    1.00000E+05    1.00000E-06   0\n");

    EXPECT_EQ(model_files::uniform_grid_field(2, 3, -1.5f), "-.1500E+01-.1500E+01-.1500E+01\n"
                                                            "-.1500E+01-.1500E+01-.1500E+01\n");
    // u encodes its indices, 21 for row 2, column 1, so a swapped row and column would show in the
    // text.
    const auto u = [](int i, int j) { return static_cast<float>(10 * i + j); };
    const auto v = [](int, int) { return -0.5f; };
    EXPECT_EQ(model_files::draga(2, 2, u, v), "0.11E+020.12E+02\n-.50E+00-.50E+00\n"
                                              "0.21E+020.22E+02\n-.50E+00-.50E+00\n");
    EXPECT_EQ(model_files::draga(1, 2, u, v, {model_files::RealForm::F, 8, 2}), "   11.00   12.00\n   -0.50   -0.50\n");
}

}  // namespace
