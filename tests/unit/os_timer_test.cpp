// Relative timers on the real timer thread, with short periods.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "mav_os_adapter.h"

namespace {

// g_lock guards g_fired; the two atomics are read and written without it.
std::mutex g_lock;
std::condition_variable g_cv;
std::vector<uintptr_t> g_fired;
std::atomic<bool> g_inCallback{false};
std::atomic<int> g_holdMs{0};

// The optional sleep comes before the lock is taken, so Fired() and WaitFired() stay usable while
// a callback is held up.
void Record(uintptr_t param)
{
    g_inCallback = true;
    int hold = g_holdMs.load();
    if (hold > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(hold));
    }
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_fired.push_back(param);
    }
    g_inCallback = false;
    g_cv.notify_all();
}

// Counts every call since SetUp, not n further ones, and returns false after five seconds so that
// a missing expiry fails the test instead of hanging it.
bool WaitFired(size_t n)
{
    std::unique_lock<std::mutex> g(g_lock);
    return g_cv.wait_for(g, std::chrono::seconds(5), [&] { return g_fired.size() >= n; });
}

size_t Fired()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_fired.size();
}

class OsTimer : public ::testing::Test {
protected:
    // The recorded calls and the hold time are globals that outlive a test, so each test starts by
    // resetting them.
    void SetUp() override
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_fired.clear();
        g_holdMs = 0;
    }
};

TEST_F(OsTimer, CreationChecksItsArguments)
{
    EXPECT_EQ(DRAV_CreateRelTimerM(nullptr, DRAV_TIMER_ONCE, "t"), 0u);
    EXPECT_EQ(DRAV_CreateRelTimerM(Record, 7, "t"), 0u);
    EXPECT_EQ(DRAV_StartRelTimer(0, 10, 0), DRAV_TIMER_ERR_PARAM);
    EXPECT_EQ(DRAV_StopRelTimer_Safe(0xFFFFFFF0u), DRAV_TIMER_ERR_PARAM);
    EXPECT_EQ(DRAV_FreeRelTimer(0xFFFFFFF0u), DRAV_TIMER_ERR_PARAM);
}

TEST_F(OsTimer, OneShotFiresOncePerStartWithItsParameter)
{
    uint32_t id = DRAV_CreateRelTimerM(Record, DRAV_TIMER_ONCE, "once");
    ASSERT_NE(id, 0u);
    ASSERT_EQ(DRAV_StartRelTimer(id, 1, 77), DRAV_TIMER_OK);
    ASSERT_TRUE(WaitFired(1));
    // Started again only after 77 was recorded, because a start replaces an expiry that is still
    // pending.
    ASSERT_EQ(DRAV_StartRelTimer(id, 1, 78), DRAV_TIMER_OK);
    ASSERT_TRUE(WaitFired(2));
    EXPECT_EQ(DRAV_FreeRelTimer(id), DRAV_TIMER_OK);
    std::lock_guard<std::mutex> g(g_lock);
    EXPECT_EQ(g_fired, (std::vector<uintptr_t>{77, 78}));
}

TEST_F(OsTimer, PeriodicRepeatsUntilStoppedAndNothingRunsAfterStop)
{
    uint32_t id = DRAV_CreateRelTimerM(Record, DRAV_TIMER_PERIODIC, "tick");
    ASSERT_NE(id, 0u);
    ASSERT_EQ(DRAV_StartRelTimer(id, 0, 5), DRAV_TIMER_OK);  // raised to the minimum period
    ASSERT_TRUE(WaitFired(3));
    g_holdMs = 20;  // a stop that meets a running callback waits for it
    // Waiting for one more call than already recorded shows that the timer is still running just
    // before the stop.
    ASSERT_TRUE(WaitFired(Fired() + 1));
    EXPECT_EQ(DRAV_StopRelTimer_Safe(id), DRAV_TIMER_OK);
    EXPECT_FALSE(g_inCallback.load());
    // Counted after the stop has returned, so a call that was finishing is included and any later
    // one would show as a difference.
    size_t atStop = Fired();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(Fired(), atStop);
    // A stopped timer can be started again.
    g_holdMs = 0;
    ASSERT_EQ(DRAV_StartRelTimer(id, 10, 6), DRAV_TIMER_OK);
    // g_fired is not cleared between the two runs, hence the threshold of atStop + 1.
    ASSERT_TRUE(WaitFired(atStop + 1));
    EXPECT_EQ(DRAV_FreeRelTimer(id), DRAV_TIMER_OK);
    EXPECT_EQ(DRAV_StartRelTimer(id, 10, 6), DRAV_TIMER_ERR_PARAM) << "freed";
}

TEST_F(OsTimer, RestartReplacesThePendingExpiry)
{
    uint32_t id = DRAV_CreateRelTimerM(Record, DRAV_TIMER_ONCE, "restart");
    // A 60000 ms expiry lies far beyond the five-second wait, so only the second start can satisfy
    // it, and the final list {2} shows that parameter 1 never fired.
    ASSERT_EQ(DRAV_StartRelTimer(id, 60000, 1), DRAV_TIMER_OK);
    ASSERT_EQ(DRAV_StartRelTimer(id, 1, 2), DRAV_TIMER_OK);
    ASSERT_TRUE(WaitFired(1));
    EXPECT_EQ(DRAV_FreeRelTimer(id), DRAV_TIMER_OK);
    std::lock_guard<std::mutex> g(g_lock);
    EXPECT_EQ(g_fired, (std::vector<uintptr_t>{2}));
}

std::atomic<uint32_t> g_selfId{0};
// The stop comes before Record, so once WaitFired(1) returns the timer is already stopped. At a 10
// ms period, the 30 ms sleep in the test leaves time for further calls if the stop had no effect.
void StopSelf(uintptr_t)
{
    // Must not wait for itself.
    EXPECT_EQ(DRAV_StopRelTimer_Safe(g_selfId.load()), DRAV_TIMER_OK);
    Record(9);
}

TEST_F(OsTimer, CallbackMayStopItsOwnTimer)
{
    // The callback receives only its parameter, so the id reaches it through g_selfId, which must
    // be set before the timer is started.
    g_selfId = DRAV_CreateRelTimerM(StopSelf, DRAV_TIMER_PERIODIC, "self");
    ASSERT_EQ(DRAV_StartRelTimer(g_selfId, 10, 0), DRAV_TIMER_OK);
    ASSERT_TRUE(WaitFired(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Fired(), 1u);
    EXPECT_EQ(DRAV_FreeRelTimer(g_selfId), DRAV_TIMER_OK);
}

}  // namespace
