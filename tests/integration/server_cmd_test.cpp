// Commands of the chair and the server, end to end: the test server pushes
// each command word over the control link after a join, and the module
// carries out the ones meant for this conference and participant (their
// event reaches the callback) and drops, with a log line, the same word
// meant for another conference or participant.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../unit/log_capture.h"
#include "confctrl_events.h"
#include "confctrl_types_server_cmd.h"
#include "join_road_fixture.h"
#include "solvane_conf_basic.h"
#include "test_conf_commands.h"
#include "push_body_reader.h"

namespace {

using namespace joinroad;
using confctrl_test::PushCommand;

// Stand for a foreign conference and a foreign participant. They must differ from kConfId and
// kOwnPid, or the variants that should be dropped would be carried out and the event counts below
// would come out too high.
constexpr const char *kOtherConf = "1111111";
constexpr const char *kOtherPid = "pid-someone-else";
// Another attendee whose answers and media reports are passed on to this client. Rows that use it
// have aimedAtSelf false where the word legitimately names someone else.
constexpr const char *kPeer = "pid-peer-7";

using pushbody::Body;

// A command's data: the word's own members, this conference and, unless the
// members name one, this participant.
Json::Value Data(Json::Value members)
{
    // Overwrites any conferenceID in the members, so a test that wants a foreign conference has to
    // set it on the result. participantID is only a default: an ANSWER_SHARE row that names kPeer
    // keeps kPeer, while a MUTE row gets kOwnPid.
    members["conferenceID"] = kConfId;
    if (!members.isMember("participantID")) {
        members["participantID"] = kOwnPid;
    }
    return members;
}

// Builds a JSON object from key and value pairs. A key given twice keeps its last value, and an
// empty list still yields an object, not null.
Json::Value Obj(std::initializer_list<std::pair<const char *, Json::Value>> kv)
{
    Json::Value v(Json::objectValue);
    for (const auto &p : kv) {
        v[p.first] = p.second;
    }
    return v;
}

// One row of the command table: the word to push, the members it carries, the event it must raise
// and how to verify that event.
struct Case {
    const char *word;
    Json::Value members;
    uint32_t event;
    // The variant for another participant is dropped too (the word is aimed
    // at this client).
    bool aimedAtSelf;
    // May be null, in which case the arrival of exactly one event is the whole test of that row.
    std::function<void(const Event &, uint32_t handle)> check;
};

class ServerCmdTest : public JoinRoadFixture {
protected:
    // The conference has to be joined before its topics can be subscribed, so the handle from the
    // join feeds the subscription. Callers check the returned handle against 0 before going on.
    uint32_t JoinedAndSubscribed() { return Subscribed(Joined()); }

    bool Push(const std::string &word, const Json::Value &data)
    {
        // The server delivers only subscribed topics, so the push waits for LocalControl first. If
        // that wait times out, nothing is pushed and the result is false.
        return control_.WaitForSubscription("LocalControl", kWait) && PushCommand(control_, word, data);
    }

