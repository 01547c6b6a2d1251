// Control-link replies: the pending operation found by sequence and removed,
// result codes, and what a reply without usable data still reports.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "confctrl_api_setup.h"
#include "confctrl_msg.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "wss_link.h"
#include "solvane_ctrl_reply.h"

namespace {

struct Event {
    uint32_t id, p1, p2;
    std::vector<unsigned char> body;
};

constexpr uint32_t kSentinel = 1000;

// Events the notify thread delivers, guarded for the test thread.
struct Recorder {
    std::mutex mu;
    std::condition_variable cv;
    std::vector<Event> events;
    uint32_t sentinels = 0;
    std::vector<std::string> lines;
};
Recorder g_rec;

uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    if (id != kSentinel && body != nullptr) {
        const auto *b = static_cast<const unsigned char *>(body);
        std::vector<unsigned char> copy(b, b + len);
        mav_confctrl_free_msg_inner_mem(id, body);  // logs: outside the lock
        std::lock_guard<std::mutex> lock(g_rec.mu);
        g_rec.events.push_back({id, p1, p2, std::move(copy)});
    } else {
        std::lock_guard<std::mutex> lock(g_rec.mu);
        if (id == kSentinel) {
            ++g_rec.sentinels;
        } else {
            g_rec.events.push_back({id, p1, p2, {}});
        }
    }
    g_rec.cv.notify_all();
    return 0;
}

void OnLog(int, const char *, const char *, const char *text, void *)
{
    std::lock_guard<std::mutex> lock(g_rec.mu);
    g_rec.lines.push_back(text);
}

// Every event posted before this call has been delivered when it returns.
std::vector<Event> Drain()
{
    uint32_t want;
    {
        std::lock_guard<std::mutex> lock(g_rec.mu);
        want = g_rec.sentinels + 1;
    }
    (void)CONFCTRL_MSG_PostEvent(kSentinel, 0, 0, 0, nullptr, 0);
    std::unique_lock<std::mutex> lock(g_rec.mu);
    g_rec.cv.wait_for(lock, std::chrono::seconds(5), [&] { return g_rec.sentinels >= want; });
    std::vector<Event> out;
    out.swap(g_rec.events);
    return out;
}

[[maybe_unused]] bool LogHas(const std::string &part)
{
    std::lock_guard<std::mutex> lock(g_rec.mu);
    for (const std::string &l : g_rec.lines) {
        if (l.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void ClearLog()
{
    std::lock_guard<std::mutex> lock(g_rec.mu);
    g_rec.lines.clear();
}

[[maybe_unused]] uint32_t U32At(const Event &e, size_t off)
{
    uint32_t v = 0;
    if (e.body.size() >= off + sizeof(v)) {
        std::memcpy(&v, e.body.data() + off, sizeof(v));
    }
    return v;
}

[[maybe_unused]] std::string TextAt(const Event &e, size_t off)
{
    if (e.body.size() <= off) {
        return std::string();
    }
    const char *p = reinterpret_cast<const char *>(e.body.data() + off);
    return std::string(p, strnlen(p, e.body.size() - off));
}

// The module up with a callback, the log captured, one conference record.
class ModuleFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(mav_confctrl_init(), 0);
        ASSERT_EQ(mav_confctrl_register_process_notifiy(OnEvent), 0);
        MavLogSetSink(OnLog, nullptr);
    }
    static void TearDownTestSuite()
    {
        MavLogSetSink(nullptr, nullptr);
        (void)mav_confctrl_uninit();
    }
    void SetUp() override
    {
        record = solvane_CreateConfBasic(1);
        handle = record->uiHandle;
        (void)Drain();
        ClearLog();
    }
    void TearDown() override
    {
        WssLink::ClearAllOprParams();
        (void)solvane_DestroryAllConfBasics();
        (void)Drain();
    }
    ConfBasic *record = nullptr;
    uint32_t handle = 0;
};

void Keep(const char *seq, uint32_t oprType, uint32_t handle, uint32_t param1, uint32_t failedRetry = 0,
          const char *text = "")
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = oprType;
    op.uiHandle = handle;
    op.uiParam1 = param1;
    op.uiTimeout = 10;
    op.bFailedRetry = failedRetry;
    std::strncpy(op.acExtra, text, sizeof(op.acExtra) - 1);
    ASSERT_EQ(WssLink::saveOprType(seq, &op), 0u);
}

