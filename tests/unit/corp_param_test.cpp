// The corporation properties of a "CORP_PARA_REAL_TIME_NOTIFY" push: the
// five keys by exact name, values read as text, flags only for "true".
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "solvane_corp_param.h"

namespace {

// Feeds property lists, written as JSON text, to solvane_BuildCorpParam and compares the resulting
// structure field by field. Parse turns each text into the JSON value that the converter takes.
// Each property has a value and a "has" flag, which separates a property that was given as 0 or
// false from one that was not given.
Json::Value Parse(const std::string &text)
{
    Json::CharReaderBuilder b;
    Json::Value v;
    std::string errs;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errs)) << text;
    return v;
}

TEST(CorpParam, TheFiveKeysAreReadAsTheirValueTexts)
{
    // The expected structure lists flag and value in pairs, in the order of the checks below, so
    // {0, 0, 1, 15, ...} means joinBeforeHostTime was given as 15. Text that is not usable still
    // sets the flag: "abc" gives 1 and 0, and so does "TRUE" for a boolean.
    struct Case {
        const char *list;
        // Tells whether a known key was found, not how many: four keys still give 1.
        uint32_t found;
        CONFCTRL_S_CORP_PARAM want;
    } cases[] = {
        {"[]", 0, {}},
        {"{}", 0, {}},
        {R"([{"propertyKey":"other","propertyValue":"true"}])", 0, {}},
        {R"([{"propertyKey":"allowGuestStartConf","propertyValue":true}])", 1, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {R"([{"propertyKey":"allowGuestStartConf","propertyValue":"TRUE"}])", 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {R"([{"propertyKey":"joinBeforeHostTime","propertyValue":"abc"}])", 1, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {R"([{"propertyKey":"joinBeforeHostTime","propertyValue":15},
             {"propertyKey":"messageDisplayTime","propertyValue":"30"},
             {"propertyKey":"enableShiMoDocsApplication","propertyValue":"true"},
             {"propertyKey":"isDisplayShiMoDocument","propertyValue":false}])",
         1, {0, 0, 1, 15, 1, 1, 1, 0, 1, 30}},
        // A later element overwrites; objects and arrays count as absent.
        {R"([{"propertyKey":"messageDisplayTime","propertyValue":5},
             {"propertyKey":"messageDisplayTime","propertyValue":"9"},
             {"propertyKey":"joinBeforeHostTime","propertyValue":{"v":1}},
             7])",
         1, {0, 0, 0, 0, 0, 0, 0, 0, 1, 9}},
        {R"([{"propertyKey":"allowguestStartConf","propertyValue":"true"}])", 0, {}},
    };
    for (const Case &c : cases) {
        // The checks below name just the field, so the trace adds the list that failed.
        SCOPED_TRACE(c.list);
        // Starts from zero in each round, so nothing carries over from the case before.
        CONFCTRL_S_CORP_PARAM got{};
        EXPECT_EQ(c.found, solvane_BuildCorpParam(Parse(c.list), &got));
        EXPECT_EQ(c.want.hasAllowGuestStartConf, got.hasAllowGuestStartConf);
        EXPECT_EQ(c.want.allowGuestStartConf, got.allowGuestStartConf);
        EXPECT_EQ(c.want.hasJoinBeforeHostTime, got.hasJoinBeforeHostTime);
        EXPECT_EQ(c.want.joinBeforeHostTime, got.joinBeforeHostTime);
        EXPECT_EQ(c.want.hasEnableShiMoDocsApplication, got.hasEnableShiMoDocsApplication);
        EXPECT_EQ(c.want.enableShiMoDocsApplication, got.enableShiMoDocsApplication);
        EXPECT_EQ(c.want.hasIsDisplayShiMoDocument, got.hasIsDisplayShiMoDocument);
        EXPECT_EQ(c.want.isDisplayShiMoDocument, got.isDisplayShiMoDocument);
        EXPECT_EQ(c.want.hasMessageDisplayTime, got.hasMessageDisplayTime);
        // With 5 followed by "9" the later element wins, whether the value is a number or text.
        EXPECT_EQ(c.want.messageDisplayTime, got.messageDisplayTime);
    }
}

}  // namespace
