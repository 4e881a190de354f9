#pragma once
// The reporter of the benchmarks that print ratios: it prints as the console reporter does and
// keeps the real time of every benchmark, of its run or the median of its repetitions.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench_support {

// With --benchmark_repetitions=N, time_of() gives the median of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") medians_[name] = r.GetAdjustedRealTime();
            } else {
                times_[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time_of(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        if (const auto t = times_.find(name); t != times_.end()) return t->second;
        return 0.0;
    }

private:
    std::map<std::string, double> times_, medians_;
};

}  // namespace bench_support
