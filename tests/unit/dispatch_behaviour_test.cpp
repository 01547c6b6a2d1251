// The dispatcher's behaviours on the real worker and notify queues: rows
// without handler, required bodies, failure events in each parameter order,
// releases after the call, the synchronous handle road and the throttle.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "confctrl_api_setup.h"
#include "confctrl_clone.h"
#include "confctrl_dispatch.h"
#include "confctrl_dispatch_table.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_log.h"
#include "mav_msg.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"
#include "confctrl_events.h"
#include "confctrl_types.h"

namespace {

struct Event {
    uint32_t id, p1, p2;
    std::vector<unsigned char> body;
};

struct Released {
    uint32_t type;
    std::vector<unsigned char> body;
};

// Everything the queues report, guarded for the worker, notify and test threads.
struct Recorder {
    std::mutex mu;
    std::condition_variable cv;
    std::vector<Event> events;
    std::vector<uint32_t> calls;  // handler calls, by p3 (the test's tag)
    std::vector<Released> releases;
    std::vector<std::string> errLines;
    std::vector<std::string> traceLines;
    bool aligned = true;
    uint32_t barriers = 0;
};
Recorder g_rec;

constexpr uint32_t kBarrierType = 200;
constexpr uint32_t kBarrierEvent = 1000;
constexpr uint32_t kFail = 777;

uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    std::lock_guard<std::mutex> lock(g_rec.mu);
    if (id == kBarrierEvent) {
        ++g_rec.barriers;
    } else {
        const auto *b = static_cast<const unsigned char *>(body);
        g_rec.events.push_back({id, p1, p2, b != nullptr ? std::vector<unsigned char>(b, b + len)
                                                        : std::vector<unsigned char>()});
    }
    g_rec.cv.notify_all();
    return 0;
}

void OnLog(int level, const char *, const char *func, const char *text, void *)
{
    std::lock_guard<std::mutex> lock(g_rec.mu);
    if (level == MAV_LOG_ERROR) {
        g_rec.errLines.push_back(text);
    }
    if (std::strcmp(func, "PrintConfctrlMsg") == 0) {
        g_rec.traceLines.push_back(text);
    }
}

// The test rows: p3 tags the call, p2 chooses the result (0 success).
uint32_t TestHandler(uint32_t, uint32_t p2, uint32_t p3, void *body, uint32_t)
{
    std::lock_guard<std::mutex> lock(g_rec.mu);
    g_rec.calls.push_back(p3);
    if (body != nullptr && reinterpret_cast<uintptr_t>(body) % alignof(std::max_align_t) != 0) {
        g_rec.aligned = false;
    }
    return p2 == 0 ? 0 : kFail;
}

// Throws what p2 chooses, as a handler meeting input it was not ready for.
uint32_t ThrowingHandler(uint32_t, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    {
        std::lock_guard<std::mutex> lock(g_rec.mu);
        g_rec.calls.push_back(p3);
    }
    if (p2 == 1) {
        throw std::runtime_error("bad member");
    }
    if (p2 == 2) {
        throw std::bad_alloc();
    }
    throw 42;
}

// Always fails; p3 is free for the rows whose events read it.
uint32_t FailingHandler(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return kFail; }

// Posts the event p2 chooses, then fails: the row's own id (1), its second
// id (2), or an unrelated one (3).
uint32_t SelfEndingHandler(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    const uint32_t ids[] = {0, 1039, 1040, 1111};
    if (p2 < 4 && ids[p2] != 0) {
        (void)CONFCTRL_MSG_PostEvent(ids[p2], p1, 5, 0, nullptr, 0);
    }
    return kFail;
}

uint32_t BarrierHandler(uint32_t, uint32_t, uint32_t, void *, uint32_t)
{
    (void)CONFCTRL_MSG_PostEvent(kBarrierEvent, 0, 0, 0, nullptr, 0);
    return 0;
}

