// Invitations into a conference, end to end against the test server: the
// server pushes an invitation while the client is in no conference, the
// application is told and answers through the public API, and the answers
// the server receives, the refusals while busy, the time-out of a taken
// invitation (with a shortened answer timer) and the inviter's hang-up are
// checked. Also the results of invitations this client made.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_api_conf.h"
#include "confctrl_events.h"
#include "confctrl_types_server_cmd.h"
#include "join_road_fixture.h"
#include "solvane_conf_basic.h"
#include "solvane_invite.h"
#include "test_conf_commands.h"
#include "push_body_reader.h"

namespace {

using namespace joinroad;
using confctrl_test::Invitation;
using confctrl_test::InviteHangUp;
using confctrl_test::PushInvitation;

// Two ids are needed because Answers and HangUpCodes filter by conference id: a test can then
// check what happened to a waiting invitation apart from what happened to a competing one.
constexpr const char *kInviteConf = "5550001";
constexpr const char *kSecondConf = "5550002";

using pushbody::Body;

// The event body holds a pointer to the results, not the results themselves, so a copy of the body
// would not keep them. This reader copies each result's bytes into e.arrays, where a test can
// count and decode them later.
void ReadInviteResults(Event &e, const void *body, uint32_t len)
{
    // Events of other kinds, and a body too short for the list struct, leave e.arrays empty.
    if (e.id != CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT || len < sizeof(CONFCTRL_S_INVITE_RESULT_LIST)) {
        return;
    }
    CONFCTRL_S_INVITE_RESULT_LIST list;
    // The body is untyped bytes, so it is copied into a real struct rather than read through a
    // cast pointer.
    std::memcpy(&list, body, sizeof(list));
    // A null item pointer yields no entries, whatever count says.
    for (uint32_t i = 0; list.items != nullptr && i < list.count; ++i) {
        e.arrays.emplace_back(reinterpret_cast<const char *>(&list.items[i]), sizeof(CONFCTRL_S_INVITE_RESULT));
    }
}

class InviteTest : public JoinRoadFixture {
protected:
    void TearDown() override
    {
        JoinRoadFixture::TearDown();
        solvane_ResetInviteForTest();
        // The reader outlives the fixture object, so one installed by a test would otherwise still
        // be in place for the next.
        g_bodyReader = nullptr;
    }

    // Announced: the record the application is given.
    ConfCtrlIncomingInfo Announced(const Json::Value &invitation)
    {
        // Counting first makes the wait ask for one more announcement than there was, so an
        // earlier one in the same test cannot satisfy it.
        const size_t before = Events(CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING).size();
        // These are EXPECT checks because the fatal ASSERT forms cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(PushInvitation(control_, invitation));
        EXPECT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING, before + 1));
        auto ev = Events(CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING);
        // If no new announcement came, a zeroed record is returned instead of an older event's
        // body, and the caller's own checks then fail.
        return ev.size() > before ? Body<ConfCtrlIncomingInfo>(ev.back()) : ConfCtrlIncomingInfo{};
    }

    // Announced and taken; the handle of its record.
    uint32_t Taken(const char *confId)
    {
        ConfCtrlIncomingInfo info = Announced(Invitation(confId));
        const size_t before = Events(CONFCTRL_E_EVT_CONF_INCOMING_IND).size();
        // The second argument is the decision: 1 accepts, 0 declines. The call's return value
        // shows just that the answer was taken on; the handle arrives later, as p1 of the event
        // awaited below.
        EXPECT_EQ(0u, mav_confctrl_answer_invite_join_conf(&info, 1, 0));
        EXPECT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_INCOMING_IND, before + 1));
        auto ev = Events(CONFCTRL_E_EVT_CONF_INCOMING_IND);
        // 0 stands for "no handle", so a failed wait cannot pass for a taken invitation.
        return ev.size() > before ? ev.back().p1 : 0;
    }

    // The optType of every INVITETOJOIN answer the server got, in order.
    std::vector<int> Answers(const char *confId)
    {
        std::vector<int> out;
        for (const auto &cmd : control_.CommandsOf("INVITETOJOIN")) {
            if (cmd.data["conferenceID"] == confId) {
                // The values the tests expect here are 5 when an invitation is taken, 4 when its
                // answer time runs out, 3 when refused as busy and 2 when rejected. An invitation
                // taken and then timed out thus gives {5, 4}.
                out.push_back(cmd.data["optType"].asInt());
            }
        }
        return out;
    }

    // Codes of the hang-up events for one conference, in order of arrival. The id is in the
    // event's body, not in p1 or p2, so each body is decoded before it is compared.
    std::vector<uint32_t> HangUpCodes(const char *confId)
    {
        std::vector<uint32_t> out;
        for (const auto &e : Events(CONFCTRL_E_EVT_INCOMING_HANGUP)) {
            auto b = Body<CONFCTRL_S_AUTO_HANGUP_INFO>(e);
            if (std::strcmp(b.conferenceID, confId) == 0) {
                out.push_back(b.code);
            }
        }
        return out;
    }

    // Reads the reason from the body of an end-of-conference event; the handle of the ended
    // conference is in that event's p1.
    uint32_t EndResult(const Event &e) { return Body<ConfBasicEndInfo>(e).result; }

    // Tells whether some conference record is in use. The lookup runs on the worker and its result
    // comes back through a captured reference, so this relies on OnWorker returning after the
    // lambda has run.
    bool InUse()
    {
        bool used = false;
        OnWorker([&] { used = solvane_GetUsedConfBasic() != nullptr; });
        return used;
    }
};

