// The free-form reader against the Fortran run-time library of this machine: files of
// numbers separated by blanks, tabs, commas and ends of records, with null values, slashes,
// empty records and the odd bad value, read by a small Fortran program (list-directed) and
// by the engine, read after read, give the same values and the same outcome.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "records/read.h"
#include "fortran_runner.h"
#include "support/test_run.h"

namespace {

// The number goes into the text of the Fortran program as its loop bound and also bounds the
// engine's loop below, so both sides attempt the same reads of a file.
constexpr int reads_per_file = 3;

// One read takes an integer, two reals and an integer.
bool integer_item(int k) { return k % 4 == 0 || k % 4 == 3; }

// Values stay well inside single precision: at most five digits and an exponent of at most 19 give
// nothing above 99999E19, about 1E24, so range errors do not blur the comparison of separators and
// null values.
std::string random_number(std::mt19937& rng, bool integer) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::string s;
    if (pick(4) == 0) s += pick(2) ? "-" : "+";
    const int digits = 1 + pick(5);
    for (int k = 0; k < digits; ++k) s += static_cast<char>('0' + pick(10));
    if (integer) return s;
    switch (pick(5)) {
    case 0: break;
    // The offset from the end is 0 to digits - 1, so the point lands after the first digit at the
    // earliest: "-123" with an offset of 2 becomes "-1.23", and with 0 it becomes "-123.".
    case 1: s.insert(s.size() - static_cast<std::size_t>(pick(digits)), "."); break;
    case 2: s += "."; break;
    default: {
        s.insert(s.size() - static_cast<std::size_t>(pick(digits)), ".");
        static const char* forms[] = {"E", "E+", "E-", "e", "D", "d-"};
        s += forms[pick(6)];
        s += std::to_string(pick(20));
    }
    }
    return s;
}

// Records of values for the items in turn, now and then of the wrong kind or not a number,
// with every kind of separator, null values, slashes and empty records.
std::vector<std::string> random_records(std::mt19937& rng) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<std::string> records(1);
    const int values = 1 + pick(14);
    for (int k = 0; k < values; ++k) {
        // This reference is used only until the separator is added: emplace_back below may move
        // the records, which is why that loop asks for records.back() again.
        std::string& r = records.back();
        const int kind = pick(40);
        if (kind == 0) {
            r += "x";
        } else if (kind == 1) {
            r += "/";
        } else if (kind <= 4) {
            // Digits alone still read as a real, so the swap is an error mainly for an integer
            // item that gets a point or an exponent.
            r += random_number(rng, !integer_item(k));  // the other kind
        } else {
            r += random_number(rng, integer_item(k));
        }
        // A line feed here starts a new record instead of being stored: "12" followed by "\n,"
        // gives the records "12" and ",", and "\n\n" leaves an empty record between.
        static const char* separators[] = {" ", "  ", ",", " , ", "\t", ",,", ", ,", "\n", "\n", ",\n", "\n,", "\n\n"};
        const std::string sep = separators[pick(12)];
        for (char c : sep) {
            if (c == '\n') records.emplace_back();
            else records.back() += c;
        }
    }
    if (pick(3) == 0) records.front().insert(0, pick(2) ? " " : ",");
    return records;
}

// The reals are kept as bit patterns so that the comparison is exact: 0.0 and -0.0 count as
// different, as do neighbouring values that print alike.
struct Outcome {
    int status = 0;  // 0 Ok, -1 End, 1 Error
    int n = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    int m = 0;
    bool operator==(const Outcome&) const = default;
};

std::string shown(const Outcome& o) {
    return "status " + std::to_string(o.status) + " n " + std::to_string(o.n) + " a " +
           std::to_string(std::bit_cast<float>(o.a)) + " b " + std::to_string(std::bit_cast<float>(o.b)) + " m " +
           std::to_string(o.m);
}