template <uint32_t Type>
void TestRelease(void *body, uint32_t len)
{
    std::lock_guard<std::mutex> lock(g_rec.mu);
    const auto *b = static_cast<const unsigned char *>(body);
    g_rec.releases.push_back({Type, std::vector<unsigned char>(b, b + len)});
}

#define TROW(type, handler, flags, minLen, evt, alt, order) \
    {type, "SOLVANE_E_MSG_TYPE_TEST_" #type, handler, flags, minLen, evt, alt, order, TestRelease<type>}

const ConfCtrlMsgMapEntry kTestRows[] = {
    TROW(10, TestHandler, CC_MSG_BODY | CC_MSG_NULL_EVT, 4, 1039, 0, CC_EVT_P1_RES),
    TROW(11, TestHandler, CC_MSG_BODY, 0, 1034, 0, CC_EVT_P1_RES_TEXT),
    TROW(14, TestHandler, CC_MSG_BODY, 4, 1038, 0, CC_EVT_P1_RES_FIRSTWORD),
    TROW(19, TestHandler, 0, 0, 1048, 0, CC_EVT_P1_RES_P2),
    TROW(20, TestHandler, 0, 0, 1104, 0, CC_EVT_P1_RES_P2IS1),
    TROW(36, TestHandler, 0, 0, 1096, 0, CC_EVT_RES_P2),
    TROW(37, TestHandler, CC_MSG_BODY, 4, 1097, 0, CC_EVT_RES_LASTWORD),
    TROW(45, TestHandler, CC_MSG_BODY, 1, 1102, 1103, CC_EVT_LOCK_SHARE),
    TROW(51, TestHandler, 0, 0, 1107, 0, CC_EVT_RES_ZERO),
    TROW(86, TestHandler, CC_MSG_BODY, 0, 1129, 0, CC_EVT_P1_RES_BODY),
    TROW(90, TestHandler, 0, 0, 0, 0, CC_EVT_NONE),
    TROW(91, nullptr, CC_MSG_BODY, 0, 0, 0, CC_EVT_NONE),
    TROW(92, ThrowingHandler, 0, 0, 1039, 0, CC_EVT_P1_RES),
    TROW(93, SelfEndingHandler, 0, 0, 1039, 1040, CC_EVT_P1_RES),
    TROW(94, FailingHandler, 0, 0, 1011, 1012, CC_EVT_FLAG_RES),
    TROW(95, FailingHandler, 0, 0, 1110, 0, CC_EVT_P1_RES_IF_P2),
    TROW(96, FailingHandler, 0, 0, 1223, 0, CC_EVT_P1_RES_P2_IF_P2),
    TROW(97, FailingHandler, 0, 0, 1223, 0, CC_EVT_P1_RES_P3_IF_P3),
    TROW(98, FailingHandler, 0, 0, 1178, 1179, CC_EVT_P1_RES_P3_ALT),
    {kBarrierType, "SOLVANE_E_MSG_TYPE_TEST_BARRIER", BarrierHandler, 0, 0, 0, 0, CC_EVT_NONE, nullptr},
};

std::vector<unsigned char> Word(uint32_t w)
{
    std::vector<unsigned char> v(4);
    std::memcpy(v.data(), &w, 4);
    return v;
}

std::vector<unsigned char> Bytes(const char *text, size_t len)
{
    return std::vector<unsigned char>(text, text + len);
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        // The tests read codes in log lines: words an earlier test of this
        // process registered (a digit run) would mask them.
        MavLogClearSensitiveWords();
        MavLogSetSink(OnLog, nullptr);
        ASSERT_EQ(mav_confctrl_init(), 0);
        ASSERT_EQ(mav_confctrl_register_process_notifiy(OnEvent), 0);
        CONFCTRL_DispatchResetTraceForTest();
    }
    void TearDown() override
    {
        CONFCTRL_DispatchUseTableForTest(nullptr, 0);
        (void)mav_confctrl_uninit();
        MavLogSetSink(nullptr, nullptr);
        CONFCTRL_DispatchSetClockForTest(nullptr);
    }
    static void Reset()
    {
        std::lock_guard<std::mutex> lock(g_rec.mu);
        g_rec.events.clear();
        g_rec.calls.clear();
        g_rec.releases.clear();
        g_rec.errLines.clear();
        g_rec.traceLines.clear();
        g_rec.aligned = true;
        g_rec.barriers = 0;
    }
    static void UseTestRows() { CONFCTRL_DispatchUseTableForTest(kTestRows, sizeof(kTestRows) / sizeof(kTestRows[0])); }
    // Everything posted before has been handled, and its events delivered.
    static void Drain(bool testRows = true)
    {
        uint32_t want;
        {
            std::lock_guard<std::mutex> lock(g_rec.mu);
            want = g_rec.barriers + 1;
        }
        if (testRows) {
            ASSERT_EQ(CONFCTRL_MSG_PostToWorker(kBarrierType, 0, 0, 0, nullptr, 0), 0u);
        } else {
            // With the module's table: a synchronous send returns after the
            // worker handled it, then an event marks the notify queue.
            (void)solvane_SynSend(SOLVANE_E_MSG_TYPE_CLOSE_AUTO_HANGUP, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr);
            ASSERT_EQ(CONFCTRL_MSG_PostEvent(kBarrierEvent, 0, 0, 0, nullptr, 0), 0u);
        }
        std::unique_lock<std::mutex> lock(g_rec.mu);
        ASSERT_TRUE(g_rec.cv.wait_for(lock, std::chrono::seconds(10), [&] { return g_rec.barriers >= want; }));
    }
    // The synchronous road: the body lies right behind the module's header,
    // off the alignment a record needs, so the worker reads it through a
    // copy. Returns once the worker has handled it.
    static uint32_t SendSync(uint32_t type, uint32_t p1, uint32_t p2, uint32_t p3, const void *body, uint32_t len)
    {
        return CONFCTRL_MSG_SynSend(type, 0, p1, p2, p3, body, len, "dispatch_test", 0, CONFCTRL_WORKER_QUEUE,
                                    CONFCTRL_WORKER_PROC_ID, CONFCTRL_SYN_TIMEOUT_MS, nullptr);
    }
    static bool HasErr(const std::string &text)
    {
        std::lock_guard<std::mutex> lock(g_rec.mu);
        for (const auto &l : g_rec.errLines) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

TEST_F(DispatchTest, TypeWithoutRowIsLoggedAndDropped)
{
    UseTestRows();
    const char body[] = "payload";
    for (uint32_t type : {24u, 236u, 5000u}) {
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(type, 1, 2, 3, body, sizeof(body)), 0u);
    }
    Drain();
    std::lock_guard<std::mutex> lock(g_rec.mu);
    EXPECT_TRUE(g_rec.events.empty());
    EXPECT_TRUE(g_rec.calls.empty());
    EXPECT_TRUE(g_rec.releases.empty());
    bool found = false;
    for (const auto &l : g_rec.errLines) {
        found = found || l.find("MsgId:236, uiRet:1") != std::string::npos;
    }
    EXPECT_TRUE(found);
}

TEST_F(DispatchTest, RequiredBodyMissingOrShort)
{
    UseTestRows();
    struct Case {
        uint32_t type;
        const void *body;
        uint32_t len;
        bool event;     // the row's event with 414100002
        bool released;  // a short body still has its copies released
    };
    const char three[3] = {1, 2, 3};
    const Case cases[] = {
        {10, nullptr, 0, true, false},
        {10, three, sizeof(three), true, true},
        {14, three, sizeof(three), false, true},
        {91, nullptr, 0, false, false},
    };
    for (const Case &c : cases) {
        Reset();
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(c.type, 42, 1, c.type, c.body, c.len), 0u);
        Drain();
        std::lock_guard<std::mutex> lock(g_rec.mu);
        EXPECT_TRUE(g_rec.calls.empty()) << c.type;
        ASSERT_EQ(g_rec.events.size(), c.event ? 1u : 0u) << c.type;
        if (c.event) {
            EXPECT_EQ(g_rec.events[0].id, 1039u);
            EXPECT_EQ(g_rec.events[0].p1, 42u);
            EXPECT_EQ(g_rec.events[0].p2, 414100002u);
            EXPECT_TRUE(g_rec.events[0].body.empty());
        }
        EXPECT_EQ(g_rec.releases.size(), c.released ? 1u : 0u) << c.type;
    }
    EXPECT_TRUE(HasErr("body is null"));
}

