// Faults of the module's control link against the test conference server,
// through the module's own table: refused upgrades, server closes of every
// kind, stalls, absent servers, a failing start-up thread, a proxy path with
// good and wrong credentials, a certificate for another name, a late close.
#include <chrono>
#include <optional>
#include <thread>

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
        size_t authFailEvents;  // event 1236 for the control link
    } cases[] = {
        // Refused credentials (close reason 4): told, never retried.
        {401, WEBSOCKET_STATUS_AUTH_FAILED, false, 1},
        // Refused otherwise (close reason 5): never left at SUCCESS.
        {503, WEBSOCKET_STATUS_CONNECT_FAILED, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.httpStatus);
        upgradeStatus_ = c.httpStatus;
        size_t closesBefore = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
        size_t startsBefore = CountSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT);
        size_t authBefore = CountEvents(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL);
        size_t upsBefore = Ups();
        if (!c.retries) {
            // The timers are held: what the close arms is seen, not waited for.
            HoldRetryClock();
        }
        StartLink("127.0.0.1", server_.Port());
        ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closesBefore + 1));
        // The refused credential's close has been handled once it is told.
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL, authBefore + c.authFailEvents));
        OnWorker([&] {
            EXPECT_EQ(static_cast<uint32_t>(c.status), link_->GetLinkStatus());
            // The refused address is marked failed in the list of the site.
            for (const BackupServerEntry &e : link_->GetBackupServerList()) {
                EXPECT_EQ(e.addr == "127.0.0.1" ? 1u : 0u, e.failed) << e.addr;
            }
        });
        if (c.retries) {
            // The response timer starts the link again; let it through.
            upgradeStatus_ = 101;
            ASSERT_TRUE(WaitEstablishments(upsBefore + 1));
            EXPECT_GE(CountSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT), startsBefore + 2);
            EXPECT_GE(CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_RSP_PROC), 1u);
        } else {
            // The close arms no retry of its own, and the start-up's
            // no-response timer is stopped with it: nothing starts the link
            // again with the refused credentials.
            auto armed = Armings();
            EXPECT_EQ(1u, armed.size());
            OnWorker([&] {
                EXPECT_EQ(1u, link_->GetNoRspIndex()) << "armed once, after the start-up";
                EXPECT_FALSE(link_->HasNoRspTimer());
            });
            WssLinkSetRetryClockForTest(nullptr);
        }
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL, authBefore + c.authFailEvents));
        EXPECT_EQ(authBefore + c.authFailEvents, CountEvents(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL));
        OnWorker([&] { (void)link_->DestroyWssLink(); });
    }
}

