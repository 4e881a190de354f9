// Free-form (list-directed) output records: goldens worked out by hand, and the real form
// checked against the C library's "%.7G" over single-precision values of every magnitude.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "records/format.h"

namespace {

using records::format_free;
using records::FreeForm;

TEST(FormatFree, Table) {
    EXPECT_EQ(format_free({3, 4, 3, 5, 14}), " 3 4 3 5 14");  // integers unpadded
    EXPECT_EQ(format_free({-12, 0, 2147483647}), " -12 0 2147483647");
    EXPECT_EQ(format_free({2.0f}), " 2");                  // no point, no trailing zeros
    EXPECT_EQ(format_free({0.5f, -0.1f, 0.1f}), " 0.5 -0.1 0.1");
    EXPECT_EQ(format_free({1.2345678f}), " 1.234568");     // 7 significant digits, rounded
    EXPECT_EQ(format_free({1234567.0f}), " 1234567");
    EXPECT_EQ(format_free({12345678.0f}), " 1.234568E+07");  // the exponent form from 1E+7 on
    EXPECT_EQ(format_free({9999999.0f}), " 9999999");
    EXPECT_EQ(format_free({99999996.0}), " 1E+08");        // rounding reaches the next decade
    EXPECT_EQ(format_free({0.0001f}), " 0.0001");          // the fixed form down to 1E-4
    EXPECT_EQ(format_free({0.00001f}), " 1E-05");
    EXPECT_EQ(format_free({-2.5e-7f}), " -2.5E-07");
    EXPECT_EQ(format_free({1.0E25f}), " 1E+25");
    EXPECT_EQ(format_free({-3.4028235e38f}), " -3.402823E+38");
    EXPECT_EQ(format_free({-0.0f}), " 0");                 // negative zero without its sign
    EXPECT_EQ(format_free({0.125}), " 0.125");             // a double item
    EXPECT_EQ(format_free({"text", 1}), " text 1");        // a text as it stands
    EXPECT_EQ(format_free({}), "");
    EXPECT_EQ(format_free({std::numeric_limits<float>::infinity()}), " INF");
}

TEST(FormatFree, BuiltItemByItem) {
    EXPECT_EQ((FreeForm() << 3 << 2 << 0.5f).line(), " 3 2 0.5");
    EXPECT_EQ((FreeForm() << 2).line(), " 2");
    EXPECT_EQ((FreeForm() << -12 << 1.0E25f).line(), " -12 1E+25");
    EXPECT_EQ(FreeForm().line(), "");
    FreeForm f;
    f << 7;
    f << -1.5f;
    EXPECT_EQ(f.line(), " 7 -1.5");
}

// The form of a real is C's "%.7G" of its value: the same text for values of every magnitude,
// the neighbours of the decades where the form changes, and exact ties.
TEST(FormatFree, RealsAsTheCLibraryWritesThem) {
    std::vector<float> values = {1e-45f, 1.17549435e-38f, 3.4028235e38f, 0.5f, 2.5f, 0.15f, 1.0f / 3.0f};
    for (int k = -45; k <= 38; ++k) {
        float f = static_cast<float>(std::pow(10.0, k));
        for (int step = 0; step < 3; ++step) f = std::nextafter(f, 0.0f);
        for (int step = 0; step < 6; ++step, f = std::nextafter(f, INFINITY)) values.push_back(f);
        const float edge = static_cast<float>(std::pow(10.0, k) * (1.0 - 0.5e-7));
        values.push_back(edge);
        values.push_back(std::nextafter(edge, 0.0f));
        values.push_back(std::nextafter(edge, INFINITY));
    }
    for (int k = -1000; k <= 1000; ++k) values.push_back(static_cast<float>(k) / 64.0f);
    std::mt19937 rng(4242);
    std::uniform_int_distribution<std::uint32_t> any_bits;
    for (int k = 0; k < 20000; ++k) {
        const std::uint32_t bits = any_bits(rng);
        if ((bits & 0x7f800000u) != 0x7f800000u) values.push_back(std::bit_cast<float>(bits));
    }
    int mismatches = 0;
    for (float v : values) {
        if (v == 0.0f) continue;
        char expected[40];
        std::snprintf(expected, sizeof expected, " %.7G", static_cast<double>(v));
        const std::string actual = (FreeForm() << v).line();
        if (actual != expected && ++mismatches <= 20)
            ADD_FAILURE() << std::bit_cast<std::uint32_t>(v) << ": C \"" << expected << "\", engine \"" << actual << "\"";
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
