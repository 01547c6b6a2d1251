// The shared answer parsers: the general return code, the room list (its
// allocation failure and a list sent as an object), the role words and the
// site-detection name with the media and node names it keeps.
#include <gtest/gtest.h>

#include <cstring>

#include "confctrl_error.h"
#include "confctrl_event_release.h"
#include "confctrl_events.h"
#include "mav_os_adapter.h"
#include "solvane_conf_answers.h"
#include "solvane_settings_link.h"

namespace {

TEST(ConfAnswers, GeneralReturnByKind)
{
    // A code from the text is moved into a range by kind: 1234 with kind 0 gives 100001234, and 77
    // with kind 1 gives 200000077, while 42 with kind 2 stays 42. A returnCode outranks
    // error_code, so USG.1234 beside returnCode 0 gives 0. Text that is no JSON object is a parse
    // error, but an object without a usable code counts as 0.
    struct Case {
        const char *text;
        uint32_t kind;
        uint32_t code;
    };
    const Case cases[] = {
        {nullptr, 0, CONFCTRL_ERR_JSON_PARSE},
        {"", 0, CONFCTRL_ERR_JSON_PARSE},
        {"not json", 1, CONFCTRL_ERR_JSON_PARSE},
        {"[1,2]", 0, CONFCTRL_ERR_JSON_PARSE},
        {"{}", 0, 0},
        {"{\"error_code\":\"USG.1234\"}", 0, 100001234},
        {"{\"error_code\":\"x USG.77 y\"}", 1, 200000077},
        {"{\"error_code\":\"USG.1234\",\"returnCode\":0}", 0, 0},
        {"{\"returnCode\":\"42\"}", 0, 100000042},
        {"{\"returnCode\":42}", 2, 42},
        {"{\"returnCode\":200000001}", 1, 200000001},
        {"{\"returnCode\":-5}", 0, 0},
        {"{\"error_code\":\"MMC.5\"}", 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.code, solvane_ParseGeneralReturn(c.text, c.kind)) << (c.text ? c.text : "(null)") << c.kind;
    }
}

TEST(ConfAnswers, RoomListFillsRecordAndRooms)
{
    // The values differ in JSON type from field to field, to show what each one accepts.
    // 12345678901 does not fit 32 bits, so remainingHours has to be read and kept as 64 bits.
    const std::string text =
        std::string("{\"vmrName\":\"Room A\",\"vmrConfId\":\"9001\",\"maxParties\":\"many\",\"duration\":60,"
        "\"startConfWithoutHost\":true,\"status\":true,\"remainingHours\":12345678901,\"corpType\":false,"
        "\"enableShareVmr\":3,\"vmrList\":[{\"vmrName\":\"R1\",\"maxParties\":25,\"startConfWithoutHost\":1,"
        "\"conferenceRight\":true,\"status\":2,\"expireDate\":7},{\"id\":\"r2\",\"duration\":true,"
        "\"hostpwd\":\"") +
        std::string(300, 'p') + "\"}]}";
    CONFCTRL_S_VMR_INFO vmr;
    ASSERT_EQ(0u, solvane_Parse_Query_VmrInfo_Body(text.c_str(), &vmr));
    EXPECT_STREQ("Room A", vmr.vmrName);
    EXPECT_STREQ("9001", vmr.vmrConfId);
    // The word "many" is no number, so the default of 400 applies, as it does for the second room,
    // which has no maxParties.
    EXPECT_EQ(400u, vmr.maxParties);
    EXPECT_EQ(60u, vmr.duration);
    EXPECT_EQ(1u, vmr.without_host_enable);
    EXPECT_EQ(1u, vmr.conference_right);  // absent
    EXPECT_EQ(1u, vmr.vmr_status);
    EXPECT_EQ(12345678901ull, vmr.remainingHours);
    EXPECT_EQ(0u, vmr.corp_type);
    EXPECT_EQ(3u, vmr.enable_share_vmr);
    ASSERT_EQ(2u, vmr.specVmrNum);
    ASSERT_NE(nullptr, vmr.spec_vmr_info);
    EXPECT_STREQ("R1", vmr.spec_vmr_info[0].vmrName);
    EXPECT_EQ(25u, vmr.spec_vmr_info[0].maxParties);
    EXPECT_EQ(0u, vmr.spec_vmr_info[0].without_host_enable);  // a number is no boolean here
    EXPECT_EQ(1u, vmr.spec_vmr_info[0].conference_right);
    EXPECT_EQ(2u, vmr.spec_vmr_info[0].status);
    EXPECT_EQ(7u, vmr.spec_vmr_info[0].expireDate);
    EXPECT_STREQ("r2", vmr.spec_vmr_info[1].id);
    EXPECT_EQ(400u, vmr.spec_vmr_info[1].maxParties);
    // The conversion goes one way: true is taken as the number 1 here, while the number 1 is not
    // taken as true for startConfWithoutHost above.
    EXPECT_EQ(1u, vmr.spec_vmr_info[1].duration);
    // The 300 characters are dropped whole, not cut to fit.
    EXPECT_STREQ("", vmr.spec_vmr_info[1].hostpwd);  // too long for its field
    // The event type tells the release which inner memory the record holds. It frees the room
    // array and clears the pointer; the record itself is on the stack and stays.
    CONFCTRL_MSG_FreeEvtInnerMem(CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, &vmr, sizeof(vmr));
    EXPECT_EQ(nullptr, vmr.spec_vmr_info);
}

// A result other than 0 makes the allocation fail.
int FailAll(size_t, void *) { return 1; }

TEST(ConfAnswers, RoomListThatCannotBeHeldOrIsNoListClaimsNoRooms)
{
    CONFCTRL_S_VMR_INFO vmr;
    DRAV_MemSetTestFailHook(&FailAll, nullptr);
    uint32_t ret = solvane_Parse_Query_VmrInfo_Body("{\"vmrName\":\"A\",\"vmrList\":[{},{},{}]}", &vmr);
    // Taken off straight after the one call, so that nothing later in the process meets failing
    // allocations.
    DRAV_MemSetTestFailHook(nullptr, nullptr);
    EXPECT_EQ(CONFCTRL_ERR_MALLOC, ret);
    // Count and pointer have to agree: a count of 3 beside a null pointer would send a reader's
    // loop through null. The fields of the record itself, such as the name, are still filled.
    EXPECT_EQ(0u, vmr.specVmrNum);
    EXPECT_EQ(nullptr, vmr.spec_vmr_info);
    EXPECT_STREQ("A", vmr.vmrName);

    // An object with two members also has a size, so counting without checking the type would
    // claim two rooms. None of these values makes the answer itself an error.
    for (const char *list : {"{\"a\":{},\"b\":{}}", "7", "\"x\"", "null"}) {
        SCOPED_TRACE(list);
        std::string text = std::string("{\"vmrList\":") + list + "}";
        ASSERT_EQ(0u, solvane_Parse_Query_VmrInfo_Body(text.c_str(), &vmr));
        EXPECT_EQ(0u, vmr.specVmrNum);
        EXPECT_EQ(nullptr, vmr.spec_vmr_info);
    }
    EXPECT_EQ(CONFCTRL_ERR_JSON_PARSE, solvane_Parse_Query_VmrInfo_Body("[]", &vmr));
    // Even after a refused text the right reads 1, the value that an absent field gets.
    EXPECT_EQ(1u, vmr.conference_right);
}

TEST(ConfAnswers, RoleWords)
{
    // The comparison is case-sensitive, and 2 stands for every word that is not recognised, the
    // empty one included.
    EXPECT_EQ(1u, solvane_parseConfRole("CHAIR"));
    EXPECT_EQ(0u, solvane_parseConfRole("GUEST"));
    EXPECT_EQ(2u, solvane_parseConfRole("chair"));
    EXPECT_EQ(2u, solvane_parseConfRole(""));
}

TEST(ConfAnswers, NearbyNameAndTheNamesItKeeps)
{
    // The marker may stand anywhere in the text, and a text without it leaves both kept names
    // alone. With it the media name is replaced, while the node depends on what follows: "C::" has
    // nothing after the colons and keeps B, but "D" has no colons and clears it. An empty media
    // name clears both, even with G behind it.
    struct Case {
        const char *text;
        const char *name;
        const char *media;
        const char *node;
    };
    // In order: each row starts from what the row before left.
    const Case cases[] = {
        {"rtc_detect:A::B", "A", "A", "B"},
        {"plain-node", "plain-node", "A", "B"},
        {"", "", "A", "B"},
        {"x rtc_detect:C::", "C", "C", "B"},
        {"rtc_detect:D", "D", "D", ""},
        {"rtc_detect:E::F", "E", "E", "F"},
        {"rtc_detect:::G", "", "", ""},
        {nullptr, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(c.name, solvane_parse_nearby_name(c.text));
        EXPECT_EQ(c.media, solvane_GetRtcMediaName());
        EXPECT_EQ(c.node, solvane_GetRtcNodeName());
    }
}

}  // namespace
