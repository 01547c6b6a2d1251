// Worker-side test fixture: the module up with a recording callback, the log
// captured, and one conference record per test. Each test file is its own
// executable, so the helpers live in an unnamed namespace.
#ifndef CONFCTRL_TEST_WORKER_MODULE_FIXTURE_H
#define CONFCTRL_TEST_WORKER_MODULE_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "confctrl_api_setup.h"
#include "confctrl_msg.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "wss_link.h"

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

}  // namespace

#endif
