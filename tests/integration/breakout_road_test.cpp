// Breakout rooms through the public API against the test conference server:
// each command as the server reads it and its result event, an expiry, and
// the breakout pushes as the application receives them, arrays included
// (each released by the callback, so ASan sees every array freed once).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "confctrl_api_share.h"
#include "push_body_reader.h"

namespace {

using namespace joinroad;
using namespace pushbody;
using confctrl_test::ControlCommand;

constexpr uint32_t kRefused = 90000007;  // a server failure, reported as 190000007

// Mirrors the body of the result events that start with the handle: a number followed by a text
// field of 128 bytes. Body<ParamPid> reads the event's bytes in this layout, so both members have
// to keep their order and size.
struct ParamPid {
    uint32_t param;
    char pid[128];
};

class BreakoutRoadTest : public PushRoadFixture {};

// The array reference lets the compiler supply N, and a plain pointer is rejected. At most N - 1
// characters are copied, with no terminator written for a longer text, so the struct has to be
// zeroed beforehand, as the callers here do with {}.
template <size_t N>
void Put(char (&field)[N], const char *text)
{
    std::strncpy(field, text, N - 1);
}

// One command per row: how the application sends it, the word and data the
// server must read, the result event and what its parameters hold.
struct CommandCase {
    const char *name;
    // Returns what the export returned. 0 means that the request was accepted; how it ended is
    // told by the event.
    std::function<uint32_t(uint32_t handle)> send;
    const char *word;
    // Runs on the test thread with the data the server received, so its checks are reported under
    // the row's SCOPED_TRACE name.
    std::function<void(const Json::Value &data)> checkData;
    uint32_t eventId;
    bool handleFirst;  // (handle, result, body {param, text}) rather than (result, 0)
    // param and text are compared only when handleFirst is set. The other rows leave them at 0 and
    // null, and the null is not read.
    uint32_t param;
    const char *text;
};

TEST_F(BreakoutRoadTest, EachCommandReachesTheServerAndItsResultTheApplication)
{
    const uint32_t handle = JoinedAndSubscribed();
    ASSERT_NE(0u, handle);
    // Gives the record a conference id that differs from the joined one. Each command then shows
    // which of the two it uses: the rules take this one, the others the id of the call or of the
    // join.
    OnWorker([&] { std::strcpy(Record(handle)->status.confID, "basic-conf-id"); });

    const CommandCase cases[] = {
        {"create",
         [](uint32_t h) {
             CONFCTRL_S_CREATE_BC_PARAM p{};
             Put(p.conferenceID, kConfId);
             p.number = 3;
             p.createType = 2;
             Put(p.defaultBreakoutName, "Room");
             return mav_confctrl_create_breakout_conf(h, &p);
         },
         "CREATE_BREAKOUT",
         [](const Json::Value &d) {
             EXPECT_EQ(kConfId, d["conferenceID"].asString());
             EXPECT_EQ(2u, d["createType"].asUInt());
             EXPECT_EQ(3u, d["number"].asUInt());
             EXPECT_EQ("Room", d["defaultBreakoutName"].asString());
             EXPECT_FALSE(d.isMember("participantID"));
             // Only the six characters of the scheme are compared; what follows them is the
             // credential of the session.
             EXPECT_EQ(std::string("Basic "), d["confToken"].asString().substr(0, 6));
         },
         CONFCTRL_E_EVT_CONFCTRL_CREATE_BC_RESULT, false, 0, nullptr},
        {"start names the conference it was given",
         [](uint32_t h) { return mav_confctrl_control_breakout_conf(h, 1, "other-conf"); }, "START_BREAKOUT",
         [](const Json::Value &d) {
             EXPECT_EQ("other-conf", d["conferenceID"].asString());
             EXPECT_EQ(1u, d["breakoutType"].asUInt());
         },
         CONFCTRL_E_EVT_CONFCTRL_CONTROL_BC_RESULT, true, 1, ""},
        {"adjust keeps the item order",
         [](uint32_t h) {
             CONFCTRL_S_BC_ATTENDEE_ASSIGN items[3]{};
             const char *numbers[] = {"5550001", "5550002", "5550003"};
             for (int i = 0; i < 3; ++i) {
                 Put(items[i].callNumber, numbers[i]);
                 Put(items[i].userAgent, "ua");
                 // Only the middle item goes to "bc-2". A list that was reversed, sorted or cut
                 // would no longer match at index 1.
                 Put(items[i].targetBC, i == 1 ? "bc-2" : "bc-1");
             }
             // The parameter holds just a pointer to the local array, which is gone when this
             // function returns. The export has to copy the items before that, because the server
             // reads them later.
             CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM p{3, items};
             return mav_confctrl_adjust_BC_attendees(h, &p);
         },
         "ADJUST_BC_ATTENDEE",
         [](const Json::Value &d) {
             // The parameter struct has no conference id here, so the module adds the one of the
             // joined conference.
             EXPECT_EQ(kConfId, d["conferenceID"].asString());
             const Json::Value &a = d["adjustBCAttendeeInfos"];
             ASSERT_EQ(3u, a.size());
             EXPECT_EQ("5550001", a[0]["callNumber"].asString());
             EXPECT_EQ("5550002", a[1]["callNumber"].asString());
             EXPECT_EQ("bc-2", a[1]["targetBC"].asString());
             EXPECT_EQ("5550003", a[2]["callNumber"].asString());
         },
         CONFCTRL_E_EVT_CONFCTRL_ADJUST_BC_ATTENDEES_RESULT, false, 0, nullptr},
        {"add",
         [](uint32_t h) {
             CONFCTRL_S_ADD_SUB_BC_PARAM p{};
             Put(p.conferenceID, kConfId);
             Put(p.breakoutName, "Room 4");
             return mav_confctrl_add_breakout_subconf(h, &p);
         },
         "ADD_BC", [](const Json::Value &d) { EXPECT_EQ("Room 4", d["breakoutName"].asString()); },
         CONFCTRL_E_EVT_CONFCTRL_ADD_SUB_BC_RESULT, false, 0, nullptr},
        {"modify",
         [](uint32_t h) {
             CONFCTRL_S_MODIFY_SUB_BC_PARAM p{};
             Put(p.conferenceID, kConfId);
             Put(p.breakoutID, "bc-2");
             Put(p.breakoutName, "Renamed");
             return mav_confctrl_modify_breakout_subconf(h, &p);
         },
         "MOD_BC",
         [](const Json::Value &d) {
             EXPECT_EQ("bc-2", d["breakoutID"].asString());
             EXPECT_EQ("Renamed", d["breakoutName"].asString());
         },
         CONFCTRL_E_EVT_CONFCTRL_MODIFY_SUB_BC_RESULT, false, 0, nullptr},
        {"delete",
         [](uint32_t h) {
             CONFCTRL_S_DELETE_SUB_BC_PARAM p{};
             Put(p.conferenceID, kConfId);
             Put(p.breakoutID, "bc-3");
             return mav_confctrl_delete_breakout_subconf(h, &p);
         },
         "DEL_BC", [](const Json::Value &d) { EXPECT_EQ("bc-3", d["breakoutID"].asString()); },
         CONFCTRL_E_EVT_CONFCTRL_DELETE_SUB_BC_RESULT, false, 0, nullptr},
        {"ask help names the own participant",
         [](uint32_t h) {
             CONFCTRL_S_ASK_HELP_INFO p{};
             p.helpType = 2;
             // This number is not checked in the command but comes back with the help type in the
             // result event, as (2, "5550009").
             Put(p.callNumber, "5550009");
             Put(p.askFrom, "bc-1");
             return mav_confctrl_ask_help(h, &p);
         },
         "ASK_HELP",
         [](const Json::Value &d) {
             EXPECT_EQ(2u, d["helpType"].asUInt());
             EXPECT_EQ("bc-1", d["askFrom"].asString());
             // The caller does not supply the participant; the module fills in its own.
             EXPECT_EQ(kOwnPid, d["participantID"].asString());
         },
         CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT, true, 2, "5550009"},
        {"answer help",
         [](uint32_t h) {
             CONFCTRL_S_ANSWER_HELP_INFO p{};
             p.helpType = 1;
             Put(p.target, "bc-1");
             return mav_confctrl_answer_help(h, &p);
         },
         "ANSWER_HELP",
         [](const Json::Value &d) {
             // The struct's target is sent under the name "answerTo" and must not appear a second
             // time under its own name.
             EXPECT_EQ("bc-1", d["answerTo"].asString());
             EXPECT_FALSE(d.isMember("target"));
         },
         CONFCTRL_E_EVT_CONFCTRL_BC_ANSWER_HELP_RESULT, true, 1, "bc-1"},
        {"move",
         [](uint32_t h) {
             CONFCTRL_S_MOVE_BC_ATTENDEE_INFO p{};
             Put(p.callNumber, "5550004");
             // The result event repeats this value as its number and callNumber as its text, so
             // the application can match the result to the attendee it moved.
             p.forceMove = 1;
             Put(p.moveTo, "bc-2");
             Put(p.operatorName, "Grace");
             Put(p.moveToBCName, "Room 2");
             return mav_confctrl_move_bc_attendee(h, &p);
         },
         "MOVE_BC_ATTENDEE",
         [](const Json::Value &d) {
             EXPECT_EQ(kOwnPid, d["participantID"].asString());
             EXPECT_EQ("5550004", d["callNumber"].asString());
             EXPECT_EQ(1u, d["forceMove"].asUInt());
             EXPECT_EQ("bc-2", d["moveTo"].asString());
             EXPECT_EQ("Room 2", d["moveToBCName"].asString());
             EXPECT_EQ("Grace", d["operator"].asString());
         },
         CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_RESULT, true, 1, "5550004"},
        {"rules name the conference of the basic information",
         [](uint32_t h) {
             CONFCTRL_S_BC_PURE_SETTING_INFO p{};
             p.duration = 900;
             p.freeAccess = 1;
             p.allowReturn = 1;
             p.countdownSeconds = 60;
             p.stopCountdown = 0xFFFFFFFFu;  // sent as the signed value it is
             Put(p.setBy, "Grace");
             return mav_confctrl_set_bc_pure_setting_info(h, &p);
         },
         "BREAKOUT_SETTING",
         [](const Json::Value &d) {
             EXPECT_EQ("basic-conf-id", d["conferenceID"].asString());
             const Json::Value &s = d["breakoutSettingInfo"];
             EXPECT_EQ(900u, s["duration"].asUInt());
             EXPECT_EQ(1, s["freeAccess"].asInt());
             EXPECT_EQ(-1, s["stopCountdown"].asInt());
             EXPECT_EQ(60u, s["countdownSeconds"].asUInt());
             EXPECT_EQ("Grace", s["setBy"].asString());
         },
         CONFCTRL_E_EVT_CONFCTRL_SET_BC_PURE_RESULT, false, 0, nullptr},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each command runs twice, first answered with success and then with a server failure, and
        // must send the same data both times.
        for (uint32_t code : {0u, kRefused}) {
            // Set before the command goes out; otherwise the server could still answer with the
            // code of the previous round.
            AnswerWith(c.word, code);
            // Commands and events pile up over the whole test. The counts taken before the send
            // are thus the positions of the new command and of its event.
            const size_t sent = control_.CommandsOf(c.word).size();
            const size_t before = Events(c.eventId).size();
            // 0 in the refused round as well, because the server's answer is not known yet when
            // the export returns.
            ASSERT_EQ(0u, c.send(handle));
            ASSERT_TRUE(control_.WaitForCommand(c.word, sent + 1, kWait));
            const ControlCommand cmd = control_.CommandsOf(c.word)[sent];
            EXPECT_EQ("ConfControl", cmd.action);
            c.checkData(cmd.data);
            Event ev;
            ASSERT_TRUE(Next(c.eventId, before, &ev));
            // Success stays 0, while a server code is shifted into a range of its own: 100000000 +
            // 90000007 = 190000007.
            const uint32_t expect = code == 0 ? 0 : 100000000 + code;
            // The two layouts of a result event. With the handle first, the result moves to the
            // second parameter and a body names the request; without it, the result is first and
            // the second parameter is 0.
            if (c.handleFirst) {
                EXPECT_EQ(handle, ev.p1);
                EXPECT_EQ(expect, ev.p2);
                auto b = Body<ParamPid>(ev);
                EXPECT_EQ(c.param, b.param);
                EXPECT_STREQ(c.text, b.pid);
            } else {
                EXPECT_EQ(expect, ev.p1);
                EXPECT_EQ(0u, ev.p2);
            }
        }
    }
}

TEST_F(BreakoutRoadTest, RulesSentBeforeTheBasicInformationNameTheJoinedConference)
{
    const uint32_t handle = JoinedAndSubscribed();
    ASSERT_NE(0u, handle);
    // Empties the id in the record on the worker, the state before the basic information has
    // arrived. The rules command must then fall back to the id of the join and not send an empty
    // one.
    OnWorker([&] { Record(handle)->status.confID[0] = '\0'; });
    AnswerWith("BREAKOUT_SETTING", 0);
    const size_t sent = control_.CommandsOf("BREAKOUT_SETTING").size();
    CONFCTRL_S_BC_PURE_SETTING_INFO p{};
    p.duration = 600;
    ASSERT_EQ(0u, mav_confctrl_set_bc_pure_setting_info(handle, &p));
    ASSERT_TRUE(control_.WaitForCommand("BREAKOUT_SETTING", sent + 1, kWait));
    EXPECT_EQ(kConfId, control_.CommandsOf("BREAKOUT_SETTING")[sent].data["conferenceID"].asString());
}

TEST_F(BreakoutRoadTest, AnUnansweredHelpRequestExpiresWithItsHelpTypeAndNumber)
{
    const uint32_t handle = JoinedAndSubscribed();
    // The server receives the command but does not answer, so the request can end only by its
    // expiry.
    Silent("ASK_HELP");
    CONFCTRL_S_ASK_HELP_INFO p{};
    p.helpType = 3;
    Put(p.callNumber, "5550042");
    ASSERT_EQ(0u, mav_confctrl_ask_help(handle, &p));
    // The command must have reached the server before the clock is moved on. Ticking earlier could
    // pass before the request was waiting for an answer.
    ASSERT_TRUE(control_.WaitForCommand("ASK_HELP", 1, kWait));
    Tick(10);
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT, 1));
    Event ev = Events(CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT)[0];
    EXPECT_EQ(handle, ev.p1);
    // The module's own code for an expired request, outside the 1xxxxxxxx range that server
    // failures are given.
    EXPECT_EQ(414100003u, ev.p2);
    auto b = Body<ParamPid>(ev);
    // No answer exists to take these values from, so the module must have kept the help type and
    // the number with the pending request.
    EXPECT_EQ(3u, b.param);
    EXPECT_STREQ("5550042", b.pid);
}

