// A request left pending ends at once when what it waits on goes away:
// the module shutting down, the server closing the link mid-join, a proxy
// refusing the link, a subscription the reconnection does not repeat; and
// one the reconnection does repeat ends once, in the re-send's answer.
// Through the public API against the test conference server. The
// pending-operation tick is a no-op in these tests (a test ticks by hand
// where it needs one), so an end seen before that cannot be the request's
// expiry, however long the run takes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "confctrl_api_service.h"
#include "solvane_conf_basic.h"
#include "solvane_subscribe.h"
#include "join_road_fixture.h"
#include "test_conf_server.h"

namespace {

using namespace joinroad;

constexpr uint32_t kEvtJoinResult = 1109;
constexpr uint32_t kEvtSubscribeResult = 1110;
constexpr uint32_t kEvtSubtitleResult = 1117;
constexpr uint32_t kEvtNotifysResult = 1223;
constexpr uint32_t kEvtLinkBroken = 1047;
constexpr uint32_t kEvtReconnected = 1327;
constexpr uint32_t kEvtLinkStatus = 1245;
constexpr uint32_t kEvtEnd = 1331;
constexpr uint32_t kErrTimeout = 414100003;
constexpr uint32_t kErrLinkFailed = 414100008;

uint32_t NoTick(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return 0; }

// Retry timers are created but never armed: a link failure reported here
// comes from the refusal itself, not from a retry.
uint32_t NeverArm(uint32_t, uint32_t, uintptr_t) { return 0; }
uint32_t MiddleDraw() { return 10u; }
const WssLinkRetryClock kHeldClock{&NeverArm, &MiddleDraw};

class PendingEndTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        ReplaceHandler(SOLVANE_E_MSG_TYPE_CONF_OPR_TIMEOUT, &NoTick);
        JoinRoadFixture::SetUp();
    }

    // The control link up, a join sent that the server leaves unanswered;
    // the server's id of the link the join went out on.
    uint64_t JoinLeftPending()
    {
        Silent("JOIN_RTC_CONF");
        StartLinks();
        CONFCTRL_S_JOIN_CONF_PARAM j{};
        std::strncpy(j.confId, kConfId, sizeof(j.confId) - 1);
        std::strncpy(j.password, "guest-pwd-1", sizeof(j.password) - 1);
        std::strncpy(j.nickName, "Ada", sizeof(j.nickName) - 1);
        EXPECT_EQ(0u, mav_confctrl_join_conf(&j));
        EXPECT_TRUE(control_.WaitForCommand("JOIN_RTC_CONF", 1, kWait));
        auto joins = control_.CommandsOf("JOIN_RTC_CONF");
        return joins.empty() ? 0 : joins.back().linkId;
    }

    // The subscriptions of the conference left to the test; the record goes
    // with the test (it would outlive the module and be subscribed again by
    // the next test's link).
    void ForgetConference()
    {
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
    }

    void WithRecord(uint32_t handle, const std::function<void(ConfBasic *)> &fn)
    {
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            ASSERT_NE(nullptr, r);
            fn(r);
        });
    }

    // The server closes the control link and the module has handled it;
    // with the held retry clock nothing brings the link back but a send.
    void LoseLinkHeld()
    {
        WssLinkSetRetryClockForTest(&kHeldClock);
        const size_t before = Events(kEvtLinkBroken).size();
        const auto links = server_.Links();
        ASSERT_FALSE(links.empty());
        ASSERT_TRUE(server_.CloseLink(links.back().id, 1000, "bye"));
        ASSERT_TRUE(WaitEvent(kEvtLinkBroken, before + 1));
        OnWorker([] {});
    }

    // Events of an id for a handle with a result code.
    size_t CountOf(uint32_t id, uint32_t p1, uint32_t p2)
    {
        size_t n = 0;
        for (const Event &e : Events(id)) {
            n += (e.p1 == p1 && e.p2 == p2) ? 1 : 0;
        }
        return n;
    }

    static std::vector<Event> AllEvents()
    {
        std::lock_guard<std::mutex> g(g_mu);
        return g_events;
    }
};

TEST_F(PendingEndTest, AJoinPendingAtShutDownEndsBeforeTheEnd)
{
    ASSERT_NE(0u, JoinLeftPending());
    ASSERT_EQ(0, mav_confctrl_uninit());
    // The callback has run for everything by now: the notify queue is gone.
    const auto ev = AllEvents();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(kEvtEnd, ev.back().id) << "nothing after the end";
    size_t joins = 0;
    for (size_t i = 0; i + 1 < ev.size(); ++i) {
        EXPECT_NE(kEvtEnd, ev[i].id) << "one end, the last event";
        if (ev[i].id == kEvtJoinResult) {
            ++joins;
            EXPECT_NE(0u, ev[i].p1) << "the join's handle";
            EXPECT_EQ(kErrTimeout, ev[i].p2);
        }
    }
    EXPECT_EQ(1u, joins);
}