TEST_F(DispatchTest, FailureEventsFollowTheRowsParameterOrder)
{
    UseTestRows();
    const char text[] = {'a', 'b', 'c'};  // no NUL: the event still carries a terminated text
    unsigned char rec8[8] = {1, 0, 0, 0, 9, 0, 0, 0};
    struct Case {
        uint32_t type;
        uint32_t p2;
        const void *body;
        uint32_t len;
        uint32_t id, e1, e2;
        std::vector<unsigned char> ebody;
    };
    const Case cases[] = {
        {10, 1, rec8, 8, 1039, 42, kFail, {}},
        {11, 1, text, sizeof(text), 1034, 42, kFail, Bytes("abc", 4)},
        {14, 1, rec8, 8, 1038, 42, kFail, Word(1)},
        {19, 5, nullptr, 0, 1048, 42, kFail, Word(5)},
        {20, 1, nullptr, 0, 1104, 42, kFail, Word(1)},
        {20, 3, nullptr, 0, 1104, 42, kFail, Word(0)},
        {36, 6, nullptr, 0, 1096, kFail, 6, {}},
        {37, 1, rec8, 8, 1097, kFail, 9, {}},
        {45, 4, "\1", 1, 1103, 42, kFail, Word(4)},
        {45, 4, "\0", 1, 1102, 42, kFail, Word(4)},
        {51, 1, nullptr, 0, 1107, kFail, 0, {}},
        {86, 1, rec8, 8, 1129, 42, kFail, std::vector<unsigned char>(rec8, rec8 + 8)},
    };
    for (const Case &c : cases) {
        Reset();
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(c.type, 42, c.p2, c.type, c.body, c.len), 0u);
        Drain();
        std::lock_guard<std::mutex> lock(g_rec.mu);
        ASSERT_EQ(g_rec.calls.size(), 1u) << c.type;
        ASSERT_EQ(g_rec.events.size(), 1u) << c.type;
        const Event &e = g_rec.events[0];
        EXPECT_EQ(e.id, c.id) << c.type;
        EXPECT_EQ(e.p1, c.e1) << c.type;
        EXPECT_EQ(e.p2, c.e2) << c.type;
        EXPECT_EQ(e.body, c.ebody) << c.type;
    }
    EXPECT_TRUE(HasErr("uiRet:777"));
}