// Nothing here joins or rejects after the invitation is taken, so the answer timer alone can end
// it. Its expiry must show in four places: the end event with the same handle, the hang-up event,
// a second answer to the server, and the record gone.
TEST_F(InviteTest, TakenInvitationIsAnsweredAndRefusedWhenItsAnswerTimeRunsOut)
{
    // Short, so that the expiry falls well within the waits below.
    solvane_SetInviteAnswerTimeForTest(200);
    StartLinks();
    ConfCtrlIncomingInfo info = Announced(Invitation(kInviteConf));
    EXPECT_STREQ(kInviteConf, info.conferenceID);
    EXPECT_STREQ("Weekly review", info.subject);
    EXPECT_STREQ("Grace", info.invitor);
    EXPECT_STREQ("corp-7", info.corpId);
    EXPECT_EQ(5u, info.mediaType);  // voice and HD video
    EXPECT_EQ(1u, info.confMode);
    EXPECT_EQ(1, info.cameraState);
    EXPECT_NE(0, info.receiveTime);

    ASSERT_EQ(0u, mav_confctrl_answer_invite_join_conf(&info, 1, 0));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_INCOMING_IND, 1));
    const uint32_t handle = Events(CONFCTRL_E_EVT_CONF_INCOMING_IND).back().p1;
    EXPECT_NE(0u, handle);

    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_END_CONF_IND, 1));
    auto end = Events(CONFCTRL_E_EVT_END_CONF_IND).back();
    EXPECT_EQ(handle, end.p1);
    EXPECT_EQ(INVITE_END_TIMEOUT, EndResult(end));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_INCOMING_HANGUP, 1));
    EXPECT_EQ(std::vector<uint32_t>{INVITE_ANSWER_TIMEOUT}, HangUpCodes(kInviteConf));
    // The command reaches the server on a path of its own, so having seen the events does not mean
    // it has arrived. Both answers are awaited before their values are compared.
    ASSERT_TRUE(control_.WaitForCommand("INVITETOJOIN", 2, kWait));
    EXPECT_EQ((std::vector<int>{5, 4}), Answers(kInviteConf));
    EXPECT_FALSE(InUse());
}

TEST_F(InviteTest, SecondInvitationIsRefusedAsBusyAndTheFirstStillTimesOut)
{
    // Long enough for the second invitation to arrive while the first waits.
    solvane_SetInviteAnswerTimeForTest(4000);
    StartLinks();
    const uint32_t first = Taken(kInviteConf);
    // Pushed directly rather than through Announced, which would wait for an announcement that
    // must not come while the first invitation holds the record.
    ASSERT_TRUE(PushInvitation(control_, Invitation(kSecondConf, "RTC", true)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_SEND_P2P_CONF_RECORD_NOTIFY, 1));
    EXPECT_STREQ(kSecondConf, Body<ConfCtrlIncomingInfo>(Events(CONFCTRL_E_EVT_SEND_P2P_CONF_RECORD_NOTIFY)[0]).conferenceID);
    // Two answers in all: the 5 that took the first invitation and the 3 that refuses the second.
    ASSERT_TRUE(control_.WaitForCommand("INVITETOJOIN", 2, kWait));
    EXPECT_EQ(std::vector<int>{3}, Answers(kSecondConf));
    EXPECT_EQ(std::vector<uint32_t>{INVITE_ANSWER_BUSY}, HangUpCodes(kSecondConf));
    // The single announcement is the first invitation's; the second is made known through the
    // record notice instead.
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING).size());

    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_END_CONF_IND, 1));
    EXPECT_EQ(first, Events(CONFCTRL_E_EVT_END_CONF_IND).back().p1);
    // The third answer is the first invitation's time-out, so the refusal in between has neither
    // stopped its timer nor replaced its record.
    ASSERT_TRUE(control_.WaitForCommand("INVITETOJOIN", 3, kWait));
    EXPECT_EQ((std::vector<int>{5, 4}), Answers(kInviteConf));
}

