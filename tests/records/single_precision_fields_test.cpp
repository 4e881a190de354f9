// Ew.d of single-precision values (the fields of ZAGA.AUX and most layouts) against the C
// library's exact conversion, over random bit patterns, exact decimal ties and their
// neighbours, carries through nines and the edges of the range: the digits must be the
// correctly rounded ones, an exact tie to even.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "records/format.h"

namespace {

// The Ew.d field the C library's %.*E gives for v, reshaped to 0.dddE+ee (two-digit exponents).
std::string reference(float v, int w, int d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", d - 1, static_cast<double>(std::fabs(v)));
    const std::string s = buf;
    const std::size_t e = s.find('E');
    std::string digits = s.substr(0, 1) + (d > 1 ? s.substr(2, e - 2) : "");
    int exponent = std::atoi(s.c_str() + e + 1) + 1;
    if (v == 0.0f) exponent = 0;
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string field = (std::signbit(v) && v != 0.0f ? "-" : "") + std::string("0.") + digits + ex;
    if (static_cast<int>(field.size()) > w) field.erase(field.find("0."), 1);
    return std::string(static_cast<std::size_t>(std::max(0, w - static_cast<int>(field.size()))), ' ') + field;
}

void expect_same(float v, int d, int& mismatches) {
    if (!std::isfinite(v) || std::fabs(v) < 1e-35f || std::fabs(v) > 1e35f) return;  // two-digit exponents
    const int w = d + 8;
    const std::string layout = "(E" + std::to_string(w) + "." + std::to_string(d) + ")";
    const std::string got = records::format_line(layout, {v});
    const std::string want = reference(v, w, d);
    if (got != want && ++mismatches <= 10) ADD_FAILURE() << layout << " of " << v << ": " << got << " != " << want;
}

TEST(SinglePrecisionFields, RandomBitPatternsTiesAndEdges) {
    std::mt19937 rng(20261219);
    int mismatches = 0;
    for (int n = 0; n < 300000; ++n) {
        std::uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        expect_same(v, 1 + n % 5, mismatches);
    }
    // Exact decimal ties of d+1 digits ending in 5 (and their float neighbours), carries
    // through nines, and values that print with fewer digits than asked.
    for (int d = 1; d <= 5; ++d) {
        for (int k = 0; k < 20000; ++k) {
            const double scale = std::pow(2.0, static_cast<int>(rng() % 40) - 20);
            const float tie = static_cast<float>((static_cast<double>(rng() % 100000) + 0.5) * scale);
            for (float v : {tie, std::nextafter(tie, 0.0f), std::nextafter(tie, 1e30f)}) expect_same(v, d, mismatches);
            const float nines = static_cast<float>((std::pow(10.0, d) - 0.5 + (rng() % 1000) * 1e-4) *
                                                   std::pow(10.0, static_cast<int>(rng() % 20) - 10));
            expect_same(nines, d, mismatches);
            expect_same(static_cast<float>(rng() % 1000), d, mismatches);
        }
    }
    expect_same(std::numeric_limits<float>::min(), 4, mismatches);
    expect_same(1.0f, 4, mismatches);
    expect_same(0.125f, 2, mismatches);  // an exact tie: to even, 0.12
    expect_same(0.375f, 2, mismatches);  // 0.38
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
