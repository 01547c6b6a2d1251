// The JSON access helpers: a member of the wrong type reads as absent,
// indexing a scalar is safe, and a text that does not fit stays out.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "solvane_helper.h"

namespace {

// Runs the JSON helpers over small literal documents, mostly as tables of cases whose failure
// messages name the key or text. Parse turns a literal into a value and records a failure without
// ending the test. GetJsonMember then picks a member for a typed getter, often with a default that
// shows when a reading was refused. Its results are references into the parsed value or to a
// shared null, so the root stays in a local while they are used.
Json::Value Parse(const char *text)
{
    Json::Value root;
    EXPECT_TRUE(SafeParseJson(text, &root)) << text;
    return root;
}

}  // namespace

TEST(JsonHelpers, ParseAcceptsOnlyObjectsAndArrays)
{
    struct Case {
        const char *text;
        bool ok;
    };
    const Case cases[] = {
        {R"({"a":1})", true}, {"[1,2]", true}, {"{}", true},     {"42", false},
        {"\"str\"", false},   {"true", false}, {"null", false},  {"", false},
        {"{", false},         {"{\"a\":}", false}, {"nul", false}, {nullptr, false},
    };
    for (const Case &c : cases) {
        Json::Value root;
        EXPECT_EQ(SafeParseJson(c.text, &root), c.ok) << (c.text ? c.text : "(null)");
    }
    // A nesting deep enough to exhaust a naive recursive reader fails cleanly.
    std::string deep(100000, '[');
    Json::Value root;
    // The brackets are never closed, so false is due in any case; the point is that the call
    // returns instead of running out of stack.
    EXPECT_FALSE(SafeParseJson(deep.c_str(), &root));
}

TEST(JsonHelpers, NumbersFollowRepresentability)
{
    const Json::Value v = Parse(R"({"neg":-5,"big":4294967296,"u32":4294967295,"f":3.0,"frac":2.5,
        "s":"12","b":true,"bf":false,"i64min":-9223372036854775808,"u64max":18446744073709551615,
        "pastI64min":-9223372036854775809,"pastU64max":18446744073709551616,"e12":1.5e12})");
    struct Case {
        const char *key;
        int32_t i32;
        uint32_t u32;
        int64_t i64;
        uint64_t u64;
        uint32_t uOrBool;
    };
    // No member holds 7 or -7, so either one in a result means the default came back.
    const int32_t di = -7;
    const uint32_t du = 7;
    // A value is read only when the target type holds it exactly: 4294967296 is one past the
    // uint32_t range, so both 32-bit getters give their defaults while the 64-bit ones read it,
    // and 3.0 reads as 3 where 2.5 is refused.
    const Case cases[] = {
        {"neg", -5, du, -5, 7, du},
        {"big", di, du, 4294967296LL, 4294967296ULL, du},
        {"u32", di, 4294967295u, 4294967295LL, 4294967295ULL, 4294967295u},
        {"f", 3, 3, 3, 3, 3},
        {"frac", di, du, -7, 7, du},
        {"s", di, du, -7, 7, du},
        {"b", di, du, -7, 7, 1},
        {"bf", di, du, -7, 7, 0},
        {"i64min", di, du, std::numeric_limits<int64_t>::min(), 7, du},
        {"u64max", di, du, -7, std::numeric_limits<uint64_t>::max(), du},
        // Past the 64-bit range the parser keeps a rounded double, which
        // may land on a bound: absent, never clamped.
        {"pastI64min", di, du, -7, 7, du},
        {"pastU64max", di, du, -7, 7, du},
        {"e12", di, du, 1500000000000LL, 1500000000000ULL, du},
        {"absent", di, du, -7, 7, du},
    };
    for (const Case &c : cases) {
        const Json::Value &m = GetJsonMember(v, c.key);
        EXPECT_EQ(GetJsonIntValue(m, di), c.i32) << c.key;
        EXPECT_EQ(GetJsonUIntValue(m, du), c.u32) << c.key;
        EXPECT_EQ(GetJsonInt64Value(m, -7), c.i64) << c.key;
        EXPECT_EQ(GetJsonUInt64Value(m, 7), c.u64) << c.key;
        // This getter alone takes a boolean, as 1 or 0; the four above give their defaults for it.
        EXPECT_EQ(GetJsonUIntOrBoolValue(m, du), c.uOrBool) << c.key;
    }
}

