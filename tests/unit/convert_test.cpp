// Name tables and value converters, unknown values included.
#include <gtest/gtest.h>

#include <cstring>

#include "solvane_convert.h"

// Runs the name and value converters over tables of inputs and expected results, with no module
// set up and no state carried from test to test. Unknown input usually gives a fixed fallback code
// or an empty text, and the fallback differs from one converter to the next. Some JSON converters
// instead leave the caller's variable as it was. Names are mostly matched exactly, case included,
// with the conference mode as an exception.
TEST(Convert, ClientLoginTypes)
{
    struct Case {
        const char *text;
        uint32_t value;
    };
    // Several names share a code, such as "Pad" and "OpenPad", so a code cannot be turned back
    // into its name. A wrong case or a trailing space already gives 99.
    const Case cases[] = {
        {"Desktop", 0}, {"OpenDesktop", 0}, {"Mobile", 1}, {"OpenMobile", 1}, {"Pad", 2}, {"OpenPad", 2},
        {"Hallwise", 3}, {"MiniPrograms", 4}, {"MiniProgramsWebrtc", 4}, {"WEBRTC", 5}, {"TV", 6},
        {"HardTerminal", 7}, {"ZORB", 7}, {"ThirdTerminal", 8}, {"PSTN", 9}, {"MCU", 10}, {"OtherType", 11},
        {"pad", 99}, {"", 99}, {"Desktop ", 99}, {nullptr, 99},
    };
    for (const Case &c : cases) {
        // Streaming a null char pointer is undefined, so the message needs a substitute.
        EXPECT_EQ(solvane_GetClientLoginType(c.text), c.value) << (c.text ? c.text : "(null)");
    }
}

TEST(Convert, LanguageChannelsBothWays)
{
    struct Case {
        const char *name;
        uint32_t code;
    };
    // Each row is checked in both directions. Custom channels follow "tr" at 16 + n, so custom1 is
    // 17 and custom20 is 36.
    const Case cases[] = {{"floor", 1}, {"zh", 2}, {"fr", 4}, {"de", 5}, {"tr", 16}, {"custom1", 17}, {"custom20", 36}};
    for (const Case &c : cases) {
        EXPECT_EQ(solvane_GetLanChannelByName(c.name), c.code) << c.name;
        EXPECT_STREQ(solvane_GetLanChannelName(c.code), c.name) << c.code;
    }
    // 37 is the code just past custom20. "Common" is not a known name here either, and custom0 and
    // custom21 lie just outside the custom range.
    for (const char *unknown : {"Common", "", "ZH", "custom21", "custom0"}) {
        EXPECT_EQ(solvane_GetLanChannelByName(unknown), 37u) << unknown;
    }
    EXPECT_EQ(solvane_GetLanChannelByName(nullptr), 37u);
    // The fallback does not convert back: 37 gives an empty text, as 0 does.
    for (uint32_t code : {0u, 37u, 1000u}) {
        EXPECT_STREQ(solvane_GetLanChannelName(code), "") << code;
    }
}

TEST(Convert, SubtitleAndPictureNames)
{
    // Display codes put "de" before "fr", unlike the channels.
    const char *const display[] = {"origin", "zh", "en", "de", "fr", "ru", "ja", "ko",
                                   "es",     "pt", "ar", "it", "th", "id", "ms", "tr"};
    for (uint32_t code = 0; code < 16; ++code) {
        EXPECT_STREQ(solvane_GetSubtitleLanName(code), display[code]) << code;
    }
    // The first code past the table gives an empty text, not a null pointer.
    EXPECT_STREQ(solvane_GetSubtitleLanName(16), "");
    EXPECT_STREQ(solvane_GetMultiPicTypeName(0), "Fixed");
    EXPECT_STREQ(solvane_GetMultiPicTypeName(1), "VAS");
    EXPECT_STREQ(solvane_GetMultiPicTypeName(2), "");

    struct Case {
        const char *feed;
        uint32_t code;
    };
    // Feed names use a numbering of their own: "Original" is 2 and "English" 1, while display code
    // 0 is "origin" and 2 is "en". Unknown names give 0, which is also the code of "Mandarin", so
    // the result does not show a failed match.
    const Case feeds[] = {{"Original", 2}, {"Mandarin", 0}, {"English", 1}, {"German", 3}, {"French", 4},
                          {"Turkish", 15}, {"english", 0}, {"", 0}, {"Klingon", 0}};
    for (const Case &c : feeds) {
        EXPECT_EQ(GetSubtitleLanguageCode(c.feed), c.code) << c.feed;
    }
}

