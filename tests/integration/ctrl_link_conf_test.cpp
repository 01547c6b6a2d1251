// The control link during a conference, through the public API and the
// module's own table against the test conference server: shut-down ends the
// conference and its timers, lost heartbeat answers are noticed, a lost or
// refused link is reported and subscribed again, a "leave conf judgment"
// close nobody asked for is retried, a failed send is reported, and a
// re-creation request id that fills its field is cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "confctrl_events.h"
#include "join_road_fixture.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "wss_link_conf_ctrl.h"

namespace {

using namespace joinroad;

class CtrlLinkConfTest : public JoinRoadFixture {
protected:
    void TearDown() override
    {
        // The record would otherwise outlive the test in the module.
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        JoinRoadFixture::TearDown();
        WssLinkSetDelayScaleForTest(0);
    }

    bool WaitFor(std::function<bool(const std::vector<Event> &)> pred)
    {
        std::unique_lock<std::mutex> g(g_mu);
        return g_cv.wait_for(g, kWait, [&] { return pred(g_events); });
    }

    void WithRecord(uint32_t handle, std::function<void(ConfBasic *)> fn)
    {
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            ASSERT_NE(nullptr, r);
            fn(r);
        });
    }

    // One heartbeat tick as the record's timer posts it.
    static void Tick(uint32_t handle)
    {
        ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_HANDSHAKE_TIMER, handle, 0, 0, nullptr, 0));
    }

    std::vector<uint32_t> HeartbeatFlags()
    {
        std::vector<uint32_t> out;
        for (const auto &e : Events(CONFCTRL_E_EVT_HEARTBEAT_NOTIFY)) {
            out.push_back(e.p1);
        }
        return out;
    }

    // From now on the server refuses the control link's upgrade as an
    // expired token would be.
    void RefuseUpgrades()
    {
        server_.OnLinkPath(TestConfControl::kPath, [](const confctrl_test::HttpRequest &) { return 401; });
    }
};

size_t CountOn(const std::vector<confctrl_test::ControlCommand> &cmds, uint64_t linkId)
{
    size_t n = 0;
    for (const auto &c : cmds) {
        n += c.linkId == linkId ? 1 : 0;
    }
    return n;
}

std::atomic<uint32_t> g_probeTicks{0};
void ProbeTick(uintptr_t) { g_probeTicks.fetch_add(1); }