// The link drops after it was up, for each reason a server gives; it reports
// why and comes back. A "leave conf judgment" close nobody asked for is a
// lost link like any other.
TEST_F(WssLinkTest, LostLinkReportsAndReconnects)
{
    // Only the stall needs a short heartbeat time-out, and only on the link
    // it stalls: a healthy link on a busy machine must not time out.
    mav_websocket_set_timeouts(3000, 600);
    struct Case {
        const char *name;
        bool stall;
        const char *closeText;
        int32_t status;
    } cases[] = {
        {"server stalls", true, "", WEBSOCKET_STATUS_HEART_BEAT_TIMEOUT},
        {"server closes", false, "bye", WEBSOCKET_STATUS_BE_CLOSEED},
        {"leave judgment nobody asked for", false, "leave conf judgment", WEBSOCKET_STATUS_CONNECT_FAILED},
    };
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    uint64_t lastId = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        size_t up = Ups();
        // The link the client just made: the server may note it a moment
        // after the client reports it, and the one before it may still be
        // listed (a stalled one stays open on the server's side).
        std::optional<uint64_t> id;
        for (auto until = std::chrono::steady_clock::now() + kWait; std::chrono::steady_clock::now() < until;) {
            const auto links = server_.Links();
            if (!links.empty() && links.back().upgrade.path == kCtrlPath && links.back().id > lastId) {
                id = links.back().id;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(id.has_value());
        lastId = *id;
        size_t closes = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
        if (c.stall) {
            server_.StallLink(*id, true);
            OnWorker([&] { EXPECT_EQ(0u, link_->SendWssData("{\"last\":1}")); });
            // The stalled link keeps the time-out it was made with; the
            // links after it get the default one.
            mav_websocket_set_timeouts(3000, 0);
        } else {
            ASSERT_TRUE(server_.CloseLink(*id, 1000, c.closeText));
        }
        ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closes + 1));
        OnWorker([&] {
            EXPECT_EQ(static_cast<uint32_t>(c.status), link_->GetLinkStatus());
            EXPECT_EQ(0u, link_->GetLinkId()) << "the lost link is let go";
        });
        // The restart timer brings it back.
        ASSERT_TRUE(WaitEstablishments(up + 1));
        EXPECT_EQ(WEBSOCKET_STATUS_SUCCESS, mav_confctrl_get_link_status(0));
        if (c.stall) {
            server_.StallLink(*id, false);
        }
    }
    // No conference was bound: none of the closes is reported as a lost
    // conference link, none as refused credentials.
    EXPECT_EQ(0u, CountEvents(CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT));
    EXPECT_EQ(0u, CountEvents(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL));
}

// The module asked to leave: the server's "leave conf judgment" close ends
// the link, nothing restarts it.
TEST_F(WssLinkTest, LeaveJudgmentCloseEndsTheLinkTheModuleLeft)
{
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    // The client may hear of the upgrade before the server lists the link.
    ASSERT_TRUE(server_.WaitForLink(kCtrlPath, kWait).has_value());
    const size_t linksBefore = server_.Links().size();
    uint32_t sn = 0;
    OnWorker([&] {
        link_->UpdateLeaveConfNeedShutDown(1);
        sn = link_->GetCreateSn();
    });
    // The timers are held from here: a restart would show as an arming.
    HoldRetryClock();
    size_t closes = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
    ASSERT_TRUE(server_.CloseLink(server_.Links().back().id, 1000, "leave conf judgment"));
    ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closes + 1));
    OnWorker([&] {
        EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_CONNECT_FAILED), link_->GetLinkStatus());
        EXPECT_EQ(0u, link_->GetLinkId());
        EXPECT_EQ(0u, link_->GetLeaveConfNeedShutDown());
    });
    // Nothing is armed to bring it back, and nothing started it again.
    EXPECT_TRUE(Armings().empty());
    OnWorker([&] { EXPECT_EQ(sn, link_->GetCreateSn()); });
    EXPECT_EQ(linksBefore, server_.Links().size());
    EXPECT_EQ(1u, Ups());
}

// Nothing listens on the first candidate; the link moves down the list.
TEST_F(WssLinkTest, AbsentServerMovesToTheNextCandidate)
{
    // 127.0.0.2 is loopback too, but the server only listens on 127.0.0.1:
    // the control link goes on to the next address of its site.
    OnWorker([&] {
        WssLinkServerParam p{};
        std::strcpy(p.server_addr, "127.0.0.2");
        std::strcpy(p.backup_server_addr, "127.0.0.1");
        p.port = server_.Port();
        link_->ConfigServerParam(&p);
        (void)link_->ConfigAuthParam(kToken, "jwt-secret-value", "confctrl-test/1.0", "device-1");
        (void)link_->ApplyCreateInfo(0);
    });
    WssCreateRequest req{};
    req.reason = WSS_REASON_WORKER;
    req.wsType = WSS_KIND_CONF_CTRL;
    std::strcpy(req.requestId, "req00001");
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET, WSS_KIND_CONF_CTRL, 0, 0, &req,
                                            sizeof(req)));
    ASSERT_TRUE(WaitEstablishments(1));
    OnWorker([&] {
        EXPECT_STREQ("127.0.0.1", link_->GetServerParam().server_addr);
        bool seen = false;
        for (const auto &e : link_->GetBackupServerList()) {
            if (e.addr == "127.0.0.2") {
                seen = true;
                EXPECT_EQ(1u, e.failed) << "the absent address is marked failed";
            }
        }
        EXPECT_TRUE(seen);
    });
    std::lock_guard<std::mutex> g(seenMu_);
    ASSERT_FALSE(establishedAddrs_.empty());
    EXPECT_NE("127.0.0.2", establishedAddrs_.back());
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
    EXPECT_EQ(0u, Ups());
    EXPECT_EQ(0u, CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_ESTABLISH_MSG));
    other.Stop();
}

