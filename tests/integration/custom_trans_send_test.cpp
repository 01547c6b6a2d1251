// Custom requests this client sends end to end: the target chosen among the
// conference's chairman and co-hosts by capability, the message as the
// server receives it, and the results the server's answers produce.
#include "join_road_fixture.h"

#include <thread>

#include "confctrl_api_attendee.h"
#include "confctrl_api_service.h"
#include "confctrl_api_share.h"
#include "confctrl_error.h"

namespace joinroad {
namespace {

// Joins a conference on the test server, pushes a participant list, and then reads back the
// CUSTOM_TRANS commands that the client's calls produce. JoinedAsGuest has to run first, because
// the targets are picked from the list it pushes. Sent finds a command by its msgID; Targets and
// Payload then open its participant list and the message text nested in it. Requests enter by the
// public functions or by CallRow, which takes a message type and a raw body, so a body can be
// given a length that differs from its count.
class CustomTransSendTest : public JoinRoadFixture {
protected:
    // Joined as a guest, with a chairman that can record in the cloud only
    // and a co-host that can record locally and invite the assistant.
    uint32_t JoinedAsGuest(uint32_t ownRole = 0)
    {
        TestConfControl::Answer a;
        a.extra = TestConfControl::JoinAnswerData(kConfId, kOwnPid);
        a.extra["role"] = "0";
        control_.SetAnswer("JOIN_RTC_CONF", a);
        StartLinks();
        const uint32_t handle = Subscribed(Join());
        Json::Value chair = TestConfControl::PinfoMap("Chair", "5550001", false, 1);
        chair["CLIENT_CAPABILITIES"] = "18,20";
        Json::Value cohost = TestConfControl::PinfoMap("Co", "5550002");
        cohost["IS_COHOST"] = "1";
        // A blank and a non-numeric entry stand in this list, and the co-host is still expected to
        // be found capable. It shares no number with the chairman's list, so a request sent to the
        // wrong one shows in its target.
        cohost["CLIENT_CAPABILITIES"] = "7, x,19,35";
        Json::Value items(Json::arrayValue);
        // ownRole reaches the client only here; the join answer says role 0 either way. With 1 the
        // list holds two entries of role 1, this client and p-chair.
        items.append(TestConfControl::ParticipantItem(kOwnPid, TestConfControl::PinfoMap("Ada", "5550000", false, ownRole)));
        items.append(TestConfControl::ParticipantItem("p-chair", chair));
        items.append(TestConfControl::ParticipantItem("p-co", cohost));
        EXPECT_TRUE(control_.PushAction("ParticipantsNotify", TestConfControl::ParticipantsNotify(kConfId, 0, items)));
        // The push is handled on another thread, so the list is polled until all three are in. A
        // request sent earlier could find no target.
        auto end = std::chrono::steady_clock::now() + kWait;
        uint32_t n = 0;
        while (n < 3 && std::chrono::steady_clock::now() < end) {
            // n is captured by reference and read right after, which relies on OnWorker returning
            // only once the lambda has run.
            OnWorker([&] { n = solvane_GetConfBasicByHandle(handle)->status.participantCount; });
            std::this_thread::sleep_for(5ms);
        }
        // ASSERT macros need a void function, so a list that never fills is reported here and the
        // handle is returned all the same.
        EXPECT_EQ(n, 3u);
        return handle;
    }