TEST_F(PendingEndTest, AServerClosingTheLinkMidJoinFailsTheJoinAtOnce)
{
    const uint64_t link = JoinLeftPending();
    ASSERT_NE(0u, link);
    ASSERT_TRUE(server_.CloseLink(link, 1011, "going away"));
    const Event e = OneEvent(kEvtJoinResult, 0);
    EXPECT_NE(0u, e.p1);
    EXPECT_EQ(kErrTimeout, e.p2);
    // Ended once, and not sent again.
    DrainEvents();
    EXPECT_EQ(1u, Events(kEvtJoinResult).size());
    EXPECT_EQ(1u, control_.CommandsOf("JOIN_RTC_CONF").size());
}

TEST_F(PendingEndTest, AProxyRefusingTheLinkIsALinkFailureAtOnce)
{
    confctrl_test::TinyProxy proxy("linkuser", "pr0xy-Pass");
    ASSERT_TRUE(proxy.Start()) << "tinyproxy is needed (scripts/install-deps.sh)";
    WssLinkSetRetryClockForTest(&kHeldClock);
    CONFCTRL_S_PROXY_PARAM pp{};
    std::strncpy(pp.proxyServer, "127.0.0.1", sizeof(pp.proxyServer) - 1);
    pp.proxyPort = proxy.Port();
    std::strncpy(pp.proxyUser, "linkuser", sizeof(pp.proxyUser) - 1);
    std::strncpy(pp.proxyPassword, "wrong-Pass", sizeof(pp.proxyPassword) - 1);
    ASSERT_EQ(0u, mav_confctrl_http_set_proxy(&pp));
    WssStartParam p{};
    std::strncpy(p.token, kToken, sizeof(p.token) - 1);
    std::strncpy(p.userAgent, "pending-end-test/1.0", sizeof(p.userAgent) - 1);
    std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
    p.ctrlServer.port = server_.Port();
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, 1);
    ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
    std::unique_lock<std::mutex> g(g_mu);
    ASSERT_TRUE(g_cv.wait_for(g, kWait, [] {
        for (const auto &e : g_events) {
            if (e.id == kEvtLinkStatus && e.p1 == kErrLinkFailed) {
                return true;
            }
        }
        return false;
    })) << "no link failure reported";
    g.unlock();
    EXPECT_TRUE(server_.Links().empty()) << "the proxy let nothing through";
    proxy.Stop();
}