TEST_F(DispatchTest, SuccessPostsNothingAndReleasesFollowEveryOutcome)
{
    UseTestRows();
    const unsigned char rec[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    struct Case {
        uint32_t type;
        uint32_t p2;  // 0: the handler succeeds
        bool called;
    };
    const Case cases[] = {{86, 0, true}, {86, 1, true}, {90, 0, true}, {90, 1, true}, {91, 0, false}};
    for (const Case &c : cases) {
        Reset();
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(c.type, 1, c.p2, c.type, rec, sizeof(rec)), 0u);
        Drain();
        std::lock_guard<std::mutex> lock(g_rec.mu);
        EXPECT_EQ(g_rec.calls.size(), c.called ? 1u : 0u) << c.type;
        EXPECT_EQ(g_rec.events.size(), c.p2 != 0 && c.type == 86 ? 1u : 0u) << c.type;
        ASSERT_EQ(g_rec.releases.size(), 1u) << c.type;
        EXPECT_EQ(g_rec.releases[0].type, c.type);
        EXPECT_EQ(g_rec.releases[0].body, std::vector<unsigned char>(rec, rec + sizeof(rec)));
        EXPECT_TRUE(g_rec.aligned) << c.type;
    }
}

// Fails the first adapter allocation of the armed size.
std::atomic<size_t> g_failSize{0};
int FailArmedSize(size_t size, void *)
{
    size_t want = g_failSize.load();
    return want != 0 && size == want && g_failSize.compare_exchange_strong(want, 0) ? 1 : 0;
}

