// Whole data objects as the test conference server received them: every
// member a message carries, with its JSON kind, and nothing else. A member
// that slips in (or goes missing) fails here, not only a member that is
// read.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "join_road_fixture.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "solvane_client_caps.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_lifecycle.h"
#include "solvane_settings_link.h"
#include "json_kind.h"

namespace {

using namespace joinroad;

// The members every join carries.
const Shape kJoinAlways = {
    {"conferenceID", "string"},      {"sbcAddress", "string"},       {"nickName", "string"},
    {"userAgent", "string"},         {"enableImAbility", "bool"},    {"supportExtendPayload", "bool"},
    {"stopConflictConf", "bool"},    {"enableRtn", "bool"},          {"isInvited", "bool"},
    {"clientCapabilities", "string"}, {"msgIndex", "integer"},       {"mikeState", "integer"},
    {"cameraState", "integer"},      {"joinType", "integer"},        {"serverMultiPic", "integer"},
    {"serverCodec", "string"},       {"projectionRole", "integer"},  {"aliasCN", "string"},
    {"aliasEN", "string"},           {"serverMediaCapList", "array"}, {"localAuth", "integer"},
};

Shape With(Shape base, const Shape &more)
{
    for (const auto &kv : more) {
        base[kv.first] = kv.second;
    }
    return base;
}

class WireMembers : public JoinRoadFixture {};

TEST_F(WireMembers, JoinCarriesExactlyItsMembers)
{
    struct Case {
        const char *name;
        bool webinar;
        bool random;
        bool extras;  // nearby node, device id, guest waiting, extension, failed media server
        Shape expected;
    };
    const Case cases[] = {
        {"a plain join", false, false, false, With(kJoinAlways, {{"pwd", "string"}})},
        {"a join with a random", false, true, false, With(kJoinAlways, {{"pwd", "string"}, {"random", "string"}})},
        {"a webinar audience join", true, false, false, With(kJoinAlways, {{"pwd", "string"}})},
        {"every optional member", false, false, true,
         With(kJoinAlways, {{"pwd", "string"},
                            {"nearbyMediaNodeName", "string"},
                            {"guestWaiting", "integer"},
                            {"deviceID", "string"},
                            {"faultMmrList", "array"},
                            {"extendedField", "string"}})},
    };
    AnswerJoin();
    TestConfControl::Answer webinar;
    webinar.extra = TestConfControl::JoinAnswerData(kConfId, kOwnPid);
    control_.SetAnswer("JOIN_LIVE_WEBINAR", webinar);
    StartLinks();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.extras) {
            CONFCTRL_S_CLIENT_CAPABILITIES caps{};
            caps.isSupportGuestWaiting = 1;
            const char ext[] = "{\"k\":1}";
            MavSetGlobalCfg(MAV_CFG_ITEM_EXTENDED_FIELD, ext, sizeof(ext));
            OnWorker([&] {
                solvane_SetClientCapabilities(&caps);
                (void)solvane_SetNearbyMediaNodeName("node-7");
                (void)solvane_SetTokenCache(nullptr, nullptr, nullptr, "device-9");
                MmrFaultEntry fault{};
                fault.failedTime = DRAV_GetSystemTime() / 1000u;
                std::strncpy(fault.mmrId, "mmr-3", sizeof(fault.mmrId) - 1);
                solvane_AddInvalidMmrID(fault);
            });
        }
        const char *word = c.webinar ? "JOIN_LIVE_WEBINAR" : "JOIN_RTC_CONF";
        const size_t before = control_.CommandsOf(word).size();
        CONFCTRL_S_JOIN_CONF_PARAM j{};
        std::strncpy(j.confId, kConfId, sizeof(j.confId) - 1);
        std::strncpy(j.password, "guest-pwd-1", sizeof(j.password) - 1);
        std::strncpy(j.nickName, "Ada", sizeof(j.nickName) - 1);
        j.useRandom = c.random ? 1 : 0;
        j.isWebinar = c.webinar ? 1 : 0;
        ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
        ASSERT_TRUE(control_.WaitForCommand(word, before + 1, kWait));
        const auto sent = control_.CommandsOf(word).back();
        EXPECT_EQ("ConfControl", sent.action);
        EXPECT_EQ(c.expected, ShapeOf(sent.data));
        EXPECT_EQ(kConfId, sent.data["conferenceID"].asString());
    }
    CONFCTRL_S_CLIENT_CAPABILITIES none{};
    OnWorker([&] {
        solvane_SetClientCapabilities(&none);
        g_vecMmrId.clear();
    });
}

TEST_F(WireMembers, LeaveAndHeartbeatCarryTheCommonDataOnly)
{
    solvane_SetRtcHeartbeatPeriodForTest(100);
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    const Shape common = {{"conferenceID", "string"}, {"confToken", "string"}, {"participantID", "string"}};

    ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", 1, kWait));
    const auto hb = control_.CommandsOf("ConfHeartBeat")[0];
    EXPECT_EQ("LocalNotify", hb.action);
    EXPECT_EQ(common, ShapeOf(hb.data));
    EXPECT_EQ(kOwnPid, hb.data["participantID"].asString());
    EXPECT_FALSE(hb.sequence.empty());

    CONFCTRL_S_LEAVE_CONF_PARAM leave{};
    leave.handle = handle;
    ASSERT_EQ(0u, mav_confctrl_leave_conf(&leave));
    ASSERT_TRUE(control_.WaitForCommand("LeaveConfNotify", 1, kWait));
    const auto left = control_.CommandsOf("LeaveConfNotify")[0];
    EXPECT_EQ("LocalNotify", left.action);
    EXPECT_EQ(common, ShapeOf(left.data));
    EXPECT_EQ(kOwnPid, left.data["participantID"].asString());
}

TEST_F(WireMembers, MediaReportsAndTheEndCarryExactlyTheirMembers)
{
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    CONFCTRL_S_JOIN_DEVICE_INFO dev{};
    dev.audioState = -1;
    ASSERT_EQ(0u, mav_confctrl_report_joinconf(handle, &dev));
    ASSERT_TRUE(control_.WaitForCommand("JoinConfNotify", 1, kWait));
    ASSERT_TRUE(control_.WaitForCommand("JoinMmrMediaNotify", 1, kWait));
    ASSERT_EQ(0u, mav_confctrl_end_conf(handle, 2));
    ASSERT_TRUE(control_.WaitForCommand("STOPCONF", 1, kWait));

    struct Case {
        const char *word;
        const char *action;
        Shape expected;
    };
    const Case cases[] = {
        {"JoinConfNotify", "LocalNotify",
         {{"conferenceID", "string"}, {"participantID", "string"}, {"mute", "integer"}, {"cameraState", "integer"},
          {"video", "integer"}, {"audioState", "integer"}, {"enableCollaborate", "integer"}}},
        {"JoinMmrMediaNotify", "LocalNotify",
         {{"conferenceID", "string"}, {"participantID", "string"}, {"mmrID", "string"}, {"mute", "integer"},
          {"cameraState", "integer"}, {"video", "integer"}}},
        {"STOPCONF", "ConfControl",
         {{"conferenceID", "string"}, {"confToken", "string"}, {"projectionEndReason", "integer"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const auto sent = control_.CommandsOf(c.word)[0];
        EXPECT_EQ(c.action, sent.action);
        EXPECT_EQ(c.expected, ShapeOf(sent.data));
    }
}

}  // namespace
