// A secret a server writes into the free text of an answer reaches no log
// line in clear, on the real reply road.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <json/json.h>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_ctrl_reply.h"
#include "wss_link.h"
#include "worker_module_fixture.h"

namespace {

class ServerTextMask : public ModuleFixture {};

TEST_F(ServerTextMask, SecretInAFailedJoinsDescriptionIsMasked)
{
    MavLogClearSensitiveWords();
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = 24;
    op.uiHandle = handle;
    op.uiTimeout = 10;
    ASSERT_EQ(WssLink::saveOprType("join0002", &op), 0u);
    Json::Value data(Json::objectValue);
    data["returnCode"] = 7;
    data["returnDesc"] = "signature check failed: token=Zx81-secret-77 user=bob";
    Json::Value msg(Json::objectValue);
    msg["action"] = "ConfControl";
    msg["type"] = "JOIN_RTC_CONF";
    msg["sequence"] = "join0002";
    msg["data"] = data.toStyledString();
    solvane_OnRecvConfCtrlInfo(record, &msg);
    (void)Drain();
    EXPECT_FALSE(LogHas("Zx81-secret-77"));
    EXPECT_TRUE(LogHas("token=******"));
}

}  // namespace
