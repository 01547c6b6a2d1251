// Fixture of the link tests: the module set up through its entry points,
// the link rows on the worker, a test conference server on loopback TLS and
// a control link object that records what reaches it on the worker.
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

namespace wss_test {

using namespace std::chrono_literals;
constexpr auto kWait = 10s;
constexpr const char *kCtrlPath = "/v1/mmc/control/websocket/conn";

// Control link that keeps what reaches it (worker thread), base behaviour
// otherwise.
class RecordingLink : public WssLink {
public:
    RecordingLink() : WssLink(WSS_KIND_CONF_CTRL, "/v1/mmc/control/websocket/conn?callCaps=1") {}
    void EstablishSuccess(const char *requestId, const char *serverAddr, uint32_t w1, uint32_t w2) override
    {
        WssLink::EstablishSuccess(requestId, serverAddr, w1, w2);
        std::lock_guard<std::mutex> g(mu);
        establishments.push_back(serverAddr);
        cv.notify_all();
    }
    void ProcWssMsg(const char *text) override
    {
        std::lock_guard<std::mutex> g(mu);
        texts.push_back(text);
        cv.notify_all();
    }
    std::mutex mu;
    std::condition_variable cv;
    std::vector<std::string> establishments;
    std::vector<std::string> texts;
};

struct Seen {
    uint32_t type;
    uint32_t p1, p2, p3;
    uint32_t statusBefore;  // control link status when the message arrived
};

class WssLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static RecordingLink link;
        link_ = &link;
    }

    void SetUp() override
    {
        // Short back-off for tests: 50 ms per second of the real ladder.
        WssLinkSetDelayScaleForTest(50);
        mav_websocket_set_timeouts(3000, 0);
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *rows = solvane_WssHandlerRows(&n);
        rows_.assign(rows, rows + n);
        // The operation-result road of expired operations, as the module has it.
        const ConfCtrlMsgMapEntry *result = CONFCTRL_MSG_FindEntry(SOLVANE_E_MSG_TYPE_NOTIFY_CONFOPR);
        if (result != nullptr) {
            rows_.push_back(*result);
        }
        rows_.push_back(worker_closure::RunRow());
        CONFCTRL_DispatchUseTableForTest(rows_.data(), static_cast<uint32_t>(rows_.size()));
        {
            std::lock_guard<std::mutex> g(eventsMu_);
            events_.clear();
        }
        CONFCTRL_DispatchSetObserver(&Observe, this);
        ASSERT_EQ(0, mav_confctrl_init());
        // The recording link stands in for the control link the wiring installs.
        WssLinkRegister(WSS_KIND_CONF_CTRL, link_);
        ASSERT_EQ(0, mav_confctrl_register_process_notifiy(&OnEvent));
        server_.OnLinkPath(
            kCtrlPath, [this](const confctrl_test::HttpRequest &r) { return Upgrade(r); },
            [this](uint64_t, const std::string &) {});
        server_.Start();
        SetTrust(server_.CaFile());
        {
            std::lock_guard<std::mutex> g(link_->mu);
            link_->establishments.clear();
            link_->texts.clear();
        }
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
    }

    // Runs fn on the worker thread and waits for it.
    void OnWorker(std::function<void()> fn) { worker_closure::RunOnWorker(std::move(fn), kWait); }

    static void Observe(uint32_t type, uint32_t p1, uint32_t p2, uint32_t p3, const void *, uint32_t, void *user)
    {
        auto *self = static_cast<WssLinkTest *>(user);
        std::lock_guard<std::mutex> g(self->seenMu_);
        self->seen_.push_back({type, p1, p2, p3, WssLinkGet(WSS_KIND_CONF_CTRL)->GetLinkStatus()});
        self->seenCv_.notify_all();
    }

    static uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
    {
        std::lock_guard<std::mutex> g(eventsMu_);
        events_.push_back({id, p1, p2, body != nullptr ? std::string(static_cast<const char *>(body), len) : ""});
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

    bool WaitEstablishments(size_t n)
    {
        std::unique_lock<std::mutex> g(link_->mu);
        return link_->cv.wait_for(g, kWait, [&] { return link_->establishments.size() >= n; });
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
    static RecordingLink *link_;
    static std::mutex eventsMu_;
    static std::vector<Event> events_;

    confctrl_test::TestConfServer server_;
    std::atomic<int> upgradeStatus_{101};
    std::vector<ConfCtrlMsgMapEntry> rows_;
    std::mutex seenMu_;
    std::condition_variable seenCv_;
    std::vector<Seen> seen_;
};

inline RecordingLink *WssLinkTest::link_ = nullptr;
inline std::mutex WssLinkTest::eventsMu_;
inline std::vector<WssLinkTest::Event> WssLinkTest::events_;

}  // namespace wss_test

#endif
