// The conference description of create, book and modify requests, the ctd
// booking's fixed one and the recurrence, as the management service reads
// them; and the management link's own pieces: its agent in the URL, no start
// without a server, and the probe results it takes or ignores.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <json/json.h>

#include "cfg_reset.h"
#include "confctrl_types_conf_manage.h"
#include "mav_cfg.h"
#include "solvane_conf_booking_body.h"
#include "worker_module_fixture.h"
#include "wss_link_conf_mang.h"

namespace {

// Copies at most size - 1 bytes and writes no terminator of its own when src fills them, so dst
// must already be zeroed. The callers here see to that with memset or an empty initializer. A size
// of 0 would wrap around and lift the limit.
void Put(char *dst, size_t size, const char *src) { std::strncpy(dst, src, size - 1); }

// One table row: set changes an all-zero parameter block, the three flags go to the builder in the
// order they are declared, and check inspects the resulting JSON.
struct BodyCase {
    const char *name;
    std::function<void(CONFCTRL_S_CONF_BASIC_PARAM &)> set;
    uint8_t create, p2p, cycle;
    std::function<void(const Json::Value &)> check;
};

// The const reference matters: reading an absent key through it yields a null value, where a
// non-const read would insert the key and alter the document being checked.
const Json::Value &Cfg(const Json::Value &d) { return d["confConfigInfo"]; }

// Scans the property array for the key and ignores the value. If the array is absent the loop runs
// zero times and the answer is false.
bool HasProperty(const Json::Value &d, const std::string &key)
{
    for (const auto &p : Cfg(d)["confExtendProperties"]) {
        if (p["propertyKey"].asString() == key) {
            return true;
        }
    }
    return false;
}

TEST(ConfManageBody, DescriptionMembersFollowTheirRules)
{
    const BodyCase cases[] = {
        {"prompts", [](auto &b) { b.enterPrompt = 2; b.leavePrompt = 2; }, 0, 0, 0,
         [](const Json::Value &d) {
             // The two prompts are not sent alike: 2 goes out as -2 for entering but stays 2 for
             // leaving.
             EXPECT_EQ(-2, d["enterPrompt"].asInt());
             EXPECT_EQ(2, d["leavePrompt"].asInt());
         }},
        {"prompts out of range", [](auto &b) { b.enterPrompt = 5; b.leavePrompt = 0; }, 0, 0, 0,
         [](const Json::Value &d) {
             // Neither 5 nor 0 is sent; the member is left out rather than clamped to a valid
             // value.
             EXPECT_FALSE(d.isMember("enterPrompt"));
             EXPECT_FALSE(d.isMember("leavePrompt"));
         }},
        {"language and time zone defaults", [](auto &b) { b.language = 7; }, 0, 0, 0,
         [](const Json::Value &d) {
             // Language 7 falls back to zh-CN, and the zeroed time zone becomes 56.
             EXPECT_EQ("zh-CN", d["language"].asString());
             EXPECT_EQ("56", d["timeZoneID"].asString());
             // FastWriter ends its output with a newline, so only the first two characters are
             // compared. They show an empty array, where a null would be written as "null".
             EXPECT_EQ("[]", Json::FastWriter().write(d["attendees"]).substr(0, 2));
         }},
        {"immediate start", [](auto &b) { b.immediatelyStart = 1; b.autoMuteMode = 1; b.hardTerminalAutoMuteMode = 1; },
         0, 0, 0,
         [](const Json::Value &d) {
             // An immediate start overrides the mute settings: both modes are 1 in the input, yet
             // both flags come out false.
             EXPECT_EQ(3, d["immediatelyConfStartMode"].asInt());
             EXPECT_FALSE(Cfg(d)["isAutoMute"].asBool());
             EXPECT_FALSE(Cfg(d)["isHardTerminalAutoMute"].asBool());
             EXPECT_FALSE(Cfg(d).isMember("supportSummary"));
             EXPECT_FALSE(HasProperty(d, "autoPublishSummary"));
         }},
        {"cycle keeps its mute modes, no summary", [](auto &b) { b.autoMuteMode = 1; b.hardTerminalAutoMuteMode = 2; },
         0, 0, 1,
         [](const Json::Value &d) {
             // Mode 1 turns muting on and mode 2 turns it off. The same autoMuteMode of 1 gives
             // false for the immediate start above.
             EXPECT_TRUE(Cfg(d)["isAutoMute"].asBool());
             EXPECT_FALSE(Cfg(d)["isHardTerminalAutoMute"].asBool());
             EXPECT_FALSE(Cfg(d).isMember("supportSummary"));
             EXPECT_FALSE(HasProperty(d, "autoPublishSummary"));
         }},
        {"create", [](auto &b) { Put(b.ownerID, sizeof(b.ownerID), "owner-1"); b.allowGuestStartConf = 1; }, 1, 0, 0,
         [](const Json::Value &d) {
             EXPECT_TRUE(Cfg(d)["scheduleOnly"].asBool());
             // The guest setting is 1 in the input but is dropped for a create. The booking case
             // below passes the same 1 with create at 0 and gets it back as true.
             EXPECT_FALSE(Cfg(d).isMember("allowGuestStartConf"));
             EXPECT_EQ("owner-1", d["ownerID"].asString());
             EXPECT_TRUE(HasProperty(d, "autoPublishSummary"));
         }},
        {"booking lets guests start", [](auto &b) { b.allowGuestStartConf = 1; b.joinBeforeHostTime = 15; }, 0, 0, 0,
         [](const Json::Value &d) {
             EXPECT_FALSE(Cfg(d)["scheduleOnly"].asBool());
             EXPECT_TRUE(Cfg(d)["allowGuestStartConf"].asBool());
             EXPECT_EQ(15, Cfg(d)["joinBeforeHostTime"].asInt());
             EXPECT_FALSE(d.isMember("ownerID"));
         }},
        {"point-to-point transfer", [](auto &b) { b.autoMuteMode = 1; b.confServerType = 1; }, 1, 1, 0,
         [](const Json::Value &d) {
             // Point-to-point wins over create: both flags are 1, yet scheduleOnly is missing,
             // although a plain create sets it to true.
             EXPECT_FALSE(Cfg(d).isMember("scheduleOnly"));
             EXPECT_FALSE(Cfg(d)["isAutoMute"].asBool());
             EXPECT_EQ(2, d["immediatelyConfStartMode"].asInt());
         }},
        {"custom parameters on one line", [](auto &b) { Put(b.openCustomPara, sizeof(b.openCustomPara), "a\nb"); },
         0, 0, 0,
         [](const Json::Value &d) {
             bool found = false;
             for (const auto &p : Cfg(d)["confExtendProperties"]) {
                 // Key and value must match in the same entry. The newline in "a\nb" has to arrive
                 // as a space.
                 found = found || (p["propertyKey"] == "openCustomPara" && p["propertyValue"] == "a b");
             }
             EXPECT_TRUE(found);
         }},
        {"passwords only when given", [](auto &b) { Put(b.guestPwd, sizeof(b.guestPwd), "g-1"); }, 0, 0, 0,
         [](const Json::Value &d) {
             EXPECT_EQ("g-1", Cfg(d)["guestPwd"].asString());
             EXPECT_FALSE(Cfg(d).isMember("audiencePwd"));
         }},
        {"length 0 leaves the caller's", [](auto &b) { b.length = 0; }, 0, 0, 0,
         [](const Json::Value &d) { EXPECT_EQ(45, d["length"].asInt()); }},
    };
    for (const BodyCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto basic = std::make_unique<CONFCTRL_S_CONF_BASIC_PARAM>();
        // Fields a row does not set must read as zero or empty, since the expected defaults and
        // omissions depend on it.
        std::memset(basic.get(), 0, sizeof(*basic));
        c.set(*basic);
        Json::Value d(Json::objectValue);
        // Set before the build so that the length 0 row can tell an untouched value from one
        // overwritten with 0.
        d["length"] = 45;
        solvane_BuildConfManageBasicInfo(&d, basic.get(), c.create, c.p2p, c.cycle);
        c.check(d);
    }
}

TEST(ConfManageBody, CtdBodyAndAttendees)
{
    auto basic = std::make_unique<CONFCTRL_S_CONF_BASIC_PARAM>();
    std::memset(basic.get(), 0, sizeof(*basic));
    basic->mediaTypes = 2;
    Json::Value ctd(Json::objectValue);
    solvane_BuildCtdConfManageBasicInfo(&ctd, basic.get());
    // Holds both for an absent member and for an explicit null, so the check does not tell them
    // apart.
    EXPECT_TRUE(ctd["attendees"].isNull());
    EXPECT_EQ("Voice", ctd["mediaTypes"].asString());
    EXPECT_FALSE(ctd.isMember("conferenceType"));
    EXPECT_FALSE(HasProperty(ctd, "supportMultiShare"));

    CONFCTRL_S_ATTENDEE people[2]{};
    Put(people[0].number, sizeof(people[0].number), "+1");
    people[0].isAutoInvite = 1;
    Put(people[1].appId, sizeof(people[1].appId), "app");
    Put(people[1].thirdAccount, sizeof(people[1].thirdAccount), "third");
    Put(people[1].number, sizeof(people[1].number), "+2");
    // The block holds only a pointer to the array, so people must stay alive until the build call
    // is done.
    basic->attendees = people;
    basic->attendeeCount = 2;
    basic->isUseServerAutoInvite = 1;
    Json::Value d(Json::objectValue);
    solvane_BuildConfManageBasicInfo(&d, basic.get(), 0, 0, 0);
    ASSERT_EQ(2u, d["attendees"].size());
    // The first attendee asked for an automatic invitation, but with isUseServerAutoInvite set the
    // member is not written for it.
    EXPECT_FALSE(d["attendees"][0].isMember("isAutoInvite"));
    // With an appId present, the third-party account is sent as accountId and the number "+2" is
    // not sent as phone.
    EXPECT_EQ("third", d["attendees"][1]["accountId"].asString());
    EXPECT_FALSE(d["attendees"][1].isMember("phone"));
}

TEST(ConfManageBody, Recurrence)
{
    CONFCTRL_S_CYCLE_CONF_PARAM c{};
    Put(c.startDate, sizeof(c.startDate), "2027-02-01");
    c.cycleType = 2;
    c.interval = 3;
    uint32_t points[] = {10, 20};
    c.points = points;
    c.pointCount = 2;
    Json::Value out;
    solvane_BuildCycleParams(&out, &c);
    EXPECT_EQ("Month", out["cycle"].asString());
    EXPECT_EQ(3, out["interval"].asInt());
    ASSERT_EQ(2u, out["point"].size());
    EXPECT_EQ(20, out["point"][1].asInt());
    EXPECT_FALSE(out.isMember("timeZoneID"));
    // The same output is reused on purpose: "Month" and the two points from the first build must
    // be gone afterwards. pointCount is still 2, so a null points pointer has to be enough to
    // leave the list out.
    c.cycleType = 9;
    c.points = nullptr;
    solvane_BuildCycleParams(&out, &c);
    EXPECT_FALSE(out.isMember("cycle"));
    EXPECT_FALSE(out.isMember("point"));
}

// Encoding works byte by byte: letters, digits and - . _ ~ pass unchanged, and other bytes become
// % with two uppercase hex digits. The two UTF-8 bytes c3 bc therefore give %C3%BC.
TEST(ConfManageLink, AgentIsPercentEncoded)
{
    struct Case {
        const char *in;
        // The capacity told to the encoder, terminator included. It must not exceed the 64 bytes
        // of the real buffer.
        uint32_t size;
        bool ok;
        const char *out;
    } cases[] = {
        {"app/1.0 (x)", 64, true, "app%2F1.0%20%28x%29"},
        {"a-b_c.d~e", 64, true, "a-b_c.d~e"},
        {"\xc3\xbc&=", 64, true, "%C3%BC%26%3D"},
        {"ab c", 6, false, ""},  // "ab%20c" needs 7 bytes with its NUL
        {"ab c", 7, true, "ab%20c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        char out[64];
        // Filling the buffer with non-zero bytes means the comparison succeeds only if the encoder
        // writes its own terminator. On failure it must still leave an empty string, not a partial
        // result.
        std::memset(out, 'x', sizeof(out));
        EXPECT_EQ(c.ok, solvane_PercentEncode(c.in, out, c.size));
        EXPECT_STREQ(c.out, out);
    }
}

class ConfManageLinkWorker : public ModuleFixture {
protected:
    void TearDown() override
    {
        // The link is a single shared instance that outlives each test, so its server must be
        // cleared here. The configuration reset below likewise undoes the value set by the
        // stale-probe test.
        WssLinkConfMang::GetInstance().ClearServerParam();
        ModuleFixture::TearDown();
        confctrl_test::ResetGlobalCfg();
    }
};

// Without a server nothing is started, so nothing is retried either.
TEST_F(ConfManageLinkWorker, NoServerNoStart)
{
    WssLinkConfMang &link = WssLinkConfMang::GetInstance();
    // Drops a server that an earlier user of the shared instance may have left, as the expected
    // result depends on having none.
    link.ClearServerParam();
    WssCreateRequest req{};
    req.wsType = WSS_KIND_CONF_MANAGE;
    EXPECT_EQ(static_cast<uint32_t>(WSS_CREATE_NOT_NEEDED), link.PreCreateWssLink(&req));
    EXPECT_EQ(0u, link.IsStartupPending());
    EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_INIT), link.GetLinkStatus());
}

