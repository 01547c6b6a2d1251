// The cost of one log line at the default level, written to stderr (which
// main points at /dev/null), beside its floor: the same bytes formatted by
// one snprintf and handed to one write(). BM_LogLine runs with no sensitive
// word registered, BM_LogLineWithWords with a conference's worth of them
// (none in the line), BM_LogPrivateLine is a private line among those words,
// its text argument masked whole.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_stats.h"
#include "mav_log.h"

namespace {

constexpr const char *kModule = "plinth_kit";
constexpr const char *kFunc = "mav_confctrl_lockconf";
constexpr const char *kFile = "confctrl/src/api/mav_confctrl_interface_attendee.cpp";
constexpr int kLine = 232;
constexpr size_t kWords = 2000;

void BM_LogLineFloor(benchmark::State &state)
{
    char line[512];
    unsigned lock = 1;
    for (auto _ : state) {
        int n = std::snprintf(line, sizeof(line), "%s [%s] [%s:%d] [%s] interface called lock:%u\n",
                              "2026-01-01 00:00:00.000", kModule, "mav_confctrl_interface_attendee.cpp", kLine, kFunc,
                              lock);
        benchmark::DoNotOptimize(::write(STDERR_FILENO, line, static_cast<size_t>(n)));
        lock ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void LogLines(benchmark::State &state, bool words, bool privateLine)
{
    MavLogClearSensitiveWords();
    if (words) {
        for (size_t i = 0; i < kWords; ++i) {
            const std::string number = "+86139" + std::to_string(10000000 + i);
            const std::string name = "Attendee " + std::to_string(i);
            AddSensitiveWord(number.c_str(), MAV_SENSITIVE_NUMBER);
            AddSensitiveWord(name.c_str(), MAV_SENSITIVE_NAME);
        }
    }
    unsigned lock = 1;
    for (auto _ : state) {
        if (privateLine) {
            DoLog(kModule, MAV_LOG_INFO, MAV_LOG_PRIVATE, kFunc, kFile, kLine, "join callNumber:%s lock:%u",
                  "+8613910000042", lock);
        } else {
            DoLog(kModule, MAV_LOG_INFO, MAV_LOG_PLAIN, kFunc, kFile, kLine, "interface called lock:%u", lock);
        }
        lock ^= 1;
    }
    MavLogClearSensitiveWords();
    state.SetItemsProcessed(state.iterations());
}

void BM_LogLine(benchmark::State &state) { LogLines(state, false, false); }
void BM_LogLineWithWords(benchmark::State &state) { LogLines(state, true, false); }
void BM_LogPrivateLine(benchmark::State &state) { LogLines(state, true, true); }

}  // namespace

BENCHMARK(BM_LogLineFloor)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_LogLine)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_LogLineWithWords)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_LogPrivateLine)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

int main(int argc, char **argv)
{
    // The log writes to stderr; the figures go to stdout.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
        std::perror("/dev/null");
        return 1;
    }
    ::close(null);
    static const bench_stats::Ratio kRatios[] = {
        {"log line, no word / snprintf+write", "BM_LogLine", "BM_LogLineFloor", 0},
        {"log line, words registered / snprintf+write", "BM_LogLineWithWords", "BM_LogLineFloor", 0},
        {"private line, words registered / snprintf+write", "BM_LogPrivateLine", "BM_LogLineFloor", 0},
    };
    return bench_stats::RunWithRatios(argc, argv, kRatios, sizeof(kRatios) / sizeof(kRatios[0]));
}
