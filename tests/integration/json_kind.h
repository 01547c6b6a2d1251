// The kind of a JSON member as a word, for checking the shape of what the
// module sends.
#ifndef CONFCTRL_JSON_KIND_H
#define CONFCTRL_JSON_KIND_H

#include <map>
#include <sstream>
#include <string>

#include <json/json.h>

// A number is "integer", whatever sign the sender wrote it with.
inline std::string KindOf(const Json::Value &v)
{
    if (v.isString()) {
        return "string";
    }
    if (v.isBool()) {
        return "bool";
    }
    if (v.isIntegral()) {
        return "integer";
    }
    if (v.isArray()) {
        return "array";
    }
    return v.isObject() ? "object" : "other";
}

// Member name -> kind, for a whole object.
using Shape = std::map<std::string, std::string>;

inline Shape ShapeOf(const Json::Value &data)
{
    Shape shape;
    for (const std::string &key : data.getMemberNames()) {
        shape[key] = KindOf(data[key]);
    }
    return shape;
}

// A whole object as one canonical text: members sorted by name, numbers by
// their value (a signed -2 and an unsigned 4294967294 differ; 5 is 5
// whichever way the reader stored it), texts quoted, booleans as words. Two
// objects give the same text only when they have the same members, each of
// the same kind and value.
inline std::string ValueText(const Json::Value &v)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// A JSON text written out in a test; null when it does not parse.
inline Json::Value JsonOf(const std::string &text)
{
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(b, in, &v, &errors)) {
        return Json::Value();
    }
    return v;
}

#endif
