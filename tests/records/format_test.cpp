// The writer against goldens worked out by hand from the edit-descriptor rules.
#include "records/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using records::format_line;
using records::format_records;
using records::FormatError;
using Lines = std::vector<std::string>;

// The digits stand as 0.dddd, so a negative number under Ew.d wants d+7 characters: sign, zero,
// point, d digits and a four-character exponent. With d=4, -12.345 takes 11, loses its zero at 10
// and turns to asterisks at 9. The float 12.345f lies slightly above 12.345, so the fourth digit
// goes up to 5 and this is no tie.
TEST(FormatExponent, Table) {
    EXPECT_EQ(format_line("(E10.4)", {-12.345f}), "-.1235E+02");  // leading zero dropped
    EXPECT_EQ(format_line("(E11.4)", {-12.345f}), "-0.1235E+02");
    EXPECT_EQ(format_line("(E10.4)", {12.345f}), "0.1235E+02");
    EXPECT_EQ(format_line("(E9.4)", {12.345f}), ".1235E+02");
    EXPECT_EQ(format_line("(E9.4)", {-12.345f}), "*********");
    EXPECT_EQ(format_line("(E10.4)", {0.0f}), "0.0000E+00");
    EXPECT_EQ(format_line("(E10.4)", {-0.0f}), "0.0000E+00");  // negative zero without sign
    EXPECT_EQ(format_line("(E12.4)", {-0.0f}), "  0.0000E+00");
    EXPECT_EQ(format_line("(E10.4)", {1.5e-10f}), "0.1500E-09");
    EXPECT_EQ(format_line("(E10.4)", {9.99996f}), "0.1000E+02");  // rounds up to the next decade
    EXPECT_EQ(format_line("(E8.2)", {9.96f}), "0.10E+02");
    // 0.0996 is 0.996E-01; at two digits it rounds to 1.0, and the carry moves the exponent from
    // -01 to 00.
    EXPECT_EQ(format_line("(E8.2)", {0.0996f}), "0.10E+00");
    EXPECT_EQ(format_line("(E10.3)", {1.0e38f}), " 0.100E+39");
    EXPECT_EQ(format_line("(E10.4)", {1.0e-38f}), "0.1000E-37");
    EXPECT_EQ(format_line("(E7.2)", {1.0e-5f}), ".10E-04");
    EXPECT_EQ(format_line("(E7.2)", {-1.0e-5f}), "*******");
    EXPECT_EQ(format_line("(E10.2)", {-1234.5f}), " -0.12E+04");
    EXPECT_EQ(format_line("(E15.6)", {3.25f}), "   0.325000E+01");
    // 1.5e100 is 0.15 times ten to the 101; the letter E gives way to the third exponent digit, so
    // the exponent stays four characters wide.
    EXPECT_EQ(format_line("(E10.4)", {1.5e100}), "0.1500+101");  // three-digit exponent
    EXPECT_EQ(format_line("(E11.4)", {-2.5e-120}), "-0.2500-119");
    EXPECT_EQ(format_line("(E10.4)", {std::numeric_limits<float>::infinity()}), "  Infinity");
    EXPECT_EQ(format_line("(E10.3)", {std::numeric_limits<float>::quiet_NaN()}), "       NaN");
    EXPECT_EQ(format_line("(E10.2)", {7}), "  0.70E+01");  // an integer item under E
    // The 70 digits are a 5 and 69 zeros; with the leading zero, the point and the exponent they
    // make 76 characters, hence four blanks in front.
    EXPECT_EQ(format_line("(E80.70)", {0.5}), "    0.5" + std::string(69, '0') + "E+00");
}

