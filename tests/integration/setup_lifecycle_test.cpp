// Set-up, event delivery and shut-down through the public C API, on the real
// queues and threads.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "confctrl_msg.h"
#include "confctrl_setup.h"
#include "confctrl_types_conf_manage.h"
#include "mav_confctrl.h"
#include "mav_msg.h"
#include "mav_os_adapter.h"

namespace {

// One delivery as the callback saw it. The body is copied out, so a test can read it long after
// the callback returned, and `bodyNull` keeps a null pointer apart from a body of length 0, which
// would both leave `body` empty.
struct Event {
    uint32_t id, p1, p2;
    bool bodyNull;
    uint32_t len;
    std::vector<unsigned char> body;
    std::thread::id thread;
};

// Guards both event vectors: the callbacks fill them on a delivery thread while the test body
// reads them. `g_cv` is notified under it after an event is stored.
std::mutex g_lock;
std::condition_variable g_cv;
std::vector<Event> g_events;
std::vector<Event> g_otherEvents;

// Shared body of both callbacks. The event is built, body copy included, before the lock is taken,
// so a waiting test is held up just for the move into the vector.
uint32_t Record(std::vector<Event> &into, uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    Event e{id, p1, p2, body == nullptr, len, {}, std::this_thread::get_id()};
    if (body != nullptr) {
        auto *b = static_cast<unsigned char *>(body);
        e.body.assign(b, b + len);
    }
    std::lock_guard<std::mutex> g(g_lock);
    into.push_back(std::move(e));
    g_cv.notify_all();
    return 0;
}
uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    return Record(g_events, id, p1, p2, body, len);
}
uint32_t OnEventOther(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    return Record(g_otherEvents, id, p1, p2, body, len);
}

// Waits until `g_events` holds at least `n` entries, false after 10 seconds. The count runs from
// the last clear, not from the call, so a caller passes the total it expects; `g_otherEvents` does
// not count.
bool WaitEvents(size_t n)
{
    std::unique_lock<std::mutex> g(g_lock);
    return g_cv.wait_for(g, std::chrono::seconds(10), [&] { return g_events.size() >= n; });
}

// Counts adapter frees of the blocks a test watches.
struct FreeTracker {
    std::mutex lock;
    // Block address to number of frees. `OnFree` counts addresses that are already keys here and
    // passes over the rest, so unrelated frees during a test leave no trace.
    std::map<void *, int> frees;
    static void OnFree(void *p, void *user)
    {
        auto *self = static_cast<FreeTracker *>(user);
        std::lock_guard<std::mutex> g(self->lock);
        auto it = self->frees.find(p);
        if (it != self->frees.end()) {
            ++it->second;
        }
    }
    // Starts the count at 0. Call it after the allocation and before the code under test can free
    // the block; watching an address again discards its earlier count.
    void Watch(void *p)
    {
        std::lock_guard<std::mutex> g(lock);
        frees[p] = 0;
    }
    // The lookup inserts a missing key, so asking about an address that was not watched gives 0
    // and starts watching it.
    int Frees(void *p)
    {
        std::lock_guard<std::mutex> g(lock);
        return frees[p];
    }
};

class SetupLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flag lives as long as the library: start from its load value.
        CONFCTRL_SetAllowRename(1);
        std::lock_guard<std::mutex> g(g_lock);
        // The vectors are globals and outlive the fixture object, so the events of an earlier test
        // would otherwise be counted in this one.
        g_events.clear();
        g_otherEvents.clear();
    }
    void TearDown() override
    {
        // Hooks go before the shut-down: a test's `FreeTracker` is a local that is gone by now,
        // and a free made during the shut-down would reach it through the stale user pointer.
        DRAV_MemSetTestHooks(nullptr, nullptr, nullptr);
        // Runs after tests that shut down themselves, too; that relies on a repeated shut-down
        // returning 0, which `ShutDownThenStartAgain` checks.
        mav_confctrl_uninit();
    }
};

