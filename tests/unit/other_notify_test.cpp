// The hand-over of a finished chair transfer to the chair commands' parser:
// every "transferChair" result with code 0, in any letter case and whatever
// its "resultInfoMap" holds, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solvane_conf_basic.h"
#include "solvane_inbound.h"
#include "solvane_other_notify.h"

namespace {

std::vector<Json::Value> g_handed;

void Record(const Json::Value &map) { g_handed.push_back(map); }

TEST(OtherNotify, TransferChairResultsGoToTheChairParser)
{
    g_handed.clear();
    solvane_SetTransferChairResultPoster(&Record);
    ConfBasic *record = solvane_CreateConfBasic(1);
    InboundMsg msg;
    ASSERT_TRUE(solvane_ParseInbound(
        "{\"action\":\"OperationResultNotify\",\"data\":["
        "{\"resultCode\":0,\"operation\":\"transferChair\",\"resultInfoMap\":{\"newChair\":\"p-2\"}},"
        "{\"resultCode\":0,\"operation\":\"TRANSFERCHAIR\",\"resultInfoMap\":7},"
        "{\"resultCode\":5,\"operation\":\"transferChair\"},"
        "{\"resultCode\":0,\"operation\":\"transferChairs\"},"
        "{\"resultCode\":\"0\",\"operation\":\"transferChair\"}]}",
        &msg));
    solvane_OnOperationResultNotify(record, &msg);
    solvane_OnOperationResultNotify(nullptr, &msg);
    solvane_SetTransferChairResultPoster(nullptr);
    solvane_OnOperationResultNotify(record, &msg);
    (void)solvane_DestroryAllConfBasics();
    ASSERT_EQ(2u, g_handed.size());
    EXPECT_EQ("p-2", g_handed[0]["newChair"].asString());
    EXPECT_EQ(7, g_handed[1].asInt());
}

}  // namespace
