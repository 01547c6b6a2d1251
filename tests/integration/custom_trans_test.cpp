// Custom messages of other participants end to end: the test server relays
// them as the conference server does ("LocalControl", "CUSTOM_TRANS") and
// each kind reaches the application as its event.
#include "join_road_fixture.h"

#include "test_conf_commands.h"

namespace joinroad {
namespace {

// Builds CUSTOM_TRANS messages as another participant would send them, pushes them through the
// test server and checks which events reach the application. A payload object is nested as JSON
// text, while a string goes in unchanged, which lets a test send text that does not parse.
// Messages that must have no effect are followed by a valid ANNOTATION_RESPONSE; its event 1304
// shows that the earlier ones have been handled, which relies on the client taking pushes in
// order.
Json::Value Custom(const std::string &msgId, const Json::Value &msg, const std::string &from = "p-peer",
                   const std::string &confId = kConfId)
{
    Json::Value d(Json::objectValue);
    d["conferenceID"] = confId;
    d["from"] = from;
    d["transType"] = 0;
    d["participants"] = Json::Value(Json::arrayValue);
    d["participants"].append(kOwnPid);
    d["msgType"] = 0;
    d["msgID"] = msgId;
    // A null payload leaves "msg" out altogether instead of sending the text null.
    if (!msg.isNull()) {
        d["msg"] = msg.isString() ? msg.asString() : msg.toStyledString();
    }
    return d;
}

Json::Value Obj(const char *key, int value)
{
    Json::Value o(Json::objectValue);
    o[key] = value;
    return o;
}

class CustomTransTest : public JoinRoadFixture {};

TEST_F(CustomTransTest, EachKindReachesTheApplicationWithItsSender)
{
    const uint32_t handle = Subscribed(Joined());
    struct Case {
        const char *msgId;
        Json::Value msg;
        uint32_t event;
        uint32_t p1;
    };
    // The number in the payload comes back as p1, so a "result" of 3 gives event 1304 with p1 3.
    // An empty object gives 0.
    const Case cases[] = {
        {"ANNOTATION_REQUST", Obj("openAnno", 1), 1198, 1},
        {"ANNOTATION_RESPONSE", Obj("result", 3), 1304, 3},
        {"START_CLOUD_RECORD_REQUEST", Json::Value(Json::objectValue), 1200, 0},
        {"LOCAL_RECORD_PERMISSION_REQUST", Json::Value(Json::objectValue), 1199, 0},
        {"ANSWER_START_CLOUD_RECORD_REQUEST", Obj("answerType", 2), 1202, 2},
        {"ANSWER_LOCAL_RECORD_PERMISSION_REQUEST", Obj("answerType", 1), 1201, 1},
        {"REQUEST_INVITE_INTELLIGNET_ASSISTANT", Json::Value(Json::objectValue), 1320, 0},
        {"ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST", Obj("answerType", 4), 1322, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.msgId);
        ASSERT_TRUE(confctrl_test::PushCommand(control_, "CUSTOM_TRANS", Custom(c.msgId, c.msg)));
        ASSERT_TRUE(WaitEvent(c.event, 1));
        Event e = Events(c.event)[0];
        EXPECT_EQ(e.p1, c.p1);
        // The body has a fixed size with the id at its start. The size is checked apart because
        // EXPECT_STREQ stops at the first zero byte.
        ASSERT_EQ(e.body.size(), 128u);
        EXPECT_STREQ(e.body.c_str(), "p-peer");
    }
    Json::Value echo(Json::objectValue);
    echo["echoParticipantId"] = "p1";
    ASSERT_TRUE(confctrl_test::PushCommand(control_, "CUSTOM_TRANS", Custom("ECHO_DETECTION", echo)));
    ASSERT_TRUE(WaitEvent(1241, 1));
    // Echo detection stands outside the table because p1 is the conference handle here and the
    // body names no sender.
    EXPECT_EQ(Events(1241)[0].p1, handle);
    // The length 3 takes in the terminating zero, so the body must be exactly the id and its
    // terminator.
    EXPECT_EQ(Events(1241)[0].body, std::string("p1", 3));
}

TEST_F(CustomTransTest, MessagesForAnotherConferenceOrWithoutAReadablePayloadAreDropped)
{
    (void)Subscribed(Joined());
    // "[1]" is valid JSON but an array, where a payload has to be an object.
    const Json::Value drops[] = {
        Custom("ANNOTATION_REQUST", Obj("openAnno", 1), "p-peer", "1111111"),  // another conference
        Custom("ANNOTATION_REQUST", Json::Value("[1]")),
        Custom("ANNOTATION_REQUST", Json::Value("not json")),
        Custom("LOCAL_RECORD_PERMISSION_REQUST", Json::Value()),  // no "msg"
        Custom("ANNOTATION_REQUEST", Obj("openAnno", 1)),         // not the word
    };
    for (const Json::Value &d : drops) {
        ASSERT_TRUE(confctrl_test::PushCommand(control_, "CUSTOM_TRANS", d));
    }
    // The last one passes: everything before it has been handled by then.
    ASSERT_TRUE(confctrl_test::PushCommand(control_, "CUSTOM_TRANS",
                                           Custom("ANNOTATION_RESPONSE", Obj("result", 1), "p-last")));
    ASSERT_TRUE(WaitEvent(1304, 1));
    // A count of zero proves something only after the wait above; checked earlier, it could pass
    // because nothing had been handled yet.
    EXPECT_EQ(Events(1198).size(), 0u);
    EXPECT_EQ(Events(1199).size(), 0u);
}

TEST_F(CustomTransTest, AShareFailureFromSomeoneNotInTheConferenceChangesNothing)
{
    const uint32_t handle = Subscribed(Joined());
    OnWorker([handle] {
        ConfBasic *record = solvane_GetConfBasicByHandle(handle);
        // A failed ASSERT inside the lambda leaves only the lambda, and the test itself runs on.
        ASSERT_NE(record, nullptr);
        // Makes the sender the recorded sharer, so its missing entry in the participant list is
        // what must keep the record unchanged.
        std::strcpy(record->acShareParticipantID, "p-ghost");
    });
    ASSERT_TRUE(confctrl_test::PushCommand(control_, "CUSTOM_TRANS",
                                           Custom("START_SHARE_FAILED", Obj("shareStatus", 0), "p-ghost")));
    ASSERT_TRUE(confctrl_test::PushCommand(control_, "CUSTOM_TRANS",
                                           Custom("ANNOTATION_RESPONSE", Obj("result", 1), "p-last")));
    ASSERT_TRUE(WaitEvent(1304, 1));
    OnWorker([handle] {
        EXPECT_STREQ(solvane_GetConfBasicByHandle(handle)->acShareParticipantID, "p-ghost");
    });
}

}  // namespace
}  // namespace joinroad
