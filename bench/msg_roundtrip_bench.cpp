// The road a client has: an export posts to the worker, the module's own
// dispatcher handles the request and posts its result event, the notify
// thread calls the application's callback. Two hand-offs (caller to worker,
// worker to notify thread), so its floor is the bare two-thread ping-pong,
// which also hands on twice; read BM_ExportToCallback as a multiple of
// BM_MutexCondvarPingPong from the same run. Its clock stops when the
// callback is entered: waking the caller afterwards is the bench's own hop.
//
// BM_ModuleRoundTrip goes on to wake the caller from the callback (three
// hand-offs, a bench procedure in place of the dispatcher); its floor is the
// bare ring of three threads handing a number on the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "confctrl_msg.h"
#include "bench_stats.h"
#include "handoff.h"
#include "mav_confctrl.h"
#include "mav_log.h"
#include "mav_msg.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mutex g_lock;
std::condition_variable g_cv;
uint32_t g_done = 0;

constexpr uint32_t kBenchEvent = CONFCTRL_E_EVT_LOCK_CONF_RESULT;
// Any worker type will do: the bench procedure stands in for the dispatcher.
constexpr uint32_t kBenchMsg = 19;

uint32_t BenchWorker(void *rcv)
{
    const ConfCtrlMsgHeader *h = CONFCTRL_MSG_GetHeader(rcv);
    if (h != nullptr && h->ulMsgID == kBenchMsg) {
        CONFCTRL_MSG_PostEvent(kBenchEvent, h->ulParam1, 0, 0, nullptr, 0);
    }
    return 0;
}

uint32_t BenchCallback(uint32_t id, uint32_t p1, uint32_t, void *, uint32_t)
{
    if (id == kBenchEvent) {
        std::lock_guard<std::mutex> g(g_lock);
        g_done = p1;
        g_cv.notify_one();
    }
    return 0;
}

void Percentiles(benchmark::State &state, std::vector<double> &ns)
{
    if (ns.empty()) {
        return;
    }
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) { return ns[static_cast<size_t>(q * static_cast<double>(ns.size() - 1))]; };
    state.counters["p50_us"] = at(0.50) / 1000.0;
    state.counters["p90_us"] = at(0.90) / 1000.0;
    state.counters["p99_us"] = at(0.99) / 1000.0;
    state.counters["max_us"] = ns.back() / 1000.0;
}

