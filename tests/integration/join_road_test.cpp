// The join road through the public API against the test conference server
// over loopback TLS: link start, join with handle 0 and its result, the
// media report with the token refresh, heartbeat, leave and end, and the
// failures: an answer that never comes, a refused join, an unreadable one;
// the request for another media server.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "join_road_fixture.h"
#include "mav_os_adapter.h"
#include "confctrl_events.h"
#include "confctrl_types_join.h"
#include "solvane_client_caps.h"
#include "solvane_join_answer.h"

namespace {

using namespace joinroad;

// Each test follows the same road: script the server's answer by command word, start the link,
// call the public API, then compare the recorded events with the commands the server saw. The test
// body is not the worker thread, so conference records and link state are read or changed inside
// OnWorker.
class JoinRoadTest : public JoinRoadFixture {};

TEST_F(JoinRoadTest, JoinsWithHandleZeroReportsTheAnswerReportsTheMediaAndLeaves)
{
    // The answer is scripted before the link starts and before the join, because Join waits for a
    // result event and gives up after kWait.
    AnswerJoin();
    StartLinks();
    // The token travels in the upgrade headers, never in the URL.
    auto links = server_.Links();
    // back() on an empty vector is undefined, so the test stops here rather than read a link that
    // was not recorded.
    ASSERT_FALSE(links.empty());
    EXPECT_EQ(kToken, links.back().upgrade.headers.at("x-auth-token"));
    EXPECT_EQ("callCaps=1", links.back().upgrade.query);
    EXPECT_EQ(std::string::npos, links.back().upgrade.target.find(kToken));

    uint32_t handle = Join();
    // Join returns 0 when no result event arrived, so a non-zero handle shows both that the event
    // came and that it carried a handle for the calls below.
    ASSERT_NE(0u, handle);
    auto result = Events(1109);
    ASSERT_EQ(1u, result.size());
    EXPECT_EQ(0u, result[0].p2);
    // The size is checked before the copy: memcpy reads sizeof(res) bytes from the recorded body,
    // and a shorter one would be read past its end.
    ASSERT_EQ(sizeof(CONFCTRL_S_JOIN_CONF_RESULT), result[0].body.size());
    CONFCTRL_S_JOIN_CONF_RESULT res;
    std::memcpy(&res, result[0].body.data(), sizeof(res));
    EXPECT_STREQ("9876543", res.conferenceID);
    EXPECT_STREQ("pid-own-1", res.participantID);

    auto joins = control_.CommandsOf("JOIN_RTC_CONF");
    ASSERT_EQ(1u, joins.size());
    const Json::Value &d = joins[0].data;
    EXPECT_EQ("ConfControl", joins[0].action);
    EXPECT_EQ("9876543", d["conferenceID"].asString());
    EXPECT_EQ("guest-pwd-1", d["pwd"].asString());
    EXPECT_EQ("Ada", d["nickName"].asString());
    // Join passes 4 in serverMultiPic and the command must carry 3, so the field is not handed
    // through unchanged.
    EXPECT_EQ(3u, d["serverMultiPic"].asUInt());
    EXPECT_EQ("disable", d["serverCodec"].asString());
    EXPECT_EQ("26,29,31,36", d["clientCapabilities"].asString());
    EXPECT_TRUE(d["serverMediaCapList"].isArray());

    CONFCTRL_S_JOIN_DEVICE_INFO dev{};
    dev.mute = 1;
    // A negative state must keep its sign on the way out, which is why the check below reads it
    // with asInt and not asUInt.
    dev.audioState = -1;
    ASSERT_EQ(0u, mav_confctrl_report_joinconf(handle, &dev));
    // The command is waited for because it arrives on another thread, and the wait must succeed
    // before element 0 of the captured list is used.
    ASSERT_TRUE(control_.WaitForCommand("JoinConfNotify", 1, kWait));
    auto notify = control_.CommandsOf("JoinConfNotify")[0];
    EXPECT_EQ("LocalNotify", notify.action);
    EXPECT_EQ("pid-own-1", notify.data["participantID"].asString());
    EXPECT_EQ(-1, notify.data["audioState"].asInt());
    EXPECT_TRUE(control_.WaitForCommand("JoinMmrMediaNotify", 1, kWait));

    CONFCTRL_S_LEAVE_CONF_PARAM leave{};
    leave.handle = handle;
    ASSERT_EQ(0u, mav_confctrl_leave_conf(&leave));
    ASSERT_TRUE(control_.WaitForCommand("LeaveConfNotify", 1, kWait));
    EXPECT_EQ("9876543", control_.CommandsOf("LeaveConfNotify")[0].data["conferenceID"].asString());
    OnWorker([&] { EXPECT_EQ(nullptr, solvane_GetConfBasicByHandle(handle)); });
}

// A refusal keeps the server's code with 100000000 added, so 90000001 becomes 190000001. An answer
// with code 0 but unparsable data still fails, with the module's own 414100026.
TEST_F(JoinRoadTest, JoinAnswersThatFailGiveTheirErrorResult)
{
    struct Case {
        const char *name;
        uint32_t code;
        std::string rawData;
        uint32_t expected;
    };
    const Case cases[] = {
        {"refused by the server", 90000001, "", 190000001},
        {"data that is no JSON", 0, "not json {", 414100026},
    };
    StartLinks();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the record makes each round count from zero: Join then waits for the first
        // 1109, and the exact count of one below covers this case alone.
        ClearEvents();
        TestConfControl::Answer a;
        a.returnCode = c.code;
        a.rawData = c.rawData;
        control_.SetAnswer("JOIN_RTC_CONF", a);
        Join();
        auto ev = Events(1109);
        ASSERT_EQ(1u, ev.size());
        EXPECT_EQ(c.expected, ev[0].p2);
    }
}

