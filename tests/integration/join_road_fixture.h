// The module set up through the public API against the test conference
// server over loopback TLS: the control link started, a join answered by the
// server, every event recorded by a real callback that releases its body.
#ifndef CONFCTRL_JOIN_ROAD_FIXTURE_H
#define CONFCTRL_JOIN_ROAD_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "confctrl_probe.h"
#include "confctrl_api_conf.h"
#include "confctrl_api_service.h"
#include "confctrl_api_setup.h"
#include "confctrl_dispatch_table.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "cfg_reset.h"
#include "mav_cfg.h"
#include "mav_log.h"
#include "mav_websocket.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_lifecycle.h"
#include "solvane_heartbeat.h"
#include "solvane_join_answer.h"
#include "solvane_opr_result.h"
#include "solvane_settings.h"
#include "solvane_settings_link.h"
#include "solvane_wss_handlers.h"
#include "solvane_wss_orchestration.h"
#include "test_conf_control.h"
#include "test_conf_server.h"
#include "worker_closure.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"

namespace joinroad {

using namespace std::chrono_literals;
using confctrl_test::TestConfControl;
constexpr auto kWait = 10s;
constexpr const char *kToken = "user-tok-5d1e-secret";
constexpr const char *kConfId = "9876543";
constexpr const char *kOwnPid = "pid-own-1";
// The first id of the event range, which the module itself never posts:
// marks a point in the event queue.
constexpr uint32_t kDrainEvent = 1000;

struct Event {
    uint32_t id;
    uint32_t p1;
    uint32_t p2;
    std::string body;
    // What the body pointed to, copied out before its release.
    std::vector<std::string> arrays;
};

// Reads the heap arrays of a body while the callback still holds it.
using BodyReader = void (*)(Event &event, const void *body, uint32_t len);

inline std::mutex g_mu;
inline std::condition_variable g_cv;
inline std::vector<Event> g_events;
inline BodyReader g_bodyReader = nullptr;

inline uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    Event e{id, p1, p2, body != nullptr ? std::string(static_cast<const char *>(body), len) : "", {}};
    if (body != nullptr && g_bodyReader != nullptr) {
        g_bodyReader(e, body, len);
    }
    {
        std::lock_guard<std::mutex> g(g_mu);
        g_events.push_back(std::move(e));
    }
    g_cv.notify_all();
    if (body != nullptr) {
        mav_confctrl_free_msg_inner_mem(id, body);
    }
    return 0;
}

class JoinRoadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearEvents();
        // What the module keeps for the whole process, across its shut-down:
        // a test starts from the values at load, not from an earlier test's.
        MavLogClearSensitiveWords();
        g_vecMmrId.clear();
        BuildRows();
        CONFCTRL_DispatchUseTableForTest(rows_.data(), static_cast<uint32_t>(rows_.size()));
        mav_websocket_set_timeouts(3000, 0);
        // Every back-off draw is the middle of its range, so a test's links
        // behave the same on every run.
        static const WssLinkRetryClock kMiddleDraw{nullptr, [] { return 10u; }};
        WssLinkSetRetryClockForTest(&kMiddleDraw);
        control_.Install();
        server_.Start();
        ASSERT_EQ(0, mav_confctrl_init());
        ASSERT_EQ(0, mav_confctrl_register_process_notifiy(&OnEvent));
        CONFCTRL_S_TLS_PARAM tls{};
        std::strncpy(tls.tlsText1, server_.CaFile().c_str(), sizeof(tls.tlsText1) - 1);
        ASSERT_EQ(0u, solvane_SetTlsParam(&tls));
    }

    void TearDown() override
    {
        (void)mav_confctrl_uninit();
        // Nothing of the module's keeps sending after its shut-down.
        EXPECT_FALSE(ConfCtrl_IsProbeRunning()) << "the reachability probe outlived the shut-down";
        // The control link outlives the module: the detection it would
        // report on its next establishment belongs to this test.
        WssLinkConfCtrl::GetInstance().SaveSiteDetectInfo(std::string(), std::string());
        solvane_SetRtcHeartbeatPeriodForTest(0);
        CONFCTRL_DispatchUseTableForTest(nullptr, 0);
        server_.Stop();
        solvane_ResetSecureSettings();
        solvane_ResetLinkSettings();
        confctrl_test::ResetGlobalCfg();
        mav_websocket_set_timeouts(0, 0);
        WssLinkSetRetryClockForTest(nullptr);
    }

    static void ClearEvents()
    {
        std::lock_guard<std::mutex> g(g_mu);
        g_events.clear();
    }

    // Every event the worker posted before this call has reached the
    // callback when it returns: the notify thread runs behind the worker,
    // however many worker round trips a test makes.
    void DrainEvents()
    {
        OnWorker([] { (void)CONFCTRL_MSG_PostEvent(kDrainEvent, 0, 0, 0, nullptr, 0); });
        std::unique_lock<std::mutex> g(g_mu);
        ASSERT_TRUE(g_cv.wait_for(g, kWait, [&] {
            for (auto it = g_events.begin(); it != g_events.end(); ++it) {
                if (it->id == kDrainEvent) {
                    g_events.erase(it);
                    return true;
                }
            }
            return false;
        }));
    }

    // The one event of a request: waits for it, then checks no second one.
    Event OneEvent(uint32_t id, size_t before)
    {
        EXPECT_TRUE(WaitEvent(id, before + 1));
        DrainEvents();
        auto ev = Events(id);
        EXPECT_EQ(ev.size(), before + 1) << id;
        return ev.size() > before ? ev[before] : Event{};
    }

    // A handler of the test's own in place of the module's; call before
    // SetUp.
    void ReplaceHandler(uint32_t msgType, ConfCtrlMsgHandler handler) { replaced_.emplace_back(msgType, handler); }

    // The module's table, the replaced handlers and the RUN row.
    void BuildRows()
    {
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
        rows_.assign(table, table + n);
        for (const auto &h : replaced_) {
            for (auto &r : rows_) {
                if (r.msgType == h.first) {
                    r.handler = h.second;
                }
            }
        }
        rows_.insert(rows_.begin(), worker_closure::RunRow());
    }

    void OnWorker(std::function<void()> fn) { worker_closure::RunOnWorker(std::move(fn), kWait); }

    // The module's own row of a message type, run on the worker.
    uint32_t CallRow(uint32_t msgType, uint32_t p1, uint32_t p2, const void *body, uint32_t len)
    {
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
        ConfCtrlMsgHandler handler = nullptr;
        for (uint32_t i = 0; i < n; ++i) {
            if (table[i].msgType == msgType) {
                handler = table[i].handler;
            }
        }
        EXPECT_NE(handler, nullptr) << msgType;
        uint32_t ret = 0xffffffffu;
        if (handler != nullptr) {
            OnWorker([&] { ret = handler(p1, p2, 0, const_cast<void *>(body), len); });
        }
        return ret;
    }

    uint32_t CallRow(uint32_t msgType, uint32_t p1, const void *body, uint32_t len)
    {
        return CallRow(msgType, p1, 0, body, len);
    }

    // The test server's open links on path.
    size_t OpenLinks(const std::string &path) const
    {
        size_t n = 0;
        for (const auto &l : server_.Links()) {
            n += (l.open && l.upgrade.path == path) ? 1 : 0;
        }
        return n;
    }

    // Pending-operation ticks, as the tick timer posts them.
    void Tick(int times)
    {
        for (int i = 0; i < times; ++i) {
            OnWorker([] { (void)ProcConfOprTimeout(0, 0, 0, nullptr, 0); });
        }
    }

    void StartLinks()
    {
        WssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "join-road-test/1.0", sizeof(p.userAgent) - 1);
        std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
        p.ctrlServer.port = server_.Port();
        MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, 1);  // the control link alone
        ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
        ASSERT_TRUE(server_.WaitForLink(TestConfControl::kPath, kWait).has_value());
        // Up, not merely tried: a slow first attempt may be retried.
        std::unique_lock<std::mutex> g(g_mu);
        ASSERT_TRUE(g_cv.wait_for(g, kWait, [] {
            for (const auto &e : g_events) {
                if (e.id == 1245 && e.p1 == 0) {
                    return true;
                }
            }
            return false;
        }));
    }

    // Joins with handle 0; returns the handle of the newest result event.
    uint32_t Join(const char *confId = kConfId)
    {
        const size_t before = Events(1109).size();
        CONFCTRL_S_JOIN_CONF_PARAM j{};
        std::strncpy(j.confId, confId, sizeof(j.confId) - 1);
        std::strncpy(j.password, "guest-pwd-1", sizeof(j.password) - 1);
        std::strncpy(j.nickName, "Ada", sizeof(j.nickName) - 1);
        j.mikeState = 1;
        j.cameraState = 0;
        j.serverMultiPic = 4;
        EXPECT_EQ(0u, mav_confctrl_join_conf(&j));
        EXPECT_TRUE(WaitEvent(1109, before + 1));
        auto ev = Events(1109);
        return ev.size() > before ? ev.back().p1 : 0;
    }

    // The control link up and the conference joined; the join's handle.
    uint32_t Joined()
    {
        AnswerJoin();
        StartLinks();
        return Join();
    }

    // Subscribes as an application does after its join and waits until the
    // server took the main set on; the handle, for chaining.
    uint32_t Subscribed(uint32_t handle)
    {
        EXPECT_EQ(0u, mav_confctrl_subscribe_conf_info(handle));
        EXPECT_TRUE(control_.WaitForSubscription("ParticipantsNotify", kWait));
        return handle;
    }

    bool WaitEvent(uint32_t id, size_t n, std::chrono::milliseconds t = kWait)
    {
        std::unique_lock<std::mutex> g(g_mu);
        return g_cv.wait_for(g, t, [&] { return CountLocked(id) >= n; });
    }
    static size_t CountLocked(uint32_t id)
    {
        size_t n = 0;
        for (const auto &e : g_events) {
            n += e.id == id ? 1 : 0;
        }
        return n;
    }
    std::vector<Event> Events(uint32_t id)
    {
        std::lock_guard<std::mutex> g(g_mu);
        std::vector<Event> out;
        for (const auto &e : g_events) {
            if (e.id == id) {
                out.push_back(e);
            }
        }
        return out;
    }

    void AnswerJoin(uint32_t code = 0)
    {
        TestConfControl::Answer a;
        a.returnCode = code;
        a.extra = TestConfControl::JoinAnswerData(kConfId, kOwnPid);
        control_.SetAnswer("JOIN_RTC_CONF", a);
    }

    // How the server answers the commands of a word from now on.
    void AnswerWith(const std::string &word, uint32_t code)
    {
        TestConfControl::Answer a;
        a.returnCode = code;
        control_.SetAnswer(word, a);
    }
    void Silent(const std::string &word)
    {
        TestConfControl::Answer a;
        a.silent = true;
        control_.SetAnswer(word, a);
    }

    confctrl_test::TestConfServer server_;
    TestConfControl control_{server_};
    std::vector<ConfCtrlMsgMapEntry> rows_;
    std::vector<std::pair<uint32_t, ConfCtrlMsgHandler>> replaced_;
};

}  // namespace joinroad

#endif
