// The chair's in-conference commands through the public API against the
// test conference server: each goes out with exactly its data, member by
// member and value by value, and its answer, a server failure or its expiry comes
// back as its result event with the body the application reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>
#include <string>

#include "confctrl_api_attendee.h"
#include "confctrl_api_service.h"
#include "confctrl_api_share.h"
#include "confctrl_events.h"
#include "confctrl_error.h"
#include "join_road_fixture.h"
#include "mav_log.h"
#include "solvane_attendee_ctrl.h"
#include "solvane_audience_lists.h"
#include "solvane_chair_ctrl.h"
#include "json_kind.h"

namespace {

using namespace joinroad;
// The second participant: JoinWithBob puts him in the client's list, and the tables name him as
// the target of their commands. He has to be listed, since a command on an unlisted participant
// can be refused before anything is sent.
constexpr const char *kBob = "pid-bob-2";
// The test server answers with this raw code. The client adds 100000000 before reporting it, so
// 90000001 from the server must appear in the event as 190000001.
constexpr uint32_t kRefused = 90000001;  // reported as 190000001
// 4294967294 in the data. Written through a signed 32-bit integer it would come out as -2, so the
// comparison fails. The rows with two wide members give the second one kWide - 1, which is
// 4294967293, so that swapping the two also fails.
constexpr uint32_t kWide = 0xFFFFFFFEu;

// Joins two member-to-kind maps; where both hold a member, the kind from more wins. The base is
// taken by value, so shared constants such as kConfPid stay as they are when a test extends them.
Shape With(Shape base, const Shape &more)
{
    for (const auto &kv : more) {
        base[kv.first] = kv.second;
    }
    return base;
}

const Shape kConf = {{"conferenceID", "string"}, {"confToken", "string"}};
const Shape kConfPid = With(kConf, {{"participantID", "string"}});

// The four raw bytes of v in the machine's own byte order, as a result body holds a number. The
// length is given explicitly because a value such as 1 contains zero bytes, which would end a
// string built from the pointer alone.
std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char *>(&v), sizeof(v)); }
// A participant id as a result body holds it: a field of 128 bytes filled up with zeros. The 9
// characters of kBob are followed by 119 zero bytes. The id must not be longer than 128
// characters, or the string grows past the field's size.
std::string Pid128(const std::string &pid)
{
    std::string s(128, '\0');
    s.replace(0, pid.size(), pid);
    return s;
}
// A JSON text with the test's ids put in for their $names.
Json::Value Expected(std::string text)
{
    const std::pair<const char *, const char *> ids[] = {
        {"$conf", kConfId}, {"$token", kToken}, {"$bob", kBob}, {"$own", kOwnPid}};
    for (const auto &id : ids) {
        // Replaces each occurrence, so a name may stand in a text more than once. The search
        // resumes at the text just put in, not behind it, so an id must not contain its own $name
        // or the loop would not end.
        for (size_t at = text.find(id.first); at != std::string::npos; at = text.find(id.first, at)) {
            text.replace(at, std::strlen(id.first), id.second);
        }
    }
    const Json::Value v = JsonOf(text);
    // A table text that does not come out as an object or array is reported here together with the
    // text itself, which points to the table and not to the command under test.
    EXPECT_TRUE(v.isObject() || v.isArray()) << text;
    return v;
}

// A body that is a C string: its characters and one closing zero byte. Text("") is therefore one
// byte long, which differs from the empty body "" of the events that carry no data at all.
std::string Text(const std::string &t) { return t + std::string(1, '\0'); }

// Where the result and the sent value sit in the result event.
enum Order {
    HANDLE_RESULT,  // (handle, result)
    RESULT_ZERO,    // (result, 0)
    RESULT_PARAM,   // (result, param)
    PARAM_RESULT,   // (param, result)
};

// One row of the command table: the call to make, the command the server must receive and the
// event that must come back. A row with an event runs three times, for success, refusal and
// expiry, so its data, param and body have to hold whatever the result is.
struct Case {
    const char *name;
    // Makes the API call on the joined conference. It must return 0, meaning the command was
    // accepted; the outcome itself arrives later through the event.
    std::function<uint32_t(uint32_t handle)> call;
    // The key under which the test server files received commands and chooses its answer. Several
    // rows can share one, as the four chair rows do with CHAIR, so a command is found by counting
    // and not by its word alone.
    const char *word;
    const char *action;
    const char *expected;  // the whole data, $conf $token $bob $own filled in
    // Narrower checks on single members, which make a failure easier to read. The complete data is
    // compared with expected whether or not this is set.
    std::function<void(const Json::Value &data)> values;  // may be null
    uint32_t eventId;                                     // 0: no result event
    Order order;
    // The value expected beside the result for RESULT_PARAM and PARAM_RESULT; the other two orders
    // ignore it. It is what the event reports, which can differ from both the argument and the
    // value sent.
    uint32_t param;
    // The exact bytes of the event's body, length included. Numbers and ids are built with U32,
    // Pid128 and Text, so the order in which they are joined is the layout the application reads.
    std::string body;
};

class ChairCommandsTest : public JoinRoadFixture {
protected:
    // Joined and subscribed, with Bob in the participant list.
    uint32_t JoinWithBob()
    {
        // Joined and Subscribed come from the fixture. A handle of 0 means the join failed, which
        // the callers check, because a function returning a value cannot use the ASSERT macros
        // itself.
        const uint32_t handle = Subscribed(Joined());
        Json::Value items(Json::arrayValue);
        items.append(TestConfControl::ParticipantItem(kBob, TestConfControl::PinfoMap("Bob", "5550102")));
        // Joining may already have raised list updates, so the wait below is for one more than
        // were there before the push.
        const size_t before = Events(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND).size();
        EXPECT_TRUE(control_.PushAction("ParticipantsNotify", TestConfControl::ParticipantsNotify(kConfId, 0, items)));
        // Without this wait the handle could be returned before the client has taken Bob in, and a
        // command on him could then be refused as one on an unknown participant.
        EXPECT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, before + 1));
        return handle;
    }

    // Calls c, waits for its command and, unless it has none, its event.
    void SendAndCheck(const Case &c, uint32_t handle, uint32_t result)
    {
        // Counted before the call, because the word may already have been sent by an earlier run
        // or row. Waiting for sent + 1 then means this call's command and no older one.
        const size_t sent = control_.CommandsOf(c.word).size();
        const size_t seen = c.eventId != 0 ? Events(c.eventId).size() : 0;
        // A failed ASSERT here leaves just this helper. The caller's loop goes on with the next
        // result, so one broken command does not hide the others.
        ASSERT_EQ(0u, c.call(handle));
        ASSERT_TRUE(control_.WaitForCommand(c.word, sent + 1, kWait));
        // The newest command of the word is this call's, as long as calls are made one at a time
        // and each is waited for.
        const auto cmd = control_.CommandsOf(c.word).back();
        EXPECT_EQ(c.action, cmd.action);
        // Both sides are turned into text by the same function, so an extra member, an absent one
        // or a different value fails, and the message shows the two complete texts.
        EXPECT_EQ(ValueText(Expected(c.expected)), ValueText(cmd.data));
        if (c.values) {
            c.values(cmd.data);
        }
        // Rows without a result event end here: there is nothing to wait for, and their data has
        // been checked already.
        if (c.eventId == 0) {
            return;
        }
        // The server was told to stay silent for this run, so the fixture's Tick brings the
        // command's expiry on. It comes after WaitForCommand so that the command has reached the
        // server before its time runs out.
        if (result == CONFCTRL_ERR_TIMEOUT) {
            Tick(10);
        }
        ASSERT_TRUE(WaitEvent(c.eventId, seen + 1));
        const Event ev = Events(c.eventId).back();
        // The events place the result differently. A refused "open the waiting room" gives
        // (190000001, 1), while a refused "broadcast" gives (1, 190000001). Checking both values
        // catches a pair in the wrong order.
        switch (c.order) {
            case HANDLE_RESULT:
                EXPECT_EQ(handle, ev.p1);
                EXPECT_EQ(result, ev.p2);
                break;
            case RESULT_ZERO:
                EXPECT_EQ(result, ev.p1);
                EXPECT_EQ(0u, ev.p2);
                break;
            case RESULT_PARAM:
                EXPECT_EQ(result, ev.p1);
                EXPECT_EQ(c.param, ev.p2);
                break;
            case PARAM_RESULT:
                EXPECT_EQ(c.param, ev.p1);
                EXPECT_EQ(result, ev.p2);
                break;
        }
        // The body is compared after a refusal or an expiry too: it is expected to be the same as
        // after a success, so the application can tell which participant or flag a failure belongs
        // to.
        EXPECT_EQ(c.body, ev.body);
    }
};

