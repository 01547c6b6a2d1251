// Enumeration texts both ways, unknown values included.
#include <gtest/gtest.h>

#include "solvane_enum_text.h"

// Drives each solvane_ conversion with literal input held in local tables or single expectations,
// and compares the result with a value written beside it. Table loops stream the input into the
// message, so a failure names its row and the remaining rows still run. Near misses such as wrong
// case, extra characters and unlisted numbers sit beside the valid input and fix the fallback
// value too. The tests share no state, so their order does not matter.
TEST(EnumText, AttendeeTypes)
{
    // The position of a text is its numeric value: "mobile" stands at index 5, so 5 and "mobile"
    // must convert into each other. A text inserted in the middle would renumber all those after
    // it.
    const char *const texts[] = {"normal",    "telepresence", "terminal", "outside", "customnumber", "mobile",
                                 "anonymous", "telephone",    "board",    "quorlin", "mirandel",     "corvexc"};
    for (uint32_t type = 0; type < 12; ++type) {
        EXPECT_EQ(solvane_ConvAttendeeTypeToStr(type), texts[type]) << type;
        EXPECT_EQ(solvane_ConvAttendeeTypeToValue(texts[type]), type) << texts[type];
    }
    // 12 is the first value past the table and takes the text of 0, so converting that text back
    // yields 0, not 12.
    EXPECT_EQ(solvane_ConvAttendeeTypeToStr(12), "normal");
    // 0 means "normal" and is also the answer for an unknown text, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(solvane_ConvAttendeeTypeToValue("Normal"), 0u);
    EXPECT_EQ(solvane_ConvAttendeeTypeToValue("mobile "), 0u);
    // The explicit length 8 keeps the embedded zero byte and the "x" after it. Without it the
    // string would end at "mobile" and convert to 5, so the comparison has to cover the full
    // length.
    EXPECT_EQ(solvane_ConvAttendeeTypeToValue(std::string("mobile\0x", 8)), 0u);
}

TEST(EnumText, TextToValueTables)
{
    struct Case {
        const char *text;
        uint32_t value;
    };
    const Case multiPic[] = {{"FREE", 0}, {"FIXED", 1}, {"ROLLCALL", 2}, {"BROADCAST", 3}, {"fixed", 0}, {"", 0}};
    for (const Case &c : multiPic) {
        EXPECT_EQ(solvane_ConvMultiPicModeToValue(c.text), c.value) << c.text;
    }
    // The fallback 0 is also the value of "DELETE" in this table: "noop" and "MOVE" come back as
    // 0, not as the 1 of "NOOP".
    const Case docActions[] = {{"NOOP", 1}, {"DELETE", 0}, {"REUPLOAD", 2}, {"REQUERY", 3}, {"noop", 0}, {"MOVE", 0}};
    for (const Case &c : docActions) {
        EXPECT_EQ(solvane_ConvDocActionToValue(c.text), c.value) << c.text;
    }
    // "AUDIT" begins two listed texts, "AUDITING" and "AUDIT_FAIL", yet gives 0, so a prefix is
    // not a match. That 0 equals "REJECT".
    const Case audits[] = {{"ACCEPT", 1},           {"DUBIOUS", 2},          {"VALIDATE", 3},
                           {"REJECT", 0},           {"IMAGE_FORMAT_ERROR", 4}, {"IMAGE_SIZE_ERROR", 5},
                           {"AUDITING", 6},         {"IMAGE_DOWNLOAD_ERROR", 7}, {"AUDIT_FAIL", 8},
                           {"AUDIT", 0}};
    for (const Case &c : audits) {
        EXPECT_EQ(solvane_ConvImageAuditResultToValue(c.text), c.value) << c.text;
    }
}

TEST(EnumText, MediaTypes)
{
    struct ToStr {
        uint32_t bits;
        const char *text;
    };
    // Names are joined with commas in rising bit order, so 21 = 1 + 4 + 16 gives
    // "Voice,HDVideo,Data". Bits 8 and 32 have no name and leave no text or stray comma.
    const ToStr toStr[] = {{0, ""},
                           {1, "Voice"},
                           {2, "Video"},
                           {1 | 4 | 16, "Voice,HDVideo,Data"},
                           {1 | 2 | 4 | 16, "Voice,Video,HDVideo,Data"},
                           {8 | 32, ""}};
    for (const ToStr &c : toStr) {
        EXPECT_EQ(solvane_ConvMediaTypesToStr(c.bits), c.text) << c.bits;
    }
    struct ToValue {
        const char *text;
        uint32_t bits;
    };
    // The two directions are not exact inverses: "HDVideo,Video" gives 4, without the 2 for Video,
    // while "Voice,Video" gives 1 + 2 = 3. Order and a semicolon separator make no difference in
    // "Video;Voice".
    const ToValue toValue[] = {{"Voice,Video", 3},   {"Video;Voice", 3},          {"HDVideo", 4},
                               {"HDVideo,Video", 4}, {"Voice,HDVideo,Data", 21}, {"", 0},
                               {"voice", 0}};
    for (const ToValue &c : toValue) {
        EXPECT_EQ(solvane_ConvMediaTypesToValue(c.text), c.bits) << c.text;
    }
}

TEST(EnumText, InvitationReasons)
{
    struct Case {
        uint32_t code;
        uint32_t reason;
    };
    // Several codes may share a reason, as 111076003 and 111076015 share 4. Codes are matched one
    // by one, not by range: 111076013 lies between listed codes and still gives the fallback 23. A
    // bare 11076001 also gives 23, while 111076001, with 100000000 added, gives 2.
    const Case cases[] = {
        {111072504, 1},  {111076001, 2},  {111076002, 2},  {111076010, 3},  {111076003, 4},  {111076015, 4},
        {111076004, 5},  {111076009, 10}, {111076011, 11}, {111076014, 13}, {111076016, 14}, {111076017, 15},
        {111076019, 15}, {1110760277, 16}, {111070123, 17}, {111076099, 18}, {111072521, 19}, {111072532, 20},
        {112051001, 21}, {112051002, 22},
        // Not listed: the nine-digit form of reason 16, a bare server code, success.
        {111076027, 23}, {11076001, 23}, {0, 23}, {111076013, 23},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(solvane_ConvInviteResultCode(c.code), c.reason) << c.code;
    }
}

TEST(EnumText, SwitchesAndPictureValues)
{
    EXPECT_EQ(solvane_ConvEnableToStr(1), "enable");
    EXPECT_EQ(solvane_ConvEnableToStr(0), "disable");
    EXPECT_EQ(solvane_ConvEnableToStr(2), "disable");
    EXPECT_TRUE(solvane_IsEnableStr("enable"));
    EXPECT_FALSE(solvane_IsEnableStr("enabled"));
    EXPECT_FALSE(solvane_IsEnableStr("Enable"));
    EXPECT_FALSE(solvane_IsEnableStr(""));

    // The arrays are read in pairs by index: input 4 yields 3, while 3, 5 and the largest 32-bit
    // value yield 0.
    const uint32_t in[] = {0, 1, 2, 3, 4, 5, 0xFFFFFFFF};
    const uint32_t out[] = {0, 1, 2, 0, 3, 0, 0};
    // The bound comes from the input array alone, so the output array needs an entry for each
    // input.
    for (size_t i = 0; i < sizeof(in) / sizeof(in[0]); ++i) {
        EXPECT_EQ(solvane_ConvServerMultiPicToValue(in[i]), out[i]) << in[i];
    }
}