// Only the result of the newest probe moves the link; a stale one is ignored.
TEST_F(ConfManageLinkWorker, StaleProbeResultIsIgnored)
{
    WssLinkConfMang &link = WssLinkConfMang::GetInstance();
    link.ClearServerParam();
    // The detection layer refuses: the creation is asked for at once (and
    // finds no server); the probe's request id is kept all the same.
    WssCreateRequest req{};
    req.wsType = WSS_KIND_CONF_MANAGE;
    (void)link.PreCreateWssLink(&req);
    // Kept for the second notification below, which must carry this id to be accepted.
    const std::string sn = link.GetRequestSn();
    ASSERT_FALSE(sn.empty());
    PipelineDetectResult r{};
    std::strncpy(r.sn, "stale-01", sizeof(r.sn) - 1);
    std::strncpy(r.serverUri, "127.0.0.1", sizeof(r.serverUri) - 1);
    // The stale result reports success, so its id is what keeps the address from being taken over.
    r.server_is_ok = 1;
    // An ignored result still returns 0, so the return value does not show whether it was used;
    // the server address does.
    EXPECT_EQ(0u, ProcUsgMngPipelineDetectNotify(0, 0, 0, &r, sizeof(r)));
    EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_DETECT_STATUS_DETECT_FINISH), link.GetDetectStatus());
    EXPECT_STREQ("", link.GetServerParam().server_addr);
    // The newest one moves the link to the address that answered (local
    // takeover keeps the creation itself from starting a connection here).
    MavSetGlobalInt32Cfg(115, 1);
    // strncpy pads the rest of the field with zeros, so nothing of the stale id remains behind a
    // shorter new one.
    std::strncpy(r.sn, sn.c_str(), sizeof(r.sn) - 1);
    EXPECT_EQ(0u, ProcUsgMngPipelineDetectNotify(0, 0, 0, &r, sizeof(r)));
    EXPECT_STREQ("127.0.0.1", link.GetServerParam().server_addr);
    EXPECT_EQ(0u, link.IsStartupPending());
    // A body shorter than a result counts as none.
    EXPECT_EQ(0u, ProcUsgMngPipelineDetectNotify(0, 0, 0, &r, 8));
    EXPECT_EQ(0u, link.IsStartupPending());
}

}  // namespace