TEST_F(DispatchTest, AlignedCopyFailureReleasesAndPostsTheFailure)
{
    UseTestRows();
    unsigned char rec[123];
    for (size_t i = 0; i < sizeof(rec); ++i) {
        rec[i] = static_cast<unsigned char>(i);
    }
    struct Case {
        uint32_t type;
        uint32_t evt;
        std::vector<unsigned char> ebody;
    };
    const Case cases[] = {
        {86, 1129, std::vector<unsigned char>(rec, rec + sizeof(rec))},
        {10, 1039, {}},
        {90, 0, {}},  // no failure event in its row: the release alone
    };
    DRAV_MemSetTestFailHook(&FailArmedSize, nullptr);
    for (const Case &c : cases) {
        Reset();
        g_failSize = sizeof(rec);  // the worker's aligned copy
        ASSERT_EQ(SendSync(c.type, 42, 0, c.type, rec, sizeof(rec)), 0u);
        Drain();
        std::lock_guard<std::mutex> lock(g_rec.mu);
        EXPECT_EQ(0u, g_failSize.load()) << c.type;  // the copy was the allocation refused
        EXPECT_TRUE(g_rec.calls.empty()) << c.type;
        ASSERT_EQ(g_rec.releases.size(), 1u) << c.type;
        EXPECT_EQ(g_rec.releases[0].body, std::vector<unsigned char>(rec, rec + sizeof(rec))) << c.type;
        ASSERT_EQ(g_rec.events.size(), c.evt != 0 ? 1u : 0u) << c.type;
        if (c.evt != 0) {
            EXPECT_EQ(g_rec.events[0].id, c.evt);
            EXPECT_EQ(g_rec.events[0].p1, 42u);
            EXPECT_EQ(g_rec.events[0].p2, 414100004u);
            EXPECT_EQ(g_rec.events[0].body, c.ebody);
        }
    }
    // A posted body lies aligned in the bus's buffer: read in place, no copy
    // to refuse, and the handler runs.
    Reset();
    g_failSize = sizeof(rec);
    ASSERT_EQ(CONFCTRL_MSG_PostToWorker(86, 42, 0, 86, rec, sizeof(rec)), 0u);
    Drain();
    EXPECT_EQ(sizeof(rec), g_failSize.load());
    {
        std::lock_guard<std::mutex> lock(g_rec.mu);
        EXPECT_EQ(g_rec.calls, std::vector<uint32_t>{86u});
        EXPECT_TRUE(g_rec.aligned);
    }
    g_failSize = 0;
    DRAV_MemSetTestFailHook(nullptr, nullptr);
}

// A two-party call turned into a conference carries a create record whose
// attendee array the message owns; a chat query shorter than its record is
// never read as one.
TEST_F(DispatchTest, ModuleRowsReleaseTransferAttendeesAndCheckChatQueryLength)
{
    int frees = 0;
    const void *watched = nullptr;
    struct Watch {
        const void **watched;
        int *frees;
    } watch{&watched, &frees};
    DRAV_MemSetTestHooks(
        nullptr,
        [](void *p, void *user) {
            auto *w = static_cast<Watch *>(user);
            if (p == *w->watched) {
                ++*w->frees;
            }
        },
        &watch);
    CONFCTRL_S_ATTENDEE att[2];
    std::memset(att, 0, sizeof(att));
    auto create = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
    std::memset(create.get(), 0, sizeof(*create));
    create->basic.attendeeCount = 2;
    create->basic.attendees = solvane_CloneAttendees(2, att);
    ASSERT_NE(nullptr, create->basic.attendees);
    watched = create->basic.attendees;
    ASSERT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_P2P_TRANS_TO_CONF, 7, 0x300, 0, create.get(),
                                        sizeof(*create)),
              0u);
    const char three[3] = {'a', 'b', 'c'};
    ASSERT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_QUERY_CHAT_MESSAGE, 1, 0, 0, three, sizeof(three)), 0u);
    Drain(false);
    DRAV_MemSetTestHooks(nullptr, nullptr, nullptr);
    EXPECT_EQ(1, frees);
    EXPECT_TRUE(HasErr("body too short: 3 < " + std::to_string(sizeof(CONFCTRL_S_QUERY_CHAT_MESSAGE)) + ", MsgId:" +
                       std::to_string(SOLVANE_E_MSG_TYPE_QUERY_CHAT_MESSAGE)));
}