// Two participants are listed, then hang up, and then the results of inviting them arrive. The
// results must still find those who have left and set their leave reason.
TEST_F(InviteTest, InviteResultsGiveLeftParticipantsTheirLeaveReason)
{
    using TC = confctrl_test::TestConfControl;
    Subscribed(Joined());
    // The baseline for the two pushes below: the first list and the hang-ups are expected to
    // publish one update each, hence start + 2.
    const size_t start = Events(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND).size();
    Json::Value items(Json::arrayValue);
    // The number matters as much as the id: hang-ups name a participant by id, while invite
    // results name the same one by callNumber, here 5551002 for p-bob.
    items.append(TC::ParticipantItem("p-bob", TC::PinfoMap("Bob", "5551002")));
    items.append(TC::ParticipantItem("p-eve", TC::PinfoMap("Eve", "5551003")));
    ASSERT_TRUE(control_.PushAction("ParticipantsNotify", TC::ParticipantsNotify(kConfId, 0, items)));
    Json::Value left(Json::arrayValue);
    left.append(TC::HangUpItem("p-bob"));
    left.append(TC::HangUpItem("p-eve"));
    ASSERT_TRUE(control_.PushAction("ParticipantsNotify", TC::ParticipantsNotify(kConfId, 1, left)));
    // Both lists published before the results come.
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, start + 2));
    Json::Value results(Json::objectValue);
    results["confID"] = kConfId;
    // Mode 1 marks an increment. A joined conference has already had its full list, so a result
    // list in mode 0 would not count here.
    results["msgMode"] = 1;
    Json::Value data(Json::arrayValue);
    // The ten-digit code is the servers' own; nine digits name no reason.
    data.append(Json::Value(Json::objectValue));
    data[0]["callNumber"] = "5551002";
    data[0]["resultCode"] = "1110760277";
    data.append(Json::Value(Json::objectValue));
    data[1]["callNumber"] = "5551003";
    data[1]["resultCode"] = "111076027";
    results["data"] = data;
    const size_t before = Events(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND).size();
    ASSERT_TRUE(control_.PushAction("InviteResultNotify", results));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, before + 1));
    std::vector<std::pair<std::string, uint32_t>> reasons;
    // The record is read on the worker, which also changes it, and the values are copied out for
    // comparison on the test thread. Without a record the loop does not run and the comparison
    // fails on an empty list.
    OnWorker([&] {
        const ConfBasic *r = solvane_GetUsedConfBasic();
        for (uint32_t i = 0; r != nullptr && i < r->status.participantCount; ++i) {
            reasons.emplace_back(r->status.participants[i].number, r->status.participants[i].leave_reason);
        }
    });
    // Bob's 1110760277 gives reason 16, Eve's 111076027 gives 23. Comparing the whole vector also
    // checks that both are still listed, in their original order, and nobody else.
    EXPECT_EQ((std::vector<std::pair<std::string, uint32_t>>{{"5551002", 16u}, {"5551003", 23u}}), reasons);
}

