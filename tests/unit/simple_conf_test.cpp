// The simple conference: the wire form of its description and of the
// creator's join, the application's servers, the answers of both forms, and
// the road a create or book request takes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "confctrl_msg_types.h"
#include "confctrl_types_conf_manage.h"
#include "cfg_reset.h"
#include "mav_cfg.h"
#include "solvane_client_caps.h"
#include "solvane_conf_booking_body.h"
#include "solvane_conf_lifecycle.h"
#include "solvane_create_conf_result.h"
#include "solvane_settings_link.h"
#include "solvane_simple_conf.h"

#include "worker_module_fixture.h"

namespace {

// Member names, in jsoncpp's (sorted) order.
std::vector<std::string> Keys(const Json::Value &v) { return v.getMemberNames(); }

// The last byte is not written, so the destination has to be zeroed beforehand. The descriptions
// built here are.
void Put(char *dst, size_t size, const char *src) { std::strncpy(dst, src, size - 1); }

// A description with a chair, an application attendee and an ordinary one.
struct Description {
    // The basic record points into this array, so both have to live equally long. A copy of the
    // whole description would still point to the attendees of the original.
    CONFCTRL_S_ATTENDEE people[3]{};
    // make_unique zeroes the record, so fields that are not set below are 0 or empty.
    std::unique_ptr<CONFCTRL_S_CONF_BASIC_PARAM> basic = std::make_unique<CONFCTRL_S_CONF_BASIC_PARAM>();