TEST(JsonHelpers, TextsAndBooleans)
{
    const Json::Value v = Parse(R"({"s":"abc","e":"","n":5,"b":true,"o":{}})");
    EXPECT_STREQ(GetJsonCStringValue(GetJsonMember(v, "s")), "abc");
    EXPECT_STREQ(GetJsonCStringValue(GetJsonMember(v, "n")), "");
    EXPECT_STREQ(GetJsonCStringValue(GetJsonMember(v, "absent")), "");
    EXPECT_EQ(GetJsonStdString(GetJsonMember(v, "s")), "abc");
    EXPECT_EQ(GetJsonStdString(GetJsonMember(v, "o")), "");
    EXPECT_TRUE(GetJsonBoolValue(GetJsonMember(v, "b"), false));
    EXPECT_FALSE(GetJsonBoolValue(GetJsonMember(v, "n"), false));
    EXPECT_TRUE(GetJsonBoolValue(GetJsonMember(v, "s"), true));

    struct Case {
        const char *json;
        int32_t plain;
        uint32_t ret;
        int32_t out;
    };
    // A member that is not a string gives the code 414100026, which the one-argument form returns
    // in place of a value, and leaves out at -1. The text "abc" counts as success with 0, so a 0
    // does not prove that the text held a number.
    const Case cases[] = {
        {R"({"x":"123"})", 123, 0, 123},
        {R"({"x":"-4"})", -4, 0, -4},
        {R"({"x":"abc"})", 0, 0, 0},
        {R"({"x":123})", 414100026, 414100026, -1},
        {R"({})", 414100026, 414100026, -1},
    };
    for (const Case &c : cases) {
        // Keep root named: m refers into it and would dangle if Parse's result were a temporary.
        const Json::Value root = Parse(c.json);
        const Json::Value &m = GetJsonMember(root, "x");
        EXPECT_EQ(GetJsonIntFromString(m), c.plain) << c.json;
        int32_t out = -1;
        EXPECT_EQ(GetJsonIntFromString(m, &out), c.ret) << c.json;
        EXPECT_EQ(out, c.out) << c.json;
    }
}

TEST(JsonHelpers, IndexingScalarsIsSafe)
{
    const Json::Value v = Parse(R"({"s":"text","n":1,"a":[10,"x"],"o":{"k":2}})");
    for (const char *key : {"s", "n", "a", "absent"}) {
        const Json::Value &m = GetJsonMember(v, key);
        EXPECT_TRUE(GetJsonMember(m, "k").isNull()) << key;
    }
    EXPECT_EQ(GetJsonIntValue(GetJsonMember(GetJsonMember(v, "o"), "k"), 0), 2);
    EXPECT_TRUE(GetJsonMember(v, nullptr).isNull());

    const Json::Value &arr = GetJsonMember(v, "a");
    EXPECT_EQ(GetJsonArraySize(arr), 2u);
    EXPECT_EQ(GetJsonIntValue(GetJsonArrayItem(arr, 0), 0), 10);
    EXPECT_TRUE(GetJsonArrayItem(arr, 2).isNull());
    // As a signed 32-bit index this would be -1; it has to miss like any other index past the size
    // of 2.
    EXPECT_TRUE(GetJsonArrayItem(arr, 0xFFFFFFFFu).isNull());
    for (const char *key : {"s", "n", "o", "absent"}) {
        EXPECT_EQ(GetJsonArraySize(GetJsonMember(v, key)), 0u) << key;
        EXPECT_TRUE(GetJsonArrayItem(GetJsonMember(v, key), 0).isNull()) << key;
    }
}

