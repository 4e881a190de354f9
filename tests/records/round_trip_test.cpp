// Written records read back under the same layout give the numbers the text shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "records/format.h"
#include "records/read.h"
#include "records/record_file.h"
#include "support/test_run.h"

namespace {

using records::ReadStatus;

// Random reals of either sign over the magnitudes the layouts carry.
std::vector<float> random_reals(std::size_t n, unsigned seed) {
    // A fixed seed repeats the same values from run to run, so a failure can be reproduced.
    std::mt19937 rng(seed);
    // The exponent is drawn, not the value, which spreads the numbers evenly over the decades.
    // Drawing values directly would put nearly all of them near 1e20.
    std::uniform_real_distribution<double> decade(-20.0, 20.0);
    std::vector<float> v;
    for (std::size_t k = 0; k < n; ++k) {
        const float x = static_cast<float>(std::pow(10.0, decade(rng)));
        // Multiples of 3 become negative, including the first value. Other multiples of 7 become
        // zero, so 7 and 14 do but 21 is negative.
        v.push_back(k % 3 == 0 ? -x : k % 7 == 0 ? 0.0f : x);
    }
    return v;
}

// Width and digits repeat what the layout text says, 10 and 4 for "(10E10.4)", and must be changed
// together with it.
struct RealLayout {
    const char* layout;
    int width;
    int digits;
};

TEST(RoundTrip, RealLayouts) {
    for (const RealLayout& c : {RealLayout{"(10E10.4)", 10, 4}, RealLayout{"(5E12.6)", 12, 6},
                                RealLayout{"(4E15.6)", 15, 6}, RealLayout{"(10E8.2)", 8, 2}}) {
        // 97 is not a multiple of 10, 5 or 4, so the last record is always a short one.
        const std::vector<float> values = random_reals(97, 7);
        const std::vector<std::string> lines = records::format_records(c.layout, records::values_of(values));
        records::StringLines in(lines);
        std::vector<float> back(values.size(), -1.0f);
        const std::vector<records::Target> targets = records::targets_of(back);
        ASSERT_EQ(records::read_fixed(in, c.layout, targets), ReadStatus::Ok) << c.layout;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::size_t per_line = lines[0].size() / static_cast<std::size_t>(c.width);
            const std::string field =
                lines[k / per_line].substr((k % per_line) * static_cast<std::size_t>(c.width), static_cast<std::size_t>(c.width));
            // Reading must give exactly what the text says; the loss from rounding on output is
            // allowed for in the next check.
            EXPECT_EQ(back[k], std::strtof(field.c_str(), nullptr)) << c.layout << " field \"" << field << "\"";
            // With four digits, rounding is off by at most 0.00005 on a mantissa of at least 0.1,
            // a relative error of 5e-4. The factor 6 leaves a little room for float arithmetic,
            // and a zero must come back exactly.
            EXPECT_LE(std::fabs(back[k] - values[k]), std::fabs(values[k]) * 6.0 * std::pow(10.0, -c.digits))
                << c.layout << " " << values[k] << " \"" << field << "\"";
        }
    }
}

TEST(RoundTrip, MixedAndIntegerLayouts) {
    std::mt19937 rng(11);
    // These are the limits of four columns, sign included.
    std::uniform_int_distribution<int> small(-999, 9999);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<int> ints(40);
    for (int& v : ints) v = small(rng);
    std::vector<int> back(ints.size());
    {
        records::StringLines in(records::format_records("(10I4)", records::values_of(ints)));
        const auto targets = records::targets_of(back);
        ASSERT_EQ(records::read_fixed(in, "(10I4)", targets), ReadStatus::Ok);
        EXPECT_EQ(back, ints);
    }
    // 150 digits fill one record of 80 and part of a second, with no blanks between them.
    std::vector<int> mask(150);
    for (int& v : mask) v = digit(rng);
    std::vector<int> mask_back(mask.size());
    {
        records::StringLines in(records::format_records("(80I1)", records::values_of(mask)));
        const auto targets = records::targets_of(mask_back);
        ASSERT_EQ(records::read_fixed(in, "(80I1)", targets), ReadStatus::Ok);
        EXPECT_EQ(mask_back, mask);
    }
    testing_support::TempDir dir;
    {
        records::RecordWriter out = records::RecordWriter::open_new(dir / "ZATON.AUX");
        out.write("(2I4,E11.4,I4,2E11.4)", {12, 34, 1.25e-3f, 2, 0.0f, -7.5f});
        out.write("(A70)", {"TITLE"});
        out.close();
    }
    records::RecordReader in = records::RecordReader::open_required(dir / "ZATON.AUX");
    int i = 0, j = 0, g = 0;
    // a starts at 1 because 0 is expected, so a skipped field would be noticed.
    float v = 0, a = 1, b = 0;
    std::string title;
    ASSERT_EQ(in.read_fixed("(2I4,E11.4,I4,2E11.4)", {i, j, v, g, a, b}), ReadStatus::Ok);
    ASSERT_EQ(in.read_fixed("(A70)", {title}), ReadStatus::Ok);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, 34);
    EXPECT_EQ(v, 1.25e-3f);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, -7.5f);
    // Five characters come back filled with 65 blanks on the right, the full width of 70.
    EXPECT_EQ(title, "TITLE" + std::string(65, ' '));
}

}  // namespace
