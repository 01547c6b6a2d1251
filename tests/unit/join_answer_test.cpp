// The join answer through the control-link reply road: event 1109 always
// comes, with the result filled from the answer or with the error.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "confctrl_api_setup.h"
#include "confctrl_msg.h"
#include "mav_cfg.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "wss_link.h"
#include "confctrl_types_conf_join.h"
#include "solvane_ctrl_reply.h"
#include "confctrl_types_join.h"
#include "solvane_join_answer.h"

#include "worker_module_fixture.h"

namespace {

// webinarParam and confExtendConfig are texts with JSON inside and need a parse of their own.
// "role" and the collaboration switches are left out so that their defaults show, and the secrets
// are distinctive words that can be searched for in the log.
const char *kGoodAnswer = R"({"returnCode":0,"conferenceID":"981234567","participantID":"p-self-1",
 "subject":"Weekly","mediaMode":5,"mediaType":"Voice,HDVideo","needMute":false,"viewShare":0,
 "signatureInfo":{"signature":"SIG-SECRET-123","appId":"app","roomId":"r1","mmrID":"mmr-7","port":"8443",
   "backupIp":"10.0.0.1","publicMedia":false,"internalBackupIp":"192.168.0.1"},
 "webinarParam":"{\"coverPageUri\":\"https://cdn.example/cover.png\"}","webinarSignature":"WSIG-987654",
 "webinarExpireTime":1700000000,"customProperty":"{\"k\":1}","serverMediaCapList":["ainr","virtualBackground"],
 "confExtendConfig":"{\"maxBitrateValue\":\"8000\",\"hmeEncoderQualityLevel\":\"Q4\"}",
 "webinar3LToken":"TOKEN-3L-abcdef"})";

// Stores the pending join under the sequence "join0001". JoinReply uses the same one, and through
// it the reply is matched to its request and to the conference handle.
void KeepJoin(uint32_t handle, uint32_t param1 = 0)
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = 24;
    op.uiHandle = handle;
    op.uiParam1 = param1;
    op.uiTimeout = 10;
    ASSERT_EQ(WssLink::saveOprType("join0001", &op), 0u);
}

Json::Value JoinReply(const Json::Value &data, const char *type = "JOIN_RTC_CONF")
{
    Json::Value m(Json::objectValue);
    m["action"] = "ConfControl";
    m["type"] = type;
    m["sequence"] = "join0001";
    // Null data leaves the member out altogether instead of sending a JSON null; the "data
    // missing" row relies on this.
    if (!data.isNull()) {
        m["data"] = data;
    }
    return m;
}

// Keeps the events in the order they came, so a test can match them to its calls by index.
std::vector<Event> Only(const std::vector<Event> &all, uint32_t id)
{
    std::vector<Event> out;
    for (const Event &e : all) {
        if (e.id == id) {
            out.push_back(e);
        }
    }
    return out;
}

class JoinAnswer : public ModuleFixture {
protected:
    void TearDown() override
    {
        // The record is looked up again by its handle, so that the base class works on what the
        // handle stands for now and not on a pointer taken before the test ran.
        record = solvane_GetConfBasicByHandle(handle);
        ModuleFixture::TearDown();
    }
};

