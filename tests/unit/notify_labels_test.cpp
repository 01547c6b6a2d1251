// Event labels, and the trace line the notify thread writes for each event.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "confctrl_msg.h"
#include "confctrl_notify.h"
#include "mav_confctrl.h"
#include "mav_log.h"

namespace {

// Checks the label table for gaps, wrong prefixes and repeats, then compares picked ids with their
// enumerator names. The second part is needed because a table shifted by one row would still pass
// the first.
TEST(NotifyLabels, EveryTracedIdHasItsHeaderName)
{
    std::set<std::string> seen;
    for (uint32_t id = 1000; id <= 1330; ++id) {
        const char *label = CONFCTRL_EVT_GetLabel(id);
        ASSERT_NE(label, nullptr) << id;
        // 15 is the length of the prefix without its NUL, so what follows it is left to the other
        // checks.
        EXPECT_EQ(std::strncmp(label, "CONFCTRL_E_EVT_", 15), 0) << label;
        // insert reports false for a text already in the set, which catches a row copied without
        // renaming it.
        EXPECT_TRUE(seen.insert(label).second) << "duplicate " << label;
    }
    struct Case {
        uint32_t id;
        const char *label;
    } cases[] = {
        {CONFCTRL_E_EVT_BEGIN, "CONFCTRL_E_EVT_BEGIN"},
        {CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, "CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND"},
        {CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT, "CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT"},
        {CONFCTRL_E_EVT_UT_EVENT_ADD_ARGS, "CONFCTRL_E_EVT_UT_EVENT_ADD_ARGS"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(CONFCTRL_EVT_GetLabel(c.id), c.label);
    }
    // Pins the number itself, so an enumerator inserted ahead of this one fails here.
    EXPECT_EQ(CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT, 1184);
    // Ids just outside the labelled range give null, so a caller has to test the label before
    // printing it.
    EXPECT_EQ(CONFCTRL_EVT_GetLabel(CONFCTRL_E_EVT_END), nullptr);
    EXPECT_EQ(CONFCTRL_EVT_GetLabel(999), nullptr);
}

// Guards g_traces, g_delivered and g_body, which the callbacks fill while the test thread waits.
std::mutex g_lock;
std::condition_variable g_cv;
std::vector<std::string> g_traces;
// Holds event ids in the trace test, but a plain 1 as an arrival mark in the delivery test. Both
// clear it first.
std::vector<uint32_t> g_delivered;

// Keeps lines logged by ConfCtrlNotifyProc and drops the rest. The match is on the function's
// name, so renaming that function empties g_traces and fails the trace test.
void Sink(int, const char *, const char *func, const char *text, void *)
{
    if (std::strcmp(func, "ConfCtrlNotifyProc") == 0) {
        std::lock_guard<std::mutex> g(g_lock);
        g_traces.emplace_back(text);
    }
}

uint32_t OnEvent(uint32_t id, uint32_t, uint32_t, void *, uint32_t)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_delivered.push_back(id);
    g_cv.notify_all();
    return 0;
}

// Posts four events and expects all four delivered but just 1048 traced, which shows that leaving
// out a trace line does not drop the event.
TEST(NotifyTrace, FrequentEventsAndTheLastOneAreNotTraced)
{
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_delivered.clear();
        g_traces.clear();
    }
    MavLogSetSink(Sink, nullptr);
    ASSERT_EQ(mav_confctrl_init(), 0);
    ASSERT_EQ(mav_confctrl_register_process_notifiy(OnEvent), 0);
    const uint32_t ids[] = {1024, 1118, 1048, 1331};
    for (uint32_t id : ids) {
        ASSERT_EQ(CONFCTRL_MSG_PostEvent(id, 5, 6, 0, nullptr, 0), 0u);
    }
    {
        // The scope releases g_lock before uninit. OnEvent needs the same lock, so a shutdown that
        // waits for a running callback could not finish while the test held it.
        std::unique_lock<std::mutex> g(g_lock);
        ASSERT_TRUE(g_cv.wait_for(g, std::chrono::seconds(5), [] { return g_delivered.size() >= 4; }));
    }
    mav_confctrl_uninit();
    MavLogSetSink(nullptr, nullptr);
    // Traces are read after uninit because Sink signals nothing that the test could wait for.
    std::lock_guard<std::mutex> g(g_lock);
    EXPECT_EQ(std::vector<uint32_t>(g_delivered.begin(), g_delivered.begin() + 4),
              (std::vector<uint32_t>{1024, 1118, 1048, 1331}));
    ASSERT_EQ(g_traces.size(), 1u);
    // 0x418 is 1048 in hex; 5 and 6 are the posted parameters, and the null body shows as size:0.
    EXPECT_NE(g_traces[0].find("msg:CONFCTRL_E_EVT_LOCK_CONF_RESULT, 0x418, param1:5, param2:6, size:0"),
              std::string::npos)
        << g_traces[0];
}

struct Delivered {
    bool aligned = false;
    std::string bytes;
};
Delivered g_body;

uint32_t OnBodyEvent(uint32_t id, uint32_t, uint32_t, void *body, uint32_t len)
{
    if (id != 1048) {
        return 0;
    }
    std::lock_guard<std::mutex> g(g_lock);
    // Tested on the delivered address itself, since a copy would have an alignment of its own.
    g_body.aligned = reinterpret_cast<uintptr_t>(body) % alignof(std::max_align_t) == 0;
    // The explicit length keeps zero bytes inside the record, which a copy as a C string would
    // stop at.
    g_body.bytes.assign(static_cast<const char *>(body), len);
    // Pushed after g_body is filled and under the same lock, so a waiter that sees the mark sees
    // the finished body.
    g_delivered.push_back(1);
    g_cv.notify_all();
    return 0;
}

// Applications read bodies as records: a 64-bit member must be readable in
// place, and the bytes are the ones posted.
TEST(NotifyDelivery, BodiesArriveAlignedAndWhole)
{
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_delivered.clear();
    }
    ASSERT_EQ(mav_confctrl_init(), 0);
    ASSERT_EQ(mav_confctrl_register_process_notifiy(OnBodyEvent), 0);
    // The members take 8 + 20 = 28 bytes, which 8-byte alignment rounds up to 32. The padding is
    // posted and compared as well, from the same object.
    struct {
        uint64_t wide;
        uint32_t words[5];
    } rec{0x0102030405060708ull, {1, 2, 3, 4, 5}};
    ASSERT_EQ(CONFCTRL_MSG_PostEvent(1048, 0, 0, 0, &rec, sizeof(rec)), 0u);
    {
        std::unique_lock<std::mutex> g(g_lock);
        ASSERT_TRUE(g_cv.wait_for(g, std::chrono::seconds(5), [] { return !g_delivered.empty(); }));
    }
    mav_confctrl_uninit();
    std::lock_guard<std::mutex> g(g_lock);
    EXPECT_TRUE(g_body.aligned);
    EXPECT_EQ(g_body.bytes, std::string(reinterpret_cast<const char *>(&rec), sizeof(rec)));
}

}  // namespace
