// The notification router: one parse, the first row of the action table,
// rejected texts logged, the heartbeat push only while heartbeats fail.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "confctrl_api_setup.h"
#include "confctrl_msg.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "wss_link.h"
#include "solvane_notify_router.h"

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

std::vector<std::string> g_heartBeatTexts;
void OnHeartBeat(const char *text)
{
    g_heartBeatTexts.push_back(text);
}

class NotifyRouter : public ModuleFixture {};

TEST_F(NotifyRouter, TableRowsAreDistinct)
{
    std::set<std::string> seen;
    for (const ConfCtrlNotifyActionEntry &row : g_notifyActionTable) {
        ASSERT_NE(row.action, nullptr);
        EXPECT_TRUE(seen.insert(row.action).second) << row.action;
    }
    EXPECT_STREQ(g_notifyActionTable[8].action, "HeartBeat");
    EXPECT_EQ(g_notifyActionTable[8].handler, nullptr);
    EXPECT_STREQ(g_notifyActionTable[9].action, "ConfControl");
    EXPECT_NE(g_notifyActionTable[9].handler, nullptr);
}

TEST_F(NotifyRouter, ReplyReachesItsHandler)
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = 16;
    op.uiHandle = handle;
    op.uiParam1 = 1;
    op.uiTimeout = 10;
    ASSERT_EQ(WssLink::saveOprType("route001", &op), 0u);
    solvane_OnWebSocketMsgIncrement(
        record, R"({"action":"ConfControl","type":"LOCKCONF","sequence":"route001","data":"{\"returnCode\":0}"})");
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1048u);
    EXPECT_EQ(WssLink::PendingOprCount(), 0u);
}

struct RejectCase {
    const char *name;
    const char *text;
    const char *logLine; /* null: no error line */
};

TEST_F(NotifyRouter, RejectedTextsAreLogged)
{
    const RejectCase cases[] = {
        {"unknown action", R"({"action":"NoSuchNotify"})", "recv unknow action:NoSuchNotify"},
        {"letter case differs", R"({"action":"confcontrol"})", "recv unknow action:confcontrol"},
        {"numeric action", R"({"action":7})", "action is null"},
        {"array", R"([{"action":"ConfControl"}])", "json parse failed"},
        {"not JSON", "{\"action\":", "json parse failed"},
        {"empty", "", "json parse failed"},
        {"heartbeat while healthy", R"({"action":"HeartBeat","type":"HeartBeat"})", nullptr},
        {"push of a later area", R"({"action":"AudiencesNotify","msgID":"m1"})", nullptr},
    };
    for (const RejectCase &c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        solvane_OnWebSocketMsgIncrement(record, c.text);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(LogHas(c.logLine));
        } else {
            EXPECT_FALSE(LogHas("recv unknow action"));
            EXPECT_FALSE(LogHas("json parse failed"));
        }
    }
    EXPECT_TRUE(Drain().empty());
}

TEST_F(NotifyRouter, HeartBeatPushOnlyWhileHeartbeatsFail)
{
    solvane_SetHeartBeatNotifyHandler(OnHeartBeat);
    g_heartBeatTexts.clear();
    const char *push = R"({"action":"HeartBeat","type":"HeartBeat"})";
    g_heartBeatFault = 0;
    solvane_OnWebSocketMsgIncrement(record, push);
    EXPECT_TRUE(g_heartBeatTexts.empty());
    g_heartBeatFault = 1;
    solvane_OnWebSocketMsgIncrement(record, R"({"action":"HeartBeat","type":"Other"})");
    solvane_OnWebSocketMsgIncrement(record, push);
    ASSERT_EQ(g_heartBeatTexts.size(), 1u);
    EXPECT_EQ(g_heartBeatTexts[0], push);
    g_heartBeatFault = 0;
    solvane_SetHeartBeatNotifyHandler(nullptr);
}

TEST_F(NotifyRouter, SubtitlePushesAreNotTraced)
{
    solvane_OnWebSocketMsgIncrement(record, R"({"action":"RealTimeSubtitleNotify","msgID":"sub-1","sequence":"s1"})");
    EXPECT_FALSE(LogHas("msgID:sub-1"));
    solvane_OnWebSocketMsgIncrement(record, R"({"action":"ConfImNotify","msgID":"im-1"})");
    EXPECT_TRUE(LogHas("msgID:im-1 action:ConfImNotify"));
}

}  // namespace
