// Link orchestration through the exports and the module's own table: reset,
// raw text on the management link, the management server name, a network
// change and a proxy change, against the test conference server.
#include "join_road_fixture.h"

#include <map>
#include <thread>

#include "../unit/log_capture.h"
#include "confctrl_error.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "mav_track_dns.h"
#include "wss_link_conf_ctrl.h"

namespace joinroad {
namespace {

// Drives the control and management links through exported calls and through handlers from the
// module's message table, then checks link status, the server's record of links and texts, log
// lines and track entries. Many tests script the join answer, bring both links up with StartBoth,
// act, and then poll, because links come up and close asynchronously. Module values such as the
// address list and the token are read inside OnWorker, so that the read takes its turn with the
// module's own work. Configuration items and the DNS buffer outlive a single call, so the order of
// steps within a test matters.
constexpr const char *kMngPath = "/v1/usg/wss/websocket";

class LinkOrchestrationTest : public JoinRoadFixture {
protected:
    // The management path is registered before a test can start a link, since StartBoth waits for
    // a handshake on it.
    void SetUp() override
    {
        JoinRoadFixture::SetUp();
        server_.OnLinkPath(kMngPath);
    }
    // Empties the DNS buffer so that addresses seeded by one test do not answer lookups in the
    // next.
    void TearDown() override
    {
        DnsClearIpBuffer();
        JoinRoadFixture::TearDown();
    }

    // Control and management link up, the management link without probe.
    void StartBoth()
    {
        // Zeroed first, and each copy below stops one byte short of its field, so the strings stay
        // terminated whatever their length.
        WssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "orchestration-test/1.0", sizeof(p.userAgent) - 1);
        std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
        // Both roles name the same host and port; the server tells the two links apart by their
        // path.
        p.ctrlServer.port = server_.Port();
        std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
        p.mngServer.port = server_.Port();
        // A return of 0 says that the start was accepted, not that a link is up, hence the waits
        // that follow.
        ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
        // The server's view and the module's are checked apart: here the handshake has arrived,
        // below the module has taken note of its success.
        ASSERT_TRUE(server_.WaitForLink(TestConfControl::kPath, kWait).has_value());
        ASSERT_TRUE(WaitStatus(WSS_KIND_CONF_MANAGE, WEBSOCKET_STATUS_SUCCESS));
        ASSERT_TRUE(WaitStatus(WSS_KIND_CONF_CTRL, WEBSOCKET_STATUS_SUCCESS));
    }