    Description()
    {
        CONFCTRL_S_ATTENDEE &guest = people[0];
        Put(guest.number, sizeof(guest.number), "+100200");
        Put(guest.name, sizeof(guest.name), "Linus");
        Put(guest.accountId, sizeof(guest.accountId), "acc-linus");
        guest.attendeeType = 0;
        guest.isAutoInvite = 1;
        // The chair stands second in the list, so the nickname has to be found by role. Taking the
        // first attendee would give "Linus".
        CONFCTRL_S_ATTENDEE &chair = people[1];
        Put(chair.number, sizeof(chair.number), "+100201");
        Put(chair.userUUID, sizeof(chair.userUUID), "uuid-grace");
        Put(chair.name, sizeof(chair.name), "Grace");
        Put(chair.extendedField, sizeof(chair.extendedField), "{\"desk\":4}");
        chair.role = 1;
        chair.isMute = 1;
        // The appId makes this attendee an application one: it is sent with thirdAccount as its
        // accountId, and without the phone number given here.
        CONFCTRL_S_ATTENDEE &app = people[2];
        Put(app.number, sizeof(app.number), "+100202");
        Put(app.appId, sizeof(app.appId), "app-7");
        Put(app.thirdAccount, sizeof(app.thirdAccount), "third-7");
        Put(app.corpId, sizeof(app.corpId), "corp-7");
        Put(app.name, sizeof(app.name), "Bot");
        app.role = 1;  // a second chair: the nickname is the first one's

        CONFCTRL_S_CONF_BASIC_PARAM &b = *basic;
        Put(b.subject, sizeof(b.subject), "Design review");
        Put(b.vmrID, sizeof(b.vmrID), "vmr-1");
        Put(b.guestPwd, sizeof(b.guestPwd), "guest-secret-77");
        Put(b.ownerID, sizeof(b.ownerID), "owner-1");
        b.language = 1;
        b.mediaTypes = 1 | 2;
        // Several values are deliberately not 0 or 1, to show how each is reduced: a record flag
        // of 5 is sent as 1 and a guest switch of 7 as true, but the automatic mute mode of 2
        // below is sent as false.
        b.recordFlag = 5;
        b.recordType = 2;
        b.vmrFlag = 1;
        b.vmrIdType = 3;
        b.confResType = 4;
        b.simpleConfType = 1;
        b.isGuestFreePwd = 7;
        b.callInRestriction = -1;
        b.isOpenWaitingRoom = 1;
        b.autoMuteMode = 1;
        b.hardTerminalAutoMuteMode = 2;
        b.supportWatermark = 1;
        b.forbiddenScreenShots = 2;  // a switch is on only at 1
        b.supportMultiShare = 1;
        b.enableDataGuardVideo = 1;
        b.attendeeCount = 3;
        // The record only refers to the attendees. Count and pointer belong together, and tests
        // change either one to try an empty list.
        b.attendees = people;
    }
};

// The tests need no running module, only global settings, which are cleared afterwards.
class SimpleConfBody : public ::testing::Test {
protected:
    void TearDown() override
    {
        confctrl_test::ResetGlobalCfg();
        solvane_ResetLinkSettings();
    }
    // Builds the description into an empty object and also checks that simpleConfInfo is the
    // single member added, so that it can share a message with the join members.
    Json::Value Info(const CONFCTRL_S_CONF_BASIC_PARAM &b)
    {
        Json::Value data(Json::objectValue);
        solvane_BuildSimpleConfCreateInfo(&data, &b);
        EXPECT_EQ(std::vector<std::string>{"simpleConfInfo"}, Keys(data));
        return data["simpleConfInfo"];
    }
    Description d;
};

// Whole lists of member names are compared, so a member added by mistake fails as surely as a
// missing one. jsoncpp returns the names sorted, which is why the expected lists are in
// alphabetical order.
TEST_F(SimpleConfBody, DescribesTheConferenceExactly)
{
    Json::Value info = Info(*d.basic);
    EXPECT_EQ((std::vector<std::string>{"attendeeInfo", "confConfigInfo", "confResType", "highResolutionMode",
                                        "isAutoRecord", "isGuestFreePwd", "language", "mediaTypes", "ownerID",
                                        "recordType", "simpleConfType", "subject", "vmrFlag", "vmrID", "vmrIDType"}),
              Keys(info));
    EXPECT_EQ("Design review", info["subject"].asString());
    // Language 1 is sent as en-US. A later test shows an unknown number falling back to zh-CN.
    EXPECT_EQ("en-US", info["language"].asString());
    // The media types are bits: 1 gives Voice and 2 gives Video, joined by a comma.
    EXPECT_EQ("Voice,Video", info["mediaTypes"].asString());
    EXPECT_EQ(1, info["isAutoRecord"].asInt());
    EXPECT_EQ(2, info["recordType"].asInt());
    EXPECT_TRUE(info["isGuestFreePwd"].isBool());
    EXPECT_TRUE(info["isGuestFreePwd"].asBool());
    EXPECT_EQ(3u, info["vmrIDType"].asUInt());
    EXPECT_EQ("owner-1", info["ownerID"].asString());

    const Json::Value &cfg = info["confConfigInfo"];
    EXPECT_EQ((std::vector<std::string>{"callInRestriction", "confExtendProperties", "enableWaitingRoom", "guestPwd",
                                        "isAutoMute", "isHardTerminalAutoMute"}),
              Keys(cfg));
    EXPECT_TRUE(cfg["isAutoMute"].asBool());
    // The hard terminal mode is 2, and only 1 switches it on.
    EXPECT_FALSE(cfg["isHardTerminalAutoMute"].asBool());
    EXPECT_EQ(-1, cfg["callInRestriction"].asInt());
    EXPECT_EQ("guest-secret-77", cfg["guestPwd"].asString());

    // The extended properties go in a fixed order, switches on only at 1.
    const Json::Value &props = cfg["confExtendProperties"];
    // An array of key and value pairs keeps its order, unlike an object, so the position is part
    // of what is sent.
    const std::pair<const char *, bool> want[] = {{"supportWatermark", true},     {"forbiddenScreenShots", false},
                                                  {"supportMultiShare", true},    {"enableDataGuardAudio", false},
                                                  {"enableDataGuardVideo", true}};
    // Has to stop the test on a mismatch, since the loop uses the same index for the five expected
    // entries.
    ASSERT_EQ(5u, props.size());
    for (Json::ArrayIndex i = 0; i < props.size(); ++i) {
        EXPECT_EQ(want[i].first, props[i]["propertyKey"].asString());
        EXPECT_EQ(want[i].second, props[i]["propertyValue"].asBool()) << want[i].first;
    }

    // Attendees in order; the application's is sent by its account.
    const Json::Value &people = info["attendeeInfo"];
    ASSERT_EQ(3u, people.size());
    // Members without a value, such as email and sms here, are still sent. userUUID and
    // extendedField are not: they appear on the chair, who has them, and not on this attendee.
    EXPECT_EQ((std::vector<std::string>{"accountId", "aliasCN", "aliasEN", "email", "inviteMediaType", "isAutoInvite",
                                        "isMute", "name", "phone", "role", "sms", "type"}),
              Keys(people[0]));
    EXPECT_EQ("+100200", people[0]["phone"].asString());
    EXPECT_EQ("normal", people[0]["type"].asString());
    EXPECT_EQ("uuid-grace", people[1]["userUUID"].asString());
    EXPECT_EQ("{\"desk\":4}", people[1]["extendedField"].asString());
    // The application's attendee has a shorter list: it carries appId and corpId, but no phone,
    // type, email, sms or mute state.
    EXPECT_EQ((std::vector<std::string>{"accountId", "aliasCN", "aliasEN", "appId", "corpId", "inviteMediaType",
                                        "isAutoInvite", "name", "role"}),
              Keys(people[2]));
    EXPECT_EQ("third-7", people[2]["accountId"].asString());
}

TEST_F(SimpleConfBody, VoiceOnlyImmediateAndCollaborateForms)
{
    d.basic->simpleConfType = 2;
    // These bits lack the 1 that stood for Voice, and the result is still "Voice" alone. The
    // record settings 5 and 2 of the description are both sent as 0 in this form.
    d.basic->mediaTypes = 2 | 4 | 16;
    d.basic->immediatelyStart = 1;
    // Both mute modes are now 1, so the two false values below come from the immediate start and
    // not from the modes.
    d.basic->hardTerminalAutoMuteMode = 1;
    // An empty guest password leaves the member out instead of sending an empty text.
    d.basic->guestPwd[0] = '\0';
    d.basic->openCustomPara[0] = 'x';
    d.basic->language = 7;
    // The setting adds a sixth property after the five fixed ones, so the earlier positions do not
    // move.
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_COLLABORATE_EXT, 1);
    Json::Value info = Info(*d.basic);
    EXPECT_EQ("Voice", info["mediaTypes"].asString());
    EXPECT_EQ(0, info["isAutoRecord"].asInt());
    EXPECT_EQ(0, info["recordType"].asInt());
    EXPECT_EQ("zh-CN", info["language"].asString());
    EXPECT_EQ("x", info["openCustomPara"].asString());
    const Json::Value &cfg = info["confConfigInfo"];
    EXPECT_FALSE(cfg.isMember("guestPwd"));
    // A conference that starts at once starts unmuted, whatever the modes.
    EXPECT_FALSE(cfg["isAutoMute"].asBool());
    EXPECT_FALSE(cfg["isHardTerminalAutoMute"].asBool());
    const Json::Value &props = cfg["confExtendProperties"];
    ASSERT_EQ(6u, props.size());
    EXPECT_EQ("enableCollaborate", props[5]["propertyKey"].asString());
    EXPECT_TRUE(props[5]["propertyValue"].asBool());

