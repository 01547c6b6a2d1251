// The command frame: record and participant checks, the operation record
// each row leaves pending, builders that stop a send.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "confctrl_api_setup.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "wss_link.h"
#include "../integration/worker_closure.h"
#include "solvane_cmd_frame.h"

#include "worker_module_fixture.h"

namespace {

class CmdFrame : public ModuleFixture {};

uint32_t FailingBuilder(const ConfBasic *, const CmdArgs *, Json::Value *)
{
    return 414100002;
}

uint32_t AddLock(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["lock"] = args->param1;
    return 0;
}

TEST_F(CmdFrame, RowsLeaveTheirOperationPending)
{
    CmdArgs args;
    std::memset(&args, 0, sizeof(args));
    args.handle = handle;
    args.param1 = 1;
    EXPECT_EQ(solvane_SendCmdById(CMD_JOIN_RTC_CONF, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(handle, 24), 1u);
    EXPECT_EQ(solvane_SendCmdById(CMD_APP_CONF_CTRL_PARA, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(0, 86), 1u);  // sent without handle
    EXPECT_EQ(solvane_SendCmdById(CMD_REFRESHTOKEN, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(handle, 6), 1u);
    EXPECT_EQ(WssLink::PendingOprCount(), 3u);
    EXPECT_EQ(solvane_SendCmdById(CMD_ROW_COUNT, &args), 414100002u);
}

TEST_F(CmdFrame, FailuresSendNothing)
{
    const CmdRow lock = {"LOCKCONF", "ConfControl", 16, 0, 0, CMD_DATA_CONF, AddLock, 0};
    const CmdRow broken = {"LOCKCONF", "ConfControl", 16, 0, 0, CMD_DATA_CONF_ANY, FailingBuilder, 0};
    CmdArgs args;
    std::memset(&args, 0, sizeof(args));
    args.handle = handle + 0x100;  // no such conference
    EXPECT_EQ(solvane_SendCmd(&lock, &args), 414100030u);
    args.handle = handle;
    args.pid = "stranger";
    EXPECT_EQ(solvane_SendCmd(&lock, &args), 414100034u);
    args.pid = nullptr;
    EXPECT_EQ(solvane_SendCmd(&broken, &args), 414100002u);
    EXPECT_EQ(WssLink::PendingOprCount(), 0u);

    // The same row with good arguments keeps one record, time-out 10 s.
    args.param1 = 1;
    args.text = "label";
    EXPECT_EQ(solvane_SendCmd(&lock, &args), 0u);
    EXPECT_EQ(WssLink::HasPendingOprType(handle, 16), 1u);
}

// What the flag builders saw.
struct Seen {
    int calls = 0;
    bool record = false;
    std::string sequence;
};
Seen g_seen;

uint32_t Observe(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    ++g_seen.calls;
    g_seen.record = record != nullptr;
    g_seen.sequence = args->sequence != nullptr ? args->sequence : "(none)";
    (*data)["k"] = 1;
    return 0;
}

TEST_F(CmdFrame, FlagsDecideRecordSequenceAndPendingOperation)
{
    struct Case {
        const char *name;
        uint32_t flags;
        uint32_t handle; /* 0: none */
        uint32_t result;
        bool record;
        bool sequence;
        size_t pending;
    };
    const Case cases[] = {
        {"an ordinary row", 0, 1, 0, true, false, 1},
        // No link is up: a message without a record reports the lost send.
        {"no operation record", CMD_F_NO_OPR, 1, MAV_WS_ERR_NO_LINK, true, false, 0},
        {"no conference needed", CMD_F_NO_CONF | CMD_F_NO_OPR_HANDLE, 0, 0, false, false, 1},
        {"no conference, none given", 0, 0, 414100030, false, false, 0},
        {"the builder repeats the sequence", CMD_F_DATA_SEQUENCE, 1, 0, true, true, 1},
        {"a bare message", CMD_F_NO_CONF | CMD_F_NO_OPR | CMD_F_NO_TYPE | CMD_F_NO_SEQUENCE, 0, MAV_WS_ERR_NO_LINK,
         false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WssLink::ClearAllOprParams();
        g_seen = Seen();
        const CmdRow row = {"WORD", "ConfControl", 16, 0, 0, CMD_DATA_EMPTY, Observe, c.flags};
        CmdArgs args;
        std::memset(&args, 0, sizeof(args));
        args.handle = c.handle != 0 ? handle : 0x7777;
        EXPECT_EQ(solvane_SendCmd(&row, &args), c.result);
        EXPECT_EQ(WssLink::PendingOprCount(), c.pending);
        if (c.result == 414100030u) {
            EXPECT_EQ(g_seen.calls, 0) << "nothing built for a refused send";
            continue;
        }
        EXPECT_EQ(g_seen.calls, 1);
        EXPECT_EQ(g_seen.record, c.record);
        if (c.sequence) {
            EXPECT_NE(g_seen.sequence, "(none)");
            EXPECT_FALSE(g_seen.sequence.empty());
        } else {
            EXPECT_EQ(g_seen.sequence, "(none)");
        }
    }
    WssLink::ClearAllOprParams();
}

// A lost link ends what is pending on it and nothing else; the commands its
// establishment sends again stay (of the subscriptions, the main series: a
// topic subscription is not repeated); the shut-down ends everything.
TEST_F(CmdFrame, ALostLinkEndsOnlyWhatWentOutOnIt)
{
    const CmdRow subscribe = {"", "Subscribe", WSS_OPR_SUBSCRIBE, 0, 0, CMD_DATA_EMPTY, nullptr, CMD_F_NO_TYPE};
    const CmdRow book = {"BOOKCONF", "ConfManagement", WSS_OPR_BOOKCONF, 0, 0, CMD_DATA_EMPTY, nullptr,
                         CMD_F_MNG_LINK | CMD_F_NO_CONF};
    CmdArgs args;
    std::memset(&args, 0, sizeof(args));
    args.handle = handle;
    ASSERT_EQ(solvane_SendCmdById(CMD_JOIN_RTC_CONF, &args), 0u);
    // uiParam2 of a subscription: the worker message that sends it again.
    args.param2 = SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO;
    ASSERT_EQ(solvane_SendCmd(&subscribe, &args), 0u);
    args.param2 = SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG;
    ASSERT_EQ(solvane_SendCmd(&subscribe, &args), 0u);
    args.param2 = 0;
    ASSERT_EQ(solvane_SendCmd(&book, &args), 0u);
    ASSERT_EQ(WssLink::PendingOprCount(), 4u);
    struct Step {
        uint32_t lostKind;  // WSS_KIND_COUNT: the shut-down
        size_t ended;
        uint32_t goneType;
    } steps[] = {
        {WSS_KIND_CONF_CTRL, 2, WSS_OPR_JOIN_RTC_CONF},
        {WSS_KIND_CONF_CTRL, 0, 0},
        {WSS_KIND_CONF_MANAGE, 1, WSS_OPR_BOOKCONF},
        {WSS_KIND_COUNT, 1, WSS_OPR_SUBSCRIBE},
    };
    // The pending table is the worker's: each end runs there, before the
    // results it posts are handled.
    uint32_t n = 0;
    const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&n);
    // The rows outlive the test: the worker reads its row after the closure ran.
    static std::vector<ConfCtrlMsgMapEntry> rows;
    rows.assign(table, table + n);
    rows.insert(rows.begin(), worker_closure::RunRow());
    CONFCTRL_DispatchUseTableForTest(rows.data(), static_cast<uint32_t>(rows.size()));
    for (const Step &st : steps) {
        SCOPED_TRACE(st.goneType);
        size_t ended = 0;
        worker_closure::RunOnWorker(
            [&] {
                ended = st.lostKind == WSS_KIND_COUNT ? WssLink::EndAllOprParams()
                                                      : WssLink::EndOprParamsOfLink(st.lostKind);
            },
            std::chrono::seconds(10));
        (void)Drain();
        EXPECT_EQ(ended, st.ended);
        if (st.goneType != 0) {
            EXPECT_EQ(WssLink::HasPendingOprType(handle, st.goneType), 0u);
        }
    }
    CONFCTRL_DispatchUseTableForTest(nullptr, 0);
    EXPECT_EQ(WssLink::PendingOprCount(), 0u);
}

}  // namespace
