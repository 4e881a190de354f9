// The extreme-number table's reading of what a program wrote: numbers that no
// single-precision reader takes are found wherever they stand in a record.
#include "support/extreme_table.h"

#include <gtest/gtest.h>

namespace {

using testing_support::value_beyond_single_precision;

TEST(ExtremeTable, FindsValuesBeyondSinglePrecision) {
    EXPECT_EQ(value_beyond_single_precision("   1   2  0.131488E+43\n"), "0.131488E+43");
    EXPECT_EQ(value_beyond_single_precision("0.1000E+010.3403E+390.2000E+01\n"), "0.3403E+39");
    EXPECT_EQ(value_beyond_single_precision("  0.1000+100\n"), "0.1000+100");  // a three-digit exponent
    EXPECT_EQ(value_beyond_single_precision("-0.9999E+99"), "0.9999E+99");  // the digits, without the sign
    for (const char* fine : {"0.1000E+380.2000E+01", "   0.340282E+39", "0.1000-100", "  12   5", "0.5000E-45", "******"})
        EXPECT_EQ(value_beyond_single_precision(fine), "") << fine;
}

}  // namespace