std::atomic<uint32_t> g_proxyReports{0};
WssProxyErrorRecord g_proxyRecord;
std::mutex g_proxyMu;
void OnProxyError(uint32_t, const void *data, uint32_t len)
{
    std::lock_guard<std::mutex> g(g_proxyMu);
    if (len == sizeof(g_proxyRecord)) {
        std::memcpy(&g_proxyRecord, data, len);
    }
    g_proxyReports.fetch_add(1);
}

// Through the proxy the certificate is still checked against the name; a
// proxy that refuses the credentials (close reason 6) is reported without
// the password and retried on the response ladder.
TEST_F(WssLinkTest, ProxyPathGoesThroughTinyproxy)
{
    confctrl_test::TinyProxy proxy("linkuser", "pr0xy-Pass");
    ASSERT_TRUE(proxy.Start()) << "tinyproxy is needed (scripts/install-deps.sh)";
    ASSERT_EQ(0u, MavRegGlobalCfgCallback(129, &OnProxyError));
    struct Case {
        const char *password;
        bool up;
    } cases[] = {
        {"wrong-Pass", false},
        {"pr0xy-Pass", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password);
        HTTP_S_PROXY_PARAM plain{};
        std::strcpy(plain.server, "127.0.0.1");
        plain.port = proxy.Port();
        std::strcpy(plain.user, "linkuser");
        std::strcpy(plain.password, c.password);
        HTTP_S_ENC_PROXY_PARAM enc{};
        ASSERT_EQ(0u, mav_http_encrypt_proxy_param(&plain, &enc));
        OnWorker([&] { link_->CacheProxyInfo(&enc); });
        g_proxyReports = 0;
        const size_t closes = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
        StartLink("localhost", server_.Port(), 1);
        if (!c.up) {
            ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closes + 1));
            OnWorker([&] {
                EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_CONNECT_FAILED), link_->GetLinkStatus());
                EXPECT_EQ(0u, link_->GetLinkId());
            });
            ASSERT_EQ(1u, g_proxyReports.load());
            {
                std::lock_guard<std::mutex> g(g_proxyMu);
                EXPECT_EQ(6u, g_proxyRecord.reason);
                EXPECT_STREQ("linkuser", g_proxyRecord.proxyUser);
                EXPECT_STREQ("******", g_proxyRecord.proxyPassword);
            }
            // The response ladder tries again, and fails again the same way;
            // the link is let go between two attempts, not during one.
            ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_RSP_PROC, 1));
            ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closes + 2));
            OnWorker([&] { (void)link_->DestroyWssLink(); });
            EXPECT_EQ(0u, Ups());
            continue;
        }
        ASSERT_TRUE(WaitEstablishments(1));
        auto id = server_.WaitForLink(kCtrlPath, kWait);
        ASSERT_TRUE(id.has_value());
        OnWorker([&] { EXPECT_EQ(0u, link_->SendWssData("{\"via\":\"proxy\"}")); });
        ASSERT_TRUE(server_.WaitForTexts(*id, 2, kWait));
        EXPECT_EQ("{\"via\":\"proxy\"}", server_.ReceivedTexts(*id).back());
    }
    (void)MavRegGlobalCfgCallback(129, nullptr);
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