TEST_F(CtrlLinkConfTest, ShutDownEndsTheConferenceAndEveryTimerItOwns)
{
    solvane_SetRtcHeartbeatPeriodForTest(100);
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    WithRecord(handle, [](ConfBasic *r) { r->tokenExpire = 2; });  // a refresh every second
    CONFCTRL_S_JOIN_DEVICE_INFO dev{};
    ASSERT_EQ(0u, mav_confctrl_report_joinconf(handle, &dev));
    ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", 2, kWait));
    ASSERT_TRUE(control_.WaitForCommand("REFRESHTOKEN", 1, kWait));

    ASSERT_EQ(0, mav_confctrl_uninit());
    ClearEvents();
    ASSERT_EQ(0, mav_confctrl_init());
    ASSERT_EQ(0, mav_confctrl_register_process_notifiy(&OnEvent));
    CONFCTRL_S_TLS_PARAM tls{};
    std::strncpy(tls.tlsText1, server_.CaFile().c_str(), sizeof(tls.tlsText1) - 1);
    ASSERT_EQ(0u, solvane_SetTlsParam(&tls));
    StartLinks();
    uint64_t fresh = server_.Links().back().id;
    OnWorker([] { EXPECT_EQ(0u, solvane_IsConfBasicInUse()); });

    // Time on the timer thread itself: past a dozen heartbeat periods and
    // more than one refresh period, however busy the machine is.
    g_probeTicks = 0;
    uint32_t probe = DRAV_CreateRelTimerM(ProbeTick, 0, "probe");
    ASSERT_NE(0u, probe);
    ASSERT_EQ(0u, DRAV_StartRelTimer(probe, 100, 0));
    for (int i = 0; i < 1000 && g_probeTicks.load() < 15; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    (void)DRAV_FreeRelTimer(probe);
    ASSERT_GE(g_probeTicks.load(), 15u);
    // What an old timer posted is handled, and what was sent before the
    // marker reached the server before it.
    OnWorker([] { (void)WssLinkConfCtrl::GetInstance().SendWssData("{\"action\":\"Marker\"}"); });
    ASSERT_TRUE(control_.WaitForCommand("Marker", 1, kWait));
    EXPECT_EQ(0u, CountOn(control_.CommandsOf("ConfHeartBeat"), fresh));
    EXPECT_EQ(0u, CountOn(control_.CommandsOf("REFRESHTOKEN"), fresh));
}

TEST_F(CtrlLinkConfTest, HeartbeatStateNoticesAnswersThatDoNotCome)
{
    // The ticks come from the test alone: the record's own timer would tick
    // on its period however slowly the test runs, so it is given one that
    // never comes and stopped.
    solvane_SetRtcHeartbeatPeriodForTest(3600u * 1000u);
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    WithRecord(handle, [](ConfBasic *r) { (void)DRAV_StopRelTimer_Safe(r->handShakeTimerId); });
    struct Case {
        const char *name;
        bool silent;
        bool linkDown;
        int ticks;
        std::vector<uint32_t> flags;  // param1 of each event 1269
        uint64_t reports;             // lost heartbeats told to telemetry
        uint32_t state;
    };
    const Case cases[] = {
        {"answering server", false, false, 6, {}, 0, 0},
        // Every second tick finds the last one unanswered; three reports per
        // conference at most.
        {"silent server", true, false, 8, {0, 1, 0, 1, 0, 1, 0}, 3, 2},
        // An answered heartbeat first, then the link goes.
        {"link down", false, true, 1, {0}, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.silent) {
            Silent("ConfHeartBeat");
        } else {
            AnswerWith("ConfHeartBeat", 0);
        }
        if (c.linkDown) {
            Tick(handle);
            ASSERT_TRUE(WaitEvent(1253, 1));
            OnWorker([] { EXPECT_EQ(0u, WssLinkConfCtrl::GetInstance().GetHeartbeatState()); });
            RefuseUpgrades();
            ASSERT_TRUE(server_.CloseLink(server_.Links().back().id, 1000, "bye"));
            ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL, 1));
        }
        // What the join or the case before posted is delivered before the
        // clear, not after it.
        DrainEvents();
        ClearEvents();
        const uint64_t reportsBefore = Track_TestGetCount("track_websocket_heartbeat_timeout");
        for (int i = 1; i <= c.ticks; ++i) {
            size_t sent = control_.CommandsOf("ConfHeartBeat").size();
            Tick(handle);
            if (c.linkDown) {
                OnWorker([] {});
                continue;
            }
            ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", sent + 1, kWait));
            if (!c.silent) {
                ASSERT_TRUE(WaitEvent(1253, static_cast<size_t>(i))) << "answer " << i;
            }
        }
        DrainEvents();
        EXPECT_EQ(c.flags, HeartbeatFlags());
        EXPECT_EQ(c.reports, Track_TestGetCount("track_websocket_heartbeat_timeout") - reportsBefore);
        OnWorker([&] { EXPECT_EQ(c.state, WssLinkConfCtrl::GetInstance().GetHeartbeatState()); });
    }
}

TEST_F(CtrlLinkConfTest, ALinkLostInAConferenceIsReportedAndSubscribedAgain)
{
    WssLinkSetDelayScaleForTest(200);
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle));
    ASSERT_TRUE(WaitEvent(1110, 1));
    WithRecord(handle, [](ConfBasic *r) { EXPECT_EQ(1u, r->bSubscribed); });
    // Unanswered from here, so the mark shows what the close left.
    Silent("Subscribe");
    const size_t subs = control_.CommandsOf("Subscribe").size();
    uint64_t old = server_.Links().back().id;

    ASSERT_TRUE(server_.CloseLink(old, 1000, "bye"));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT, 1));
    auto lost = Events(CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT);
    EXPECT_EQ(414100008u, lost[0].p1);
    EXPECT_EQ(1u, lost[0].p2);
    ASSERT_TRUE(WaitEvent(1327, 1)) << "the link came back";
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", subs + 1, kWait));
    EXPECT_NE(old, control_.CommandsOf("Subscribe").back().linkId) << "subscribed again on the new link";
    WithRecord(handle, [](ConfBasic *r) { EXPECT_EQ(0u, r->bSubscribed); });
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL).empty());

    // The next attempt is refused for its credentials: told, not retried.
    RefuseUpgrades();
    ASSERT_TRUE(server_.CloseLink(server_.Links().back().id, 1000, "bye"));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL, 1));
    EXPECT_EQ(static_cast<uint32_t>(WSS_KIND_CONF_CTRL), Events(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL)[0].p1);
    OnWorker([] {
        EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_AUTH_FAILED), WssLinkConfCtrl::GetInstance().GetLinkStatus());
    });
}