// A reply; data is put in as given (a JSON value: a string is a data text).
Json::Value Reply(const char *action, const char *type, const char *seq, const Json::Value &data)
{
    Json::Value m(Json::objectValue);
    m["action"] = action;
    m["type"] = type;
    m["sequence"] = seq;
    if (!data.isNull()) {
        m["data"] = data;
    }
    return m;
}

class CtrlReplyTest : public ModuleFixture {};

struct CodeCase {
    const char *name;
    Json::Value data;
    uint32_t expected;
};

TEST_F(CtrlReplyTest, ResultCodeOfLockReply)
{
    Json::Value object(Json::objectValue);
    object["returnCode"] = 0;
    const CodeCase cases[] = {
        {"success", "{\"returnCode\":0}", 0},
        {"server code mapped", "{\"returnCode\":5}", 100000005},
        {"large code unchanged", "{\"returnCode\":100000007}", 100000007},
        {"no returnCode is success", "{\"returnDesc\":\"ok\"}", 0},
        {"data object instead of text", object, 414100028},
        {"data missing", Json::Value(), 414100028},
        {"data text not JSON", "not json", 414100026},
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Keep("seq00001", 16, handle, 1);
        Json::Value msg = Reply("ConfControl", "LOCKCONF", "seq00001", c.data);
        solvane_OnRecvConfCtrlInfo(record, &msg);
        EXPECT_EQ(WssLink::PendingOprCount(), 0u);
        std::vector<Event> ev = Drain();
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].id, 1048u);
        EXPECT_EQ(ev[0].p1, handle);
        EXPECT_EQ(ev[0].p2, c.expected);
        EXPECT_EQ(U32At(ev[0], 0), 1u);
    }
}

TEST_F(CtrlReplyTest, UnknownOrMissingSequenceEndsNothing)
{
    Keep("seq00001", 2, handle, 0, 0, "pid");
    Json::Value late = Reply("ConfControl", "HANGUP", "other001", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &late);
    Json::Value none = Reply("ConfControl", "HANGUP", "", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &none);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(WssLink::PendingOprCount(), 1u);
    EXPECT_TRUE(LogHas("can not find param by sequence:other001"));
    EXPECT_TRUE(LogHas("can not find sequence"));

    // The real reply ends it once; a repeat finds nothing.
    Json::Value real = Reply("ConfControl", "HANGUP", "seq00001", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &real);
    solvane_OnRecvConfCtrlInfo(record, &real);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1034u);
    EXPECT_EQ(TextAt(ev[0], 0), "pid");
}

TEST_F(CtrlReplyTest, LocalNotifyOfAnotherTypeIsRefused)
{
    Keep("seq00002", 51, handle, 0);  // sent as ParticipantInfoNotify, whose first type is 31
    Json::Value msg = Reply("LocalNotify", "ParticipantInfoNotify", "seq00002", "{\"returnCode\":0}");
    solvane_OnRecvLocalNotify(record, &msg);
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(LogHas("opr type is error type:51 ParticipantInfoNotify"));
    EXPECT_EQ(WssLink::PendingOprCount(), 0u);
}

TEST_F(CtrlReplyTest, OwnMuteConfirmedOrRetried)
{
    record->micUserSetValue = 1;
    Keep("seq00003", 30, handle, 1, 1, "self");
    Json::Value ok = Reply("ConfControl", "MUTE", "seq00003", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &ok);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1039u);
    EXPECT_EQ(ev[0].p2, 0u);
    EXPECT_EQ(U32At(ev[0], 0), 1u);
    EXPECT_EQ(TextAt(ev[0], 4), "self");
    EXPECT_EQ(record->micServerValue, 1u);
    EXPECT_FALSE(LogHas("need retry"));

    // Five failures in a row: four retries, then the user value is taken.
    for (int i = 0; i < 5; ++i) {
        Keep("seq00004", 22, handle, 1, 1);
        record->cameraUserSetValue = 0;
        Json::Value bad = Reply("ConfControl", "CAMERASTATE", "seq00004", "{\"returnCode\":9}");
        solvane_OnRecvConfCtrlInfo(record, &bad);
    }
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(record->cameraFailedTimes, 0u);
    EXPECT_EQ(record->cameraServerValue, 0u);
    EXPECT_TRUE(LogHas("oper set times is > 5, failed"));
}

}  // namespace
