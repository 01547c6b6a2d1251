// The common data of in-conference commands, built from the conference
// record, with the participant test.
#include <gtest/gtest.h>

#include <cstring>

#include "solvane_conf_basic.h"
#include "solvane_conf_json_data.h"
#include "solvane_helper.h"

namespace {

// Knows one participant and ignores the handle, so the result depends on the pid alone.
bool KnowsListed(uint32_t, const char *pid) { return std::strcmp(pid, "listed") == 0; }

}  // namespace

TEST(JsonData, CommonCommandFields)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    ASSERT_NE(record, nullptr);
    const uint32_t handle = record->uiHandle;
    std::strcpy(record->confId, "123456789");
    std::strcpy(record->confToken, "tok");
    std::strcpy(record->participantId, "self");

    // Rows differ in what lets a pid through: "self" is the record's own participant, "listed" is
    // known to the plugged-in check, and a webinar or the unchecked variant accepts a stranger. A
    // null or empty pid succeeds but writes no participantID.
    struct Case {
        bool check;      // genJsonData (else the variant without the test)
        uint32_t webinar;
        bool registered; // the participant list's test is plugged in
        const char *pid;
        uint32_t ret;
        const char *pidOut;  // null: no "participantID"
    };
    const Case cases[] = {
        {true, 0, false, nullptr, 0, nullptr},
        {true, 0, false, "", 0, nullptr},
        {true, 0, false, "self", 0, "self"},
        {true, 0, false, "stranger", 414100034, nullptr},
        {true, 1, false, "stranger", 0, "stranger"},
        {true, 0, true, "listed", 0, "listed"},
        {true, 0, true, "stranger", 414100034, nullptr},
        {false, 0, false, "stranger", 0, "stranger"},
    };
    for (const Case &c : cases) {
        record->bIsWebinar = c.webinar;
        solvane_SetPidKnownCheck(c.registered ? KnowsListed : nullptr);
        // A fresh object for each row; otherwise a participantID from an earlier row would still
        // be there.
        Json::Value data(Json::objectValue);
        uint32_t ret = c.check ? genJsonData(&data, handle, c.pid) : genJsonDataWithoutCheckPid(&data, handle, c.pid);
        const char *label = c.pid != nullptr ? c.pid : "(null)";
        EXPECT_EQ(ret, c.ret) << label;
        // Checked for refused rows too: with 414100034 the conference and token are already
        // written, and just the participant is left out.
        EXPECT_EQ(data["conferenceID"].asString(), "123456789") << label;
        EXPECT_EQ(data["confToken"].asString(), "Basic tok") << label;
        if (c.pidOut != nullptr) {
            EXPECT_EQ(data["participantID"].asString(), c.pidOut) << label;
        } else {
            // Asked with isMember because indexing a non-const value would itself create the
            // member.
            EXPECT_FALSE(data.isMember("participantID")) << label;
        }
    }
    solvane_SetPidKnownCheck(nullptr);

    // Another handle, or none: no record, nothing written.
    for (uint32_t other : {handle ^ 0x100u, 0u}) {
        // Flipping one bit gives a number that cannot equal the handle.
        Json::Value data(Json::objectValue);
        EXPECT_EQ(genJsonData(&data, other, "self"), 414100030u);
        EXPECT_EQ(genJsonDataWithoutCheckPid(&data, other, nullptr), 414100030u);
        EXPECT_TRUE(data.empty());
    }
    EXPECT_EQ(genJsonData(nullptr, handle, nullptr), 414100030u);
    EXPECT_EQ(solvane_DestoryConfBasic(handle), 0u);
}
