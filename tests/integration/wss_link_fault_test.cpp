// Faults of the control link against the test conference server: refused
// upgrades, server closes, stalls, absent servers, a failing start-up
// thread, a proxy path, a certificate for another name, a late close.
#include "wss_link_fixture.h"

namespace wss_test {
namespace {

// The upgrade is refused; the status says why and the retries follow.
TEST_F(WssLinkTest, RefusedUpgradeReportsItsStatus)
{
    struct Case {
        int httpStatus;
        int32_t status;  // status once the refusal was handled
        bool retries;
    } cases[] = {
        {401, WEBSOCKET_STATUS_AUTH_FAILED, false},
        // Refused otherwise (close reason 5): never left at SUCCESS.
        {503, WEBSOCKET_STATUS_CONNECT_FAILED, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.httpStatus);
        upgradeStatus_ = c.httpStatus;
        size_t closesBefore = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
        size_t startsBefore = CountSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT);
        StartLink("127.0.0.1", server_.Port());
        ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closesBefore + 1));
        OnWorker([&] { EXPECT_EQ(static_cast<uint32_t>(c.status), link_->GetLinkStatus()); });
        if (c.retries) {
            // The response timer starts the link again; let it through.
            upgradeStatus_ = 101;
            ASSERT_TRUE(WaitEstablishments(1));
            EXPECT_GE(CountSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT), startsBefore + 2);
            EXPECT_GE(CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_RSP_PROC), 1u);
        }
        OnWorker([&] { (void)link_->DestroyWssLink(); });
    }
}

// The link drops after it was up; it reports why and comes back.
TEST_F(WssLinkTest, LostLinkReportsAndReconnects)
{
    // Only the stall needs a short heartbeat time-out, and only on the link
    // it stalls: a healthy link on a busy machine must not time out.
    mav_websocket_set_timeouts(3000, 600);
    struct Case {
        const char *name;
        bool stall;
        int32_t status;
    } cases[] = {
        {"server stalls", true, WEBSOCKET_STATUS_HEART_BEAT_TIMEOUT},
        {"server closes", false, WEBSOCKET_STATUS_BE_CLOSEED},
    };
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        size_t up = 0;
        {
            std::lock_guard<std::mutex> g(link_->mu);
            up = link_->establishments.size();
        }
        auto id = server_.WaitForLink(kCtrlPath, kWait);
        ASSERT_TRUE(id.has_value());
        size_t closes = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
        if (c.stall) {
            server_.StallLink(*id, true);
            OnWorker([&] { EXPECT_EQ(0u, link_->SendWssData("{\"last\":1}")); });
            // The stalled link keeps the time-out it was made with; the
            // links after it get the default one.
            mav_websocket_set_timeouts(3000, 0);
        } else {
            ASSERT_TRUE(server_.CloseLink(*id, 1000, "bye"));
        }
        ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closes + 1));
        OnWorker([&] { EXPECT_EQ(static_cast<uint32_t>(c.status), link_->GetLinkStatus()); });
        // The restart timer brings it back.
        ASSERT_TRUE(WaitEstablishments(up + 1));
        EXPECT_EQ(WEBSOCKET_STATUS_SUCCESS, mav_confctrl_get_link_status(0));
        if (c.stall) {
            server_.StallLink(*id, false);
        }
    }
}

// Nothing listens on the first candidate; the link moves down the list.
TEST_F(WssLinkTest, AbsentServerMovesToTheNextCandidate)
{
    // 127.0.0.2 is loopback too, but the server only listens on 127.0.0.1.
    const char domain[] = "localhost";
    ASSERT_EQ(0u, MavSetGlobalCfg(74, domain, sizeof(domain)));
    StartLink("127.0.0.2", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    OnWorker([&] {
        EXPECT_STRNE("127.0.0.2", link_->GetServerParam().server_addr);
        std::vector<std::string> list;
        link_->GetConnect().GetUriList(list);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ("127.0.0.2", list.back()) << "the failed address went to the end";
        WssUriRecord rec{};
        link_->GetConnect().GetUriRecord(&rec, "127.0.0.2");
        EXPECT_EQ(1u, rec.failedCount);
    });
    std::lock_guard<std::mutex> g(link_->mu);
    EXPECT_NE("127.0.0.2", link_->establishments.back());
}

// A start-up thread that cannot start fails the creation; the link is not
// left creating, and the retry brings it up.
TEST_F(WssLinkTest, StartupThreadThatCannotStartFailsTheCreation)
{
    WssLinkFailThreadStartForTest(1);
    StartLink("127.0.0.1", server_.Port());
    OnWorker([&] { EXPECT_NE(static_cast<uint32_t>(WEBSOCKET_STATUS_CREATEING), link_->GetLinkStatus()); });
    ASSERT_TRUE(WaitEstablishments(1));
    EXPECT_GE(CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_NORSP_PROC), 1u);
}

TEST_F(WssLinkTest, CertificateForAnotherNameIsRefused)
{
    confctrl_test::TestConfServer::Options o;
    o.certNames = {"other.example"};
    confctrl_test::TestConfServer other(o);
    other.OnLinkPath(kCtrlPath);
    other.Start();
    SetTrust(other.CaFile());
    StartLink("127.0.0.1", other.Port());
    ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, 1));
    OnWorker([&] {
        EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_CONNECT_FAILED), link_->GetLinkStatus());
        (void)link_->DestroyWssLink();
    });
    EXPECT_TRUE(other.Links().empty());
    std::lock_guard<std::mutex> g(link_->mu);
    EXPECT_TRUE(link_->establishments.empty());
    other.Stop();
}

TEST_F(WssLinkTest, ProxyPathGoesThroughTinyproxy)
{
    confctrl_test::TinyProxy proxy("linkuser", "pr0xy-Pass");
    ASSERT_TRUE(proxy.Start()) << "tinyproxy is needed (scripts/install-deps.sh)";
    HTTP_S_PROXY_PARAM plain{};
    std::strcpy(plain.server, "127.0.0.1");
    plain.port = proxy.Port();
    std::strcpy(plain.user, "linkuser");
    std::strcpy(plain.password, "pr0xy-Pass");
    HTTP_S_ENC_PROXY_PARAM enc{};
    ASSERT_EQ(0u, mav_http_encrypt_proxy_param(&plain, &enc));
    OnWorker([&] { link_->CacheProxyInfo(&enc); });
    // Through the proxy the certificate is still checked against the name.
    StartLink("localhost", server_.Port(), 1);
    ASSERT_TRUE(WaitEstablishments(1));
    auto id = server_.WaitForLink(kCtrlPath, kWait);
    ASSERT_TRUE(id.has_value());
    OnWorker([&] { EXPECT_EQ(0u, link_->SendWssData("{\"via\":\"proxy\"}")); });
    ASSERT_TRUE(server_.WaitForTexts(*id, 1, kWait));
    proxy.Stop();
}

// A close that names an older link never touches the current one.
TEST_F(WssLinkTest, LateCloseOfAnOldLinkLeavesTheNewOneUp)
{
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    uint32_t current = 0;
    OnWorker([&] { current = link_->GetLinkId(); });
    WssCloseInfo late{};
    late.uiWebSocketLinkId = current + 1000;
    late.wsType = WSS_KIND_CONF_CTRL;
    late.uiCloseReason = 1;
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, 0, 0, 0, &late, sizeof(late)));
    OnWorker([&] {
        EXPECT_EQ(current, link_->GetLinkId());
        EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_SUCCESS), link_->GetLinkStatus());
    });
}

}  // namespace
}  // namespace wss_test
