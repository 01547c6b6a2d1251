// The control link's retry back-off on a clock the test holds: the timers
// are recorded instead of armed and fired when the test says so, the
// back-off draws come from a counter. Nothing here waits for a delay.
#include "wss_link_fixture.h"

#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_basic.h"

namespace wss_test {
namespace {

class WssLinkRetryTest : public WssLinkTest {
protected:
    void SetUp() override
    {
        WssLinkTest::SetUp();
        // Delays as the link computes them, unscaled.
        WssLinkSetDelayScaleForTest(0);
        HoldRetryClock();
    }
    void TearDown() override
    {
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        WssLinkSetRetryClockForTest(nullptr);
        WssLinkTest::TearDown();
    }

    static void Reset()
    {
        std::lock_guard<std::mutex> g(g_clockMu);
        g_armed.clear();
        g_draws = 0;
    }
    static std::vector<uint32_t> Delays()
    {
        std::vector<uint32_t> out;
        for (const Armed &a : Armings()) {
            out.push_back(a.delayMs);
        }
        return out;
    }

    // The clock reaches the last recorded arming of that timer: the timer
    // fires now, through its own callback.
    void Fire(uint32_t timerId)
    {
        auto all = Armings();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->timerId == timerId) {
                ASSERT_EQ(0u, DRAV_StartRelTimer(it->timerId, 1, it->param));
                return;
            }
        }
        FAIL() << "timer " << timerId << " was never armed";
    }
};

// Entry i of the table is low + draw % (high - low + 1); the response ladder
// climbs the table, stays on its last entry, and is never shortened, even in
// a conference; a stop starts the next ladder on a fresh table.
TEST_F(WssLinkRetryTest, ResponseLadderClimbsAFreshTable)
{
    struct Case {
        const char *name;
        int32_t item89;  // -1: unset
        bool inConf;
        std::vector<uint32_t> seconds;  // seven starts
    } cases[] = {
        {"default bounds", -1, false, {10, 21, 42, 83, 164, 164, 164}},
        {"bounds of item 89", 1, false, {0, 21, 42, 83, 164, 164, 164}},
        {"in a conference", -1, true, {10, 21, 42, 83, 164, 164, 164}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.item89 >= 0) {
            ASSERT_EQ(0u, MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, c.item89));
        }
        OnWorker([&] {
            link_->StopRspRetryTimer();
            if (c.inConf) {
                ASSERT_NE(nullptr, solvane_CreateConfBasic(0));
            }
        });
        Reset();
        const uint64_t reports = Track_TestGetCount("track_websocket_retry");
        OnWorker([&] {
            for (size_t i = 0; i < c.seconds.size(); ++i) {
                link_->StartRspRetryTimer();
            }
        });
        std::vector<uint32_t> want;
        for (uint32_t s : c.seconds) {
            want.push_back(s * 1000);
        }
        EXPECT_EQ(want, Delays());
        EXPECT_EQ(5u, g_draws.load()) << "one refill, at the foot of the ladder";
        EXPECT_EQ(c.seconds.size(), Track_TestGetCount("track_websocket_retry") - reports);
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        confctrl_test::ResetGlobalCfg();
    }
}