    // Item 3 at 0 takes the collaboration back out.
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_CAP_COLLABORATE, 0);
    // The first setting is still 1, so this shows that both have to allow the collaboration. The
    // property is left out altogether and not sent as false.
    EXPECT_EQ(5u, Info(*d.basic)["confConfigInfo"]["confExtendProperties"].size());
}

TEST_F(SimpleConfBody, AttendeeFlagsOfTheDescription)
{
    // One value is used for all calls. The builder has to replace what it holds, as the sizes of 0
    // further down would not come out if it appended.
    Json::Value out;
    d.basic->isUseServerAutoInvite = 1;
    d.people[0].inviteByUserAgent = 1;
    Put(d.people[0].userAgent, sizeof(d.people[0].userAgent), "desk-phone/2");
    // The last argument marks a point-to-point transfer. Without it no attendee carries the
    // invitation flag, although the first one asks for an automatic invitation and has a user
    // agent.
    solvane_BuildConfManageBasicInfoAttendees(d.basic.get(), &out, 1, 0);
    for (const Json::Value &a : out) {
        EXPECT_FALSE(a.isMember("isAutoInvite"));
        EXPECT_FALSE(a.isMember("userAgent"));
    }
    // A point-to-point transfer invites by user agent all the same.
    solvane_BuildConfManageBasicInfoAttendees(d.basic.get(), &out, 1, 1);
    // Only the attendee with inviteByUserAgent gets the flag and the agent text back. The second
    // one stays without.
    EXPECT_EQ(1, out[0]["isAutoInvite"].asInt());
    EXPECT_EQ("desk-phone/2", out[0]["userAgent"].asString());
    EXPECT_FALSE(out[1].isMember("isAutoInvite"));

    // No attendees still gives an empty array and not a null value, so the member keeps its type
    // on the wire.
    d.basic->attendeeCount = 0;
    solvane_BuildConfManageBasicInfoAttendees(d.basic.get(), &out, 1, 0);
    EXPECT_TRUE(out.isArray());
    EXPECT_EQ(0u, out.size());
    d.basic->attendeeCount = 3;
    // The count says 3 but there is no list, and the builder goes by the pointer before it reads
    // an attendee.
    d.basic->attendees = nullptr;
    solvane_BuildConfManageBasicInfoAttendees(d.basic.get(), &out, 1, 0);
    EXPECT_TRUE(out.isArray());
    EXPECT_EQ(0u, out.size());
}

