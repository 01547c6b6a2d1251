// Round trip through the module: post to the worker, the worker's procedure
// posts an event, the notify thread calls the application's callback. Beside
// it, the floor: a bare mutex-and-condition-variable ping-pong between two
// threads. Read the round trip as a multiple of that floor. The module's
// road has three hand-offs (caller, worker, notify thread, caller), so a
// bare ring of three threads handing a number on the same way shows what
// the hand-offs alone cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "confctrl_msg.h"
#include "bench_stats.h"
#include "handoff.h"
#include "mav_confctrl.h"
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

}  // namespace

BENCHMARK(BM_MutexCondvarPingPong)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_ThreeThreadRing)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK(BM_ModuleRoundTrip)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);
BENCHMARK_MAIN();
