// Server answers through the guarded parse and the typed getters: nothing a
// server sends may crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "confctrl_log.h"
#include "solvane_helper.h"

namespace {

void Walk(const Json::Value &v, int depth)
{
    char field[16];
    field[0] = '\0';
    (void)CopyJsonCStringValue(field, sizeof(field), v);
    (void)GetJsonBoolValue(v, false);
    (void)GetJsonCStringValue(v);
    (void)GetJsonStdString(v);
    (void)GetJsonIntValue(v, 0);
    (void)GetJsonUIntValue(v, 0);
    (void)GetJsonInt64Value(v, 0);
    (void)GetJsonUInt64Value(v, 0);
    (void)GetJsonUIntOrBoolValue(v, 0);
    (void)GetJsonDoubleValue(v, 0);
    (void)GetJsonIntFromString(v);
    int32_t out = 0;
    (void)GetJsonIntFromString(v, &out);
    // Index every value both ways, whatever its type.
    for (const char *key : {"returnCode", "data", "conferenceID", "sequence"}) {
        (void)GetJsonIntValue(GetJsonMember(v, key), 0);
    }
    (void)GetJsonArrayItem(v, 0);
    if (depth > 8) {
        return;
    }
    if (v.isObject()) {
        for (const std::string &name : v.getMemberNames()) {
            Walk(GetJsonMember(v, name.c_str()), depth + 1);
        }
    }
    for (Json::ArrayIndex i = 0; i < GetJsonArraySize(v) && i < 64; ++i) {
        Walk(GetJsonArrayItem(v, i), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);  // the parse's error lines would drown the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);  // NUL-terminated copy
    Json::Value root;
    if (SafeParseJson(text.c_str(), &root)) {
        Walk(root, 0);
    }
    return 0;
}
