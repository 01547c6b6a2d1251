// The speech service's subtitle feed as the module reads it under each
// display language: which text lands where, which language is reported and
// which feeds give nothing to show.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "solvane_subtitle_cmd.h"
#include "solvane_subtitle_notify.h"

namespace {

// One row of the table: the display code to set, the feed to parse and the values expected in the
// filled info. Where a row expects "" and 0, the zeroed info already holds them, so such a row
// also passes when the parse leaves those fields alone.
struct FeedCase {
    const char *name;
    uint32_t display;
    const char *feed;
    const char *untranslated;
    const char *translated;
    uint32_t hasTranslate;
    // Numbered apart from the display codes: English reports 1 here but is chosen by display 2.
    // With two messages it is the second one's language, even when its text is not shown.
    uint32_t subtitleLang;
    const char *msgId;
};

// The %s is a plain marker that One() replaces, not a format for printf.
const char kOne[] = R"({"isFinal":%s,"msgs":[{"subtitleLang":"Original","translateText":"A","id":"m1"}]})";

std::string One(bool final)
{
    std::string s(kOne);
    return s.replace(s.find("%s"), 2, final ? "true" : "false");
}

class SubtitleFeedTest : public ::testing::Test {
protected:
    void TearDown() override { g_subtitleDisplayLan = 0; }
};

TEST_F(SubtitleFeedTest, EachDisplayLanguageTakesItsTexts)
{
    // The rows keep bare pointers, so both strings need names that outlive the table.
    const std::string finalOne = One(true);
    const std::string interimOne = One(false);
    const FeedCase cases[] = {
        {"origin takes a single message", 0, finalOne.c_str(), "A", "", 0, 2, "m1"},
        {"a final single message has no translation yet", 2, finalOne.c_str(), "", "", 0, 0, ""},
        {"an interim single message shows its text", 2, interimOne.c_str(), "A", "", 0, 2, "m1"},
        {"the chosen translation beside the text", 2,
         R"({"msgs":[{"subtitleLang":"Original","translateText":"A","id":"m1"},
                     {"subtitleLang":"English","translateText":"B","id":"m2"}]})",
         "A", "B", 1, 1, "m2"},
        {"no message in the chosen language", 2,
         R"({"msgs":[{"subtitleLang":"Original","translateText":"A","id":"m1"},
                     {"subtitleLang":"German","translateText":"B","id":"m2"}]})",
         "", "", 0, 3, "m2"},
        {"an unknown language reads as Mandarin", 1,
         R"({"msgs":[{"subtitleLang":"Original","translateText":"A","id":"m1"},
                     {"subtitleLang":"Klingon","translateText":"B","id":"m2"}]})",
         "A", "B", 1, 0, "m2"},
        {"origin ignores a translated feed", 0,
         R"({"msgs":[{"subtitleLang":"Original","translateText":"A","id":"m1"},
                     {"subtitleLang":"English","translateText":"B","id":"m2"}]})",
         "", "", 0, 0, ""},
        {"a text that is not the original is no untranslated text", 0,
         R"({"msgs":[{"subtitleLang":"English","translateText":"B","id":"m1"}]})", "", "", 0, 1, "m1"},
        {"wrong-typed members are skipped", 0,
         R"({"isFinal":1,"msgs":[{"subtitleLang":7,"translateText":["A"],"id":9}]})", "", "", 0, 0, ""},
    };
    for (const FeedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the parse, because the same feed gives different results by display code: the
        // final single message yields "A" under 0 and nothing under 2.
        g_subtitleDisplayLan = c.display;
        CONFCTRL_S_REALTIME_SUBTITLE_INFO info;
        std::memset(&info, 0, sizeof(info));
        // A feed with nothing to show still returns 0; only the fields tell the difference.
        ASSERT_EQ(0u, getXunFeiSubtitleData(c.feed, &info));
        EXPECT_STREQ(c.untranslated, info.untranslatedText);
        EXPECT_STREQ(c.translated, info.translateText);
        EXPECT_EQ(c.hasTranslate, info.hasTranslate);
        EXPECT_EQ(c.subtitleLang, info.subtitleLang);
        EXPECT_STREQ(c.msgId, info.msgId);
    }
}

TEST_F(SubtitleFeedTest, TheFeedsOwnMembersAreReadByType)
{
    CONFCTRL_S_REALTIME_SUBTITLE_INFO info;
    std::memset(&info, 0, sizeof(info));
    // A text that does not fit is expected to be dropped whole, not cut to 127 characters.
    const std::string longPid(128, 'p');
    const std::string feed = R"({"participantID":")" + longPid +
                             R"(","isFinal":true,"timestamp":"12","beginTime":-5,"endTime":9223372036854775807,
        "siteName":null,"voicePrint":{"speakerCn":"X","isRecognize":true}})";
    ASSERT_EQ(0u, getXunFeiSubtitleData(feed.c_str(), &info));
    EXPECT_STREQ("", info.participantID);  // 128 characters leave no room for the end
    EXPECT_EQ(1u, info.isFinal);
    // The quoted "12" is not converted to a number, so the zero stays.
    EXPECT_EQ(0, info.timestamp);
    EXPECT_EQ(-5, info.beginTime);
    // The largest 64-bit value checks that no double lies on the way: a double would round it up
    // to 2^63, which int64_t cannot hold.
    EXPECT_EQ(INT64_MAX, info.endTime);
    // A null member counts as absent.
    EXPECT_EQ(0u, info.hasSiteName);
    EXPECT_EQ(1u, info.hasVoicePrint);
    EXPECT_EQ(1u, info.isRecognize);
    EXPECT_STREQ("X", info.speakerCn);
    // "[1,2]" and "\"text\"" are valid JSON, but their top level is no object, so they fail like
    // broken text.
    for (const char *bad : {"", "[1,2]", "not json", "\"text\""}) {
        EXPECT_EQ(CONFCTRL_ERR_JSON_PARSE, getXunFeiSubtitleData(bad, &info)) << bad;
    }
}

TEST_F(SubtitleFeedTest, ARecordCodeIsSelectedOnlyByItsDisplayCode)
{
    struct Case {
        uint32_t display;
        uint32_t record;
        uint32_t selected;
    };
    // Display 1 selects record 0 and display 2 selects record 1, while 3 and 15 select their own
    // number. Record 2, the original's code, is not selected by display 2 or 0, and 16 selects
    // nothing although both sides match.
    const Case cases[] = {{1, 0, 1}, {2, 1, 1}, {2, 2, 0}, {3, 3, 1}, {15, 15, 1},
                          {0, 2, 0}, {0, 0, 0}, {16, 16, 0}, {1, 1, 0}};
    for (const Case &c : cases) {
        g_subtitleDisplayLan = c.display;
        EXPECT_EQ(c.selected, IsSubtitleLanguageSelected(c.record)) << c.display << "/" << c.record;
    }
}

}  // namespace