TEST_F(SimpleConfBody, CreatorJoinMembers)
{
    // The third argument is the user agent text, which the join members pick up below.
    ASSERT_EQ(0u, solvane_SetTokenCache(nullptr, nullptr, "client/9.1", nullptr));
    // The join members are filled from global settings, so each one expected below is set here
    // first.
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_SERVER_MULTIPIC, 3);
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_VIRTUAL_BACKGROUND, 2);
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_PNR, 1);
    const char alias[] = "Zhang";
    // The size includes the terminating NUL, as sizeof of a text array does.
    MavSetGlobalCfg(MAV_CFG_ITEM_ALIAS_CN, alias, sizeof(alias));

    Json::Value data(Json::objectValue);
    // The camera state of -1 has to arrive with its sign.
    solvane_BuildSimpleConfJoinParams(&data, d.basic.get(), -1, 1);
    // No join password, server address, mask or fault list in this set.
    EXPECT_EQ((std::vector<std::string>{"aliasCN", "aliasEN", "cameraState", "clientCapabilities", "enableImAbility",
                                        "enableRtn", "joinType", "mikeState", "nickName", "projectionRole",
                                        "serverCodec", "serverMediaCapList", "serverMultiPic", "supportExtendPayload",
                                        "userAgent"}),
              Keys(data));
    // Two attendees have role 1, and the first of them in list order gives the name.
    EXPECT_EQ("Grace", data["nickName"].asString());
    EXPECT_EQ(dealClientCapabilities(), data["clientCapabilities"].asString());
    EXPECT_EQ(-1, data["cameraState"].asInt());
    EXPECT_TRUE(data["mikeState"].isUInt());
    EXPECT_EQ(3, data["serverMultiPic"].asInt());
    EXPECT_EQ(3, data["serverCodec"].asInt());
    EXPECT_EQ("Zhang", data["aliasCN"].asString());
    // Arrays compare element by element in order, so virtualBackground has to come before pnr. Its
    // setting is 2 and not 1, and it is listed all the same.
    Json::Value caps(Json::arrayValue);
    caps.append("virtualBackground");
    caps.append("pnr");
    EXPECT_EQ(caps, data["serverMediaCapList"]);
    EXPECT_EQ("client/9.1", data["userAgent"].asString());
    char stored[256] = {0};
    // The user agent is found in the configuration too, not only in the join members. The size
    // passed leaves the last byte of the cleared buffer as a NUL.
    MavGetGlobalCfg(MAV_CFG_ITEM_USER_AGENT, stored, sizeof(stored) - 1);
    EXPECT_STREQ("client/9.1", stored);

    // Without a chair there is no nickname.
    d.people[1].role = 0;
    d.people[2].role = 0;
    Json::Value noChair(Json::objectValue);
    solvane_BuildSimpleConfJoinParams(&noChair, d.basic.get(), 0, 0);
    EXPECT_FALSE(noChair.isMember("nickName"));
}

