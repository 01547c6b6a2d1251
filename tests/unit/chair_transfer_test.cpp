// The record of a finished chair transfer, read from the operation result's
// "resultInfoMap": every member by name, nothing for a map that is no
// object, never a cut text.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "solvane_chair_ctrl.h"

namespace {

TEST(ChairTransfer, TheResultRecordIsReadMemberByMember)
{
    Json::Value map(Json::objectValue);
    map["oldChairName"] = "Ada";
    map["oldChairAliasCN"] = "cn-ada";
    map["oldChairAliasEN"] = "en-ada";
    map["oldChair"] = "pid-1";
    map["newChairName"] = "Bo";
    map["newChairAliasCN"] = "cn-bo";
    map["newChairAliasEN"] = "en-bo";
    map["newChair"] = "pid-2";
    CONFCTRL_S_TRANSFER_CHAIR_RESULT r;
    EXPECT_TRUE(ParseTransferChairReslut(map, &r));
    EXPECT_STREQ("Ada", r.oldChairName);
    EXPECT_STREQ("cn-ada", r.oldChairAliasCN);
    EXPECT_STREQ("en-ada", r.oldChairAliasEN);
    EXPECT_STREQ("pid-1", r.oldChair);
    EXPECT_STREQ("Bo", r.newChairName);
    EXPECT_STREQ("cn-bo", r.newChairAliasCN);
    EXPECT_STREQ("en-bo", r.newChairAliasEN);
    EXPECT_STREQ("pid-2", r.newChair);

    // A number where a text belongs, and a text longer than its field.
    map["oldChair"] = 7;
    map["newChair"] = std::string(200, 'x');
    EXPECT_FALSE(ParseTransferChairReslut(map, &r));
    EXPECT_STREQ("", r.oldChair);
    EXPECT_STREQ("", r.newChair);
    EXPECT_STREQ("Bo", r.newChairName);

    EXPECT_TRUE(ParseTransferChairReslut(Json::Value(7), &r));
    EXPECT_STREQ("", r.oldChairName);
    EXPECT_STREQ("", r.newChairName);
}

}  // namespace