    // Snapshot of the conference record in use, taken on the worker so that the test thread does
    // not read it while it changes. With no record in use the copy stays zeroed, so uiHandle and
    // used both read 0.
    ConfBasic Record()
    {
        ConfBasic copy{};
        OnWorker([&] {
            ConfBasic *r = solvane_GetUsedConfBasic();
            if (r != nullptr) {
                std::memcpy(&copy, r, sizeof(copy));
            }
        });
        return copy;
    }
};

TEST_F(ServerCmdTest, EachCommandWordForThisConferenceIsCarriedOutAndForAnotherIsDropped)
{
    const uint32_t handle = JoinedAndSubscribed();
    ASSERT_NE(0u, handle);
    // Decides below whether the IvrPlayNotify row is added to the table.
    const bool rtc = Record().bIsRtc != 0;
    // State-changing words come last: the move to the waiting room cancels
    // the main topics.
    std::vector<Case> cases = {
        {"MUTE", Obj({{"isMute", 1}, {"muteType", "ROLLCALL"}, {"inviterParticipantID", "pid-chair"}}),
         CONFCTRL_E_EVT_MUTE_ATTENDEE, true,
         [](const Event &e, uint32_t) {
             // The pushed muteType is the word "ROLLCALL", and the event carries it as the number
             // 1.
             auto b = Body<CONFCTRL_S_MUTE_IND>(e);
             EXPECT_EQ(1u, b.toMute);
             EXPECT_EQ(1u, b.muteType);
             EXPECT_STREQ("pid-chair", b.inviterParticipantID);
         }},
        {"ROLESWITCHOVER", Obj({{"role", 2}}), CONFCTRL_E_EVT_SWITCH_ROLE, true,
         [](const Event &e, uint32_t h) {
             // This event brings its values in the two parameters, the handle and then the new
             // role, so no body is read.
             EXPECT_EQ(h, e.p1);
             EXPECT_EQ(2u, e.p2);
         }},
        {"INVITE_SHARE", Obj({{"share", 1}}), CONFCTRL_E_EVT_INIVTE_SHARE, true,
         [](const Event &e, uint32_t) { EXPECT_EQ(1u, Body<uint32_t>(e)); }},
        {"ANSWER_SHARE", Obj({{"share", 0}, {"rejectReason", 3}, {"participantID", kPeer}}),
         CONFCTRL_E_EVT_ANSWER_SHARE, false,
         [](const Event &e, uint32_t) {
             auto b = Body<CONFCTRL_S_ANSWER_SHARE_IND>(e);
             EXPECT_EQ(0u, b.share);
             EXPECT_EQ(3u, b.rejectReason);
             EXPECT_STREQ(kPeer, b.participantID);
         }},
        {"ANSWER_MUTE", Obj({{"answer", 1}, {"participantID", kPeer}}), CONFCTRL_E_EVT_REFUSE_OPEN_MIC, false,
         [](const Event &e, uint32_t) { EXPECT_EQ(std::string(kPeer), std::string(e.body.c_str())); }},
        {"VIDEO", Obj({{"status", 0}, {"inviteReason", "please"}, {"inviterParticipantID", "pid-chair"}}),
         CONFCTRL_E_EVT_INVITE_OPEN_CAMERA, true,
         [](const Event &e, uint32_t) {
             // The pushed status is 0 while p1 is expected to be 1, so p1 is not a plain copy of
             // the status.
             EXPECT_EQ(1u, e.p1);
             auto b = Body<CONFCTRL_S_INVITE_OPEN_CAMERA_IND>(e);
             EXPECT_STREQ("please", b.inviteReason);
         }},
        {"ANSWER_VIDEO", Obj({{"answer", 1}, {"participantID", kPeer}}), CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA, false,
         [](const Event &e, uint32_t) { EXPECT_EQ(std::string(kPeer), std::string(e.body.c_str())); }},
        {"MUTEALL", Obj({{"isMute", 1}, {"inviterParticipantID", "pid-chair"}}), CONFCTRL_E_EVT_MUTE_ALL, false,
         [](const Event &e, uint32_t) {
             // The mute flag comes in p1 and the inviter's id is the whole body, read as text up
             // to its first terminator.
             EXPECT_EQ(1u, e.p1);
             EXPECT_EQ(std::string("pid-chair"), std::string(e.body.c_str()));
         }},
        {"START_BREAKOUT", Obj({{"breakoutType", 0}}), CONFCTRL_E_EVT_CONFCTRL_BC_STOPPED, true, nullptr},
        {"MOVE_BC_ATTENDEE", Obj({{"callNumber", "861001"}, {"moveTo", "bc-2"}, {"forceMove", 1}}),
         CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE, true,
         [](const Event &e, uint32_t) {
             auto b = Body<CONFCTRL_S_MOVE_BC_ATTENDEE_INFO>(e);
             EXPECT_STREQ("bc-2", b.moveTo);
             EXPECT_EQ(1u, b.forceMove);
         }},
        {"ASK_HELP", Obj({{"askerName", "Bo"}, {"helpType", 2}, {"askFrom", "bc-1"}}), CONFCTRL_E_EVT_CONFCTRL_ASK_HELP,
         true,
         [](const Event &e, uint32_t) {
             auto b = Body<CONFCTRL_S_ASK_HELP_INFO>(e);
             EXPECT_STREQ("Bo", b.askerName);
             EXPECT_EQ(2u, b.helpType);
         }},
        {"SERVER_MULTIPIC", Obj({{"serverMultiPic", 4}, {"vas", 1}}), CONFCTRL_E_EVT_CONFCTRL_SERVER_MULTIPIC_NOTIFY,
         true,
         [](const Event &e, uint32_t) {
             auto b = Body<CONFCTRL_S_SERVER_MULTIPIC_INFO>(e);
             EXPECT_EQ(4, b.serverMultiPic);
             EXPECT_EQ(1, b.vas);
         }},
        {"PARTICIPANTVIEW", Obj({{"backGroundName", "bg-1"}}), CONFCTRL_E_EVT_PARTICIPANT_VIEW_NOTIFY, true,
         [](const Event &e, uint32_t) {
             EXPECT_STREQ("bg-1", Body<CONFCTRL_S_CUSTOM_MULTIPIC_INFO>(e).backGroundName);
         }},
        {"JoinData", Json::Value(Json::objectValue), CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, true, nullptr},
        // The server sets this attendee's channels: the client sends the
        // attendee channel command, whose answer is the event.
        {"ATTENDEELANCHANNEL", Obj({{"listenLanChannel", "en"}, {"speakLanChannel", "fr"}}),
         CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT, true,
         [this](const Event &, uint32_t) {
             // Exactly one command may have gone out: the variants for the other conference and
             // participant were pushed before, and had either been acted on there would be more.
             // The assertion also guards back() against an empty list, though a failure only
             // leaves this lambda, not the test.
             auto sent = control_.CommandsOf("ATTENDEELANCHANNEL");
             ASSERT_EQ(1u, sent.size());
             EXPECT_EQ("en", sent.back().data["listenLanChannel"].asString());
             EXPECT_EQ("fr", sent.back().data["speakLanChannel"].asString());
         }},
        {"WAITINGROOMDYNAMICINFO", Obj({{"waitingRoomIMGroupId", "grp-7"}}),
         CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_DYNAMIC_INF, true,
         [](const Event &e, uint32_t) {
             EXPECT_STREQ("grp-7", Body<CONFCTRL_S_WAITING_ROOM_DYNAMIC_INFO>(e).waitingRoomIMGroupId);
         }},
        {"ANSWER_HELP", Obj({{"helpType", 1}, {"moveTo", "bc-3"}}), CONFCTRL_E_EVT_CONFCTRL_ANSWER_HELP, true,
         [](const Event &e, uint32_t) {
             auto b = Body<CONFCTRL_S_ANSWER_HELP_INFO>(e);
             EXPECT_STREQ("bc-3", b.target);
             EXPECT_EQ(1u, b.helpType);
         }},
        {"MEDIA_STATUS", Obj({{"msg", "{\"audioPacketLoss\":3,\"videoStatus\":2}"}, {"from", kPeer}}),
         CONFCTRL_E_EVT_RECV_POOR_NETWORK_QUALITY, false,
         [](const Event &e, uint32_t) {
             // The msg member is itself JSON held in a string, so the values 3 and 2 show that the
             // inner text was parsed too, and from shows that the sender was taken from the outer
             // object.
             auto b = Body<CONFCTRL_S_MEDIA_QUALITY_INFO>(e);
             EXPECT_STREQ(kPeer, b.from);
             EXPECT_EQ(3, b.audioPacketLoss);
             EXPECT_EQ(2, b.videoStatus);
         }},
        {"SETCIENTCONFIG", Obj({{"confExtendConfig", "{\"adjustAppVideoMaxRecvBw\":\"8000\"}"}}),
         CONFCTRL_E_EVT_VIDEO_MAX_RECV_BANDWIDTH_NOTIFY, true,
         [](const Event &e, uint32_t) { EXPECT_EQ(8000u, e.p1); }},
        {"SWITCHCONFMEDIANET_V3", Obj({{"mediaNet", "adn"}}), CONFCTRL_E_EVT_CONFCTRL_MEDIA_NET_NOTIFY, true,
         [](const Event &e, uint32_t) { EXPECT_EQ(1u, e.p1); }},
        {"REJOIN_CONF", Obj({{"reJoinReason", 2}, {"rejoinType", 1}}), CONFCTRL_E_EVT_MMR_MEDIA_REJOIN, true,
         [](const Event &e, uint32_t h) {
             // The handle travels in p1 while the conference id and the two rejoin values travel
             // in the body, so both halves are checked.
             EXPECT_EQ(h, e.p1);
             auto b = Body<CONFCTRL_S_MMR_REJOIN_INFO>(e);
             EXPECT_STREQ(kConfId, b.conferenceID);
             EXPECT_EQ(2, b.reJoinReason);
             EXPECT_EQ(1, b.rejoinType);
         }},
        {"ALLOWWAITINGPARTICIPANT", Obj({{"allowAll", true}}), CONFCTRL_E_EVT_WAITING_JOIN_CONF_IND, true,
         [](const Event &e, uint32_t) { EXPECT_EQ(1u, Body<CONFCTRL_S_WAITING_ENTER_IND>(e).allowAll); }},
        {"MOVETOWAITINGROOM", Json::Value(Json::objectValue), CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_IND, true, nullptr},
    };
    // The row is used only when the record says bIsRtc. It goes to the front so that it runs well
    // before the state-changing words at the end.
    if (rtc) {
        cases.insert(cases.begin(), Case{"IvrPlayNotify", Obj({{"uri", "ivr-welcome"}}), CONFCTRL_E_EVT_CONFCTRL_IVR_PLAY,
                                         true, [](const Event &e, uint32_t) {
                                             auto b = Body<CONFCTRL_S_IVR_PLAY_INFO>(e);
                                             EXPECT_STREQ("ivr-welcome", b.uri);
                                             // The row pushes no time limit, so 35 is the value
                                             // the client fills in when the member is absent.
                                             EXPECT_EQ(35u, b.timeLimit);
                                         }});
    }
    // Shared by the rows and cleared after each one.
    LogCapture logs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        // Counted per row, because the event may have been raised before this row began, by the
        // join for instance. The row then expects growth by one, not a total of one.
        const size_t before = Events(c.event).size();
        Json::Value other = Data(c.members);
        other["conferenceID"] = kOtherConf;
        ASSERT_TRUE(Push(c.word, other));
        // Words not aimed at this client skip this variant, since another participant's id is
        // normal in them and the command would be carried out.
        if (c.aimedAtSelf) {
            Json::Value stranger = Data(c.members);
            stranger["participantID"] = kOtherPid;
            ASSERT_TRUE(Push(c.word, stranger));
        }
        ASSERT_TRUE(Push(c.word, Data(c.members)));
        // Texts are read in order: the dropped ones came first.
        ASSERT_TRUE(WaitEvent(c.event, before + 1));
        auto ev = Events(c.event);
        // Two or three pushes were made, but only the last may raise the event: with before at 0
        // the count must be 1.
        ASSERT_EQ(before + 1, ev.size());
        // Calling an empty std::function throws, so rows without a check are skipped here.
        if (c.check) {
            c.check(ev.back(), handle);
        }
        // The line names this conference first and the pushed one second, which ties the drop to
        // the foreign conference id and not to some other refusal.
        EXPECT_TRUE(logs.Has(MAV_LOG_INFO, std::string("confid in cb [") + kConfId + "] is not the same as msg[" +
                                               kOtherConf + "]"));
        if (c.aimedAtSelf) {
            // Participant ids are masked in the log.
            EXPECT_TRUE(logs.Has(MAV_LOG_INFO, "solvane_CheckCmd ParticipantID in cb ["));
        }
        // Without this, the log lines of one row would satisfy the checks of the next.
        logs.Clear();
    }
    // The role switch was answered, and the speaking audience subscribed.
    size_t roleAnswers = 0;
    // Counts the client's answers that report role 2 for this participant. Other
    // ParticipantInfoNotify commands lack the ROLESWITCHOVER entry; the const lookup then gives
    // null, isUInt is false and they add 0. The type test comes before asUInt, which can throw on
    // a value it cannot convert.
    for (const auto &cmd : control_.CommandsOf("ParticipantInfoNotify")) {
        const Json::Value &role = cmd.data["pinfoMap"]["ROLESWITCHOVER"];
        roleAnswers += role.isUInt() && role.asUInt() == 2u && cmd.data["participantID"] == kOwnPid ? 1 : 0;
    }
    // One answer for three pushes: the dropped role switches must not be answered either.
    EXPECT_EQ(1u, roleAnswers);
    EXPECT_TRUE(control_.Subscribed("SpeakingAudienceNotify"));
    // Left set by MOVETOWAITINGROOM, the last row of the table.
    EXPECT_EQ(1u, Record().bEnterWaitingRoom);
}

