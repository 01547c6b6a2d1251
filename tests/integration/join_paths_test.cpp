// The side paths of the join road through the public API against the test
// conference server: the nearby media node the join carries, leaving by
// rejoin and with handle 0, the webinar join with its own heartbeat and
// leave, the audience's media report, the conference ended in a heartbeat
// answer, and the delayed leave.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "confctrl_events.h"
#include "join_road_fixture.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "solvane_heartbeat.h"

namespace {

using namespace joinroad;

std::atomic<uint32_t> g_probe{0};
void Probe(uintptr_t) { g_probe.fetch_add(1); }

std::mutex g_logMu;
std::vector<std::string> g_logLines;
void OnLog(int, const char *, const char *, const char *text, void *)
{
    std::lock_guard<std::mutex> g(g_logMu);
    g_logLines.push_back(text);
}

class JoinPathsTest : public JoinRoadFixture {
protected:
    void TearDown() override
    {
        MavLogSetSink(nullptr, nullptr);
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        JoinRoadFixture::TearDown();
    }

    // The server's answer to a webinar join: the usual members.
    void AnswerWebinarJoin()
    {
        TestConfControl::Answer a;
        a.extra = TestConfControl::JoinAnswerData(kConfId, kOwnPid);
        control_.SetAnswer("JOIN_LIVE_WEBINAR", a);
    }

    uint32_t JoinWith(const CONFCTRL_S_JOIN_CONF_PARAM &j)
    {
        const size_t before = Events(1109).size();
        EXPECT_EQ(0u, mav_confctrl_join_conf(&j));
        EXPECT_TRUE(WaitEvent(1109, before + 1));
        auto ev = Events(1109);
        return ev.size() > before ? ev.back().p1 : 0;
    }

    static CONFCTRL_S_JOIN_CONF_PARAM JoinParam()
    {
        CONFCTRL_S_JOIN_CONF_PARAM j{};
        std::strncpy(j.confId, kConfId, sizeof(j.confId) - 1);
        std::strncpy(j.nickName, "Ada", sizeof(j.nickName) - 1);
        return j;
    }

    bool HasRecord(uint32_t handle)
    {
        bool has = false;
        OnWorker([&] { has = solvane_GetConfBasicByHandle(handle) != nullptr; });
        return has;
    }

    // Commands sent since the n-th one, in order.
    std::vector<std::string> TypesSince(size_t n)
    {
        std::vector<std::string> out;
        auto all = control_.Commands();
        for (size_t i = n; i < all.size(); ++i) {
            out.push_back(all[i].type.empty() ? all[i].action : all[i].type);
        }
        return out;
    }