TEST(Convert, MediaParameters)
{
    struct Case {
        uint32_t (*fn)(const char *);
        const char *text;
        uint32_t value;
    };
    // Megabit names count 1024 to the step: 1.5 gives 1536 and 8 gives 8192. Unknown bandwidths
    // fall back to 4096, the same value as "B_4M"; unknown audio names give 8.
    const Case cases[] = {
        {GetAudioCodecType, "G711", 0},     {GetAudioCodecType, "OPS", 4},      {GetAudioCodecType, "AACLD_THEBLE", 7},
        {GetAudioCodecType, "g711", 8},     {GetAudioCodecType, "AACLD_", 8},   {GetAudioCodecType, nullptr, 8},
        {GetBandwidthType, "B_100K", 100},  {GetBandwidthType, "B_1P5M", 1536}, {GetBandwidthType, "B_4M", 4096},
        {GetBandwidthType, "B_8M", 8192},   {GetBandwidthType, "B_9M", 4096},   {GetBandwidthType, "", 4096},
        {GetResolutionType, "QCIF", 0},     {GetResolutionType, "E_1080P60", 5}, {GetResolutionType, "E_1080", 6},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.fn(c.text), c.value) << (c.text ? c.text : "(null)");
    }

    struct Mode {
        Json::Value value;
        uint32_t mode;
    };
    // Upper and lower case both match here, but an inner space does not. JSON values that are not
    // strings give 0 and raise no error.
    const Mode modes[] = {{Json::Value("RTC"), 1},   {Json::Value("rtc"), 1}, {Json::Value("RTC2"), 5},
                          {Json::Value("rtc2"), 5},  {Json::Value("RTC 2"), 0}, {Json::Value("MCU"), 0},
                          {Json::Value(1), 0},       {Json::Value(), 0}};
    for (const Mode &m : modes) {
        EXPECT_EQ(GetConfModeType(m.value), m.mode) << m.value.toStyledString();
    }
}

TEST(Convert, NumberTexts)
{
    const char *const rights[] = {"used", "updated", "created", "shared", ""};
    const char *const roles[] = {"guest", "chair", "audience", "", ""};
    // Both arrays must keep five entries for this shared bound. Roles run out of names at 3,
    // rights at 4.
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(DocRightTypeToString(i), rights[i]) << i;
        EXPECT_STREQ(ConfRoleToString(i), roles[i]) << i;
    }
}

TEST(Convert, JsonEnumerationsLeaveUnknownsAlone)
{
    using Fn = void (*)(const Json::Value &, uint32_t *);
    struct Case {
        Fn fn;
        Json::Value value;
        uint32_t expected;  // 555: untouched
    };
    // Unknown text and a wrong JSON type can differ: for the channel, "xx" writes 37 while the
    // number 3 writes nothing. For the interpreter type, unknown text writes nothing either.
    const Case cases[] = {
        {solvane_GetJsonAiDigitalType, Json::Value("PUBLIC"), 1},
        {solvane_GetJsonAiDigitalType, Json::Value("LOCAL"), 3},
        {solvane_GetJsonAiDigitalType, Json::Value("public"), 555},
        {solvane_GetJsonAiDigitalType, Json::Value(2), 555},
        {solvane_GetJsonInterpreterType, Json::Value("MANUAL"), 0},
        {solvane_GetJsonInterpreterType, Json::Value("AI"), 1},
        {solvane_GetJsonInterpreterType, Json::Value("HUMAN"), 555},
        {solvane_GetJsonLanChannel, Json::Value("en"), 3},
        {solvane_GetJsonLanChannel, Json::Value("xx"), 37},
        {solvane_GetJsonLanChannel, Json::Value(3), 555},
        {solvane_GetJsonLanChannelOrCommon, Json::Value("Common"), 37},
        {solvane_GetJsonLanChannelOrCommon, Json::Value("ru"), 6},
        {solvane_GetJsonLanChannelOrCommon, Json::Value(), 555},
    };
    for (const Case &c : cases) {
        // Set again for each case to a value outside the expected codes. Callers likewise need a
        // sensible default in place before the call.
        uint32_t out = 555;
        c.fn(c.value, &out);
        EXPECT_EQ(out, c.expected) << c.value.toStyledString();
    }
    EXPECT_EQ(solvane_IsCim("CIM"), 1u);
    EXPECT_EQ(solvane_IsCim("cim"), 0u);
    EXPECT_EQ(solvane_IsCim(nullptr), 0u);
}

