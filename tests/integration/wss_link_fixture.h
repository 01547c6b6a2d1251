// Fixture of the link tests: the module set up through its entry points with
// its own dispatch table, a test conference server on loopback TLS, and the
// module's control link (the class the wiring installs), watched through
// what the worker is handed and the events the link posts.
#ifndef WSS_LINK_FIXTURE_H
#define WSS_LINK_FIXTURE_H

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "confctrl_api_service.h"
#include "confctrl_events.h"
#include "confctrl_api_setup.h"
#include "confctrl_dispatch.h"
#include "confctrl_dispatch_table.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "cfg_reset.h"
#include "mav_cfg.h"
#include "mav_http.h"
#include "mav_websocket.h"
#include "solvane_settings.h"
#include "solvane_settings_link.h"
#include "solvane_wss.h"
#include "solvane_wss_handlers.h"
#include "test_conf_server.h"
#include "worker_closure.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"

namespace wss_test {

using namespace std::chrono_literals;
constexpr auto kWait = 10s;
constexpr const char *kCtrlPath = "/v1/mmc/control/websocket/conn";

// A clock for the link's retry timers that the test holds: each start is
// recorded instead of armed, and draw k of the back-off returns k.
struct Armed {
    uint32_t timerId;
    uint32_t delayMs;
    uintptr_t param;
};
inline std::mutex g_clockMu;
inline std::vector<Armed> g_armed;
inline std::atomic<uint32_t> g_draws{0};
inline uint32_t RecordStart(uint32_t timerId, uint32_t delayMs, uintptr_t param)
{
    std::lock_guard<std::mutex> g(g_clockMu);
    g_armed.push_back({timerId, delayMs, param});
    return 0;
}
inline uint32_t CountingRandom() { return g_draws.fetch_add(1); }
inline void HoldRetryClock()
{
    static const WssLinkRetryClock clock = {&RecordStart, &CountingRandom};
    {
        std::lock_guard<std::mutex> g(g_clockMu);
        g_armed.clear();
        g_draws = 0;
    }
    WssLinkSetRetryClockForTest(&clock);
}
inline std::vector<Armed> Armings()
{
    std::lock_guard<std::mutex> g(g_clockMu);
    return g_armed;
}
// Waits until n timers have been started on the held clock.
inline bool WaitArmings(size_t n)
{
    for (int i = 0; i < 2000; ++i) {
        if (Armings().size() >= n) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct Seen {
    uint32_t type;
    uint32_t p1, p2, p3;
    uint32_t statusBefore;  // control link status when the message arrived
};

class WssLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        link_ = &WssLinkConfCtrl::GetInstance();
        // Short back-off for tests: 50 ms per second of the real ladder.
        WssLinkSetDelayScaleForTest(50);
        mav_websocket_set_timeouts(3000, 0);
        // The module's own table, with the row that runs test closures.
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
        rows_.assign(table, table + n);
        rows_.insert(rows_.begin(), worker_closure::RunRow());
        CONFCTRL_DispatchUseTableForTest(rows_.data(), static_cast<uint32_t>(rows_.size()));
        {
            std::lock_guard<std::mutex> g(eventsMu_);
            events_.clear();
        }
        CONFCTRL_DispatchSetObserver(&Observe, this);
        ASSERT_EQ(0, mav_confctrl_init());
        ASSERT_EQ(0u, WssLinkGet(WSS_KIND_CONF_CTRL) == link_ ? 0u : 1u) << "the wiring installs the control link";
        ASSERT_EQ(0, mav_confctrl_register_process_notifiy(&OnEvent));
        server_.OnLinkPath(
            kCtrlPath, [this](const confctrl_test::HttpRequest &r) { return Upgrade(r); },
            [this](uint64_t, const std::string &) {});
        server_.Start();
        SetTrust(server_.CaFile());
    }

    void TearDown() override
    {
        (void)mav_confctrl_uninit();
        CONFCTRL_DispatchSetObserver(nullptr, nullptr);
        CONFCTRL_DispatchUseTableForTest(nullptr, 0);
        server_.Stop();
        solvane_ResetSecureSettings();
        solvane_ResetLinkSettings();
        confctrl_test::ResetGlobalCfg();
        mav_websocket_set_timeouts(0, 0);
        WssLinkSetDelayScaleForTest(0);
        WssLinkFailThreadStartForTest(0);
        WssLinkSetRetryClockForTest(nullptr);
    }

    // Runs fn on the worker thread and waits for it.
    void OnWorker(std::function<void()> fn) { worker_closure::RunOnWorker(std::move(fn), kWait); }

    static void Observe(uint32_t type, uint32_t p1, uint32_t p2, uint32_t p3, const void *body, uint32_t len,
                        void *user)
    {
        auto *self = static_cast<WssLinkTest *>(user);
        std::lock_guard<std::mutex> g(self->seenMu_);
        self->seen_.push_back({type, p1, p2, p3, WssLinkGet(WSS_KIND_CONF_CTRL)->GetLinkStatus()});
        if (type == SOLVANE_E_MSG_TYPE_WEBSOCKET_ESTABLISH_MSG && body != nullptr && len >= sizeof(WssEstablishInfo)) {
            WssEstablishInfo info{};
            std::memcpy(&info, body, sizeof(info));
            info.acServerAddr[sizeof(info.acServerAddr) - 1] = '\0';
            self->establishedAddrs_.push_back(info.acServerAddr);
        }
        if (type == SOLVANE_E_MSG_TYPE_WEBSOCKET_MSG && p2 == WSS_KIND_CONF_CTRL && body != nullptr &&
            len == sizeof(char *)) {
            const char *text = nullptr;
            std::memcpy(&text, body, sizeof(text));
            self->texts_.push_back(text != nullptr ? text : "");
        }
        self->seenCv_.notify_all();
    }

    static uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
    {
        {
            std::lock_guard<std::mutex> g(eventsMu_);
            events_.push_back({id, p1, p2, body != nullptr ? std::string(static_cast<const char *>(body), len) : ""});
        }
        eventsCv_.notify_all();
        if (body != nullptr) {
            mav_confctrl_free_msg_inner_mem(id, body);
        }
        return 0;
    }

    int Upgrade(const confctrl_test::HttpRequest &)
    {
        return upgradeStatus_.load();
    }

    void SetTrust(const std::string &caFile)
    {
        CONFCTRL_S_TLS_PARAM tls{};
        std::strncpy(tls.tlsText1, caFile.c_str(), sizeof(tls.tlsText1) - 1);
        ASSERT_EQ(0u, solvane_SetTlsParam(&tls));
    }

    // Gives the control link its server and token and asks for it.
    void StartLink(const std::string &addr, uint16_t port, uint32_t useProxy = 0)
    {
        ConfigureLink(addr, port, useProxy);
        WssCreateRequest req{};
        req.reason = WSS_REASON_WORKER;
        req.wsType = WSS_KIND_CONF_CTRL;
        std::strcpy(req.requestId, "req00001");
        ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET, WSS_KIND_CONF_CTRL, 0, 0, &req,
                                                sizeof(req)));
    }

    void ConfigureLink(const std::string &addr, uint16_t port, uint32_t useProxy = 0)
    {
        OnWorker([&] {
            WssLinkServerParam p{};
            std::strncpy(p.server_addr, addr.c_str(), sizeof(p.server_addr) - 1);
            p.port = port;
            link_->ConfigServerParam(&p);
            (void)link_->ConfigAuthParam(kToken, "jwt-secret-value", "confctrl-test/1.0", "device-1");
            (void)link_->ApplyCreateInfo(useProxy);
        });
    }

    bool WaitStatus(int32_t status, std::chrono::milliseconds timeout = kWait)
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (mav_confctrl_get_link_status(0) == status) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Times the control link told the application it is up (event 1245
    // with result 0, posted from its establishment).
    static size_t UpsLocked()
    {
        size_t n = 0;
        for (const Event &e : events_) {
            n += (e.id == CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY && e.p1 == 0) ? 1 : 0;
        }
        return n;
    }
    static size_t Ups()
    {
        std::lock_guard<std::mutex> g(eventsMu_);
        return UpsLocked();
    }

    // The link was established n times, and the worker has finished the
    // establishment it reported last.
    bool WaitEstablishments(size_t n)
    {
        {
            std::unique_lock<std::mutex> g(eventsMu_);
            if (!eventsCv_.wait_for(g, kWait, [&] { return UpsLocked() >= n; })) {
                return false;
            }
        }
        OnWorker([] {});
        return true;
    }

    size_t CountEvents(uint32_t id)
    {
        std::lock_guard<std::mutex> g(eventsMu_);
        size_t n = 0;
        for (const Event &e : events_) {
            n += e.id == id ? 1 : 0;
        }
        return n;
    }

    bool WaitEvent(uint32_t id, size_t n)
    {
        std::unique_lock<std::mutex> g(eventsMu_);
        return eventsCv_.wait_for(g, kWait, [&] {
            size_t k = 0;
            for (const Event &e : events_) {
                k += e.id == id ? 1 : 0;
            }
            return k >= n;
        });
    }

    // Answers the site-detection report the link sends on its
    // establishment, as the server does, and waits until the answer was read.
    void AnswerSiteDetection(uint64_t id)
    {
        ASSERT_TRUE(server_.WaitForTexts(id, 1, kWait));
        ASSERT_NE(std::string::npos, server_.ReceivedTexts(id).at(0).find("\"type\" : \"DETECTION\""));
        const size_t before = CountEvents(CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT);
        ASSERT_TRUE(server_.Push(
            id, "{\"action\":\"LocationInfo\",\"type\":\"DETECTION\",\"data\":\"{\\\"returnCode\\\":0}\"}"));
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT, before + 1));
    }

    // Every event posted before this call has reached the callback.
    void DrainEvents()
    {
        constexpr uint32_t kMark = 1000;  // the first id of the range, never posted by the module
        OnWorker([] { (void)CONFCTRL_MSG_PostEvent(kMark, 0, 0, 0, nullptr, 0); });
        std::unique_lock<std::mutex> g(eventsMu_);
        ASSERT_TRUE(eventsCv_.wait_for(g, kWait, [&] {
            for (auto it = events_.begin(); it != events_.end(); ++it) {
                if (it->id == kMark) {
                    events_.erase(it);
                    return true;
                }
            }
            return false;
        }));
    }

    bool WaitTexts(size_t n)
    {
        std::unique_lock<std::mutex> g(seenMu_);
        return seenCv_.wait_for(g, kWait, [&] { return texts_.size() >= n; });
    }

    bool WaitSeen(uint32_t type, size_t n)
    {
        std::unique_lock<std::mutex> g(seenMu_);
        return seenCv_.wait_for(g, kWait, [&] { return CountSeenLocked(type) >= n; });
    }

    size_t CountSeenLocked(uint32_t type) const
    {
        size_t n = 0;
        for (const Seen &s : seen_) {
            n += s.type == type ? 1 : 0;
        }
        return n;
    }

    size_t CountSeen(uint32_t type)
    {
        std::lock_guard<std::mutex> g(seenMu_);
        return CountSeenLocked(type);
    }

    std::vector<Seen> SeenOf(uint32_t type)
    {
        std::lock_guard<std::mutex> g(seenMu_);
        std::vector<Seen> out;
        for (const Seen &s : seen_) {
            if (s.type == type) {
                out.push_back(s);
            }
        }
        return out;
    }

    struct Event {
        uint32_t id;
        uint32_t p1;
        uint32_t p2;
        std::string body;
    };

    static constexpr const char *kToken = "tok-3f9a-secret-77c1";
    static std::mutex eventsMu_;
    static std::condition_variable eventsCv_;
    static std::vector<Event> events_;

    WssLinkConfCtrl *link_ = nullptr;

    confctrl_test::TestConfServer server_;
    std::atomic<int> upgradeStatus_{101};
    std::vector<ConfCtrlMsgMapEntry> rows_;
    std::mutex seenMu_;
    std::condition_variable seenCv_;
    std::vector<Seen> seen_;
    // Server address of each establishment handed to the worker.
    std::vector<std::string> establishedAddrs_;
    // Texts received on the control link, as handed to the worker.
    std::vector<std::string> texts_;
};

inline std::mutex WssLinkTest::eventsMu_;
inline std::condition_variable WssLinkTest::eventsCv_;
inline std::vector<WssLinkTest::Event> WssLinkTest::events_;

}  // namespace wss_test

#endif