// Moved to the waiting room, the client can still be let in: the server,
// which pushes only what is subscribed, delivers the admission, and the
// application's subscription after it brings the conference back.
TEST_F(ServerCmdTest, MovedToTheWaitingRoomAndAdmittedBackIntoTheConference)
{
    const uint32_t handle = JoinedAndSubscribed();
    ASSERT_NE(0u, handle);
    // The join has already sent Subscribe commands, so the new one is recognised by the count
    // rising above this figure, which must be taken before the push.
    const size_t subscribes = control_.CommandsOf("Subscribe").size();
    ASSERT_TRUE(Push("MOVETOWAITINGROOM", Data(Json::Value(Json::objectValue))));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_IND, 1));
    // The conference topics are cancelled, the waiting-room set taken on.
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", subscribes + 1, kWait));
    // Meaningful only after the wait above, as the event alone does not show that the topics have
    // been exchanged yet.
    EXPECT_FALSE(control_.Subscribed("ParticipantsNotify"));
    EXPECT_TRUE(control_.Subscribed("LocalControl"));
    EXPECT_EQ(1u, Record().bEnterWaitingRoom);

    // Pushed directly, without the wait in Push, so the result itself tells whether LocalControl
    // is still subscribed at this moment in the waiting room.
    ASSERT_TRUE(PushCommand(control_, "ALLOWWAITINGPARTICIPANT", Data(Obj({{"allowAll", false}}))))
        << "the admission could not be delivered";
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_WAITING_JOIN_CONF_IND, 1));
    // The admission clears the flag even with allowAll false, before the application subscribes
    // again.
    EXPECT_EQ(0u, Record().bEnterWaitingRoom);

    // The application, told it is let in, subscribes the conference again.
    (void)Subscribed(handle);
    EXPECT_TRUE(control_.WaitForSubscription("LocalControl", kWait));
    Json::Value items(Json::arrayValue);
    items.append(TestConfControl::ParticipantItem(kPeer, TestConfControl::PinfoMap("Bo", "5550177")));
    // Taken after subscribing again, so that only a list update raised later can satisfy the wait
    // below.
    const size_t lists = Events(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND).size();
    ASSERT_TRUE(control_.PushAction("ParticipantsNotify", TestConfControl::ParticipantsNotify(kConfId, 0, items)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, lists + 1));
    // Commands reach it again.
    ASSERT_TRUE(Push("START_BREAKOUT", Data(Obj({{"breakoutType", 0}}))));
    EXPECT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONFCTRL_BC_STOPPED, 1));
}