// Joins once and runs the whole table on that one conference. Rows after "hang up" and "remove"
// still name Bob, so a new row must not take him out of the client's list.
TEST_F(ChairCommandsTest, EveryCommandCarriesItsMembersAndReportsItsAnswerFailureAndExpiry)
{
    const uint32_t h = JoinWithBob();
    ASSERT_NE(0u, h);
    // Static so that the lambda in the table can use it without capturing it. It starts zeroed, so
    // copying at most size - 1 characters leaves the strings terminated, and the members not set
    // here go out as the empty strings and zeros in the expected data.
    static CONFCTRL_S_ATTENDEE invitee{};
    std::strncpy(invitee.number, "5550199", sizeof(invitee.number) - 1);
    std::strncpy(invitee.name, "Carol", sizeof(invitee.name) - 1);
    // The second item is left without a number on purpose: it must still be sent, with "number":""
    // beside its participant id.
    static CONFCTRL_S_WAITING_ATTENDEE_ITEM waiting[2]{};
    std::strncpy(waiting[0].number, "5550177", sizeof(waiting[0].number) - 1);
    std::strncpy(waiting[0].participantID, "pid-wait-1", sizeof(waiting[0].participantID) - 1);
    std::strncpy(waiting[1].participantID, "pid-wait-2", sizeof(waiting[1].participantID) - 1);
    // Captured by reference in the table below, so it has to be declared before the table and live
    // as long as it does.
    const std::string own = kOwnPid;

    // Several rows fix a translation between argument, data and event. A camera flag of 0 is sent
    // as status 1. Broadcast flags 1 and 2 are both sent as type 0 and reported as 1. Digit 10 is
    // dialled as "*". A share permission of 2 is sent and reported as 0, while a rename permission
    // of 5 is sent as 1 but reported as 5. Others share a word but not an event: the last argument
    // of mav_confctrl_lock_share selects between two result events.
    const Case cases[] = {
        {"invite", [](uint32_t hd) {
             CONFCTRL_S_ADD_ATTENDEE_PARAM p{1, &invitee};
             return mav_confctrl_add_attendee(hd, &p);
         }, "INVITE", "ConfControl", R"({"attendees":[{"aliasCN":"","aliasEN":"","isAutoInvite":1,"isMute":0,"name":"Carol","phone":"5550199","role":0,"sms":"","type":"normal"}],"confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_ADD_ATTENDEE_RESULT, HANDLE_RESULT, 0, ""},
        {"hang up", [](uint32_t hd) { return mav_confctrl_hang_up_attendee(hd, kBob); }, "HANGUP", "ConfControl",
         R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob"})", [](const Json::Value &d) { EXPECT_EQ(kBob, d["participantID"].asString()); },
         CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT, HANDLE_RESULT, 0, Text(kBob)},
        {"remove", [](uint32_t hd) { return mav_confctrl_remove_attendee(hd, "5550102", kBob); },
         "BATCHDELETEATTENDEE", "ConfControl", R"({"bulkDelAttendInfo":[{"number":"5550102","participantID":"$bob"}],"confToken":"Basic $token","conferenceID":"$conf"})",
         [](const Json::Value &d) {
             // Stops this lambda before item 0 is read from an empty list.
             ASSERT_EQ(1u, d["bulkDelAttendInfo"].size());
             EXPECT_EQ((Shape{{"number", "string"}, {"participantID", "string"}}),
                       ShapeOf(d["bulkDelAttendInfo"][0]));
         },
         CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT, HANDLE_RESULT, 0, Text("")},
        {"mute", [](uint32_t hd) { return mav_confctrl_mute_attendee(hd, kBob, 1); }, "MUTE", "ConfControl",
         R"({"confToken":"Basic $token","conferenceID":"$conf","isMute":1,"participantID":"$bob"})", nullptr, CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, HANDLE_RESULT, 0,
         U32(1) + Pid128(kBob)},
        {"refuse the microphone", [](uint32_t hd) { return mav_confctrl_refuse_open_mic(hd, kBob); }, "ANSWER_MUTE",
         "ConfControl", R"({"answer":1,"confToken":"Basic $token","conferenceID":"$conf","inviterParticipantID":"$bob","participantID":"$own"})",
         [&](const Json::Value &d) {
             // The two ids are easy to swap: the one who refuses is the client itself, and Bob
             // stands as inviterParticipantID.
             EXPECT_EQ(own, d["participantID"].asString());
             // The call has no argument for this. The library puts in the 1 itself.
             EXPECT_EQ(1, d["answer"].asInt());
         },
         CONFCTRL_E_EVT_REFUSE_OPEN_MIC_RESULT, RESULT_ZERO, 0, ""},
        {"invite to open the camera", [](uint32_t hd) { return mav_confctrl_invite_open_camera(hd, kBob, 0); },
         "VIDEO", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob","status":1})",
         [](const Json::Value &d) { EXPECT_EQ(1u, d["status"].asUInt()); },  // the flag negated
         CONFCTRL_E_EVT_INVITE_OPEN_CAMERA_RESULT, RESULT_ZERO, 0, ""},
        {"refuse the camera", [](uint32_t hd) { return mav_confctrl_refuse_open_camera(hd, kBob); }, "ANSWER_VIDEO",
         "ConfControl", R"({"answer":1,"confToken":"Basic $token","conferenceID":"$conf","inviterParticipantID":"$bob","participantID":"$own"})", nullptr,
         CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA_RESULT, RESULT_ZERO, 0, ""},
        {"raise a hand", [](uint32_t hd) { return mav_confctrl_handup(hd, 1, kBob); }, "HAND", "ConfControl",
         R"({"confToken":"Basic $token","conferenceID":"$conf","handsState":1,"participantID":"$bob"})", nullptr, CONFCTRL_E_EVT_HANDUP_RESULT, HANDLE_RESULT, 0,
         U32(1)},
        {"rename a site", [](uint32_t hd) {
             // The handle travels inside the structure, so the call takes no other argument. The
             // trailing 0 is the rename type: it is sent as renameType and comes back as the
             // event's second value.
             CONFCTRL_S_RENAME_SITE_PARAM p{hd, kBob, "Robert", 0};
             return mav_confctrl_rename_site(&p);
         }, "RENAME", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","newName":"Robert","participantID":"$bob","renameType":0})", nullptr,
         CONFCTRL_E_EVT_RENAME_SITE_RESULT, RESULT_PARAM, 0, ""},
        {"roll call", [](uint32_t hd) { return mav_confctrl_roll_call_attendee(hd, kBob); }, "ROLL_CALL",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob"})", nullptr, 0, HANDLE_RESULT, 0, ""},
        {"broadcast", [](uint32_t hd) { return mav_confctrl_broadcast_attendee(hd, kBob, 1); }, "BroadCast",
         "ConfControl", R"({"conferenceID":"$conf","participantID":"$bob","type":0})",
         [](const Json::Value &d) { EXPECT_EQ(0, d["type"].asInt()); }, CONFCTRL_E_EVT_BROADCAST_ATTENDEE_RESULT,
         PARAM_RESULT, 1, ""},
        {"broadcast with a flag of 2", [](uint32_t hd) { return mav_confctrl_broadcast_attendee(hd, kBob, 2); },
         "BroadCast", "ConfControl",
         R"({"conferenceID":"$conf","participantID":"$bob","type":0})",
         [](const Json::Value &d) { EXPECT_EQ(0, d["type"].asInt()); }, CONFCTRL_E_EVT_BROADCAST_ATTENDEE_RESULT,
         PARAM_RESULT, 1, ""},
        {"cancel the auxiliary picture", [](uint32_t hd) { return mav_confctrl_broadcast_aux_pic(hd, kBob, 0); },
         "BROADCASTAUXPIC", "ConfControl",
         R"({"broadcast":0,"broadcastPid":"$bob","confToken":"Basic $token","conferenceID":"$conf"})",
         [](const Json::Value &d) { EXPECT_EQ(0, d["broadcast"].asInt()); },
         CONFCTRL_E_EVT_CANCEL_BROADCAST_AUX_PIC_RESULT, PARAM_RESULT, 0, ""},
        {"broadcast the auxiliary picture with a flag of 7",
         [](uint32_t hd) { return mav_confctrl_broadcast_aux_pic(hd, kBob, 7); }, "BROADCASTAUXPIC", "ConfControl",
         R"({"broadcast":1,"broadcastPid":"$bob","confToken":"Basic $token","conferenceID":"$conf"})",
         [](const Json::Value &d) { EXPECT_EQ(1, d["broadcast"].asInt()); },
         CONFCTRL_E_EVT_BROADCAST_AUX_PIC_RESULT, PARAM_RESULT, 1, ""},
        {"broadcast the auxiliary picture", [](uint32_t hd) { return mav_confctrl_broadcast_aux_pic(hd, kBob, 1); },
         "BROADCASTAUXPIC", "ConfControl",
         R"({"broadcast":1,"broadcastPid":"$bob","confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_BROADCAST_AUX_PIC_RESULT, PARAM_RESULT, 1, ""},
        {"allow recording", [](uint32_t hd) { return mav_confctrl_allow_attendee_record(hd, kBob, 1); },
         "ALLOWCLIENTRECORD", "ConfControl", R"({"allowClientRecord":1,"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob"})", nullptr,
         CONFCTRL_E_EVT_ALLOW_ATTENDEE_RECORD_RESULT, HANDLE_RESULT, 0, Pid128(kBob) + U32(1)},
        {"dial a digit", [](uint32_t hd) { return mav_confctrl_call_secondary_dialing(hd, kBob, 10); },
         "SECONDARY_DIALING", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","dialContent":"*","participantID":"$bob"})",
         [](const Json::Value &d) { EXPECT_EQ("*", d["dialContent"].asString()); },
         CONFCTRL_E_EVT_CALL_SECONDARY_DIALING_RESULT, HANDLE_RESULT, 0, ""},
        {"request the chair", [](uint32_t hd) { return mav_confctrl_request_chairman(hd, "", kOwnPid); }, "CHAIR",
         "ConfControl", R"({"applyChair":1,"chairmanPwd":"","confToken":"Basic $token","conferenceID":"$conf","participantID":"$own"})",
         [](const Json::Value &d) { EXPECT_EQ(1u, d["applyChair"].asUInt()); },
         CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT, HANDLE_RESULT, 0, ""},
        {"release the chair", [](uint32_t hd) { return mav_confctrl_release_chairman(hd, kOwnPid); }, "CHAIR",
         "ConfControl", R"({"applyChair":0,"confToken":"Basic $token","conferenceID":"$conf","participantID":"$own"})",
         [](const Json::Value &d) { EXPECT_EQ(0u, d["applyChair"].asUInt()); },
         CONFCTRL_E_EVT_REALSE_CHAIRMAN_RESULT, HANDLE_RESULT, 0, ""},
        {"transfer the chair", [](uint32_t hd) { return mav_confctrl_transfer_chairman(hd, kBob); }, "CHAIR",
         "ConfControl", R"({"applyChair":1,"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob"})",
         [](const Json::Value &d) { EXPECT_EQ(1u, d["applyChair"].asUInt()); },
         CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_RESULT, HANDLE_RESULT, 0, ""},
        {"retrieve the chair", [](uint32_t hd) { return mav_confctrl_retrieve_chairman(hd, kOwnPid); }, "CHAIR",
         "ConfControl", R"({"applyChair":2,"confToken":"Basic $token","conferenceID":"$conf","participantID":"$own"})",
         [](const Json::Value &d) { EXPECT_EQ(2u, d["applyChair"].asUInt()); },
         CONFCTRL_E_EVT_RETRIEVE_CHAIRMAN_RESULT, HANDLE_RESULT, 0, ""},
        {"co-host", [](uint32_t hd) { return mav_confctrl_set_cohost(hd, kBob, 1); }, "CO_HOST", "ConfControl",
         R"({"confToken":"Basic $token","conferenceID":"$conf","isCohost":1,"participantID":"$bob"})", nullptr, CONFCTRL_E_EVT_SET_COHOST_RESULT, HANDLE_RESULT, 0,
         U32(1) + Pid128(kBob) + U32(0)},
        {"switch a role", [](uint32_t hd) {
             // Zeroed first, so the id copied below stays terminated and unset members are 0.
             CONFCTRL_S_SWITCH_ROLE_PARAM p{};
             p.handle = hd;
             std::strncpy(p.participantID, kBob, sizeof(p.participantID) - 1);
             // The role appears twice in what is expected: as "role":2 in the data and as the last
             // four bytes of the body, behind the 128 bytes of the id.
             p.role = 2;
             return mav_confctrl_switch_role_by_chairman(hd, &p);
         }, "ROLESWITCHOVER", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob","role":2})", nullptr,
         CONFCTRL_E_EVT_SWITCH_ROLE_BY_CHAIRMAN_RESULT, HANDLE_RESULT, 0, Pid128(kBob) + U32(2)},
        {"rename by the chair", [](uint32_t hd) { return mav_confctrl_chairman_rename(hd, kBob, "Rob", 1); },
         "RENAME", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","newName":"Rob","participantID":"$bob","renameType":1})", nullptr,
         CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT, RESULT_PARAM, 1, ""},
        {"admit all waiting", [](uint32_t hd) { return mav_confctrl_allow_waiting_attendee_enter(hd, "", 1, 1); },
         "ALLOWWAITINGPARTICIPANT", "ConfControl",
         R"({"allowAll":true,"confToken":"Basic $token","conferenceID":"$conf","currentMeetingAllow":true})", nullptr,
         CONFCTRL_E_EVT_ALLOW_WAITING_ATTENDEE_ENTER_RESULT, HANDLE_RESULT, 0, U32(3) + Pid128("")},
        {"move to the waiting room", [](uint32_t hd) { return mav_confctrl_move_to_waiting_room(hd, kBob); },
         "MOVETOWAITINGROOM", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob"})", nullptr, CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_RESULT,
         HANDLE_RESULT, 0, ""},
        {"open the waiting room", [](uint32_t hd) { return mav_confctrl_open_waiting_room(hd, 1); }, "WAITINGROOM",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","enableWaitingRoom":true,"participantID":"$own"})", nullptr,
         CONFCTRL_E_EVT_OPEN_WAITING_ROOM_RESULT, RESULT_PARAM, 1, ""},
        {"restrict call-in", [](uint32_t hd) { return mav_confctrl_set_call_in_restriction(hd, 2); },
         "CALLINRESTRICTION", "ConfControl", R"({"callInRestriction":2,"confToken":"Basic $token","conferenceID":"$conf","participantID":"$own"})", nullptr,
         CONFCTRL_E_EVT_SET_CALL_IN_RESTRICTION_RESULT, RESULT_PARAM, 2, ""},
        {"remove waiting attendees", [](uint32_t hd) {
             // The 7 is not sent to the server; the client keeps it and returns it as the event's
             // second value. The 2 is the number of items in waiting and must match the array.
             CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM p{7, 2, waiting};
             return mav_confctrl_remove_waiting_attendee(hd, &p);
         }, "BATCHDELETEATTENDEE", "ConfControl", R"({"bulkDelAttendInfo":[{"number":"5550177","participantID":"pid-wait-1"},{"number":"","participantID":"pid-wait-2"}],"confToken":"Basic $token","conferenceID":"$conf"})",
         [](const Json::Value &d) {
             // The size comes first, so that item 1 exists when it is read.
             ASSERT_EQ(2u, d["bulkDelAttendInfo"].size());
             // The second id stands second, so the items keep the order of the caller's array.
             EXPECT_EQ("pid-wait-2", d["bulkDelAttendInfo"][1]["participantID"].asString());
         },
         CONFCTRL_E_EVT_REMOVE_WAITING_ATTENDEE_RESULT, RESULT_PARAM, 7, ""},
        {"let the audience join", [](uint32_t hd) { return mav_confctrl_allow_audience_join(hd, 1); },
         "ALLOWAUDIENCE", "ConfControl", R"({"allowAudience":1,"confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_ALLOW_AUDIENCE_JOIN_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"let one speak", [](uint32_t hd) { return mav_confctrl_allow_audience_speak(hd, kBob, 1); },
         "AUDIENCESPEAKABLE", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob","speakable":1})", nullptr,
         CONFCTRL_E_EVT_ALLOW_AUDIENCE_SPEAK_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"remove one of the audience", [](uint32_t hd) { return mav_confctrl_remove_audience(hd, kBob); }, "HANGUP",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob"})", nullptr, CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT, HANDLE_RESULT, 0, Text(kBob)},
        {"invite to share", [](uint32_t hd) { return mav_confctrl_invite_share(hd, 1, kBob); }, "INVITE_SHARE",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$bob","share":1})", nullptr, CONFCTRL_E_EVT_INIVTE_SHARE_RESULT,
         HANDLE_RESULT, 0, U32(1) + Pid128(kBob)},
        {"refuse to share", [](uint32_t hd) { return mav_confctrl_answer_share(hd, 0, 7); }, "ANSWER_SHARE",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$own","rejectReason":7,"share":2})",
         [](const Json::Value &d) {
             // The argument 0 is sent as 2, yet the event's body reports the 0 the caller passed,
             // followed by the client's own id.
             EXPECT_EQ(2, d["share"].asInt());
             // The reason goes out unchanged, and it is not part of the result event.
             EXPECT_EQ(7, d["rejectReason"].asInt());
         },
         CONFCTRL_E_EVT_ANSWER_SHARE_RESULT, HANDLE_RESULT, 0, U32(0) + Pid128(kOwnPid)},
        {"lock sharing", [](uint32_t hd) { return mav_confctrl_lock_share(hd, 1, 0, 0); }, "LOCKSHARING",
         "ConfControl", R"({"cancelCurrentShare":0,"confToken":"Basic $token","conferenceID":"$conf","lockSharing":1})", nullptr,
         CONFCTRL_E_EVT_LOCK_SHARE_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"lock sharing, extended", [](uint32_t hd) { return mav_confctrl_lock_share(hd, 1, 1, 1); }, "LOCKSHARING",
         "ConfControl", R"({"cancelCurrentShare":1,"confToken":"Basic $token","conferenceID":"$conf","lockSharing":1})", nullptr,
         CONFCTRL_E_EVT_LOCK_SHARE_EX_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"free share", [](uint32_t hd) { return mav_confctrl_modify_interrupt_share_permission(hd, 2); }, "FREESHARE",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","freeShare":0})",
         [](const Json::Value &d) { EXPECT_EQ(0, d["freeShare"].asInt()); },
         CONFCTRL_E_EVT_MODIFY_INTERRUPT_SHARE_PERMISSION_RESULT, HANDLE_RESULT, 0, U32(0)},
        {"projection into the conference", [](uint32_t hd) { return mav_confctrl_switch_projection_to_conf(hd); },
         "PROJECTIONTOCONF", "ConfControl", R"({"confToken":"$token","conferenceID":"$conf","immediatelyConfStartMode":0})",
         [](const Json::Value &d) { EXPECT_EQ(kToken, d["confToken"].asString()); },
         CONFCTRL_E_EVT_SWITCH_PROJECTION_TO_CONF_RESULT, RESULT_ZERO, 0, ""},
        {"lock", [](uint32_t hd) { return mav_confctrl_lockconf(hd, 1); }, "LOCKCONF", "ConfControl",
         R"({"confToken":"Basic $token","conferenceID":"$conf","isLock":1})", nullptr, CONFCTRL_E_EVT_LOCK_CONF_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"mute all", [](uint32_t hd) {
             // The first value is sent as isMute and the second as allowUnmuteByOneself. They
             // differ so that a swap shows, and the event's body returns just the first.
             CONFCTRL_S_MUTE_CONF_PARAM p{1, 0};
             return mav_confctrl_mute_conf(hd, &p);
         }, "MUTEALL", "ConfControl", R"({"allowUnmuteByOneself":0,"confToken":"Basic $token","conferenceID":"$conf","isMute":1})",
         nullptr, CONFCTRL_E_EVT_MUTE_CONF_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"allow unmuting", [](uint32_t hd) { return mav_confctrl_modify_ummute(hd, 1); }, "ALLOWUNMUTE",
         "ConfControl", R"({"allowUnmuteByOneself":1,"confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_MODIFY_UNMUTE_RESULT, RESULT_PARAM, 1, ""},
        {"pause", [](uint32_t hd) { return mav_confctrl_pause_conf(hd, 1); }, "CONFERENCEPAUSE", "ConfControl",
         R"({"confToken":"Basic $token","conferenceID":"$conf","participantID":"$own","pause":1})", nullptr, CONFCTRL_E_EVT_PAUSE_CONF_RESULT, HANDLE_RESULT, 0,
         U32(1)},
        {"automatic mute", [](uint32_t hd) { return mav_confctrl_set_auto_mute(hd, 1, 1); }, "SET_AUTO_MUTE",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","isHardTerminalAutoMute":true})", nullptr,
         CONFCTRL_E_EVT_SET_AUTOMUTE_RESULT, RESULT_ZERO, 0, ""},
        {"automatic mute of an unknown kind", [](uint32_t hd) { return mav_confctrl_set_auto_mute(hd, 3, 1); },
         "SET_AUTO_MUTE", "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf"})", nullptr, CONFCTRL_E_EVT_SET_AUTOMUTE_RESULT, RESULT_ZERO, 0, ""},
        {"live stream", [](uint32_t hd) { return mav_confctrl_mmr_live(hd, 1); }, "MMRLIVE", "ConfControl",
         R"({"conferenceID":"$conf","liveState":1})", nullptr, CONFCTRL_E_EVT_MMR_LIVE_RESULT,
         RESULT_PARAM, 1, ""},
        {"AR assistance", [](uint32_t hd) { return mav_confctrl_start_ar_assist(hd, 1); }, "AR_ASSIST",
         "ConfControl", R"({"arAssistState":1,"confToken":"Basic $token","conferenceID":"$conf","participantID":"$own"})", nullptr,
         CONFCTRL_E_EVT_START_AR_ASSIST_RESULT, HANDLE_RESULT, 0, ""},
        {"camera permission", [](uint32_t hd) { return mav_confctrl_set_camera_permission(hd, 1); },
         "CAMERAPERMISSION", "ConfControl", R"({"cameraPermission":1,"confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_SET_CAMERA_PERMISSION_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"allow opening cameras", [](uint32_t hd) { return mav_confctrl_allow_attendee_open_camera(hd, 1); },
         "ALLOWOPENCAMERA", "ConfControl", R"({"allowOpenCamera":1,"confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_ALLOW_ATTENDEE_OPEN_CAMERA_RESULT, RESULT_ZERO, 0, ""},
        {"chat permission", [](uint32_t hd) { return mav_confctrl_set_chat_permission(hd, 1); }, "FORBIDDENCHAT",
         "ConfControl", R"({"chatPermission":1,"confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT, HANDLE_RESULT, 0, U32(1)},
        {"allow renaming", [](uint32_t hd) { return mav_confctrl_allow_attendee_rename(hd, 5); }, "ALLOWRENAME",
         "ConfControl", R"({"allowRename":1,"confToken":"Basic $token","conferenceID":"$conf"})",
         [](const Json::Value &d) { EXPECT_EQ(1, d["allowRename"].asInt()); },
         CONFCTRL_E_EVT_ALLOW_ATTENDEE_RENAME_RESULT, RESULT_PARAM, 5, ""},
        // Values past the signed range, so that a member written signed or
        // swapped with its neighbour shows.
        {"lock with a wide flag", [](uint32_t hd) { return mav_confctrl_lockconf(hd, kWide); }, "LOCKCONF",
         "ConfControl", R"({"confToken":"Basic $token","conferenceID":"$conf","isLock":4294967294})", nullptr,
         CONFCTRL_E_EVT_LOCK_CONF_RESULT, HANDLE_RESULT, 0, U32(kWide)},
        {"mute all with wide flags", [](uint32_t hd) {
             // Expected as isMute 4294967294 and allowUnmuteByOneself 4294967293; one step between
             // the two is enough to tell them apart.
             CONFCTRL_S_MUTE_CONF_PARAM p{kWide, kWide - 1};
             return mav_confctrl_mute_conf(hd, &p);
         }, "MUTEALL", "ConfControl",
         R"({"allowUnmuteByOneself":4294967293,"confToken":"Basic $token","conferenceID":"$conf","isMute":4294967294})",
         nullptr, CONFCTRL_E_EVT_MUTE_CONF_RESULT, HANDLE_RESULT, 0, U32(kWide)},
        {"lock sharing with wide flags", [](uint32_t hd) { return mav_confctrl_lock_share(hd, kWide, kWide - 1, 0); },
         "LOCKSHARING", "ConfControl",
         R"({"cancelCurrentShare":4294967293,"confToken":"Basic $token","conferenceID":"$conf","lockSharing":4294967294})",
         nullptr, CONFCTRL_E_EVT_LOCK_SHARE_RESULT, HANDLE_RESULT, 0, U32(kWide)},
        {"live stream with a wide state", [](uint32_t hd) { return mav_confctrl_mmr_live(hd, kWide); }, "MMRLIVE",
         "ConfControl", R"({"conferenceID":"$conf","liveState":4294967294})", nullptr,
         CONFCTRL_E_EVT_MMR_LIVE_RESULT, RESULT_PARAM, kWide, ""},
        {"chat permission with a wide value", [](uint32_t hd) { return mav_confctrl_set_chat_permission(hd, kWide); },
         "FORBIDDENCHAT", "ConfControl",
         R"({"chatPermission":4294967294,"confToken":"Basic $token","conferenceID":"$conf"})", nullptr,
         CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT, HANDLE_RESULT, 0, U32(kWide)},
        {"display mode of a wide type", [](uint32_t hd) { return mav_confctrl_broadcast_multi_picture(hd, kWide, 1); },
         "DISPLAY_MODE", "ConfControl", R"({"conferenceID":"$conf","imageType":4294967294,"switchMode":"VAS"})",
         nullptr, 0, HANDLE_RESULT, 0, ""},
        {"display mode", [](uint32_t hd) { return mav_confctrl_broadcast_multi_picture(hd, 3, 2); }, "DISPLAY_MODE",
         "ConfControl", R"({"conferenceID":"$conf","imageType":3,"switchMode":""})",
         [](const Json::Value &d) { EXPECT_EQ("", d["switchMode"].asString()); }, 0, HANDLE_RESULT, 0, ""},
    };
    // Success, a refusal by the server and an expiry, as the event must report them. The second is
    // 100000000 + 90000001 = 190000001; the third is a code the client sets itself, as no answer
    // arrives.
    const uint32_t results[] = {0, 100000000u + kRefused, CONFCTRL_ERR_TIMEOUT};
    for (const Case &c : cases) {
        for (uint32_t result : results) {
            // The rows share one test body, so this is what names the command and the result in a
            // failure message.
            SCOPED_TRACE(std::string(c.name) + ", result " + std::to_string(result));
            if (result == CONFCTRL_ERR_TIMEOUT) {
                // The server's behaviour has to be set before the call is made, otherwise the
                // command could be answered in the old way.
                Silent(c.word);
            } else {
                // The server gets the raw 90000001, not the reported value: adding the offset is
                // part of what is being tested.
                AnswerWith(c.word, result == 0 ? 0 : kRefused);
            }
            SendAndCheck(c, h, result);
            if (c.eventId == 0) {
                break;  // nothing comes back, whatever the server does
            }
        }
        // The expiry run left this word unanswered; success is put back for whatever uses the word
        // next.
        AnswerWith(c.word, 0);
    }
}

}  // namespace

