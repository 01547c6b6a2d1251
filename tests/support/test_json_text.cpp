/*
 * Converts between jsoncpp values and text through a builder made afresh for each call, so calls
 * share no state; parse error messages are dropped.
 */
#include "test_json_text.h"

#include <memory>

namespace confctrl_test {

std::string JsonText(const Json::Value &v)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

bool ParseJsonText(const std::string &text, Json::Value *out)
{
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errs;
    return r->parse(text.data(), text.data() + text.size(), out, &errs);
}

}  // namespace confctrl_test
