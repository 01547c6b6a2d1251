// The detection layer against loopback ports and the test conference server:
// port tests that connect, are refused and stall; the network test over its
// detection servers; pipeline probes that pick the address that answers and
// verify the server's certificate.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mav_nettools.h"
#include "test_conf_net_detect.h"
#include "test_conf_server.h"

namespace {

using namespace std::chrono_literals;
using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;
using confctrl_test::LoopbackPorts;
using confctrl_test::TestConfServer;

// An upper bound, not a delay: Wait returns as soon as its predicate holds, so a passing run does
// not spend these ten seconds.
constexpr auto kWait = 10s;
constexpr const char *kProbePath = "/v1/mmc/control/reliability/probing";

// What the callbacks received, and on which thread.
struct Collected {
    // Callbacks append under this lock and Wait evaluates its predicate under it. A predicate may
    // therefore read the vectors, but must not lock mu again, since std::mutex is not recursive.
    std::mutex mu;
    std::condition_variable cv;
    std::vector<MavNetDetectResult> net;
    std::vector<MavAnyPortResult> anyPort;
    std::vector<PipelineDetectResult> probes;
    std::vector<std::thread::id> threads;

    // Returns the predicate's last value, so false means kWait ran out. wait_for tests the
    // predicate before sleeping, so a callback that ran before this call is not missed.
    template <typename Pred>
    bool Wait(Pred pred)
    {
        std::unique_lock<std::mutex> g(mu);
        return cv.wait_for(g, kWait, pred);
    }
};
// The callbacks are plain functions that receive nothing but the result, so they reach the running
// test's Collected through this pointer.
Collected *g_got = nullptr;

// The member pointer selects the vector, so the three callbacks share one body. The result is
// copied while the callback runs, so tests never hold on to the layer's pointer.
template <typename T>
void Keep(std::vector<T> Collected::*list, const T *r)
{
    std::lock_guard<std::mutex> g(g_got->mu);
    (g_got->*list).push_back(*r);
    // Recorded under the same lock and before the notify, so a woken waiter sees a result together
    // with its thread id.
    g_got->threads.push_back(std::this_thread::get_id());
    g_got->cv.notify_all();
}
void OnNet(const MavNetDetectResult *r) { Keep(&Collected::net, r); }
void OnAnyPort(const MavAnyPortResult *r) { Keep(&Collected::anyPort, r); }
void OnProbe(const PipelineDetectResult *r) { Keep(&Collected::probes, r); }

class NetToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before a detection starts, because Keep dereferences g_got without a check.
        g_got = &got_;
        // Kept short so that the stalling port is given up well within kWait.
        mav_nettools_set_timeout_for_test(300);
    }
    void TearDown() override
    {
        // The timeout and the server list live outside the fixture and would carry over into the
        // next test. The network test depends on this: it expects a refusal while no server is
        // set.
        mav_nettools_set_timeout_for_test(0);
        (void)mav_set_net_detect_srvs(nullptr, 0);
    }
    // Runs one single-port test and hands back the result it added, so that a loop over cases can
    // reuse the same fixture.
    MavNetDetectResult SinglePort(const char *host, uint32_t port)
    {
        // Taken before the start, since the callback may run before the call returns. In the
        // second case of a loop this is 1, and the wait ends when the size reaches 2.
        const size_t before = got_.net.size();
        EXPECT_EQ(0u, mav_single_net_detect(42, host, port, 0, OnNet));
        EXPECT_TRUE(got_.Wait([&] { return got_.net.size() > before; }));
        std::lock_guard<std::mutex> g(got_.mu);
        // A failed EXPECT does not leave the function, so after a timeout the list may still be
        // empty, and back() on an empty vector is undefined.
        return got_.net.empty() ? MavNetDetectResult{} : got_.net.back();
    }

    Collected got_;
    LoopbackPorts ports_;
};