// Each row spoils one id, or both, in an otherwise good answer. Every shape must give the same
// error code and an empty body, whichever id is affected and whether it is missing, of the wrong
// type, empty or too long.
TEST_F(JoinRoadTest, JoinAnswersWithoutUsableIdsFailAndStartNoHeartbeat)
{
    const Json::Value good = TestConfControl::JoinAnswerData(kConfId, kOwnPid);
    // 16 characters for the conference id and 128 for the participant id are lengths that the join
    // must already reject.
    const std::string longConf(16, '7');
    const std::string longPid(128, 'p');
    struct Shape {
        const char *name;
        const char *member;  // the id spoiled; null: both
        Json::Value value;   // null Value with remove set: the member is absent
        bool remove;
    };
    // The row with a NUL gives its length, 3, explicitly; built from the plain literal, the string
    // would end at "98" and the NUL would be lost.
    const Shape shapes[] = {
        {"conference id absent", "conferenceID", Json::Value(), true},
        {"conference id null", "conferenceID", Json::Value(), false},
        {"conference id a number", "conferenceID", Json::Value(9876543), false},
        {"conference id empty", "conferenceID", Json::Value(""), false},
        {"conference id a boolean", "conferenceID", Json::Value(true), false},
        {"conference id an array", "conferenceID", Json::Value(Json::arrayValue), false},
        {"conference id an object", "conferenceID", Json::Value(Json::objectValue), false},
        {"conference id too long", "conferenceID", Json::Value(longConf), false},
        {"conference id with a NUL", "conferenceID", Json::Value(std::string("98\0", 3)), false},
        {"participant id absent", "participantID", Json::Value(), true},
        {"participant id null", "participantID", Json::Value(), false},
        {"participant id a number", "participantID", Json::Value(17), false},
        {"participant id empty", "participantID", Json::Value(""), false},
        {"participant id a boolean", "participantID", Json::Value(false), false},
        {"participant id an array", "participantID", Json::Value(Json::arrayValue), false},
        {"participant id an object", "participantID", Json::Value(Json::objectValue), false},
        {"participant id too long", "participantID", Json::Value(longPid), false},
        {"both absent", nullptr, Json::Value(), true},
    };
    StartLinks();
    for (const Shape &sh : shapes) {
        SCOPED_TRACE(sh.name);
        ClearEvents();
        Json::Value data = good;
        for (const char *m : {"conferenceID", "participantID"}) {
            // The null test comes first because a std::string must not be built from a null
            // pointer. A null member skips neither id, so "both absent" removes the two of them,
            // while a named member leaves the other id good.
            if (sh.member != nullptr && std::string(sh.member) != m) {
                continue;
            }
            // Removal is separate from assignment: storing a null value would keep the member
            // present, which is the case of the "null" rows.
            if (sh.remove) {
                data.removeMember(m);
            } else {
                data[m] = sh.value;
            }
        }
        // The answer itself reports success, so the spoiled ids are the only reason left for the
        // join to fail.
        data["returnCode"] = 0;
        data["returnDesc"] = "";
        TestConfControl::Answer a;
        a.rawData = Json::writeString(Json::StreamWriterBuilder(), data);
        control_.SetAnswer("JOIN_RTC_CONF", a);
        const uint32_t handle = Join();
        auto ev = Events(1109);
        ASSERT_EQ(1u, ev.size());
        EXPECT_EQ(414100026u, ev[0].p2) << "the code an unreadable answer gets";
        EXPECT_TRUE(ev[0].body.empty());
        // The failed join may or may not leave a record behind. Both are accepted, but a record
        // that remains must have no heartbeat timer.
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            if (r != nullptr) {
                EXPECT_EQ(0u, r->handShakeTimerId) << "no heartbeat for a failed join";
            }
        });
    }
    // A usable answer after them joins, and only it starts the heartbeat and
    // asks for the control parameters.
    EXPECT_TRUE(control_.CommandsOf("ConfHeartBeat").empty());
    EXPECT_TRUE(control_.CommandsOf("APP_CONF_CTRL_PARA").empty());
    // The failed rounds' event must go first, or at(0) below would read the last failure instead
    // of the good join.
    ClearEvents();
    AnswerJoin();
    const uint32_t handle = Join();
    ASSERT_EQ(0u, Events(1109).at(0).p2);
    OnWorker([&] {
        ConfBasic *r = solvane_GetConfBasicByHandle(handle);
        // ASSERT leaves only this lambda, which is enough to keep the next line from reading
        // through a null record.
        ASSERT_NE(nullptr, r);
        EXPECT_NE(0u, r->handShakeTimerId);
    });
    EXPECT_TRUE(control_.WaitForCommand("APP_CONF_CTRL_PARA", 1, kWait));
}