    // Samples the status every 10 ms until it matches or kWait has passed. A status held for less
    // than one sleep can be missed, so wait for states that last.
    bool WaitStatus(uint32_t kind, uint32_t status)
    {
        auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            if (WssLinkGet(kind)->GetLinkStatus() == status) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Both counts must be zero in the same pass, so one link closing ahead of the other does not
    // end the wait.
    bool WaitNoOpenLinks()
    {
        auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            if (OpenLinks(TestConfControl::kPath) == 0 && OpenLinks(kMngPath) == 0) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // The first row with the type wins, and nullptr comes back when no row has it, so check before
    // calling. It serves tests that run a handler inside a worker turn of their own, together with
    // the set-up and the checks around it.
    static ConfCtrlMsgHandler RowHandler(uint32_t msgType)
    {
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
        for (uint32_t i = 0; i < n; ++i) {
            if (table[i].msgType == msgType) {
                return table[i].handler;
            }
        }
        return nullptr;
    }
};

// The reset is judged from both sides: no open link remains on either path, and each link object
// is back at WEBSOCKET_STATUS_INIT, not at some closed or failed status.
TEST_F(LinkOrchestrationTest, ResetClosesBothLinksAndLeavesThemIdle)
{
    AnswerJoin();
    StartBoth();
    ASSERT_EQ(0u, mav_confctrl_destory_wss_and_set_status());
    EXPECT_TRUE(WaitNoOpenLinks());
    OnWorker([] {
        EXPECT_EQ(WssLinkGet(WSS_KIND_CONF_CTRL)->GetLinkStatus(), WEBSOCKET_STATUS_INIT);
        EXPECT_EQ(WssLinkGet(WSS_KIND_CONF_MANAGE)->GetLinkStatus(), WEBSOCKET_STATUS_INIT);
    });
}

// Equality with the string handed in shows that no envelope, reordering or escaping is added on
// the way. The control link's texts are then searched for the same string to show that it took one
// road.
TEST_F(LinkOrchestrationTest, RawTextGoesUnchangedOnTheManagementLink)
{
    AnswerJoin();
    StartBoth();
    // StartBoth does not hand back link ids, and received texts are kept per link, so both ids are
    // fetched here.
    auto mng = server_.WaitForLink(kMngPath, kWait);
    ASSERT_TRUE(mng.has_value());
    auto ctrl = server_.WaitForLink(TestConfControl::kPath, kWait);
    ASSERT_TRUE(ctrl.has_value());
    const std::string text = "{\"action\":\"Raw\",\"n\":1}";
    ASSERT_EQ(0u, mav_confctrl_send_msg_to_controller(text.c_str()));
    // The text arrives later than the export returns. Without this wait back() could be called on
    // an empty list, which is undefined.
    ASSERT_TRUE(server_.WaitForTexts(*mng, 1, kWait));
    EXPECT_EQ(server_.ReceivedTexts(*mng).back(), text);
    // Other traffic on the control link is allowed; a copy of this text is what fails.
    for (const std::string &t : server_.ReceivedTexts(*ctrl)) {
        EXPECT_NE(t, text);
    }

    // A body that is no text is refused by the handler, nothing sent.
    const char noText[3] = {'a', 'b', 'c'};
    // The length of 3 covers three letters and no zero byte, so nothing inside the body ends the
    // string.
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_SEND_MSG_TO_CONTROLLER, 0, noText, sizeof(noText)), CONFCTRL_ERR_PARAM);
}

// The buffer is seeded by hand, so the lookup result is known: two addresses, joined with ';' in
// the order they were set. Changing the buffer under a name already set then tells a kept list
// from a fresh lookup.
TEST_F(LinkOrchestrationTest, UsgServerNameIsResolvedOnceIntoTheAddressList)
{
    ASSERT_EQ(0u, DnsSetIpBuffer("usg.orchestration.test", {"10.1.0.1", "10.1.0.2"}));
    ASSERT_EQ(0u, mav_confctrl_set_usg_server("usg.orchestration.test", 22));
    std::string list;
    OnWorker([&] { list = solvane_GetUsgServerList(); });
    EXPECT_EQ(list, "10.1.0.1;10.1.0.2");

    // The same name again is not looked up: a changed cache does not show.
    ASSERT_EQ(0u, DnsSetIpBuffer("usg.orchestration.test", {"10.9.9.9"}));
    struct Case {
        const char *name;
        const char *text;
        int32_t takeover;
        uint32_t expected;
        const char *list;
    } cases[] = {
        {"same name", "usg.orchestration.test", 0, 0u, "10.1.0.1;10.1.0.2"},
        {"empty name", "", 0, 0u, "10.1.0.1;10.1.0.2"},
        {"local takeover", "usg2.orchestration.test", 1, 1u, "10.1.0.1;10.1.0.2"},
        {"null", nullptr, 0, 1u, "10.1.0.1;10.1.0.2"},
    };
    for (const Case &c : cases) {
        // Set for each row, so the takeover value of the third row does not reach the null row.
        MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, c.takeover);
        // The length counts the terminating zero: the empty name is a body of one byte, which sets
        // it apart from the null row with length 0.
        uint32_t len = c.text != nullptr ? static_cast<uint32_t>(std::strlen(c.text) + 1) : 0;
        EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_SET_USG_SERVER, 0, c.text, len), c.expected) << c.name;
        OnWorker([&] { list = solvane_GetUsgServerList(); });
        EXPECT_EQ(list, c.list) << c.name;
    }
    // The last row already leaves 0 behind; setting it again keeps the steps below independent of
    // the table's order.
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0);
    // A text that does not end inside its body is not read.
    const char cut[4] = {'u', 's', 'g', '3'};
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_SET_USG_SERVER, 0, cut, sizeof(cut)), 1u);
    // A new name is looked up.
    ASSERT_EQ(0u, DnsSetIpBuffer("usg4.orchestration.test", {"10.4.0.1"}));
    ASSERT_EQ(0u, mav_confctrl_set_usg_server("usg4.orchestration.test", 23));
    OnWorker([&] { list = solvane_GetUsgServerList(); });
    // The new address stands alone, so a new name replaces the old list and does not add to it.
    EXPECT_EQ(list, "10.4.0.1");
}

