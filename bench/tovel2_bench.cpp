// tovel2 on the largest basin the limits allow, against the band eliminations it runs, and
// the formatter of its ZAGA.AUX against the snprintf formatter it replaced.
//
// The basin: a 67 x 67 grid, LAND on the frame, a BOUNDARY ring inside it and 63 x 63 = 3969
// INTERIOR knots; a valued open boundary on one side, an outflow on the other, a uniform
// current (DRAGA.AUX), Q-points of the groups 0 to 4 (five group columns) and six S-points
// (three trials). The benchmark writes these files itself into a temporary directory.
//
// The whole run is tovel2's run function (from INDCOL.DAT to the commit of ZAGA.AUX) on the
// output path of a run whose standard output is not a terminal; the process adds what the
// system does to start and end the program.
//
//   tovel2_bench            the benchmarks, then the ratios: the whole tovel2 run (and the
//                           process) against three band eliminations, the formatter against
//                           the old one
//   tovel2_bench --check    only: the program and its run function complete on the basin and
//                           write the same ZAGA.AUX, and both formatters write the same bytes
//                           (exit status 1 if not)
//   tovel2_bench --basin D  only writes the basin's input files into the directory D (for a
//                           profile of the program)
//
// The times move with the load of the machine: for figures, take the medians of interleaved
// repetitions (--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true),
// which the ratios then use. The elimination is timed in this binary, on the same machine
// code as the run's own.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/run.h"
#include "old_format.h"
#include "platform/terminal.h"
#include "records/format.h"
#include "model/grid.h"
#include "solve/band.h"
#include "solve/system.h"
#include "solve/tovel2.h"

namespace {

constexpr int N = 67;  // NX = NY
constexpr int NG = 5;
constexpr float H_KM = 1.0f;
constexpr float DISP = 1.0e5f;
constexpr float LAMBDA = 1.0e-6f;
constexpr float U_CURRENT = 1.0f, V_CURRENT = 0.2f;  // cm/s
constexpr float OPEN_VALUE = 10.0f;

struct Point {
    int i, j;
    float val;
    int group;
};
const std::vector<Point> Q_POINTS = {{10, 10, 50.0f, 0}, {20, 45, 100.0f, 1}, {34, 34, 80.0f, 2},
                                     {50, 15, 60.0f, 3}, {60, 60, 40.0f, 4}};
const std::vector<Point> S_POINTS = {{5, 5, 1.0f, 0},   {15, 30, 2.0f, 0}, {30, 50, 1.5f, 0},
                                     {40, 20, 0.8f, 0}, {55, 40, 0.6f, 0}, {64, 64, 0.2f, 0}};

int knot_code(int i, int j) {
    if (i == 1 || i == N || j == 1 || j == N) return model::LAND;
    if (i == 2 && j >= 20 && j <= 48) return model::OPEN_VALUED;
    if (i == N - 1 && j >= 20 && j <= 48) return model::OPEN_OUTFLOW;
    if (i == 2 || i == N - 1 || j == 2 || j == N - 1) return model::BOUNDARY;
    return model::INTERIOR;
}

void add(std::string& out, std::string_view layout, std::span<const records::Value> items) {
    for (const std::string& r : records::format_records(layout, items)) out += r + "\n";
}
void add(std::string& out, std::string_view layout, std::initializer_list<records::Value> items) {
    add(out, layout, std::span<const records::Value>(items.begin(), items.size()));
}

std::string zaton_text() {
    std::string out;
    add(out, "(2I4,E11.4)", {N, N, H_KM});
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) out += static_cast<char>('0' + knot_code(i, j));
        out += '\n';
    }
    add(out, "(4E15.6)", {DISP, LAMBDA, 0.0f, 25.0f});
    add(out, "(10I4)", {0, static_cast<int>(Q_POINTS.size()), static_cast<int>(S_POINTS.size()), 1, 0});
    for (const Point& p : Q_POINTS) add(out, "(2I4,E11.4,I4,2E11.4)", {p.i, p.j, p.val, p.group, 0.0f, 0.0f});
    for (const Point& p : S_POINTS) add(out, "(2I4,E11.4,I4)", {p.i, p.j, p.val, p.group});
    add(out, "(I4,E11.4)", {1, OPEN_VALUE});
    return out;
}

std::string draga_text() {
    std::string out;
    for (int i = 1; i <= N; ++i)
        for (float value : {U_CURRENT, V_CURRENT}) add(out, "(10E8.2)", std::vector<records::Value>(N, value));
    return out;
}

void write_basin(const std::filesystem::path& dir) {
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    };
    write("INDCOL.DAT", "1 14\n");
    write("ZATON.AUX", zaton_text());
    write("DRAGA.AUX", draga_text());
}