TEST(Convert, StringHelpers)
{
    // A writable array, because the replacement is done in place.
    char text[] = "a+b+c/";
    EXPECT_EQ(solvane_ReplaceChar(text, '+', 'a'), 2u);
    EXPECT_STREQ(text, "aabac/");
    // Replacing a character by itself counts as nothing done, although the text holds three of
    // them.
    EXPECT_EQ(solvane_ReplaceChar(text, 'a', 'a'), 0u);
    // The terminator is not accepted as a character to replace.
    EXPECT_EQ(solvane_ReplaceChar(text, '\0', 'a'), 0u);
    EXPECT_EQ(solvane_ReplaceChar(nullptr, '+', 'a'), 0u);

    struct Keep {
        const char *text;
        uint32_t keep;
        const char *out;
    };
    // Half of the number, rounded down, is kept at each end: 5 gives two and two, "1278". A number
    // equal to the length returns the whole text, and so does 2.
    const Keep keeps[] = {{"12345678", 5, "1278"}, {"12345678", 6, "123678"}, {"12345678", 8, "12345678"},
                          {"12345678", 2, "12345678"}, {"", 4, ""}};
    for (const Keep &k : keeps) {
        EXPECT_EQ(KeepStringHeadAndTail(k.text, k.keep), k.out) << k.text << "/" << k.keep;
    }

    struct Split {
        const char *text;
        std::vector<std::string> pieces;
    };
    // A trailing comma adds no empty piece, but a leading or doubled one does.
    const Split splits[] = {{"", {}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,b,", {"a", "b"}}, {"a,,b", {"a", "", "b"}},
                            {",a", {"", "a"}}};
    for (const Split &s : splits) {
        // The existing entry shows that pieces are appended and the list is not cleared first.
        std::vector<std::string> list{"kept"};
        EXPECT_EQ(SplitStringByComma(s.text, list), 0u);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), s.pieces.begin(), s.pieces.end());
        EXPECT_EQ(list, expected) << s.text;
    }

    struct Hash {
        const char *text;
        const char *before;
        const char *tail;
    };
    // The split is at the first hash, so "#x#y" leaves "x#y" as the tail. With nothing after the
    // hash the text is still cut, but the tail keeps its old value.
    const Hash hashes[] = {{"abc#def", "abc", "def"}, {"abc#", "abc", "old"}, {"abc", "abc", "old"},
                           {"#x#y", "", "x#y"}};
    for (const Hash &h : hashes) {
        std::string text = h.text;
        std::string tail = "old";
        SplitStringAtHash(text, tail);
        EXPECT_EQ(text, h.before) << h.text;
        EXPECT_EQ(tail, h.tail) << h.text;
    }
}

TEST(Convert, TimeTexts)
{
    char out[32];
    LocalTimeToStrTime(0, out, sizeof(out), 1);
    EXPECT_STREQ(out, "1970-01-01 00:00");
    // Past 2038: the whole 64-bit time is converted.
    LocalTimeToStrTime(4102444800LL, out, sizeof(out), 1);
    EXPECT_STREQ(out, "2100-01-01 00:00");
    // Eight bytes cannot hold the 16 characters and the terminator. The result is then empty, not
    // cut short, and the "x" put in first proves that the buffer was written.
    char tiny[8];
    std::strcpy(tiny, "x");
    LocalTimeToStrTime(0, tiny, sizeof(tiny), 1);
    EXPECT_STREQ(tiny, "");
    EXPECT_EQ(ConfCtrl_U16ToU32(0xFFFF), 0xFFFFu);
}
