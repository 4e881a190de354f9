// Runs of tovel4 that fail: every failed file call, stale outputs, unusable side files and
// values beyond single precision leave the directory as the run found it, with one line
// naming the cause; running out of memory names the step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "common/program.h"
#include "platform/fakes.h"
#include "reconstruct/tovel4.h"
#include "support/fault_loop.h"
#include "support/test_run.h"
#include "tests/reconstruct/basin.h"

namespace {

using namespace basin;
using testing_support::TempDir;

// The fixtures that together take every file path of the program.
struct Fixture {
    const char* name;
    std::function<void(TempDir&)> prepare;
};

const std::vector<Fixture>& fixtures() {
    static const std::vector<Fixture> all = {
        {"a fixed input and a flow point", [](TempDir& dir) { write_basin(dir); }},
        {"a rescaled input and a flow point",
         [](TempDir& dir) {
             write_variable_input_basin(dir, "    0.500000E+00");
             dir.write("FLOFLX.AUX", "4 2 1.5\n");
         }},
        {"a removed input",
         [](TempDir& dir) {
             write_variable_input_basin(dir, "    0.500000E-02");
             dir.write("FLOFLX.AUX", "4 2 1.5\n");
         }},
        {"the copy of INFORM2.AUX, a pier, a BQ pair, an outflow trace and a stale SUBFLX.AUX",
         [](TempDir& dir) {
             write_basin(dir);
             dir.write("INFORM2.AUX", " a line of the preparation report\n second line\n");
             dir.write("OPIER.AUX", "4 3\n");
             dir.write("BQFILE.AUX", "2 4 3 4\n");
             dir.write("OPBOVAL.AUX", "2 2 0 1 1 2 0.0 3\n");
             dir.write("TRAGOVI.AUX", "0.1000E+010.3000E+010.2500E+00\n");
             dir.write("SUBFLX.AUX", "   5   5  0.9999E+03\n");
         }},
        {"a stale SUBFLX.AUX and a rescaled input: both replaced as one change",
         [](TempDir& dir) {
             write_variable_input_basin(dir, "    0.500000E+00");
             dir.write("FLOFLX.AUX", "4 2 1.5\n");
             dir.write("SUBFLX.AUX", "   5   5  0.9999E+03\n");
         }},
        {"a stale SUBFLX.AUX and a removed input",
         [](TempDir& dir) {
             write_variable_input_basin(dir, "    0.500000E-02");
             dir.write("FLOFLX.AUX", "4 2 1.5\n");
             dir.write("SUBFLX.AUX", "   5   5  0.9999E+03\n");
         }},
        {"a knot error: the run ends without REZUL.AUX",
         [](TempDir& dir) {
             write_variable_input_basin(dir, "    0.500000E+00");
             std::vector<std::string> zaton = ZATON;
             zaton[8] = "   2   3 0.5000E+01   1 0.0000E+00 0.0000E+00";  // the B-point off its knot
             dir.write("ZATON.AUX", lines(zaton));
         }},
    };
    return all;
}

TEST(Tovel4FaultLoop, EveryFailedCallLeavesTheDirectoryAsItWas) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        const auto outcome = testing_support::fault_loop("tovel4", reconstruct::run_tovel4, f.prepare);
        EXPECT_GT(outcome.failed_runs, 5);
    }
}

// A run through common::run_program: its error line, or nullopt for a normal end.
std::optional<std::string> run(testing_support::TestMachine& m) {
    return common::run_program("tovel4", m.run, m.files, reconstruct::run_tovel4);
}

// A run that must fail: the error line, which must name `expected`, and the directory as it
// was before the run.
void expect_failure_changing_nothing(const std::function<void(TempDir&)>& prepare, const std::string& expected) {
    testing_support::TestMachine m;
    prepare(m.dir);
    const auto before = testing_support::snapshot(m.dir);
    const std::optional<std::string> failure = run(m);
    ASSERT_TRUE(failure.has_value()) << "the run ended normally";
    EXPECT_EQ(failure->rfind("tovel4: " + expected, 0), 0u) << *failure;
    const auto after = testing_support::snapshot(m.dir);
    EXPECT_TRUE(after == before) << *failure << ": the directory differs:" << testing_support::difference(before, after);
}