// A fresh temporary directory holding the basin's input files; removed at the end.
class BasinDir {
public:
    BasinDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovel2-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        write_basin(path_);
    }
    ~BasinDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const BasinDir& basin() {
    static const BasinDir dir;
    return dir;
}

// ZAGA.AUX of the last run removed: tovel2 creates it as new.
void remove_zaga() { std::filesystem::remove(basin().path() / "ZAGA.AUX"); }

// One whole run of tovel2's run function in the basin's directory, on the real output path
// of a run whose standard output is not a terminal (console lines and the screen buffer,
// their text discarded). True when it left ZAGA.AUX.
bool run_tovel2() {
    platform::TerminalOutput output(platform::TerminalOutput::Mode::Plain, [](std::string_view) {},
                                    [](std::string_view) {});
    platform::ScriptedKeys keys;
    platform::NoMouse mouse;
    platform::SystemClock clock;
    platform::RealFiles real_files;
    platform::RunFiles files(real_files);
    common::Run run{basin().path(), files, output, output, keys, mouse, clock, std::nullopt, {}, {}};
    solve::run_tovel2(run);
    output.finish();
    return std::filesystem::exists(basin().path() / "ZAGA.AUX");
}

// The program as a process in the basin's directory, standard input from /dev/null, its
// output to /dev/null. True when it ended with status 0 and left ZAGA.AUX.
bool run_tovel2_process() {
    const std::filesystem::path& dir = basin().path();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int null_in = ::open("/dev/null", O_RDONLY);
        const int null_out = ::open("/dev/null", O_WRONLY);
        if (null_in < 0 || null_out < 0) ::_exit(126);
        ::dup2(null_in, 0);
        ::dup2(null_out, 1);
        ::dup2(null_out, 2);
        ::execl(TOVEL2_PROGRAM, "tovel2", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(dir / "ZAGA.AUX");
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- the band system of one trial, as tovel2 builds it ---------------------------------

solve::SolverModel solver_model() {
    solve::SolverModel m = solve::empty_model(N, N);
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) solve::set_code(m, i, j, knot_code(i, j));
    solve::number_knots(m);
    m.h = H_KM * 1.0e5f;
    m.disp = DISP;
    m.lambda = LAMBDA;
    m.nq = static_cast<int>(Q_POINTS.size());
    for (const Point& p : Q_POINTS) m.point_table.push_back(solve::PointEntry{p.i, p.j, p.val, p.group});
    m.open_value[0] = OPEN_VALUE;
    m.ng = NG;
    const float cell_peclet = m.h * 0.5f / m.disp;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) {
            m.solver_field[common::mask_index(m.grid, i, j) - 1] = cell_peclet * U_CURRENT;
            m.solver_field[common::mask_index2(m.grid, i, j) - 1] = cell_peclet * V_CURRENT;
        }
    return m;
}

solve::BandSystem band_system(const solve::SolverModel& m, float e_trial) {
    solve::BandSystem s = solve::zeroed_system(m.kount, solve::band_width(m));
    solve::build_rows(m, solve::base_reaction(e_trial, m.h, m.disp), s);
    solve::add_point_inputs(m, s);
    return s;
}

const solve::BandSystem& trial_system() {
    static const solve::BandSystem s = band_system(solver_model(), LAMBDA);
    return s;
}

// The elimination of one trial: factor, then both substitutions of the NG columns.
bool eliminate(const solve::BandSystem& s, std::vector<double>& band, std::vector<double>& rhs) {
    band = s.band;
    rhs = s.rhs;
    if (solve::band_factor(s.kount, s.half_width(), band) != 0) return false;
    solve::band_solve(s.kount, s.half_width(), band, NG, rhs, solve::MAX_COLUMNS);
    return true;
}

// ---- the values of one ZAGA.AUX -----------------------------------------------------------

struct Trial {
    float e_trial;
    std::vector<std::vector<float>> blocks;  // NG blocks of KOUNT values
};

// The three trials' fields of the basin, as tovel2 computes them.
const std::vector<Trial>& zaga_trials() {
    static const std::vector<Trial> trials = [] {
        const solve::SolverModel m = solver_model();
        std::vector<Trial> out;
        for (float e : {0.5f * LAMBDA, LAMBDA, 2.0f * LAMBDA}) {
            std::vector<double> band, rhs;
            if (!eliminate(band_system(m, e), band, rhs)) throw std::runtime_error("a zero pivot");
            Trial t{e, {}};
            for (int k = 0; k < NG; ++k) {
                std::vector<float>& block = t.blocks.emplace_back();
                for (int l = 0; l < m.kount; ++l)
                    block.push_back(static_cast<float>(rhs[static_cast<std::size_t>(l) * solve::MAX_COLUMNS + k]));
            }
            out.push_back(std::move(t));
        }
        return out;
    }();
    return trials;
}