// The delay of 600000 is long enough that the timers do not run out during the test. Ids found at
// zero afterwards are therefore the handler's work.
TEST_F(LinkOrchestrationTest, NetworkChangeStopsTheArmedRetries)
{
    const uint32_t handle = Joined();
    ASSERT_NE(handle, 0u);
    ConfCtrlMsgHandler handler = RowHandler(SOLVANE_E_MSG_TYPE_IP_CHANGED_NOTIFY);
    ASSERT_NE(handler, nullptr);
    LogCapture log;
    // Armed and handled in one worker turn, so that no other message of the
    // link moves the timers in between.
    OnWorker([&] {
        ConfBasic *record = solvane_GetConfBasicByHandle(handle);
        ASSERT_NE(record, nullptr);
        // The join may have left a timer on the record. One is created only if there is none, so
        // that an existing id is not overwritten and lost.
        if (record->subscribeRetryTimer == 0) {
            record->subscribeRetryTimer = DRAV_CreateRelTimerM([](uintptr_t) {}, DRAV_TIMER_ONCE, "test retry");
        }
        // Zero is also the value expected after the stop, so without this check a failed creation
        // would let the test pass with no timer at all.
        ASSERT_NE(record->subscribeRetryTimer, 0u);
        ASSERT_EQ(0u, DRAV_StartRelTimer(record->subscribeRetryTimer, 600000, handle));
        WssLinkConfCtrl &ctrl = WssLinkConfCtrl::GetInstance();
        ctrl.StartNoRspRetryTimer(600000, "");
        // Shows that the link's retry was really armed; otherwise the zero checked below would
        // prove nothing.
        ASSERT_NE(ctrl.GetNoRspIndex(), 0u);
        EXPECT_EQ(handler(handle, 0, 0, nullptr, 0), 0u);
        EXPECT_EQ(record->subscribeRetryTimer, 0u);
        EXPECT_EQ(ctrl.GetNoRspIndex(), 0u);
        EXPECT_EQ(ctrl.GetRetryTimes(), 0u);
    });
    EXPECT_TRUE(log.Has(MAV_LOG_INFO, "StopNoRspRetryTimer"));
    // An unknown handle only stops the link's timers.
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_IP_CHANGED_NOTIFY, 0xdead, nullptr, 0), 0u);
    // The export posts it.
    log.Clear();
    // The capture was cleared just before, so the line found below comes from the export's message
    // and not from the direct calls above.
    ASSERT_EQ(0u, mav_confctrl_ip_changed(handle));
    // An empty turn as a barrier: once it has run, the message posted before it has been handled.
    OnWorker([] {});
    EXPECT_TRUE(log.Has(MAV_LOG_INFO, "solvane_ProcIpChangedNotify,need to stop retry timer"));
}

TEST_F(LinkOrchestrationTest, ProxyChangeRecreatesBothLinksOnTheRegionsServers)
{
    AnswerJoin();
    StartBoth();
    // Taken before the change, so that growth beyond it stands for new handshakes.
    const size_t ctrlLinks = server_.Links().size();
    RegionParam region{};
    std::strncpy(region.regionName, "region-b", sizeof(region.regionName) - 1);
    std::strncpy(region.confCtrlServer.server_addr, "localhost", sizeof(region.confCtrlServer.server_addr) - 1);
    region.confCtrlServer.port = server_.Port();
    std::strncpy(region.confMngServer.server_addr, "localhost", sizeof(region.confMngServer.server_addr) - 1);
    region.confMngServer.port = server_.Port();
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET_BY_PROXY_CHANGE, 0, &region, sizeof(region)), 0u);
    // Both links come up again on the region's servers.
    EXPECT_TRUE(server_.WaitForLinks(kMngPath, 2, kWait));
    // The wait above asks for two links on the management path, the one from StartBoth and its
    // successor, so the old link's success alone does not satisfy this part.
    EXPECT_TRUE(WaitStatus(WSS_KIND_CONF_MANAGE, WEBSOCKET_STATUS_SUCCESS));
    EXPECT_GT(server_.Links().size(), ctrlLinks);
    SolvaneServerAddr ctrl{};
    SolvaneServerAddr mng{};
    OnWorker([&] {
        solvane_GetCtrlServer(&ctrl);
        solvane_GetMngServer(&mng);
    });
    EXPECT_STREQ(ctrl.server_addr, "localhost");
    EXPECT_STREQ(mng.server_addr, "localhost");

    // No record, or one too short: refused, nothing changed.
    LogCapture log;
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET_BY_PROXY_CHANGE, 0, nullptr, 0), 1u);
    // Eight bytes are fewer than the record has, so it is refused by its length although the
    // pointer leads to a complete record.
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET_BY_PROXY_CHANGE, 0, &region, 8), 1u);
    EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "param is null"));
}