TEST_F(InviteTest, JoiningTheTakenInvitationStopsItsAnswerTimer)
{
    AnswerJoin();
    StartLinks();
    const uint32_t handle = Taken(kInviteConf);
    // Reads the record's timer id on the worker. A missing record gives 0xFFFFFFFF rather than 0,
    // so the later check for 0 means "record present, timer stopped" and cannot pass because the
    // record has gone.
    auto timer = [&] {
        uint32_t id = 0;
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            id = r != nullptr ? r->confCtrlCmsInviteJoinTimer : 0xFFFFFFFFu;
        });
        return id;
    };
    const uint32_t running = timer();
    EXPECT_NE(0u, running);
    CONFCTRL_S_JOIN_CONF_PARAM j{};
    // The handle ties the join to the record made when the invitation was taken, so the timer
    // checked afterwards is the one that was running.
    j.handle = handle;
    std::strncpy(j.confId, kInviteConf, sizeof(j.confId) - 1);
    ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
    ASSERT_TRUE(control_.WaitForCommand("JOIN_RTC_CONF", 1, kWait));
    // Read after the join command has reached the server, by which time the join must have cleared
    // the id.
    EXPECT_EQ(0u, timer());
    auto join = control_.CommandsOf("JOIN_RTC_CONF").back();
    EXPECT_TRUE(join.data["isInvited"].asBool());
    // The time-out the timer posted just before the join, handled after it,
    // leaves the joined conference alone.
    const size_t answers = control_.CommandsOf("INVITETOJOIN").size();
    // Carries the old timer id, while the record now holds 0. This replays an expiry that was
    // already queued when the join stopped the timer.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CMS_INVITE_JOIN_TIMER, handle, running, 0, nullptr, 0));
    // An empty task queued behind the posted message: once it has run, the message has been
    // handled, and the checks that nothing happened are not made too early.
    OnWorker([] {});
    DrainEvents();
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_END_CONF_IND).empty());
    EXPECT_TRUE(InUse());
    EXPECT_EQ(answers, control_.CommandsOf("INVITETOJOIN").size());
}

TEST_F(InviteTest, InviterHangUpEndsOnlyItsOwnInvitation)
{
    StartLinks();
    const uint32_t handle = Taken(kInviteConf);
    Json::Value noId = InviteHangUp(kInviteConf, 0);
    noId.removeMember("conferenceID");
    // The hang-up for another conference and the one without an id go first, while the taken
    // invitation still has its record and could be ended by them.
    ASSERT_TRUE(PushInvitation(control_, InviteHangUp(kSecondConf, 0)));
    ASSERT_TRUE(PushInvitation(control_, noId));
    ASSERT_TRUE(PushInvitation(control_, InviteHangUp(kInviteConf, 1)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_END_CONF_IND, 1));
    auto ends = Events(CONFCTRL_E_EVT_END_CONF_IND);
    // One end event for three hang-ups, with the handle and the peer-cancel result checked below.
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(handle, ends[0].p1);
    EXPECT_EQ(INVITE_END_PEER_CANCEL, EndResult(ends[0]));
    EXPECT_FALSE(InUse());
}

TEST_F(InviteTest, RejectionAnswersTwoAndClosedAutoHangUpTurnsRefusalsIntoTwo)
{
    StartLinks();
    uint32_t handle = Taken(kInviteConf);
    ASSERT_EQ(0u, mav_confctrl_reject_conf(handle, 1));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_INCOMING_HANGUP, 1));
    EXPECT_EQ(std::vector<uint32_t>{INVITE_ANSWER_REJECT}, HangUpCodes(kInviteConf));
    ASSERT_TRUE(control_.WaitForCommand("INVITETOJOIN", 2, kWait));
    EXPECT_EQ((std::vector<int>{5, 2}), Answers(kInviteConf));
    EXPECT_FALSE(InUse());

    // With automatic hang-up closed, a refusal while busy goes out as a rejection: the second
    // conference below gets 2, where the earlier busy test gets 3.
    ASSERT_EQ(0u, mav_confctrl_close_auto_hangup(1));
    handle = Taken(kInviteConf);
    ASSERT_TRUE(PushInvitation(control_, Invitation(kSecondConf)));
    // The first hang-up event is the explicit rejection above, the second the refusal of the
    // second invitation.
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_INCOMING_HANGUP, 2));
    EXPECT_EQ(std::vector<uint32_t>{INVITE_ANSWER_REJECT}, HangUpCodes(kSecondConf));
    // Four answers across both rounds: 5 and 2 for the rejected invitation, 5 for taking it again,
    // 2 for the other conference.
    ASSERT_TRUE(control_.WaitForCommand("INVITETOJOIN", 4, kWait));
    EXPECT_EQ(std::vector<int>{2}, Answers(kSecondConf));
    EXPECT_TRUE(InUse());
}