TEST(FormatFixed, Table) {
    EXPECT_EQ(format_line("(F6.2)", {3.14159f}), "  3.14");
    EXPECT_EQ(format_line("(F6.2)", {-0.5f}), " -0.50");
    EXPECT_EQ(format_line("(F4.2)", {-0.5f}), "-.50");  // leading zero dropped
    EXPECT_EQ(format_line("(F3.2)", {0.5f}), ".50");
    EXPECT_EQ(format_line("(F3.2)", {-0.5f}), "***");
    EXPECT_EQ(format_line("(F6.2)", {0.125f}), "  0.12");  // exact tie: to even
    // This tie, between 0.37 and 0.38, goes up because 8 is even. Together with the 0.12 above it
    // tells round-to-even apart from both cutting off and rounding halves up.
    EXPECT_EQ(format_line("(F6.2)", {0.375f}), "  0.38");
    EXPECT_EQ(format_line("(F6.2)", {999.99f}), "999.99");
    EXPECT_EQ(format_line("(F6.2)", {999.996f}), "******");  // rounds up out of the field
    EXPECT_EQ(format_line("(F6.2)", {9.999f}), " 10.00");
    EXPECT_EQ(format_line("(F6.2)", {1000.0f}), "******");
    EXPECT_EQ(format_line("(F6.2)", {-99.99f}), "-99.99");
    EXPECT_EQ(format_line("(F6.2)", {-0.0f}), "  0.00");
    // The sign comes from the value before rounding: -0.001 keeps its minus although its digits
    // are zeros, while the negative zero above has none.
    EXPECT_EQ(format_line("(F6.2)", {-0.001f}), " -0.00");  // as the Fortran library writes it
    EXPECT_EQ(format_line("(F8.2)", {2.0f}), "    2.00");
    EXPECT_EQ(format_line("(F6.0)", {12.3f}), "   12.");
    // -Infinity needs nine characters; with eight the short form is written, right-aligned,
    // instead of asterisks.
    EXPECT_EQ(format_line("(F8.2)", {-std::numeric_limits<double>::infinity()}), "    -Inf");
    EXPECT_EQ(format_line("(F9.2)", {-std::numeric_limits<double>::infinity()}), "-Infinity");
    // A double far beyond single precision: every digit of its exact value (as gfortran
    // writes it), or asterisks when they do not fit.
    EXPECT_EQ(format_line("(F80.2)", {1.0e70}),
              "      10000000000000000725314363815292351261583744096465219555182101554790400.00");
    EXPECT_EQ(format_line("(F8.2)", {1.0e70}), "********");
}

TEST(FormatInteger, Table) {
    EXPECT_EQ(format_line("(I4)", {42}), "  42");
    EXPECT_EQ(format_line("(I4)", {-123}), "-123");
    EXPECT_EQ(format_line("(I4)", {12345}), "****");
    EXPECT_EQ(format_line("(I1)", {10}), "*");
    EXPECT_EQ(format_line("(I1)", {-1}), "*");
    EXPECT_EQ(format_line("(I2)", {-1}), "-1");
    EXPECT_EQ(format_line("(I1)", {0}), "0");
    EXPECT_EQ(format_line("(I10)", {2147483647}), "2147483647");
    EXPECT_EQ(format_line("(I3)", {std::vector<int>(12).size()}), " 12");
    // Four items under 80 descriptors: output stops at the fifth I1, so the line has 4 characters,
    // not 80.
    EXPECT_EQ(format_line("(80I1)", records::values_of(std::vector<int>{0, 1, 2, 9})), "0129");
}

TEST(FormatText, Table) {
    EXPECT_EQ(format_line("(A5)", {"ab"}), "ab   ");  // padded on the right
    EXPECT_EQ(format_line("(A3)", {"abcdef"}), "abc");  // the leftmost w characters
    EXPECT_EQ(format_line("(A)", {"xyz"}), "xyz");
    EXPECT_EQ(format_line("(1X,A1)", {"\a"}), " \a");
    EXPECT_EQ(format_line("(A5,A75)", {"12345", "x"}), "12345x" + std::string(74, ' '));
}

TEST(FormatLiterals, Table) {
    EXPECT_EQ(format_line("(1X,'Incorrect data in the row:',I4,'.')", {12}),
              " Incorrect data in the row:  12.");
    // A doubled delimiter inside a literal stands for one such character.
    EXPECT_EQ(format_line("('It''s',I2)", {5}), "It's 5");
    EXPECT_EQ(format_line("(\"say \"\"hi\"\"\")"), "say \"hi\"");
    EXPECT_EQ(format_line("(' The area of the region is',4X,E8.2,' km^2.')", {12.6f}),
              " The area of the region is    0.13E+02 km^2.");
    EXPECT_EQ(format_line("(10X,'quadratic error=',E10.2)", {0.5f}), "          quadratic error=  0.50E+00");
    EXPECT_EQ(format_line(" (2I4, 1X ,I2) ", {1, 2, 3}), "   1   2  3");  // blanks between items
    EXPECT_EQ(format_line("(E8.2)", {12.5f}), "0.12E+02");                // an exact tie rounds to even
}

