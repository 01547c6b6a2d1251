// The synchronous HTTPS budget against a test server that stalls: a request
// the server never answers comes back with the time-out when its budget is
// spent, and the fall-back from a domain to its cached addresses gets only
// what is left of that budget. The budget is cut short for the test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_common.h"
#include "confctrl_probe.h"
#include "mav_dns.h"
#include "mav_track_dns.h"
#include "mav_http.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "solvane_settings.h"
#include "test_conf_server.h"

namespace {

using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;
using confctrl_test::TestConfServer;
using namespace std::chrono_literals;

constexpr const char *kDomain = "budget.test";

std::mutex g_logMu;
std::vector<std::string> g_log;
void OnLog(int, const char *, const char *, const char *text, void *)
{
    std::lock_guard<std::mutex> g(g_logMu);
    g_log.push_back(text);
}

class HttpSynBudgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestConfServer::Options o;
        o.certNames = {kDomain};
        server_ = std::make_unique<TestConfServer>(o);
        server_->OnHttp("GET", "/v1/slow", [](const HttpRequest &) {
            HttpResponse r;
            r.stall = true;
            return r;
        });
        server_->OnHttp("GET", "/v1/fast", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
        server_->Start();
        // The road's settings, as the wiring hands them in.
        const ConfCtrlHttpSecureSettings secure{solvane_DecryptStoredProxy, solvane_DecryptStoredTls};
        ConfCtrl_SetHttpSecureSettings(&secure);
        ASSERT_EQ(0, mav_http_init());
        CONFCTRL_S_TLS_PARAM tls{};
        std::strncpy(tls.tlsText1, server_->CaFile().c_str(), sizeof(tls.tlsText1) - 1);
        ASSERT_EQ(0u, solvane_SetTlsParam(&tls));
        ConfCtrl_SetHttpSynBudgetForTest(1, 2);
        {
            std::lock_guard<std::mutex> g(g_logMu);
            g_log.clear();
        }
        MavLogSetSink(OnLog, nullptr);
    }
    void TearDown() override
    {
        MavLogSetSink(nullptr, nullptr);
        ConfCtrl_SetHttpSynBudgetForTest(0, 0);
        ConfCtrl_StopHeartBeatTimer();
        mav_http_uninit();
        solvane_ResetSecureSettings();
        PLX_NETB_DnsClearStaticHosts();
        DnsClearIpBuffer();
        server_->Stop();
    }

    std::string Url(const std::string &host, const std::string &path) const
    {
        return "https://" + host + ":" + std::to_string(server_->Port()) + path;
    }

    uint32_t Syn(const std::string &url, uint32_t *status)
    {
        char *out = nullptr;
        char reqId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
        uint32_t ret = ConfCtrlHttpSynSend(url.c_str(), nullptr, 0, CONFCTRL_HTTP_METHOD_GET, nullptr, 0, nullptr, &out,
                                           status, reqId, server_->Port(), 1);
        DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&out));
        return ret;
    }

    static bool Logged(const std::string &part)
    {
        std::lock_guard<std::mutex> g(g_logMu);
        for (const auto &l : g_log) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<TestConfServer> server_;
};

// The server takes the request and never answers: the caller gets the
// time-out once the budget is spent, not a hang and not a success.
TEST_F(HttpSynBudgetTest, AStallingServerEndsInTheTimeOut)
{
    const char *own[] = {"127.0.0.1"};
    ASSERT_EQ(0u, PLX_NETB_DnsSetStaticHost(kDomain, own, 1));
    uint32_t status = 0;
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_TIMEOUT), Syn(Url(kDomain, "/v1/slow"), &status));
    EXPECT_EQ(0u, status);
    EXPECT_EQ(1u, server_->RequestsTo("/v1/slow").size()) << "the request reached the server";
    // The same server still answers a request it does not stall.
    EXPECT_EQ(0u, Syn(Url(kDomain, "/v1/fast"), &status));
    EXPECT_EQ(200u, status);
}

// The domain's own address stalls and spends the whole budget: no cached
// address is tried after it. When the domain's address fails at once, the
// cached one is tried with what is left, and answers or times out in it.
TEST_F(HttpSynBudgetTest, TheFallBackGetsWhatIsLeftOfTheBudget)
{
    struct Case {
        const char *name;
        const char *primary;  // what the domain resolves to
        const char *path;
        uint32_t result;
        bool budgetSpentLogged;
        size_t requests;  // reaching the server
    } cases[] = {
        {"own address stalls", "127.0.0.1", "/v1/slow", MAV_HTTP_ERR_TIMEOUT, true, 1},
        {"own address refuses, cached one answers", "127.0.0.2", "/v1/fast", 0, false, 1},
        {"own address refuses, cached one stalls", "127.0.0.2", "/v1/slow", MAV_HTTP_ERR_TIMEOUT, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> g(g_logMu);
            g_log.clear();
        }
        PLX_NETB_DnsClearStaticHosts();
        DnsClearIpBuffer();
        const char *own[] = {c.primary};
        ASSERT_EQ(0u, PLX_NETB_DnsSetStaticHost(kDomain, own, 1));
        // The cache knows the domain's address and the other one.
        const std::string other = std::strcmp(c.primary, "127.0.0.1") == 0 ? "127.0.0.2" : "127.0.0.1";
        ASSERT_EQ(0u, DnsSetIpBuffer(kDomain, {c.primary, other}));
        const size_t before = server_->RequestsTo(c.path).size();
        uint32_t status = 0;
        EXPECT_EQ(c.result, Syn(Url(kDomain, c.path), &status));
        EXPECT_EQ(c.result == 0 ? 200u : 0u, status);
        EXPECT_EQ(c.budgetSpentLogged, Logged("synchronous time budget spent, fall-back stopped"));
        EXPECT_EQ(before + c.requests, server_->RequestsTo(c.path).size());
        ConfCtrl_StopHeartBeatTimer();
    }
}

}  // namespace