// The reconnection subscribes the main set again under a new sequence and
// drops the records it supersedes. A topic subscription left unanswered on
// the lost link is not sent again: it ends once, at the loss, as its expiry
// would; a subtitle subscription ends once as well, in the answer of its
// re-send.
TEST_F(PendingEndTest, SubscriptionsLeftOnALostLinkEndOnce)
{
    // Link retries in a fifth of their time; the record would outlive the
    // module and be subscribed again by the next test's link.
    WssLinkSetDelayScaleForTest(200);
    struct Cleanup {
        std::function<void()> run;
        ~Cleanup() { run(); }
    } cleanup{[this] {
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        WssLinkSetDelayScaleForTest(0);
    }};
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle));
    ASSERT_TRUE(WaitEvent(kEvtSubscribeResult, 1));
    Silent("Subscribe");
    ASSERT_EQ(0u, mav_confctrl_subscribe_by_msg(handle, 1, "AppNotify,ConfImNotify"));
    uint32_t sent = 1;
    OnWorker([&] { sent = solvane_SubscribeSubTitle(handle, 1); });
    ASSERT_EQ(0u, sent);
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 3, kWait));
    // What the new link carries is answered.
    AnswerWith("Subscribe", 0);
    const auto links = server_.Links();
    ASSERT_FALSE(links.empty());
    ASSERT_TRUE(server_.CloseLink(links.back().id, 1000, "bye"));
    ASSERT_TRUE(WaitEvent(kEvtReconnected, 1)) << "the link came back";
    {
        std::unique_lock<std::mutex> g(g_mu);
        ASSERT_TRUE(g_cv.wait_for(g, kWait, [&] {
            size_t answered = 0;
            for (const auto &e : g_events) {
                answered += (e.id == kEvtSubscribeResult && e.p1 == handle && e.p2 == 0) ? 1 : 0;
            }
            return answered == 2;
        })) << "the main set again, answered";
    }
    auto topicEnds = [&] {
        size_t n = 0;
        for (const Event &e : Events(kEvtSubscribeResult)) {
            n += (e.p1 == handle && e.p2 == kErrTimeout) ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(1u, topicEnds()) << "the topic subscription ends at the loss, in its time-out";
    // Whatever is still pending expires; a re-send it sets off is answered.
    Tick(11);
    ASSERT_TRUE(WaitEvent(kEvtSubtitleResult, 1));
    Tick(11);
    OnWorker([] {});
    DrainEvents();
    EXPECT_EQ(1u, topicEnds()) << "and only once";
    const auto subtitles = Events(kEvtSubtitleResult);
    ASSERT_EQ(1u, subtitles.size());
    EXPECT_EQ(handle, subtitles[0].p1);
    EXPECT_EQ(0u, subtitles[0].p2);
}

// A subscription sent while the link is down (no close is left to end it)
// and not one the reconnection sends again: the reconnection leaves its
// record, and it ends once, in its own time-out. The server never got it.
struct SendCase {
    const char *name;
    uint32_t (*send)(uint32_t handle);
};
void PrintTo(const SendCase &c, std::ostream *os) { *os << c.name; }

class SentWhileDownTest : public PendingEndTest, public ::testing::WithParamInterface<SendCase> {
};

uint32_t SendTopics(uint32_t h) { return mav_confctrl_subscribe_by_msg(h, 1, "AppNotify,ConfImNotify"); }
uint32_t SendWaitingRoomSet(uint32_t h)
{
    uint32_t r = 1;
    worker_closure::RunOnWorker([&] { r = solvane_SubscribeWaitingRoomInfo(h, 1); }, kWait);
    return r;
}

TEST_P(SentWhileDownTest, EndsInItsOwnResultOnce)
{
    struct Cleanup {
        std::function<void()> run;
        ~Cleanup() { run(); }
    } cleanup{[this] { ForgetConference(); }};
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle));
    ASSERT_TRUE(WaitEvent(kEvtSubscribeResult, 1));
    ASSERT_NO_FATAL_FAILURE(LoseLinkHeld());
    const size_t links = server_.Links().size();
    ASSERT_EQ(0u, GetParam().send(handle));
    ASSERT_TRUE(WaitEvent(kEvtReconnected, 1)) << "the send brought the link back";
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 2, kWait));
    ASSERT_TRUE(WaitEvent(kEvtSubscribeResult, 2)) << "the main set again, answered";
    DrainEvents();
    EXPECT_EQ(2u, CountOf(kEvtSubscribeResult, handle, 0));
    EXPECT_EQ(0u, CountOf(kEvtSubscribeResult, handle, kErrTimeout)) << "nothing ended yet";
    Tick(11);
    OnWorker([] {});
    DrainEvents();
    EXPECT_EQ(1u, CountOf(kEvtSubscribeResult, handle, kErrTimeout)) << "ends once, in its time-out";
    EXPECT_EQ(3u, Events(kEvtSubscribeResult).size());
    const auto subs = control_.CommandsOf("Subscribe");
    ASSERT_EQ(2u, subs.size()) << "the main set twice, the topics never";
    EXPECT_EQ(subs[0].data["subscribeType"], subs[1].data["subscribeType"]);
    EXPECT_NE(subs[0].sequence, subs[1].sequence);
    EXPECT_EQ(links + 1, server_.Links().size());
    uint32_t pending = 1;
    OnWorker([&] { pending = WssLink::HasPendingOprType(handle, WSS_OPR_SUBSCRIBE); });
    EXPECT_EQ(0u, pending);
}

INSTANTIATE_TEST_SUITE_P(Subscriptions, SentWhileDownTest,
                         ::testing::Values(SendCase{"topics", &SendTopics},
                                           SendCase{"waitingRoom", &SendWaitingRoomSet}),
                         [](const auto &info) { return std::string(info.param.name); });

// A subscription the reconnection sends again, or one it does not: each
// ends once. A re-sent set supersedes the record left from before (sent on
// the lost link, or while it was down) and ends in the re-send's answer; a
// breakout set, not sent again, ends at the loss in its time-out.
struct ResentCase {
    const char *name;
    uint32_t joinStatus;    // 1: before the conference proper
    uint32_t openSubtitle;  // the user opened subtitles
    bool whileDown;         // sent after the loss, else left unanswered on the lost link
    uint32_t (*send)(uint32_t handle);
    uint32_t event;
    uint32_t oprType;
    bool endsAtLoss;
};

