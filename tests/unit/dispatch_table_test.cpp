// The message table: every worker type has its name, the gaps have none,
// and the rows carry the marks the dispatcher relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "confctrl_dispatch.h"
#include "confctrl_dispatch_table.h"
#include "confctrl_msg_types.h"

// Checks the module's message table through plain lookups, with no queue or worker started. Names
// and rows are fetched by type and compared with literals written out here, so a changed row has
// to be changed here too. One test walks the whole array instead and looks each row up again by
// its own type. The tests share no variables and need no order among themselves.
TEST(DispatchTable, NamesFollowTheirTypes)
{
    struct Case {
        uint32_t type;
        const char *name;
    };
    const Case cases[] = {
        {2, "SOLVANE_E_MSG_TYPE_BOOK_CONF"},
        {3, "SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE"},
        {10, "SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE"},
        {160, "SOLVANE_E_MSG_TYPE_REFRESG_RTC_SIGNATURE_FOR_INTERPRET"},
        {235, "SOLVANE_E_MSG_TYPE_CONFCTRL_ANOTHRT_REGION_PIPELINE_DETECT_NOTIFY"},
        // The module's own, after the closing message.
        {237, "SOLVANE_E_MSG_TYPE_LOCAL_GET_CONF_LIST"},
    };
    for (const Case &c : cases) {
        const char *name = CONFCTRL_MSG_GetMsgName(c.type);
        ASSERT_NE(name, nullptr) << c.type;
        EXPECT_STREQ(name, c.name);
    }
}

TEST(DispatchTable, TypesWithoutRowHaveNoName)
{
    // Besides gaps such as 236, between the named 235 and 237, the list tries 238 and the largest
    // uint32_t, so a lookup has to cope with types far beyond the last row.
    for (uint32_t type : {0u, 1u, 24u, 29u, 53u, 67u, 78u, 87u, 120u, 192u, 236u, 238u, 0xFFFFFFFFu}) {
        EXPECT_EQ(CONFCTRL_MSG_GetMsgName(type), nullptr) << type;
        EXPECT_EQ(CONFCTRL_MSG_FindEntry(type), nullptr) << type;
    }
}

TEST(DispatchTable, EveryRowIsFoundUnderItsOwnTypeWithAUniqueName)
{
    uint32_t count = 0;
    const ConfCtrlMsgMapEntry *rows = CONFCTRL_MSG_GetTable(&count);
    std::set<std::string> names;
    for (uint32_t i = 0; i < count; ++i) {
        // Addresses are compared, not contents: if two rows had the same type, the lookup could
        // return only one of them and the check would fail for the other.
        EXPECT_EQ(CONFCTRL_MSG_FindEntry(rows[i].msgType), &rows[i]);
        // 19 is the length of the prefix without its terminator, so the rest of the name is left
        // free.
        EXPECT_EQ(std::strncmp(rows[i].name, "SOLVANE_E_MSG_TYPE_", 19), 0) << rows[i].name;
        // insert() gives false in second when the name is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
    }
}

TEST(DispatchTable, BodyAndFailureEventMarks)
{
    struct Case {
        uint32_t type;
        uint32_t flags;
        uint32_t evtId;
        uint8_t order;
    };
    // CC_MSG_NULL_EVT marks rows that post their event even when the required body is missing;
    // LOCK_SHARE has only CC_MSG_BODY, so a null body there ends without one.
    const Case cases[] = {
        {SOLVANE_E_MSG_TYPE_ADD_ATTENDEE, CC_MSG_BODY | CC_MSG_NULL_EVT, 1031, CC_EVT_P1_RES},
        {SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE, CC_MSG_BODY | CC_MSG_NULL_EVT, 1039, CC_EVT_P1_RES},
        {SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_SPEAK, CC_MSG_BODY | CC_MSG_NULL_EVT, 1040, CC_EVT_P1_RES_P2},
        {SOLVANE_E_MSG_TYPE_SET_ALLOW_CLIENT_RECORD, CC_MSG_BODY | CC_MSG_NULL_EVT, 1131, CC_EVT_P1_RES_P2},
        {SOLVANE_E_MSG_TYPE_REMOVE_ATTENDEE, CC_MSG_BODY, 1032, CC_EVT_P1_RES_TEXT},
        {SOLVANE_E_MSG_TYPE_LOCK_CONF, 0, 1048, CC_EVT_P1_RES_P2},
        {SOLVANE_E_MSG_TYPE_SET_VIDEO_RECORD, 0, 1096, CC_EVT_RES_P2},
        {SOLVANE_E_MSG_TYPE_RENAME_SITE, CC_MSG_BODY, 1097, CC_EVT_RES_LASTWORD},
        {SOLVANE_E_MSG_TYPE_NOTICE_CAMERA_STATE, 0, 1107, CC_EVT_RES_ZERO},
        {SOLVANE_E_MSG_TYPE_SWITCH_ROLE_BY_CHAIRMAN, CC_MSG_BODY, 1129, CC_EVT_P1_RES_BODY},
        {SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE, CC_MSG_BODY, 1144, CC_EVT_P1_RES_FIRSTWORD},
        // Both read their body, so both need one.
        {SOLVANE_E_MSG_TYPE_LOCK_SHARE, CC_MSG_BODY, 1102, CC_EVT_LOCK_SHARE},
        {SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE, CC_MSG_BODY, 1264, CC_EVT_CHAT_RESULT},
        {SOLVANE_E_MSG_TYPE_REJECT, 0, 0, CC_EVT_NONE},
    };
    for (const Case &c : cases) {
        const ConfCtrlMsgMapEntry *row = CONFCTRL_MSG_FindEntry(c.type);
        // Must stop the test here, since the row is dereferenced next.
        ASSERT_NE(row, nullptr) << c.type;
        // The mask limits the comparison to these two marks; any other flag on a row does not fail
        // the test.
        EXPECT_EQ(row->flags & (CC_MSG_BODY | CC_MSG_NULL_EVT), c.flags) << c.type;
        EXPECT_EQ(row->evtId, c.evtId) << c.type;
        EXPECT_EQ(row->evtOrder, c.order) << c.type;
    }
    // CC_EVT_LOCK_SHARE picks between two ids by the body's first byte: 0 gives 1102, 1 gives this
    // second one.
    EXPECT_EQ(CONFCTRL_MSG_FindEntry(SOLVANE_E_MSG_TYPE_LOCK_SHARE)->evtAltId, 1103u);
}