// Follows one good answer to all its results: the event body, the global settings, the conference
// record, the heartbeat timer, the follow-up request and the log.
TEST_F(JoinAnswer, GoodAnswerFillsResultAndRecord)
{
    KeepJoin(handle);
    Json::Value msg = JoinReply(kGoodAnswer);
    solvane_OnRecvConfCtrlInfo(record, &msg);
    std::vector<Event> all = Drain();
    std::vector<Event> join = Only(all, 1109);
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0].p1, handle);
    EXPECT_EQ(join[0].p2, 0u);
    // The size is checked before the copy, since memcpy reads a whole result from the body.
    ASSERT_EQ(join[0].body.size(), sizeof(CONFCTRL_S_JOIN_CONF_RESULT));
    CONFCTRL_S_JOIN_CONF_RESULT r;
    std::memcpy(&r, join[0].body.data(), sizeof(r));
    EXPECT_STREQ(r.conferenceID, "981234567");
    EXPECT_STREQ(r.participantID, "p-self-1");
    EXPECT_STREQ(r.signature.signature, "SIG-SECRET-123");
    // The answer carries the port as the text "8443"; the result holds it as a number.
    EXPECT_EQ(r.signature.port, 8443u);
    EXPECT_STREQ(r.mmrID, "mmr-7");
    EXPECT_EQ(r.role, 2u);  // no "role": audience
    EXPECT_EQ(r.needMute, 0u);
    EXPECT_EQ(r.needCameraState, 2u);
    // The answer says 0 and the result 1, so the value is translated and not copied.
    EXPECT_EQ(r.viewShare, 1);
    // "Voice,HDVideo" sets one bit for each listed type, 5 together.
    EXPECT_EQ(r.mediaTypes, 1u | 4u);
    EXPECT_EQ(r.joinStatus, 1u);  // audience, audience not allowed
    EXPECT_EQ(r.maxBitrate, 3072u);  // collaboration off caps 5120
    // The capability list names ainr and virtualBackground but not pnr. The background flag is a
    // negative one, so being listed turns it to 0.
    EXPECT_EQ(r.ainr, 1u);
    EXPECT_EQ(r.pnr, 0u);
    EXPECT_EQ(r.noVirtualBackground, 0u);
    EXPECT_EQ(r.iFrameSendFrequency, -1);
    // Put together from three members: the uri, "?", the webinar signature, "&" and the expiry
    // time.
    EXPECT_STREQ(r.coverPageUri, "https://cdn.example/cover.png?WSIG-987654&1700000000");
    // The default of -5 is returned only if nothing was stored, so 1 proves that the join set the
    // value.
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(82, -5), 1);
    EXPECT_EQ(Only(all, 1268).size(), 1u);

    EXPECT_STREQ(record->confId, "981234567");
    EXPECT_STREQ(record->participantId, "p-self-1");
    EXPECT_EQ(record->bRecvPartId, 1u);
    EXPECT_EQ(record->selfRole, 2u);
    EXPECT_STREQ(record->curMmr.mmrId, "mmr-7");
    EXPECT_NE(record->handShakeTimerId, 0u);
    // The conference-control parameters are asked for, without a handle.
    EXPECT_EQ(WssLink::HasPendingOprType(0, 86), 1u);

    // No secret of the answer reached a log line.
    EXPECT_FALSE(LogHas("SIG-SECRET-123"));
    // The signature is part of the cover address handed to the caller, yet it must not show up in
    // the log.
    EXPECT_FALSE(LogHas("WSIG-987654"));
    EXPECT_FALSE(LogHas("TOKEN-3L-abcdef"));
    // Its line is marked private: the address shows masked as a whole.
    EXPECT_TRUE(LogHas("cover_page_uri: htt*"));
    EXPECT_FALSE(LogHas("cdn.example"));
}

struct FailCase {
    const char *name;
    Json::Value data;
    uint32_t result;
    bool hasBody;
};

// Every row still yields exactly one event 1109. A server code is added to 100000000, so 7 becomes
// 100000007. A data text that is broken or no object gives 414100026, and data that is missing or
// no text gives 414100028.
TEST_F(JoinAnswer, BrokenOrFailedAnswerEndsInErrorWithoutHeartbeat)
{
    Json::Value object(Json::objectValue);
    const FailCase cases[] = {
        {"server code, plain reason", "{\"returnCode\":7,\"returnDesc\":\"busy\"}", 100000007, false},
        {"server code, conflict", "{\"returnCode\":8,\"returnDesc\":\"{\\\"conflictConfID\\\":\\\"555\\\","
                                  "\\\"isConflictConfOwner\\\":true}\"}", 100000008, true},
        {"not JSON", "{\"returnCode\":0,", 414100026, false},
        {"JSON array", "[1,2]", 414100026, false},
        {"data object", object, 414100028, false},
        {"data missing", Json::Value(), 414100028, false},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each row, so that every reply has a request of its own to answer.
        KeepJoin(handle);
        Json::Value msg = JoinReply(c.data);
        solvane_OnRecvConfCtrlInfo(record, &msg);
        std::vector<Event> join = Only(Drain(), 1109);
        ASSERT_EQ(join.size(), 1u);
        EXPECT_EQ(join[0].p1, handle);
        EXPECT_EQ(join[0].p2, c.result);
        // Only a reason that is itself JSON and names the conflicting conference brings a body;
        // the plain word "busy" leaves it empty.
        EXPECT_EQ(!join[0].body.empty(), c.hasBody);
        if (c.hasBody) {
            CONFCTRL_S_JOIN_CONF_RESULT r;
            std::memcpy(&r, join[0].body.data(), sizeof(r));
            EXPECT_STREQ(r.conflictConfID, "555");
            EXPECT_EQ(r.isConflictConfOwner, 1u);
        }
        // The timer and the request 86 belong to a successful join. After a failure neither may
        // exist.
        EXPECT_EQ(record->handShakeTimerId, 0u);
        EXPECT_EQ(WssLink::HasPendingOprType(0, 86), 0u);
    }
}