TEST_F(BreakoutRoadTest, RefusedRequestsSendNothingAndAnUnknownConferenceEndsInItsEvent)
{
    const uint32_t handle = JoinedAndSubscribed();
    CONFCTRL_S_BC_ATTENDEE_ASSIGN item{};
    // The pointer is valid and only the count is 0, so the refusal checks the count and not just
    // the pointer.
    CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM none{0, &item};
    EXPECT_EQ(414100002u, mav_confctrl_adjust_BC_attendees(handle, &none));
    EXPECT_EQ(414100002u, mav_confctrl_create_breakout_conf(handle, nullptr));
    // A conference the module does not know: the sender refuses, and the
    // request ends in its result event with the module's code.
    CONFCTRL_S_ADD_SUB_BC_PARAM add{};
    // The export accepts the call, since only the sender finds out that the handle is unknown. The
    // failure arrives as an event, and an application has to wait for it even after a return of 0.
    EXPECT_EQ(0u, mav_confctrl_add_breakout_subconf(handle + 0x100, &add));
    AnswerWith("DEL_BC", 0);
    CONFCTRL_S_DELETE_SUB_BC_PARAM del{};
    // A valid command sent last as a marker. Once the server has it and its result is here, the
    // earlier requests would have shown up too, so the two empty lists below mean something.
    ASSERT_EQ(0u, mav_confctrl_delete_breakout_subconf(handle, &del));
    ASSERT_TRUE(control_.WaitForCommand("DEL_BC", 1, kWait));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONFCTRL_DELETE_SUB_BC_RESULT, 1));
    EXPECT_TRUE(control_.CommandsOf("ADJUST_BC_ATTENDEE").empty());
    EXPECT_TRUE(control_.CommandsOf("ADD_BC").empty());
    const auto refused = Events(CONFCTRL_E_EVT_CONFCTRL_ADD_SUB_BC_RESULT);
    ASSERT_EQ(1u, refused.size());
    // The result comes first and 0 second, as for any result of this command; the unknown handle
    // is not repeated in the event.
    EXPECT_EQ(414100030u, refused[0].p1);
    EXPECT_EQ(0u, refused[0].p2);
}