    // What was sent before this marker has reached the server when it has.
    void Marker()
    {
        const size_t n = control_.CommandsOf("Marker").size();
        OnWorker([] { (void)WssLinkGet(WSS_KIND_CONF_CTRL)->SendWssData("{\"action\":\"Marker\"}"); });
        ASSERT_TRUE(control_.WaitForCommand("Marker", n + 1, kWait));
    }
};

// The RTC media name of the last detection goes first, with the RTC node as
// "detectName"; without one, the nearby media node given at the start.
TEST_F(JoinPathsTest, JoinCarriesTheRtcNamesOfTheSiteDetection)
{
    MavLogSetSink(OnLog, nullptr);
    AnswerJoin();
    StartLinks();
    struct Case {
        const char *detection;  // reported before the join; null: none
        const char *nearby;     // the start's nearby media node; null: none
        const char *wantNearby; // "": no member
        const char *wantDetect; // "": no member
    } cases[] = {
        {nullptr, nullptr, "", ""},
        {nullptr, "start-node", "start-node", ""},
        {"rtc_detect:media-a::node-a", nullptr, "media-a", "node-a"},
        {"rtc_detect:media-b", nullptr, "media-b", ""},
        // A detection that names no RTC media leaves the start's node.
        {"rtc_detect:::node-c", nullptr, "start-node", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.detection != nullptr ? c.detection : "no detection");
        if (c.nearby != nullptr) {
            WssStartParam p{};
            std::strncpy(p.token, kToken, sizeof(p.token) - 1);
            std::strncpy(p.nearbyMediaNodeName, c.nearby, sizeof(p.nearbyMediaNodeName) - 1);
            std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
            p.ctrlServer.port = server_.Port();
            ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
        }
        if (c.detection != nullptr) {
            const size_t n = control_.CommandsOf("DETECTION").size();
            ASSERT_EQ(0u, mav_confctrl_report_site_detect_result(c.detection));
            ASSERT_TRUE(control_.WaitForCommand("DETECTION", n + 1, kWait));
        }
        {
            std::lock_guard<std::mutex> g(g_logMu);
            g_logLines.clear();
        }
        ASSERT_NE(0u, Join());
        const Json::Value d = control_.CommandsOf("JOIN_RTC_CONF").back().data;
        if (c.wantNearby[0] != '\0') {
            EXPECT_EQ(c.wantNearby, d["nearbyMediaNodeName"].asString());
        } else {
            EXPECT_FALSE(d.isMember("nearbyMediaNodeName"));
        }
        if (c.wantDetect[0] != '\0') {
            EXPECT_EQ(c.wantDetect, d["detectName"].asString());
        } else {
            EXPECT_FALSE(d.isMember("detectName"));
        }
        // The log line of the join names the RTC names (masked as private
        // texts are): present exactly when they are sent.
        std::lock_guard<std::mutex> g(g_logMu);
        bool found = false;
        for (const auto &l : g_logLines) {
            if (l.find("join_rtc_conf") == std::string::npos) {
                continue;
            }
            found = true;
            const bool media = c.detection != nullptr && std::strcmp(c.wantNearby, "start-node") != 0;
            EXPECT_EQ(media, l.find("rtcMediaName:,") == std::string::npos) << l;
            EXPECT_EQ(c.wantDetect[0] != '\0', l.find("nodeName:,") == std::string::npos) << l;
        }
        EXPECT_TRUE(found);
    }
}

// A leave by rejoin sends no leave, and the next join asks the server to
// avoid the media server of the conference left; a leave with handle 0
// drops every record and sends nothing either.
TEST_F(JoinPathsTest, LeavesThatSendNothing)
{
    // The avoid list outlives the module's shut-down (it ages out on its
    // own): a media server of this run alone.
    static int run = 0;
    const std::string mmr = "mmr-rejoin-" + std::to_string(++run);
    TestConfControl::Answer a;
    a.extra = TestConfControl::JoinAnswerData(kConfId, kOwnPid);
    a.extra["signatureInfo"]["mmrID"] = mmr;
    control_.SetAnswer("JOIN_RTC_CONF", a);
    StartLinks();
    uint32_t handle = Join();
    ASSERT_NE(0u, handle);
    auto avoided = [&](const Json::Value &d) {
        size_t n = 0;
        for (Json::ArrayIndex i = 0; d["faultMmrList"].isArray() && i < d["faultMmrList"].size(); ++i) {
            n += d["faultMmrList"][i].asString() == mmr ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(0u, avoided(control_.CommandsOf("JOIN_RTC_CONF").back().data));
    struct Case {
        const char *name;
        bool byRejoin;
        bool handleZero;
    } cases[] = {
        {"by rejoin", true, false},
        {"with handle 0", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // What the join itself sent is in before the count.
        Marker();
        const size_t sent = control_.Commands().size();
        CONFCTRL_S_LEAVE_CONF_PARAM leave{};
        leave.handle = c.handleZero ? 0 : handle;
        leave.isLeaveByRejoin = c.byRejoin ? 1 : 0;
        ASSERT_EQ(0u, mav_confctrl_leave_conf(&leave));
        Marker();
        EXPECT_EQ((std::vector<std::string>{"Marker"}), TypesSince(sent));
        EXPECT_FALSE(HasRecord(handle));
        OnWorker([] { EXPECT_EQ(0u, solvane_IsConfBasicInUse()); });
        handle = Join();
        ASSERT_NE(0u, handle);
        // The media server left by rejoin stays on the avoid list of the
        // joins that follow for a while.
        EXPECT_EQ(1u, avoided(control_.CommandsOf("JOIN_RTC_CONF").back().data));
    }
}

// The webinar audience joins with JOIN_LIVE_WEBINAR, keeps its own heartbeat
// and leaves with LeaveLiveWebinar; its media report is the media notify
// alone.
TEST_F(JoinPathsTest, WebinarJoinHasItsOwnHeartbeatAndLeave)
{
    solvane_SetRtcHeartbeatPeriodForTest(100);
    AnswerWebinarJoin();
    StartLinks();
    CONFCTRL_S_JOIN_CONF_PARAM j = JoinParam();
    j.isWebinar = 1;
    uint32_t handle = JoinWith(j);
    ASSERT_NE(0u, handle);
    EXPECT_EQ(0u, Events(1109).back().p2);
    EXPECT_TRUE(control_.CommandsOf("JOIN_RTC_CONF").empty());
    ASSERT_EQ(1u, control_.CommandsOf("JOIN_LIVE_WEBINAR").size());
    EXPECT_EQ(kConfId, control_.CommandsOf("JOIN_LIVE_WEBINAR")[0].data["conferenceID"].asString());
    ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat_3L", 2, kWait));
    EXPECT_TRUE(control_.CommandsOf("ConfHeartBeat").empty());
    // Its heartbeat is answered like the RTC one.
    ASSERT_TRUE(WaitEvent(1253, 1));
    EXPECT_EQ(handle, Events(1253)[0].p1);

    // The audience joins the media only.
    CONFCTRL_S_JOIN_DEVICE_INFO dev{};
    dev.audioState = 1;
    size_t sent = control_.Commands().size();
    ASSERT_EQ(0u, mav_confctrl_report_join_mmrmedia(handle, &dev));
    ASSERT_TRUE(control_.WaitForCommand("JoinMmrMediaNotify", 1, kWait));
    EXPECT_TRUE(control_.CommandsOf("JoinConfNotify").empty());
    auto media = control_.CommandsOf("JoinMmrMediaNotify")[0];
    EXPECT_EQ("LocalNotify", media.action);

    CONFCTRL_S_LEAVE_CONF_PARAM leave{};
    leave.handle = handle;
    ASSERT_EQ(0u, mav_confctrl_leave_conf(&leave));
    ASSERT_TRUE(control_.WaitForCommand("LeaveLiveWebinar", 1, kWait));
    EXPECT_EQ(kConfId, control_.CommandsOf("LeaveLiveWebinar")[0].data["conferenceID"].asString());
    EXPECT_TRUE(control_.CommandsOf("LeaveConfNotify").empty());
    EXPECT_FALSE(HasRecord(handle));
    // The record's heartbeat went with it.
    sent = control_.CommandsOf("ConfHeartBeat_3L").size();
    g_probe = 0;
    uint32_t probe = DRAV_CreateRelTimerM(Probe, 0, "probe");
    ASSERT_NE(0u, probe);
    ASSERT_EQ(0u, DRAV_StartRelTimer(probe, 100, 0));
    for (int i = 0; i < 1000 && g_probe.load() < 5; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    (void)DRAV_FreeRelTimer(probe);
    Marker();
    EXPECT_EQ(sent, control_.CommandsOf("ConfHeartBeat_3L").size());
}

// The server tells in a heartbeat answer that the conference has ended: the
// application hears the end with the server's code, the record goes, and
// no state notice follows for that answer.
TEST_F(JoinPathsTest, ConferenceEndedInAHeartbeatAnswer)
{
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    AnswerWith("ConfHeartBeat", 11070005);
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_HANDSHAKE_TIMER, handle, 0, 0, nullptr, 0));
    ASSERT_TRUE(WaitEvent(1030, 1));
    auto end = Events(1030);
    EXPECT_EQ(handle, end[0].p1);
    EXPECT_EQ(static_cast<uint32_t>(HEARTBEAT_CONF_ENDED), end[0].p2);
    EXPECT_FALSE(HasRecord(handle));
    DrainEvents();
    EXPECT_TRUE(Events(1253).empty());
}

// The delayed leave: the end the server announced reaches the application
// as event 1022 with the record's end information, then the record goes.
TEST_F(JoinPathsTest, DelayedLeavePostsTheEndAndDropsTheRecord)
{
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    OnWorker([&] {
        ConfBasic *r = solvane_GetConfBasicByHandle(handle);
        ASSERT_NE(nullptr, r);
        r->endIndParam = 7;
        r->endInfo.result = 414100099u;
    });
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DELAY_LEAVE_CONF, handle, 0, 0, nullptr, 0));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_END_CONF_IND, 1));
    auto ind = Events(CONFCTRL_E_EVT_END_CONF_IND);
    EXPECT_EQ(handle, ind[0].p1);
    EXPECT_EQ(7u, ind[0].p2);
    ASSERT_EQ(sizeof(ConfBasicEndInfo), ind[0].body.size());
    ConfBasicEndInfo info;
    std::memcpy(&info, ind[0].body.data(), sizeof(info));
    EXPECT_EQ(414100099u, info.result);
    EXPECT_FALSE(HasRecord(handle));
    // A second one finds no conference and posts nothing.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DELAY_LEAVE_CONF, handle, 0, 0, nullptr, 0));
    DrainEvents();
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_END_CONF_IND).size());
}

