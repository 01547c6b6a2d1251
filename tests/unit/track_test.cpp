// Telemetry points are counted and their details masked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mav_log.h"
#include "mav_track.h"

TEST(Track, PointsAreCountedWithTheirLastDetail)
{
    // Counts and last details outlive a test, so each test here starts from a reset.
    Track_TestReset();
    for (int i = 0; i < 3; ++i) {
        // The number becomes part of the key, so these three calls are read back as
        // "Track_MsgDotCount:7".
        Track_MsgDotCount(7);
    }
    track_http_error("https://h/v1", "req1", 7, 500, nullptr);
    track_websocket_heartbeat_timeout("WSS_CTRL");
    MediaTrackParticipantInfo info = {1, 2, "p-1"};
    MediaTrack_SetPaticipantInfo(&info);
    // A null info is accepted but not counted: two calls leave a count of 1.
    MediaTrack_SetPaticipantInfo(nullptr);
    EXPECT_EQ(Track_TestGetCount("Track_MsgDotCount:7"), 3u);
    EXPECT_EQ(Track_TestGetCount("track_http_error"), 1u);
    EXPECT_EQ(Track_TestGetCount("MediaTrack_SetPaticipantInfo"), 1u);
    EXPECT_EQ(Track_TestGetCount("never"), 0u);
    char last[256];
    ASSERT_EQ(Track_TestGetLast("track_websocket_heartbeat_timeout", last, sizeof(last)), 0u);
    EXPECT_STREQ(last, "WSS_CTRL");
    // A point that was not reported gives a nonzero result, where a found one gives 0.
    EXPECT_NE(Track_TestGetLast("never", last, sizeof(last)), 0u);
}

TEST(Track, TracesAreMaskedLikeLogLines)
{
    Track_TestReset();
    // Only the number is registered. The token's value is not, so it has to be masked without the
    // help of the word list.
    AddSensitiveWord("88776655443", MAV_SENSITIVE_NUMBER);
    Track_AddTraceApiLogStr(0, 1, R"({"action":"Join","token":"abcdefgh","number":"88776655443"})");
    // The number arrives as an argument, so masking the format alone would miss it.
    Track_AddTraceApiLog(7, 0, "%s: CloseLinkByServer. addr: %s", "WSS_CTRL", "88776655443");
    char last[512];
    ASSERT_EQ(Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)), 0u);
    std::string s(last);
    EXPECT_EQ(s.find("abcdefgh"), std::string::npos) << s;
    EXPECT_EQ(s.find("88776655443"), std::string::npos) << s;
    ASSERT_EQ(Track_TestGetLast("Track_AddTraceApiLog", last, sizeof(last)), 0u);
    EXPECT_EQ(std::string(last).find("88776655443"), std::string::npos);
    // The word list is shared state too; a word left in it would be masked in later tests.
    MavLogClearSensitiveWords();
}

// A detail longer than its cap is masked whole and cut afterwards: a word
// the cut goes through shows none of its head.
TEST(Track, LongDetailsAreMaskedBeforeTheyAreCut)
{
    // Neither the heads nor the filler contain a 'Z', so one in the result can only come from this
    // word.
    const std::string secret = "Zq9SECRETTOKENabcdefghijklmnop";
    // The longest detail kept, without its NUL.
    const size_t cap = 2047;
    AddSensitiveWord(secret.c_str(), MAV_SENSITIVE_SECRET);
    struct Case {
        const char *point;
        std::string head;  // what the point writes before the text
        std::function<void(const std::string &)> report;
    } cases[] = {
        {"track_http_error", "url u reqid r result 1 status 500 body ",
         [](const std::string &t) { track_http_error("u", "r", 1, 500, t.c_str()); }},
        {"Track_AddTraceApiLog", "type 0 flag 1: ",
         [](const std::string &t) { Track_AddTraceApiLog(0, 1, "%s", t.c_str()); }},
    };
    for (const Case &c : cases) {
        // The word has 30 bytes, so every value would cut the raw text inside it. Masked, the word
        // shrinks to six stars: 1 and 3 cut the stars, 6 ends right after them, 10 just fits
        // "******-end", and 29 is not cut at all.
        for (size_t before : {1u, 3u, 6u, 10u, 29u}) {
            SCOPED_TRACE(std::string(c.point) + ", cut after " + std::to_string(before) + " bytes of the word");
            Track_TestReset();
            // Places the word so that `before` of its bytes lie under the cap. For the 15-byte
            // head "type 0 flag 1: " and 3, the filler is 2029 bytes, the word starts at 2044, and
            // a cut before masking would show "Zq9".
            const std::string filler(cap - c.head.size() - before, 'a');
            c.report(filler + secret + "-end");
            // Larger than the cap, so that a cut seen here is the tracker's and not this buffer's.
            char last[4096];
            ASSERT_EQ(Track_TestGetLast(c.point, last, sizeof(last)), 0u);
            const std::string seen(last);
            const std::string want = (c.head + filler + "******-end").substr(0, cap);
            EXPECT_EQ(seen.find('Z'), std::string::npos);
            EXPECT_EQ(seen.size(), want.size());
            // Compares the tails first, which gives a short message on failure; the full
            // comparison below prints no strings. The min keeps a result under 40 bytes from
            // wrapping the offset.
            EXPECT_EQ(seen.substr(seen.size() - std::min<size_t>(seen.size(), 40)), want.substr(want.size() - 40));
            EXPECT_TRUE(seen == want);
        }
    }
    MavLogClearSensitiveWords();
}

