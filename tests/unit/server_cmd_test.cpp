// Commands of the chair and the server read through the router with a real
// conference record: which words are obeyed for which conference and
// participant, what a wrong-typed or out-of-range member leads to, the
// hang-up's end codes and the client configuration the server pushes.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "cfg_reset.h"
#include "confctrl_events.h"
#include "confctrl_types_server_cmd.h"
#include "mav_cfg.h"
#include "solvane_conf_server_cmd.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "solvane_notify_router.h"
#include "solvane_server_cmd.h"
#include "worker_module_fixture.h"

namespace {

// The conference the record belongs to. Ids are compared without regard to case: a row below sends
// "CF4455667" and is obeyed.
constexpr const char *kConf = "cf4455667";
constexpr const char *kPid = "pid-me";

// Builds a command as the server sends it. "data" is a string that itself holds JSON text, so the
// writer escapes it here and the receiver parses twice.
std::string Text(const std::string &type, const std::string &data)
{
    Json::Value m(Json::objectValue);
    m["action"] = "LocalControl";
    m["type"] = type;
    m["data"] = data;
    Json::StreamWriterBuilder b;
    // An empty indentation makes jsoncpp write the message on one line.
    b["indentation"] = "";
    return Json::writeString(b, m);
}

// Gives the conference record known ids that commands can be matched against. Check returns only
// the verdict of the door check, while Route sends the message all the way and returns the events
// it caused. The configuration is cleared on both sides of a test because pushed settings are
// global and outlive the record.
class ServerCmdUnitTest : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, before the record's ids are written.
        ModuleFixture::SetUp();
        confctrl_test::ResetGlobalCfg();
        std::strcpy(record->confId, kConf);
        std::strcpy(record->participantId, kPid);
    }
    void TearDown() override
    {
        ModuleFixture::TearDown();
        confctrl_test::ResetGlobalCfg();
    }
    // The parser's result is ignored so that unreadable messages reach the check as well. It has
    // to drop them itself, as the "[1]" and "not json" rows expect.
    uint32_t Check(const std::string &text)
    {
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        return solvane_CheckCmd(record, &msg);
    }
    // Goes through the router, so a command dropped at the door and one whose handler refused its
    // members both come back as an empty list.
    std::vector<Event> Route(const std::string &text)
    {
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        solvane_OnWebSocketMsgRecord(record, &msg);
        return Drain();
    }
};