struct BitrateCase {
    const char *name;
    const char *answer;
    uint32_t expected;
};

// Calls the parser directly, without the reply road. With no collaboration the limit is 3072, so
// 2000 passes as it is; in the last row the limit rises to 5120 and cuts the 8000 asked for.
TEST_F(JoinAnswer, MaximumBitrate)
{
    const BitrateCase cases[] = {
        {"no extend config", "{}", 3072},
        {"value capped without collaboration", R"({"confExtendConfig":"{\"maxBitrateValue\":\"2000\"}"})", 2000},
        {"VIP H.264 collaboration",
         R"({"enableCollaborate":1,"enableAuxH264":1,"corpPriorityLevel":2,
             "confExtendConfig":"{\"maxBitrateValue\":\"8000\"}"})", 5120},
    };
    for (const BitrateCase &c : cases) {
        SCOPED_TRACE(c.name);
        (void)MavSetGlobalInt32Cfg(39, 0);
        Json::Value root;
        ASSERT_TRUE(Json::Reader().parse(c.answer, root));
        CONFCTRL_S_JOIN_CONF_RESULT r;
        std::memset(&r, 0, sizeof(r));
        (void)solvane_ParseJoinAnswer(record, root, &r);
        EXPECT_EQ(r.maxBitrate, c.expected);
        // The same value is also stored in global setting 2, so the result and the setting must
        // agree.
        EXPECT_EQ(static_cast<uint32_t>(MavGetGlobalInt32CfgWithDefVal(2, 0)), c.expected);
        // The parser's customProperty is the caller's to free. The result was zeroed before, and
        // free accepts the null pointer left when the answer has none.
        std::free(r.customProperty);
    }
    (void)Drain();
}

// Seconds become milliseconds within 10000 and 3600000; zero and negative periods get the lower
// bound. The largest int times 1000 does not fit in 32 bits, so it must be limited before it can
// wrap.
TEST_F(JoinAnswer, WebinarHeartbeatPeriodIsClamped)
{
    EXPECT_EQ(solvane_Heartbeat3LPeriodMs(30), 30000u);
    EXPECT_EQ(solvane_Heartbeat3LPeriodMs(0), 10000u);
    EXPECT_EQ(solvane_Heartbeat3LPeriodMs(-4), 10000u);
    EXPECT_EQ(solvane_Heartbeat3LPeriodMs(0x7fffffff), 3600000u);
}

// Three answers in a row: a server error, a success code with unreadable text, and a complete
// answer. Only the last may report 0, and a conference ID inside the failed one does not change
// its error.
TEST_F(JoinAnswer, RejoinSignatureFailureIsNotSuccess)
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.uiHandle = handle;
    // Comes back as rejoinType in the event of the good answer.
    op.uiParam2 = 1;
    GetRefreshRtcSignatureForRejoin(record, &op, 100000009, "{\"conferenceID\":\"42\"}");
    GetRefreshRtcSignatureForRejoin(record, &op, 0, "garbage");
    GetRefreshRtcSignatureForRejoin(record, &op, 0,
                                    R"({"conferenceID":"42","signatureInfo":{"signature":"S2","mmrID":"m2"}})");
    std::vector<Event> ev = Only(Drain(), 1240);
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].p2, 100000009u);
    EXPECT_EQ(ev[1].p2, 414100026u);
    EXPECT_EQ(ev[2].p2, 0u);
    CONFCTRL_S_MMR_REJOIN_INFO info;
    ASSERT_EQ(ev[2].body.size(), sizeof(info));
    std::memcpy(&info, ev[2].body.data(), sizeof(info));
    EXPECT_STREQ(info.conferenceID, "42");
    EXPECT_STREQ(info.signature.signature, "S2");
    EXPECT_EQ(info.rejoinType, 1);
    // A good answer also updates the record, so what later reads the current mmr gets the new one.
    EXPECT_STREQ(record->curMmr.mmrId, "m2");
}

}  // namespace
