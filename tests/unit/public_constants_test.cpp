// The public constants an application compiles against: the result codes
// keep the values the module has always returned, the list that writes the
// result-codes page is complete and ordered, and the version macro is the
// project's.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "confctrl_errors.h"
#include "confctrl_version.h"

// Checks the constants of two headers from two sides. The first test compares named codes with
// numbers typed in by hand, so it does not depend on the list macro. The second expands that macro
// into an array and walks it once, comparing each row with the one before it. The last compares
// two version strings. The tests share no state and can run in any order.
TEST(PublicConstants, ResultCodesKeepTheirValues)
{
    struct Row {
        uint32_t constant;
        uint32_t value;
    };
    // Written out by hand: a renumbered code breaks applications built
    // against the old header.
    const Row rows[] = {
        {CONFCTRL_OK, 0u}, {CONFCTRL_ERR_NO_RESULT_CODE, 414100001u}, {CONFCTRL_ERR_PARAM, 414100002u},
        {CONFCTRL_ERR_TIMEOUT, 414100003u}, {CONFCTRL_ERR_MALLOC, 414100004u}, {CONFCTRL_ERR_TRANS_26, 414100005u},
        {CONFCTRL_ERR_HTTP_OTHER, 414100006u}, {CONFCTRL_ERR_HTTP_AUTH, 414100007u},
        {CONFCTRL_ERR_HTTP_500, 414100008u}, {CONFCTRL_ERR_TOKEN_TIMER_CREATE, 414100009u},
        {CONFCTRL_ERR_TOKEN_TIMER_START, 414100010u}, {CONFCTRL_ERR_CREATE_HANDLE, 414100011u},
        {CONFCTRL_ERR_TRANS_300, 414100012u}, {CONFCTRL_ERR_TRANS_301, 414100013u},
        {CONFCTRL_ERR_TRANS_302, 414100014u}, {CONFCTRL_ERR_TRANS_303, 414100015u},
        {CONFCTRL_ERR_TRANS_304, 414100016u}, {CONFCTRL_ERR_TRANS_305, 414100017u},
        {CONFCTRL_ERR_TRANS_306, 414100018u}, {CONFCTRL_ERR_TRANS_105, 414100019u},
        {CONFCTRL_ERR_TRANS_106, 414100020u}, {CONFCTRL_ERR_TRANS_107, 414100021u},
        {CONFCTRL_ERR_SECURE_FUNC, 414100025u}, {CONFCTRL_ERR_JSON_PARSE, 414100026u},
        {CONFCTRL_ERR_JSON_MEMBER, 414100028u}, {CONFCTRL_ERR_INVITE_RECORD, 414100029u},
        {CONFCTRL_ERR_NO_CONF, 414100030u}, {CONFCTRL_ERR_BAD_SLOT, 414100032u},
        {CONFCTRL_ERR_CREATE_TMP_INFO, 414100033u}, {CONFCTRL_ERR_PARTICIPANT, 414100034u},
        {CONFCTRL_ERR_SITE_NOT_FOUND, 414100037u}, {CONFCTRL_ERR_NO_SUBTITLE, 414100040u},
        {CONFCTRL_ERR_HANGUP_SESSION_TIMER, 414100041u}, {CONFCTRL_ERR_HANGUP_NO_RTP, 414100042u},
        {CONFCTRL_ERR_HANGUP_CHAIR, 414100043u}, {CONFCTRL_ERR_CONF_STOPPED, 414100044u},
        {CONFCTRL_ERR_REGISTER_PROC, 414100046u}, {CONFCTRL_ERR_NOT_INIT, 414100050u},
        {CONFCTRL_ERR_WSS_TIMEOUT, 414100058u}, {CONFCTRL_ERR_PWD_XML, 414100060u},
        {CONFCTRL_ERR_HANGUP_WAIT_TIMEOUT, 414100061u}, {CONFCTRL_ERR_CTRL_LINK_RETRIES, 414100063u},
        {CONFCTRL_ERR_HTTP_429, 414100064u}, {CONFCTRL_ERR_REFUSED_IS_CHAIR, 414100065u},
        {CONFCTRL_ERR_REFUSED_IS_COHOST, 414100066u}, {CONFCTRL_ERR_REFUSED_NO_HOST, 414100067u},
        {CONFCTRL_ERR_REFUSED_UNSUPPORTED, 414100068u}, {CONFCTRL_ERR_HANGUP_DISACTIVE, 414100069u},
        {CONFCTRL_ERR_END_BY_CHAIR, 414100074u}, {CONFCTRL_ERR_END_TIME_OVER, 414100075u},
        {CONFCTRL_ERR_END_CALLEE_REFUSED, 414100076u}, {CONFCTRL_ERR_END_CALLEE_NO_ANSWER, 414100077u},
        {CONFCTRL_ERR_HANGUP_FORCE_CAMERA, 414100078u}, {CONFCTRL_ERR_PROJECTION_FAILED, 414100080u},
        {CONFCTRL_ERR_PROJECTION_ENDED, 414100081u}, {CONFCTRL_ERR_END_PEER_HANGUP, 414100086u},
        {CONFCTRL_ERR_TRANS_143, 414100087u}, {CONFCTRL_ERR_DH_DATA_NOT_ARRAY, 414100088u},
        {CONFCTRL_ERR_DH_DATA_EMPTY, 414100089u}, {CONFCTRL_ERR_HANGUP_NO_WATERMARK, 414100090u},
        {CONFCTRL_ERR_HANGUP_NO_SCREENSHOT_BAN, 414100091u},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports each changed code. The failure
    // prints both numbers, and the expected one tells which row it was.
    for (const Row &r : rows) {
        EXPECT_EQ(r.constant, r.value);
    }
    // The two bases are checked apart from the table because they are offsets by name, not rows of
    // result codes.
    EXPECT_EQ(CONFCTRL_SERVER_ERR_BASE, 100000000u);
    EXPECT_EQ(CONFCTRL_VMR_ERR_BASE, 200000000u);
}

TEST(PublicConstants, ResultCodeListIsOrderedAndSaysWhatEachMeans)
{
    struct Row {
        const char *name;
        uint32_t value;
        const char *meaning;
    };
// Turns one list entry into one initializer: #name makes the constant's name a string, and the
// trailing comma lets the entries follow one another inside the braces.
#define PUBLIC_CONSTANTS_ROW(name, value, meaning) {#name, value, meaning},
    const Row rows[] = {CONFCTRL_ERROR_LIST(PUBLIC_CONSTANTS_ROW)};
#undef PUBLIC_CONSTANTS_ROW
    std::set<std::string> names;
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        SCOPED_TRACE(rows[i].name);
        // insert() returns false in second when the name is already in the set, so a repeated
        // entry fails here.
        EXPECT_TRUE(names.insert(rows[i].name).second);
        // At least six characters are required, so an empty text or a bare "error" fails.
        EXPECT_GT(std::strlen(rows[i].meaning), 5u);
        EXPECT_EQ(std::strchr(rows[i].meaning, '|'), nullptr);  // a cell of the page's table
        // The first row has no predecessor, and i - 1 would wrap around at zero. The comparison is
        // strict: 414100021 followed by 414100025 passes, while a repeated value fails.
        if (i > 0) {
            EXPECT_GT(rows[i].value, rows[i - 1].value);
        }
        // Zero lies outside the range and is exempt. A code above 414100091 needs the upper bound
        // raised here.
        if (rows[i].value != 0) {
            EXPECT_GE(rows[i].value, 414100001u);
            EXPECT_LE(rows[i].value, 414100091u);
        }
    }
}

TEST(PublicConstants, VersionIsTheProjects)
{
    // Compares the characters, since equal string literals may have different addresses.
    EXPECT_STREQ(CONFCTRL_VERSION, CONFCTRL_PROJECT_VERSION);
}