void BM_ModuleRoundTrip(benchmark::State &state)
{
    mav_confctrl_init();
    mav_confctrl_register_process_notifiy(BenchCallback);
    DRAV_MSG_RegisterMIDByName(CONFCTRL_WORKER_QUEUE, CONFCTRL_WORKER_PROC_ID, BenchWorker);
    std::vector<double> ns;
    uint32_t seq = 0;
    for (auto _ : state) {
        ++seq;
        Clock::time_point t0 = Clock::now();
        CONFCTRL_MSG_PostToWorker(kBenchMsg, seq, 0, 0, nullptr, 0);
        std::unique_lock<std::mutex> g(g_lock);
        g_cv.wait(g, [&] { return g_done == seq; });
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    state.SetItemsProcessed(state.iterations());
    Percentiles(state, ns);
    mav_confctrl_uninit();
    std::lock_guard<std::mutex> g(g_lock);
    g_done = 0;
}

// The export's request: a lock of a conference the module does not hold, so
// the worker refuses it and ends it in its result event without the network.
constexpr uint32_t kNoConference = 0x7fff0001u;

struct Road {
    std::mutex lock;
    std::condition_variable cv;
    uint32_t seen = 0;
    Clock::time_point at;
};
Road g_road;

uint32_t RoadCallback(uint32_t id, uint32_t, uint32_t, void *, uint32_t)
{
    if (id == CONFCTRL_E_EVT_LOCK_CONF_RESULT) {
        Clock::time_point now = Clock::now();
        std::lock_guard<std::mutex> g(g_road.lock);
        g_road.at = now;
        ++g_road.seen;
        g_road.cv.notify_one();
    }
    return 0;
}

// Arg 0: the log at its default level (the export's and the refusal's lines
// are written; run with stderr to /dev/null). Arg 1: no log line written, to
// show what the log costs on the road.
void BM_ExportToCallback(benchmark::State &state)
{
    const int level = MavLogGetLevel();
    mav_confctrl_init();
    mav_confctrl_register_process_notifiy(RoadCallback);
    if (state.range(0) != 0) {
        MavLogSetLevel(-1);
    }
    std::vector<double> ns;
    std::vector<double> exportNs;
    uint32_t want = 0;
    {
        std::lock_guard<std::mutex> g(g_road.lock);
        g_road.seen = 0;
    }
    for (auto _ : state) {
        ++want;
        Clock::time_point t0 = Clock::now();
        (void)mav_confctrl_lockconf(kNoConference, 1);
        Clock::time_point t1 = Clock::now();
        std::unique_lock<std::mutex> g(g_road.lock);
        g_road.cv.wait(g, [&] { return g_road.seen == want; });
        const double road = std::chrono::duration<double, std::nano>(g_road.at - t0).count();
        state.SetIterationTime(road / 1e9);
        ns.push_back(road);
        exportNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    MavLogSetLevel(level);
    state.SetItemsProcessed(state.iterations());
    Percentiles(state, ns);
    std::sort(exportNs.begin(), exportNs.end());
    state.counters["export_p50_us"] = exportNs.empty() ? 0.0 : exportNs[exportNs.size() / 2] / 1000.0;
    mav_confctrl_uninit();
}

void BM_MutexCondvarPingPong(benchmark::State &state)
{
    std::mutex m;
    std::condition_variable cv;
    uint32_t ping = 0;
    uint32_t pong = 0;
    bool stop = false;
    std::thread peer([&] {
        std::unique_lock<std::mutex> g(m);
        for (;;) {
            cv.wait(g, [&] { return stop || ping != pong; });
            if (stop) {
                return;
            }
            pong = ping;
            cv.notify_all();
        }
    });
    std::vector<double> ns;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        std::unique_lock<std::mutex> g(m);
        ++ping;
        cv.notify_all();
        cv.wait(g, [&] { return pong == ping; });
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    {
        std::lock_guard<std::mutex> g(m);
        stop = true;
    }
    cv.notify_all();
    peer.join();
    state.SetItemsProcessed(state.iterations());
    Percentiles(state, ns);
}

void BM_ThreeThreadRing(benchmark::State &state)
{
    bench_handoff::Mailbox toA, toB, back;
    auto relay = [](bench_handoff::Mailbox &in, bench_handoff::Mailbox &out) {
        for (uint64_t v = 1;; ++v) {
            if (!in.Take(v)) {
                return;
            }
            out.Give(v);
        }
    };
    std::thread a(relay, std::ref(toA), std::ref(toB));
    std::thread b(relay, std::ref(toB), std::ref(back));
    std::vector<double> ns;
    uint32_t seq = 0;
    for (auto _ : state) {
        ++seq;
        Clock::time_point t0 = Clock::now();
        toA.Give(seq);
        back.Take(seq);
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    toA.Stop();
    toB.Stop();
    a.join();
    b.join();
    state.SetItemsProcessed(state.iterations());
    Percentiles(state, ns);
}

BENCHMARK(BM_MutexCondvarPingPong)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_ThreeThreadRing)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_ModuleRoundTrip)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_ExportToCallback)->Arg(0)->Arg(1)->UseManualTime()->ComputeStatistics("min", bench_stats::Least);

// Each road as a multiple of its floor's time, both from this run: median
// over median and minimum over minimum of the repetitions.
const bench_stats::Ratio kRatios[] = {
    {"time: export to callback, default log lines / ping-pong", "BM_ExportToCallback/0", "BM_MutexCondvarPingPong", 1.5,
     true},
    {"time: export to callback, no log line / ping-pong", "BM_ExportToCallback/1", "BM_MutexCondvarPingPong", 1.5, true},
    {"time: module round trip / three-thread ring", "BM_ModuleRoundTrip", "BM_ThreeThreadRing", 0, true},
    {"time floor: three-thread ring / ping-pong", "BM_ThreeThreadRing", "BM_MutexCondvarPingPong", 0, true},
};

}  // namespace

int main(int argc, char **argv)
{
    return bench_stats::RunWithRatios(argc, argv, kRatios, sizeof(kRatios) / sizeof(kRatios[0]));
}
