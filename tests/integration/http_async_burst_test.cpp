// Bursts of asynchronous requests through the HTTP layer against the test
// conference server: the connections one burst opened carry the next burst,
// also when its answers come back one by one, and requests sent from several
// threads at once are all answered.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "mav_http.h"
#include "test_conf_server.h"

using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;
using confctrl_test::TestConfServer;
using namespace std::chrono_literals;

namespace {

constexpr int kBurst = 16;
constexpr int kSenders = 2;
constexpr const char *kPath = "/v1/burst";

// Results of the answers, counted on the client thread.
struct Tally {
    std::mutex mutex;
    std::condition_variable cv;
    int done = 0;
    int failed = 0;
};

void OnAnswer(uint32_t handle, uint32_t result, const HTTP_S_RESPONSE *rsp, void *userData)
{
    auto *tally = static_cast<Tally *>(userData);
    HTTPAPI_ReleaseHandle(handle);
    std::lock_guard<std::mutex> lock(tally->mutex);
    tally->done++;
    if (result != 0 || rsp->statusCode != 200) {
        tally->failed++;
    }
    tally->cv.notify_all();
}

class HttpAsyncBurstTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All requests of a burst are in flight before the first answer;
        // the answers then come back one at a time, so the burst drains
        // slowly.
        server_.OnHttp("POST", kPath, [](const HttpRequest &r) {
            HttpResponse answer{200, {}, R"({"returnCode":0})"};
            answer.delay = 300ms + 20ms * std::stoi(r.body);
            return answer;
        });
        server_.Start();
        std::strncpy(tls_.tlsText1, server_.CaFile().c_str(), sizeof(tls_.tlsText1) - 1);
        ASSERT_EQ(0, mav_http_init());
    }
    void TearDown() override
    {
        mav_http_uninit();
        server_.Stop();
    }

    // kBurst requests, sent by kSenders threads at once; true when every one
    // was answered with 200.
    bool Burst()
    {
        Tally tally;
        std::vector<std::thread> senders;
        std::vector<int> refused(kSenders, 0);
        for (int s = 0; s < kSenders; ++s) {
            senders.emplace_back([this, s, &tally, &refused] {
                for (int i = s; i < kBurst; i += kSenders) {
                    const std::string body = std::to_string(i);
                    HTTP_S_REQUEST req{};
                    const std::string url = "https://127.0.0.1:" + std::to_string(server_.Port()) + kPath;
                    std::strncpy(req.url, url.c_str(), sizeof(req.url) - 1);
                    req.method = MAV_HTTP_METHOD_POST;
                    req.body = body.c_str();
                    req.bodyLen = static_cast<uint32_t>(body.size());
                    req.tls = &tls_;
                    req.callback = OnAnswer;
                    req.userData = &tally;
                    uint32_t handle = 0;
                    if (mav_http_asyn_send(&req, &handle) != 0) {
                        refused[s]++;
                    }
                }
            });
        }
        for (auto &t : senders) {
            t.join();
        }
        for (int r : refused) {
            if (r != 0) {
                return false;
            }
        }
        std::unique_lock<std::mutex> lock(tally.mutex);
        bool all = tally.cv.wait_for(lock, 30s, [&] { return tally.done == kBurst; });
        return all && tally.failed == 0;
    }

    std::set<uint64_t> Connections(size_t from, size_t to) const
    {
        std::vector<HttpRequest> seen = server_.RequestsTo(kPath);
        std::set<uint64_t> ids;
        for (size_t i = from; i < to && i < seen.size(); ++i) {
            ids.insert(seen[i].connection);
        }
        return ids;
    }

    TestConfServer server_;
    HTTP_S_TLS_PARAM tls_{};
};

TEST_F(HttpAsyncBurstTest, ConnectionsOfOneBurstCarryTheNext)
{
    ASSERT_TRUE(Burst());
    const std::set<uint64_t> first = Connections(0, kBurst);
    ASSERT_EQ(static_cast<size_t>(kBurst), first.size()) << "the first burst was not in flight at once";

    ASSERT_TRUE(Burst());
    const std::set<uint64_t> second = Connections(kBurst, 2 * kBurst);
    for (uint64_t id : second) {
        EXPECT_EQ(1u, first.count(id)) << "the second burst opened connection " << id;
    }
}

}  // namespace
