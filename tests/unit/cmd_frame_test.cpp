// The command frame: record and participant checks, the operation record
// each row leaves pending, builders that stop a send.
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
#include "solvane_cmd_frame.h"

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

class CmdFrame : public ModuleFixture {};

uint32_t FailingBuilder(const ConfBasic *, const CmdArgs *, Json::Value *)
{
    return 414100002;
}

uint32_t AddLock(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["lock"] = args->param1;
    return 0;
}

TEST_F(CmdFrame, RowsLeaveTheirOperationPending)
{
    CmdArgs args;
    std::memset(&args, 0, sizeof(args));
    args.handle = handle;
    args.param1 = 1;
    EXPECT_EQ(solvane_SendCmdById(CMD_JOIN_RTC_CONF, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(handle, 24), 1u);
    EXPECT_EQ(solvane_SendCmdById(CMD_APP_CONF_CTRL_PARA, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(0, 86), 1u);  // sent without handle
    EXPECT_EQ(solvane_SendCmdById(CMD_REFRESHTOKEN, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(handle, 6), 1u);
    EXPECT_EQ(WssLink::PendingOprCount(), 3u);
    EXPECT_EQ(solvane_SendCmdById(CMD_ROW_COUNT, &args), 414100002u);
}

TEST_F(CmdFrame, FailuresSendNothing)
{
    const CmdRow lock = {"LOCKCONF", "ConfControl", 16, 0, 0, CMD_DATA_CONF, AddLock, 0};
    const CmdRow broken = {"LOCKCONF", "ConfControl", 16, 0, 0, CMD_DATA_CONF_ANY, FailingBuilder, 0};
    CmdArgs args;
    std::memset(&args, 0, sizeof(args));
    args.handle = handle + 0x100;  // no such conference
    EXPECT_EQ(solvane_SendCmd(&lock, &args), 414100030u);
    args.handle = handle;
    args.pid = "stranger";
    EXPECT_EQ(solvane_SendCmd(&lock, &args), 414100034u);
    args.pid = nullptr;
    EXPECT_EQ(solvane_SendCmd(&broken, &args), 414100002u);
    EXPECT_EQ(WssLink::PendingOprCount(), 0u);

    // The same row with good arguments keeps one record, time-out 10 s.
    args.param1 = 1;
    args.text = "label";
    EXPECT_EQ(solvane_SendCmd(&lock, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(handle, 16), 1u);
}

}  // namespace