TEST_F(SimpleConfBody, ApplicationServersOnlyFromAnArray)
{
    // Valid JSON that is not an array is accepted but adds nothing, so a return of 0 does not mean
    // that applications was set. Broken and empty texts return -1.
    struct Case {
        const char *text;
        int32_t ret;
        bool applications;
    } cases[] = {
        {"[{\"type\":\"im\",\"addr\":\"im.example\"}]", 0, true},
        {"{\"type\":\"im\"}", 0, false},
        {"[1,", -1, false},
        {"", -1, false},
    };
    for (const Case &c : cases) {
        Json::Value data(Json::objectValue);
        EXPECT_EQ(c.ret, solvane_BuildConfManageAppServers(&data, c.text, std::strlen(c.text) + 1)) << c.text;
        EXPECT_EQ(c.applications, data.isMember("applications")) << c.text;
    }
    Json::Value data(Json::objectValue);
    // A null text has a code of its own and is not treated like the empty one.
    EXPECT_EQ(414100002, solvane_BuildConfManageAppServers(&data, nullptr, 0));
    // A text that fills its field without a NUL is read up to the field.
    char full[8];
    // Eight characters fill the array without room for a NUL. With a length of 7 the reader has to
    // stop after "[1,2,3]"; one more byte would bring in a stray bracket.
    std::memcpy(full, "[1,2,3]]", sizeof(full));
    EXPECT_EQ(0, solvane_BuildConfManageAppServers(&data, full, 7));
    EXPECT_EQ(3u, data["applications"].size());
}

TEST_F(SimpleConfBody, HdClientWhenAnyAttendeeIsFlagged)
{
    EXPECT_EQ(0u, GetIsP2PHd(d.basic.get()));
    // The flag is on the last attendee, so the search has to go through the whole list.
    d.people[2].userAgentFlag = 1;
    EXPECT_EQ(1u, GetIsP2PHd(d.basic.get()));
    // Without a list the answer is 0, even though the count still says 3.
    d.basic->attendees = nullptr;
    EXPECT_EQ(0u, GetIsP2PHd(d.basic.get()));
}

// ---- answers and roads, on the running module

class SimpleConfAnswer : public ModuleFixture {
protected:
    void TearDown() override
    {
        ModuleFixture::TearDown();
        confctrl_test::ResetGlobalCfg();
    }
    // Stores the pending creation that an answer is matched against by handle. An answer uses it
    // up, so each one needs its own.
    void Pending()
    {
        CONFCTRL_S_CREATE_CONF_PARAM req{};
        req.accountId = 12;
        solvane_BuildCreateConfTmpInfo(handle, &req);
    }
    // Keeps only the events with one id, so that others posted along the way do not disturb the
    // counts.
    static std::vector<Event> Of(const std::vector<Event> &all, uint32_t id)
    {
        std::vector<Event> out;
        for (const Event &e : all) {
            if (e.id == id) {
                out.push_back(e);
            }
        }
        return out;
    }
};

