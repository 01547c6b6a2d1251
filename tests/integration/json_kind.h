// The kind of a JSON member as a word, for checking the shape of what the
// module sends.
#ifndef CONFCTRL_JSON_KIND_H
#define CONFCTRL_JSON_KIND_H

#include <map>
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

#endif