TEST(FortranDifferential, FreeFormReadsAlike) {
    const std::string gfortran = fortran_runner::find_on_path("gfortran");
    ASSERT_FALSE(gfortran.empty()) << "gfortran is not on PATH: run scripts/test.sh, which installs it";
    testing_support::TempDir dir;
    // -7 is set before each read so that an item left alone by a null value or a slash shows up as
    // -7. The loop leaves a file after the first nonzero ios, so a file yields one to three output
    // lines.
    dir.write("reads.f90",
              "program reads\n"
              "  implicit none\n"
              "  integer :: ios, n, m, k, r\n"
              "  real :: a, b\n"
              "  character(len=300) :: name\n"
              "  do\n"
              "    read(*, '(A)', iostat=ios) name\n"
              "    if (ios /= 0) exit\n"
              "    open(11, file=trim(name), status='old')\n"
              "    do r = 1, " + std::to_string(reads_per_file) + "\n"
              "      n = -7; m = -7; a = -7.0; b = -7.0\n"
              "      read(11, *, iostat=ios) n, a, b, m\n"
              "      if (ios > 0) ios = 1\n"
              "      if (ios < 0) ios = -1\n"
              "      write(*, '(I3,4(1X,I12))') ios, n, transfer(a, k), transfer(b, k), m\n"
              "      if (ios /= 0) exit\n"
              "    end do\n"
              "    close(11)\n"
              "  end do\n"
              "end program reads\n");

    std::mt19937 rng(1218);
    std::vector<std::vector<std::string>> files;
    std::string names;
    for (int f = 0; f < 400; ++f) {
        files.push_back(random_records(rng));
        std::string text;
        for (const std::string& r : files.back()) text += r + "\n";
        const std::string name = "case" + std::to_string(f) + ".txt";
        dir.write(name, text);
        names += (dir / name).path.string() + "\n";
    }
    dir.write("names.txt", names);

    const std::string exe = (dir / "reads").path.string();
    ASSERT_TRUE(fortran_runner::compile(gfortran, (dir / "reads.f90").path.string(), exe, (dir / "compile.txt").path.string()))
        << dir.read("compile.txt");
    ASSERT_EQ(fortran_runner::run({exe}, (dir / "names.txt").path.string(), (dir / "out.txt").path.string()), 0)
        << dir.read("out.txt");

    std::ifstream out((dir / "out.txt").path);
    int mismatches = 0;
    std::size_t compared = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        // One source serves all reads of the file, so a read starts where the one before it
        // stopped, as on unit 11.
        records::StringLines in(files[f]);
        for (int r = 0; r < reads_per_file; ++r) {
            Outcome fortran;
            std::int32_t a = 0, b = 0;
            ASSERT_TRUE(out >> fortran.status >> fortran.n >> a >> b >> fortran.m) << "the Fortran output ends early";
            fortran.a = static_cast<std::uint32_t>(a);
            fortran.b = static_cast<std::uint32_t>(b);

            int n = -7, m = -7;
            float x = -7.0f, y = -7.0f;
            const records::ReadStatus status = records::read_free(in, {n, x, y, m});
            Outcome engine{status == records::ReadStatus::Ok ? 0 : status == records::ReadStatus::End ? -1 : 1, n,
                           std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y), m};
            // After an error the values and the position are not compared.
            if (fortran.status == 1 || engine.status == 1) {
                // Copying leaves the status as the sole difference, so an error on one side alone
                // still counts as a mismatch.
                engine.n = fortran.n, engine.a = fortran.a, engine.b = fortran.b, engine.m = fortran.m;
            }
            ++compared;
            if (!(engine == fortran) && ++mismatches <= 20) {
                std::string text;
                for (const std::string& line : files[f]) text += "[" + line + "]";
                ADD_FAILURE() << "case " << f << " read " << r + 1 << " of " << text << ": Fortran " << shown(fortran)
                              << ", engine " << shown(engine);
            }
            // The Fortran status decides, not the engine's, because the program stopped writing
            // lines for this file here; one more read would take the next file's line.
            if (fortran.status != 0) break;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << compared << " reads";
    // Every file gives at least one read, so 400 are certain; passing 600 shows that a good number
    // of second and third reads were compared too.
    EXPECT_GT(compared, 600u);
}

}  // namespace