// The rows fix the result codes: 0 connected, 1 refused, 2 stalled, 3 for a host or port that
// cannot be tried. discard is 0 on success and 3 in the other rows.
TEST_F(NetToolsTest, SinglePortReportsConnectRefusalStallAndUnknownHost)
{
    struct Case {
        const char *what;
        const char *host;
        uint16_t port;
        uint32_t result;
        uint32_t discard;
    } cases[] = {
        {"answers", "127.0.0.1", ports_.Answering(), 0, 0},
        {"refuses", "127.0.0.1", ports_.Refusing(), 1, 3},
        {"stalls", "127.0.0.1", ports_.Stalling(), 2, 3},
        {"no such host", "no-such-host.invalid", ports_.Answering(), 3, 3},
        {"port out of range", "127.0.0.1", 0, 3, 3},
    };
    for (const Case &c : cases) {
        MavNetDetectResult r = SinglePort(c.host, c.port);
        EXPECT_EQ(r.num, 42u) << c.what;
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.discard, c.discard) << c.what;
        EXPECT_EQ(r.isReport, 1u) << c.what;
        EXPECT_EQ(r.total_state, 1u) << c.what;
        EXPECT_LE(r.min_delay, r.max_delay) << c.what;
    }
    // The first row alone accounts for the three: its test connects three times and discards none.
    // The row with the unknown host names the same port but must not reach it.
    EXPECT_EQ(ports_.Accepted(), 3u) << "three connects on the port that answers";
    for (std::thread::id id : got_.threads) {
        EXPECT_NE(id, std::this_thread::get_id()) << "callbacks run on the layer's thread";
    }
}

// One request mixes a group with two kinds of outcome, a group with an unusable item and an empty
// group, to show that outcomes stay in their own slots.
TEST_F(NetToolsTest, AnyPortReportsEachGroupInOrder)
{
    MavAnyPortRequest req{};
    req.groupCount = 3;
    req.kind = 2;
    auto item = [](uint16_t port) {
        MavAnyPortItem it{};
        it.addr = mav_get_addr_ip("127.0.0.1");
        it.port = port;
        return it;
    };
    req.groups[0].addrCount = 2;
    req.groups[0].items[0] = item(ports_.Answering());
    req.groups[0].items[1] = item(ports_.Refusing());
    req.groups[1].addrCount = 2;
    req.groups[1].items[0] = item(ports_.Stalling());
    req.groups[1].items[1] = MavAnyPortItem{};  // a host that did not resolve
    // An empty group keeps its place in the answer: groupCount stays 3 and this group reports no
    // results.
    req.groups[2].addrCount = 0;
    ASSERT_EQ(0u, mav_any_port_detect(7, &req, OnAnyPort));
    ASSERT_TRUE(got_.Wait([&] { return !got_.anyPort.empty(); }));
    // The whole request is answered by one callback, so the first entry carries the three groups.
    const MavAnyPortResult r = got_.anyPort[0];
    EXPECT_EQ(r.num, 7u);
    EXPECT_EQ(r.type, 2u);
    ASSERT_EQ(r.groupCount, 3u);
    EXPECT_EQ(r.groups[0].resultCount, 2u);
    EXPECT_EQ(r.groups[0].detectResult[0], 0u);
    EXPECT_EQ(r.groups[0].detectResult[1], 1u);
    EXPECT_EQ(r.groups[1].groupId, 1u);
    EXPECT_EQ(r.groups[1].detectResult[0], 2u);
    // The zeroed item gets code 3, the same as an unresolvable name in the single-port test, and
    // does not shift the stalled result before it.
    EXPECT_EQ(r.groups[1].detectResult[1], 3u);
    EXPECT_EQ(r.groups[2].resultCount, 0u);
}

TEST_F(NetToolsTest, NetworkTestReportsProgressThenTheWholeOverItsServers)
{
    // Has to come before the servers are set below.
    EXPECT_EQ(MAV_NET_DETECT_ERR_REFUSED, mav_net_detect(1, OnNet)) << "no detection server set";
    // The failing server stands first, so the test also shows that a refusal does not end the run
    // before the second server is tried.
    const std::vector<MavNetDetectSrv> srvs = {
        {"127.0.0.1:" + std::to_string(ports_.Refusing()), 0},
        {"127.0.0.1:" + std::to_string(ports_.Answering()), 0},
    };
    ASSERT_EQ(0u, mav_set_net_detect_srvs(srvs.data(), static_cast<uint32_t>(srvs.size())));
    ASSERT_EQ(0u, mav_net_detect(9, OnNet));
    ASSERT_TRUE(got_.Wait([&] { return got_.net.size() >= 3; }));
    // Two progress results and one closing result; isReport is 0 on the former and 1 on the
    // latter.
    ASSERT_EQ(got_.net.size(), 3u);
    EXPECT_EQ(got_.net[0].isReport, 0u);
    EXPECT_EQ(got_.net[0].result, 1u);
    EXPECT_EQ(got_.net[0].current_state, 1u);
    EXPECT_EQ(got_.net[1].isReport, 0u);
    EXPECT_EQ(got_.net[1].result, 0u);
    const MavNetDetectResult &whole = got_.net[2];
    EXPECT_EQ(whole.isReport, 1u);
    EXPECT_EQ(whole.num, 9u);
    EXPECT_EQ(whole.result, 0u) << "one server reached is a working network";
    EXPECT_EQ(whole.total_state, 2u);
    EXPECT_EQ(whole.current_state, 2u);
    // The refusing server's 3 and the answering server's 0: a network judged as working still
    // shows its losses.
    EXPECT_EQ(whole.discard, 3u);
}