TEST_F(InviteTest, WithoutAConferenceTheHangUpIsReportedAndStrayTextsChangeNothing)
{
    StartLinks();
    // An optType that is text, and below a negative one, must be dropped without an announcement
    // or an answer.
    Json::Value badOpt = Invitation(kInviteConf);
    badOpt["optType"] = "zero";
    Json::Value negative = Invitation(kInviteConf);
    negative["optType"] = -1;
    ASSERT_TRUE(PushInvitation(control_, badOpt));
    ASSERT_TRUE(PushInvitation(control_, negative));
    ASSERT_TRUE(control_.PushText(confctrl_test::LocalControlText("MUTE", Json::Value(Json::objectValue))));
    // This hang-up is the last of the stray texts and does produce an event, so waiting for that
    // event also gives the texts before it time to be handled.
    ASSERT_TRUE(control_.PushText(R"({"action":"ConfControl","type":"HANGUP","sequence":"0000ab01","data":"{}"})"));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT_NO_CONF, 1));
    ASSERT_TRUE(PushInvitation(control_, InviteHangUp(kInviteConf, 1)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_INVITE_HANGUP_INFO, 1));
    auto info = Body<CONFCTRL_S_INVITE_HANGUP_INFO>(Events(CONFCTRL_E_EVT_INVITE_HANGUP_INFO)[0]);
    EXPECT_STREQ(kInviteConf, info.conferenceID);
    EXPECT_EQ(1, info.endCallType);
    // The absence checks stand at the end, after the last push has produced its event; made
    // earlier they could pass before the texts were read.
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING).empty());
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_MUTE_ATTENDEE).empty());
    EXPECT_TRUE(control_.CommandsOf("INVITETOJOIN").empty());
}

TEST_F(InviteTest, InvitationIntoTheJoinedConferenceIsRefusedAndTheConferenceKept)
{
    const uint32_t handle = Subscribed(Joined());
    // The invitation names the very conference the client is in. It is still refused as busy, with
    // optType 3 and autoDeclineType 1, and must not disturb the running conference.
    ASSERT_TRUE(confctrl_test::PushCommand(control_, "INVITETOJOIN", Invitation(kConfId)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_INCOMING_HANGUP, 1));
    EXPECT_EQ(std::vector<uint32_t>{INVITE_ANSWER_BUSY}, HangUpCodes(kConfId));
    ASSERT_TRUE(control_.WaitForCommand("INVITETOJOIN", 1, kWait));
    auto answer = control_.CommandsOf("INVITETOJOIN").back();
    EXPECT_EQ(3, answer.data["optType"].asInt());
    EXPECT_EQ(1, answer.data["autoDeclineType"].asInt());
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING).empty());
    EXPECT_TRUE(InUse());
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_END_CONF_IND).empty());
    (void)handle;
}

TEST_F(InviteTest, OnlyTheFirstFullResultListIsReportedAndIncrementsAlways)
{
    // Installed before any result is pushed, since the items are copied out while the event is
    // being received.
    g_bodyReader = ReadInviteResults;
    Subscribed(Joined());
    const std::string uuid = "uuid-self-1";
    const std::string agent = "agent-self-1";
    // Results are matched to this client by the inviter's uuid and agent, so both are configured
    // to the values the items below carry. The length passed includes the terminating zero.
    MavSetGlobalCfg(MAV_CFG_ITEM_USER_UUID, uuid.c_str(), static_cast<uint32_t>(uuid.size() + 1));
    MavSetGlobalCfg(MAV_CFG_ITEM_USER_AGENT, agent.c_str(), static_cast<uint32_t>(agent.size() + 1));
    auto item = [&](const char *number, const char *code, const std::string &by) {
        Json::Value v(Json::objectValue);
        v["callNumber"] = number;
        v["resultCode"] = code;
        v["inviterUserUuid"] = by;
        v["inviterUserAgent"] = agent;
        return v;
    };
    auto notify = [&](int msgMode) {
        Json::Value m(Json::objectValue);
        m["confID"] = kConfId;
        m["msgMode"] = msgMode;
        Json::Value data(Json::arrayValue);
        // One list serves both modes: a failure of this client's, a success of its own (code 0),
        // and a failure invited by someone else. An increment reports the first two; a full list
        // reports the first alone.
        data.append(item("+4930111", "111076001", uuid));
        data.append(item("+4930222", "0", uuid));
        data.append(item("+4930333", "111076002", "uuid-another"));
        m["data"] = data;
        return m;
    };
    // A joined conference has had its full list: only increments count.
    ASSERT_TRUE(control_.PushAction("InviteResultNotify", notify(0)));
    ASSERT_TRUE(control_.PushAction("InviteResultNotify", notify(1)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT, 1));
    ASSERT_EQ(1u, Events(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT).size());
    ASSERT_EQ(2u, Events(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT)[0].arrays.size());
    ClearEvents();
    // As a conference this client created without a meeting room.
    OnWorker([] { solvane_GetUsedConfBasic()->bHasProcFullInviteResult = 0; });
    ASSERT_TRUE(control_.PushAction("InviteResultNotify", notify(0)));
    ASSERT_TRUE(control_.PushAction("InviteResultNotify", notify(0)));
    ASSERT_TRUE(control_.PushAction("InviteResultNotify", notify(1)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT, 2));
    auto ev = Events(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT);
    ASSERT_EQ(2u, ev.size());
    // The full list: this client's failures only; the increment: all of its own.
    ASSERT_EQ(1u, ev[0].arrays.size());
    ASSERT_EQ(2u, ev[1].arrays.size());
    CONFCTRL_S_INVITE_RESULT r{};
    std::memcpy(&r, ev[0].arrays[0].data(), sizeof(r));
    EXPECT_STREQ("+4930111", r.callNumber);
    EXPECT_EQ(111076001u, r.result);
}

}  // namespace

