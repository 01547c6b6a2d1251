// Texts per second through one WSS link to the test conference server and
// back (the server echoes every text), the road a client of the layer has:
// mav_websocket_send_msg on the caller's thread (copied, handed to the I/O
// thread), the frame written and the echo read there, the message callback
// on the I/O thread handing it back to the caller's thread. Beside it, in
// the same binary: a bare Beast client doing the same round trips on the
// benchmark's own thread, and that client behind two bare hand-offs, the
// floor of any client whose links live on an I/O thread of their own (one
// hand-off out, one back). The ratios of one run are printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "mav_http.h"
#include "mav_log.h"
#include "mav_websocket.h"
#include "bare_beast_client.h"
#include "bench_stats.h"
#include "echo_link.h"
#include "test_conf_server.h"

namespace {

using bench_echo::kPath;
using bench_echo::Payload;
using bench_echo::Server;

// What the layer's callbacks hand back to the benchmark thread.
struct Echo {
    std::mutex mu;
    std::condition_variable cv;
    bool up = false;
    bool closed = false;
    uint64_t received = 0;
    // CPU time of the I/O thread, read in the callback (which runs there).
    int64_t ioCpuNs = 0;

    static void OnMessage(const WS_LINK_INFO *l, const char *)
    {
        auto *e = static_cast<Echo *>(l->userData);
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        std::lock_guard<std::mutex> lock(e->mu);
        e->ioCpuNs = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        ++e->received;
        e->cv.notify_one();
    }
    static void OnEstablish(const WS_LINK_INFO *l)
    {
        auto *e = static_cast<Echo *>(l->userData);
        std::lock_guard<std::mutex> lock(e->mu);
        e->up = true;
        e->cv.notify_one();
    }
    static void OnClose(const WS_LINK_INFO *l, uint32_t, const char *)
    {
        auto *e = static_cast<Echo *>(l->userData);
        std::lock_guard<std::mutex> lock(e->mu);
        e->closed = true;
        e->cv.notify_one();
    }
};

void BM_LayerRoundTrip(benchmark::State &state)
{
    auto &server = Server();
    Echo echo;
    WebsocketAdapt ws;
    ws.mav_websocket_init(WS_TYPE_CONF_CTRL);
    HTTP_S_TLS_PARAM tls{};
    std::string ca = server.CaFile();
    std::memcpy(tls.tlsText1, ca.c_str(), ca.size() + 1);
    HTTP_S_ENC_TLS_PARAM enc{};
    mav_http_encrypt_tls_param(&tls, &enc);
    ws.mav_websocket_set_create_info(nullptr, 1, &enc, WS_TYPE_CONF_CTRL);

    WS_CREATE_INFO info{};
    info.head = WS_CREATE_INFO_HEAD;
    info.port = server.Port();
    std::strcpy(info.serverAddr, "127.0.0.1");
    std::strcpy(info.host, "localhost");
    std::strcpy(info.url, kPath);
    std::strcpy(info.token, "bench-token");
    info.wsType = WS_TYPE_CONF_CTRL;
    info.onMessage = &Echo::OnMessage;
    info.onClose = &Echo::OnClose;
    info.onEstablish = &Echo::OnEstablish;
    info.userData = &echo;
    uint32_t id = 0;
    if (ws.mav_websocket_startup(&info, &id) != 0) {
        state.SkipWithError("startup failed");
        return;
    }
    {
        std::unique_lock<std::mutex> lock(echo.mu);
        echo.cv.wait_for(lock, std::chrono::seconds(10), [&] { return echo.up || echo.closed; });
        if (!echo.up) {
            state.SkipWithError("link did not come up");
            return;
        }
    }
    const std::string text = Payload();
    uint64_t expected = 0;
    int64_t ioCpuStart = -1;
    for (auto _ : state) {
        ws.mav_websocket_send_msg(text.c_str(), id, WS_TYPE_CONF_CTRL);
        ++expected;
        std::unique_lock<std::mutex> lock(echo.mu);
        if (!echo.cv.wait_for(lock, std::chrono::seconds(10), [&] { return echo.received >= expected || echo.closed; }) ||
            echo.closed) {
            state.SkipWithError("echo lost");
            break;
        }
        if (ioCpuStart < 0) {
            ioCpuStart = echo.ioCpuNs;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    if (state.iterations() > 1) {
        // The I/O thread's share of the CPU a round trip costs (the reported
        // CPU time is the caller's alone).
        std::lock_guard<std::mutex> lock(echo.mu);
        state.counters["io_thread_cpu_ns"] =
            static_cast<double>(echo.ioCpuNs - ioCpuStart) / static_cast<double>(state.iterations() - 1);
    }
    ws.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 0);
    ws.mav_websocket_uninit();
}
BENCHMARK(BM_LayerRoundTrip)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

void BM_BareBeastRoundTrip(benchmark::State &state) { BareBeastRoundTrip(state, Server(), kPath, Payload()); }
BENCHMARK(BM_BareBeastRoundTrip)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

// The layer's two hand-offs (the caller's text to the I/O thread, the echo
// back to the caller) in front of the bare client.
void BM_BareBeastBehindTwoHandoffs(benchmark::State &state)
{
    BareBeastBehindHandoffs(state, Server(), kPath, Payload(), 0);
}
BENCHMARK(BM_BareBeastBehindTwoHandoffs)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

const bench_stats::Ratio kRatios[] = {
    {"layer / bare client", "BM_LayerRoundTrip", "BM_BareBeastRoundTrip", 0.9},
    {"floor: bare client behind two hand-offs / bare client", "BM_BareBeastBehindTwoHandoffs", "BM_BareBeastRoundTrip",
     0},
    {"layer / its floor (bare client behind two hand-offs)", "BM_LayerRoundTrip", "BM_BareBeastBehindTwoHandoffs", 0},
};

}  // namespace

int main(int argc, char **argv)
{
    return bench_stats::RunWithRatios(argc, argv, kRatios, sizeof(kRatios) / sizeof(kRatios[0]));
}
