// The fixed-layout reader against the Fortran run-time library of this machine: the same
// fields read by a small Fortran program and by the engine give the same value, or are
// rejected by both.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "records/read.h"
#include "fortran_runner.h"
#include "support/test_run.h"

namespace {

// width repeats the number inside the layout text, and integer tells which variable receives the
// value; both must agree with the text, since the generator cuts fields to width and a target of
// the wrong kind is a FormatError.
struct FieldLayout {
    const char* layout;
    int width;
    bool integer;
};

// The position in this list is the case number in the generated program and travels in two columns
// of the input, so the list can hold at most 100 layouts.
const std::vector<FieldLayout> layouts = {
    {"(E8.2)", 8, false},   {"(E10.4)", 10, false}, {"(E12.6)", 12, false}, {"(E15.6)", 15, false},
    {"(F6.2)", 6, false},   {"(G15.0)", 15, false}, {"(E11.4)", 11, false}, {"(I4)", 4, true},
    {"(I2)", 2, true},      {"(I10)", 10, true},
};


// A number as people and programs write it: digits with or without a point, a sign, an
// exponent in one of the forms Fortran reads, and blanks around or inside it.
std::string random_field(std::mt19937& rng, bool integer, int width) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::string s;
    if (pick(3) == 0) s += pick(2) ? "-" : "+";
    // Nine digits at most keep an integer at or below 999999999, inside 32 bits, so overflow plays
    // no part here.
    const int digits = 1 + pick(integer ? 9 : 8);
    // The range is -1 to digits: with three digits, 0 puts the point before the first, 2 before
    // the last, and 3 is handled after the loop.
    const int point = integer ? -1 : pick(digits + 2) - 1;  // -1: no point
    for (int k = 0; k < digits; ++k) {
        if (k == point) s += '.';
        s += static_cast<char>('0' + pick(10));
    }
    if (point == digits) s += '.';
    if (!integer && pick(2)) {
        static const char* forms[] = {"E", "E+", "E-", "D", "D+", "D-", "e", "+", "-", "Q"};
        s += forms[pick(10)];
        s += std::to_string(pick(25));
    }
    if (pick(4) == 0 && s.size() > 1) s.insert(1 + static_cast<std::size_t>(pick(static_cast<int>(s.size()) - 1)), " ");
    if (pick(20) == 0) s = pick(2) ? "" : (pick(2) ? "-" : ".");
    if (pick(25) == 0) s[static_cast<std::size_t>(pick(static_cast<int>(s.size() ? s.size() : 1)))] = "x.,E+"[pick(5)];
    // Cutting can leave an exponent without its digits, such as "1.5E+", which both readers then
    // have to judge alike.
    if (static_cast<int>(s.size()) > width) s.resize(static_cast<std::size_t>(width));
    const int room = width - static_cast<int>(s.size());
    const int left = pick(room + 1);
    return std::string(static_cast<std::size_t>(left), ' ') + s;
}

// "+E-19", "++96": a field whose first non-digit follows no digit, after a sign and point.
bool exponent_without_mantissa(const std::string& field) {
    // Blanks are dropped first because they do not count inside a field: "- .E5" is judged as
    // "-.E5".
    std::string s;
    for (char c : field)
        if (c != ' ') s += c;
    std::size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
    bool digit = false;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'); ++i)
        digit = digit || s[i] != '.';
    // "-" alone yields false, as nothing follows the sign, and "12E3" yields false because a digit
    // came first; ".E5" stops at E without a digit and yields true.
    return !digit && i < s.size();
}

