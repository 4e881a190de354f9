// The independent builder of test inputs against fields worked out by hand.
#include <gtest/gtest.h>

#include "support/model_files.h"

namespace {

using model_files::E;
using model_files::F;
using model_files::I;

TEST(ModelFilesBuilder, FieldsInTheFortranForms) {
    EXPECT_EQ(E(11, 4, 1.0), " 0.1000E+01");
    EXPECT_EQ(E(10, 4, -1.5), "-.1500E+01");
    EXPECT_EQ(E(10, 4, 0.0), "0.0000E+00");
    EXPECT_EQ(E(15, 6, 1.0e5), "   0.100000E+06");
    EXPECT_EQ(E(12, 4, 0.00012346), "  0.1235E-03");
    EXPECT_EQ(E(10, 4, 9.99996), "0.1000E+02");
    EXPECT_EQ(I(4, -12), " -12");
    EXPECT_EQ(F(7, 2, 0.3), "   0.30");
}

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

}  // namespace