TEST_F(ServerCmdTest, HangUpEndsOnlyThisConference)
{
    const uint32_t handle = JoinedAndSubscribed();
    const Json::Value mine = Data(Obj({{"reason", "chair hungup"}, {"isCloseByOther", 1}}));
    // Copying a Json::Value is deep, so changing the id here leaves mine intact for the real
    // hang-up later.
    Json::Value other = mine;
    other["conferenceID"] = kOtherConf;
    Json::Value stranger = mine;
    stranger["participantID"] = kOtherPid;
    ASSERT_TRUE(Push("HANGUP", other));
    ASSERT_TRUE(Push("HANGUP", stranger));
    // A command the client keeps after the dropped ones proves they were read.
    ASSERT_TRUE(Push("START_BREAKOUT", Data(Json::Value(Json::objectValue))));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONFCTRL_BC_STOPPED, 1));
    // Commands are read in order, so once the marker's event is in, both foreign hang-ups have
    // been handled and the absence of an end event is conclusive.
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_END_CONF_IND).empty());
    EXPECT_EQ(handle, Record().uiHandle);

    ASSERT_TRUE(Push("HANGUP", mine));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_END_CONF_IND, 1));
    auto end = Events(CONFCTRL_E_EVT_END_CONF_IND).back();
    EXPECT_EQ(handle, end.p1);
    ConfBasicEndInfo info{};
    // The size has to match before the raw copy: a shorter body would be read past its end, and
    // the assertion stops the test first.
    ASSERT_EQ(sizeof(info), end.body.size());
    std::memcpy(&info, end.body.data(), sizeof(info));
    EXPECT_EQ(414100043u, info.result);
    EXPECT_STREQ("chair hungup", info.reason);
    EXPECT_EQ(1u, info.isCloseByOther);
    // Holds whether the record was released, which makes Record() return zeros, or is still found
    // with its used field cleared.
    EXPECT_EQ(0u, Record().used);
}

TEST_F(ServerCmdTest, HeartbeatHangUpKeepsTheConferenceWhenConfigured)
{
    const uint32_t handle = JoinedAndSubscribed();
    // Set before the push, because it decides how the hang-up below is handled.
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_HEART_HANGUP_KEEP, 1);
    // The reason text matters here: with the setting on, "heart hungup" raises the heartbeat event
    // instead of ending the conference.
    ASSERT_TRUE(Push("HANGUP", Data(Obj({{"reason", "heart hungup"}}))));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_HEART_HANGUP, 1));
    EXPECT_EQ(handle, Events(CONFCTRL_E_EVT_HEART_HANGUP).back().p1);
    // The record still belongs to the same handle, so the conference survived the hang-up.
    EXPECT_EQ(handle, Record().uiHandle);
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_END_CONF_IND).empty());
}

}  // namespace
