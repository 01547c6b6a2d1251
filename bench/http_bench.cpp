// Asynchronous HTTPS requests per second against the test conference server:
// through the layer (deep copy, client thread, callback) and, beside it, the
// same requests on a bare libcurl multi handle. Their items/s give the ratio.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mav_http.h"
#include "test_conf_server.h"

namespace {

// Both benchmarks send this many requests at once per iteration, so their items/s compare like
// with like.
constexpr int kBatch = 32;

// Members are built before the constructor body runs, so the server exists when its handler is
// registered. The port is read only after Start, since the url is built from it.
struct Env {
    Env()
    {
        server.OnHttp("POST", "/v1/bench", [](const confctrl_test::HttpRequest &) {
            return confctrl_test::HttpResponse{200, {}, R"({"returnCode":0})"};
        });
        server.Start();
        url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/v1/bench";
        // tls is zero-initialised and the copy stops one byte short, so the path stays terminated
        // even when it is cut.
        std::strncpy(tls.tlsText1, server.CaFile().c_str(), sizeof(tls.tlsText1) - 1);
        mav_http_init();
    }
    confctrl_test::TestConfServer server;
    std::string url;
    HTTP_S_TLS_PARAM tls{};
};

// Built on the first call, which both benchmarks make before their timed loop, so server start-up
// stays out of the figures. Later calls share the same server and url.
Env &TheEnv()
{
    static Env env;
    return env;
}

// g_mutex guards both counters while answers are being counted. g_done restarts with each batch;
// g_failed is never reset, so one failed answer marks the whole run.
std::mutex g_mutex;
std::condition_variable g_cv;
int g_done = 0;
int g_failed = 0;

void OnAnswer(uint32_t handle, uint32_t result, const HTTP_S_RESPONSE *rsp, void *)
{
    HTTPAPI_ReleaseHandle(handle);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_done++;
    // rsp is read only when result is 0, because the test short-circuits.
    if (result != 0 || rsp->statusCode != 200) {
        g_failed++;
    }
    // Only the batch's end wakes the waiter, as the bare loop checks only
    // when every transfer is done.
    if (g_done == kBatch) {
        g_cv.notify_one();
    }
}

void BM_LayerAsynSend(benchmark::State &state)
{
    Env &env = TheEnv();
    HTTP_S_HEADER header{};
    std::strcpy(header.name, "Content-Type");
    std::strcpy(header.value, "application/json;charset=UTF-8");
    const char body[] = R"({"subject":"bench"})";
    for (auto _ : state) {
        {
            // The previous batch has been waited for in full, so none of its answers can be
            // counted in this one.
            std::lock_guard<std::mutex> lock(g_mutex);
            g_done = 0;
        }
        for (int i = 0; i < kBatch; ++i) {
            HTTP_S_REQUEST req{};
            std::strncpy(req.url, env.url.c_str(), sizeof(req.url) - 1);
            req.method = MAV_HTTP_METHOD_POST;
            req.body = body;
            // Leaves out the terminating zero: the array holds 20 bytes, the body is 19.
            req.bodyLen = sizeof(body) - 1;
            req.headers = &header;
            req.headerCount = 1;
            req.tls = &env.tls;
            req.callback = OnAnswer;
            uint32_t handle = 0;
            if (mav_http_asyn_send(&req, &handle) != 0) {
                state.SkipWithError("send failed");
                return;
            }
        }
        std::unique_lock<std::mutex> lock(g_mutex);
        // The predicate covers the case where all 32 answers came before the wait began; the
        // notification alone would then be missed.
        g_cv.wait(lock, [] { return g_done == kBatch; });
    }
    if (g_failed != 0) {
        state.SkipWithError("some requests failed");
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
// Wall time is needed because this thread mostly sleeps while the answers arrive; its CPU time
// would overstate items/s.
BENCHMARK(BM_LayerAsynSend)->UseRealTime();

// Claims every byte as consumed; a smaller return would make libcurl fail the transfer with a
// write error.
size_t Discard(char *, size_t size, size_t count, void *) { return size * count; }

void BM_BareCurlMulti(benchmark::State &state)
{
    Env &env = TheEnv();
    // Kept across iterations, so connections in its cache can be reused by later batches.
    CURLM *multi = curl_multi_init();
    const char body[] = R"({"subject":"bench"})";
    int failed = 0;
    for (auto _ : state) {
        std::vector<CURL *> easies;
        curl_slist *headers = curl_slist_append(nullptr, "Content-Type: application/json;charset=UTF-8");
        for (int i = 0; i < kBatch; ++i) {
            CURL *e = curl_easy_init();
            curl_easy_setopt(e, CURLOPT_URL, env.url.c_str());
            curl_easy_setopt(e, CURLOPT_CAINFO, env.tls.tlsText1);
            // libcurl keeps the pointer without copying and takes the length with strlen, so body
            // must outlive the transfers. Setting it also makes the request a POST.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, body);
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_PROXY, "");
            curl_multi_add_handle(multi, e);
            easies.push_back(e);
        }
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            if (running > 0) {
                // Sleeps until a socket is ready or a second passes, instead of spinning on
                // perform.
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            }
        }
        int pending = 0;
        // Results are read before the handles are removed, as removal discards a handle's pending
        // message.
        while (CURLMsg *m = curl_multi_info_read(multi, &pending)) {
            if (m->msg == CURLMSG_DONE && m->data.result != CURLE_OK) {
                failed++;
            }
        }
        for (CURL *e : easies) {
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
        }
        // The easy handles only borrow this list, so it is freed after the last of them is cleaned
        // up.
        curl_slist_free_all(headers);
    }
    curl_multi_cleanup(multi);
    if (failed != 0) {
        state.SkipWithError("some requests failed");
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareCurlMulti)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
