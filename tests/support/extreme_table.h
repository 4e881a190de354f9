#pragma once
// The extreme-number table of a program: every free-form field of the chosen records of an
// input file is replaced in turn by each of a table of extreme numbers. Each run must end
// normally, with no file left holding a value that the next program cannot read (Inf, NaN),
// or with one error line and the directory as it was before the run. The sanitizer build
// runs the same table for undefined behaviour and overflow.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/program.h"
#include "support/fault_loop.h"
#include "support/test_run.h"

namespace testing_support {

inline const std::vector<std::string>& extreme_numbers() {
    static const std::vector<std::string> values = {"2147483647", "-2147483648", "99999",  "-1",
                                                    "0",          "3.4E38",      "-3.4E38", "1E-38",
                                                    "1E30",       "0.126E+22"};
    return values;
}

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields of a free-form record (blanks and commas separate them).
inline std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::string f;
    for (char c : line + " ") {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!f.empty()) fields.push_back(f);
            f.clear();
        } else {
            f += c;
        }
    }
    return fields;
}

// The first number of `text` written with an exponent that no single-precision reader takes
// (beyond 3.4028235E38 in magnitude: "0.131488E+43", "0.1000+100"), or an empty text.
inline std::string value_beyond_single_precision(const std::string& text) {
    static const std::regex with_exponent(R"(([0-9]*\.[0-9]+)(E[+-][0-9]{2}|[+-][0-9]{3}))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), with_exponent); it != std::sregex_iterator(); ++it) {
        const std::string number = (*it)[1].str() + "E" + ((*it)[2].str()[0] == 'E' ? (*it)[2].str().substr(1) : (*it)[2].str());
        if (std::fabs(std::strtold(number.c_str(), nullptr)) > static_cast<long double>(FLT_MAX)) return it->str();
    }
    return {};
}

struct ExtremeOutcome {
    int runs = 0;
    int errors = 0;
};

// `prepare` fills the directory; `file` is the input whose records `lines` (0-based) are
// free-form; `outputs` are checked for values no reader takes. With `zero_partner` each
// extreme number is also tried with each other field of its record set to 0 (a STEP or an
// NSTEP of 0 lets a direction of any size through to the program).
inline ExtremeOutcome extreme_table(const char* program, common::ProgramBody body,
                                    const std::function<void(TempDir&)>& prepare, const std::string& file,
                                    const std::set<std::size_t>& lines, const std::vector<std::string>& outputs,
                                    bool zero_partner = false) {
    ExtremeOutcome outcome;
    std::vector<std::string> base;
    {
        TempDir dir;
        prepare(dir);
        base = split_lines(dir.read(file));
    }
    // One run with record `l` made of `fields`.
    const auto run_with = [&](std::size_t l, const std::vector<std::string>& fields, const std::string& where) {
        std::string record;
        for (const auto& f : fields) record += (record.empty() ? "" : " ") + f;
        std::string text;
        for (std::size_t r = 0; r < base.size(); ++r) text += (r == l ? record : base[r]) + "\n";

        TestMachine m;
        prepare(m.dir);
        m.dir.write(file, text);
        const auto before = snapshot(m.dir);
        const std::optional<std::string> failure = common::run_program(program, m.run, m.files, body);
        ++outcome.runs;
        if (failure) {
            ++outcome.errors;
            EXPECT_EQ(failure->find('\n'), std::string::npos) << where << ": " << *failure;
            EXPECT_EQ(failure->rfind(std::string(program) + ": ", 0), 0u) << where << ": " << *failure;
            const auto after = snapshot(m.dir);
            EXPECT_TRUE(after == before) << where << ": after the error (" << *failure
                                         << ") the directory differs:" << difference(before, after);
            return;
        }
        for (const std::string& out : outputs) {
            if (!m.dir.exists(out)) continue;
            const std::string written = m.dir.read(out);
            for (const char* bad : {"Inf", "inf", "NaN", "nan"})
                EXPECT_EQ(written.find(bad), std::string::npos) << where << ": " << out << " holds " << bad;
            EXPECT_EQ(value_beyond_single_precision(written), "") << where << ": " << out;
        }
    };
    for (std::size_t l : lines) {
        if (l >= base.size()) continue;
        const std::vector<std::string> fields = fields_of(base[l]);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            for (const std::string& value : extreme_numbers()) {
                std::vector<std::string> changed = fields;
                changed[k] = value;
                const std::string where =
                    file + " record " + std::to_string(l + 1) + " field " + std::to_string(k + 1) + " = " + value;
                run_with(l, changed, where);
                for (std::size_t p = 0; zero_partner && p < fields.size(); ++p) {
                    if (p == k) continue;
                    std::vector<std::string> paired = changed;
                    paired[p] = "0";
                    run_with(l, paired, where + ", field " + std::to_string(p + 1) + " = 0");
                }
            }
        }
    }
    return outcome;
}

// The files of the sample basin of examples/.
inline void copy_example_basin(TempDir& dir) {
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/basin"))
        std::filesystem::copy_file(e.path(), dir.path() / e.path().filename());
}

}  // namespace testing_support