TEST(FortranDifferential, FixedFieldsReadAlike) {
    const std::string gfortran = fortran_runner::find_on_path("gfortran");
    ASSERT_FALSE(gfortran.empty()) << "gfortran is not on PATH: run scripts/test.sh, which installs it";
    testing_support::TempDir dir;

    std::string program =
        "program reads\n"
        "  implicit none\n"
        "  integer :: idx, ios, bits, iv\n"
        "  real :: x\n"
        "  character(len=40) :: field\n"
        "  do\n"
        "    read(*, '(I2,A40)', iostat=ios) idx, field\n"
        "    if (ios /= 0) exit\n"
        "    x = 0.0\n"
        "    iv = 0\n"
        "    select case (idx)\n";
    // The layout text is pasted in unchanged, so both readers work from the same descriptor; k = 0
    // gives: case (0); read(field, '(E8.2)', iostat=ios) x.
    for (std::size_t k = 0; k < layouts.size(); ++k)
        program += "    case (" + std::to_string(k) + "); read(field, '" + layouts[k].layout + "', iostat=ios) " +
                   (layouts[k].integer ? "iv" : "x") + "\n";
    program +=
        "    end select\n"
        "    if (ios > 0) ios = 1\n"
        "    bits = transfer(x, bits)\n"
        "    write(*, '(I3,1X,I12,1X,I12)') ios, bits, iv\n"
        "  end do\n"
        "end program reads\n";
    dir.write("reads.f90", program);

    std::mt19937 rng(99);
    std::vector<std::pair<std::size_t, std::string>> cases;
    for (int n = 0; n < 4000; ++n) {
        const std::size_t k = static_cast<std::size_t>(n) % layouts.size();
        cases.emplace_back(k, random_field(rng, layouts[k].integer, layouts[k].width));
    }
    std::string input;
    // The index fills two columns to match I2, so the field starts at column 3 with its own
    // leading blanks intact.
    for (const auto& [k, field] : cases) input += (k < 10 ? " " : "") + std::to_string(k) + field + "\n";
    dir.write("fields.txt", input);

    const std::string exe = (dir / "reads").path.string();
    ASSERT_TRUE(fortran_runner::compile(gfortran, (dir / "reads.f90").path.string(), exe, (dir / "compile.txt").path.string()))
        << dir.read("compile.txt");
    ASSERT_EQ(fortran_runner::run({exe}, (dir / "fields.txt").path.string(), (dir / "out.txt").path.string()), 0);

    std::ifstream out((dir / "out.txt").path);
    int mismatches = 0;
    for (const auto& [k, field] : cases) {
        int ios = 0, bits = 0, iv = 0;
        ASSERT_TRUE(out >> ios >> bits >> iv) << "the Fortran output ends early";
        // The field goes in without trailing blanks, while the program sees it padded to 40; they
        // agree because a short record reads as if padded.
        records::StringLines in({field});
        float x = 0.0f;
        int v = 0;
        const records::ReadStatus status = layouts[k].integer ? records::read_fixed(in, layouts[k].layout, {v})
                                                              : records::read_fixed(in, layouts[k].layout, {x});
        // Deliberate differences: the engine rejects numbers beyond single precision (the
        // library reads them as Infinity) and an exponent without digits before it.
        const bool rejected_by_design =
            ios == 0 && (std::isinf(std::bit_cast<float>(bits)) || exponent_without_mantissa(field));
        // A number rejected by design is not skipped: it counts as a failed Fortran read, so the
        // engine has to reject it too.
        const bool fortran_ok = ios == 0 && !rejected_by_design;
        const bool engine_ok = status == records::ReadStatus::Ok;
        // Values are compared once both sides accept the field, reals by their bits, so a result
        // off by one last place is a mismatch.
        const bool same = fortran_ok == engine_ok &&
                          (!engine_ok || (layouts[k].integer ? v == iv : std::bit_cast<std::int32_t>(x) == bits));
        if (!same && ++mismatches <= 30)
            ADD_FAILURE() << layouts[k].layout << " of \"" << field << "\": Fortran ios " << ios << " value "
                          << (layouts[k].integer ? std::to_string(iv) : std::to_string(std::bit_cast<float>(bits)))
                          << ", engine " << (engine_ok ? "Ok" : "not Ok") << " value "
                          << (layouts[k].integer ? std::to_string(v) : std::to_string(x));
    }
    EXPECT_EQ(mismatches, 0) << "of " << cases.size() << " fields";
}

}  // namespace
