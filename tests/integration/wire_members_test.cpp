// Whole data objects as the test conference server received them: every
// member a message carries, with its value, and nothing else. A member that
// slips in, goes missing, or carries another member's value (or its sign)
// fails here, not only a member that is read.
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

// Every join's data with the values the test's request gives: distinct
// per member, signed apart from unsigned.
Json::Value JoinAlways()
{
    Json::Value d(Json::objectValue);
    d["conferenceID"] = kConfId;
    d["pwd"] = "guest-pwd-1";
    d["sbcAddress"] = "sbc.example:5061";
    d["nickName"] = "Ada";
    d["userAgent"] = "join-road-test/1.0";
    d["enableImAbility"] = true;
    d["supportExtendPayload"] = true;
    d["stopConflictConf"] = true;
    d["enableRtn"] = false;
    d["isInvited"] = false;
    // The string and msgIndex below carry the same four numbers in two forms. For 26, 29, 31 and
    // 36 the bits set are 25, 28, 30 and 35, which add up to 35735470080. That does not fit in 32
    // bits, hence the 64-bit JSON type.
    d["clientCapabilities"] = "26,29,31,36";
    // Capability n sets bit n - 1.
    d["msgIndex"] = Json::UInt64((1ull << 25) | (1ull << 28) | (1ull << 30) | (1ull << 35));
    // Above the largest signed 32-bit value, 2147483647, so a signed step on the way would turn it
    // into -294967293. The negative cameraState and projectionRole test the reverse: -5 taken as
    // unsigned would arrive as 4294967291.
    d["mikeState"] = 4000000003u;
    d["cameraState"] = -5;
    d["joinType"] = 6;
    d["serverMultiPic"] = 3;  // asked for as 4
    d["serverCodec"] = "enable";
    d["projectionRole"] = -8;
    d["aliasCN"] = "alias-cn-34";
    d["aliasEN"] = "alias-en-35";
    // Nothing in the test's request fills this list, yet the member is expected as an empty array
    // rather than left out.
    d["serverMediaCapList"] = Json::Value(Json::arrayValue);
    d["localAuth"] = 1;  // asked for as 9
    return d;
}

Json::Value With(Json::Value base, const Json::Value &more)
{
    // base is a copy, so the caller's object stays as it was. A name present in both takes its
    // value from more, which is how the random case blanks pwd. A member of base can be replaced
    // this way but not removed.
    for (const std::string &k : more.getMemberNames()) {
        base[k] = more[k];
    }
    return base;
}

Json::Value Members(std::initializer_list<std::pair<const char *, Json::Value>> members)
{
    // Starting from an object value keeps an empty list an empty object instead of null. A name
    // given twice keeps its later value.
    Json::Value d(Json::objectValue);
    for (const auto &m : members) {
        d[m.first] = m.second;
    }
    return d;
}

class WireMembers : public JoinRoadFixture {};

TEST_F(WireMembers, JoinCarriesExactlyItsMembers)
{
    struct Case {
        const char *name;
        bool webinar;
        bool random;
        bool extras;  // nearby node, device id, guest waiting, extension, failed media server
        Json::Value expected;
    };
    Json::Value faults(Json::arrayValue);
    faults.append("mmr-3");
    // The order matters. The extras case changes settings that are not put back until after the
    // loop, so it stands last; a plain join placed after it could carry the optional members as
    // well.
    const Case cases[] = {
        {"a plain join", false, false, false, JoinAlways()},
        {"a join with a random", false, true, false,
         With(JoinAlways(), Members({{"pwd", ""}, {"random", "guest-pwd-1"}}))},
        {"a webinar audience join", true, false, false, JoinAlways()},
        {"every optional member", false, false, true,
         With(JoinAlways(), Members({{"nearbyMediaNodeName", "node-7"},
                                     {"guestWaiting", 1},
                                     {"deviceID", "device-9"},
                                     {"faultMmrList", faults},
                                     {"extendedField", "{\"k\":1}"}}))},
    };
    const char cn[] = "alias-cn-34";
    const char en[] = "alias-en-35";
    // sizeof on the array counts the terminating NUL, so the length passed for the 11 characters
    // of "alias-cn-34" is 12.
    MavSetGlobalCfg(MAV_CFG_ITEM_ALIAS_CN, cn, sizeof(cn));
    MavSetGlobalCfg(MAV_CFG_ITEM_ALIAS_EN, en, sizeof(en));
    AnswerJoin();
    // The webinar join goes out under its own command word, so it gets its own answer, with join
    // data for the same conference and participant.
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
        // Three of the four cases share JOIN_RTC_CONF and the server's record spans the whole
        // test. Waiting for one more than the count taken before the call keeps a case from
        // reading an earlier join: with two already recorded, the last case waits for the third
        // and checks back().
        const size_t before = control_.CommandsOf(word).size();
        CONFCTRL_S_JOIN_CONF_PARAM j{};
        std::strncpy(j.confId, kConfId, sizeof(j.confId) - 1);
        std::strncpy(j.password, "guest-pwd-1", sizeof(j.password) - 1);
        std::strncpy(j.nickName, "Ada", sizeof(j.nickName) - 1);
        std::strncpy(j.sbcAddress, "sbc.example:5061", sizeof(j.sbcAddress) - 1);
        j.useRandom = c.random ? 1 : 0;
        j.isWebinar = c.webinar ? 1 : 0;
        j.stopConflictConf = 1;
        j.mikeState = 4000000003u;
        j.cameraState = -5;
        j.joinType = 6;
        j.serverMultiPic = 4;
        j.serverCodec = 1;
        j.projectionRole = -8;
        j.localAuth = 9;
        ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
        ASSERT_TRUE(control_.WaitForCommand(word, before + 1, kWait));
        const auto sent = control_.CommandsOf(word).back();
        EXPECT_EQ("ConfControl", sent.action);
        EXPECT_EQ(ValueText(c.expected), ValueText(sent.data));
    }
    // Capabilities and the list of failed media servers live outside the fixture object, so they
    // are emptied here, on the worker thread that also set them.
    CONFCTRL_S_CLIENT_CAPABILITIES none{};
    OnWorker([&] {
        solvane_SetClientCapabilities(&none);
        g_vecMmrId.clear();
    });
}

