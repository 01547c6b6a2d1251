// The module's control link against the test conference server over
// loopback TLS, through the module's own table: the walk to an established
// link, the text format on the wire, pushes reaching the worker and the
// rows that read them, and a pending operation expiring on the tick.
#include "wss_link_fixture.h"

#include "solvane_conf_basic.h"

namespace wss_test {
namespace {

TEST_F(WssLinkTest, StartsOnItsThreadWalksTheStatusMachineAndSendsCredentialsInHeaders)
{
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    EXPECT_EQ(WEBSOCKET_STATUS_SUCCESS, mav_confctrl_get_link_status(0));
    // The start-up result found the link creating; the establishment found
    // it connecting, unless it overtook the result (then it was kept).
    auto results = SeenOf(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT);
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(WEBSOCKET_STATUS_CREATEING, results[0].statusBefore);
    EXPECT_EQ(0u, results[0].p2);
    auto est = SeenOf(SOLVANE_E_MSG_TYPE_WEBSOCKET_ESTABLISH_MSG);
    ASSERT_EQ(1u, est.size());
    EXPECT_TRUE(est[0].statusBefore == WEBSOCKET_STATUS_CONNECTING ||
                est[0].statusBefore == WEBSOCKET_STATUS_CREATEING);
    {
        std::lock_guard<std::mutex> g(eventsMu_);
        bool creating = false;
        for (const Event &e : events_) {
            creating = creating || (e.id == 1270 && e.p1 == 1 && e.body == std::string("127.0.0.1", 10));
        }
        EXPECT_TRUE(creating) << "event 1270 with the server address";
    }
    // The client can hear of the upgrade before the server has noted it.
    ASSERT_TRUE(server_.WaitForLink(kCtrlPath, kWait).has_value());
    auto links = server_.Links();
    ASSERT_EQ(1u, links.size());
    const auto &h = links[0].upgrade.headers;
    EXPECT_EQ("/v1/mmc/control/websocket/conn", links[0].upgrade.path);
    EXPECT_EQ(std::string(kToken), h.at("x-auth-token"));
    EXPECT_EQ("jwt-secret-value", h.at("x-jwt-authorization"));
    EXPECT_EQ("req00001", h.at("x-request-id"));
    EXPECT_EQ(std::string::npos, links[0].upgrade.target.find(kToken)) << "no credential in the URL";
}

// A link destroyed while it starts stays down when its establishment comes:
// no new link, and the application is not told it is up.
TEST_F(WssLinkTest, LinkDestroyedWhileStartingStaysDown)
{
    ConfigureLink("127.0.0.1", server_.Port());
    OnWorker([&] {
        WssCreateRequest req{};
        req.reason = WSS_REASON_WORKER;
        req.wsType = WSS_KIND_CONF_CTRL;
        std::snprintf(req.requestId, sizeof(req.requestId), "%s", "req00001");
        EXPECT_EQ(static_cast<uint32_t>(WSS_CREATE_STARTED), link_->CreateWssLink(&req));
        (void)link_->DestroyWssLink();
    });
    ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT, 1));
    ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_ESTABLISH_MSG, 1));
    OnWorker([] {});
    EXPECT_EQ(WEBSOCKET_STATUS_INIT, mav_confctrl_get_link_status(0));
    EXPECT_EQ(1u, CountSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT)) << "no second start-up";
    EXPECT_EQ(0u, Ups());
}

TEST_F(WssLinkTest, TextGoesOutInTheWireFormatAndPushesReachTheWorker)
{
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    auto id = server_.WaitForLink(kCtrlPath, kWait);
    ASSERT_TRUE(id.has_value());

    std::string sequence;
    OnWorker([&] {
        Json::Value head;
        WssLinkManager::FillMsgHeader(head, "MUTE", "ConfControl");
        sequence = head["sequence"].asString();
        Json::Value data;
        data["participantId"] = "p\"1";
        data["isMute"] = true;
        data["a"] = 1;
        OprParam op{};
        op.oprType = 1;
        op.uiTimeout = 5;
        EXPECT_EQ(0u, link_->SendOprMsg(head, data, &op, false));
    });
    ASSERT_EQ(8u, sequence.size());
    // First on the wire: the site detection the server forgot with its last
    // link, re-sent on every establishment.
    ASSERT_TRUE(server_.WaitForTexts(*id, 2, kWait));
    EXPECT_NE(std::string::npos, server_.ReceivedTexts(*id).at(0).find("\"type\" : \"DETECTION\""));
    // Tab-indented stream writer, members in key order, "data" a string.
    std::string expected =
        "{\n\t\"action\" : \"ConfControl\",\n\t\"data\" : \"{\\n\\t\\\"a\\\" : 1,\\n\\t\\\"isMute\\\" : true,"
        "\\n\\t\\\"participantId\\\" : \\\"p\\\\\\\"1\\\"\\n}\",\n\t\"sequence\" : \"" +
        sequence + "\",\n\t\"type\" : \"MUTE\"\n}";
    EXPECT_EQ(expected, server_.ReceivedTexts(*id).at(1));
    OnWorker([&] {
        OprParam out{};
        EXPECT_EQ(1u, WssLink::FindOprParamAndErase(sequence, &out));
        EXPECT_EQ(1u, out.oprType);
    });

    const std::string push = "{\"action\":\"ConfControl\",\"type\":\"NotifyX\",\"data\":\"{}\"}";
    ASSERT_TRUE(server_.Push(*id, push));
    ASSERT_TRUE(WaitTexts(1));
    {
        std::lock_guard<std::mutex> g(seenMu_);
        EXPECT_EQ(push, texts_[0]);
    }
    // The link hands what it received to the rows that read it, with or
    // without a conference: the site-detection answer is one of them.
    AnswerSiteDetection(*id);
    OnWorker([] { EXPECT_EQ(0u, WssLink::HasPendingOprType(0, WSS_OPR_LOCATION_INFO)); });
    std::lock_guard<std::mutex> g(eventsMu_);
    for (const Event &e : events_) {
        if (e.id == CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT) {
            EXPECT_EQ(0u, e.p1);
        }
    }
}