// Follows one good answer to both places it ends up in: the result posted to the application and
// the conference record. The conference id, access number and media types have to match in the
// two.
TEST_F(SimpleConfAnswer, SuccessFillsTheResultAndTheRecord)
{
    Pending();
    Json::Value conf;
    conf["conferenceID"] = "123456789";
    conf["accessNumber"] = "+8600";
    conf["subject"] = "Design review";
    // Voice is 1 and HDVideo is 4, so the result and the record both hold 5.
    conf["mediaTypes"] = "Voice,HDVideo";
    conf["confMode"] = "rtc";
    // Any start mode is passed on as given, and with 3 the separate immediate flag becomes 1.
    conf["immediatelyConfStartMode"] = 3;
    conf["concurrentParticipants"] = 50;
    conf["guestJoinUri"] = 7;  // wrong type: left empty
    conf["passwordEntry"][0]["conferenceRole"] = "general";
    conf["passwordEntry"][0]["password"] = "g-pwd";
    // An entry that is not an object is logged and skipped. It stands between the guest's and the
    // chair's, so the loop has to go on after it for the chair password to be found.
    conf["passwordEntry"][1] = "junk";
    conf["passwordEntry"][2]["conferenceRole"] = "chair";
    conf["passwordEntry"][2]["password"] = "c-pwd";
    Json::Value answer;
    answer["confInfo"] = conf;
    EXPECT_EQ(0u, getCreateSimpleConfResult(handle, answer.toStyledString().c_str()));

    auto ev = Of(Drain(), 1026);
    ASSERT_EQ(1u, ev.size());
    // The event carries the conference handle first and the result code second, with 0 for
    // success.
    EXPECT_EQ(handle, ev[0].p1);
    EXPECT_EQ(0u, ev[0].p2);
    ASSERT_EQ(sizeof(CONFCTRL_S_CREATE_CONF_RESULT), ev[0].body.size());
    CONFCTRL_S_CREATE_CONF_RESULT r;
    std::memcpy(&r, ev[0].body.data(), sizeof(r));
    EXPECT_STREQ("123456789", r.conferenceID);
    EXPECT_STREQ("+8600", r.accessNumber);
    EXPECT_STREQ("", r.guestJoinUri);
    EXPECT_STREQ("c-pwd", r.chairPassword);
    EXPECT_STREQ("g-pwd", r.guestPassword);
    EXPECT_EQ(1u, r.hasChairPwd);
    EXPECT_EQ(1u | 4u, r.mediaTypes);
    EXPECT_EQ(1u, r.confMode);
    EXPECT_EQ(3, r.immediatelyConfStartMode);
    EXPECT_EQ(1u, r.isImmediatelyStart);
    EXPECT_EQ(50u, r.concurrentParticipants);
    EXPECT_EQ(1u, r.isSimpleConf);
    EXPECT_STREQ("123456789", record->confId);
    EXPECT_STREQ("+8600", record->accessNumber);
    // The chair password of the answer goes with role 1 for the creator.
    EXPECT_EQ(1u, record->selfRole);
    EXPECT_EQ(1u, record->bIsRtc);
    EXPECT_EQ(5u, record->mediaTypes);
    EXPECT_TRUE(LogHas("passwordEntry data illegal"));
    // The password reaches the application in the event's body but must not appear in a log line.
    EXPECT_FALSE(LogHas("c-pwd"));

    // The pending create is consumed: a second answer is dropped.
    EXPECT_EQ(414100033u, getCreateSimpleConfResult(handle, answer.toStyledString().c_str()));
    EXPECT_TRUE(Of(Drain(), 1026).empty());
}

TEST_F(SimpleConfAnswer, UnreadableAnswersEndInOneFailure)
{
    struct Case {
        const char *text;
        uint32_t code;
    } cases[] = {
        {"not json", 414100026},
        {"[1]", 414100026},
        {"{\"returnCode\":0}", 414100028},
        {"{\"confInfo\":[{\"conferenceID\":\"1\"}]}", 414100028},
        {"{\"confInfo\":\"x\"}", 414100028},
    };
    for (const Case &c : cases) {
        // Every row needs a new pending creation. Without one the answer would be dropped and no
        // event posted.
        Pending();
        EXPECT_EQ(c.code, getCreateSimpleConfResult(handle, c.text)) << c.text;
        auto ev = Of(Drain(), 1026);
        ASSERT_EQ(1u, ev.size()) << c.text;
        EXPECT_EQ(handle, ev[0].p1);
        EXPECT_EQ(c.code, ev[0].p2);
        // A failure is posted without a body, so a receiver must look at the code before reading a
        // result.
        EXPECT_TRUE(ev[0].body.empty());
    }
    // Without the record nothing is posted.
    Pending();
    (void)solvane_DestoryConfBasic(handle);
    // A pending creation alone is not enough. The answer has a confInfo object, so the code comes
    // from the missing record.
    EXPECT_EQ(414100030u, getCreateSimpleConfResult(handle, "{\"confInfo\":{}}"));
    EXPECT_TRUE(Of(Drain(), 1026).empty());
}