std::size_t zaga_values() {
    std::size_t n = 0;
    for (const Trial& t : zaga_trials())
        for (const auto& b : t.blocks) n += b.size();
    return n;
}

// ZAGA.AUX's text through a formatter: the TrialHeader (2E15.5,I4), then each FieldBlock
// with (10E10.4), the values handed over as the writer of ZAGA.AUX hands them.
template <class Format>
void zaga_text(Format format, std::string& out) {
    out.clear();
    std::vector<records::Value> items;
    for (const Trial& t : zaga_trials()) {
        const records::Value header[] = {DISP, t.e_trial, NG};
        for (const std::string& r : format("(2E15.5,I4)", std::span<const records::Value>(header))) {
            out += r;
            out += '\n';
        }
        for (const auto& block : t.blocks) {
            items.assign(block.begin(), block.end());
            for (const std::string& r : format("(10E10.4)", std::span<const records::Value>(items))) {
                out += r;
                out += '\n';
            }
        }
    }
}

auto new_format = [](std::string_view layout, std::span<const records::Value> items) {
    return records::format_records(layout, items);
};
auto old_format = [](std::string_view layout, std::span<const records::Value> items) {
    return old_format::format_records(layout, items);
};

// ---- the benchmarks -----------------------------------------------------------------------

void BM_band_elimination(benchmark::State& state) {
    std::vector<double> band, rhs;
    for (auto _ : state) {
        if (!eliminate(trial_system(), band, rhs)) state.SkipWithError("zero pivot");
        benchmark::DoNotOptimize(rhs.data());
    }
}
BENCHMARK(BM_band_elimination)->Unit(benchmark::kMillisecond);

template <bool (*Run)()>
void whole_run(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        remove_zaga();
        state.ResumeTiming();
        if (!Run()) state.SkipWithError("tovel2 failed");
    }
}
void BM_tovel2_whole_run(benchmark::State& state) { whole_run<run_tovel2>(state); }
void BM_tovel2_process(benchmark::State& state) { whole_run<run_tovel2_process>(state); }
BENCHMARK(BM_tovel2_whole_run)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_tovel2_process)->Unit(benchmark::kMillisecond)->UseRealTime();

template <class Format>
void zaga_benchmark(benchmark::State& state, Format format) {
    std::string text;
    for (auto _ : state) {
        zaga_text(format, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * zaga_values()));
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_zaga_format(benchmark::State& state) { zaga_benchmark(state, new_format); }
void BM_zaga_format_snprintf(benchmark::State& state) { zaga_benchmark(state, old_format); }
BENCHMARK(BM_zaga_format)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zaga_format_snprintf)->Unit(benchmark::kMillisecond);

// ---- the checks and the report ----------------------------------------------------------

bool checks_pass() {
    bool ok = true;
    remove_zaga();
    if (!run_tovel2_process()) {
        std::fprintf(stderr, "tovel2 did not complete on the basin\n");
        ok = false;
    }
    const std::string zaga = read_file(basin().path() / "ZAGA.AUX");
    remove_zaga();
    if (!run_tovel2() || read_file(basin().path() / "ZAGA.AUX") != zaga) {
        std::fprintf(stderr, "the run function did not write what the program writes\n");
        ok = false;
    }
    std::string a, b;
    zaga_text(new_format, a);
    zaga_text(old_format, b);
    if (a != b) {
        std::fprintf(stderr, "the formatters differ on ZAGA.AUX\n");
        ok = false;
    }
    std::printf("basin %dx%d, %d knots, WIDTH %d, %d columns, %zu values in ZAGA.AUX: %s\n", N, N,
                trial_system().kount, trial_system().width, NG, zaga_values(), ok ? "checks pass" : "checks FAIL");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--check") == 0) return checks_pass() ? 0 : 1;
        if (std::strcmp(argv[a], "--basin") == 0 && a + 1 < argc) {
            write_basin(argv[a + 1]);
            return 0;
        }
    }
    if (!checks_pass()) return 1;
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double elimination = reporter.time_of("BM_band_elimination");
    const double whole = reporter.time_of("BM_tovel2_whole_run");
    const double process = reporter.time_of("BM_tovel2_process");
    const double fresh = reporter.time_of("BM_zaga_format");
    const double old = reporter.time_of("BM_zaga_format_snprintf");
    if (elimination > 0.0 && whole > 0.0)
        std::printf("whole tovel2 run / three band eliminations: %.2f\n", whole / (3.0 * elimination));
    if (elimination > 0.0 && process > 0.0)
        std::printf("tovel2 process / three band eliminations: %.2f\n", process / (3.0 * elimination));
    if (fresh > 0.0 && old > 0.0) std::printf("new formatter / snprintf formatter (time): %.2f\n", fresh / old);
    benchmark::Shutdown();
    return 0;
}