TEST_F(WssLinkTest, UnansweredOperationExpiresOnTheTickExactlyOnce)
{
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitEstablishments(1));
    // The establishment's own report is answered: only the test's is left.
    auto id = server_.WaitForLink(kCtrlPath, kWait);
    ASSERT_TRUE(id.has_value());
    AnswerSiteDetection(*id);
    uint32_t handle = 0;
    OnWorker([&] {
        ConfBasic *conf = solvane_CreateConfBasic(0);
        ASSERT_NE(nullptr, conf);
        handle = conf->uiHandle;
        Json::Value head;
        WssLinkManager::FillMsgHeader(head, "LOCKCONF", "ConfControl");
        OprParam op{};
        op.oprType = 16;
        op.uiHandle = handle;
        op.uiParam1 = 7;
        op.uiTimeout = 2;
        std::strcpy(op.acExtra, "extra");
        EXPECT_EQ(0u, link_->SendOprMsg(head, Json::Value(Json::objectValue), &op, false));
    });
    ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_NOTIFY_CONFOPR, 1));
    // The expiring tick found the map empty and stopped: nothing more can
    // come. A round trip makes sure the worker has finished that tick.
    OnWorker([] { EXPECT_EQ(0u, WssLink::PendingOprCount()); });
    auto n = SeenOf(SOLVANE_E_MSG_TYPE_NOTIFY_CONFOPR);
    ASSERT_EQ(1u, n.size());
    EXPECT_EQ(16u, n[0].p1);
    EXPECT_EQ(handle, n[0].p2);
    EXPECT_EQ(7u, n[0].p3);
    EXPECT_EQ(2u, CountSeen(SOLVANE_E_MSG_TYPE_CONF_OPR_TIMEOUT));
    // The application hears of it once: the lock result with the time-out code.
    auto timeouts = [&] {
        std::lock_guard<std::mutex> g(eventsMu_);
        size_t k = 0;
        for (const Event &e : events_) {
            k += (e.id == 1048 && e.p1 == handle && e.p2 == 414100003u) ? 1 : 0;
        }
        return k;
    };
    for (int i = 0; i < 200 && timeouts() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(1u, timeouts());
    OnWorker([&] { (void)solvane_DestoryConfBasic(handle); });
}

// The application's own requests, through the module's message table: each
// export that destroys the links closes the control link it made.
TEST_F(WssLinkTest, ApplicationRecreatesAndDestroysTheLinkThroughTheModuleTable)
{
    ConfigureLink("127.0.0.1", server_.Port());
    const struct {
        const char *name;
        uint32_t (*destroy)(void);
    } cases[] = {
        {"unsubscribe the conference list", mav_confctrl_unsubscribe_conf_list},
        {"destroy the links", mav_confctrl_destroy_websocket},
    };
    size_t made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0u, mav_confctrl_create_wss_link());
        ASSERT_TRUE(WaitEstablishments(++made));
        EXPECT_EQ(WEBSOCKET_STATUS_SUCCESS, mav_confctrl_get_link_status(0));
        EXPECT_EQ(0u, c.destroy());
        EXPECT_TRUE(WaitStatus(WEBSOCKET_STATUS_INIT));
        // The client may hear of the upgrade before the server lists the
        // link; one link was made, and the destruction made no other.
        ASSERT_TRUE(server_.WaitForLinks(kCtrlPath, made, kWait));
        ASSERT_EQ(made, server_.Links().size());
        // The server sees the link closed.
        bool open = true;
        for (int i = 0; i < 1000 && open; ++i) {
            open = false;
            for (const auto &l : server_.Links()) {
                open = open || l.open;
            }
            if (open) {
                std::this_thread::sleep_for(10ms);
            }
        }
        EXPECT_FALSE(open);
    }
}

}  // namespace
}  // namespace wss_test