// Fills in the members of all three attendee notifications at once. The tests can then show which
// members each of them reads and which it leaves at zero or empty.
Json::Value Attendee(const char *number, const char *bc, uint32_t mode = 0)
{
    Json::Value a(Json::objectValue);
    a["mode"] = mode;
    a["callNumber"] = number;
    a["userAgent"] = "ua";
    a["userUuid"] = std::string("uuid-") + number;
    a["name"] = std::string("Name ") + number;
    a["breakoutID"] = bc;
    a["breakoutName"] = std::string("Room ") + bc;
    a["askHelpStatus"] = 1;
    a["aliasCN"] = "alias";
    a["role"] = 1u;
    a["supportBreakoutConf"] = true;
    // 128 characters is the longest account that still fits; one more leaves the field empty.
    a["realNameAccount"] = std::string(128, 'r');
    return a;
}

// The names are derived from the id, "bc-2" giving "Room bc-2" and "conf-bc-2", so a mix-up
// between two rooms shows in the comparison.
Json::Value SubConf(const char *id)
{
    Json::Value s(Json::objectValue);
    s["breakoutID"] = id;
    s["breakoutName"] = std::string("Room ") + id;
    s["breakoutConfID"] = std::string("conf-") + id;
    s["breakoutConfPWD"] = "pwd";
    return s;
}

