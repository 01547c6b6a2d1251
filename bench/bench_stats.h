// The minimum over a benchmark's repetitions, reported beside the median
// (--benchmark_repetitions, --benchmark_report_aggregates_only).
#ifndef CONFCTRL_BENCH_STATS_H
#define CONFCTRL_BENCH_STATS_H

#include <algorithm>
#include <vector>

namespace bench_stats {

inline double Least(const std::vector<double> &v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

}  // namespace bench_stats

#endif