TEST_F(CtrlLinkConfTest, ALeaveJudgmentCloseOnlyEndsTheLinkWhenTheModuleLeft)
{
    WssLinkSetDelayScaleForTest(200);
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    // No heartbeat of its own relinks the link the module ended.
    WithRecord(handle, [](ConfBasic *r) { (void)DRAV_StopRelTimer_Safe(r->handShakeTimerId); });
    AnswerWith("ConfHeartBeat", 0);
    uint64_t old = server_.Links().back().id;
    auto ups = [] (const std::vector<Event> &all) {
        size_t n = 0;
        for (const auto &e : all) {
            n += (e.id == CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY && e.p1 == 0) ? 1 : 0;
        }
        return n;
    };
    size_t upsBefore = 0;
    ASSERT_TRUE(WaitFor([&](const std::vector<Event> &all) { return (upsBefore = ups(all)) != 0; }));

    // No leave is pending: the connection is gone all the same, and retried.
    ASSERT_TRUE(server_.CloseLink(old, 1000, "leave conf judgment"));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT, 1));
    ASSERT_TRUE(WaitFor([&](const std::vector<Event> &all) { return ups(all) > upsBefore; }));
    // The client can hear of the new link before the server has noted it.
    uint64_t fresh = old;
    for (int i = 0; i < 1000 && fresh == old; ++i) {
        fresh = server_.Links().back().id;
        if (fresh == old) {
            std::this_thread::sleep_for(10ms);
        }
    }
    EXPECT_NE(old, fresh);
    size_t sent = control_.CommandsOf("ConfHeartBeat").size();
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_HANDSHAKE_TIMER, handle, 0, 0, nullptr, 0));
    ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", sent + 1, kWait));
    EXPECT_EQ(fresh, control_.CommandsOf("ConfHeartBeat").back().linkId) << "later sends reach the server";

    // The module asked to leave: the server's close ends the link.
    OnWorker([] { WssLinkConfCtrl::GetInstance().UpdateLeaveConfNeedShutDown(1); });
    ASSERT_TRUE(server_.CloseLink(fresh, 1000, "leave conf judgment"));
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
        ended = mav_confctrl_get_link_status(0) == static_cast<int32_t>(WEBSOCKET_STATUS_CONNECT_FAILED);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(ended);
    OnWorker([] {
        EXPECT_EQ(0u, WssLinkConfCtrl::GetInstance().GetLinkId());
        EXPECT_EQ(0u, WssLinkConfCtrl::GetInstance().GetLeaveConfNeedShutDown());
    });
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT).size()) << "leaving is no lost link";
}

TEST_F(CtrlLinkConfTest, EndConfReportsASendTheClientLayerRefused)
{
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    uint32_t n = 0;
    const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
    ConfCtrlMsgHandler endConf = nullptr;
    for (uint32_t i = 0; i < n; ++i) {
        if (table[i].msgType == SOLVANE_E_MSG_TYPE_END_CONF) {
            endConf = table[i].handler;
        }
    }
    ASSERT_NE(nullptr, endConf);
    uint64_t id = server_.Links().back().id;
    OnWorker([&] {
        // The server has closed and the client layer knows it; the worker,
        // held here, has not heard of it yet: to the module the link is up.
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        ASSERT_TRUE(server_.CloseLink(id, 1000, "bye"));
        uint32_t probe = 0;
        for (int i = 0; i < 500 && probe == 0; ++i) {
            probe = link.SendWssData("{\"action\":\"Probe\"}");
            if (probe == 0) {
                std::this_thread::sleep_for(10ms);
            }
        }
        ASSERT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), probe);
        ASSERT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_SUCCESS), link.GetLinkStatus());
        EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), endConf(handle, 0xFFFFFFFFu, 0, nullptr, 0));
    });
    ASSERT_TRUE(WaitEvent(1030, 1));
    auto ev = Events(1030);
    EXPECT_EQ(handle, ev[0].p1);
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), ev[0].p2);
}