TEST_F(SetupLifecycle, EventsReachTheCallbackInOrderAndShutDownEndsTheStream)
{
    ASSERT_EQ(mav_confctrl_init(), 0);
    EXPECT_EQ(mav_confctrl_init(), 0) << "a second init changes nothing";
    EXPECT_EQ(mav_confctrl_register_process_notifiy(nullptr), 414100002);
    ASSERT_EQ(mav_confctrl_register_process_notifiy(OnEvent), 0);
    EXPECT_EQ(mav_confctrl_register_process_notifiy(OnEventOther), 0) << "the first callback stays";

    // Posts the event without a body that the checks below expect first, as id 1184.
    ASSERT_EQ(mav_confctrl_conf_operate_timeout(), 0u);
    const char text[] = "payload";
    // Odd `i` carries the 8 bytes of `text` (7 letters and the terminator). Even `i` passes null
    // with the same length 8, which must arrive as length 0. The 99 has no counterpart among the
    // callback's arguments.
    for (uint32_t i = 0; i < 300; ++i) {
        ASSERT_EQ(CONFCTRL_MSG_PostEvent(1048, i, i * 2, 99, i % 2 ? text : nullptr, sizeof(text)), 0u);
    }
    // Shut down at once: what is queued is still delivered, then 1331.
    EXPECT_EQ(mav_confctrl_uninit(), 0);

    std::lock_guard<std::mutex> g(g_lock);
    EXPECT_TRUE(g_otherEvents.empty());
    // 302 is the 1184 event, the 300 posted ones and the closing 1331. No wait is needed, since
    // the shut-down must not return before they are delivered.
    ASSERT_EQ(g_events.size(), 302u);
    EXPECT_EQ(g_events[0].id, 1184u);
    EXPECT_TRUE(g_events[0].bodyNull);
    EXPECT_EQ(g_events[0].len, 0u);
    for (uint32_t i = 0; i < 300; ++i) {
        // Shifted by one because the 1184 event holds index 0: the post with `i` = 5 is at index 6
        // with p1 5 and p2 10.
        const Event &e = g_events[i + 1];
        ASSERT_EQ(e.id, 1048u);
        EXPECT_EQ(e.p1, i);
        EXPECT_EQ(e.p2, i * 2);
        EXPECT_NE(e.thread, std::this_thread::get_id());
        if (i % 2) {
            ASSERT_FALSE(e.bodyNull);
            EXPECT_EQ(e.len, sizeof(text));
            EXPECT_EQ(std::memcmp(e.body.data(), text, sizeof(text)), 0);
        } else {
            EXPECT_TRUE(e.bodyNull) << "null exactly when the length is 0";
            EXPECT_EQ(e.len, 0u);
        }
    }
    const Event &last = g_events.back();
    EXPECT_EQ(last.id, 1331u);
    EXPECT_EQ(last.p1, 0u);
    EXPECT_TRUE(last.bodyNull);
}

TEST_F(SetupLifecycle, ShutDownThenStartAgain)
{
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(mav_confctrl_init(), 0) << round;
        ASSERT_EQ(mav_confctrl_register_process_notifiy(OnEvent), 0);
        ASSERT_EQ(mav_confctrl_conf_operate_timeout(), 0u);
        // The events are not cleared between rounds and a round leaves two, 1184 and 1331. So
        // round 0 waits for 1 and round 1 for 2 + 1 = 3.
        ASSERT_TRUE(WaitEvents(static_cast<size_t>(round) * 2 + 1));
        EXPECT_EQ(mav_confctrl_uninit(), 0);
        EXPECT_EQ(mav_confctrl_conf_operate_timeout(), 414100050u) << "after shut-down";
    }
    EXPECT_EQ(mav_confctrl_uninit(), 0) << "a second shut-down is harmless";
}

TEST_F(SetupLifecycle, InitFailsCleanlyWhenTheWorkerQueueCannotBeCreated)
{
    ASSERT_EQ(DRAV_MSG_Init(CONFCTRL_WORKER_QUEUE, 0, 0), 0u);  // the name is taken
    EXPECT_NE(mav_confctrl_init(), 0);
    // The same code as after a shut-down: a failed init must leave the module as if it had not
    // been set up.
    EXPECT_EQ(mav_confctrl_conf_operate_timeout(), 414100050u);
    ASSERT_EQ(DRAV_MSG_DestroyByName(CONFCTRL_WORKER_QUEUE), 0u);
    EXPECT_EQ(mav_confctrl_init(), 0) << "a later init tries again";
}

