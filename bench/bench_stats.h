// The minimum over a benchmark's repetitions, reported beside the median
// (--benchmark_repetitions, --benchmark_report_aggregates_only); and the
// ratios of one run: each road's throughput over its floor's, read from the
// same binary's figures so that the machine's load weighs on both alike.
#ifndef CONFCTRL_BENCH_STATS_H
#define CONFCTRL_BENCH_STATS_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_stats {

inline double Least(const std::vector<double> &v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// One line of the ratio table: items per second of `road` over those of
// `base` (benchmark function names, with "/<arg>" for one argument), and
// the goal, if the road has one. asTime: the road's time over the base's
// instead (a goal that is a ceiling).
struct Ratio {
    const char *label;
    const char *road;
    const char *base;
    double goal;  // 0: none
    bool asTime = false;
};

// Hands every report to the console and keeps the real time per iteration
// of each benchmark's median and minimum (or of its single run).
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // The library keeps the display reporter for the process.
    RatioReporter() : console_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context &context) override { return console_->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred) {
                continue;
            }
            // Kept under the function's name and, for a benchmark with
            // arguments, under "name/args" too.
            std::string names[2] = {r.run_name.function_name, ""};
            if (!r.run_name.args.empty()) {
                names[1] = r.run_name.function_name + "/" + r.run_name.args;
            }
            for (const std::string &name : names) {
                if (name.empty()) {
                    continue;
                }
                if (r.run_type == Run::RT_Aggregate) {
                    if (r.aggregate_name == "median" || r.aggregate_name == "min") {
                        times_[name][r.aggregate_name] = r.GetAdjustedRealTime();
                    }
                } else if (r.repetitions <= 1) {
                    times_[name]["run"] = r.GetAdjustedRealTime();
                }
            }
        }
        console_->ReportRuns(runs);
    }
    void Finalize() override { console_->Finalize(); }

    // Time per iteration of the two aggregates (or the single run); false
    // when the benchmark did not run.
    bool Times(const std::string &name, double *median, double *least) const
    {
        auto it = times_.find(name);
        if (it == times_.end()) {
            return false;
        }
        auto m = it->second.find("median");
        auto l = it->second.find("min");
        auto s = it->second.find("run");
        if (m != it->second.end() && l != it->second.end()) {
            *median = m->second;
            *least = l->second;
            return true;
        }
        if (s != it->second.end()) {
            *median = *least = s->second;
            return true;
        }
        return false;
    }

private:
    benchmark::BenchmarkReporter *console_;
    std::map<std::string, std::map<std::string, double>> times_;
};

// The benchmark's main: runs what the command line selects, then prints
// each ratio whose two benchmarks ran, at the median and at the minimum
// (the fastest repetition of each).
inline int RunWithRatios(int argc, char **argv, const Ratio *rows, size_t count)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool header = false;
    for (size_t i = 0; i < count; ++i) {
        double roadMedian = 0, roadLeast = 0, baseMedian = 0, baseLeast = 0;
        if (!reporter.Times(rows[i].road, &roadMedian, &roadLeast) ||
            !reporter.Times(rows[i].base, &baseMedian, &baseLeast) || roadMedian <= 0 || roadLeast <= 0 ||
            baseMedian <= 0 || baseLeast <= 0) {
            continue;
        }
        if (!header) {
            std::printf("\n%-58s %8s %8s %6s\n", "ratio in this run (items/s, or time)", "median", "min", "goal");
            header = true;
        }
        char goal[16] = "";
        if (rows[i].goal > 0) {
            std::snprintf(goal, sizeof(goal), "%.2fx", rows[i].goal);
        }
        const double median = rows[i].asTime ? roadMedian / baseMedian : baseMedian / roadMedian;
        const double least = rows[i].asTime ? roadLeast / baseLeast : baseLeast / roadLeast;
        std::printf("%-58s %7.2fx %7.2fx %6s\n", rows[i].label, median, least, goal);
    }
    return 0;
}

}  // namespace bench_stats

#endif
