// JSON text as the test servers send and read it: one line, no indentation.
#ifndef TEST_JSON_TEXT_H
#define TEST_JSON_TEXT_H

#include <string>

#include <json/json.h>

namespace confctrl_test {

std::string JsonText(const Json::Value &v);

// False when text is not JSON.
bool ParseJsonText(const std::string &text, Json::Value *out);

}  // namespace confctrl_test

#endif