TEST_F(BreakoutRoadTest, TheRulesArriveWithTheirSubConferencesAndAttendees)
{
    const uint32_t handle = JoinedAndSubscribed();
    // An empty sub-conference list drops the push; the next one arrives.
    Json::Value empty(Json::objectValue);
    // A list that is present but empty differs from one that is absent: this push is dropped
    // whole, while the last push of this test, without the member, arrives.
    empty["breakoutSettingInfo"]["breakoutSubConfs"] = Json::Value(Json::arrayValue);
    ASSERT_TRUE(Push("BreakoutSettingNotify", empty));

    Json::Value info(Json::objectValue);
    info["duration"] = 600u;
    info["freeAccess"] = 1;
    info["allowReturn"] = "1";  // not a number: 0
    info["countdownSeconds"] = 30u;
    info["setBy"] = "Grace";
    info["breakoutSubConfs"] = Arr({SubConf("bc-1"), SubConf("bc-2")});
    Json::Value longName = Attendee("5550003", "bc-2");
    // One character more than the field can hold. The module must leave the field empty, as a
    // shortened account would name somebody else.
    longName["realNameAccount"] = std::string(129, 'x');
    info["breakoutConfAttendees"] = Arr({Attendee("5550001", "bc-1"), Attendee("5550002", "bc-1"), longName});
    Json::Value push(Json::objectValue);
    push["breakoutSettingInfo"] = info;
    ASSERT_TRUE(Push("BreakoutSettingNotify", push));
    Event ev;
    // Position 0 is the second push, recognised by its duration of 600, because the empty one
    // before it has left no event.
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_BC_SETTING_NOTIFY, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    auto b = Body<CONFCTRL_S_BC_SETTING_NOTIFY>(ev);
    EXPECT_EQ(600u, b.duration);
    EXPECT_EQ(1, b.freeAccess);
    EXPECT_EQ(0, b.allowReturn);
    EXPECT_EQ(30u, b.countdownSeconds);
    EXPECT_STREQ("Grace", b.setBy);
    // A rules event carries two arrays: the sub-conferences are number 0 and the attendees number
    // 1.
    auto subs = Array<CONFCTRL_S_BC_SUBCONF>(ev, 0);
    ASSERT_EQ(2u, subs.size());
    EXPECT_STREQ("bc-2", subs[1].breakoutID);
    EXPECT_STREQ("conf-bc-2", subs[1].breakoutConfID);
    auto atts = Array<CONFCTRL_S_BC_ATTENDEE>(ev, 1);
    ASSERT_EQ(3u, atts.size());
    EXPECT_STREQ("5550002", atts[1].callNumber);
    EXPECT_STREQ("Room bc-1", atts[1].breakoutName);
    EXPECT_EQ(0u, atts[1].mode);             // not read from the rules
    EXPECT_STREQ("", atts[1].aliasCN);       // likewise
    EXPECT_EQ(128u, std::strlen(atts[0].realNameAccount));
    EXPECT_STREQ("", atts[2].realNameAccount);  // 129 characters do not fit
    // Counted after the full push has arrived, which shows that the dropped one was not merely
    // late.
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_BC_SETTING_NOTIFY).size());

    // Without sub-conferences the rules still arrive.
    Json::Value bare(Json::objectValue);
    bare["breakoutSettingInfo"]["duration"] = 60u;
    ASSERT_TRUE(Push("BreakoutSettingNotify", bare));
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_BC_SETTING_NOTIFY, 1, &ev));
    EXPECT_EQ(0u, Body<CONFCTRL_S_BC_SETTING_NOTIFY>(ev).subConfCount);
    EXPECT_TRUE(Array<CONFCTRL_S_BC_SUBCONF>(ev, 0).empty());
}