namespace {

// What a command naming a participant outside the list reports at once,
// without sending anything.
// Whatever the rename flag, the site rename is answered by its own event
// with the flag's low byte, never by the chair's rename event; the server
// is sent the flag as given.
TEST_F(ChairCommandsTest, SiteRenameFlagsPastTheLowByteKeepTheirEvent)
{
    const uint32_t h = JoinWithBob();
    ASSERT_NE(0u, h);
    // The flags past 255 separate the low byte from the whole value: 256 has the low byte 0, 257
    // has 1, 511 has 255 and 0x10002 has 2. The chair's rename sends the same word with renameType
    // 1, so 1 and 257 are the values most easily taken for it.
    const uint32_t flags[] = {0, 1, 256, 257, 511, 0x10002};
    for (uint32_t flag : flags) {
        SCOPED_TRACE(flag);
        const size_t sent = control_.CommandsOf("RENAME").size();
        // Taken before the call, so that a chair's rename event raised by this flag would show as
        // an increase below.
        const size_t chairRenames = Events(CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT).size();
        const size_t before = Events(CONFCTRL_E_EVT_RENAME_SITE_RESULT).size();
        CONFCTRL_S_RENAME_SITE_PARAM p{h, kBob, "Robert", flag};
        ASSERT_EQ(0u, mav_confctrl_rename_site(&p));
        ASSERT_TRUE(control_.WaitForCommand("RENAME", sent + 1, kWait));
        // The server sees the complete flag, for example 257, although the event reports 1. The
        // flags used here fit a signed integer, so asInt reads them without loss.
        EXPECT_EQ(static_cast<Json::Int>(flag), control_.CommandsOf("RENAME").back().data["renameType"].asInt());
        const Event e = OneEvent(CONFCTRL_E_EVT_RENAME_SITE_RESULT, before);
        EXPECT_EQ(0u, e.p1);
        // For 511 this is 255, and for 0x10002 it is 2.
        EXPECT_EQ(flag & 0xFFu, e.p2);
        // Compared after the site rename's own event has arrived, so the answer has already been
        // handled by then.
        EXPECT_EQ(chairRenames, Events(CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT).size());
    }
}

// The calls return 0 here as well; the refusal is visible in the event alone. That nothing was
// sent is shown by following each refused command with a lock that does go out.
TEST_F(ChairCommandsTest, ACommandOnAnUnknownParticipantIsRefusedWithItsEvent)
{
    const uint32_t h = JoinWithBob();
    ASSERT_NE(0u, h);
    constexpr const char *kStranger = "pid-nobody";
    // A code the client produces itself, as no command reaches the server. It is expected exactly
    // as it stands, without the offset added to server codes.
    const uint32_t kUnknown = 414100034;
    // A shorter form of Case: there is no command data to compare and just one outcome. The word
    // is kept so that the test can check that its count does not grow.
    struct FailCase {
        const char *name;
        std::function<uint32_t(uint32_t)> call;
        const char *word;
        uint32_t eventId;
        bool handleFirst;  // (handle, code), else (0, code)
        std::string body;
    };
    // Two rows need care. Co-host is called with a flag of 3 and its body carries 1, so the flag
    // is reduced to 0 or 1 even when the command is refused. "Invite to share" has event 0, so for
    // it the test checks just that nothing is sent.
    const FailCase cases[] = {
        {"request the chair", [=](uint32_t hd) { return mav_confctrl_request_chairman(hd, "pw", kStranger); },
         "CHAIR", CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT, true, ""},
        {"transfer the chair", [=](uint32_t hd) { return mav_confctrl_transfer_chairman(hd, kStranger); }, "CHAIR",
         CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_RESULT, true, ""},
        {"co-host", [=](uint32_t hd) { return mav_confctrl_set_cohost(hd, kStranger, 3); }, "CO_HOST",
         CONFCTRL_E_EVT_SET_COHOST_RESULT, true, U32(1) + Pid128(kStranger) + U32(0)},
        {"move to the waiting room", [=](uint32_t hd) { return mav_confctrl_move_to_waiting_room(hd, kStranger); },
         "MOVETOWAITINGROOM", CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_RESULT, false, ""},
        {"hang up", [=](uint32_t hd) { return mav_confctrl_hang_up_attendee(hd, kStranger); }, "HANGUP",
         CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT, true, Text(kStranger)},
        {"invite to share", [=](uint32_t hd) { return mav_confctrl_invite_share(hd, 1, kStranger); }, "INVITE_SHARE",
         0, true, ""},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t sent = control_.CommandsOf(c.word).size();
        // An event id of 0 means no event is expected, so there is nothing to count.
        const size_t seen = c.eventId != 0 ? Events(c.eventId).size() : 0;
        ASSERT_EQ(0u, c.call(h));
        if (c.eventId != 0) {
            ASSERT_TRUE(WaitEvent(c.eventId, seen + 1));
            const Event ev = Events(c.eventId).back();
            // Moving to the waiting room reports 0 in place of the handle when it is refused here,
            // although its event after a server answer starts with the handle. An application
            // cannot rely on the handle in this case.
            EXPECT_EQ(c.handleFirst ? h : 0u, ev.p1);
            EXPECT_EQ(kUnknown, ev.p2);
            EXPECT_EQ(c.body, ev.body);
        }
        // A known participant's command after it is the next one sent.
        const size_t locks = control_.CommandsOf("LOCKCONF").size();
        // A command that needs no participant, used as a marker: it is issued after the refused
        // call and is known to be sent.
        ASSERT_EQ(0u, mav_confctrl_lockconf(h, 1));
        ASSERT_TRUE(control_.WaitForCommand("LOCKCONF", locks + 1, kWait));
        // Once the later lock has arrived, a command sent before it would have arrived too. An
        // unchanged count therefore means "not sent" and not merely "not yet seen".
        EXPECT_EQ(sent, control_.CommandsOf(c.word).size());
    }
}

// The plain user token the projection switch sends stays out of every line.
TEST_F(ChairCommandsTest, TheProjectionSwitchTokenIsMaskedInEveryLine)
{
    // The sink is a plain function without captures, so what it collects has to be static. Lines
    // may be logged by the library's own threads as well as this one, hence the mutex.
    static std::mutex mu;
    static std::vector<std::string> lines;
    // Set before the join, so the lines written while joining and subscribing are checked along
    // with those of the command.
    MavLogSetSink(
        [](int, const char *, const char *, const char *text, void *) {
            std::lock_guard<std::mutex> g(mu);
            lines.emplace_back(text);
        },
        nullptr);
    const uint32_t h = Subscribed(Joined());
    ASSERT_EQ(0u, mav_confctrl_switch_projection_to_conf(h));
    ASSERT_TRUE(control_.WaitForCommand("PROJECTIONTOCONF", 1, kWait));
    // Waiting for the result keeps the sink in place until the answer has been handled, so the
    // lines written about it are collected too.
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_SWITCH_PROJECTION_TO_CONF_RESULT, 1));
    // Taken off before the lines are read, so that nothing more is added and later tests do not
    // log into this one's list.
    MavLogSetSink(nullptr, nullptr);
    // Shows that the token really was sent, without the "Basic " prefix the other commands use.
    // Otherwise its absence from the lines would prove nothing.
    EXPECT_EQ(kToken, control_.CommandsOf("PROJECTIONTOCONF")[0].data["confToken"].asString());
    std::lock_guard<std::mutex> g(mu);
    for (const std::string &line : lines) {
        EXPECT_EQ(std::string::npos, line.find(kToken)) << line;
    }
}

}  // namespace