class PipelineProbeTest : public NetToolsTest {
protected:
    void SetUp() override
    {
        NetToolsTest::SetUp();
        // Must follow the base SetUp, which sets 300 and would otherwise overwrite this value.
        mav_nettools_set_timeout_for_test(1000);
        // One server plays both the hanging and the answering address and tells them apart by the
        // Host header. rfind with position 0 is a prefix test, so a value with a port, such as
        // localhost:8443, matches too.
        server_.OnHttp("GET", kProbePath, [](const HttpRequest &req) {
            HttpResponse r;
            auto host = req.headers.find("host");
            // The name stands for an address of the site that hangs.
            r.stall = host != req.headers.end() && host->second.rfind("localhost", 0) == 0;
            r.body = "{}";
            return r;
        });
        // Started after the route is registered, so a probe cannot arrive before its handler
        // exists.
        server_.Start();
    }
    void TearDown() override
    {
        server_.Stop();
        NetToolsTest::TearDown();
    }
    // Sends one probe over the addresses in the given order and returns its result. Without the CA
    // file the server's certificate cannot be verified.
    PipelineDetectResult Probe(const std::vector<std::string> &addrs, bool withCa)
    {
        PipelineDetectRequest req;
        for (const std::string &a : addrs) {
            // The target takes its path without the leading slash, hence the + 1, while the
            // server's route is registered with it.
            req.targets.push_back({a, server_.Port(), 0, 0, kProbePath + 1, 0, 20});
        }
        req.callback = OnProbe;
        // A new serial for each probe, sn1, sn2 and so on. The check on r.sn below then shows that
        // the result belongs to this request and not to an earlier one.
        req.sn = "sn" + std::to_string(++sn_);
        if (withCa) {
            std::strncpy(req.tls.tlsText1, server_.CaFile().c_str(), sizeof(req.tls.tlsText1) - 1);
        }
        const size_t before = got_.probes.size();
        EXPECT_EQ(0u, mav_server_state_detect(req));
        EXPECT_TRUE(got_.Wait([&] { return got_.probes.size() > before; }));
        std::lock_guard<std::mutex> g(got_.mu);
        PipelineDetectResult r = got_.probes.back();
        EXPECT_EQ(std::string(r.sn), req.sn);
        return r;
    }

    TestConfServer server_;
    int sn_ = 0;
};

// The last row probes the address that answers in the first, and differs in having no CA file, so
// its failure comes from the certificate check and not from the connection.
TEST_F(PipelineProbeTest, ReportsTheFirstAddressThatAnswers)
{
    struct Case {
        const char *what;
        std::vector<std::string> addrs;
        bool withCa;
        const char *uri;
        uint32_t ok;
    } cases[] = {
        {"main refuses, guarantee answers", {"127.0.0.2", "127.0.0.1"}, true, "127.0.0.1", 1},
        {"a hanging address does not hide one that answers", {"localhost", "127.0.0.1"}, true, "127.0.0.1", 1},
        {"nothing answers", {"127.0.0.2"}, true, "", 0},
        {"an unverifiable certificate is no answer", {"127.0.0.1"}, false, "", 0},
    };
    for (const Case &c : cases) {
        PipelineDetectResult r = Probe(c.addrs, c.withCa);
        EXPECT_STREQ(r.serverUri, c.uri) << c.what;
        EXPECT_EQ(r.server_is_ok, c.ok) << c.what;
    }
}

// Both refusals come from the return value, with no callback awaited. The first request lacks just
// a target and the second just a callback, so each refusal has a single cause.
TEST_F(PipelineProbeTest, RefusesARequestItCannotRun)
{
    PipelineDetectRequest req;
    req.sn = "x";
    req.callback = OnProbe;
    EXPECT_EQ(MAV_NET_DETECT_ERR_REFUSED, mav_server_state_detect(req)) << "no target";
    req.targets.push_back({"127.0.0.1", server_.Port(), 0, 1, "p", 0, 20});
    req.callback = nullptr;
    EXPECT_EQ(MAV_NET_DETECT_ERR_REFUSED, mav_server_state_detect(req)) << "no callback";
}

}  // namespace