TEST_F(ServerCmdUnitTest, EveryWordIsCheckedAgainstWhatItCanName)
{
    // These are member lists without braces. The rows add the braces, which leaves room for
    // further members.
    const std::string own = std::string(R"("conferenceID":")") + kConf + R"(","participantID":")" + kPid + R"(")";
    const std::string other = R"("conferenceID":"cf0000001","participantID":"pid-me")";
    const std::string stranger = std::string(R"("conferenceID":")") + kConf + R"(","participantID":"pid-x")";
    const std::string confOnly = std::string(R"("conferenceID":")") + kConf + R"(")";
    struct Row {
        const char *word;
        std::string data;
        uint32_t want;  // 0 obeyed, 1 dropped
    };
    // Words fall into groups by what they must name. Some need this conference and nothing more,
    // some also refuse a foreign participant id when one is given, and the fully checked ones need
    // both. So VIDEO with the conference alone is dropped, while REJOIN_CONF with the same data is
    // obeyed. An unknown word gets the full check, and JoinData is judged by the ids inside
    // dataConfParam.
    const Row rows[] = {
        // Words once taken unchecked now need this conference.
        {"MUTEALL", "{" + other + "}", 1},
        {"MUTEALL", "{" + confOnly + "}", 0},
        {"MUTEALL", R"({"isMute":1})", 1},
        {"REJOIN_CONF", "{" + other + "}", 1},
        {"SETCIENTCONFIG", "{" + other + "}", 1},
        {"MEDIA_STATUS", "{" + other + "}", 1},
        {"CUSTOM_TRANS", "{" + other + "}", 1},
        {"IvrPlayNotify", "{" + other + "}", 1},
        {"INVITE_SHARE", "{" + other + "}", 1},
        {"TRANSFER_SHARE_STATUS", "{" + other + "}", 1},
        {"TRANSFER_SHARE_STATUS", "{" + confOnly + "}", 0},
        // Aimed at this client: a participant id, when given, is its own.
        {"INVITE_SHARE", "{" + stranger + "}", 1},
        {"REJOIN_CONF", "{" + confOnly + "}", 0},
        {"SWITCHCONFMEDIANET_V3", R"({"conferenceID":"CF4455667"})", 0},
        // Participant ids naming whoever answered are not this client's.
        {"ANSWER_SHARE", "{" + stranger + "}", 0},
        {"ANSWER_MUTE", "{" + stranger + "}", 0},
        // Fully checked words, VIDEO among them.
        {"VIDEO", "{" + confOnly + "}", 1},
        {"VIDEO", "{" + stranger + "}", 1},
        {"VIDEO", "{" + own + "}", 0},
        {"MUTE", std::string(R"({"conferenceID":")") + kConf + R"(","participantID":"allParticipant"})", 0},
        // "conferenceID" is read after "confId".
        {"MUTE", std::string(R"({"confId":")") + kConf + R"(","conferenceID":"cf0000001","participantID":"pid-me"})", 1},
        {"JoinData", R"({"conferenceID":"cf0000001","participantID":"pid-x","dataConfParam":{"confId":"cf4455667","participantID":"pid-me"}})", 0},
        {"NO_SUCH_WORD", "{" + confOnly + "}", 1},
        {"NO_SUCH_WORD", "{" + own + "}", 0},
        // An invitation names its own conference; its hang-up this one.
        {"INVITETOJOIN", R"({"optType":0,"conferenceID":"cf0000001"})", 0},
        {"INVITETOJOIN", R"({"optType":0})", 1},
        {"INVITETOJOIN", R"({"optType":1,"conferenceID":"cf0000001"})", 1},
        {"INVITETOJOIN", R"({"optType":1})", 1},
        {"INVITETOJOIN", std::string(R"({"optType":1,"conferenceID":")") + kConf + R"("})", 0},
        {"MUTE", "[1]", 1},
        {"MUTE", "not json", 1},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.want, Check(Text(r.word, r.data))) << r.word << " " << r.data;
    }
    // "data" as an object or "type" as a number is no command.
    EXPECT_EQ(1u, Check(R"({"action":"LocalControl","type":"MUTE","data":{"isMute":1}})"));
    // A type that is not a text cannot be matched to a word, so the message is dropped although
    // its data is valid JSON.
    EXPECT_EQ(1u, Check(R"({"action":"LocalControl","type":7,"data":"{}"})"));
}

// A wrong-typed member either stops the command or reads as its default, depending on the word.
// Each row sends one such member and expects no event, or exactly one with the given first
// parameter.
TEST_F(ServerCmdUnitTest, WrongTypedMembersPostNothingAndDefaultsApply)
{
    record->bIsRtc = 1;
    const std::string ids = std::string(R"("conferenceID":")") + kConf + R"(","participantID":")" + kPid + R"(")";
    struct Row {
        const char *word;
        std::string members;
        int event;  // -1: nothing posted
        uint32_t p1;
    };
    // 4294967296 is one more than 32 bits hold, so it is no value for isMute. A breakout type sent
    // as the text "0" falls back to 0 and still posts the stop. Bandwidths have to be texts: the
    // number 8000 is ignored, 4095 is too small, and " 4096kbit" is read as 4096 because leading
    // blanks and trailing letters do not matter there.
    const Row rows[] = {
        {"MUTE", R"("isMute":-1)", -1, 0},
        {"MUTE", R"("isMute":"1")", -1, 0},
        {"MUTE", R"("isMute":4294967296)", -1, 0},
        {"MUTEALL", R"("isMute":-1)", -1, 0},
        {"MUTEALL", R"("isMute":true)", -1, 0},
        {"ROLESWITCHOVER", R"("role":1.5)", -1, 0},
        {"INVITE_SHARE", R"("share":null)", -1, 0},
        {"ANSWER_SHARE", R"("rejectReason":2)", -1, 0},
        {"ANSWER_MUTE", R"("answer":0)", -1, 0},
        {"ANSWER_VIDEO", R"("answer":"1")", -1, 0},
        {"VIDEO", R"("status":1)", CONFCTRL_E_EVT_INVITE_OPEN_CAMERA, 0},
        {"VIDEO", R"("status":-1)", -1, 0},
        {"START_BREAKOUT", R"("breakoutType":1)", -1, 0},
        {"START_BREAKOUT", R"("breakoutType":"0")", CONFCTRL_E_EVT_CONFCTRL_BC_STOPPED, 0},
        {"INVITETOJOIN", R"("optType":"x")", -1, 0},
        {"INVITETOJOIN", R"("optType":-3)", -1, 0},
        {"INVITETOJOIN", R"("optType":7)", -1, 0},
        {"MEDIA_STATUS", R"("msg":"")", -1, 0},
        {"MEDIA_STATUS", R"("msg":"[1,2]")", -1, 0},
        {"SWITCHCONFMEDIANET_V3", R"("mediaNet":7)", CONFCTRL_E_EVT_CONFCTRL_MEDIA_NET_NOTIFY, 0},
        {"SETCIENTCONFIG", R"("confExtendConfig":"{\"adjustAppVideoMaxRecvBw\":8000}")", -1, 0},
        {"SETCIENTCONFIG", R"("confExtendConfig":"{\"adjustAppVideoMaxRecvBw\":\"4095\"}")", -1, 0},
        {"SETCIENTCONFIG", R"("confExtendConfig":"{\"adjustAppVideoMaxRecvBw\":\" 4096kbit\"}")",
         CONFCTRL_E_EVT_VIDEO_MAX_RECV_BANDWIDTH_NOTIFY, 4096},
        {"SETCIENTCONFIG", R"("confExtendConfig":"{\"adjustAppDataMaxRecvBw\":\"99999999999\"}")", -1, 0},
        {"SETCIENTCONFIG", R"("confExtendConfig":"{\"adjustAppDataMaxRecvBw\":\"8192\"}")",
         CONFCTRL_E_EVT_DATA_MAX_RECV_BANDWIDTH_NOTIFY, 8192},
    };
    for (const Row &r : rows) {
        // The valid ids go in front of the member under test, so the message passes the door check
        // and an empty result can only come from that member.
        auto ev = Route(Text(r.word, "{" + ids + "," + r.members + "}"));
        if (r.event < 0) {
            EXPECT_TRUE(ev.empty()) << r.word << " " << r.members;
        } else {
            ASSERT_EQ(1u, ev.size()) << r.word << " " << r.members;
            // The expected event is kept as a signed number so that -1 can stand for none, hence
            // the cast.
            EXPECT_EQ(static_cast<uint32_t>(r.event), ev[0].id);
            EXPECT_EQ(r.p1, ev[0].p1) << r.word << " " << r.members;
        }
    }
    // The rows for INVITETOJOIN matter most here, since optType 1 is the hang-up: "x", -3 and 7
    // must not be taken for it.
    EXPECT_EQ(record->uiHandle, handle);  // nothing ended the conference

    // A 20-character announcement does not fit: posted without it.
    auto ev = Route(Text("IvrPlayNotify", "{" + ids + R"(,"uri_v2":"abcdefghijklmnopqrst","timeLimit":-4})"));
    ASSERT_EQ(1u, ev.size());
    CONFCTRL_S_IVR_PLAY_INFO ivr{};
    // The size is checked before the copy, because the body is read back as a plain copy of the
    // structure.
    ASSERT_EQ(sizeof(ivr), ev[0].body.size());
    std::memcpy(&ivr, ev[0].body.data(), sizeof(ivr));
    EXPECT_STREQ("", ivr.uri);
    // A negative time limit is replaced by the default of 35, and the announcement is still
    // posted.
    EXPECT_EQ(35u, ivr.timeLimit);
    EXPECT_TRUE(LogHas("uri length error"));
    // The mute type is matched exactly.
    ev = Route(Text("MUTE", "{" + ids + R"(,"isMute":0,"muteType":"mute"})"));
    ASSERT_EQ(1u, ev.size());
    // "mute" does not match exactly, so the type stays 0. The field is read out of the event's
    // bytes by its offset.
    EXPECT_EQ(0u, U32At(ev[0], offsetof(CONFCTRL_S_MUTE_IND, muteType)));
}

TEST_F(ServerCmdUnitTest, RejoinForAnotherConferenceSwitchesNothing)
{
    // The old server id is the value to watch: it would be overwritten with "mmr-new" if the
    // command were obeyed.
    std::strcpy(record->curMmr.mmrId, "mmr-old");
    const std::string data = std::string(R"({"confId":")") + kConf +
                             R"(","conferenceID":"cf0000001","signatureInfo":{"mmrID":"mmr-new"}})";
    // Checked at the door...
    EXPECT_TRUE(Route(Text("REJOIN_CONF", data)).empty());
    // ...and by the handler itself.
    Json::Value d;
    // The handler is called directly with data that names another conference, so it has to refuse
    // without the door check in front of it. The data sent through the router also carries this
    // conference in confId, but conferenceID is read later and decides.
    ASSERT_TRUE(SafeParseJson(R"({"conferenceID":"cf0000001","signatureInfo":{"mmrID":"mmr-new"}})", &d));
    solvane_OnMMRMediaRejoinConf(record, d);
    EXPECT_TRUE(Drain().empty());
    EXPECT_STREQ("mmr-old", record->curMmr.mmrId);
    // The rejoin signature is written by a rejoin that goes through. Reading the default of 0
    // shows that it was not set.
    EXPECT_EQ(0, MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_REJOIN_SIGNATURE, 0));
}

// The reason is first compared with fixed texts and then read as a number. A text that is neither
// gives 0.
TEST(HangUpReasonCode, FixedTextsNumbersAndOverflow)
{
    struct Row {
        const char *reason;
        uint32_t want;
    };
    // A number below 100000000 gets that amount added, so 12345 becomes 100012345, and one from
    // there upward is kept. Fixed texts match exactly, so "Chair hungup" with a capital gives 0.
    // "-1" wraps to 4294967295, but a value that does not fit 32 bits, such as 4294967296, gives 0
    // and is not cut down.
    const Row rows[] = {
        {"chair hungup", 414100043u},
        {"FORCE_STOP_CONFLICT_CONF", 414100044u},
        {"stop conf hungup", 414100044u},
        {"terminal not support forbidden screenshots", 414100091u},
        {"Chair hungup", 0u},
        {"12345", 100012345u},
        {"99999999 trailing", 199999999u},
        {"100000000", 100000000u},
        {"1110760277", 1110760277u},
        {"4294967295", 4294967295u},
        {"-1", 4294967295u},
        {"4294967296", 0u},
        {"99999999999999999999999", 0u},
        {"-99999999999999999999999", 0u},
        {"no number", 0u},
        {"", 0u},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.want, solvane_HangUpReasonCode(r.reason)) << r.reason;
    }
}

TEST_F(ServerCmdUnitTest, ClientConfigurationStoresOnlyValuesThatConverted)
{
    // Calls the handler directly, without the router's checks. The row is parsed and written again
    // because confExtendConfig has to be a string holding JSON.
    auto push = [&](const std::string &cfg) {
        Json::Value inner;
        // Catches a typing error in a row, which would otherwise look like a setting that was
        // refused.
        EXPECT_TRUE(SafeParseJson(cfg.c_str(), &inner));
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        Json::Value data(Json::objectValue);
        data["confExtendConfig"] = Json::writeString(b, inner);
        solvane_OnRecvSetClientConfigNotify(data);
        return Drain();
    };
    struct Row {
        const char *cfg;
        uint32_t item;
        int32_t want;  // the item afterwards (-7: left unset)
    };
    // A text has to convert completely, so "12x" leaves the item unset. The bitrate ratios take a
    // negative such as -20. The auxiliary bandwidth has limits: 2047 is refused, while 8192 is
    // accepted and stored as 8000. The padded 4096 is refused for its length and not its value.
    const Row rows[] = {
        {R"({"maxEncodeBitrateRatioH264":"15"})", MAV_CFG_ITEM_BITRATE_RATIO_H264, 15},
        {R"({"maxEncodeBitrateRatioH264":"12x"})", MAV_CFG_ITEM_BITRATE_RATIO_H264, -7},
        {R"({"maxEncodeBitrateRatioH265":"99999999999"})", MAV_CFG_ITEM_BITRATE_RATIO_H265, -7},
        {R"({"maxEncodeBitrateRatioH265":"x"})", MAV_CFG_ITEM_BITRATE_RATIO_H265, -7},
        {R"({"maxEncodeBitrateRatioH265":"-20"})", MAV_CFG_ITEM_BITRATE_RATIO_H265, -20},
        {R"({"auxMaxBwe":"8192"})", MAV_CFG_ITEM_AUX_MAX_BWE, 8000},
        {R"({"auxMaxBwe":"2047"})", MAV_CFG_ITEM_AUX_MAX_BWE, -7},
        {R"({"auxMaxBwe":"-3000"})", MAV_CFG_ITEM_AUX_MAX_BWE, -7},
        {R"({"auxMaxBwe":"abc"})", MAV_CFG_ITEM_AUX_MAX_BWE, -7},
        {R"({"auxMaxBwe":"0000000000004096"})", MAV_CFG_ITEM_AUX_MAX_BWE, -7},  // 16 characters
        {R"({"clearAndSmoothMode":"99999999999"})", MAV_CFG_ITEM_CLEAR_SMOOTH_MODE, -7},
    };
    for (const Row &r : rows) {
        // Several rows share an item, so it is cleared each time and a value from the row before
        // cannot pass. The default of -7 keeps "unset" apart from a stored 0.
        confctrl_test::ResetGlobalCfg();
        (void)push(r.cfg);
        EXPECT_EQ(r.want, MavGetGlobalInt32CfgWithDefVal(r.item, -7)) << r.cfg;
    }
    EXPECT_TRUE(LogHas("strtol error:12x"));

    // The mode is reported only when it changes.
    confctrl_test::ResetGlobalCfg();
    // Starting from a cleared configuration makes the first push a change, and the event carries
    // the new mode. The second push finds 1 already stored and posts nothing.
    auto ev = push(R"({"clearAndSmoothMode":"1"})");
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(static_cast<uint32_t>(CONFCTRL_E_EVT_CLEAR_AND_SMOOTH_CHANGE_NOTIFY), ev[0].id);
    EXPECT_EQ(1u, ev[0].p1);
    EXPECT_TRUE(push(R"({"clearAndSmoothMode":"1"})").empty());
}

}  // namespace