// The no-response ladder: its index stops at the last entry (the index of
// the next start never passes 5), and every delay is 5000 ms while a
// conference is in use or item 78 is set; the restart timer likewise.
TEST_F(WssLinkRetryTest, NoResponseLadderAndTheShortInterval)
{
    struct Case {
        const char *name;
        bool item78;
        bool inConf;
        bool item89;
        bool shortened;
    } cases[] = {
        {"plain", false, false, false, false},
        {"item 78", true, false, false, true},
        {"in a conference", false, true, false, true},
        {"item 89 restarts sooner", false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.item78) {
            ASSERT_EQ(0u, MavSetGlobalInt32Cfg(MAV_CFG_ITEM_SHORT_RETRY, 1));
        }
        if (c.item89) {
            ASSERT_EQ(0u, MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, 1));
        }
        OnWorker([&] {
            // Armed once so that the stop below has a timer to stop.
            link_->StartNoRspRetryTimer(0, "x");
            link_->StopNoRspRetryTimer(0);
            EXPECT_EQ(0u, link_->GetNoRspIndex());
            // A stop of a timer that does not exist leaves the counters.
            link_->StartNoRspRetryTimer(0, "x");
            link_->StopNoRspRetryTimer(1);
            link_->StopNoRspRetryTimer(0);
            EXPECT_EQ(1u, link_->GetNoRspIndex());
            link_->StartNoRspRetryTimer(0, "x");
            link_->StopNoRspRetryTimer(0);
            if (c.inConf) {
                ASSERT_NE(nullptr, solvane_CreateConfBasic(0));
            }
        });
        Reset();
        std::vector<uint32_t> indexes;
        OnWorker([&] {
            for (int i = 0; i < 8; ++i) {
                link_->StartNoRspRetryTimer(0, "req00001");
                indexes.push_back(link_->GetNoRspIndex());
            }
            // A given delay is taken as it is (the first failure's 1000 ms).
            link_->StartNoRspRetryTimer(1000, "req00001");
        });
        EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4, 5, 5, 5, 5}), indexes);
        // Entry 0 for draw 0: 0 s with item 89, which waits the fixture's
        // connect time-out (3000 ms) instead, so a link still coming up is
        // not declared unanswered.
        const uint32_t first = c.item89 ? 3000 : 10000;
        const std::vector<uint32_t> table = {first, 21000, 42000, 83000, 164000, 164000, 164000, 164000};
        std::vector<uint32_t> want;
        for (uint32_t ms : table) {
            want.push_back(c.shortened ? 5000 : ms);
        }
        want.push_back(1000);
        EXPECT_EQ(want, Delays());
        EXPECT_EQ(5u, g_draws.load());

        // Restart timer: 30 to 60 s (5 to 35 s with item 89), or 5000 ms.
        Reset();
        g_draws = 1234;
        OnWorker([&] { link_->StartRetryTimer(); });
        const uint32_t base = c.item89 ? 5000 : 30000;
        EXPECT_EQ((std::vector<uint32_t>{c.shortened ? 5000 : base + 1234}), Delays());
        OnWorker([&] {
            link_->StopRetryTimer();
            link_->StopNoRspRetryTimer(0);
            (void)solvane_DestroryAllConfBasics();
        });
        confctrl_test::ResetGlobalCfg();
    }
}

// The first no-response wait is never shorter than the connect time-out of
// the start-up it watches, whatever the draw gave; the longer draws and the
// given first-failure delay stay as they are.
TEST_F(WssLinkRetryTest, NoResponseWaitCoversTheConnectTimeOut)
{
    struct Case {
        const char *name;
        bool item89;
        uint32_t connectMs;  // 0: the layer's default (10000)
        uint32_t draw;       // every draw of the refill
        uint32_t wantMs;
    } cases[] = {
        {"item 89 draws 0 s", true, 3000, 0, 3000},
        {"item 89 draws 0 s, default connect", true, 0, 0, 10000},
        {"item 89 draws 2 s", true, 3000, 2, 3000},
        {"item 89 draws past the floor", true, 3000, 7, 7000},
        {"default bounds under a long connect", false, 15000, 0, 15000},
        {"default bounds over the connect", false, 3000, 4, 14000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.item89) {
            ASSERT_EQ(0u, MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, 1));
        }
        mav_websocket_set_timeouts(c.connectMs, 0);
        static std::atomic<uint32_t> s_draw{0};
        s_draw = c.draw;
        static const WssLinkRetryClock clock = {&RecordStart, [] { return s_draw.load(); }};
        WssLinkSetRetryClockForTest(&clock);
        OnWorker([&] {
            // Armed and stopped: the next start begins a ladder on a fresh table.
            link_->StartNoRspRetryTimer(0, "x");
            link_->StopNoRspRetryTimer(0);
        });
        Reset();
        OnWorker([&] {
            link_->StartNoRspRetryTimer(0, "req00001");
            link_->StartNoRspRetryTimer(1000, "req00001");
            link_->StopNoRspRetryTimer(0);
        });
        EXPECT_EQ((std::vector<uint32_t>{c.wantMs, 1000}), Delays());
        HoldRetryClock();
        mav_websocket_set_timeouts(3000, 0);
        confctrl_test::ResetGlobalCfg();
    }
}