void PrintTo(const ResentCase &c, std::ostream *os) { *os << c.name; }

uint32_t SendPreConf(uint32_t h) { return mav_confctrl_subscribe_pre_conf_info(h, 1); }
uint32_t SendBreakout(uint32_t h) { return mav_confctrl_subscribe_conf_notifys(h, 1, 1); }
uint32_t SendSubtitle(uint32_t h)
{
    uint32_t r = 1;
    worker_closure::RunOnWorker([&] { r = solvane_SubscribeSubTitle(h, 1); }, kWait);
    return r;
}

class ResentOnReconnectTest : public PendingEndTest, public ::testing::WithParamInterface<ResentCase> {
};

TEST_P(ResentOnReconnectTest, EndsOnce)
{
    const ResentCase &c = GetParam();
    WssLinkSetDelayScaleForTest(200);
    struct Cleanup {
        std::function<void()> run;
        ~Cleanup() { run(); }
    } cleanup{[this] {
        ForgetConference();
        WssLinkSetDelayScaleForTest(0);
    }};
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    WithRecord(handle, [&](ConfBasic *r) {
        r->status.joinStatus = c.joinStatus;
        r->bUserOpenSubtitle = c.openSubtitle;
    });
    if (c.whileDown) {
        ASSERT_NO_FATAL_FAILURE(LoseLinkHeld());
        ASSERT_EQ(0u, c.send(handle));
    } else {
        Silent("Subscribe");
        ASSERT_EQ(0u, c.send(handle));
        ASSERT_TRUE(control_.WaitForCommand("Subscribe", 1, kWait));
        AnswerWith("Subscribe", 0);
        ASSERT_TRUE(server_.CloseLink(server_.Links().back().id, 1000, "bye"));
    }
    ASSERT_TRUE(WaitEvent(kEvtReconnected, 1)) << "the link came back";
    if (c.endsAtLoss) {
        DrainEvents();
        EXPECT_EQ(1u, CountOf(c.event, kErrTimeout, 0)) << "ended at the loss";
    } else {
        std::unique_lock<std::mutex> g(g_mu);
        ASSERT_TRUE(g_cv.wait_for(g, kWait, [&] {
            for (const auto &e : g_events) {
                if (e.id == c.event && e.p1 == handle && e.p2 == 0) {
                    return true;
                }
            }
            return false;
        })) << "the re-send answered";
    }
    // What is left pending expires now: nothing of this request is.
    Tick(11);
    OnWorker([] {});
    DrainEvents();
    const auto ends = Events(c.event);
    ASSERT_EQ(1u, ends.size()) << "one end";
    if (!c.endsAtLoss) {
        EXPECT_EQ(handle, ends[0].p1);
        EXPECT_EQ(0u, ends[0].p2);
        ASSERT_EQ(sizeof(uint32_t), ends[0].body.size());
        uint32_t subscribed = 0;
        std::memcpy(&subscribed, ends[0].body.data(), sizeof(subscribed));
        EXPECT_EQ(1u, subscribed);
    }
    uint32_t pending = 1;
    OnWorker([&] { pending = WssLink::HasPendingOprType(handle, c.oprType); });
    EXPECT_EQ(0u, pending) << "nothing sent again after the expiry";
    // Sent once before the loss (unless sent while down), and once again by
    // the reconnection unless it ended at the loss.
    const size_t sent = (c.whileDown ? 0u : 1u) + (c.endsAtLoss ? 0u : 1u);
    EXPECT_EQ(sent, control_.CommandsOf("Subscribe").size());
}

INSTANTIATE_TEST_SUITE_P(
    Subscriptions, ResentOnReconnectTest,
    ::testing::Values(
        ResentCase{"preConfLeftOnTheLostLink", 1, 0, false, &SendPreConf, kEvtNotifysResult,
                   WSS_OPR_BREAKOUT_SETTING_NOTIFY, false},
        ResentCase{"preConfSentWhileDown", 1, 0, true, &SendPreConf, kEvtNotifysResult,
                   WSS_OPR_BREAKOUT_SETTING_NOTIFY, false},
        ResentCase{"subtitleLeftOnTheLostLink", 0, 1, false, &SendSubtitle, kEvtSubtitleResult,
                   WSS_OPR_REAL_TIME_SUBTITLE_NOTIFY, false},
        ResentCase{"breakoutLeftOnTheLostLink", 0, 0, false, &SendBreakout, kEvtNotifysResult,
                   WSS_OPR_BREAKOUT_SETTING_NOTIFY, true}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
