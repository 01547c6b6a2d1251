// A received text is traced once, masked: its secrets (a member's value,
// a registered word, a secret in the nested data text) never reach the
// trace, and what the trace keeps is the masked text as the link handed it
// on. The telemetry points keep their counts whichever road they take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mav_log.h"
#include "mav_track.h"
#include "solvane_inbound.h"
#include "solvane_wss.h"
#include "wss_link.h"

namespace {

// A link without a socket: it takes an id by hand and stores each message it is given, so a test
// can compare what arrives with what was sent.
class TracedLink : public WssLink {
public:
    TracedLink() : WssLink(WSS_KIND_CONF_MANAGE, "/v1/usg/wss/websocket") {}
    void SetLinkId(uint32_t id) { m_subWssInfo.uiWebSocketLinkId = id; }
    // Null is stored as an empty text, because a std::string must not be built from a null
    // pointer.
    void ProcWssMsg(const char *text) override { texts.push_back(text != nullptr ? text : ""); }
    std::vector<std::string> texts;
};

// The link registry, the sensitive words and the track counts are global. SetUp starts the counts
// at zero, and TearDown undoes all of it so that no test sees another's state.
class InboundTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Track_TestReset();
        link_.SetLinkId(41);
        WssLinkRegister(WSS_KIND_CONF_MANAGE, &link_);
    }
    void TearDown() override
    {
        link_.SetLinkId(0);
        // link_ is destroyed with the fixture, so the registry has to let go of its pointer first.
        WssLinkRegister(WSS_KIND_CONF_MANAGE, nullptr);
        MavLogClearSensitiveWords();
        Track_TestReset();
    }
    // The track layer hands out only the newest text of a point, so this must be read before the
    // next message is sent.
    std::string LastTrace()
    {
        char last[4096];
        EXPECT_EQ(0u, Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)));
        return last;
    }
    TracedLink link_;
};

// Masking applies to the trace alone. For each row the link must get the text unchanged, the count
// must rise by one, and the trace must lack the hidden words but keep the harmless ones.
TEST_F(InboundTraceTest, ReceivedTextsAreTracedMaskedAndHandedOnWhole)
{
    AddSensitiveWord("13912345678", MAV_SENSITIVE_NUMBER);
    AddSensitiveWord("Hattori Hanzo", MAV_SENSITIVE_NAME);
    // A name outside ASCII can stand in a trace as its characters or as a JSON escape, so its row
    // looks for both forms.
    AddSensitiveWord("\u5f20\u4e09\u4e30", MAV_SENSITIVE_NAME);
    struct Case {
        const char *name;
        std::string text;
        std::vector<std::string> hidden;
        std::vector<std::string> kept;
    } cases[] = {
        {"secret member of the head",
         R"({"action":"ConfControl","token":"head-t0ken-1","type":"MUTE","sequence":"00ab"})",
         {"head-t0ken-1"},
         {"ConfControl", "MUTE"}},
        {"secret and number in the data text",
         "{\"action\":\"ConfControl\",\"data\":\"{\\\"password\\\":\\\"pa55-w0rd\\\",\\\"number\\\":"
         "\\\"13912345678\\\",\\\"confId\\\":\\\"9001\\\"}\",\"type\":\"JOIN\"}",
         {"pa55-w0rd", "13912345678"},
         {"ConfControl", "9001"}},
        {"attendee names in the data text",
         "{\"action\":\"ConfControl\",\"data\":\"{\\\"attendees\\\":[{\\\"name\\\":\\\"Beatrix Kiddo\\\","
         "\\\"phone\\\":\\\"13811112222\\\"}]}\",\"type\":\"ADD\"}",
         {"Beatrix Kiddo", "13811112222"},
         {"ConfControl", "attendees"}},
        {"registered names in the head and the data text, one not ASCII",
         "{\"action\":\"ConfControl\",\"chair\":\"Hattori Hanzo\",\"data\":\"{\\\"displayName\\\":"
         "\\\"\u5f20\u4e09\u4e30\\\",\\\"note\\\":\\\"access_token=zz-t0k-99\\\"}\",\"type\":\"T\"}",
         {"Hattori Hanzo", "\u5f20\u4e09\u4e30", "\\u5f20", "zz-t0k-99"},
         {"ConfControl", "displayName"}},
        {"no JSON at all", "plain text with token=n0t-js0n-t0ken", {"n0t-js0n-t0ken"}, {"plain text"}},
        {"data text that is no JSON", R"({"action":"Notify","data":"just words","type":"T"})", {}, {"just words"}},
    };
    uint64_t traces = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        link_.texts.clear();
        // 41 is the id that SetUp gave the link; the manager finds the receiver by it.
        WssLinkManager::GetInstance().solvane_OnWebSocketMsg(41, c.text.c_str(), WSS_KIND_CONF_MANAGE);
        ASSERT_EQ(1u, link_.texts.size());
        EXPECT_EQ(c.text, link_.texts[0]) << "the link reads the text as it came";
        // The expected count grows by one per message, which catches a message traced twice as
        // well as one not traced.
        EXPECT_EQ(++traces, Track_TestGetCount("Track_AddTraceApiLogStr"));
        std::string trace = LastTrace();
        // find must return 0, so the trace starts with this prefix: received texts are recorded as
        // type 1 with flag 0.
        EXPECT_EQ(0u, trace.find("type 1 flag 0: ")) << trace;
        for (const std::string &h : c.hidden) {
            EXPECT_EQ(std::string::npos, trace.find(h)) << trace;
        }
        for (const std::string &k : c.kept) {
            EXPECT_NE(std::string::npos, trace.find(k)) << trace;
        }
    }
}

