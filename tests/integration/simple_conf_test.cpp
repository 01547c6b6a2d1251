// The simple conference through the public API against the test conference
// server over loopback TLS: create with the management link off, the
// creation result and the join the answer carries, a refused creation and
// one that is never answered.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_api_conf.h"
#include "confctrl_api_service.h"
#include "confctrl_api_setup.h"
#include "confctrl_dispatch_table.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_cfg.h"
#include "mav_websocket.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_lifecycle.h"
#include "solvane_join_answer.h"
#include "solvane_opr_result.h"
#include "solvane_settings.h"
#include "solvane_settings_link.h"
#include "solvane_simple_conf.h"
#include "solvane_wss_handlers.h"
#include "solvane_wss_orchestration.h"
#include "test_conf_control.h"
#include "test_conf_server.h"
#include "wss_link.h"

#include "../unit/log_capture.h"

namespace {

using namespace std::chrono_literals;
using confctrl_test::TestConfControl;
constexpr auto kWait = 10s;
constexpr uint32_t kRunMsg = 24;  // a type without a row: runs a closure on the worker
constexpr const char *kGuestPwd = "guest-pwd-9f3a";
constexpr const char *kChairPwd = "chair-pwd-71c0";

struct Event {
    uint32_t id;
    uint32_t p1;
    uint32_t p2;
    std::string body;
};

std::mutex g_mu;
std::condition_variable g_cv;
std::vector<Event> g_events;

uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    {
        std::lock_guard<std::mutex> g(g_mu);
        g_events.push_back({id, p1, p2, body != nullptr ? std::string(static_cast<const char *>(body), len) : ""});
    }
    g_cv.notify_all();
    if (body != nullptr) {
        mav_confctrl_free_msg_inner_mem(id, body);
    }
    return 0;
}

uint32_t RunHandler(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    std::function<void()> *fn = nullptr;
    std::memcpy(&fn, body, sizeof(fn));
    (*fn)();
    return 0;
}

class SimpleConfRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> g(g_mu);
            g_events.clear();
        }
        BuildRows();
        CONFCTRL_DispatchUseTableForTest(rows_.data(), static_cast<uint32_t>(rows_.size()));
        mav_websocket_set_timeouts(3000, 0);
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
        CONFCTRL_DispatchUseTableForTest(nullptr, 0);
        server_.Stop();
        solvane_ResetSecureSettings();
        solvane_ResetLinkSettings();
        MavResetGlobalCfg();
        mav_websocket_set_timeouts(0, 0);
    }

    // The module's table and the RUN row.
    void BuildRows()
    {
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
        rows_.assign(table, table + n);
        ConfCtrlMsgMapEntry run{};
        run.msgType = kRunMsg;
        run.name = "RUN";
        run.handler = &RunHandler;
        rows_.insert(rows_.begin(), run);
    }

    bool RecordExists(uint32_t handle)
    {
        std::promise<bool> done;
        std::function<void()> fn = [&] { done.set_value(solvane_GetConfBasicByHandle(handle) != nullptr); };
        std::function<void()> *p = &fn;
        EXPECT_EQ(0u, CONFCTRL_MSG_PostToWorker(kRunMsg, 0, 0, 0, &p, sizeof(p)));
        auto f = done.get_future();
        EXPECT_EQ(std::future_status::ready, f.wait_for(kWait));
        return f.get();
    }

    // The control link alone: item 89 at 1 also makes creation simple.
    void StartLinks()
    {
        WssStartParam p{};
        std::strncpy(p.token, "user-tok-simple", sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "simple-conf-test/1.0", sizeof(p.userAgent) - 1);
        std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
        p.ctrlServer.port = server_.Port();
        MavSetGlobalInt32Cfg(CFG_ITEM_MNG_BY_LINK_OFF, 1);
        ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
        ASSERT_TRUE(server_.WaitForLink(TestConfControl::kPath, kWait).has_value());
        ASSERT_TRUE(WaitEvent(1245, 1));
    }

    uint32_t Create()
    {
        auto req = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
        CONFCTRL_S_ATTENDEE chair{};
        std::strncpy(chair.name, "Grace", sizeof(chair.name) - 1);
        std::strncpy(chair.number, "+100201", sizeof(chair.number) - 1);
        chair.role = 1;
        std::strncpy(req->basic.subject, "Design review", sizeof(req->basic.subject) - 1);
        std::strncpy(req->basic.guestPwd, kGuestPwd, sizeof(req->basic.guestPwd) - 1);
        std::strncpy(req->appAttribute, "[{\"type\":\"im\"}]", sizeof(req->appAttribute) - 1);
        req->basic.mediaTypes = 2;
        req->basic.attendeeCount = 1;
        req->basic.attendees = &chair;
        req->cameraState = 1;
        req->mikeState = 0;
        uint32_t handle = 0;
        EXPECT_EQ(0u, mav_confctrl_create_conf(req.get(), &handle));
        EXPECT_NE(0u, handle);
        return handle;
    }

    bool WaitEvent(uint32_t id, size_t n, std::chrono::milliseconds t = kWait)
    {
        std::unique_lock<std::mutex> g(g_mu);
        return g_cv.wait_for(g, t, [&] {
            size_t c = 0;
            for (const auto &e : g_events) {
                c += e.id == id ? 1 : 0;
            }
            return c >= n;
        });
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

    confctrl_test::TestConfServer server_;
    TestConfControl control_{server_};
    std::vector<ConfCtrlMsgMapEntry> rows_;
};

