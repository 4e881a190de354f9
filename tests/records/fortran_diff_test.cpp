// The writer against the Fortran run-time library of this machine: a small Fortran program
// and the engine write the same values under every descriptor the file layouts use, and the
// texts must be identical (negative zero aside: the engine writes it without a sign).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "records/format.h"
#include "fortran_runner.h"
#include "support/test_run.h"

namespace {

// The order matters: field k of an output line is matched with entry k here. The layouts and the
// repeat counts in the Fortran source are built from these lists, so a new entry needs no other
// change.
const std::vector<std::string> real_descriptors = {
    "E7.2",  "E8.2",  "E9.2",  "E10.2", "E10.3", "E10.4", "E11.2", "E11.3", "E11.4",
    "E12.3", "E12.4", "E12.6", "E15.5", "E15.6", "E16.6", "F6.2",  "F7.2",  "F8.2"};
const std::vector<std::string> integer_descriptors = {"I1", "I2", "I3", "I4", "I5", "I7", "I10"};

// "(E7.2,'|',E8.2,'|',...)": every descriptor once, fields separated by '|'.
std::string joined_layout(const std::vector<std::string>& descriptors) {
    std::string layout = "(";
    // The separator goes before each entry but the first: I1 and I2 give (I1,'|',I2).
    for (std::size_t k = 0; k < descriptors.size(); ++k) layout += (k ? ",'|'," : "") + descriptors[k];
    return layout + ")";
}

// Blanks are kept, since the padding is part of what is compared. Splitting at the bar works
// because no number, blank or asterisk field contains one.
std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) out.push_back(field);
    return out;
}


// Single-precision values over all magnitudes: the values that round up to the next decade
// (and their neighbours), exact binary ties, random bit patterns and random magnitudes.
std::vector<std::uint32_t> real_values() {
    std::vector<float> v = {0.0f, 1.0f, 0.5f, 0.1f, 1.0f / 3.0f, 2.5f, 1e-45f, 3.4028235e38f, 1.17549435e-38f};
    for (int k = -45; k <= 38; ++k) {
        for (int digits = 0; digits <= 8; ++digits) {
            // The edge is where rounding to the given number of digits carries into the next
            // decade: k=1 and digits=4 give 9.9995, halfway between 9.999 and 10.
            const double edge = std::pow(10.0, k) * (1.0 - 0.5 * std::pow(10.0, -digits));
            float f = static_cast<float>(edge);
            // Two steps down, then five values upwards, cover the edge itself and two neighbours
            // on either side, so both rounding directions are met.
            for (int step = 0; step < 2; ++step) f = std::nextafter(f, 0.0f);
            for (int step = 0; step < 5; ++step, f = std::nextafter(f, INFINITY)) {
                v.push_back(f);
                v.push_back(-f);
            }
        }
    }
    // Eighths are exact in binary, so values such as 0.125 are true ties at two decimals.
    for (int k = -800; k <= 800; ++k) v.push_back(static_cast<float>(k) / 8.0f);
    for (int k = 1; k <= 100; ++k) v.push_back(static_cast<float>(k));
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<std::uint32_t> any_bits;
    std::uniform_real_distribution<double> decades(-12.0, 12.0);
    for (int k = 0; k < 2000; ++k) {
        std::uint32_t bits = any_bits(rng);
        // An exponent of all ones means infinity or NaN. Clearing bit 30 leaves the exponent at
        // 127, a magnitude from 1 up to 2.
        if ((bits & 0x7f800000u) == 0x7f800000u) bits &= 0xbfffffffu;  // keep it finite
        v.push_back(std::bit_cast<float>(bits));
        // Random bits spread over the whole float range, where few values suit the F descriptors;
        // these stay between 1e-12 and 1e12.
        const float r = static_cast<float>(std::pow(10.0, decades(rng)));
        v.push_back(k % 2 ? -r : r);
    }
    std::vector<std::uint32_t> bits;
    for (float f : v) bits.push_back(std::bit_cast<std::uint32_t>(f));
    bits.push_back(0x7f800000u);  // +Infinity
    bits.push_back(0xff800000u);  // -Infinity
    bits.push_back(0x7fc00000u);  // NaN
    return bits;
}

std::vector<std::int32_t> integer_values() {
    std::vector<std::int32_t> v = {0, 2147483647, -2147483647};
    // Around each power of ten the number of digits changes, which decides between a number and
    // asterisks: 999 fits I3, 1000 does not. The loop counter is 64-bit because it reaches ten to
    // the tenth before the loop ends.
    for (std::int64_t p = 1; p <= 1000000000; p *= 10)
        for (std::int64_t d : {p - 1, p, p + 1}) {
            v.push_back(static_cast<std::int32_t>(d));
            v.push_back(static_cast<std::int32_t>(-d));
        }
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> digits(1, 10);
    std::uniform_int_distribution<std::int64_t> any(0, 2147483647);
    for (int k = 0; k < 3000; ++k) {
        std::int64_t x = any(rng);
        std::int64_t m = 1;
        for (int d = digits(rng); d > 0; --d) m *= 10;
        // Without the remainder nearly all values would have nine or ten digits; a random power of
        // ten spreads them over the shorter lengths too.
        x %= m;
        v.push_back(static_cast<std::int32_t>(k % 2 ? -x : x));
    }
    return v;
}

