// The mapping of server codes, transport results, HTTP statuses and server
// error texts onto module codes, as one table per mapping.
#include <gtest/gtest.h>

#include <cstring>

#include "confctrl_error.h"
#include "solvane_error_answer.h"

// Feeds server codes, transport results, HTTP statuses, error texts and JSON bodies to the mapping
// functions and compares the returned module codes with literal numbers. Each test keeps its
// inputs and expected results in one local table, and a failing row does not stop the others. The
// later tables build on the earlier mappings: an error text holding a number yields the shifted
// server code, and a JSON body yields what its error text would.
TEST(ErrorMapping, ServerCodes)
{
    struct Case {
        uint32_t code, base, expected;
    };
    // A nonzero code below 100000000 has the base added, so 5 with the second base becomes
    // 200000005. From 100000000 upwards the code passes unchanged whatever the base, so a code
    // already shifted is not shifted twice. Zero stays zero and keeps meaning success.
    const Case cases[] = {
        {0, CONFCTRL_SERVER_ERR_BASE, 0},
        {1, CONFCTRL_SERVER_ERR_BASE, 100000001},
        {11072521, CONFCTRL_SERVER_ERR_BASE, 111072521},
        {99999999, CONFCTRL_SERVER_ERR_BASE, 199999999},
        {100000000, CONFCTRL_SERVER_ERR_BASE, 100000000},
        {414100002, CONFCTRL_SERVER_ERR_BASE, 414100002},
        {5, CONFCTRL_VMR_ERR_BASE, 200000005},
        {100000000, CONFCTRL_VMR_ERR_BASE, 100000000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ConfCtrl_MapServerErrCode(c.code, c.base), c.expected) << c.code << " base " << c.base;
    }
}

TEST(ErrorMapping, TransportResults)
{
    struct Case {
        uint32_t transport, expected;
    };
    // 299 and 307 lie just outside the listed 300 to 306 and fall back to 414100006, as do 1 and
    // the wrapped value of -1, which is 4294967295.
    const Case cases[] = {
        {3, 414100002},   {7, 414100004},   {26, 414100005},  {29, 414100007},  {105, 414100019},
        {106, 414100020}, {107, 414100021}, {128, 414100003}, {143, 414100087}, {300, 414100012},
        {303, 414100015}, {306, 414100018}, {299, 414100006}, {307, 414100006}, {1, 414100006},
        {static_cast<uint32_t>(-1), 414100006},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ConfctrlGetErrno(c.transport), c.expected) << c.transport;
        // Both functions are held to the same table, so a mapping changed in one has to change in
        // the other.
        EXPECT_EQ(ConfctrlGetErrnoNoLog(c.transport), c.expected) << c.transport;
    }
    // A transport that went through is success on both roads.
    EXPECT_EQ(ConfctrlGetErrno(0), 0u);
    EXPECT_EQ(ConfctrlGetErrnoNoLog(0), 0u);
}

TEST(ErrorMapping, HttpStatuses)
{
    struct Case {
        uint32_t transport, status, byStatus, ext, tryExt;
    };
    // The last three columns are the results from the status alone, from transport and status, and
    // from the Try variant. With a successful transport the Try variant reports 429 but returns 0
    // for 401, 403, 404 and 500, so its 0 does not prove that the request succeeded. A status of 0
    // counts as a failure in the other two.
    const Case cases[] = {
        {0, 200, 0, 0, 0},
        {0, 401, 414100007, 414100007, 0},
        {0, 403, 414100007, 414100007, 0},
        {0, 429, 414100064, 414100064, 414100064},
        {0, 500, 414100008, 414100008, 0},
        {0, 404, 414100006, 414100006, 0},
        {0, 0, 414100006, 414100006, 0},
        // The transport failure wins over whatever status came with it.
        {128, 200, 0, 414100003, 414100003},
        {3, 429, 414100064, 414100002, 414100002},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ConfctrlGetErrnoByHttpStatus(c.status), c.byStatus) << c.status;
        EXPECT_EQ(ConfctrlGetErrnoExt(c.transport, c.status), c.ext) << c.transport << "/" << c.status;
        EXPECT_EQ(TryConfctrlGetErrnoExt(c.transport, c.status), c.tryExt) << c.transport << "/" << c.status;
    }
}

TEST(ErrorMapping, ServerErrorTexts)
{
    struct Case {
        const char *text;
        uint32_t expected;
    };
    // The number is looked for after "MMC." anywhere in the text, then treated as a server code:
    // 42 becomes 100000042. A missing marker and a marker without digits give different errors. A
    // number too large for 32 bits ends at 0xFFFFFFFF instead of wrapping to some other code.
    const Case cases[] = {
        {nullptr, 414100002},
        {"", 414100002},
        {"USG.1234", 414100002},
        {"MMC.", 414100025},
        {"MMC.abc", 414100025},
        {"MMC.0", 0},
        {"MMC.11072521", 111072521},
        {"prefix MMC.42 tail", 100000042},
        {"MMC.100000000", 100000000},
        {"MMC.99999999999999", 0xFFFFFFFFu},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ConfctrlGetErrnoFromErrorCode(c.text), c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(ErrorMapping, ErrorAnswerBodies)
{
    struct Case {
        const char *body;
        uint32_t expected;
        const char *message;
    };
    // A missing body differs from an unreadable one, and an object without "error_code" is
    // success. The message is stored independently of the code: the integer code 12 is an error,
    // yet "int code" still arrives. A message that is not a string leaves the buffer empty.
    const Case cases[] = {
        {nullptr, 414100002, ""},
        {"not json", 414100028, ""},
        {"[1,2]", 414100028, ""},
        {"{}", 0, ""},
        {R"({"error_msg":"ok"})", 0, "ok"},
        {R"({"error_code":12,"error_msg":"int code"})", 414100028, "int code"},
        {R"({"error_code":"MMC.7","error_msg":"seven"})", 100000007, "seven"},
        {R"({"error_code":"MMC.0"})", 0, ""},
        {R"({"error_code":"other"})", 414100002, ""},
        {R"({"error_code":true,"error_msg":5})", 414100002, ""},
        // A message longer than its buffer is not stored cut.
        {R"({"error_code":"MMC.1","error_msg":"0123456789abcdef"})", 100000001, ""},
    };
    for (const Case &c : cases) {
        // The longest message in the table has 16 characters and needs 17 bytes with its
        // terminator, one more than this buffer holds.
        char message[16];
        // Clearing for each row makes an untouched buffer read as "". Without it the string
        // comparison would read bytes that were never set wherever no message is stored.
        std::memset(message, 0, sizeof(message));
        EXPECT_EQ(JsonParseErrorResult(c.body, message, sizeof(message)), c.expected)
            << (c.body ? c.body : "(null)");
        EXPECT_STREQ(message, c.message) << (c.body ? c.body : "(null)");
    }
}
