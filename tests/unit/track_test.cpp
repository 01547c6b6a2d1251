// Telemetry points are counted and their details masked.
#include <gtest/gtest.h>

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