namespace {

// An invitee named by an application account carries that account and no
// telephone members; any other carries its number, mute, role and type.
TEST_F(ChairCommandsTest, InviteItemsCarryTheMembersOfTheirKind)
{
    const uint32_t h = Subscribed(Joined());
    // Both entries start zeroed, so a member not set below is empty or 0, and the copies of size -
    // 1 characters stay terminated.
    CONFCTRL_S_ATTENDEE a[2]{};
    std::strncpy(a[0].appId, "app-1", sizeof(a[0].appId) - 1);
    std::strncpy(a[0].thirdAccount, "acct-1", sizeof(a[0].thirdAccount) - 1);
    // Set although the entry is named by an account: the expected item has no phone, so this
    // number must be left out.
    std::strncpy(a[0].number, "5550191", sizeof(a[0].number) - 1);
    std::strncpy(a[0].name, "Dora", sizeof(a[0].name) - 1);
    std::strncpy(a[1].number, "5550192", sizeof(a[1].number) - 1);
    std::strncpy(a[1].userUUID, "uuid-2", sizeof(a[1].userUUID) - 1);
    // The text is itself JSON but has to travel as a string, which is why its quotes are escaped
    // in the expected item and it is not a nested object.
    std::strncpy(a[1].extendedField, "{\"x\":1}", sizeof(a[1].extendedField) - 1);
    // Type 5 goes out as "mobile"; the invitee in the command table, whose type is 0, goes out as
    // "normal".
    a[1].attendeeType = 5;
    a[1].role = 1;
    CONFCTRL_S_ADD_ATTENDEE_PARAM p{2, a};
    ASSERT_EQ(0u, mav_confctrl_add_attendee(h, &p));
    ASSERT_TRUE(control_.WaitForCommand("INVITE", 1, kWait));
    const Json::Value list = control_.CommandsOf("INVITE")[0].data["attendees"];
    ASSERT_EQ(2u, list.size());
    // Expected runs the literal through the parser, so its spacing and line breaks do not matter.
    // The order of the two items does: it must follow the caller's array.
    EXPECT_EQ(ValueText(Expected(R"([
        {"accountId":"acct-1","aliasCN":"","aliasEN":"","appId":"app-1","corpId":"","isAutoInvite":1,"name":"Dora"},
        {"aliasCN":"","aliasEN":"","extendedField":"{\"x\":1}","isAutoInvite":1,"isMute":0,"name":"",
         "phone":"5550192","role":1,"sms":"","type":"mobile","userUUID":"uuid-2"}])")),
              ValueText(list));
}

// What the server's own commands to this client call: the answer to a role
// switch, and the waiting room's message group.
TEST_F(ChairCommandsTest, TheRoleSwitchAnswerAndTheWaitingRoomGroupReachTheirReceivers)
{
    const uint32_t h = Subscribed(Joined());
    // Starts at a failing value, so a call that never ran cannot pass for a success.
    uint32_t ret = 1;
    // The function is internal and is run on the worker thread, not called from the test's own.
    // Capturing ret by reference relies on OnWorker returning after the lambda has finished, since
    // ret is read on the next line.
    OnWorker([&] { ret = solvane_SwitchRoleResp(h, 2); });
    ASSERT_EQ(0u, ret);
    // The join reports its own participant information too, and that report
    // may reach the server after this one: take the one that answers.
    std::vector<confctrl_test::ControlCommand> answers;
    // Up to 1000 passes with 10 ms between them, so about ten seconds before giving up. Each pass
    // looks through the whole list again, because the answer may be filed before or after the
    // join's own report.
    for (int i = 0; i < 1000 && answers.empty(); ++i) {
        for (const auto &c : control_.CommandsOf("ParticipantInfoNotify")) {
            if (c.data["pinfoMap"].isMember("ROLESWITCHOVER")) {
                answers.push_back(c);
            }
        }
        if (answers.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // One match is required, so two answers found in the same pass fail as well as none.
    ASSERT_EQ(1u, answers.size());
    const auto cmd = answers[0];
    // The answer goes out under another action than the chair's commands, which use ConfControl.
    EXPECT_EQ("LocalNotify", cmd.action);
    EXPECT_EQ(With(kConfPid, {{"pinfoMap", "object"}}), ShapeOf(cmd.data));
    EXPECT_EQ(2u, cmd.data["pinfoMap"]["ROLESWITCHOVER"].asUInt());
    // The role stands alone in the map: other participant information must not be sent along with
    // it.
    EXPECT_EQ(1u, cmd.data["pinfoMap"].size());

    Json::Value data(Json::objectValue);
    data["waitingRoomIMGroupId"] = "grp-9";
    data["cimGroupId"] = "cim-9";
    // Reaches the application as a flag and not as text: "CIM" becomes isCim 1 in the structure
    // checked below.
    data["imType"] = "CIM";
    // The receiver is called directly with the data, so this part does not go through the test
    // server.
    OnWorker([&] { ret = solvane_OnRecvWaitingRoomDynamicInfo(data); });
    EXPECT_EQ(0u, ret);
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_DYNAMIC_INF, 1));
    const Event ev = Events(CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_DYNAMIC_INF)[0];
    // The size must match before the copy below, which would otherwise read past the end of the
    // body. Copying also avoids treating the string's bytes as a structure in place.
    ASSERT_EQ(sizeof(CONFCTRL_S_WAITING_ROOM_DYNAMIC_INFO), ev.body.size());
    CONFCTRL_S_WAITING_ROOM_DYNAMIC_INFO info;
    std::memcpy(&info, ev.body.data(), sizeof(info));
    EXPECT_STREQ("grp-9", info.waitingRoomIMGroupId);
    EXPECT_STREQ("cim-9", info.cimGroupId);
    EXPECT_EQ(1u, info.isCim);
}

}  // namespace

