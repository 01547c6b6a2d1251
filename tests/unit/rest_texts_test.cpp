// The REST side's text helpers and answer parsers: splitting, word lengths,
// character codes, percent-encoding, the file-list URL and the document
// and vote answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_error.h"
#include "mav_os_adapter.h"
#include "solvane_conf_doc.h"
#include "solvane_conf_notice.h"
#include "solvane_helper.h"
#include "solvane_miss_call_report.h"
#include "solvane_presence_query.h"
#include "solvane_projection.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"
#include "solvane_vote_service.h"

namespace {

// The same text goes to both helpers, which have to agree: the length list holds one number per
// piece, each followed by a comma. "a,,b," splits into four pieces, the last one empty, and gives
// "1,0,1,0,".
TEST(RestTexts, SplitKeepsEmptyPiecesAndWordLengthsFollowThem)
{
    struct Case {
        const char *text;
        std::vector<std::string> pieces;
        const char *lengths;
    };
    // Lengths count bytes and not characters, so the one euro sign, three bytes in UTF-8, gives
    // "3,". An empty text is still one empty piece with length 0.
    const Case cases[] = {
        {"", {""}, "0,"},
        {"a,,b,", {"a", "", "b", ""}, "1,0,1,0,"},
        {"abc,,hello", {"abc", "", "hello"}, "3,0,5,"},
        {"\xE2\x82\xAC", {"\xE2\x82\xAC"}, "3,"},
    };
    for (const Case &c : cases) {
        // The split appends to what the vector holds. With "kept" in front, a split that cleared
        // the vector would lose one real piece to the erase below and fail the comparison.
        std::vector<std::string> pieces{"kept"};
        SplitStringByDelimiter(c.text, ",", pieces);
        pieces.erase(pieces.begin());
        EXPECT_EQ(pieces, c.pieces) << c.text;
        // The length list is appended as well, so the text already in the string has to survive in
        // front of it.
        std::string out = "x:";
        solvane_GetWordLengthList(c.text, out);
        EXPECT_EQ(out, std::string("x:") + c.lengths) << c.text;
    }
    std::vector<std::string> two;
    // A delimiter of two characters is matched as a unit. Cutting at "<" and at ">" separately
    // would leave an extra empty piece between a and b.
    SplitStringByDelimiter("a<>b", "<>", two);
    EXPECT_EQ(two, (std::vector<std::string>{"a", "b"}));
    std::string untouched = "u";
    // A null text adds nothing, unlike the empty text above, which adds "0,".
    solvane_GetWordLengthList(nullptr, untouched);
    EXPECT_EQ(untouched, "u");
    // The dash is written even when both sides are empty, so the result is never an empty string.
    EXPECT_EQ(solvane_GetDashJoinedString("", ""), "-");
    EXPECT_EQ(solvane_GetDashJoinedString("Linux", "6.1"), "Linux-6.1");
}

// The output is always a terminated text within its buffer.
TEST(RestTexts, CharacterCodesDecodeIntoATerminatedText)
{
    // The size is what the decoder is told it may use. It includes the terminator, so a size of 8
    // leaves room for seven bytes of text.
    struct Case {
        const char *codes;
        uint32_t size;
        const char *text;
    };
    // Items are decimal character codes written out as UTF-8. 8364 is U+20AC, three bytes, so it
    // needs a size of 4 with its terminator. 99999999999999999999 is 10^20 - 1, and as 10^20 is a
    // multiple of 65536 its low 16 bits are 65535, or U+FFFF.
    const Case cases[] = {
        {"72,105", 8, "Hi"},
        {"8364", 8, "\xE2\x82\xAC"},
        {"8364", 4, "\xE2\x82\xAC"},
        {"8364", 3, ""},          // does not fit whole: nothing of it
        {"8364", 1, ""},
        {"72,105,33", 3, "Hi"},  // cut at the buffer, still terminated
        {"72,,105", 8, "H"},     // an empty item is a 0 byte, ending the text
        {"72,x,105", 8, "H"},    // a non-digit ends the decoding
        {"", 4, ""},
        {"99999999999999999999", 4, "\xEF\xBF\xBF"},  // its low 16 bits, no overflow
    };
    for (const Case &c : cases) {
        // The buffer is four bytes longer than the size passed on, and all of it is 'Z'. That
        // shows a write past the size, checked below at out[c.size], and proves that a terminator
        // found inside came from the decoder.
        std::vector<char> out(c.size + 4, 'Z');
        EXPECT_EQ(0u, solvaneGetStringFromAscii(c.codes, out.data(), c.size)) << c.codes;
        // The last byte within the size has to be 0 even when the text is shorter. "Hi" in 8 bytes
        // ends at index 2, yet index 7 has to be 0 as well.
        EXPECT_EQ(out[c.size - 1], '\0') << c.codes;
        EXPECT_STREQ(out.data(), c.text) << c.codes << " in " << c.size;
        EXPECT_EQ(out[c.size], 'Z') << c.codes;
    }
    char buf[4];
    // A null input, a null output and a size of 0 are all refused with the same code. At size 0
    // not even the terminator would fit.
    EXPECT_EQ(CONFCTRL_ERR_PARAM, solvaneGetStringFromAscii(nullptr, buf, sizeof(buf)));
    EXPECT_EQ(CONFCTRL_ERR_PARAM, solvaneGetStringFromAscii("1", nullptr, 4));
    EXPECT_EQ(CONFCTRL_ERR_PARAM, solvaneGetStringFromAscii("1", buf, 0));
}

// The return value tells whether the output was written: 1 means the address was left alone and
// the caller goes on with its own text, 0 means the output holds the resolved address.
TEST(RestTexts, AddressesThatNeedNoResolvingAreLeftAlone)
{
    std::string out = "unchanged";
    EXPECT_EQ(1u, get_addr_ipv4("10.1.2.3:443", out));
    EXPECT_EQ(1u, get_addr_ipv4("no-colon", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(0u, get_addr_ipv4("localhost:8443", out));
    EXPECT_EQ(out, "127.0.0.1:8443");
}

TEST(RestTexts, UrlValuesArePercentEncoded)
{
    // Letters, digits and - . _ ~ are the unreserved characters of a URL and pass through as they
    // are. Everything else in the next rows becomes % and two upper-case hex digits.
    EXPECT_EQ(solvane_UrlEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(solvane_UrlEncode("a b&c=d/e?f#g%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25");
    // Encoding goes byte by byte, so one three-byte character turns into three escapes.
    EXPECT_EQ(solvane_UrlEncode("\xE2\x82\xAC"), "%E2%82%AC");
    // The explicit length keeps the zero byte inside the string. An encoder that stopped at the
    // first NUL would return just "a".
    EXPECT_EQ(solvane_UrlEncode(std::string("a\0b", 3)), "a%00b");
}

// A query member is appended when its number is above 0, and the guid is always there. A limit of
// 5 and a timestamp of 9 show up, while a timestamp of -4 is left out like 0.
TEST(RestTexts, FileListUrlTakesOnlyTheGivenParts)
{
    struct Case {
        const char *guid;
        uint32_t type;
        uint32_t limit;
        int64_t last;
        const char *tail;
    };
    // Type 1 is written as "updated" and 3 as "shared". The unknown type 7 keeps the member with
    // an empty value instead of dropping it. The last row puts & and = into the guid, and they are
    // escaped so that the guid cannot add a type member of its own.
    const Case cases[] = {
        {"g1", 0, 0, 0, "?guid=g1"},
        {"g1", 1, 0, 0, "?guid=g1&type=updated"},
        {"g1", 3, 5, 9, "?guid=g1&type=shared&limit=5&lastTimestamp=9"},
        {"g1", 7, 0, 0, "?guid=g1&type="},
        {"g1", 0, 0, -4, "?guid=g1"},
        {"a&type=shared", 0, 0, 0, "?guid=a%26type%3Dshared"},
    };
    for (const Case &c : cases) {
        CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM p{};
        // The record starts zeroed and the copy stops one byte short of the field, so the guid is
        // always terminated.
        std::strncpy(p.guid, c.guid, sizeof(p.guid) - 1);
        p.type = c.type;
        p.limit = c.limit;
        p.lastTimestamp = c.last;
        EXPECT_EQ(solvane_DocFileListUrl("https://h:1", &p),
                  std::string("https://h:1/v2/mms/ncms/conferences/application/document") + c.tail);
    }
}

TEST(RestTexts, DocumentAnswersParse)
{
    struct Case {
        const char *body;
        uint32_t result;
        const char *guid;
    };
    // An error_code is looked at before the guid, so the guid beside "MMC.12" is not taken. Its
    // result is 100000000 plus the number after the prefix, here 100000012. A prefix without
    // digits and a code of the wrong type have results of their own, while a guid of the wrong
    // type still counts as success.
    const Case cases[] = {
        {R"({"guid":"g-1"})", 0, "g-1"},
        {R"({"guid":""})", 0, ""},
        {R"({"guid":7})", 0, ""},
        {R"({"error_code":"MMC.12","guid":"g"})", 100000012, ""},
        {R"({"error_code":"MMC."})", CONFCTRL_ERR_SECURE_FUNC, ""},
        {R"({"error_code":true})", CONFCTRL_ERR_JSON_MEMBER, ""},
        {R"([1])", CONFCTRL_ERR_JSON_PARSE, ""},
        {"{", CONFCTRL_ERR_JSON_PARSE, ""},
        {nullptr, CONFCTRL_ERR_NO_RESULT_CODE, ""},
    };
    for (const Case &c : cases) {
        // The buffer is cleared for each row, so a guid left by the row before cannot pass for
        // this one's.
        char guid[64] = {0};
        EXPECT_EQ(JsonParseCreateFolderResult(c.body, guid, sizeof(guid)), c.result) << (c.body ? c.body : "null");
        EXPECT_STREQ(guid, c.guid);
    }

    // The parser makes one entry per array element, readable or not: the bare 3 at the end still
    // counts, giving three. 5000000000 is above 2^32, so it also shows that ids keep 64 bits.
    CONFCTRL_S_DOC_FILE_LIST list{};
    ASSERT_EQ(0u, JsonParseDocFileListResult(
                      R"([{"id":5000000000,"guid":"a","name":"n","parentId":-1},{"id":"7","name":9},3])", &list));
    ASSERT_EQ(list.count, 3u);
    EXPECT_EQ(list.entries[0].id, 5000000000);
    EXPECT_EQ(list.entries[0].parentId, -1);
    EXPECT_STREQ(list.entries[0].guid, "a");
    EXPECT_EQ(list.entries[1].id, 0);  // wrong types read as absent
    EXPECT_STREQ(list.entries[1].name, "");
    // The caller owns the entries after a success and releases them with DRAV_MemFreeD.
    DRAV_MemFreeD(list.entries);
    // Clearing the list drops the freed pointer, which the null check for the empty array would
    // otherwise still see.
    list = {};
    // An empty array is a success without entries. An object in its place is a parse error.
    EXPECT_EQ(0u, JsonParseDocFileListResult("[]", &list));
    EXPECT_EQ(list.entries, nullptr);
    EXPECT_EQ(CONFCTRL_ERR_JSON_PARSE, JsonParseDocFileListResult("{}", &list));
}

// Both vote parsers run over the same bodies and have to agree on the result and the error code.
// The return value only says whether the body was an object; the server's own error goes into
// errorCode.
TEST(RestTexts, VoteAnswersReadTheirErrorCodeAsANumber)
{
    struct Case {
        const char *body;
        int32_t result;
        int32_t code;
        uint32_t exists;
    };
    // The code may be a number or a text of digits. A boolean and 1e20, which is far beyond 32
    // bits, read as 0 without failing the answer. The existence flag takes a real boolean only, so
    // the number 1 leaves it at 0.
    const Case cases[] = {
        {R"({"error_code":42,"is_exist_vote":true})", 0, 42, 1},
        {R"({"error_code":"17","is_exist_vote":1})", 0, 17, 0},
        {R"({"error_code":true})", 0, 0, 0},
        {R"({"error_code":1e20})", 0, 0, 0},
        {"[]", -1, 0, 0},
    };
    for (const Case &c : cases) {
        CONFCTRL_S_VOTE_SERVICE_INFO v{};
        EXPECT_EQ(JsonPareInitVoteResult(c.body, &v), c.result) << c.body;
        EXPECT_EQ(v.errorCode, c.code) << c.body;
        EXPECT_EQ(v.isExistVote, c.exists) << c.body;
        // This is 1 in every row, even when "[]" is refused with -1.
        EXPECT_EQ(v.enabled, 1u);
        CONFCTRL_S_VOTE_NONCE_INFO n{};
        EXPECT_EQ(JsonPareVoteNonceResult(c.body, &n), c.result) << c.body;
        EXPECT_EQ(n.errorCode, c.code) << c.body;
    }
}

// The URL is put together from stored settings when it is asked for, so the same call changes its
// path once a gateway path is set. Host and port come from the management server given here.
TEST(RestTexts, VoteGatewayPathReplacesTheDefaultOne)
{
    solvane_ResetLinkSettings();  // no gateway path of an earlier test
    ConfServerParam mng{};
    std::strncpy(mng.server_addr, "mng.example.test", sizeof(mng.server_addr) - 1);
    mng.port = 8443;
    (void)solvane_ConfigConfCtrlAndMngServer(nullptr, &mng, nullptr);
    EXPECT_EQ(solvane_VoteGatewayUrl("vote/init-vote"), "https://mng.example.test:8443/v1/meeting/magw/vote/init-vote");
    // The path is given without slashes at either end, and the URL puts one on each side of it.
    ASSERT_EQ(0u, solvane_SetMidGatewayPath("gw/x1"));
    EXPECT_EQ(solvane_VoteGatewayUrl("auth/generate-nonce"), "https://mng.example.test:8443/gw/x1/auth/generate-nonce");
    // This suite has no fixture that cleans up, so the path is taken out by hand before other
    // tests build URLs.
    solvane_ResetLinkSettings();
}

// The body is searched for whole members with their quotes, so a value that was cut or left
// unescaped is not found.
TEST(RestTexts, MissedCallBodyHoldsEveryFieldWhole)
{
    CONFCTRL_S_PSTN_MISS_CALL_INFO info{};
    // The field is filled to its last byte, so the builder has to stop at the field's width and
    // not look for a terminator. All of its bytes are expected in the body.
    std::memset(info.calledUserId, 'u', sizeof(info.calledUserId));  // no NUL inside
    std::strncpy(info.callerName, "a\"b\\c", sizeof(info.callerName) - 1);
    // The largest 32-bit value shows that the number is written as unsigned. A signed conversion
    // would send "-1". In the body it stands in quotes, as text.
    info.failReason = 4294967295u;
    const std::string body = solvane_MissCallBody(&info);
    EXPECT_NE(body.find("\"calledUserId\":\"" + std::string(sizeof(info.calledUserId), 'u') + "\""),
              std::string::npos);
    EXPECT_NE(body.find(R"("callerName":"a\"b\\c")"), std::string::npos);
    EXPECT_NE(body.find(R"("failReason":"4294967295")"), std::string::npos);
}

// Pairs are found by their whole name, never inside another name or value.
TEST(RestTexts, PairCodeAnswerIsReadByWholeNames)
{
    struct Case {
        const char *text;
        const char *ip;
        const char *key;
        uint32_t code;
        const char *random;
    };
    // A value runs up to the next &, so in "random=IPAddress=9" the second = belongs to the value
    // and no address is found. The temporary key is base64 and is stored decoded. A result code
    // with a sign or a trailing letter, such as -3 or 7x, reads as 0.
    const Case cases[] = {
        {"IPAddress=1.2.3.4&resultCode=5", "1.2.3.4", "", 5, ""},
        {"oldIPAddress=6.6.6.6&IPAddress=1.2.3.4", "1.2.3.4", "", 0, ""},
        {"userId=x&random=IPAddress=9&agent=a", "", "", 0, "IPAddress=9"},
        {"tmpKey=dG1wLWtleS0x&resultCode=-3", "", "tmp-key-1", 0, ""},
        {"tmpKey=***not base64***", "", "", 0, ""},
        {"resultCode=7x&IPAddress=", "", "", 0, ""},
        {"", "", "", 0, ""},
    };
    for (const Case &c : cases) {
        CONFCTRL_S_PAIR_CODE_INFO info;
        // Every byte starts as 'Z', so the parser has to set each field itself, including those
        // whose pair is absent from the text.
        std::memset(&info, 'Z', sizeof(info));
        EXPECT_EQ(0u, StringParsePairCode(c.text, &info)) << c.text;
        EXPECT_STREQ(info.ipAddress, c.ip) << c.text;
        EXPECT_STREQ(info.tmpKey, c.key) << c.text;
        EXPECT_EQ(info.resultCode, c.code) << c.text;
        EXPECT_STREQ(info.random, c.random) << c.text;
    }
    // Null is refused and leaves the record alone, so the 9 stays. An empty text, in the table
    // above, succeeds and clears the fields.
    CONFCTRL_S_PAIR_CODE_INFO info{};
    info.resultCode = 9;
    EXPECT_EQ(CONFCTRL_ERR_JSON_MEMBER, StringParsePairCode(nullptr, &info));
    EXPECT_EQ(info.resultCode, 9u);
    // A value longer than its field is left out whole.
    EXPECT_EQ(0u, StringParsePairCode(("IPAddress=" + std::string(64, '1')).c_str(), &info));
    EXPECT_STREQ(info.ipAddress, "");
}

TEST(RestTexts, PresenceAnswerReadsInConfAsNumberOrBoolean)
{
    struct Case {
        const char *text;
        uint32_t result;
        uint32_t inConf;
    };
    // A boolean becomes 1 or 0 and a number is kept as it is, so 2 stays 2. A negative number, a
    // text and a missing member read as 0 and still succeed; only a body that is not an object is
    // an error.
    const Case cases[] = {
        {R"({"in_conf":true})", 0, 1}, {R"({"in_conf":false})", 0, 0}, {R"({"in_conf":2})", 0, 2},
        {R"({"in_conf":-1})", 0, 0},   {R"({"in_conf":"1"})", 0, 0},   {"{}", 0, 0},
        {"[]", CONFCTRL_ERR_JSON_PARSE, 0}, {"x", CONFCTRL_ERR_JSON_PARSE, 0},
    };
    for (const Case &c : cases) {
        CONFCTRL_S_PARTICIPANT_IN_CONF info{};
        EXPECT_EQ(JsonParse_Query_ParticipantInConf_Body(c.text, &info), c.result) << c.text;
        EXPECT_EQ(info.inConf, c.inConf) << c.text;
    }
}

// The data arrives already parsed, so this test covers just the reading of members. The one
// failing row is the subtask id of 64 characters, which does not fit its field and is left out
// instead of being cut.
TEST(RestTexts, ConferenceNoticeTakesWhatItsDataHolds)
{
    struct Case {
        const char *data;
        uint32_t failed;
        const char *url;
        const char *task;
        uint64_t end;
    };
    // 18446744073709551615 is 2^64 - 1, the largest end time the field holds. Negative, fractional
    // and wrong-typed members read as empty or 0 without a failure. The "[]" row matters because
    // jsoncpp treats a lookup by name in an array as an error, so the type has to be tested first.
    const Case cases[] = {
        {R"({"event_url":"https://e.example.test/1","corp_subtask_id":"st-1","end_time":18446744073709551615})", 0,
         "https://e.example.test/1", "st-1", 18446744073709551615ull},
        {R"({"event_url":5,"corp_subtask_id":null,"end_time":-1})", 0, "", "", 0},
        {R"({"end_time":1.5})", 0, "", "", 0},
        {R"({"corp_subtask_id":"0123456789012345678901234567890123456789012345678901234567890123"})", 1, "", "", 0},
        {"[]", 0, "", "", 0},
    };
    for (const Case &c : cases) {
        Json::Value data;
        ASSERT_TRUE(SafeParseJson(c.data, &data)) << c.data;
        SolvaneConfNoticeRecord r{};
        EXPECT_EQ(JsonParseZunConfNoticeNotify(7, data, &r), c.failed) << c.data;
        // The sub-event comes from the argument and not from the data, so it is stored in every
        // row, the refused one included.
        EXPECT_EQ(r.subEvent, 7u);
        EXPECT_STREQ(r.eventUrl, c.url) << c.data;
        EXPECT_STREQ(r.corpSubtaskId, c.task) << c.data;
        EXPECT_EQ(r.endTime, c.end) << c.data;
    }
}

}  // namespace
