// Control-link replies: the pending operation found by sequence and removed,
// result codes, and what a reply without usable data still reports.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "confctrl_api_setup.h"
#include "confctrl_dispatch_table.h"
#include "confctrl_msg.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "wss_link.h"
#include "confctrl_msg_types.h"
#include "solvane_ctrl_reply.h"

#include "worker_module_fixture.h"

namespace {

void Keep(const char *seq, uint32_t oprType, uint32_t handle, uint32_t param1, uint32_t failedRetry = 0,
          const char *text = "")
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = oprType;
    op.uiHandle = handle;
    op.uiParam1 = param1;
    op.uiTimeout = 10;
    op.bFailedRetry = failedRetry;
    std::strncpy(op.acExtra, text, sizeof(op.acExtra) - 1);
    ASSERT_EQ(WssLink::saveOprType(seq, &op), 0u);
}

// A reply; data is put in as given (a JSON value: a string is a data text).
Json::Value Reply(const char *action, const char *type, const char *seq, const Json::Value &data)
{
    Json::Value m(Json::objectValue);
    m["action"] = action;
    m["type"] = type;
    m["sequence"] = seq;
    if (!data.isNull()) {
        m["data"] = data;
    }
    return m;
}

// The retries are read from the log: the worker must not run them against
// the record this thread is using.
class CtrlReplyTest : public ModuleFixture {
protected:
    void SetUp() override
    {
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
        rows_.assign(table, table + n);
        for (auto &r : rows_) {
            if (r.msgType == SOLVANE_E_MSG_TYPE_OPER_RETRY) {
                r.handler = nullptr;
            }
        }
        CONFCTRL_DispatchUseTableForTest(rows_.data(), static_cast<uint32_t>(rows_.size()));
        ModuleFixture::SetUp();
    }
    void TearDown() override
    {
        // Retries posted by a test are still queued: the worker handles
        // them against rows_ before the table goes.
        (void)solvane_SynSend(SOLVANE_E_MSG_TYPE_DELAY_CREATE_IDO, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr);
        ModuleFixture::TearDown();
        CONFCTRL_DispatchUseTableForTest(nullptr, 0);
    }
    std::vector<ConfCtrlMsgMapEntry> rows_;
};

struct CodeCase {
    const char *name;
    Json::Value data;
    uint32_t expected;
};

TEST_F(CtrlReplyTest, ResultCodeOfLockReply)
{
    Json::Value object(Json::objectValue);
    object["returnCode"] = 0;
    const CodeCase cases[] = {
        {"success", "{\"returnCode\":0}", 0},
        {"server code mapped", "{\"returnCode\":5}", 100000005},
        {"large code unchanged", "{\"returnCode\":100000007}", 100000007},
        {"no returnCode is success", "{\"returnDesc\":\"ok\"}", 0},
        {"data object instead of text", object, 414100028},
        {"data missing", Json::Value(), 414100028},
        {"data text not JSON", "not json", 414100026},
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Keep("seq00001", 16, handle, 1);
        Json::Value msg = Reply("ConfControl", "LOCKCONF", "seq00001", c.data);
        solvane_OnRecvConfCtrlInfo(record, &msg);
        EXPECT_EQ(WssLink::PendingOprCount(), 0u);
        std::vector<Event> ev = Drain();
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].id, 1048u);
        EXPECT_EQ(ev[0].p1, handle);
        EXPECT_EQ(ev[0].p2, c.expected);
        EXPECT_EQ(U32At(ev[0], 0), 1u);
    }
}

TEST_F(CtrlReplyTest, UnknownOrMissingSequenceEndsNothing)
{
    Keep("seq00001", 2, handle, 0, 0, "pid");
    Json::Value late = Reply("ConfControl", "HANGUP", "other001", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &late);
    Json::Value none = Reply("ConfControl", "HANGUP", "", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &none);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(WssLink::PendingOprCount(), 1u);
    EXPECT_TRUE(LogHas("can not find param by sequence:other001"));
    EXPECT_TRUE(LogHas("can not find sequence"));

    // The real reply ends it once; a repeat finds nothing.
    Json::Value real = Reply("ConfControl", "HANGUP", "seq00001", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &real);
    solvane_OnRecvConfCtrlInfo(record, &real);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1034u);
    EXPECT_EQ(TextAt(ev[0], 0), "pid");
}

TEST_F(CtrlReplyTest, LocalNotifyOfAnotherTypeIsRefused)
{
    Keep("seq00002", 51, handle, 0);  // sent as ParticipantInfoNotify, whose first type is 31
    Json::Value msg = Reply("LocalNotify", "ParticipantInfoNotify", "seq00002", "{\"returnCode\":0}");
    solvane_OnRecvLocalNotify(record, &msg);
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(LogHas("opr type is error type:51 ParticipantInfoNotify"));
    EXPECT_EQ(WssLink::PendingOprCount(), 0u);
}

TEST_F(CtrlReplyTest, OwnMuteConfirmedOrRetried)
{
    record->micUserSetValue = 1;
    Keep("seq00003", 30, handle, 1, 1, "self");
    Json::Value ok = Reply("ConfControl", "MUTE", "seq00003", "{\"returnCode\":0}");
    solvane_OnRecvConfCtrlInfo(record, &ok);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1039u);
    EXPECT_EQ(ev[0].p2, 0u);
    EXPECT_EQ(U32At(ev[0], 0), 1u);
    EXPECT_EQ(TextAt(ev[0], 4), "self");
    EXPECT_EQ(record->micServerValue, 1u);
    EXPECT_FALSE(LogHas("need retry"));

    // Five failures in a row: four retries, then the user value is taken.
    for (int i = 0; i < 5; ++i) {
        Keep("seq00004", 22, handle, 1, 1);
        record->cameraUserSetValue = 0;
        Json::Value bad = Reply("ConfControl", "CAMERASTATE", "seq00004", "{\"returnCode\":9}");
        solvane_OnRecvConfCtrlInfo(record, &bad);
    }
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(record->cameraFailedTimes, 0u);
    EXPECT_EQ(record->cameraServerValue, 0u);
    EXPECT_TRUE(LogHas("oper set times is > 5, failed"));
}

TEST_F(CtrlReplyTest, ExpiredOwnMuteIsCheckedAsAFailure)
{
    record->micUserSetValue = 1;
    Keep("seq00005", 30, handle, 1, 1, "self");
    // The tick runs on the worker; a synchronous no-op behind the ticks
    // returns once they have all been handled.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONF_OPR_TIMEOUT, 0, 0, 0, nullptr, 0), 0u);
    }
    (void)solvane_SynSend(SOLVANE_E_MSG_TYPE_DELAY_CREATE_IDO, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1039u);
    EXPECT_EQ(ev[0].p2, 414100003u);
    EXPECT_EQ(TextAt(ev[0], 4), "self");
    EXPECT_EQ(record->micFailedTimes, 1u);
    EXPECT_TRUE(LogHas("retry"));
}

}  // namespace