TEST_F(BreakoutRoadTest, AttendeeListsPassTheirModeAndReadTheirOwnMembers)
{
    const uint32_t handle = JoinedAndSubscribed();
    // The list of all sub-conferences' attendees is a topic of its own.
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_notifys(handle, 1, 1));
    ASSERT_TRUE(control_.WaitForSubscription("AllBreakoutConfAttendeesNotify", kWait));
    Json::Value all(Json::objectValue);
    all["msgMode"] = 2u;
    all["allBreakoutConfAttendees"] =
        Arr({Attendee("5550001", "bc-1"), Attendee("5550002", "bc-2", 1), Attendee("5550003", "bc-2")});
    ASSERT_TRUE(Push("AllBreakoutConfAttendeesNotify", all));
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY, 0, &ev));
    auto list = Body<ConfCtrlListNotifyBody>(ev);
    EXPECT_EQ(2u, list.msgMode);
    EXPECT_EQ(3u, list.count);
    auto atts = Array<CONFCTRL_S_BC_ATTENDEE>(ev, 0);
    ASSERT_EQ(3u, atts.size());
    // Only the second attendee was given mode 1, so the value belongs to the entry and is not the
    // msgMode of the list, which is 2.
    EXPECT_EQ(1u, atts[1].mode);
    EXPECT_STREQ("alias", atts[1].aliasCN);
    EXPECT_STREQ("", atts[1].breakoutName);  // the rules' member only
    EXPECT_EQ(0u, atts[1].role);             // the dynamic list's member only

    Json::Value dyn(Json::objectValue);
    dyn["msgMode"] = 1u;
    dyn["dynamicBCAttendees"] = Arr({Attendee("5550004", "bc-1")});
    ASSERT_TRUE(Push("DynamicBCAttendeesNotify", dyn));
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY, 0, &ev));
    atts = Array<CONFCTRL_S_BC_ATTENDEE>(ev, 0);
    ASSERT_EQ(1u, atts.size());
    EXPECT_EQ(1u, atts[0].role);
    EXPECT_EQ(1u, atts[0].supportBreakoutConf);

    // A mode that is a text reads 0; no list: the event with none.
    Json::Value none(Json::objectValue);
    none["msgMode"] = "2";
    ASSERT_TRUE(Push("DynamicBCAttendeesNotify", none));
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY, 1, &ev));
    list = Body<ConfCtrlListNotifyBody>(ev);
    EXPECT_EQ(0u, list.msgMode);
    EXPECT_EQ(0u, list.count);
    // With a count of 0 there is no array at all, so the application must go by the count before
    // it touches the pointer.
    EXPECT_EQ(nullptr, list.items);
}