namespace {

// A watched-video request names sites by their numbers: the attendees they
// belong to are reported at once, or once an attendee update brings them.
TEST_F(ChairCommandsTest, WatchedSitesAreReportedAsTheirAttendeesOnceKnown)
{
    const uint32_t h = Subscribed(Joined());
    // Adds one attendee and returns once the client has reported the update. The third and fourth
    // arguments are the two numbers by which the watch requests below name that attendee. The
    // ASSERTs leave just this lambda, not the test.
    auto push = [&](const char *pid, const char *name, const char *m, const char *t) {
        Json::Value pinfo = TestConfControl::PinfoMap(name, std::string("555016") + m);
        pinfo["M"] = m;
        pinfo["T"] = t;
        Json::Value items(Json::arrayValue);
        items.append(TestConfControl::ParticipantItem(pid, pinfo));
        const size_t before = Events(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND).size();
        ASSERT_TRUE(control_.PushAction("ParticipantsNotify", TestConfControl::ParticipantsNotify(kConfId, 1, items)));
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, before + 1));
    };
    push("pid-dan", "Dan", "1", "2");
    // Copies entry i out of the packed entries in an event's body. If the body is too short, the
    // check fails and a zeroed entry is returned, so nothing past the end is read.
    auto entry = [](const std::string &bytes, size_t i) {
        SvcWatchEntry e{};
        EXPECT_GE(bytes.size(), (i + 1) * sizeof(e));
        if (bytes.size() >= (i + 1) * sizeof(e)) {
            std::memcpy(&e, bytes.data() + i * sizeof(e), sizeof(e));
        }
        return e;
    };

    // The 1 and 2 are the numbers Dan was pushed with. The 9 is not used to find him: it comes
    // back unchanged as the entry's value.
    SvcWatchSiteItem known{1, 2, {0, 0}, 9};
    // The 1 after the handle is the number of items; the size of the data in bytes is passed
    // separately. The same number returns as the event's second value.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SVC_WATCH_VIDEO_IND, h, 1, 0, &known, sizeof(known)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_SVC_WATCH_IND, 1));
    Event ev = Events(CONFCTRL_E_EVT_SVC_WATCH_IND)[0];
    EXPECT_EQ(h, ev.p1);
    EXPECT_EQ(1u, ev.p2);
    SvcWatchEntry e = entry(ev.body, 0);
    EXPECT_EQ(9u, e.value);
    EXPECT_STREQ("Dan", e.name);
    EXPECT_STREQ("pid-dan", e.participantId);

    // Erin is not there yet: nothing until the update that brings her.
    SvcWatchSiteItem later[2] = {{1, 2, {0, 0}, 0}, {3, 4, {0, 0}, 0}};
    // Dan is known and Erin is not, so this request can be answered in part. The test requires
    // that it is not: Dan's entry waits until Erin's can go with it.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SVC_WATCH_VIDEO_IND, h, 2, 0, later, sizeof(later)));
    // An empty task queued behind the request. When it has run, the worker has already dealt with
    // the request, so the count on the next line is not taken too early.
    OnWorker([] {});
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_SVC_WATCH_IND).size());
    // Brings 3 and 4, the numbers the waiting request still lacks, and this update is what
    // releases it.
    push("pid-erin", "Erin", "3", "4");
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_SVC_WATCH_IND, 2));
    ev = Events(CONFCTRL_E_EVT_SVC_WATCH_IND)[1];
    EXPECT_EQ(2u, ev.p2);
    // The entries follow the order of the request, with Dan first, although he became known long
    // before Erin.
    EXPECT_STREQ("Dan", entry(ev.body, 0).name);
    EXPECT_STREQ("Erin", entry(ev.body, 1).name);
    ConfBasic rec{};
    // The record is copied on the worker thread, so the test does not read it while the worker may
    // be changing it.
    OnWorker([&] { rec = *solvane_GetConfBasicByHandle(h); });
    // Nothing is left waiting once a request has been reported; a leftover would be reported again
    // at a later update.
    EXPECT_EQ(0u, rec.watchRequestCount);
}

}  // namespace