TEST_F(DispatchTest, ModuleTableNullBodiesPostTheirEvents)
{
    struct Case {
        uint32_t type, evt;
    };
    const Case cases[] = {{SOLVANE_E_MSG_TYPE_ADD_ATTENDEE, 1031},
                          {SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE, 1039},
                          {SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_SPEAK, 1040},
                          {SOLVANE_E_MSG_TYPE_SET_ALLOW_CLIENT_RECORD, 1131},
                          {SOLVANE_E_MSG_TYPE_LOCK_SHARE, 0},
                          {SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE, 0}};
    for (const Case &c : cases) {
        Reset();
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(c.type, 0x100, 1, 0, nullptr, 0), 0u);
        Drain(false);
        std::lock_guard<std::mutex> lock(g_rec.mu);
        ASSERT_EQ(g_rec.events.size(), c.evt != 0 ? 1u : 0u) << c.type;
        if (c.evt != 0) {
            EXPECT_EQ(g_rec.events[0].id, c.evt);
            EXPECT_EQ(g_rec.events[0].p1, 0x100u);
            EXPECT_EQ(g_rec.events[0].p2, 414100002u);
        }
        bool logged = false;
        for (const auto &l : g_rec.errLines) {
            logged = logged || l.find("uiRet:414100002") != std::string::npos;
        }
        EXPECT_TRUE(logged) << c.type;
    }
}

TEST_F(DispatchTest, CreateConfHandleRepliesWithTheNewRecord)
{
    struct Case {
        const char *confId;
        uint32_t len;
        const char *stored;
    };
    const Case cases[] = {{nullptr, 0, ""}, {"9876543", 8, "9876543"}, {"12345", 5, "12345"},
                          {"0123456789abcdefXYZ", 20, ""}};
    for (const Case &c : cases) {
        uint32_t handle = 0;
        uint32_t replyLen = 0;
        uint32_t ret = solvane_SynSend(SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE, 1, 0, 0, c.confId, c.len, &handle,
                                       sizeof(handle), &replyLen);
        ASSERT_EQ(ret, 0u);
        ASSERT_EQ(replyLen, sizeof(handle));
        EXPECT_NE(handle, 0u);
        // Read back on the worker's side of the bus: the record belongs to it.
        Drain(false);
        ConfBasic *record = solvane_GetConfBasicByHandle(handle);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->confId, c.stored);
        EXPECT_EQ(record->bIsRtc, 1u);
    }
}

TEST_F(DispatchTest, TraceThrottlePerType)
{
    static uint64_t now = 0;
    CONFCTRL_DispatchSetClockForTest([]() -> uint64_t { return now; });
    UseTestRows();
    struct Step {
        uint64_t at;
        uint32_t type;
    };
    // Two within 3000 ms give one line; the third, 3000 ms after the first
    // traced one, another; a clock that went back traces again.
    const Step steps[] = {{10000, 90}, {11000, 90}, {12999, 90}, {13000, 90}, {13500, 91}, {5000, 90}};
    for (const Step &s : steps) {
        now = s.at;
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(s.type, 0, 0, 0, "x", 1), 0u);
        Drain();
    }
    std::lock_guard<std::mutex> lock(g_rec.mu);
    std::vector<std::string> traced;
    for (const auto &l : g_rec.traceLines) {
        if (l.find("TEST_90") != std::string::npos || l.find("TEST_91") != std::string::npos) {
            traced.push_back(l);
        }
    }
    ASSERT_EQ(traced.size(), 4u);
    EXPECT_NE(traced[2].find("TEST_91"), std::string::npos);
}

