// Fixed-layout and free-form reads over records held in memory.
#include "records/read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using records::ReadStatus;
using records::StringLines;

float fixed_real(const std::string& layout, const std::string& line) {
    StringLines in({line});
    float x = -99.0f;
    EXPECT_EQ(records::read_fixed(in, layout, {x}), ReadStatus::Ok) << layout << " [" << line << "]";
    return x;
}

int fixed_int(const std::string& layout, const std::string& line) {
    StringLines in({line});
    int v = -99;
    EXPECT_EQ(records::read_fixed(in, layout, {v}), ReadStatus::Ok) << layout << " [" << line << "]";
    return v;
}

ReadStatus fixed_status(const std::string& layout, const std::string& line) {
    StringLines in({line});
    float x = 0.0f;
    return records::read_fixed(in, layout, {x});
}

TEST(ReadFixed, RealFields) {
    EXPECT_EQ(fixed_real("(E8.2)", "     150"), 1.50f);  // two implied decimals
    EXPECT_EQ(fixed_real("(E10.4)", "0.1235E+02"), 12.35f);
    EXPECT_EQ(fixed_real("(E10.4)", "    1.5E+02"), 1.5f);  // only the first ten columns
    EXPECT_EQ(fixed_real("(E10.2)", "1.5E+02"), 150.0f);
    EXPECT_EQ(fixed_real("(E10.2)", "1.5+02"), 150.0f);  // exponent without its letter
    EXPECT_EQ(fixed_real("(E10.2)", "1.5D2"), 150.0f);
    EXPECT_EQ(fixed_real("(E10.2)", "1.5e-2"), 0.015f);
    EXPECT_EQ(fixed_real("(E10.2)", "15E1"), 1.5f);  // implied decimals, then the exponent
    EXPECT_EQ(fixed_real("(E10.4)", " 1 . 5    "), 1.5f);  // blanks inside are ignored
    EXPECT_EQ(fixed_real("(E10.4)", "          "), 0.0f);  // all blank is 0
    EXPECT_EQ(fixed_real("(E10.4)", ""), 0.0f);             // a short record is padded
    EXPECT_EQ(fixed_real("(E10.4)", "  -2.25"), -2.25f);
    EXPECT_EQ(fixed_real("(F6.2)", "  -.5"), -0.5f);
    EXPECT_EQ(fixed_real("(G15.0)", "12345"), 12345.0f);
    EXPECT_EQ(fixed_real("(G15.0)", "1.25E3"), 1250.0f);
    EXPECT_EQ(fixed_real("(E10.2)", "1.5E-50"), 0.0f);  // underflow reads as 0
    EXPECT_EQ(fixed_real("(E12.6)", "0.100000E+01"), 1.0f);
    EXPECT_EQ(fixed_real("(E15.9)", "0.123456791E+00"), 0.123456791f);  // correctly rounded
    EXPECT_EQ(fixed_status("(E10.2)", "1.5E+50"), ReadStatus::Error);  // beyond single precision
    EXPECT_EQ(fixed_status("(E10.2)", "abc"), ReadStatus::Error);
    EXPECT_EQ(fixed_status("(E10.2)", "1.5E"), ReadStatus::Error);
    EXPECT_EQ(fixed_status("(E10.2)", "nan"), ReadStatus::Error);
    EXPECT_EQ(fixed_status("(E10.2)", "inf"), ReadStatus::Error);
    EXPECT_EQ(fixed_status("(E10.2)", "0x1p3"), ReadStatus::Error);
    EXPECT_EQ(fixed_status("(E10.2)", "1.2.3"), ReadStatus::Error);
}

TEST(ReadFixed, IntegerFields) {
    EXPECT_EQ(fixed_int("(I2)", " 7"), 7);
    EXPECT_EQ(fixed_int("(I2)", "7"), 7);  // "7 ": trailing blank ignored
    EXPECT_EQ(fixed_int("(I2)", "123"), 12);
    EXPECT_EQ(fixed_int("(I2)", "-1"), -1);
    EXPECT_EQ(fixed_int("(I4)", " 1 2"), 12);
    EXPECT_EQ(fixed_int("(I4)", ""), 0);
    EXPECT_EQ(fixed_int("(I10)", "-2147483648"), -214748364);
    StringLines in({"1.5"});
    int v = 0;
    EXPECT_EQ(records::read_fixed(in, "(I4)", {v}), ReadStatus::Error);
    StringLines sign({"-"});
    EXPECT_EQ(records::read_fixed(sign, "(I2)", {v}), ReadStatus::Error);
    StringLines big({"99999999999"});
    EXPECT_EQ(records::read_fixed(big, "(I11)", {v}), ReadStatus::Error);
}

