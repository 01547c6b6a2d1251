// Account pushes end to end: the test server pushes them on the management
// link as the management service does, and each reaches the application as
// its event.
#include "join_road_fixture.h"

#include <thread>

#include "../unit/log_capture.h"
#include "confctrl_events.h"
#include "confctrl_types.h"
#include "wss_link.h"

namespace joinroad {
namespace {

// Used twice, in SetUp to name the path to the server and in MngLink to wait for the link on it,
// so both must keep the same text.
constexpr const char *kMngPath = "/v1/usg/wss/websocket";

// Each test starts with MngLink, pushes JSON texts on the link id it returns, then checks the
// events the fixture recorded.
class AccountPushTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // The base runs first, and the path is given to the server before a test body can start
        // the links.
        JoinRoadFixture::SetUp();
        server_.OnLinkPath(kMngPath);
    }

    // The management link up; the server's id of it.
    uint64_t MngLink()
    {
        // The zeroed structure matters to the strncpy calls below: each copies at most size minus
        // one bytes, so the last byte stays the terminator.
        WssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "push-test/1.0", sizeof(p.userAgent) - 1);
        std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
        p.ctrlServer.port = server_.Port();
        // Both server entries point at the same test server and port, so it is the path that tells
        // the management link from the other one.
        std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
        p.mngServer.port = server_.Port();
        EXPECT_EQ(0u, mav_confctrl_start_wss(&p));
        auto id = server_.WaitForLink(kMngPath, kWait);
        EXPECT_TRUE(id.has_value());
        auto end = std::chrono::steady_clock::now() + kWait;
        // The server may know the link before the client has marked it successful, so the client's
        // own status is polled every 5 ms, for kWait at most.
        while (WssLinkGet(WSS_KIND_CONF_MANAGE)->GetLinkStatus() != WEBSOCKET_STATUS_SUCCESS &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
        }
        // Zero stands for no link; the tests stop on it with ASSERT_NE before they push.
        return id.value_or(0);
    }

    // Looks through all recorded events of the id, so order and extra events do not matter.
    // Several pushes share event 1119, and only p1 and p2 tell them apart.
    bool HasEvent(uint32_t id, uint32_t p1, uint32_t p2)
    {
        for (const auto &e : Events(id)) {
            if (e.p1 == p1 && e.p2 == p2) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(AccountPushTest, EachPushReachesTheApplicationAsItsEvent)
{
    const uint64_t link = MngLink();
    ASSERT_NE(link, 0u);
    struct Case {
        const char *text;
        uint32_t event;
        uint32_t p1;
        uint32_t p2;
    };
    // Event 1119 carries the kind of push in p2, for example 6 for DEVICE_RESET and 7 for
    // VMR_RESET. For CONNECTION_TAKEN_OVER p2 is 3 both times, and p1 is 3 with SSO_NOTICE but 0
    // without a sub_event. SWITCH_TO_SINK_MODE must stay the last row, because the test waits for
    // its event.
    const Case cases[] = {
        {R"({"action":"USER_DELETE"})", 1119, 0, 0},
        {R"({"action":"USER_JOIN_THE_CORP"})", 1119, 0, 1},
        {R"({"action":"CONNECTION_TAKEN_OVER","data":{"sub_event":"SSO_NOTICE"}})", 1119, 3, 3},
        {R"({"action":"CONNECTION_TAKEN_OVER","data":{}})", 1119, 0, 3},
        {R"({"action":"DEVICE_RESET"})", 1119, 0, 6},
        {R"({"action":"VMR_RESET"})", 1119, 0, 7},
        {R"({"action":"USER_EVENT","data":{"subEvent":"USER_ENABLE"}})", 1119, 0, 9},
        {R"({"action":"USER_EVENT","data":{"subEvent":"USER_DISABLE"}})", 1119, 0, 10},
        {R"({"action":"CORP_INVITATION_SETTING_CHANGE","data":{"enableInvitation":true,"permissionRule":2}})", 1167,
         1, 2},
        {R"({"action":"CORP_SHARE_VMR_EVENT","data":{"enableShareVmr":1}})", 1168, 0, 0},  // not a bool
        {R"({"action":"SYS_DOMAINNAME_CHG","data":{"srvDomainNameStrategy":"CN"}})", 1182, 0, 0},
        {R"({"action":"CORP_EVENT","data":{"corpType":4}})", 1205, 4, 0},
        {R"({"action":"LINK_SWITCH"})", 1166, 0, 0},
        {R"({"action":"SWITCH_TO_SINK_MODE"})", 1314, 1, 2},
    };
    // All texts are sent before anything is checked, so the single wait for event 1314 covers the
    // whole table as long as pushes are handled in order.
    for (const Case &c : cases) {
        ASSERT_TRUE(server_.Push(link, c.text));
    }
    ASSERT_TRUE(WaitEvent(1314, 1));
    for (const Case &c : cases) {
        EXPECT_TRUE(HasEvent(c.event, c.p1, c.p2)) << c.text;
    }
    // The corporation event is followed by its parameter change.
    EXPECT_EQ(Events(1180).size(), 1u);
}

TEST_F(AccountPushTest, PushesWithBodiesCarryTheirRecords)
{
    const uint64_t link = MngLink();
    ASSERT_NE(link, 0u);
    // Kept in a variable because the text is both pushed and compared with the event body at the
    // end.
    const std::string p2p = R"({"action":"PEER_TO_PEER_TRANSMIT","data":{"x":1}})";
    // Texts that should produce an event are mixed with ones that should not: an unknown
    // sub_event, an unknown property key, broken JSON, a numeric action and an unknown action. The
    // peer-to-peer text comes last, so its event 1259 ends the wait and also shows that the bad
    // texts did not stop the link.
    const char *texts[] = {
        R"({"action":"ZUN_NOTICE","data":{"sub_event":"CONF_NOTICE","event_url":"https://n","corp_subtask_id":"t-1","end_time":1700000000123}})",
        R"({"action":"ZUN_NOTICE","data":{"sub_event":"OTHER"}})",
        R"({"action":"CORP_PARA_REAL_TIME_NOTIFY","data":{"propertyDTOList":[{"propertyKey":"unknown","propertyValue":"1"}]}})",
        R"({"action":"CORP_PARA_REAL_TIME_NOTIFY","data":{"propertyDTOList":[{"propertyKey":"allowGuestStartConf","propertyValue":"true"},{"propertyKey":"joinBeforeHostTime","propertyValue":"15"}]}})",
        R"({"action":"JOIN_CONF_EVENT","data":{"sub_event":"SCAN_JOIN","signature":"sig","conf_id":"123","conf_pwd":"pw"}})",
        R"({"action":"IMAGE_AUDIT","data":{"audit_status":"ACCEPT","action":"REQUERY","file_id":"f-9"}})",
        "not json",
        R"({"action":7})",
        R"({"action":"NOT_A_PUSH"})",
        p2p.c_str(),
    };
    for (const char *t : texts) {
        ASSERT_TRUE(server_.Push(link, t));
    }
    ASSERT_TRUE(WaitEvent(1259, 1));
    auto notices = Events(1119);
    // Two ZUN_NOTICE texts were pushed, but the one with sub_event OTHER must leave no event.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].p2, 4u);
    ASSERT_EQ(notices[0].body.size(), sizeof(CONFCTRL_S_CONF_NOTICE_PUSH));
    CONFCTRL_S_CONF_NOTICE_PUSH n;
    // The body is kept as plain bytes, so it is copied into a real record instead of being cast;
    // the size check above keeps the copy within the body.
    std::memcpy(&n, notices[0].body.data(), sizeof(n));
    EXPECT_STREQ(n.eventUrl, "https://n");
    EXPECT_STREQ(n.corpSubtaskId, "t-1");
    // The value does not fit in 32 bits, so a narrower field on the way would show here.
    EXPECT_EQ(n.endTime, 1700000000123ull);
    EXPECT_EQ(n.subEvent, 3u);

    auto corp = Events(1181);
    // The push with only an unknown key gives no event, hence one and not two.
    ASSERT_EQ(corp.size(), 1u);
    CONFCTRL_S_CORP_PARAM c;
    std::memcpy(&c, corp[0].body.data(), sizeof(c));
    // The properties arrive as strings: "true" becomes 1 and "15" becomes 15. The has flag tells a
    // value that was sent from one that was not, as for the message display time below.
    EXPECT_EQ(c.hasAllowGuestStartConf, 1u);
    EXPECT_EQ(c.allowGuestStartConf, 1u);
    EXPECT_EQ(c.joinBeforeHostTime, 15u);
    EXPECT_EQ(c.hasMessageDisplayTime, 0u);

    CONFCTRL_S_SCAN_JOIN_INFO s;
    ASSERT_EQ(Events(1254).size(), 1u);
    std::memcpy(&s, Events(1254)[0].body.data(), sizeof(s));
    EXPECT_STREQ(s.conf_id, "123");
    EXPECT_STREQ(s.conf_pwd, "pw");

    CONFCTRL_S_IMAGE_AUDIT_RESULT a;
    ASSERT_EQ(Events(1260).size(), 1u);
    std::memcpy(&a, Events(1260)[0].body.data(), sizeof(a));
    EXPECT_STREQ(a.file_id, "f-9");
    // ACCEPT is reported as 1 and REQUERY as 3.
    EXPECT_EQ(a.auditStatus, 1u);
    EXPECT_EQ(a.action, 3u);

    // The application gets the pushed text unchanged plus a terminating zero byte. The comparison
    // covers the length too, so that byte has to be added here.
    EXPECT_EQ(Events(1259)[0].body, p2p + std::string(1, '\0'));
}

TEST_F(AccountPushTest, TheManagementEntryLogsWhatItReceivesAndLetsHeartbeatsPass)
{
    const uint64_t link = MngLink();
    ASSERT_NE(link, 0u);
    LogCapture log;
    struct Case {
        const char *text;
        int level;          // of the line the entry leaves
        const char *line;   // nullptr: no line of its own
        bool unknown;       // logged as an unknown message
        const char *msgId;  // the "msgID" line, nullptr: none
    };
    // Both heartbeat forms must leave neither a line, a warning nor a msgID. In the last row the
    // action is a number, which is logged as a missing action.
    const Case cases[] = {
        {R"({"action":"NotifyConferenceList","msgID":"m-1","confInfos":[]})", MAV_LOG_INFO,
         "[conflist] recv NotifyConferenceList", false, "msgID:m-1 action:NotifyConferenceList"},
        {R"({"action":"ConfManagement","msgID":"m-2","sequence":"nosuch00"})", MAV_LOG_INFO,
         "[conflist] recv confManagement info", false, "msgID:m-2 action:ConfManagement"},
        {R"({"action":"HeartBeat"})", 0, nullptr, false, nullptr},
        {R"({"action":"PONG","data":{"kind":"HeartBeat"}})", 0, nullptr, false, nullptr},
        {R"({"action":"CORP_SERVICE_TP_CHANGE"})", MAV_LOG_DEBUG, "CORP_SERVICE_TP_CHANGE", true, nullptr},
        {R"({"action":5})", MAV_LOG_ERROR, "action is null", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, lines of the previous case would count: the msgID of m-2 would fail the
        // heartbeat that follows it.
        log.Clear();
        ASSERT_TRUE(server_.Push(link, c.text));
        // The account entry sees every text after the management entry.
        OnWorker([] {});
        auto end = std::chrono::steady_clock::now() + kWait;
        // Either line shows that the account entry has seen the text: the first for a usable
        // action, the second for one like the number 5. Since that entry comes second, the
        // management entry's lines are there by then.
        while (!log.Has(MAV_LOG_INFO, "push message action:") && !log.Has(MAV_LOG_ERROR, "invalid action type.") &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
        }
        if (c.line != nullptr) {
            EXPECT_TRUE(log.Has(c.level, c.line));
        }
        // Compared with the flag in both directions, so an unwanted warning fails as much as a
        // missing one.
        EXPECT_EQ(c.unknown, log.Has(MAV_LOG_WARN, "[conflist] Notify unknow msg: "));
        EXPECT_EQ(c.msgId != nullptr, log.Has(MAV_LOG_INFO, "msgID:"));
        if (c.msgId != nullptr) {
            EXPECT_TRUE(log.Has(MAV_LOG_INFO, c.msgId));
        }
    }
    // The management entry logs this action as unknown, yet the application still gets its event.
    EXPECT_TRUE(HasEvent(CONFCTRL_E_EVT_RECV_CORP_SERVICE_TP_CHANGE, 0, 0));
}

}  // namespace
}  // namespace joinroad