TEST_F(DispatchTest, AThrowingHandlerIsLoggedItsMessageReleasedAndTheWorkerGoesOn)
{
    UseTestRows();
    const unsigned char rec[4] = {5, 6, 7, 8};
    struct Case {
        uint32_t p2;
        const char *logged;
    };
    const Case cases[] = {{1, "handler exception: bad member"}, {2, "handler exception: out of memory"},
                          {3, "handler exception: unknown"}};
    for (const Case &c : cases) {
        Reset();
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(92, 1, c.p2, 92, rec, sizeof(rec)), 0u);
        // The worker still runs the next message.
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(90, 1, 0, 90, rec, sizeof(rec)), 0u);
        Drain();
        EXPECT_TRUE(HasErr(c.logged)) << c.p2;
        std::lock_guard<std::mutex> lock(g_rec.mu);
        EXPECT_EQ(g_rec.calls, (std::vector<uint32_t>{92, 90})) << c.p2;
        ASSERT_EQ(g_rec.releases.size(), 2u) << c.p2;
        EXPECT_EQ(g_rec.releases[0].type, 92u);
        EXPECT_EQ(g_rec.releases[0].body, std::vector<unsigned char>(rec, rec + sizeof(rec)));
    }
}

// The chat row's failure event names the message it fails, both when the
// handler refuses it and when the worker cannot even copy the body.
TEST_F(DispatchTest, ChatSendFailureEventsCarryTheMessageIds)
{
    auto msg = std::make_unique<CONFCTRL_S_CHAT_MESSAGE>();
    std::memset(msg.get(), 0, sizeof(*msg));
    std::strcpy(msg->clientMsgId, "client-7");
    std::strcpy(msg->channelId, "chan-9");
    struct Case {
        size_t failSize;  // 0: the copy succeeds, the handler finds no conference
        uint32_t result;
    };
    const Case cases[] = {{0, 414100030u}, {sizeof(CONFCTRL_S_CHAT_MESSAGE), 414100004u}};
    DRAV_MemSetTestFailHook(&FailArmedSize, nullptr);
    for (const Case &c : cases) {
        Reset();
        g_failSize = c.failSize;
        ASSERT_EQ(SendSync(SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE, 0x300, 0, 0, msg.get(), sizeof(*msg)), 0u);
        Drain(false);
        std::lock_guard<std::mutex> lock(g_rec.mu);
        ASSERT_EQ(g_rec.events.size(), 1u) << c.result;
        EXPECT_EQ(g_rec.events[0].id, CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT);
        EXPECT_EQ(g_rec.events[0].p1, 0x300u);
        EXPECT_EQ(g_rec.events[0].p2, c.result);
        ASSERT_EQ(g_rec.events[0].body.size(), sizeof(CONFCTRL_S_CHAT_MESSAGE_RESULT));
        CONFCTRL_S_CHAT_MESSAGE_RESULT r;
        std::memcpy(&r, g_rec.events[0].body.data(), sizeof(r));
        EXPECT_STREQ("client-7", r.clientMsgId);
        EXPECT_STREQ("chan-9", r.channelId);
    }
    DRAV_MemSetTestFailHook(nullptr, nullptr);
}