TEST(ReadFixed, TouchingFieldsAndManyRecords) {
    StringLines in({"0.1000E+010.2000E+01-.3000E+02"});
    float a = 0, b = 0, c = 0;
    ASSERT_EQ(records::read_fixed(in, "(10E10.4)", {a, b, c}), ReadStatus::Ok);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, -30.0f);

    // (80I1) mask rows: reversion takes the next record, a short record is padded.
    StringLines mask({std::string(80, '1'), "0123"});
    std::vector<int> digits(84, -1);
    auto targets = records::targets_of(digits);
    ASSERT_EQ(records::read_fixed(mask, "(80I1)", targets), ReadStatus::Ok);
    EXPECT_EQ(digits[79], 1);
    EXPECT_EQ(digits[80], 0);
    EXPECT_EQ(digits[83], 3);

    // The rest of the last record is passed over; the next read takes the next record.
    StringLines rows({"   1   2   3", "   4"});
    int x = 0, y = 0;
    ASSERT_EQ(records::read_fixed(rows, "(10I4)", {x}), ReadStatus::Ok);
    ASSERT_EQ(records::read_fixed(rows, "(10I4)", {y}), ReadStatus::Ok);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 4);

    StringLines mixed({"   3   4 0.1500E+01   5 0.2500E+01-.1000E+01"});
    int i = 0, j = 0, g = 0;
    float v = 0, p = 0, q = 0;
    ASSERT_EQ(records::read_fixed(mixed, "(2I4,E11.4,I4,2E11.4)", {i, j, v, g, p, q}), ReadStatus::Ok);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 4);
    EXPECT_EQ(v, 1.5f);
    EXPECT_EQ(g, 5);
    EXPECT_EQ(p, 2.5f);
    EXPECT_EQ(q, -1.0f);
}

TEST(ReadFixed, TextAndSkips) {
    StringLines in({"DATA\\BASIN.DAT", "ab"});
    std::string name, two;
    ASSERT_EQ(records::read_fixed(in, "(A70)", {name}), ReadStatus::Ok);
    EXPECT_EQ(name, "DATA\\BASIN.DAT" + std::string(56, ' '));
    ASSERT_EQ(records::read_fixed(in, "(1X,A3)", {two}), ReadStatus::Ok);
    EXPECT_EQ(two, "b  ");

    StringLines slash({"  1", "  2"});
    int a = 0, b = 0;
    ASSERT_EQ(records::read_fixed(slash, "(I3,/,I3)", {a, b}), ReadStatus::Ok);
    EXPECT_EQ(b, 2);
}

TEST(ReadFixed, EndAndError) {
    StringLines empty({});
    int v = 5;
    EXPECT_EQ(records::read_fixed(empty, "(I4)", {v}), ReadStatus::End);
    EXPECT_EQ(v, 5);
    StringLines one({"   1"});
    int a = 0, b = 0;
    EXPECT_EQ(records::read_fixed(one, "(I4)", {a, b}), ReadStatus::End);  // the list outlives the data
    EXPECT_EQ(a, 1);
    StringLines bad({"   1   x"});
    EXPECT_EQ(records::read_fixed(bad, "(2I4)", {a, b}), ReadStatus::Error);
    float f = 0;
    StringLines any({"1"});
    EXPECT_THROW(records::read_fixed(any, "(I4)", {f}), records::FormatError);  // wrong target kind
}

TEST(ReadFree, ValuesAcrossRecords) {
    StringLines in({"  3, 4\t5", "", "1.5E+02 -2", "7 8 9", "10"});
    int a = 0, b = 0, c = 0;
    float x = 0, y = 0;
    ASSERT_EQ(records::read_free(in, {a, b, c, x, y}), ReadStatus::Ok);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, -2.0f);
    // Each read begins at a new record: 8 and 9 are passed over.
    int d = 0;
    ASSERT_EQ(records::read_free(in, {d}), ReadStatus::Ok);
    EXPECT_EQ(d, 7);
    ASSERT_EQ(records::read_free(in, {d}), ReadStatus::Ok);
    EXPECT_EQ(d, 10);
    EXPECT_EQ(records::read_free(in, {d}), ReadStatus::End);
}