TEST_F(JoinRoadTest, AJoinAnswerThatNeverComesEndsInOneTimeOut)
{
    Silent("JOIN_RTC_CONF");
    StartLinks();
    // The API is called directly because Join would block waiting for a result, and here the
    // result is due only after the ticks further down.
    CONFCTRL_S_JOIN_CONF_PARAM j{};
    std::strncpy(j.confId, "555", sizeof(j.confId) - 1);
    ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
    // Ticking starts once the server holds the command, so no tick is spent before the request is
    // outstanding.
    ASSERT_TRUE(control_.WaitForCommand("JOIN_RTC_CONF", 1, kWait));
    // Ticks of the pending operations, posted as the tick timer does, past
    // the time-out and beyond.
    Tick(15);
    ASSERT_TRUE(WaitEvent(1109, 1));
    OnWorker([] {});
    auto ev = Events(1109);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(414100003u, ev[0].p2);
}

// A join with handle 0 while another conference's join and subscription are
// still unanswered replaces that conference: its late answers reach nothing,
// and the new conference gets one result, its own.
TEST_F(JoinRoadTest, LateAnswersOfAReplacedConferenceReachNothing)
{
    // This join is answered normally and yields the first 1109 event; the server is silenced only
    // afterwards, so the later requests stay open.
    uint32_t first = Joined();
    Silent("Subscribe");
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(first));
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 1, kWait));
    Silent("JOIN_RTC_CONF");
    CONFCTRL_S_JOIN_CONF_PARAM j{};
    std::strncpy(j.confId, "1111111", sizeof(j.confId) - 1);
    ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
    // The count includes the first conference's join, so in the captured list index 1 is "1111111"
    // and index 2 is "2222222". Waiting between the joins keeps that order fixed.
    ASSERT_TRUE(control_.WaitForCommand("JOIN_RTC_CONF", 2, kWait));
    std::strncpy(j.confId, "2222222", sizeof(j.confId) - 1);
    ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
    ASSERT_TRUE(control_.WaitForCommand("JOIN_RTC_CONF", 3, kWait));
    uint32_t last = 0;
    // No result event exists yet for the last join, so its handle is taken from the record in use.
    OnWorker([&] { last = solvane_GetUsedConfBasic()->uiHandle; });
    const auto joins = control_.CommandsOf("JOIN_RTC_CONF");
    const auto subs = control_.CommandsOf("Subscribe");
    TestConfControl::Answer late;
    late.extra = TestConfControl::JoinAnswerData("1111111", "pid-of-the-replaced");
    ASSERT_TRUE(control_.PushText(TestConfControl::BuildReply(joins[1], late)));
    ASSERT_TRUE(control_.PushText(TestConfControl::BuildReply(subs[0], TestConfControl::Answer{})));
    TestConfControl::Answer own;
    own.extra = TestConfControl::JoinAnswerData("2222222", "pid-of-the-last");
    ASSERT_TRUE(control_.PushText(TestConfControl::BuildReply(joins[2], own)));
    // Replies are handled in the order they came: once the last one's result
    // is out, the late ones have been handled too.
    auto conferenceOf = [](const Event &e) {
        // The zeroed struct makes a body of another size, such as the empty one of a failure, read
        // as an empty id, and strnlen bounds the read if the field has no terminator.
        CONFCTRL_S_JOIN_CONF_RESULT res{};
        if (e.body.size() == sizeof(res)) {
            std::memcpy(&res, e.body.data(), sizeof(res));
        }
        return std::string(res.conferenceID, strnlen(res.conferenceID, sizeof(res.conferenceID)));
    };
    {
        std::unique_lock<std::mutex> g(g_mu);
        // The predicate walks g_events directly because the lock is already held; Events() would
        // lock the same non-recursive mutex again. It looks for the id and not a count, so a stray
        // late result cannot end the wait.
        ASSERT_TRUE(g_cv.wait_for(g, kWait, [&] {
            for (const auto &e : g_events) {
                if (e.id == 1109 && conferenceOf(e) == "2222222") {
                    return true;
                }
            }
            return false;
        }));
    }
    // Events still on their way are collected before counting, so an unwanted extra one would show
    // up.
    DrainEvents();
    const auto results = Events(1109);
    ASSERT_EQ(2u, results.size());  // the first conference's, then the last one's
    EXPECT_EQ(last, results[1].p1);
    EXPECT_EQ(0u, results[1].p2);
    EXPECT_EQ("2222222", conferenceOf(results[1]));
    EXPECT_TRUE(Events(1110).empty());
    OnWorker([&] {
        const ConfBasic *r = solvane_GetUsedConfBasic();
        ASSERT_NE(nullptr, r);
        EXPECT_STREQ("2222222", r->confId);
        EXPECT_STREQ("pid-of-the-last", r->participantId);
        // The late subscription answer belonged to the first conference and must not mark the new
        // record as subscribed.
        EXPECT_EQ(0u, r->bSubscribed);
    });
}