// Accepting an invitation whose conference has its record already, or while
// another conference holds it, is refused on the worker: the answer still
// ends, in its event without a handle and with a module code; declining it
// stays without an event.
TEST_F(InviteTest, AcceptingAnInvitationWhoseConferenceHasARecordEndsWithoutAHandle)
{
    StartLinks();
    ConfCtrlIncomingInfo info = Announced(Invitation(kInviteConf));
    // Mode 1 is an RTC conference and mode 0 is not. Both must refuse a second acceptance in the
    // same way.
    for (uint32_t mode : {1u, 0u}) {
        SCOPED_TRACE(mode);
        info.confMode = mode;
        size_t before = Events(CONFCTRL_E_EVT_CONF_INCOMING_IND).size();
        ASSERT_EQ(0u, mav_confctrl_answer_invite_join_conf(&info, 1, 7));
        const Event taken = OneEvent(CONFCTRL_E_EVT_CONF_INCOMING_IND, before);
        EXPECT_NE(0u, taken.p1);
        if (mode == 0) {
            // The non-RTC record keeps no conference id of its own: give it one.
            OnWorker([&] { std::strcpy(solvane_GetConfBasicByHandle(taken.p1)->confId, kInviteConf); });
        }
        before = Events(CONFCTRL_E_EVT_CONF_INCOMING_IND).size();
        // The decline goes first: if it raised an event, that event would come ahead of the one
        // expected from the acceptance after it.
        ASSERT_EQ(0u, mav_confctrl_answer_invite_join_conf(&info, 0, 7));
        ASSERT_EQ(0u, mav_confctrl_answer_invite_join_conf(&info, 1, 7));
        const Event again = OneEvent(CONFCTRL_E_EVT_CONF_INCOMING_IND, before);
        EXPECT_EQ(0u, again.p1);
        // The call itself returned 0; the refusal is reported in the event, with the code in p2,
        // handle 0 and no body.
        EXPECT_EQ(414100029u, again.p2);
        EXPECT_TRUE(again.body.empty());
        if (mode == 1) {
            // Another RTC conference's invitation while this one holds the
            // record: refused as busy, with the same code.
            ConfCtrlIncomingInfo other = info;
            std::strcpy(other.conferenceID, kSecondConf);
            before = Events(CONFCTRL_E_EVT_CONF_INCOMING_IND).size();
            ASSERT_EQ(0u, mav_confctrl_answer_invite_join_conf(&other, 1, 7));
            const Event busy = OneEvent(CONFCTRL_E_EVT_CONF_INCOMING_IND, before);
            EXPECT_EQ(0u, busy.p1);
            EXPECT_EQ(414100029u, busy.p2);
            EXPECT_TRUE(busy.body.empty());
        }
        // Drops the record so that the next mode starts without one; left in place, it would make
        // that round's first acceptance fail as well.
        OnWorker([&] { (void)solvane_DestoryConfBasic(taken.p1); });
    }
}