TEST_F(SimpleConfAnswer, ReplyFailureOrBadAnswerEndsTheRecordWithoutAJoin)
{
    OprParam op{};
    // 125 is the type under which a create request on the simple road waits, as the test of the
    // roads shows.
    op.oprType = 125;
    op.uiHandle = handle;
    Pending();
    // The code of a failed reply is passed on unchanged as the event's second parameter, and the
    // record is gone when the call returns.
    solvane_OnRecvConfCtrlInfoStartSimpleConf(record, &op, 100000042u, "busy", "{\"returnCode\":42}");
    auto ev = Drain();
    ASSERT_EQ(1u, Of(ev, 1026).size());
    EXPECT_EQ(100000042u, Of(ev, 1026)[0].p2);
    EXPECT_EQ(nullptr, solvane_GetConfBasicByHandle(handle));
    // Nothing of the refused creation stays behind.
    EXPECT_FALSE(solvane_FindCreateConfTmpInfo(handle, nullptr));

    // A success whose conference cannot be read: one failure, no join.
    record = solvane_CreateConfBasic(1);
    // The first half destroyed the old record, so the fixture's handle and the one in the
    // operation both have to follow the new record.
    handle = op.uiHandle = record->uiHandle;
    Pending();
    // The reply reports success and even holds a join answer, but no confInfo. The conference is
    // read first, so the join answer is not used.
    solvane_OnRecvConfCtrlInfoStartSimpleConf(record, &op, 0, "", "{\"joinRtcConfRsp\":{\"conferenceID\":\"1\"}}");
    ev = Drain();
    ASSERT_EQ(1u, Of(ev, 1026).size());
    EXPECT_EQ(414100028u, Of(ev, 1026)[0].p2);
    EXPECT_TRUE(Of(ev, 1109).empty());
    EXPECT_EQ(nullptr, solvane_GetConfBasicByHandle(handle));
}

// This form belongs to no conference record: there is no handle and no pending creation, and the
// event carries the code first and a constant 1 second.
TEST_F(SimpleConfAnswer, CtdAnswers)
{
    struct Case {
        const char *text;
        uint32_t code;
    } cases[] = {
        {"nope", 414100026},
        {"{\"confInfo\":{}}", 414100001},
        {"{\"returnCode\":3,\"returnDesc\":\"full\"}", 100000003},
        {"{\"returnCode\":0,\"confInfo\":[]}", 414100028},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.code, getCreateCtdSimpleConfResult(c.text)) << c.text;
        auto ev = Of(Drain(), 1053);
        ASSERT_EQ(1u, ev.size()) << c.text;
        EXPECT_EQ(c.code, ev[0].p1);
        EXPECT_EQ(1u, ev[0].p2);
        EXPECT_TRUE(ev[0].body.empty());
    }
    // An answer with every kind of value: a text too long for its field, named states that become
    // numbers, and a password list.
    const char *ok =
        "{\"returnCode\":0,\"confInfo\":{\"conferenceID\":\"12345678901234567\",\"subject\":\"Ctd\","
        "\"conferenceState\":\"Paused\",\"mediaTypes\":\"Video\",\"confMode\":\"RTC2\",\"concurrentParticipants\":9,"
        "\"passwordEntry\":[{\"conferenceRole\":\"chair\",\"password\":\"cp\"}]}}";
    EXPECT_EQ(0u, getCreateCtdSimpleConfResult(ok));
    auto ev = Of(Drain(), 1053);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(0u, ev[0].p1);
    EXPECT_EQ(1u, ev[0].p2);
    ASSERT_EQ(sizeof(CONFCTRL_S_CONF_INFO), ev[0].body.size());
    auto info = std::make_unique<CONFCTRL_S_CONF_INFO>();
    std::memcpy(info.get(), ev[0].body.data(), sizeof(*info));
    EXPECT_STREQ("", info->conferenceID);  // longer than 15: not stored cut
    EXPECT_STREQ("Ctd", info->subject);
    // The names are translated to numbers: Paused to 3, Video to 2 and RTC2 to 5.
    EXPECT_EQ(3u, info->conferenceState);
    EXPECT_EQ(2u, info->mediaTypes);
    EXPECT_EQ(5u, info->confMode);
    EXPECT_EQ(9u, info->concurrentParticipants);
    EXPECT_STREQ("cp", info->chairPassword);
}

