// The module's JSON writer: each form writes the bytes its readers take
// (the link frames, the REST bodies and traces, the invite body), and a
// writer kept per thread leaves nothing of one text in the next.
#include <gtest/gtest.h>

#include <string>

#include "solvane_json_writer.h"

namespace {

Json::Value Sample()
{
    Json::Value v(Json::objectValue);
    v["id"] = -7;
    v["n"] = Json::Value(static_cast<Json::UInt>(4000000000u));
    v["name"] = "A\xc3\xa9\"q";  // UTF-8 e-acute and a quote
    v["list"].append(true);
    v["list"].append(Json::Value(Json::nullValue));
    return v;
}

}  // namespace

TEST(JsonWriter, EachFormWritesItsBytes)
{
    struct Case {
        SolvaneJsonForm form;
        const char *text;
    };
    const Case cases[] = {
        {SolvaneJsonForm::kLinkFrame,
         "{\n\t\"id\" : -7,\n\t\"list\" : \n\t[\n\t\ttrue,\n\t\tnull\n\t],\n\t\"n\" : 4000000000,\n"
         "\t\"name\" : \"A\\u00e9\\\"q\"\n}"},
        {SolvaneJsonForm::kOneLine, "{\"id\":-7,\"list\":[true,null],\"n\":4000000000,\"name\":\"A\xc3\xa9\\\"q\"}"},
        {SolvaneJsonForm::kOneLineAscii, "{\"id\":-7,\"list\":[true,null],\"n\":4000000000,\"name\":\"A\\u00e9\\\"q\"}"},
    };
    const Json::Value v = Sample();
    for (const Case &c : cases) {
        EXPECT_EQ(c.text, solvane_WriteJson(v, c.form)) << static_cast<int>(c.form);
        // The writer kept for the thread writes the next text afresh.
        EXPECT_EQ("[]", solvane_WriteJson(Json::Value(Json::arrayValue), c.form)) << static_cast<int>(c.form);
        EXPECT_EQ(c.text, solvane_WriteJson(v, c.form)) << static_cast<int>(c.form);
    }
}