TEST_F(JoinRoadTest, HeartbeatGoesOutOnItsTimerAndItsAnswerIsRead)
{
    EXPECT_EQ(10000u, solvane_RtcHeartbeatPeriodMs()) << "every 10 s unless shortened";
    // The period is shortened before the join because the join answer arms the timer. At 100 ms
    // the three heartbeats below take about 300 ms instead of 30 s.
    solvane_SetRtcHeartbeatPeriodForTest(100);
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    OnWorker([&] {
        ConfBasic *r = solvane_GetConfBasicByHandle(handle);
        ASSERT_NE(nullptr, r);
        EXPECT_NE(0u, r->handShakeTimerId) << "the join answer arms the heartbeat";
    });
    // The timer keeps going: several periods, each one heartbeat.
    ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", 3, kWait));
    auto hb = control_.CommandsOf("ConfHeartBeat")[0];
    EXPECT_EQ("LocalNotify", hb.action);
    EXPECT_EQ("pid-own-1", hb.data["participantID"].asString());
    EXPECT_EQ("9876543", hb.data["conferenceID"].asString());
    // The server's own answer is read like any other: its result comes first.
    ASSERT_TRUE(WaitEvent(1253, 1)) << "the heartbeat answer reaches its reader";
    EXPECT_EQ(0u, Events(1253).back().p2);
    // Quiet from here, so each answer below is the last one read.
    OnWorker([&] { (void)DRAV_StopRelTimer_Safe(solvane_GetConfBasicByHandle(handle)->handShakeTimerId); });
    std::this_thread::sleep_for(300ms);  // the answer to the last one sent
    OnWorker([] {});
    ClearEvents();

    struct Case {
        const char *name;
        uint32_t code;
        const char *data;
        uint32_t event;
        uint32_t p2;
    };
    // These rows go straight to the reader, without the server. Unreadable data still gives a
    // 1253, with p2 0. The ended row must stay last, since it removes the record the others use.
    const Case cases[] = {
        {"management fault in lower case", 0, "{\"mgmtStatus\":{\"status\":\"fault\"}}", 1253, 1},
        {"unreadable data", 0, "{oops", 1253, 0},
        {"conference ended", HEARTBEAT_CONF_ENDED, "{}", 1030, HEARTBEAT_CONF_ENDED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows share event 1253, so the wait is for one more than before: the second row finds
        // one recorded and waits for two.
        size_t before = Events(c.event).size();
        OnWorker([&] { solvane_OnRecvConfHeartBeat(handle, c.code, c.data); });
        ASSERT_TRUE(WaitEvent(c.event, before + 1));
        EXPECT_EQ(c.p2, Events(c.event).back().p2);
    }
    OnWorker([&] { EXPECT_EQ(nullptr, solvane_GetConfBasicByHandle(handle)); });

    // A tick its timer posted just before the end belongs to no conference:
    // the link's heartbeat state stays, and the application hears nothing.
    uint32_t stateBefore = 0;
    OnWorker([&] { stateBefore = WssLinkConfCtrl::GetInstance().GetHeartbeatState(); });
    DrainEvents();
    const size_t notices = Events(CONFCTRL_E_EVT_HEARTBEAT_NOTIFY).size();
    for (uint32_t tick : {SOLVANE_E_MSG_TYPE_HANDSHAKE_TIMER, SOLVANE_E_MSG_TYPE_HANDSHAKE_TIMER_3L}) {
        // The handle no longer has a record, as checked above. The closure that follows is queued
        // behind this tick, so it sees the state after the tick was handled.
        ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(tick, handle, 0, 0, nullptr, 0));
        OnWorker([&] { EXPECT_EQ(stateBefore, WssLinkConfCtrl::GetInstance().GetHeartbeatState()) << tick; });
    }
    DrainEvents();
    EXPECT_EQ(notices, Events(CONFCTRL_E_EVT_HEARTBEAT_NOTIFY).size());
}