// Several members in one pass give what one look-up each gives: the
// member, or the shared null for an absent key, a null key, a key that is a
// prefix of a member's name and any value that is not an object; past the
// keys measured ahead too.
TEST(JsonHelpers, SeveralMembersInOnePassMatchOneLookUpEach)
{
    const Json::Value v = Parse(R"({"mode":0,"pid":"p-1","pinfoMap":{"TEL":"1"},"pi":"short","k17":17})");
    std::vector<const char *> keys = {"pinfoMap", "absent", nullptr, "p", "pid", "mode"};
    for (int i = 0; i < 16; i++) {
        keys.push_back("filler");
    }
    // Six keys and sixteen fillers come first, so these two sit at indexes 22 and 23. "pi" is a
    // member itself and also the start of "pinfoMap", so matching on a prefix would pick the wrong
    // one.
    keys.push_back("k17");
    keys.push_back("pi");
    for (const Json::Value *obj : {&v, &GetJsonMember(v, "pid"), &GetJsonMember(v, "absent")}) {
        std::vector<const Json::Value *> out(keys.size(), nullptr);
        GetJsonMembers(*obj, keys.data(), keys.size(), out.data());
        for (size_t i = 0; i < keys.size(); i++) {
            SCOPED_TRACE(keys[i] != nullptr ? keys[i] : "(null)");
            // Addresses are compared, not contents: an equal copy would fail, and so would a slot
            // left at the nullptr it started with.
            EXPECT_EQ(out[i], &GetJsonMember(*obj, keys[i]));
        }
    }
}

TEST(JsonHelpers, CopiedTextsFitOrStayOut)
{
    const Json::Value v = Parse(R"({"fit":"1234567","long":"12345678","empty":"","n":7,"o":{}})");
    struct Case {
        const char *key;
        bool fails;
        const char *after;
    };
    // With 8 bytes, "1234567" and its NUL just fit, while "12345678" needs 9: the call then fails
    // and leaves an empty text, not a cut one. A member that is not a string returns 0 and leaves
    // the buffer alone. "previous" is only a marker, compared as "previou" below.
    const Case cases[] = {
        {"fit", false, "1234567"},  {"long", true, ""},     {"empty", false, ""},
        {"n", false, "previous"},   {"o", false, "previous"}, {"absent", false, "previous"},
    };
    uint32_t errs = 0;
    for (const Case &c : cases) {
        char dest[8];
        std::memcpy(dest, "previou", 8);
        uint32_t ret = CopyJsonCStringValue(dest, sizeof(dest), GetJsonMember(v, c.key));
        errs += ret != 0 ? 1 : 0;
        EXPECT_EQ(ret != 0, c.fails) << c.key;
        EXPECT_STREQ(dest, std::strcmp(c.after, "previous") == 0 ? "previou" : c.after) << c.key;
    }
    EXPECT_EQ(errs, 1u);
    EXPECT_NE(CopyJsonCStringValue(nullptr, 8, GetJsonMember(v, "fit")), 0u);
}

namespace {

// Goes by the begin and end pointers, since a C string would stop at the first NUL and look empty.
// A value that is not a string or has no bytes gives false, so a secret removed or emptied does
// not pass as wiped.
bool AllZero(const Json::Value &v)
{
    const char *b = nullptr;
    const char *e = nullptr;
    if (!v.getString(&b, &e) || e <= b) {
        return false;
    }
    for (const char *p = b; p < e; ++p) {
        if (*p != '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(JsonHelpers, SecretsWipedInPlaceNestedOnesToo)
{
    Json::Value data;
    ASSERT_TRUE(SafeParseJson(R"({"confToken":"Basic tok-1","subject":"keep",
        "simpleConfInfo":{"confConfigInfo":{"guestPwd":"pw-2"}},"list":[{"password":"pw-3"}]})",
                              &data));
    WipeJsonSecrets(&data);
    EXPECT_TRUE(AllZero(data["confToken"]));
    EXPECT_TRUE(AllZero(data["simpleConfInfo"]["confConfigInfo"]["guestPwd"]));
    EXPECT_TRUE(AllZero(data["list"][0]["password"]));
    EXPECT_EQ("keep", data["subject"].asString());
    WipeJsonSecrets(nullptr);
}