    confctrl_test::ControlCommand Sent(const std::string &msgId)
    {
        auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            // Returns the first match. A second command with the same msgID has to be read from
            // CommandsOf directly, as the echo test does.
            for (const auto &c : control_.CommandsOf("CUSTOM_TRANS")) {
                if (c.data["msgID"].asString() == msgId) {
                    return c;
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        ADD_FAILURE() << msgId << " not sent";
        return {};
    }

    static Json::Value Payload(const confctrl_test::ControlCommand &c)
    {
        // "msg" is a string that holds JSON of its own, so it takes a second parse.
        Json::Value p;
        EXPECT_TRUE(Json::Reader().parse(c.data["msg"].asString(), p));
        return p;
    }

    static std::vector<std::string> Targets(const confctrl_test::ControlCommand &c)
    {
        std::vector<std::string> out;
        // A missing "participants" gives an empty result, just like an empty list; isMember tells
        // the two apart.
        for (const auto &t : c.data["participants"]) {
            out.push_back(t.asString());
        }
        return out;
    }
};

TEST_F(CustomTransSendTest, RequestsGoToTheCapableChairmanOrCoHostAndAnswersToTheAsker)
{
    const uint32_t handle = JoinedAsGuest();
    AnswerWith("CUSTOM_TRANS", 90000007);  // every request refused: its result comes back
    struct Case {
        uint32_t (*send)(uint32_t);
        const char *msgId;
        const char *target;
        const char *member;
        uint32_t resultEvent;
    };
    // The words are compared letter for letter as they go over the wire, so their spelling must
    // stay. The cloud request uses the same payload member as the local one.
    const Case cases[] = {
        {mav_confctrl_request_local_record_permission, "LOCAL_RECORD_PERMISSION_REQUST", "p-co",
         "requestLocalRecordPermission", 1194},
        {mav_confctrl_request_start_cloud_record, "START_CLOUD_RECORD_REQUEST", "p-chair",
         "requestLocalRecordPermission", 1196},
        {mav_confctrl_request_invite_intelligent_assistant, "REQUEST_INVITE_INTELLIGNET_ASSISTANT", "p-co",
         "requestInviteIntelligentAssistant", 1319},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.msgId);
        ASSERT_EQ(0u, c.send(handle));
        auto cmd = Sent(c.msgId);
        EXPECT_EQ(cmd.action, "ConfControl");
        // Comparing whole lists also fails when a second target is added.
        EXPECT_EQ(Targets(cmd), std::vector<std::string>{c.target});
        EXPECT_EQ(cmd.data["from"].asString(), kOwnPid);
        EXPECT_EQ(cmd.data["conferenceID"].asString(), kConfId);
        EXPECT_EQ(cmd.data["transType"].asInt(), 0);
        Json::Value p = Payload(cmd);
        EXPECT_EQ(p[c.member].asInt(), 1);
        // The sequence stands both in the command and inside its payload text, and the two must
        // agree.
        EXPECT_EQ(p["sequence"].asString(), cmd.sequence);
        ASSERT_TRUE(WaitEvent(c.resultEvent, 1));
        EXPECT_EQ(Events(c.resultEvent)[0].p1, handle);
        EXPECT_NE(Events(c.resultEvent)[0].p2, 0u);
    }

    CONFCTRL_S_CUSTOM_TRANS_ANSWER answer{};
    std::strcpy(answer.participantID, "p-asker");
    answer.answerType = 2;
    // No choice by capability here: p-asker is not in the pushed list and is still the target.
    ASSERT_EQ(0u, mav_confctrl_answer_local_record_permission_request(handle, &answer));
    auto a = Sent("ANSWER_LOCAL_RECORD_PERMISSION_REQUEST");
    EXPECT_EQ(Targets(a), std::vector<std::string>{"p-asker"});
    EXPECT_EQ(Payload(a)["answerType"].asUInt(), 2u);

    ASSERT_EQ(0u, mav_confctrl_resopnse_annotation(handle, 5, "p-sharer"));
    auto r = Sent("ANNOTATION_RESPONSE");
    EXPECT_EQ(r.data["msgType"].asInt(), 1);
    EXPECT_EQ(Payload(r)["result"].asUInt(), 5u);
    ASSERT_TRUE(WaitEvent(1193, 1));
    // The body starts with a uint32_t, so the id is read from behind it.
    EXPECT_STREQ(Events(1193)[0].body.c_str() + sizeof(uint32_t), "p-sharer");

    ASSERT_EQ(0u, mav_confctrl_report_start_share_failed(handle));
    auto s = Sent("START_SHARE_FAILED");
    EXPECT_EQ(s.data["transType"].asInt(), 1);
    EXPECT_FALSE(s.data.isMember("participants"));
    Json::Value sp = Payload(s);
    EXPECT_EQ(sp["shareStatus"].asInt(), 0);
    EXPECT_FALSE(sp.isMember("sequence"));
}

TEST_F(CustomTransSendTest, EchoDetectionListsOnlyTheIdsItsBodyHolds)
{
    (void)JoinedAsGuest();
    // The body is a fixed head followed by id slots of CONFCTRL_ECHO_ID_LEN bytes each: "t1"
    // starts at head plus one slot, whatever the length of "t0".
    const size_t head = offsetof(CONFCTRL_S_ECHO_DETECTION_PARAM, targetIds);
    std::vector<char> buf(head + 3 * CONFCTRL_ECHO_ID_LEN, 0);
    auto *p = reinterpret_cast<CONFCTRL_S_ECHO_DETECTION_PARAM *>(buf.data());
    std::strcpy(p->echoParticipantId, "p-echo");
    for (int i = 0; i < 3; ++i) {
        std::strcpy(buf.data() + head + i * CONFCTRL_ECHO_ID_LEN, ("t" + std::to_string(i)).c_str());
    }
    p->targetCount = 3;
    ASSERT_EQ(0u, CallRow(SOLVANE_E_MSG_TYPE_ECHO_DETECTION, 0, 0, buf.data(), static_cast<uint32_t>(buf.size())));
    auto full = Sent("ECHO_DETECTION");
    EXPECT_EQ(Targets(full), (std::vector<std::string>{"t0", "t1", "t2"}));
    EXPECT_EQ(Payload(full)["echoParticipantId"].asString(), "p-echo");

    // A count past the body is not believed.
    p->targetCount = 50;
    // The length covers two slots while the count says 50, so two ids are expected. "t2" still
    // lies in the buffer, but past the stated length.
    ASSERT_EQ(0u, CallRow(SOLVANE_E_MSG_TYPE_ECHO_DETECTION, 0, 0, buf.data(),
                          static_cast<uint32_t>(head + 2 * CONFCTRL_ECHO_ID_LEN)));
    ASSERT_TRUE(control_.WaitForCommand("CUSTOM_TRANS", 2, kWait));
    EXPECT_EQ(Targets(control_.CommandsOf("CUSTOM_TRANS").back()), (std::vector<std::string>{"t0", "t1"}));
}

TEST_F(CustomTransSendTest, RequestsWithoutAFittingTargetAreRefusedWithTheirReason)
{
    const uint32_t handle = JoinedAsGuest(1);  // this client is the chairman
    EXPECT_EQ(CONFCTRL_ERR_PARTICIPANT, CallRow(SOLVANE_E_MSG_TYPE_REQUEST_START_CLOUD_RECORD, handle, 0, nullptr, 0));
    ASSERT_TRUE(WaitEvent(1197, 1));
    // The event gives its own reason code, different from the CONFCTRL_ERR_PARTICIPANT the call
    // returned.
    EXPECT_EQ(Events(1197)[0].p1, 414100065u);
    EXPECT_EQ(CONFCTRL_ERR_NO_CONF, CallRow(SOLVANE_E_MSG_TYPE_REQUEST_LOCAL_RECORD_PERMISSION, handle + 9, 0, nullptr, 0));
    ASSERT_TRUE(WaitEvent(1195, 1));
    EXPECT_EQ(Events(1195)[0].p1, CONFCTRL_ERR_NO_CONF);
    // One byte, the terminating zero, makes an empty participant id.
    EXPECT_EQ(CONFCTRL_ERR_PARTICIPANT, CallRow(SOLVANE_E_MSG_TYPE_REQUEST_ANNOTATION, handle, 0, "", 1));
    EXPECT_TRUE(control_.CommandsOf("CUSTOM_TRANS").empty());
}

}  // namespace
}  // namespace joinroad
