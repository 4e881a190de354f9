// The band elimination of tovel2 against LAPACK's dgbsv (partial pivoting) on the system of
// a 63 x 63 interior basin: 3969 knots, WIDTH 127, 5 right-hand sides.
//
//   band_bench            the benchmarks, then the time ratio dgbsv / band elimination
//   band_bench --check    only the agreement of the two solutions (exit status 1 if not)
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "solve/band.h"
#include "solve/system.h"

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab,
                       const int* ldab, int* ipiv, double* b, const int* ldb, int* info);

namespace {

constexpr int NRHS = 5;

struct Problem {
    int n = 0, hw = 0;
    std::vector<double> band;  // rows of 2*hw+1 (the solver's layout)
    std::vector<double> rhs;   // n x MAX_COLUMNS, row by row
    std::vector<double> ab;    // LAPACK band storage, column-major, LDAB = 2*KL+KU+1
    std::vector<double> b;     // n x NRHS, column-major
    int ldab = 0;
};

// The solver's own rows for a basin of 63 x 63 interior knots with a current and decay, and
// five right-hand sides: the boundary values, and point inputs of four groups.
Problem make_problem() {
    solve::SolverModel m = solve::empty_model(65, 65);
    for (int i = 2; i <= 64; ++i)
        for (int j = 2; j <= 64; ++j) solve::set_code(m, i, j, model::INTERIOR);
    for (int j = 20; j <= 40; ++j) solve::set_code(m, 1, j, model::OPEN_VALUED);
    m.open_value[0] = 100.0f;
    const int kount = solve::number_knots(m);
    for (int i = 1; i <= 65; ++i)
        for (int j = 1; j <= 65; ++j) {
            m.solver_field[common::mask_index(m.grid, i, j) - 1] = 0.3f * std::sin(0.1f * j);
            m.solver_field[common::mask_index2(m.grid, i, j) - 1] = 0.2f * std::cos(0.13f * i);
        }
    const solve::BandWidth w = solve::band_width(m);
    solve::BandSystem s = solve::zeroed_system(kount, w);
    solve::build_rows(m, solve::base_reaction(1e-6f, 1e5f, 1e5f), s);
    for (int g = 1; g < NRHS; ++g) s.rhs_at(400 * g + 17, g + 1) = 1.0e4;

    Problem p;
    p.n = kount;
    p.hw = s.half_width();
    p.band = s.band;
    p.rhs = s.rhs;
    const int kl = p.hw, ku = p.hw;
    p.ldab = 2 * kl + ku + 1;
    p.ab.assign(static_cast<std::size_t>(p.ldab) * p.n, 0.0);
    for (int r = 0; r < p.n; ++r)
        for (int c = std::max(0, r - p.hw); c <= std::min(p.n - 1, r + p.hw); ++c)
            p.ab[static_cast<std::size_t>(c) * p.ldab + (kl + ku + r - c)] =
                p.band[static_cast<std::size_t>(r) * (2 * p.hw + 1) + (c - r + p.hw)];
    p.b.assign(static_cast<std::size_t>(p.n) * NRHS, 0.0);
    for (int r = 0; r < p.n; ++r)
        for (int k = 0; k < NRHS; ++k)
            p.b[static_cast<std::size_t>(k) * p.n + r] = p.rhs[static_cast<std::size_t>(r) * solve::MAX_COLUMNS + k];
    return p;
}

const Problem& problem() {
    static const Problem p = make_problem();
    return p;
}

bool solve_band(const Problem& p, std::vector<double>& band, std::vector<double>& x) {
    band = p.band;
    x = p.rhs;
    if (solve::band_factor(p.n, p.hw, band) != 0) return false;
    solve::band_solve(p.n, p.hw, band, NRHS, x, solve::MAX_COLUMNS);
    return true;
}

bool solve_dgbsv(const Problem& p, std::vector<double>& ab, std::vector<double>& x, std::vector<int>& ipiv) {
    ab = p.ab;
    x = p.b;
    ipiv.resize(static_cast<std::size_t>(p.n));
    int n = p.n, kl = p.hw, ku = p.hw, nrhs = NRHS, ldab = p.ldab, ldb = p.n, info = 0;
    dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, ipiv.data(), x.data(), &ldb, &info);
    return info == 0;
}

// The largest difference of the two solutions relative to the largest value of its column.
bool solutions_agree() {
    const Problem& p = problem();
    std::vector<double> band, x, ab, y;
    std::vector<int> ipiv;
    if (!solve_band(p, band, x) || !solve_dgbsv(p, ab, y, ipiv)) {
        std::fprintf(stderr, "a factorisation failed\n");
        return false;
    }
    double worst = 0.0;
    for (int k = 0; k < NRHS; ++k) {
        double scale = 0.0, diff = 0.0;
        for (int r = 0; r < p.n; ++r) {
            const double a = x[static_cast<std::size_t>(r) * solve::MAX_COLUMNS + k];
            const double b = y[static_cast<std::size_t>(k) * p.n + r];
            scale = std::max(scale, std::fabs(b));
            diff = std::max(diff, std::fabs(a - b));
        }
        if (scale > 0.0) worst = std::max(worst, diff / scale);
    }
    std::printf("n %d, WIDTH %d, %d right-hand sides: largest relative difference %.3g\n", p.n,
                2 * p.hw + 1, NRHS, worst);
    return worst < 1e-10;
}

void BM_band_elimination(benchmark::State& state) {
    const Problem& p = problem();
    std::vector<double> band, x;
    for (auto _ : state) {
        if (!solve_band(p, band, x)) state.SkipWithError("zero pivot");
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_band_elimination)->Unit(benchmark::kMillisecond);

void BM_lapack_dgbsv(benchmark::State& state) {
    const Problem& p = problem();
    std::vector<double> ab, x;
    std::vector<int> ipiv;
    for (auto _ : state) {
        if (!solve_dgbsv(p, ab, x, ipiv)) state.SkipWithError("dgbsv failed");
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_lapack_dgbsv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int a = 1; a < argc; ++a)
        if (std::strcmp(argv[a], "--check") == 0) return solutions_agree() ? 0 : 1;
    if (!solutions_agree()) return 1;
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time_of("BM_band_elimination");
    const double theirs = reporter.time_of("BM_lapack_dgbsv");
    if (ours > 0.0 && theirs > 0.0) std::printf("time ratio dgbsv / band elimination: %.2f\n", theirs / ours);
    benchmark::Shutdown();
    return 0;
}