// Each slash ends the current record, and the last record counts even when empty, so n slashes
// give n+1 records: three slashes in the third case make four.
TEST(FormatRecords, SlashesMakeRecords) {
    EXPECT_EQ(format_records("(/)"), (Lines{"", ""}));
    EXPECT_EQ(format_records("(/,' MASS BALANCE:',/)"), (Lines{"", " MASS BALANCE:", ""}));
    EXPECT_EQ(format_records("(//,' DIFFUSE INPUT:',/)"), (Lines{"", "", " DIFFUSE INPUT:", ""}));
    EXPECT_EQ(format_records("(I2,2/I2)", {1, 2}), (Lines{" 1", "", " 2"}));
    EXPECT_EQ(format_records("(I2)"), (Lines{""}));  // an empty list writes an empty record
    EXPECT_EQ(format_records("(1X)"), (Lines{""}));
}

TEST(FormatRecords, GroupsAndReversion) {
    // Reversion without groups goes back to the start, on a new record.
    EXPECT_EQ(format_records("(2I3)", {1, 2, 3}), (Lines{"  1  2", "  3"}));
    // Reversion goes back to the last top-level group, with its repeat count.
    EXPECT_EQ(format_records("(2(I2,1X),I3)", {1, 2, 3, 4, 5, 6, 7}), (Lines{" 1  2   3", " 4  5   6", " 7"}));
    // The first pass takes 1, 2, 3 under I2 and two I3; later passes restart at 2(I3), so I2 is
    // used once and each further record holds two items.
    EXPECT_EQ(format_records("(I2,2(I3))", {1, 2, 3, 4, 5, 6, 7}), (Lines{" 1  2  3", "  4  5", "  6  7"}));
    // Nested groups: reversion to the outer group, not the inner one.
    EXPECT_EQ(format_records("(I1,2(I1,2(I1)))", {1, 2, 3, 4, 5, 6, 7, 8, 9}), (Lines{"1234567", "89"}));
    // Without a group the literal is repeated as well; the second record stops at the second I2,
    // which has no item left.
    EXPECT_EQ(format_records("(' x',2I2)", {1, 2, 3}), (Lines{" x 1 2", " x 3"}));
    std::vector<float> twelve(12, 1.0f);
    const Lines rows = format_records("(10E10.4)", records::values_of(twelve));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "0.1000E+010.1000E+01");
}

TEST(FormatRecords, OutputStopsAtFirstDescriptorWithoutItem) {
    EXPECT_EQ(format_line("(I4,' kg',I4,' end')", {1}), "   1 kg");
    // Output ends only at a descriptor that needs an item; the literal before it is still written,
    // even for an empty list.
    EXPECT_EQ(format_line("('A',I2,'B')"), "A");
    EXPECT_EQ(format_records("(/,' S-station:',I3,' is outside the region.',/)", {7}),
              (Lines{"", " S-station:  7 is outside the region.", ""}));
    EXPECT_EQ(format_records("(I2,/,' next',I2)", {1}), (Lines{" 1", " next"}));
    EXPECT_EQ(format_line("(I4,5X)", {7}), "   7");  // a trailing skip writes nothing
    // A skip takes effect only when more text follows: the five blanks appear here because A1
    // writes after them.
    EXPECT_EQ(format_line("(I2,5X,A1)", {1, "]"}), " 1     ]");
}

TEST(FormatErrors, MalformedLayoutsAndWrongItems) {
    // Each layout breaks a rule, for example a missing parenthesis, a missing width, a zero count
    // or a count before a literal.
    for (const char* bad : {"I4", "(I4", "(Q4)", "(E10)", "(F6)", "(I0)", "(I)", "(0I4)", "('abc)", "(I4))",
                            "(3'x')", "(I4.2)", "(3)"}) {
        EXPECT_THROW(format_line(bad, {1}), FormatError) << bad;
    }
    EXPECT_THROW(format_line("(I4)", {1.5f}), FormatError);
    EXPECT_THROW(format_line("(E10.4)", {"text"}), FormatError);
    EXPECT_THROW(format_line("(A4)", {1}), FormatError);
    // Going back to the start would not help: a layout without a data descriptor could be repeated
    // forever without using up the item.
    EXPECT_THROW(format_line("('no data')", {1}), FormatError);  // nothing to take the item
    try {
        format_line("(I4,Q)", {1});
        FAIL();
    } catch (const FormatError& e) {
        // Columns count from 1 and include the opening parenthesis, so Q is at 5. The whole text
        // is compared: rewording the message breaks this test.
        EXPECT_STREQ(e.what(), "format error: an unknown descriptor in layout \"(I4,Q)\" at column 5");
    }
}

}  // namespace
