// The notification router: one parse, the first row of the action table,
// rejected texts logged, the heartbeat push only while heartbeats fail.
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
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_heartbeat.h"
#include "wss_link.h"
#include "solvane_notify_router.h"

#include "worker_module_fixture.h"

namespace {

// Read straight after the router returns, with no wait, so the tests rely on the handler running
// within the call.
std::vector<std::string> g_heartBeatTexts;
void OnHeartBeat(const InboundMsg *msg)
{
    g_heartBeatTexts.push_back(msg->text);
}

class NotifyRouter : public ModuleFixture {};

// The first matching row wins, so a second row with the same action could never be reached.
TEST_F(NotifyRouter, TableRowsAreDistinct)
{
    std::set<std::string> seen;
    for (const ConfCtrlNotifyActionEntry &row : g_notifyActionTable) {
        ASSERT_NE(row.action, nullptr);
        EXPECT_TRUE(seen.insert(row.action).second) << row.action;
    }
    // These two rows are pinned by index, so a row inserted ahead of them fails here.
    EXPECT_STREQ(g_notifyActionTable[8].action, "HeartBeat");
    // A null handler does not make the action unknown: the heartbeat push reaches the function set
    // through solvane_SetHeartBeatNotifyHandler instead.
    EXPECT_EQ(g_notifyActionTable[8].handler, nullptr);
    EXPECT_STREQ(g_notifyActionTable[9].action, "ConfControl");
    EXPECT_NE(g_notifyActionTable[9].handler, nullptr);
}

TEST_F(NotifyRouter, ReplyReachesItsHandler)
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = 16;
    op.uiHandle = handle;
    op.uiParam1 = 1;
    op.uiTimeout = 10;
    // Stores the operation under the key that the reply names as its sequence. Without this entry
    // the reply would have no operation to belong to.
    ASSERT_EQ(WssLink::saveOprType("route001", &op), 0u);
    // data is JSON text inside a JSON string, hence the escaped quotes.
    solvane_OnWebSocketMsgIncrement(
        record, R"({"action":"ConfControl","type":"LOCKCONF","sequence":"route001","data":"{\"returnCode\":0}"})");
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1048u);
    // The answered operation has left the pending list, so it cannot expire later as well.
    EXPECT_EQ(WssLink::PendingOprCount(), 0u);
}

struct RejectCase {
    const char *name;
    const char *text;
    const char *logLine; /* null: no error line */
};

TEST_F(NotifyRouter, RejectedTextsAreLogged)
{
    // Actions match by exact letter case, and a number is reported as a missing action rather than
    // an unknown one. An array fails as a parse error although it is valid JSON, since the router
    // wants an object.
    const RejectCase cases[] = {
        {"unknown action", R"({"action":"NoSuchNotify"})", "recv unknow action:NoSuchNotify"},
        {"letter case differs", R"({"action":"confcontrol"})", "recv unknow action:confcontrol"},
        {"numeric action", R"({"action":7})", "action is null"},
        {"array", R"([{"action":"ConfControl"}])", "json parse failed"},
        {"not JSON", "{\"action\":", "json parse failed"},
        {"empty", "", "json parse failed"},
        {"heartbeat while healthy", R"({"action":"HeartBeat","type":"HeartBeat"})", nullptr},
        {"push of a later area", R"({"action":"AudiencesNotify","msgID":"m1"})", nullptr},
    };
    for (const RejectCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged by an earlier row could satisfy the check of a later one.
        ClearLog();
        solvane_OnWebSocketMsgIncrement(record, c.text);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(LogHas(c.logLine));
        } else {
            // Rows without a log line exclude just these two messages; other lines may still
            // appear.
            EXPECT_FALSE(LogHas("recv unknow action"));
            EXPECT_FALSE(LogHas("json parse failed"));
        }
    }
    // Drained once after the loop, so an event from any of the rows would show up here.
    EXPECT_TRUE(Drain().empty());
}

// With a conference bound to the link and without one alike: the heartbeat
// handling reads the push only while heartbeats fail.
TEST_F(NotifyRouter, HeartBeatPushOnlyWhileHeartbeatsFail)
{
    solvane_SetHeartBeatNotifyHandler(OnHeartBeat);
    const char *push = R"({"action":"HeartBeat","type":"HeartBeat"})";
    // The cast gives both list elements one type, as a braced list in a range for requires.
    for (ConfBasic *bound : {record, static_cast<ConfBasic *>(nullptr)}) {
        SCOPED_TRACE(bound != nullptr ? "bound" : "no conference");
        g_heartBeatTexts.clear();
        // While the fault flag is 0, the push must be swallowed without reaching the handler.
        g_heartBeatFault = 0;
        solvane_OnWebSocketMsgIncrement(bound, push);
        EXPECT_TRUE(g_heartBeatTexts.empty());
        g_heartBeatFault = 1;
        // The flag is now set but the type differs, so this push must be ignored. A count of 1
        // below then stands for the matching push alone.
        solvane_OnWebSocketMsgIncrement(bound, R"({"action":"HeartBeat","type":"Other"})");
        solvane_OnWebSocketMsgIncrement(bound, push);
        ASSERT_EQ(g_heartBeatTexts.size(), 1u);
        EXPECT_EQ(g_heartBeatTexts[0], push);
    }
    // The flag and the handler are globals. The rejected-texts test counts on healthy heartbeats,
    // so both are put back.
    g_heartBeatFault = 0;
    solvane_SetHeartBeatNotifyHandler(nullptr);
}

TEST_F(NotifyRouter, SubtitlePushesAreNotTraced)
{
    solvane_OnWebSocketMsgIncrement(record, R"({"action":"RealTimeSubtitleNotify","msgID":"sub-1","sequence":"s1"})");
    EXPECT_FALSE(LogHas("msgID:sub-1"));
    // The second push shows that tracing is on, which gives the missing subtitle line above its
    // meaning.
    solvane_OnWebSocketMsgIncrement(record, R"({"action":"ConfImNotify","msgID":"im-1"})");
    EXPECT_TRUE(LogHas("msgID:im-1 action:ConfImNotify"));
}

}  // namespace