// A raw trace is masked only when something reads it: the log line at the
// level that prints it (masked then), or the point's last detail (masked
// when read, from the last text only). Either way no clear secret shows.
namespace {
int g_maskCalls = 0;
// Returns a malloc'd copy that passes to the caller. The loop ends because the stars put in do not
// contain the word searched for.
char *CountingMask(const char *raw)
{
    ++g_maskCalls;
    std::string s = raw;
    for (size_t at = s.find("s3cr3t"); at != std::string::npos; at = s.find("s3cr3t")) {
        s.replace(at, 6, "******");
    }
    char *out = static_cast<char *>(std::malloc(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}
}  // namespace

TEST(Track, RawTracesAreMaskedOnlyWhenRead)
{
    // Static, so the sink's lambda can use it without a capture.
    static std::vector<std::string> lines;
    struct Case {
        const char *name;
        int level;
        bool sink;
        // With no reader the three texts cost no mask until the first read, which masks the third
        // alone: 0, then 1. When a line is printed or sunk, each text is masked at once and the
        // read reuses that result: 3, then 3.
        int callsBeforeRead;  // masks while three texts are traced
        int callsAfterRead;
    } cases[] = {
        {"nobody reads the line", MAV_LOG_INFO, false, 0, 1},
        {"the debug level prints it", MAV_LOG_DEBUG, false, 3, 3},
        {"a sink reads every line", MAV_LOG_ERROR, true, 3, 3},
    };
    const int oldLevel = MavLogGetLevel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Track_TestReset();
        lines.clear();
        g_maskCalls = 0;
        MavLogSetLevel(c.level);
        if (c.sink) {
            MavLogSetSink([](int, const char *, const char *, const char *text, void *) { lines.push_back(text); },
                          nullptr);
        }
        Track_AddTraceApiLogRawStr(1, 0, "first s3cr3t", &CountingMask);
        Track_AddTraceApiLogRawStr(1, 0, "second s3cr3t", &CountingMask);
        Track_AddTraceApiLogRawStr(0, 2, "third s3cr3t text", &CountingMask);
        // Sink and level are put back before the first ASSERT, so leaving the test early does not
        // carry them into the next one.
        MavLogSetSink(nullptr, nullptr);
        MavLogSetLevel(oldLevel);
        EXPECT_EQ(c.callsBeforeRead, g_maskCalls);
        // Raw traces are counted under the same point as Track_AddTraceApiLogStr.
        EXPECT_EQ(3u, Track_TestGetCount("Track_AddTraceApiLogStr"));
        char last[256];
        ASSERT_EQ(0u, Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)));
        EXPECT_STREQ("type 0 flag 2: third ****** text", last);
        // The second read must return the same text without calling the mask again.
        ASSERT_EQ(0u, Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)));
        EXPECT_STREQ("type 0 flag 2: third ****** text", last);
        EXPECT_EQ(c.callsAfterRead, g_maskCalls) << "masked once, on the first read";
        for (const std::string &l : lines) {
            EXPECT_EQ(std::string::npos, l.find("s3cr3t")) << l;
        }
        // The sink receives all three lines even though the level is set to errors only.
        EXPECT_EQ(c.sink ? 3u : 0u, lines.size());
    }
    // A masked trace after a raw one replaces it.
    Track_AddTraceApiLogRawStr(1, 0, "raw s3cr3t", &CountingMask);
    // If the raw text were still pending, the read below would mask and return that one instead.
    Track_AddTraceApiLogMaskedStr(1, 1, "masked");
    char last[256];
    ASSERT_EQ(0u, Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)));
    EXPECT_STREQ("type 1 flag 1: masked", last);
    Track_TestReset();
}