TEST_F(JoinRoadTest, TokenRefreshRunsAtHalfTheTokenLifetime)
{
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    // A two-second token: the refresh runs every second.
    OnWorker([&] { solvane_GetConfBasicByHandle(handle)->tokenExpire = 2; });
    // The lifetime is already set to 2 at this point, because the report below is what leads to
    // the refresh; half of 2 s gives the one-second period.
    CONFCTRL_S_JOIN_DEVICE_INFO dev{};
    ASSERT_EQ(0u, mav_confctrl_report_joinconf(handle, &dev));
    ASSERT_TRUE(control_.WaitForCommand("REFRESHTOKEN", 1, kWait));
    auto r = control_.CommandsOf("REFRESHTOKEN")[0];
    EXPECT_EQ("ConfControl", r.action);
    EXPECT_EQ("9876543", r.data["conferenceID"].asString());
    EXPECT_TRUE(r.data["confToken"].isString());
}

// The halves are whole seconds: 7 gives 3 s, thus 3000 ms. A lifetime of 1 would give 0 and is
// raised to 1 s, 0 means the default of 900 s, and the largest value is cut to
// TOKEN_REFRESH_MAX_S.
TEST(TokenRefreshPeriod, HalfTheLifetimeClamped)
{
    struct Case {
        uint32_t expire;
        uint32_t ms;
    };
    const Case cases[] = {
        {0, 900000}, {7, 3000}, {3600, 1800000}, {1, 1000}, {0xFFFFFFFFu, TOKEN_REFRESH_MAX_S * 1000u},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.ms, solvane_RefreshTokenPeriodMs(c.expire)) << c.expire;
    }
}