TEST_F(WireMembers, LeaveAndHeartbeatCarryTheCommonDataOnly)
{
    // Set before the join, so that the conference starts with the short period and its first
    // heartbeat comes within kWait.
    solvane_SetRtcHeartbeatPeriodForTest(100);
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    // "Basic " and the record's conference token (this conference runs on
    // the user's token).
    const Json::Value common = Members({{"conferenceID", kConfId},
                                        {"confToken", std::string("Basic ") + kToken},
                                        {"participantID", kOwnPid}});

    ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", 1, kWait));
    // The first heartbeat is taken, as more may have arrived by now at this period.
    const auto hb = control_.CommandsOf("ConfHeartBeat")[0];
    EXPECT_EQ("LocalNotify", hb.action);
    EXPECT_EQ(ValueText(common), ValueText(hb.data));
    EXPECT_FALSE(hb.sequence.empty());

    CONFCTRL_S_LEAVE_CONF_PARAM leave{};
    leave.handle = handle;
    ASSERT_EQ(0u, mav_confctrl_leave_conf(&leave));
    ASSERT_TRUE(control_.WaitForCommand("LeaveConfNotify", 1, kWait));
    const auto left = control_.CommandsOf("LeaveConfNotify")[0];
    EXPECT_EQ("LocalNotify", left.action);
    // The same expected object serves both messages: a leave adds no member, such as a reason, to
    // what a heartbeat carries.
    EXPECT_EQ(ValueText(common), ValueText(left.data));
}

TEST_F(WireMembers, MediaReportsAndTheEndCarryExactlyTheirMembers)
{
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    CONFCTRL_S_JOIN_DEVICE_INFO dev{};
    dev.mute = 1;
    dev.cameraState = 2;
    dev.video = 3;
    dev.audioState = -1;
    dev.enableCollaborate = 4;
    // This one call leads to two commands. JoinConfNotify carries all five values;
    // JoinMmrMediaNotify names the media server and leaves out audioState and enableCollaborate.
    // The values differ from each other so that a swap shows.
    ASSERT_EQ(0u, mav_confctrl_report_joinconf(handle, &dev));
    ASSERT_TRUE(control_.WaitForCommand("JoinConfNotify", 1, kWait));
    ASSERT_TRUE(control_.WaitForCommand("JoinMmrMediaNotify", 1, kWait));
    // The 2 comes back as projectionEndReason in STOPCONF, which carries the conference token but
    // no participantID.
    ASSERT_EQ(0u, mav_confctrl_end_conf(handle, 2));
    ASSERT_TRUE(control_.WaitForCommand("STOPCONF", 1, kWait));

    struct Case {
        const char *word;
        const char *action;
        Json::Value expected;
    };
    const Case cases[] = {
        {"JoinConfNotify", "LocalNotify",
         Members({{"conferenceID", kConfId}, {"participantID", kOwnPid}, {"mute", 1}, {"cameraState", 2},
                  {"video", 3}, {"audioState", -1}, {"enableCollaborate", 4}})},
        {"JoinMmrMediaNotify", "LocalNotify",
         Members({{"conferenceID", kConfId}, {"participantID", kOwnPid}, {"mmrID", "mmr-1"}, {"mute", 1},
                  {"cameraState", 2}, {"video", 3}})},
        {"STOPCONF", "ConfControl",
         Members({{"conferenceID", kConfId}, {"confToken", std::string("Basic ") + kToken},
                  {"projectionEndReason", 2}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const auto sent = control_.CommandsOf(c.word)[0];
        EXPECT_EQ(c.action, sent.action);
        EXPECT_EQ(ValueText(c.expected), ValueText(sent.data));
    }
}

}  // namespace