TEST_F(CtrlLinkConfTest, ARecreateRequestIdThatFillsItsFieldIsCut)
{
    StartLinks();
    const size_t linksBefore = server_.Links().size();
    ClearEvents();
    WssCreateRequest req{};
    req.tokenChanged = 1;
    req.isForce = 1;
    std::memcpy(req.requestId, "ABCDEFGHI", sizeof(req.requestId));  // no room left for a NUL
    req.reason = WSS_REASON_APP_RECREATE;
    req.wsType = WSS_KIND_CONF_CTRL;
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET, WSS_KIND_CONF_CTRL, 0, 0, &req,
                                            sizeof(req)));
    ASSERT_TRUE(server_.WaitForLinks(TestConfControl::kPath, linksBefore + 1, kWait));
    // The first link's own report may still arrive after the clear: look
    // for the one that carries the request's id, cut to its field.
    const std::string cut("ABCDEFGH", 9);
    std::vector<std::string> ups;
    EXPECT_TRUE(WaitFor([&](const std::vector<Event> &all) {
        ups.clear();
        for (const auto &e : all) {
            if (e.id == CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY && e.p1 == 0) {
                ups.push_back(e.body);
            }
        }
        return std::find(ups.begin(), ups.end(), cut) != ups.end();
    })) << "up with the request's id cut to its field; reports seen: " << ups.size();
}

}  // namespace

namespace {

using namespace joinroad;

// A creation asked for while the link is still starting is kept and applied
// on the establishment: that establishment is left at once for the new
// link, re-subscribes nothing and reports nothing; the new link does both.
TEST_F(CtrlLinkConfTest, AnEstablishmentWithAKeptRequestLeavesAtOnceForTheNewLink)
{
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle));
    ASSERT_TRUE(WaitEvent(1110, 1));
    DrainEvents();
    ClearEvents();
    const size_t links = server_.Links().size();
    OnWorker([] {
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        WssCreateRequest req{};
        req.isForce = 1;
        req.tokenChanged = 1;
        req.reason = WSS_REASON_APP_RECREATE;
        req.wsType = WSS_KIND_CONF_CTRL;
        std::memcpy(req.requestId, "first", 6);
        EXPECT_EQ(static_cast<uint32_t>(WSS_CREATE_STARTED), link.CreateWssLink(&req));
        std::memcpy(req.requestId, "second", 7);
        EXPECT_EQ(static_cast<uint32_t>(WSS_CREATE_CACHED), link.CreateWssLink(&req));
    });
    ASSERT_TRUE(server_.WaitForLinks(TestConfControl::kPath, links + 2, kWait));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_REPORT_SIMCALL_STATUS_CONFRECONNECT, 1));
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 2, kWait));
    DrainEvents();
    std::vector<std::string> ups;
    for (const auto &e : Events(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY)) {
        if (e.p1 == 0) {
            ups.emplace_back(e.body.c_str());
        }
    }
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), ups);
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE).size());
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_REPORT_SIMCALL_STATUS_CONFRECONNECT).size());
    const auto all = server_.Links();
    const uint64_t left = all[links].id;
    const uint64_t kept = all[links + 1].id;
    EXPECT_EQ(0u, CountOn(control_.CommandsOf("Subscribe"), left));
    EXPECT_EQ(1u, CountOn(control_.CommandsOf("Subscribe"), kept));
    WithRecord(handle, [](ConfBasic *r) { EXPECT_EQ(WssLinkConfCtrl::GetInstance().GetLinkId(), r->uiWebSocketLinkId); });
}

}  // namespace