TEST_F(SimpleConfRoadTest, CreatesReportsTheResultAndJoins)
{
    LogCapture log;
    TestConfControl::Answer a;
    Json::Value conf;
    conf["conferenceID"] = "555000111";
    conf["subject"] = "Design review";
    conf["mediaTypes"] = "Video";
    conf["confMode"] = "RTC";
    conf["passwordEntry"][0]["conferenceRole"] = "chair";
    conf["passwordEntry"][0]["password"] = kChairPwd;
    a.extra["confInfo"] = conf;
    a.extra["joinRtcConfRsp"] = TestConfControl::JoinAnswerData("555000111", "pid-creator");
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();

    uint32_t handle = Create();
    ASSERT_TRUE(WaitEvent(1026, 1));
    ASSERT_TRUE(WaitEvent(1109, 1));
    auto created = Events(1026);
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(handle, created[0].p1);
    EXPECT_EQ(0u, created[0].p2);
    ASSERT_EQ(sizeof(CONFCTRL_S_CREATE_CONF_RESULT), created[0].body.size());
    CONFCTRL_S_CREATE_CONF_RESULT res;
    std::memcpy(&res, created[0].body.data(), sizeof(res));
    EXPECT_STREQ("555000111", res.conferenceID);
    EXPECT_STREQ(kChairPwd, res.chairPassword);
    EXPECT_EQ(1u, res.hasChairPwd);
    EXPECT_EQ(1u, res.confMode);
    EXPECT_EQ(1u, res.isSimpleConf);

    auto joined = Events(1109);
    ASSERT_EQ(1u, joined.size());
    EXPECT_EQ(handle, joined[0].p1);
    EXPECT_EQ(0u, joined[0].p2);
    CONFCTRL_S_JOIN_CONF_RESULT join;
    ASSERT_EQ(sizeof(join), joined[0].body.size());
    std::memcpy(&join, joined[0].body.data(), sizeof(join));
    EXPECT_STREQ("555000111", join.conferenceID);
    EXPECT_STREQ("pid-creator", join.participantID);
    EXPECT_TRUE(RecordExists(handle));

    // One command went, with the conference, the creator and the servers.
    auto sent = control_.CommandsOf("START_SIMPLE_CONF");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("ConfControl", sent[0].action);
    const Json::Value &d = sent[0].data;
    EXPECT_EQ("Design review", d["simpleConfInfo"]["subject"].asString());
    EXPECT_EQ("Video", d["simpleConfInfo"]["mediaTypes"].asString());
    EXPECT_EQ(kGuestPwd, d["simpleConfInfo"]["confConfigInfo"]["guestPwd"].asString());
    EXPECT_EQ("+100201", d["simpleConfInfo"]["attendeeInfo"][0]["phone"].asString());
    EXPECT_EQ("Grace", d["nickName"].asString());
    EXPECT_EQ(1, d["cameraState"].asInt());
    EXPECT_EQ("im", d["applications"][0]["type"].asString());
    EXPECT_FALSE(d.isMember("conferenceID"));
    // Neither password reached a log line.
    for (int level = MAV_LOG_ERROR; level <= MAV_LOG_DEBUG; ++level) {
        EXPECT_FALSE(log.Has(level, kGuestPwd));
        EXPECT_FALSE(log.Has(level, kChairPwd));
    }
}

TEST_F(SimpleConfRoadTest, RefusedCreationReportsTheCodeAndEndsTheRecord)
{
    TestConfControl::Answer a;
    a.returnCode = 7;
    a.returnDesc = "no resources";
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();

    uint32_t handle = Create();
    ASSERT_TRUE(WaitEvent(1026, 1));
    auto created = Events(1026);
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(handle, created[0].p1);
    EXPECT_EQ(100000007u, created[0].p2);
    EXPECT_TRUE(created[0].body.empty());
    EXPECT_FALSE(RecordExists(handle));
    EXPECT_TRUE(Events(1109).empty());
}

TEST_F(SimpleConfRoadTest, UnansweredCreationTimesOutAndEndsTheRecord)
{
    TestConfControl::Answer a;
    a.silent = true;
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();

    uint32_t handle = Create();
    ASSERT_TRUE(control_.WaitForCommand("START_SIMPLE_CONF", 1, kWait));
    ASSERT_TRUE(WaitEvent(1026, 1, 20s));
    auto created = Events(1026);
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(handle, created[0].p1);
    EXPECT_EQ(414100003u, created[0].p2);
    // The expiry queued the destroy before this result was posted, so the
    // worker has run it by the time it reaches this check.
    EXPECT_FALSE(RecordExists(handle));
}

}  // namespace
