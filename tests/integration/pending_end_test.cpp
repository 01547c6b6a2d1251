// A request left pending ends at once when what it waits on goes away:
// the module shutting down, the server closing the link mid-join, a proxy
// refusing the link, a subscription the reconnection does not repeat.
// Through the public API against the test conference server. The
// pending-operation tick is a no-op in these tests (a test ticks by hand
// where it needs one), so an end seen before that cannot be the request's
// expiry, however long the run takes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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

}  // namespace