// With both server addresses empty the start returns 1, yet the token is already stored by then.
// Storing must therefore stay ahead of the check for a server.
TEST_F(LinkOrchestrationTest, TokenIsTakenEvenWhenNoServerIsGiven)
{
    WssStartParam p{};
    std::strncpy(p.token, "tok-without-server-7", sizeof(p.token) - 1);
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_START_WSS, 0, &p, sizeof(p)), 1u);
    std::string token;
    OnWorker([&] { token = solvane_GetAuthToken(); });
    EXPECT_EQ(token, "tok-without-server-7");
}

TEST_F(LinkOrchestrationTest, ConfiguredManagementAddressesUseTheirOwnPort)
{
    // The management server's own port answers nothing; the configured
    // address list carries the port that does.
    WssStartParam p{};
    std::strncpy(p.token, kToken, sizeof(p.token) - 1);
    std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
    p.mngServer.port = 1;
    std::strncpy(p.websocketUri.server_addr, "127.0.0.1", sizeof(p.websocketUri.server_addr) - 1);
    p.websocketUri.port = server_.Port();
    ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
    EXPECT_TRUE(server_.WaitForLink(kMngPath, kWait).has_value());
    EXPECT_TRUE(WaitStatus(WSS_KIND_CONF_MANAGE, WEBSOCKET_STATUS_SUCCESS));
    uint16_t port = 0;
    OnWorker([&] { port = WssLinkGet(WSS_KIND_CONF_MANAGE)->GetServerParam().configuredUriPort; });
    EXPECT_EQ(port, server_.Port());
}

// The upgrade headers of the newest link on a path.
std::map<std::string, std::string> UpgradeHeaders(const confctrl_test::TestConfServer &server, const std::string &path)
{
    std::map<std::string, std::string> h;
    // Later matches overwrite earlier ones, so the last link listed for the path wins. An empty
    // map means that no link used the path.
    for (const auto &l : server.Links()) {
        if (l.upgrade.path == path) {
            h = l.upgrade.headers;
        }
    }
    return h;
}

TEST_F(LinkOrchestrationTest, AuthExtensionGoesToTheControlLinkOnly)
{
    const char ext[] = "ext-ok-15-chars";  // the most the item may hold
    // The header travels in the upgrade request, so the item must be set before the links start.
    // sizeof counts 15 characters and the zero, 16 bytes in all.
    ASSERT_EQ(0u, MavSetGlobalCfg(MAV_CFG_ITEM_AUTH_EXT, ext, sizeof(ext)));
    AnswerJoin();
    StartBoth();
    auto ctrl = UpgradeHeaders(server_, TestConfControl::kPath);
    ASSERT_TRUE(ctrl.count("x-auth-ext") != 0);
    EXPECT_EQ(ctrl.at("x-auth-ext"), ext);
    // An unknown path would also give a count of 0; StartBoth has already waited for the
    // management link, so this zero is about the header.
    EXPECT_EQ(UpgradeHeaders(server_, kMngPath).count("x-auth-ext"), 0u);
}

// The refusal comes late: storing the oversized item returns 0 and so does the start of the link.
// The log line is what tells of it, and the link comes up all the same.
TEST_F(LinkOrchestrationTest, AuthExtensionThatDoesNotFitIsRefusedAloud)
{
    // len is what the setter is told, with or without the zero. Sixteen characters fail as 17 and
    // as 16, so leaving out the zero does not gain a character.
    struct Case {
        const char *name;
        std::string value;
        uint32_t len;
    } cases[] = {
        {"sixteen characters and the zero", "ext-too-long-16c", 17},
        {"sixteen characters, no zero", "ext-too-long-16c", 16},
        {"far too long", std::string(300, 'e'), 301},
    };
    for (const Case &c : cases) {
        LogCapture log;
        ASSERT_EQ(0u, MavSetGlobalCfg(MAV_CFG_ITEM_AUTH_EXT, c.value.c_str(), c.len)) << c.name;
        ConfCtrlWssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
        p.ctrlServer.port = server_.Port();
        // This test starts control links alone, so the count over all paths can serve as the count
        // for the control path. Earlier rows are included in it.
        const size_t before = server_.Links().size();
        EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_START_CONFCTRL_WSS, 0, &p, sizeof(p)), 0u) << c.name;
        EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "auth ext param does not fit")) << c.name;
        // Never cut to what fits.
        ASSERT_TRUE(server_.WaitForLinks(TestConfControl::kPath, before + 1, kWait)) << c.name;
        auto h = UpgradeHeaders(server_, TestConfControl::kPath);
        // The header may be absent; if it is there, it must not be the first 15 characters, which
        // for the first row would be "ext-too-long-16".
        if (h.count("x-auth-ext") != 0) {
            EXPECT_NE(h.at("x-auth-ext"), c.value.substr(0, 15)) << c.name;
        }
    }
    // Unset: no line.
    LogCapture log;
    ASSERT_EQ(0u, MavSetGlobalCfg(MAV_CFG_ITEM_AUTH_EXT, nullptr, 0));
    ConfCtrlWssStartParam p{};
    std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
    p.ctrlServer.port = server_.Port();
    EXPECT_EQ(CallRow(SOLVANE_E_MSG_TYPE_START_CONFCTRL_WSS, 0, &p, sizeof(p)), 0u);
    // An unset item is not mistaken for one that does not fit.
    EXPECT_FALSE(log.Has(MAV_LOG_ERROR, "auth ext param does not fit"));
}