TEST(ReadFree, ListExtras) {
    StringLines in({"1,,3", "1 / 9", "2*5 1.5", "'a b',x", "3*", ","});
    int a = -7, b = -7, c = -7;
    ASSERT_EQ(records::read_free(in, {a, b, c}), ReadStatus::Ok);  // a null value keeps its target
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(c, 3);
    a = b = c = -7;
    ASSERT_EQ(records::read_free(in, {a, b, c}), ReadStatus::Ok);  // '/' ends the read
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(c, -7);
    float x = 0;
    ASSERT_EQ(records::read_free(in, {a, b, x}), ReadStatus::Ok);  // a repeat count
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(x, 1.5f);
    std::string s, t;
    ASSERT_EQ(records::read_free(in, {s, t}), ReadStatus::Ok);
    EXPECT_EQ(s, "a b");
    EXPECT_EQ(t, "x");
    a = b = 4;
    ASSERT_EQ(records::read_free(in, {a, b}), ReadStatus::Ok);  // "3*" is three null values
    EXPECT_EQ(a, 4);
    ASSERT_EQ(records::read_free(in, {a}), ReadStatus::Ok);
}

TEST(ReadFree, CommasAtRecordEnds) {
    // The end of a record separates like a blank: a comma before it and one after it make
    // one null value; a comma that ends a record alone makes none.
    StringLines in({"1,", ",2 9", "1,2,", "3", " 4 , , 5"});
    int a = -7, b = -7, c = -7;
    ASSERT_EQ(records::read_free(in, {a, b, c}), ReadStatus::Ok);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(c, 2);
    ASSERT_EQ(records::read_free(in, {a, b, c}), ReadStatus::Ok);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    a = b = c = -7;
    ASSERT_EQ(records::read_free(in, {a, b, c}), ReadStatus::Ok);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(c, 5);

    // A value that ends a record and a comma that begins the next (after empty records too)
    // are one separator, no null value: the record continues.
    StringLines split({"1", ",2,3", "4,5", "", ",6 9"});
    int d = -7;
    a = b = c = -7;
    ASSERT_EQ(records::read_free(split, {a, b, c}), ReadStatus::Ok);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    a = b = c = -7;
    ASSERT_EQ(records::read_free(split, {a, b, c, d}), ReadStatus::Ok);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(d, 9);
}

TEST(ReadFree, SyntaxAndEnd) {
    const auto status = [](const std::string& line, auto& target) {
        StringLines in({line});
        return records::read_free(in, {target});
    };
    int i = 0;
    float x = 0;
    EXPECT_EQ(status("1.5", i), ReadStatus::Error);  // integer items need integer syntax
    EXPECT_EQ(status("1E2", i), ReadStatus::Error);
    EXPECT_EQ(status("12", x), ReadStatus::Ok);
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(status("1.5D2", x), ReadStatus::Ok);
    EXPECT_EQ(x, 150.0f);
    for (const char* bad : {"nan", "inf", "Infinity", "0x10", "1e39", "abc", "1.5E", "+"})
        EXPECT_EQ(status(bad, x), ReadStatus::Error) << bad;
    EXPECT_EQ(status("", i), ReadStatus::End);
    EXPECT_EQ(status("'2'", i), ReadStatus::Error);  // a quoted text is not a number
    EXPECT_EQ(status("\"2.5\"", x), ReadStatus::Error);
    StringLines short_list({"1 2"});
    int a = 0, b = 0, c = 9;
    EXPECT_EQ(records::read_free(short_list, {a, b, c}), ReadStatus::End);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 9);
    StringLines skip({"x", "y"});
    EXPECT_EQ(records::read_free(skip, {}), ReadStatus::Ok);  // an empty list passes one record
    std::string s;
    ASSERT_EQ(records::read_free(skip, {s}), ReadStatus::Ok);
    EXPECT_EQ(s, "y");
}

TEST(ParseNumbers, Table) {
    float x = 0;
    int i = 0;
    EXPECT_TRUE(records::parse_real(" 1.25 ", x));
    EXPECT_EQ(x, 1.25f);
    EXPECT_TRUE(records::parse_real("-3", x));
    EXPECT_EQ(x, -3.0f);
    EXPECT_TRUE(records::parse_real(".5e1", x));
    EXPECT_EQ(x, 5.0f);
    for (const char* bad : {"", "1 2", "nan", "-inf", "0x1A", "1e40", "e5", "."})
        EXPECT_FALSE(records::parse_real(bad, x)) << bad;
    EXPECT_TRUE(records::parse_integer(" -42", i));
    EXPECT_EQ(i, -42);
    for (const char* bad : {"", "4.0", "1e2", "2147483648", "+"}) EXPECT_FALSE(records::parse_integer(bad, i)) << bad;
}

}  // namespace