namespace {

// Posts twelve attendees to the worker and checks that the command carries the first ten in their
// order, leaving out the rest.
TEST_F(ChairCommandsTest, ThePriorityListSendsAtMostTenAttendees)
{
    const uint32_t h = Subscribed(Joined());
    std::vector<AttendeePriorityItem> items(12);
    for (uint32_t i = 0; i < items.size(); ++i) {
        items[i].index = i;
        // The numbers run from 5550200 to 5550211, so each one tells which item it came from.
        std::snprintf(items[i].callNumber, sizeof(items[i].callNumber), "55502%02u", i);
        items[i].terminalType = 1;
    }
    // The third argument is the number of items and the last the size in bytes. Both describe all
    // twelve, so the limit of ten is applied by the client and not by the test.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_ATTENDEE_PRIORITY, h, 12, 0, items.data(),
                                            static_cast<uint32_t>(items.size() * sizeof(items[0]))));
    ASSERT_TRUE(control_.WaitForCommand("PRESCREEN", 1, kWait));
    const auto cmd = control_.CommandsOf("PRESCREEN")[0];
    EXPECT_EQ("ConfControl", cmd.action);
    EXPECT_EQ(With(kConfPid, {{"attendeePriorityList", "array"}}), ShapeOf(cmd.data));
    // The command is sent in the client's own name; the attendees stand in the list.
    EXPECT_EQ(kOwnPid, cmd.data["participantID"].asString());
    const Json::Value list = cmd.data["attendeePriorityList"];
    // Checked with ASSERT because item 9 is read next.
    ASSERT_EQ(10u, list.size());
    EXPECT_EQ((Shape{{"callNumber", "string"}, {"terminalType", "integer"}, {"index", "integer"}}),
              ShapeOf(list[9]));
    // The tenth item is the one with index 9, so 5550209 shows that the list was cut at its end
    // and that 5550210 and 5550211 are the ones dropped.
    EXPECT_EQ("5550209", list[9]["callNumber"].asString());
}

}  // namespace