// An output left from an earlier run makes the run fail before INPUT.AUX changes: it is
// neither rescaled nor removed, so that the rerun does not scale it a second time.
TEST(Tovel4FailedRun, StaleOutputLeavesTheContinuousInputAsItWas) {
    struct Stale {
        const char* name;
        bool with_inform2;  // INFORM4.AUX is created at once only after a copy of INFORM2.AUX
        bool read_only;     // a SUBFLX.AUX that may not be replaced
    };
    const std::vector<Stale> stale = {
        {"ULAZ.AUX", false, false},   {"INFORM4.AUX", false, false}, {"INFORM4.AUX", true, false},
        {"REZUL.AUX", false, false},  {"INFORM1.AUX", false, false}, {"SUBFLX.AUX", false, true},
    };
    for (const char* factor : {"    0.500000E+00", "    0.500000E-02"}) {
        for (const Stale& s : stale) {
            SCOPED_TRACE(std::string(s.name) + (s.with_inform2 ? " with INFORM2.AUX" : "") + ", factor" + factor);
            expect_failure_changing_nothing(
                [&](TempDir& dir) {
                    write_variable_input_basin(dir, factor);
                    dir.write("FLOFLX.AUX", "4 2 1.5\n");
                    if (s.with_inform2) dir.write("INFORM2.AUX", " preparation report\n");
                    dir.write(s.name, "left from an earlier run\n");
                    if (s.read_only) ::chmod((dir.path() / s.name).c_str(), 0444);
                },
                std::string(s.name) + ": ");
        }
    }
}

// The continuous input itself: a group without a column of SCALE.AUX is not a fitted zero
// (the file would be removed), a field too short for the rescaling is found before any file
// changes, and a read-only INPUT.AUX is not replaced.
TEST(Tovel4FailedRun, ContinuousInputThatCannotBeFittedOrRewritten) {
    expect_failure_changing_nothing(
        [](TempDir& dir) {
            write_basin(dir);  // NG 2: columns 1 and 2
            dir.write("INPUT.AUX", lines({"  0.0000E+00  0.4000E+01   2  0.1000E+03",
                                          "0.2000E+010.2000E+010.2000E+010.2000E+010.2000E+01"}));
        },
        "INPUT.AUX: INPUT_GROUP 2 has no column in SCALE.AUX, whose NG is 2");
    expect_failure_changing_nothing(
        [](TempDir& dir) {
            write_variable_input_basin(dir, "    0.500000E+00");
            dir.write("INPUT.AUX", lines({"  0.0000E+00  0.4000E+01   2  0.1000E+03",
                                          "0.2000E+010.2000E+010.2000E+010.2000E+010.2000E+01"}));
        },
        "INPUT.AUX: ");
    expect_failure_changing_nothing(
        [](TempDir& dir) {
            write_variable_input_basin(dir, "    0.500000E+00");
            dir.write("FLOFLX.AUX", "4 2 1.5\n");
            ::chmod((dir.path() / "INPUT.AUX").c_str(), 0444);
        },
        "INPUT.AUX: ");
}

