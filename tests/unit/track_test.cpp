// Telemetry points are counted and their details masked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "mav_log.h"
#include "mav_track.h"

TEST(Track, PointsAreCountedWithTheirLastDetail)
{
    Track_TestReset();
    for (int i = 0; i < 3; ++i) {
        Track_MsgDotCount(7);
    }
    track_http_error("https://h/v1", "req1", 7, 500, nullptr);
    track_websocket_heartbeat_timeout("WSS_CTRL");
    MediaTrackParticipantInfo info = {1, 2, "p-1"};
    MediaTrack_SetPaticipantInfo(&info);
    MediaTrack_SetPaticipantInfo(nullptr);
    EXPECT_EQ(Track_TestGetCount("Track_MsgDotCount:7"), 3u);
    EXPECT_EQ(Track_TestGetCount("track_http_error"), 1u);
    EXPECT_EQ(Track_TestGetCount("MediaTrack_SetPaticipantInfo"), 1u);
    EXPECT_EQ(Track_TestGetCount("never"), 0u);
    char last[256];
    ASSERT_EQ(Track_TestGetLast("track_websocket_heartbeat_timeout", last, sizeof(last)), 0u);
    EXPECT_STREQ(last, "WSS_CTRL");
    EXPECT_NE(Track_TestGetLast("never", last, sizeof(last)), 0u);
}

TEST(Track, TracesAreMaskedLikeLogLines)
{
    Track_TestReset();
    AddSensitiveWord("88776655443", MAV_SENSITIVE_NUMBER);
    Track_AddTraceApiLogStr(0, 1, R"({"action":"Join","token":"abcdefgh","number":"88776655443"})");
    Track_AddTraceApiLog(7, 0, "%s: CloseLinkByServer. addr: %s", "WSS_CTRL", "88776655443");
    char last[512];
    ASSERT_EQ(Track_TestGetLast("Track_AddTraceApiLogStr", last, sizeof(last)), 0u);
    std::string s(last);
    EXPECT_EQ(s.find("abcdefgh"), std::string::npos) << s;
    EXPECT_EQ(s.find("88776655443"), std::string::npos) << s;
    ASSERT_EQ(Track_TestGetLast("Track_AddTraceApiLog", last, sizeof(last)), 0u);
    EXPECT_EQ(std::string(last).find("88776655443"), std::string::npos);
    MavLogClearSensitiveWords();
}

// A detail longer than its cap is masked whole and cut afterwards: a word
// the cut goes through shows none of its head.
TEST(Track, LongDetailsAreMaskedBeforeTheyAreCut)
{
    const std::string secret = "Zq9SECRETTOKENabcdefghijklmnop";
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
        for (size_t before : {1u, 3u, 6u, 10u, 29u}) {
            SCOPED_TRACE(std::string(c.point) + ", cut after " + std::to_string(before) + " bytes of the word");
            Track_TestReset();
            const std::string filler(cap - c.head.size() - before, 'a');
            c.report(filler + secret + "-end");
            char last[4096];
            ASSERT_EQ(Track_TestGetLast(c.point, last, sizeof(last)), 0u);
            const std::string seen(last);
            const std::string want = (c.head + filler + "******-end").substr(0, cap);
            EXPECT_EQ(seen.find('Z'), std::string::npos);
            EXPECT_EQ(seen.size(), want.size());
            EXPECT_EQ(seen.substr(seen.size() - std::min<size_t>(seen.size(), 40)), want.substr(want.size() - 40));
            EXPECT_TRUE(seen == want);
        }
    }
    MavLogClearSensitiveWords();
}