// A failed request ends in exactly one result event: the dispatcher's, unless
// the handler posted the row's own or second id itself; an unrelated event
// of the handler's does not count, and a throw is a failure like any other.
TEST_F(DispatchTest, AFailedRequestEndsInOneResultEvent)
{
    UseTestRows();
    struct Posted {
        uint32_t id, p1, p2;
        std::vector<unsigned char> body;
    };
    struct Case {
        uint32_t type, p2, p3;
        std::vector<Posted> events;
    };
    const Case cases[] = {
        {93, 1, 0, {{1039, 42, 5, {}}}},
        {93, 2, 0, {{1040, 42, 5, {}}}},
        {93, 3, 0, {{1111, 42, 5, {}}, {1039, 42, kFail, {}}}},
        {93, 0, 0, {{1039, 42, kFail, {}}}},
        {92, 1, 0, {{1039, 42, 414100002, {}}}},
        {92, 2, 0, {{1039, 42, 414100004, {}}}},
        {94, 7, 0, {{1011, 1, kFail, {}}}},
        {94, 0, 0, {{1012, 0, kFail, {}}}},
        {95, 1, 0, {{1110, 42, kFail, {}}}},
        {95, 0, 0, {}},  // a cancel has no event
        {96, 1, 0, {{1223, 42, kFail, Word(1)}}},
        {96, 0, 0, {}},
        {97, 9, 3, {{1223, 42, kFail, Word(3)}}},
        {97, 9, 0, {}},
        {98, 0, 0, {{1178, 42, kFail, {}}}},
        {98, 0, 1, {{1179, 42, kFail, {}}}},
    };
    for (const Case &c : cases) {
        Reset();
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(c.type, 42, c.p2, c.p3, nullptr, 0), 0u);
        Drain();
        std::lock_guard<std::mutex> lock(g_rec.mu);
        const std::string tag = std::to_string(c.type) + "/" + std::to_string(c.p2) + "/" + std::to_string(c.p3);
        ASSERT_EQ(g_rec.events.size(), c.events.size()) << tag;
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(g_rec.events[i].id, c.events[i].id) << tag;
            EXPECT_EQ(g_rec.events[i].p1, c.events[i].p1) << tag;
            EXPECT_EQ(g_rec.events[i].p2, c.events[i].p2) << tag;
            EXPECT_EQ(g_rec.events[i].body, c.events[i].body) << tag;
        }
    }
}

// An event whose message cannot be built for lack of memory still brings
// its result, without its body, in the parameter the event list names for
// it; an event with no result parameter is dropped as before.
TEST_F(DispatchTest, AnEventWithoutMemoryForItsBodyPostsItsResultBare)
{
    unsigned char rec[123];
    std::memset(rec, 7, sizeof(rec));
    struct Case {
        uint32_t id;
        bool posted;
        uint32_t p1, p2;
    };
    const Case cases[] = {
        {1039, true, 42, 414100004},  // (handle, result)
        {1099, true, 414100004, 9},   // (result, 0)
        {1217, false, 0, 0},          // the result lives in the body only
    };
    DRAV_MemSetTestFailHook(&FailArmedSize, nullptr);
    for (const Case &c : cases) {
        Reset();
        // The bus's one buffer: its delivery head, the module's header, the body.
        g_failSize = DRAV_MSG_HEAD_SIZE + 64 + sizeof(rec);
        const uint32_t ret = CONFCTRL_MSG_PostEvent(c.id, 42, 9, 0, rec, sizeof(rec));
        EXPECT_EQ(c.posted ? 0u : 414100004u, ret) << c.id;
        EXPECT_EQ(0u, g_failSize.load()) << c.id;
        Drain(false);
        std::lock_guard<std::mutex> lock(g_rec.mu);
        ASSERT_EQ(g_rec.events.size(), c.posted ? 1u : 0u) << c.id;
        if (c.posted) {
            EXPECT_EQ(g_rec.events[0].id, c.id);
            EXPECT_EQ(g_rec.events[0].p1, c.p1);
            EXPECT_EQ(g_rec.events[0].p2, c.p2);
            EXPECT_TRUE(g_rec.events[0].body.empty());
        }
    }
    DRAV_MemSetTestFailHook(nullptr, nullptr);
}