TEST_F(BreakoutRoadTest, SubConferenceChangesCarryTheMainConference)
{
    (void)JoinedAndSubscribed();
    Json::Value main(Json::objectValue);
    main["confID"] = kConfId;
    main["title"] = "All hands";
    // A text in milliseconds, delivered in seconds: 5000 / 1000 = 5. The duration below is a text
    // too but is passed on undivided as 3600.
    main["startTime"] = "5000";
    main["duration"] = "3600";
    // Two entries with the role "chair" on purpose: the later one wins, so chairPwd ends as
    // "second", while the "general" entry fills generalPwd.
    main["pwds"] = Arr({Json::Value(Json::objectValue), Json::Value(Json::objectValue), Json::Value(Json::objectValue)});
    main["pwds"][0]["role"] = "chair";
    main["pwds"][0]["pwd"] = "first";
    main["pwds"][1]["role"] = "chair";
    main["pwds"][1]["pwd"] = "second";
    main["pwds"][2]["role"] = "general";
    main["pwds"][2]["pwd"] = "guest";
    Json::Value d(Json::objectValue);
    d["breakoutMainConfInfo"] = main;
    d["imType"] = "CIM";
    // Negative, to show that the countdown keeps its sign on the way to the application.
    d["countdownSeconds"] = -5;
    // Needs more than 32 bits and is passed on as it is, without the division that startTime gets.
    // The stop time "soon" is not a number and reads 0.
    d["startBreakoutTime"] = "1700000000123";
    d["stopBreakoutTime"] = "soon";
    d["breakoutSubConfs"] = Arr({SubConf("bc-1")});
    Json::Value push(Json::objectValue);
    push["msgMode"] = 1u;
    push["dynamicBreakoutSubConfs"] = d;
    ASSERT_TRUE(Push("DynamicBreakoutSubConfsNotify", push));
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_DYNAMIC_BC_SUBCONF_NOTIFY, 0, &ev));
    auto b = Body<CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY>(ev);
    EXPECT_EQ(1u, b.msgMode);
    EXPECT_STREQ(kConfId, b.mainConfId);
    EXPECT_EQ(5, b.startTime);
    EXPECT_EQ(3600, b.duration);
    EXPECT_STREQ("second", b.chairPwd);
    EXPECT_STREQ("guest", b.generalPwd);
    EXPECT_EQ(1u, b.isCim);
    EXPECT_EQ(-5, b.countdownSeconds);
    EXPECT_EQ(1700000000123LL, b.startBreakoutTime);
    EXPECT_EQ(0, b.stopBreakoutTime);
    auto subs = Array<CONFCTRL_S_BC_SUBCONF>(ev, 0);
    ASSERT_EQ(1u, subs.size());
    EXPECT_STREQ("Room bc-1", subs[0].breakoutName);

    // A start time as a number reads 0.
    push["dynamicBreakoutSubConfs"]["breakoutMainConfInfo"]["startTime"] = 5000;
    ASSERT_TRUE(Push("DynamicBreakoutSubConfsNotify", push));
    // Position 1, since the first push of this test has already taken 0.
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_DYNAMIC_BC_SUBCONF_NOTIFY, 1, &ev));
    EXPECT_EQ(0, Body<CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY>(ev).startTime);
}

}  // namespace