// Side files whose numbers lie beyond what a grid can name: a run-time error naming the file
// and the record, or, for a knot within range but off the grid, a run that skips it.
TEST(Tovel4FailedRun, LargeIntegersInTheSideFiles) {
    struct Case {
        const char* file;
        std::string contents;
        std::string error;  // the start of the error line after "tovel4: "; empty: a normal run
    };
    const std::string trace = "0.1000E+010.1000E+010.1000E+010.1000E+010.1000E+010.1000E+01\n";
    const std::vector<Case> cases = {
        {"BQFILE.AUX", "3 2147483647 3 3\n", "BQFILE.AUX: record 1: "},
        {"BQFILE.AUX", "0 50000 50000 1\n", "BQFILE.AUX: record 1: "},
        {"OPBOVAL.AUX", "2 9 1 2147483647 1 5 0.000 3\n", "OPBOVAL.AUX: record 1: "},
        {"OPBOVAL.AUX", "2 2 0 1 1 2147483647 0.0 3\n", "OPBOVAL.AUX: record 1: "},
        {"OPBOVAL.AUX", "2 2 0 1 1 100000000 0.0 3\n", "OPBOVAL.AUX: record 1: "},
        {"OPBOVAL.AUX", "1 1 50000 50000 50000 1 0.0 3\n", "OPBOVAL.AUX: record 1: "},
        // Cells that do not move take any direction: their neighbours across lie far off the grid.
        {"OPBOVAL.AUX", "4 4 2147483647 -2147483648 1 0 0.0 3\n", ""},
        {"OPBOVAL.AUX", "4 4 -2147483648 2147483647 2147483647 0 0.0 3\n", ""},
        {"OPBOVAL.AUX", "4 4 2147483647 2147483647 0 5 0.0 3\n", ""},
        {"FLOFLX.AUX", "5 2147483647 1.0\n", "FLOFLX.AUX: record 1: "},
        {"FLOFLX.AUX", "0 50000 50000\n", "FLOFLX.AUX: record 1: "},
        {"OPIER.AUX", "2 -2147483648\n", "OPIER.AUX: record 1: "},
        {"OPIER.AUX", "-9999 -9999\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.contents);
        auto prepare = [&c, &trace](TempDir& dir) {
            write_basin(dir);
            if (std::string(c.file) == "OPBOVAL.AUX") dir.write("TRAGOVI.AUX", trace);
            dir.write(c.file, c.contents);
        };
        if (!c.error.empty()) {
            expect_failure_changing_nothing(prepare, c.error);
            continue;
        }
        testing_support::TestMachine m;
        prepare(m.dir);
        const std::optional<std::string> failure = run(m);
        EXPECT_FALSE(failure) << *failure;
        EXPECT_EQ(m.dir.read("REZUL.AUX"), rezul());
    }
}

// Values that single precision cannot hold are never written: the run ends with an error
// naming the input they came from, and no file of the run is left.
TEST(Tovel4FailedRun, ValuesBeyondSinglePrecision) {
    struct Case {
        const char* what;
        std::function<void(TempDir&)> change;  // applied to the basin
        std::string error;
    };
    auto zaton_with = [](std::map<std::size_t, std::string> records) {
        std::vector<std::string> zaton = ZATON;
        for (const auto& [k, r] : records) zaton[k] = r;
        return lines(zaton);
    };
    const std::vector<Case> cases = {
        {"a trace coefficient of -1",
         [](TempDir& dir) {
             dir.write("OPBOVAL.AUX", "2 2 0 1 1 2 0.0 3\n");
             dir.write("TRAGOVI.AUX", "-.1000E+010.3000E+010.2500E+00\n");
         },
         "TRAGOVI.AUX: trace 1: the value at the knot 2 2 lies beyond single precision"},
        {"a flow of 3.4E38", [](TempDir& dir) { dir.write("FLOFLX.AUX", "4 2 3.4E38\n"); },
         "FLOFLX.AUX: the flux of flow point 1 lies beyond single precision"},
        {"two fluxes whose sum overflows", [](TempDir& dir) { dir.write("FLOFLX.AUX", "4 2 0.5E37\n4 2 0.5E37\n"); },
         "FLOFLX.AUX: the total of the flow-point fluxes lies beyond single precision"},
        {"a group factor of 3.4E38",
         [](TempDir& dir) {
             dir.write("SCALE.AUX", lines({"   2", "    0.340000E+39    0.100000E+01",
                                           "    0.100000E+01    0.200000E+01", "    0.500000E+00    0.300000E+01"}));
         },
         "ZAGA.AUX: trial 1 with the factors of SCALE.AUX: the field at the knot 4 3 lies beyond single precision"},
        {"a BQ pair over a huge inner value",
         [&zaton_with](TempDir& dir) {
             // Knot 2, (3,4), holds 1E38 + 2*1: four times that overflows.
             dir.write("ZAGA.AUX", lines({"    0.10000E+06    0.40000E-06   2", "0.1000E+010.1000E+390.3000E+01",
                                          "0.5000E+000.1000E+010.1500E+01"}));
             dir.write("SCALE.AUX", lines({"   2", "    0.200000E+01    0.100000E+01"}));
             dir.write("ZATON.AUX", zaton_with({{7, "   1   2   0   1   0"}}));  // no S-points: one trial
             dir.write("BQFILE.AUX", "2 4 3 4\n");
         },
         "BQFILE.AUX: pair 1: the value at the knot 2 4 lies beyond single precision"},
        {"a boundary knot between two huge ones",
         [&zaton_with](TempDir& dir) {
             // (4,4) of code 2 takes the mean of (3,4) and (4,3).
             dir.write("ZATON.AUX", zaton_with({{4, "02120"}}));
             dir.write("ZAGA.AUX", zaga(2).replace(zaga(2).find("0.1000E+010.2000E+010.3000E+01"), 30,
                                                   "0.1000E+010.3000E+390.3000E+39"));
         },
         "ZAGA.AUX: the mean at the knot 4 4 lies beyond single precision"},
        {"an isolated knot between two huge ones",
         [](TempDir& dir) {
             // (2,3) and (3,2) take 3E38 from (3,3); (2,2) adds them up.
             dir.write("ZAGA.AUX", zaga(2).replace(zaga(2).find("0.1000E+010.2000E+010.3000E+01"), 30,
                                                   "0.3000E+390.2000E+010.3000E+01"));
             dir.write("SCALE.AUX", lines({"   2", "    0.000000E+00    0.100000E+01",
                                           "    0.100000E+01    0.200000E+01", "    0.500000E+00    0.300000E+01"}));
         },
         "ZATON.AUX: the mean of the neighbours at the knot 2 2 lies beyond single precision"},
        {"a background of 3.4E38 over an open-boundary value of 3.4E38",
         [&zaton_with](TempDir& dir) {
             dir.write("ZATON.AUX",
                       zaton_with({{6, "   0.100000E+06   0.800000E-06   0.340000E+39   0.100000E+02"},
                                   {13, "   1 0.3400E+39"}}));
         },
         "ZATON.AUX: the background BGS with the field at the knot 4 4 lies beyond single precision"},
        {"a continuous input whose fitted value overflows",
         [](TempDir& dir) {
             write_variable_input_basin(dir, "    0.200000E+01");
             const std::string twos = "0.2000E+010.2000E+010.2000E+010.2000E+010.2000E+01";
             dir.write("INPUT.AUX", lines({"  0.0000E+00  0.4000E+01   2  0.3400E+39", twos, twos, twos, twos, twos}));
         },
         "INPUT.AUX: QTOTAL times the factor of SCALE.AUX lies beyond single precision"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_failure_changing_nothing(
            [&c](TempDir& dir) {
                write_basin(dir);
                c.change(dir);
            },
            c.error);
    }
}

// ---- out of memory ---------------------------------------------------------------------------

// Files that run out of memory at the n-th call, as an allocation of the run would.
class OutOfMemoryFiles : public platform::Files {
public:
    OutOfMemoryFiles(platform::Files& inner, long at) : inner_(inner), at_(at) {}
    bool struck() const { return calls_ >= at_; }

    int status(const std::filesystem::path& p, platform::FileStatus& st) override { return call([&] { return inner_.status(p, st); }); }
    int read_all(const std::filesystem::path& p, std::string& d) override { return call([&] { return inner_.read_all(p, d); }); }
    int open_write(const std::filesystem::path& p, platform::OpenMode mode, unsigned perms, platform::Handle& h,
                   bool& created) override {
        return call([&] { return inner_.open_write(p, mode, perms, h, created); });
    }
    int truncate(platform::Handle h, std::uint64_t size) override { return call([&] { return inner_.truncate(h, size); }); }
    int write(platform::Handle h, std::string_view d) override { return call([&] { return inner_.write(h, d); }); }
    int sync(platform::Handle h) override { return call([&] { return inner_.sync(h); }); }
    int close(platform::Handle h) override { return inner_.close(h); }  // releases the handle always
    int rename_no_replace(const std::filesystem::path& f, const std::filesystem::path& t) override {
        return call([&] { return inner_.rename_no_replace(f, t); });
    }
    int rename_replace(const std::filesystem::path& f, const std::filesystem::path& t) override {
        return call([&] { return inner_.rename_replace(f, t); });
    }
    int remove(const std::filesystem::path& p) override { return call([&] { return inner_.remove(p); }); }

private:
    template <class Call>
    int call(Call c) {
        if (++calls_ == at_) throw std::bad_alloc();
        return c();
    }
    platform::Files& inner_;
    long at_;
    long calls_ = 0;
};

// Memory running out at any file call of a whole run is reported with the step it happened
// in, and leaves the directory as it was.
TEST(Tovel4FailedRun, OutOfMemoryNamesTheStep) {
    const Fixture& all_paths = fixtures()[3];
    std::set<std::string> steps;
    for (long n = 1; n < 10000; ++n) {
        TempDir dir;
        all_paths.prepare(dir);
        const auto before = testing_support::snapshot(dir);
        platform::RealFiles real;
        OutOfMemoryFiles memory(real, n);
        platform::RunFiles files(memory);
        platform::HeadlessScreen screen;
        platform::RecordingConsole console;
        platform::ScriptedKeys keys("");
        platform::NoMouse mouse;
        platform::FakeClock clock;
        common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
        const std::optional<std::string> failure = common::run_program("tovel4", run, files, reconstruct::run_tovel4);
        if (!memory.struck()) {
            EXPECT_FALSE(failure) << *failure;
            break;
        }
        const std::string prefix = "tovel4: not enough memory in the step ";
        ASSERT_TRUE(failure.has_value()) << "call " << n;
        ASSERT_EQ(failure->rfind(prefix, 0), 0u) << "call " << n << ": " << *failure;
        steps.insert(failure->substr(prefix.size()));
        const auto after = testing_support::snapshot(dir);
        ASSERT_TRUE(after == before) << "call " << n << ": " << testing_support::difference(before, after);
    }
    // Every step that makes a file call names itself (the lines of the unknown inputs go to
    // the report that the copy of INFORM2.AUX opened, with no call of their own).
    EXPECT_EQ(steps, (std::set<std::string>{
                         "the choice of the best trial", "the reading of the model file", "the copy of INFORM2.AUX",
                         "the report of the continuous input",
                         "the superposition of the trial fields", "the BQ pairs", "the outflow traces",
                         "the result file", "the extinction prediction", "the group factors",
                         "the flow-point fluxes", "the flux file and the continuous input",
                         "the closing of the reports"}));
}

}  // namespace