TEST_F(LinkOrchestrationTest, ControlLinkResponseRetryIsReportedAndStartUpLeavesItsAnalysisLine)
{
    // Capturing has to begin before StartLinks, because the line is written during the start.
    LogCapture log;
    AnswerJoin();
    StartLinks();
    // The start-up of the control link leaves its line for the log analysis.
    EXPECT_TRUE(log.Has(MAV_LOG_INFO, "[req:]WSClient_StartUp success. SubscribeConfCtrl uiWebSocketLinkId: "));
    // Retries are armed on the worker only: one turn sees them alone.
    char last[128] = {0};
    OnWorker([&] {
        const uint64_t before = Track_TestGetCount("track_websocket_retry");
        WssLinkGet(WSS_KIND_CONF_MANAGE)->StartRspRetryTimer();
        // Stopped within the same turn, so the retry itself does not run and only the arming can
        // be counted.
        WssLinkGet(WSS_KIND_CONF_MANAGE)->StopRspRetryTimer();
        EXPECT_EQ(Track_TestGetCount("track_websocket_retry"), before);
        WssLinkConfCtrl::GetInstance().StartRspRetryTimer();
        WssLinkConfCtrl::GetInstance().StopRspRetryTimer();
        EXPECT_EQ(Track_TestGetCount("track_websocket_retry"), before + 1);
        EXPECT_EQ(Track_TestGetLast("track_websocket_retry", last, sizeof(last)), 0u);
    });
    // rfind from position 0 is a prefix test; the delay that follows is left open.
    EXPECT_EQ(std::string(last).rfind("link 0 kind 4 delay ", 0), 0u) << last;
}

// 1002 gives no report and 1003 gives one, which fixes the lower bound. The number after "mgmt"
// follows the link kind, 0 for control, 1 for management and 5 for TTS, and empty op and seq leave
// the double blanks.
TEST_F(LinkOrchestrationTest, StartUpValuesFrom1003AreReportedAsStartUpErrorsOfTheirLink)
{
    const ConfCtrlMsgHandler handler = RowHandler(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT);
    ASSERT_NE(handler, nullptr);
    struct Case {
        uint32_t kind;
        uint32_t value;
        const char *report;  // nullptr: none
    } cases[] = {
        {WSS_KIND_CONF_CTRL, 1002, nullptr},
        {WSS_KIND_CONF_CTRL, 1003, "mgmt 0 kind 5 op  seq  result 1003: "},
        {WSS_KIND_CONF_MANAGE, 4000, "mgmt 1 kind 5 op  seq  result 4000: "},
        {WSS_KIND_TTS, 1003, "mgmt 5 kind 5 op  seq  result 1003: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // A failed start-up of no current creation: nothing else happens.
        WssStartupResult res{};
        res.info.wsType = c.kind;
        // The handler returns 1 in each row because this number belongs to no current creation,
        // whether or not the value is reported.
        res.createSn = 0xFFFFFFFFu;
        char last[128] = {0};
        uint64_t before = 0;
        uint64_t after = 0;
        // Both counts are taken around the call in one turn, so reports caused by other messages
        // stay out of the difference.
        OnWorker([&] {
            before = Track_TestGetCount("track_websocket_error");
            EXPECT_EQ(handler(c.kind, 1, c.value, &res, sizeof(res)), 1u);
            after = Track_TestGetCount("track_websocket_error");
            (void)Track_TestGetLast("track_websocket_error", last, sizeof(last));
        });
        EXPECT_EQ(after - before, c.report != nullptr ? 1u : 0u);
        if (c.report != nullptr) {
            EXPECT_STREQ(last, c.report);
        }
    }
}

}  // namespace
}  // namespace joinroad