// Pins the ownership rule of a failed post: `CONFCTRL_MSG_PostEvent` releases the arrays inside
// the body itself, so a caller that freed them after an error would free them twice.
TEST_F(SetupLifecycle, AnEventThatCannotBePostedHasItsArraysReleased)
{
    FreeTracker tracker;
    DRAV_MemSetTestHooks(nullptr, FreeTracker::OnFree, &tracker);
    CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT body;
    std::memset(&body, 0, sizeof(body));
    body.attendeeCount = 2;
    // Taken from the adapter's allocator because the free hook sees the adapter's frees, and the
    // module releases the array there.
    body.attendees = static_cast<CONFCTRL_S_ATTENDEE *>(DRAV_MemMallocD(2 * sizeof(CONFCTRL_S_ATTENDEE)));
    void *arr = body.attendees;
    tracker.Watch(arr);
    // No notify queue: the module is not even set up.
    EXPECT_EQ(CONFCTRL_MSG_PostEvent(1134, 0, 0, 0, &body, sizeof(body)), 414100050u);
    EXPECT_EQ(tracker.Frees(arr), 1);
}

TEST_F(SetupLifecycle, FreeMsgInnerMemReleasesEachArrayOnce)
{
    FreeTracker tracker;
    DRAV_MemSetTestHooks(nullptr, FreeTracker::OnFree, &tracker);
    CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT body;
    std::memset(&body, 0, sizeof(body));
    body.attendeeCount = 3;
    body.attendees = static_cast<CONFCTRL_S_ATTENDEE *>(DRAV_MemMallocD(3 * sizeof(CONFCTRL_S_ATTENDEE)));
    // Kept apart because the release sets `body.attendees` to null, and the counts are looked up
    // by the old address.
    void *arr = body.attendees;
    tracker.Watch(arr);
    mav_confctrl_free_msg_inner_mem(1134, nullptr);   // null body: nothing
    mav_confctrl_free_msg_inner_mem(1048, &body);     // no row: nothing
    EXPECT_EQ(tracker.Frees(arr), 0);
    mav_confctrl_free_msg_inner_mem(1134, &body);
    EXPECT_EQ(tracker.Frees(arr), 1);
    // The cleared pointer is what makes the repeated call below harmless, although `attendeeCount`
    // may still say 3.
    EXPECT_EQ(body.attendees, nullptr);
    mav_confctrl_free_msg_inner_mem(1134, &body);     // released already: nothing more
    EXPECT_EQ(tracker.Frees(arr), 1);
}

// Runs without an init: these calls must answer before the module is set up.
TEST_F(SetupLifecycle, DirectQueriesAnswerFromTheInitialState)
{
    EXPECT_EQ(mav_confctrl_get_confctrl_status(), 7);
    EXPECT_EQ(mav_confctrl_get_link_status(1), 7);
    EXPECT_EQ(mav_confctrl_get_link_status(0), mav_confctrl_get_confctrl_status());
    char region[64];
    // Filled with 'x' so that the empty string checked below must have been written by the call.
    std::memset(region, 'x', sizeof(region));
    EXPECT_EQ(mav_confctrl_get_region_name(region), 0u);
    EXPECT_STREQ(region, "");
    EXPECT_EQ(mav_confctrl_is_allow_rename(), 1u);
    EXPECT_EQ(mav_confctrl_set_log_params(), 0u);
    int info = 0;
    // The calls run while the array is being initialised, in the order written; the loop
    // afterwards just compares the stored results.
    struct Case {
        uint32_t got;
        uint32_t expect;
    } cases[] = {
        {mav_confctrl_get_region_name(nullptr), 414100002},
        {mav_confctrl_switch_region_name(nullptr), 414100002},
        {mav_confctrl_switch_region_name("region-b"), 1},  // no control link
        {mav_confctrl_watch_svc_attendees(1, nullptr), 414100002},
        {mav_confctrl_watch_svc_attendees(1, &info), 0},
        {mav_confctrl_log_config(0, 0, 0, nullptr), 414100002},
        {mav_confctrl_log_config(0, 0, 0, "/tmp"), 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.got, c.expect);
    }
}

}  // namespace