TEST_F(JoinRoadTest, EndSendsStopAndReportsItsOutcome)
{
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    // With 0xFFFFFFFF as the second argument the command must leave out projectionEndReason
    // altogether, as checked below.
    ASSERT_EQ(0u, mav_confctrl_end_conf(handle, 0xFFFFFFFFu));
    ASSERT_TRUE(control_.WaitForCommand("STOPCONF", 1, kWait));
    auto stop = control_.CommandsOf("STOPCONF")[0];
    EXPECT_EQ("9876543", stop.data["conferenceID"].asString());
    EXPECT_FALSE(stop.data.isMember("projectionEndReason"));
    ASSERT_TRUE(WaitEvent(1030, 1));
    auto ev = Events(1030);
    EXPECT_EQ(handle, ev[0].p1);
    EXPECT_EQ(0u, ev[0].p2);
    ASSERT_EQ(sizeof(SolvaneEndConfResult), ev[0].body.size());
    // The body starts with the conference id as terminated text, so comparing it as a C string
    // stops at the end of the id.
    EXPECT_STREQ("9876543", ev[0].body.c_str());

    // Without a conference: the failure, still with its event.
    ASSERT_EQ(0u, mav_confctrl_end_conf(handle, 0));
    // The second call is accepted with 0 although the conference is gone; the failure shows only
    // in p2 of this event.
    ASSERT_TRUE(WaitEvent(1030, 2));
    EXPECT_EQ(414100030u, Events(1030).back().p2);
}