// Each input line yields one output line, the same value written under every descriptor. transfer
// copies the bits into the real unchanged, so no decimal reading can alter the value. The
// capitalised words are placeholders that must be filled in before compiling.
const char* fortran_program = R"(program layouts
  implicit none
  integer :: kind, bits, ios, k
  real :: x
  do
    read(*, *, iostat=ios) kind, bits
    if (ios /= 0) exit
    if (kind == 0) then
      x = transfer(bits, x)
      write(*, REAL_LAYOUT) (x, k = 1, REAL_COUNT)
    else
      write(*, INTEGER_LAYOUT) (bits, k = 1, INTEGER_COUNT)
    end if
  end do
end program layouts
)";

// Replaces the first occurrence only, and the word must be present: otherwise find gives npos and
// std::string::replace throws.
void replace(std::string& s, const std::string& what, const std::string& with) {
    s.replace(s.find(what), what.size(), with);
}

std::string quoted(const std::string& layout) {
    std::string out = "\"";
    for (char c : layout) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

TEST(FortranDifferential, EveryDescriptorOfTheLayouts) {
    const std::string gfortran = fortran_runner::find_on_path("gfortran");
    ASSERT_FALSE(gfortran.empty()) << "gfortran is not on PATH: run scripts/test.sh, which installs it";

    testing_support::TempDir dir;
    const std::string real_layout = joined_layout(real_descriptors);
    const std::string integer_layout = joined_layout(integer_descriptors);
    std::string source = fortran_program;
    replace(source, "REAL_LAYOUT", quoted(real_layout));
    replace(source, "REAL_COUNT", std::to_string(real_descriptors.size()));
    replace(source, "INTEGER_LAYOUT", quoted(integer_layout));
    replace(source, "INTEGER_COUNT", std::to_string(integer_descriptors.size()));
    dir.write("layouts.f90", source);

    const std::vector<std::uint32_t> reals = real_values();
    const std::vector<std::int32_t> integers = integer_values();
    std::string input;
    // The bits are passed as a signed number because the Fortran program reads them into a default
    // integer.
    for (std::uint32_t b : reals) input += "0 " + std::to_string(static_cast<std::int32_t>(b)) + "\n";
    for (std::int32_t i : integers) input += "1 " + std::to_string(i) + "\n";
    dir.write("values.txt", input);

    const std::string exe = (dir / "layouts").path.string();
    ASSERT_TRUE(fortran_runner::compile(gfortran, (dir / "layouts.f90").path.string(), exe, (dir / "compile.txt").path.string()))
        << dir.read("compile.txt");
    ASSERT_EQ(fortran_runner::run({exe}, (dir / "values.txt").path.string(), (dir / "out.txt").path.string()), 0);

    std::ifstream out((dir / "out.txt").path);
    std::string line;
    int mismatches = 0;
    std::size_t compared = 0;
    // Takes the next output line, so calls must follow the input order: reals first, then
    // integers. A failed ASSERT leaves only this lambda; the loops go on with the next value.
    const auto compare = [&](const std::string& layout, const std::vector<std::string>& descriptors,
                             const std::vector<records::Value>& items, const std::string& shown) {
        ASSERT_TRUE(std::getline(out, line)) << "the Fortran output ends early";
        const std::vector<std::string> expected = split_fields(line);
        const std::vector<std::string> actual = split_fields(records::format_line(layout, items));
        ASSERT_EQ(expected.size(), descriptors.size()) << line;
        ASSERT_EQ(actual.size(), descriptors.size());
        for (std::size_t k = 0; k < descriptors.size(); ++k) {
            ++compared;
            // The count goes up only for fields that differ; the first 30 are reported singly, the
            // rest only in the final total.
            if (expected[k] != actual[k] && ++mismatches <= 30)
                ADD_FAILURE() << descriptors[k] << " of " << shown << ": Fortran \"" << expected[k]
                              << "\", engine \"" << actual[k] << "\"";
        }
    };
    for (std::uint32_t b : reals) {
        const float x = std::bit_cast<float>(b);
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.9g (0x%08x)", static_cast<double>(x), b);
        if (b == 0x80000000u) {  // negative zero: written without its sign by design
            // The Fortran line must still be read, or each later value would be compared with the
            // line of the one before.
            ASSERT_TRUE(std::getline(out, line));
            continue;
        }
        compare(real_layout, real_descriptors, std::vector<records::Value>(real_descriptors.size(), x), shown);
    }
    for (std::int32_t i : integers)
        compare(integer_layout, integer_descriptors,
                std::vector<records::Value>(integer_descriptors.size(), records::Value(i)), std::to_string(i));
    EXPECT_EQ(mismatches, 0) << "of " << compared << " fields";
    // Guards against a pass with hardly anything compared: about 13,000 reals times 18 descriptors
    // and 3,063 integers times 7 lie well above this bound.
    EXPECT_GT(compared, 100000u);
}

}  // namespace
