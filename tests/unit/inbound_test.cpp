// The one parse of a received text: what the record holds for texts a
// server (or an attacker on the link) may send, and the same record from a
// message object already parsed.
#include <gtest/gtest.h>

#include <string>

#include "solvane_inbound.h"

namespace {

// Each row is read twice, first from its text and then from the root that the first reading
// produced, so both entries must follow the same rules.
TEST(InboundMsg, OneParseFillsTheHeadAndTheData)
{
    // parsed means that the root is an object: a valid JSON array still gives false. hasData means
    // that data is a text, even one that is no JSON; data given directly as an object does not
    // count.
    struct Case {
        const char *name;
        const char *text;
        bool parsed;
        bool hasAction;
        const char *action;
        const char *type;
        const char *sequence;
        bool hasData;
        const char *dataKind; /* "object", "array" or "null" */
    };
    const Case cases[] = {
        {"a reply", R"({"action":"ConfControl","type":"LOCKCONF","sequence":"s1","data":"{\"returnCode\":0}"})", true,
         true, "ConfControl", "LOCKCONF", "s1", true, "object"},
        {"data that is an array text", R"({"action":"A","data":"[1,2]"})", true, true, "A", "", "", true, "array"},
        {"data that is no JSON", R"({"action":"A","data":"not json {"})", true, true, "A", "", "", true, "null"},
        {"data that is a scalar text", R"({"action":"A","data":"7"})", true, true, "A", "", "", true, "null"},
        {"data as an object, not a text", R"({"action":"A","data":{"returnCode":0}})", true, true, "A", "", "",
         false, "null"},
        {"members of the wrong type", R"({"action":5,"type":[],"sequence":{}})", true, false, "", "", "", false,
         "null"},
        {"a root that is an array", R"([{"action":"A"}])", false, false, "", "", "", false, "null"},
        {"no JSON at all", "{oops", false, false, "", "", "", false, "null"},
        {"empty", "", false, false, "", "", "", false, "null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InboundMsg m;
        EXPECT_EQ(solvane_ParseInbound(c.text, &m), c.parsed);
        // The text is kept even when parsing fails, so "{oops" can still be read from the record.
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.parsed, c.parsed);
        EXPECT_EQ(m.hasAction, c.hasAction);
        EXPECT_EQ(m.action, c.action);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.sequence, c.sequence);
        EXPECT_EQ(m.hasData, c.hasData);
        // "null" is the fallback for whatever is neither object nor array.
        const std::string kind = m.data.isObject() ? "object" : m.data.isArray() ? "array" : "null";
        EXPECT_EQ(kind, c.dataKind);

        // The same message handed over as an object gives the same record.
        InboundMsg again;
        solvane_InboundFromRoot(m.root, &again);
        EXPECT_EQ(again.parsed, c.parsed);
        EXPECT_EQ(again.action, m.action);
        EXPECT_EQ(again.hasData, m.hasData);
        EXPECT_EQ(again.data, m.data);
    }
}

// The first text fills every member and the second fails to parse. A parse that returned on the
// error before clearing the record would leave "T" and "s" from the message before.
TEST(InboundMsg, AReusedRecordKeepsNothingOfTheLastText)
{
    InboundMsg m;
    ASSERT_TRUE(solvane_ParseInbound(R"({"action":"A","type":"T","sequence":"s","data":"{}"})", &m));
    EXPECT_FALSE(solvane_ParseInbound("{oops", &m));
    EXPECT_FALSE(m.hasAction);
    EXPECT_TRUE(m.type.empty());
    EXPECT_TRUE(m.sequence.empty());
    EXPECT_FALSE(m.hasData);
    EXPECT_TRUE(m.data.isNull());
    // Without data the text is empty, never a null pointer, so it can be used as a C string
    // unchecked.
    EXPECT_STREQ(m.DataText(), "");
}

}  // namespace