TEST_F(JoinRoadTest, MediaServerRefreshFilesTheFailedOneAndReportsTheNewSignature)
{
    uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    // The current media server is planted on the worker before the request, so the module has a
    // failed one to file.
    OnWorker([&] {
        ConfBasic *r = solvane_GetConfBasicByHandle(handle);
        std::strncpy(r->curMmr.mmrId, "mmr-failed-7", sizeof(r->curMmr.mmrId) - 1);
    });
    TestConfControl::Answer a;
    a.extra["signatureInfoList"] = Json::Value(Json::arrayValue);
    Json::Value sig(Json::objectValue);
    sig["mmrID"] = "mmr-new-8";
    sig["signature"] = "sig-secret-9";
    a.extra["signatureInfoList"].append(sig);
    control_.SetAnswer("ApplyRefreshMmr", a);

    ASSERT_EQ(0u, mav_confctrl_Apply_Refresh_Mmr(handle, 4));
    ASSERT_TRUE(control_.WaitForCommand("ApplyRefreshMmr", 1, kWait));
    auto cmd = control_.CommandsOf("ApplyRefreshMmr")[0];
    EXPECT_EQ(kConfId, cmd.data["conferenceID"].asString());
    EXPECT_EQ(kOwnPid, cmd.data["participantID"].asString());
    ASSERT_TRUE(cmd.data["faultMmrList"].isArray());
    // The list is searched rather than indexed, so the test does not depend on the position or the
    // number of filed ids.
    bool filed = false;
    for (const auto &id : cmd.data["faultMmrList"]) {
        filed = filed || id.asString() == "mmr-failed-7";
    }
    EXPECT_TRUE(filed) << "the failed media server goes with the request";

    ASSERT_TRUE(WaitEvent(1257, 1));
    auto ev = Events(1257);
    CONFCTRL_S_REFRESH_SIGNATURE_RESULT res{};
    ASSERT_EQ(sizeof(res), ev[0].body.size());
    std::memcpy(&res, ev[0].body.data(), sizeof(res));
    EXPECT_EQ(0u, res.result);
    // The reason passed to the call comes back in the result: 4 here, and 5 below even though that
    // request fails.
    EXPECT_EQ(4u, res.applyReasonCode);
    EXPECT_STREQ("mmr-new-8", res.mmrID);
    // The failed ids come back as one text with a semicolon after each, so the separator is part
    // of the match.
    EXPECT_NE(nullptr, std::strstr(res.faultMmrList, "mmr-failed-7;"));
    OnWorker([&] { EXPECT_STREQ("mmr-new-8", solvane_GetConfBasicByHandle(handle)->curMmr.mmrId); });

    // An answer with nothing to read is no new media server.
    TestConfControl::Answer broken;
    broken.rawData = "not json";
    control_.SetAnswer("ApplyRefreshMmr", broken);
    ASSERT_EQ(0u, mav_confctrl_Apply_Refresh_Mmr(handle, 5));
    ASSERT_TRUE(WaitEvent(1257, 2));
    std::memcpy(&res, Events(1257).back().body.data(), sizeof(res));
    // Only failure is required here, not a particular code.
    EXPECT_NE(0u, res.result);
    EXPECT_EQ(5u, res.applyReasonCode);
}

TEST(ClientCapabilities, ListAndMaskFollowTheFlags)
{
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_CAP_COLLABORATE, 0);
    solvane_SetClientCapabilities(nullptr);
    solvane_SetChipEncryption(0);
    EXPECT_EQ("29,31,36", dealClientCapabilities());
    // Capability n sits at bit n-1: 29, 31 and 36 set bits 28, 30 and 35, which gives 0x850000000.
    EXPECT_EQ(0x850000000ull, BuildClientCapabilityMask());
    confctrl_test::ResetGlobalCfg();

    CONFCTRL_S_CLIENT_CAPABILITIES all;
    // Filling every byte with 1 turns each flag on whatever its width; a 32-bit field would hold
    // 0x01010101, which is non-zero but not 1.
    std::memset(&all, 1, sizeof(all));
    solvane_SetClientCapabilities(&all);
    solvane_SetChipEncryption(1);
    // The low digits ECF match the start of the list: F is 1 to 4, C is 7 and 8, E is 10 to 12,
    // and 5, 6 and 9 stay clear.
    EXPECT_EQ(0x1EFFFEFFECFull, BuildClientCapabilityMask());
    // rfind from position 0 returns 0 only for a prefix. The list keeps its own order, with 10 and
    // 11 ahead of 7, so it cannot be compared as sorted numbers.
    EXPECT_EQ(0u, dealClientCapabilities().rfind("1,2,3,4,10,11,7,8,12,", 0));
    // The flags are process-wide and this test has no fixture to reset them, so it puts them back
    // for the tests that follow.
    solvane_SetClientCapabilities(nullptr);
    solvane_SetChipEncryption(0);
}

}  // namespace
