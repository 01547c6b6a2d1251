// Texts per second through the control link to the test conference server
// and back to the worker (the server echoes every text). The road: the
// benchmark thread posts to the worker (where an export posts a request), the
// worker hands a ready text to the link (the send below the command frame,
// without building the JSON), the layer copies it to its I/O thread and
// writes it; the echo's callback copies and posts it to the worker, where
// the link manager parses it once, traces it and routes it to the link; the
// link wakes the benchmark thread (where an event goes to the notify queue).
// Four hand-offs, each one the design has: export to worker, worker to the
// I/O thread (only that thread touches a stream), I/O thread to worker (the
// worker owns the links), event to the notify thread. Not on this road: the
// frame's JSON building and operation record, the answer's result table, the
// application callback.
//
// Beside it, in the same binary: a bare Beast client doing the same round
// trips on the benchmark's own thread; the same client behind four bare
// hand-offs, the floor of that road; and the worker's one parse of the echo,
// the work the worker adds on top of the floor. The ratios of one run are
// printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_api_setup.h"
#include "confctrl_dispatch_table.h"
#include "confctrl_msg.h"
#include "bench_stats.h"
#include "confctrl_msg_types.h"
#include "mav_log.h"
#include "solvane_inbound.h"
#include "solvane_settings.h"
#include "bare_beast_client.h"
#include "echo_link.h"
#include "test_conf_server.h"
#include "wss_link.h"

namespace {

constexpr uint32_t kRunMsg = 24;
using bench_echo::kPath;
using bench_echo::Payload;
using bench_echo::Server;

// Counts the texts that reach the control link on the worker.
class CountingLink : public WssLink {
public:
    CountingLink() : WssLink(WSS_KIND_CONF_CTRL, "/v1/mmc/control/websocket/conn?callCaps=1") {}
    void EstablishSuccess(const char *r, const char *a, uint32_t w1, uint32_t w2) override
    {
        WssLink::EstablishSuccess(r, a, w1, w2);
        std::lock_guard<std::mutex> g(mu);
        up = true;
        cv.notify_all();
    }
    void ProcWssMsg(const char *) override
    {
        std::lock_guard<std::mutex> g(mu);
        received++;
        cv.notify_all();
    }
    std::mutex mu;
    std::condition_variable cv;
    bool up = false;
    uint64_t received = 0;
};

uint32_t RunHandler(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    std::function<void()> *fn = nullptr;
    std::memcpy(&fn, body, sizeof(fn));
    (*fn)();
    delete fn;
    return 0;
}

void Post(std::function<void()> fn)
{
    auto *p = new std::function<void()>(std::move(fn));
    if (CONFCTRL_MSG_PostToWorker(kRunMsg, 0, 0, 0, &p, sizeof(p)) != 0) {
        delete p;
    }
}

void BM_LinkRoundTrip(benchmark::State &state)
{
    auto &server = Server();
    static CountingLink link;
    {
        std::lock_guard<std::mutex> g(link.mu);
        link.up = false;
    }
    // The module's own table, with a row that runs the bench's closures.
    uint32_t n = 0;
    const ConfCtrlMsgMapEntry *rows = CONFCTRL_MSG_GetTable(&n);
    std::vector<ConfCtrlMsgMapEntry> table(rows, rows + n);
    ConfCtrlMsgMapEntry run{};
    run.msgType = kRunMsg;
    run.name = "RUN";
    run.handler = &RunHandler;
    table.insert(table.begin(), run);
    CONFCTRL_DispatchUseTableForTest(table.data(), static_cast<uint32_t>(table.size()));
    if (mav_confctrl_init() != 0) {
        state.SkipWithError("init failed");
        return;
    }
    // After init: init wires the module's own control link in.
    WssLinkRegister(WSS_KIND_CONF_CTRL, &link);
    CONFCTRL_S_TLS_PARAM tls{};
    std::strncpy(tls.tlsText1, server.CaFile().c_str(), sizeof(tls.tlsText1) - 1);
    (void)solvane_SetTlsParam(&tls);
    const uint16_t port = server.Port();
    Post([port] {
        WssLinkServerParam p{};
        std::strcpy(p.server_addr, "localhost");
        p.port = port;
        p.skipDomainConfig = 1;
        link.ConfigServerParam(&p);
        (void)link.ConfigAuthParam("bench-token", nullptr, "bench/1", "bench-dev");
        (void)link.ApplyCreateInfo(0);
        WssCreateRequest req{};
        req.wsType = WSS_KIND_CONF_CTRL;
        (void)link.CreateWssLink(&req);
    });
    {
        std::unique_lock<std::mutex> g(link.mu);
        if (!link.cv.wait_for(g, std::chrono::seconds(10), [] { return link.up; })) {
            state.SkipWithError("link did not come up");
        }
    }
    const std::string text = Payload();
    for (auto _ : state) {
        uint64_t before;
        {
            std::lock_guard<std::mutex> g(link.mu);
            before = link.received;
        }
        Post([&text] { (void)link.SendWssData(text.c_str()); });
        std::unique_lock<std::mutex> g(link.mu);
        if (!link.cv.wait_for(g, std::chrono::seconds(5), [&] { return link.received > before; })) {
            state.SkipWithError("no echo");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    (void)mav_confctrl_uninit();
    CONFCTRL_DispatchUseTableForTest(nullptr, 0);
    WssLinkRegister(WSS_KIND_CONF_CTRL, nullptr);
}
BENCHMARK(BM_LinkRoundTrip)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

void BM_BareBeastRoundTrip(benchmark::State &state) { BareBeastRoundTrip(state, Server(), kPath, Payload()); }
BENCHMARK(BM_BareBeastRoundTrip)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

// The road's four hand-offs (to the worker, to the I/O thread, the echo to
// the worker, the result back) in front of the bare client, without the
// worker's handling of the text.
void BM_BareBeastBehindFourHandoffs(benchmark::State &state)
{
    BareBeastBehindHandoffs(state, Server(), kPath, Payload(), 1);
}
BENCHMARK(BM_BareBeastBehindFourHandoffs)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

// The parse the link manager does once for every received text (the text
// and its "data" text), on the benchmark's thread.
void BM_WorkerParseOfEcho(benchmark::State &state)
{
    const std::string text = Payload();
    for (auto _ : state) {
        InboundMsg msg;
        benchmark::DoNotOptimize(solvane_ParseInbound(text.c_str(), &msg));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_WorkerParseOfEcho)->UseRealTime()->ComputeStatistics("min", bench_stats::Least);

const bench_stats::Ratio kRatios[] = {
    {"link through the worker / bare client", "BM_LinkRoundTrip", "BM_BareBeastRoundTrip", 0.65},
    {"floor: bare client behind four hand-offs / bare client", "BM_BareBeastBehindFourHandoffs",
     "BM_BareBeastRoundTrip", 0},
    {"link / its floor (bare client behind four hand-offs)", "BM_LinkRoundTrip", "BM_BareBeastBehindFourHandoffs", 0},
};

}  // namespace

int main(int argc, char **argv)
{
    return bench_stats::RunWithRatios(argc, argv, kRatios, sizeof(kRatios) / sizeof(kRatios[0]));
}