// A refused upgrade (close reason 5) climbs the response ladder one fired
// timer at a time; the establishment ends the ladder and its counters. A
// no-response message of an earlier creation changes nothing.
TEST_F(WssLinkRetryTest, RefusedLinkClimbsTheLadderTheClockFires)
{
    upgradeStatus_ = 503;
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, 1));
    ASSERT_TRUE(WaitArmings(2));
    OnWorker([] {});
    // After the start-up the no-response timer on entry 0 of a table drawn
    // from draws 0 to 4; then the close's response timer starts its own
    // ladder on a table drawn again (draws 5 to 9), shared from then on.
    auto armed = Armings();
    ASSERT_EQ(2u, armed.size());
    EXPECT_EQ(10000u, armed[0].delayMs);
    EXPECT_EQ(15000u, armed[1].delayMs);
    EXPECT_EQ(10u, g_draws.load());
    const uint32_t rspTimer = armed[1].timerId;
    EXPECT_NE(armed[0].timerId, rspTimer);

    const uint32_t wantSeconds[] = {26, 47};
    for (size_t step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        const size_t closes = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
        const size_t armings = Armings().size();
        Fire(rspTimer);
        ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_RSP_PROC, step + 1));
        ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closes + 1));
        // The new start-up's no-response timer, then the close's response timer.
        ASSERT_TRUE(WaitArmings(armings + 2));
        OnWorker([] {});
        EXPECT_EQ(wantSeconds[step] * 1000, Armings().back().delayMs);
        EXPECT_EQ(rspTimer, Armings().back().timerId);
        OnWorker([&] { EXPECT_EQ(static_cast<uint32_t>(step + 1), link_->GetRetryTimes()); });
    }
    EXPECT_EQ(0u, Ups());

    // An older creation's no-response message is dropped.
    uint32_t sn = 0;
    OnWorker([&] { sn = link_->GetCreateSn(); });
    const size_t startsBefore = CountSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT);
    WssLinkTimerParam stale{};
    stale.wsType = WSS_KIND_CONF_CTRL;
    stale.createSn = sn - 1;
    std::strcpy(stale.acServerAddr, "127.0.0.1");
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_WEBSOCKET_NORSP_PROC, 0, 0, 0, &stale, sizeof(stale)));
    OnWorker([&] { EXPECT_EQ(sn, link_->GetCreateSn()); });
    EXPECT_EQ(startsBefore, CountSeen(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT));

    // The server lets the next attempt through: the ladder is over.
    upgradeStatus_ = 101;
    Fire(rspTimer);
    ASSERT_TRUE(WaitEstablishments(1));
    OnWorker([&] {
        EXPECT_EQ(0u, link_->GetRetryTimes());
        EXPECT_EQ(0u, link_->GetNoRspIndex());
        EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_SUCCESS), link_->GetLinkStatus());
    });
}

// Every retry of a refused link counts: past four the application is told
// to log in again (1047 with 414100008) and the count starts anew; past 23
// a waiting join is told to give up (1183 with 414100063).
TEST_F(WssLinkRetryTest, RetryCountsReachTheirReports)
{
    upgradeStatus_ = 503;
    StartLink("127.0.0.1", server_.Port());
    ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, 1));
    ASSERT_TRUE(WaitArmings(2));
    OnWorker([] {});
    const uint32_t rspTimer = Armings().back().timerId;
    // Reports seen after the given fired retry.
    struct Check {
        int fired;
        size_t relogin;
        size_t giveUp;
    } checks[] = {{5, 0, 0}, {6, 1, 0}, {10, 1, 0}, {11, 2, 0}, {24, 4, 0}, {25, 4, 1}, {26, 5, 1}};
    int fired = 0;
    for (const Check &c : checks) {
        SCOPED_TRACE(c.fired);
        while (fired < c.fired) {
            const size_t closes = CountSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG);
            const size_t armings = Armings().size();
            Fire(rspTimer);
            ASSERT_TRUE(WaitSeen(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, closes + 1));
            // The close re-arms the timer on the worker: fire that one next.
            ASSERT_TRUE(WaitArmings(armings + 2));
            OnWorker([] {});
            ++fired;
        }
        OnWorker([] {});
        DrainEvents();
        std::lock_guard<std::mutex> g(eventsMu_);
        size_t relogin = 0;
        size_t giveUp = 0;
        for (const Event &e : events_) {
            relogin += (e.id == CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT && e.p1 == 414100008u) ? 1 : 0;
            giveUp += (e.id == CONFCTRL_E_EVT_CONFJOIN_WEBSOCKET_FAILED && e.p1 == 414100063u) ? 1 : 0;
        }
        EXPECT_EQ(c.relogin, relogin);
        EXPECT_EQ(c.giveUp, giveUp);
    }
}

}  // namespace
}  // namespace wss_test