// Which road a request takes: by configuration items 89, 92 and 115.
TEST_F(SimpleConfAnswer, CreateAndBookRoads)
{
    // A 1 in item 89 or 115 puts both requests on the simple road. Item 92 does so at 1, but at 2
    // only for the ctd booking. The last row has 89 at 1 and 92 at 2, and the create still goes
    // the simple way. A value of -1 counts as off.
    struct Case {
        int32_t item89, item92, item115;
        bool simpleCreate, ctdBook;
    } cases[] = {
        {-1, 0, 0, false, false}, {1, 0, 0, true, true},  {0, 1, 0, true, true},
        {0, 2, 0, false, true},   {0, 0, 1, true, true},  {1, 2, 0, true, true},
    };
    // Both requests are zeroed and used again for each row, so only the configuration decides the
    // road.
    auto create = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
    auto book = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item89 << "/" << c.item92 << "/" << c.item115);
        MavSetGlobalInt32Cfg(89, c.item89);
        MavSetGlobalInt32Cfg(92, c.item92);
        MavSetGlobalInt32Cfg(115, c.item115);
        // A new record gives each row its own handle, and pending creations are looked up by that
        // handle.
        record = solvane_CreateConfBasic(0);
        handle = record->uiHandle;
        uint32_t ret = ProcCreateConf(handle, 0, 0, create.get(), sizeof(*create));
        // No result event means that the request was sent and is waiting. An event here would be
        // an early failure.
        auto ev = Of(Drain(), 1026);
        if (c.simpleCreate) {
            EXPECT_EQ(0u, ret);
            EXPECT_TRUE(ev.empty());
            // The type of the pending operation shows the road: 125 for the simple create and 10
            // for the management link.
            EXPECT_EQ(1u, WssLink::HasPendingOprType(handle, 125));
            EXPECT_TRUE(solvane_FindCreateConfTmpInfo(handle, nullptr));
            EXPECT_NE(nullptr, solvane_GetConfBasicByHandle(handle));
        } else {
            // The management link: the creation waits for its answer there.
            EXPECT_EQ(0u, ret);
            EXPECT_TRUE(ev.empty());
            EXPECT_EQ(1u, WssLink::HasPendingOprType(handle, 10));
            EXPECT_TRUE(solvane_FindCreateConfTmpInfo(handle, nullptr));
            EXPECT_NE(nullptr, solvane_GetConfBasicByHandle(handle));
        }
        book->isCtd = 1;
        // A booking has no conference yet, so it waits under handle 0: as 136 on the simple road
        // and as 11 on the other.
        ret = ProcBookConf(0, 0, 0, book.get(), sizeof(*book));
        auto booked = Of(Drain(), 1053);
        if (c.ctdBook) {
            EXPECT_EQ(0u, ret);
            EXPECT_TRUE(booked.empty());
            EXPECT_EQ(1u, WssLink::HasPendingOprType(0, 136));
        } else {
            EXPECT_EQ(0u, ret);
            EXPECT_TRUE(booked.empty());
            EXPECT_EQ(1u, WssLink::HasPendingOprType(0, 11));
        }
        // Bookings of all rows share handle 0, so the pending ones are cleared before the next
        // row. Otherwise an earlier 136 or 11 would satisfy its check.
        WssLink::ClearAllOprParams();
    }
    // A booking that is not ctd never takes the simple road.
    MavSetGlobalInt32Cfg(89, 1);
    // Item 89 is 1, which sent the ctd bookings the simple way, so the cleared flag alone makes
    // the difference.
    book->isCtd = 0;
    EXPECT_EQ(0u, ProcBookConf(0, 0, 0, book.get(), sizeof(*book)));
    EXPECT_TRUE(Of(Drain(), 1053).empty());
    EXPECT_EQ(1u, WssLink::HasPendingOprType(0, 11));
    // Together with the check above it shows that the request waits on one road and not on both.
    EXPECT_EQ(0u, WssLink::HasPendingOprType(0, 136));
    WssLink::ClearAllOprParams();
}

}  // namespace