// A start with the servers unchanged does nothing unless the token changed:
// a new JWT (or the first one) makes the control link start again with it;
// the same JWT, or none where one was kept, changes nothing on the link.
TEST_F(JoinPathsTest, AStartRecreatesTheLinkOnlyForAChangedJwt)
{
    auto start = [&](const char *jwt) {
        WssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "join-road-test/1.0", sizeof(p.userAgent) - 1);
        std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
        p.ctrlServer.port = server_.Port();
        std::string copy = jwt != nullptr ? jwt : "";
        p.jwtToken = jwt != nullptr ? &copy[0] : nullptr;
        ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
    };
    StartLinks();
    auto upCount = [&] {
        size_t n = 0;
        for (const auto &e : Events(1245)) {
            n += e.p1 == 0 ? 1 : 0;
        }
        return n;
    };
    size_t ups = upCount();
    struct Case {
        const char *jwt;
        bool recreated;
    } cases[] = {
        {"jwt-a", true},  // the first JWT
        {"jwt-a", false},
        {"jwt-b", true},
        {nullptr, false},  // forgotten, not a change
        {"jwt-c", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jwt != nullptr ? c.jwt : "none");
        uint32_t sn = 0;
        OnWorker([&] { sn = WssLinkGet(WSS_KIND_CONF_CTRL)->GetCreateSn(); });
        const size_t links = server_.Links().size();
        start(c.jwt);
        uint32_t after = 0;
        OnWorker([&] { after = WssLinkGet(WSS_KIND_CONF_CTRL)->GetCreateSn(); });
        EXPECT_EQ(c.recreated ? sn + 1 : sn, after);
        if (c.recreated) {
            ASSERT_TRUE(server_.WaitForLinks(TestConfControl::kPath, links + 1, kWait));
            EXPECT_EQ(c.jwt, server_.Links().back().upgrade.headers.at("x-jwt-authorization"));
            // Up again before the next start: a start that finds the link
            // still starting is kept for later, not applied.
            ++ups;
            std::unique_lock<std::mutex> g(g_mu);
            ASSERT_TRUE(g_cv.wait_for(g, kWait, [&] {
                size_t n = 0;
                for (const auto &e : g_events) {
                    n += (e.id == 1245 && e.p1 == 0) ? 1 : 0;
                }
                return n >= ups;
            }));
            g.unlock();
            OnWorker([] {});
        }
    }
}

}  // namespace