// Two functions write to one trace point. One takes a text that is masked already, the other masks
// it itself, and both raise the same count.
TEST(TrackPoints, MaskedTracesAndMessageCountsKeepTheirPoints)
{
    Track_TestReset();
    Track_AddTraceApiLogMaskedStr(0, 1, "{\"action\":\"Join\",\"token\":\"******\"}");
    Track_AddTraceApiLogStr(1, 0, "{\"action\":\"Join\",\"token\":\"abcdefgh\"}");
    EXPECT_EQ(2u, Track_TestGetCount("Track_AddTraceApiLogStr"));
    char last[256];
    ASSERT_EQ(0u, Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)));
    // The last text is the one from the second call, which was given the plain token.
    EXPECT_EQ(std::string::npos, std::string(last).find("abcdefgh")) << last;
    // A null text is still recorded, with nothing behind the prefix.
    Track_AddTraceApiLogMaskedStr(0, 1, nullptr);
    ASSERT_EQ(0u, Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)));
    EXPECT_STREQ("type 0 flag 1: ", last);

    // Counted kinds, small and large, each on its own; reset clears all.
    const uint32_t kinds[] = {0, 7, 15, 16, 300};
    for (uint32_t k : kinds) {
        // Runs k % 3 + 1 times: once for 0, 15 and 300, twice for 7 and 16. The neighbours 15 and
        // 16 get different counts, so a mix-up between them would show.
        for (uint32_t i = 0; i <= k % 3; ++i) {
            Track_MsgDotCount(k);
        }
    }
    for (uint32_t k : kinds) {
        const std::string point = "Track_MsgDotCount:" + std::to_string(k);
        EXPECT_EQ(k % 3 + 1, Track_TestGetCount(point.c_str())) << point;
        // A counted kind has an entry with an empty text, so reading it succeeds.
        EXPECT_EQ(0u, Track_TestGetLast(point.c_str(), last, sizeof(last))) << point;
        EXPECT_STREQ("", last);
    }
    EXPECT_EQ(0u, Track_TestGetCount("Track_MsgDotCount:8"));
    // Kind 8 was never counted. Reading it is an error, which tells it apart from a counted kind
    // without text.
    EXPECT_NE(0u, Track_TestGetLast("Track_MsgDotCount:8", last, sizeof(last)));
    Track_TestReset();
    for (uint32_t k : kinds) {
        EXPECT_EQ(0u, Track_TestGetCount(("Track_MsgDotCount:" + std::to_string(k)).c_str()));
    }
}

// Servers send data texts that are no JSON (empty ones among them): each
// still reads as no data, but the log is not flooded with a line per text.
TEST(InboundDataText, NoJsonDataTextsReadAsNoDataWithoutALinePerText)
{
    // Static, because a lambda without captures can use it. The clear that follows drops what an
    // earlier run in the same process left.
    static std::vector<std::string> lines;
    lines.clear();
    MavLogSetSink([](int, const char *, const char *, const char *text, void *) { lines.push_back(text); }, nullptr);
    const char *texts[] = {
        R"({"action":"A","data":""})",          R"({"action":"A","data":"words"})",
        R"({"action":"A","data":"  42"})",      R"({"action":"A","data":"\"quoted\""})",
        R"({"action":"A","data":"{\"k\":1}"})", R"({"action":"A","data":" [1,2]"})",
    };
    // Both tables go by the index in texts. Only an object or an array counts as data: 42 and
    // "quoted" are valid JSON but scalars, and blanks in front of the array do no harm.
    const bool object[] = {false, false, false, false, true, false};
    const bool array[] = {false, false, false, false, false, true};
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i) {
            SCOPED_TRACE(texts[i]);
            InboundMsg msg;
            ASSERT_TRUE(solvane_ParseInbound(texts[i], &msg));
            // True for the empty text as well: it says that the member is a text, not that the
            // text could be parsed.
            EXPECT_TRUE(msg.hasData);
            EXPECT_EQ(object[i], msg.data.isObject());
            EXPECT_EQ(array[i], msg.data.isArray());
            EXPECT_EQ(!object[i] && !array[i], msg.data.isNull());
        }
    }
    // The sink is taken out before the lines are examined, so nothing is added while the loop
    // runs.
    MavLogSetSink(nullptr, nullptr);
    size_t noJson = 0;
    for (const std::string &l : lines) {
        EXPECT_EQ(std::string::npos, l.find("parse json error")) << l;
        noJson += l.find("no JSON") != std::string::npos ? 1 : 0;
    }
    // Four of the six texts hold neither object nor array, which makes 12 in three rounds, yet one
    // line is the limit. None is fine too, since the notice may have been logged before the sink
    // was set.
    EXPECT_LE(noJson, 1u);
}

}  // namespace
