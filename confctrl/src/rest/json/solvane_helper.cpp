// JSON access helpers. Every conversion is guarded by the matching type
// test of the JSON library, and the parse entry catches everything.
#include "solvane_helper.h"

#include <atomic>
#include <cstring>
#include <memory>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "mav_os_adapter.h"

namespace {

const Json::Value &NullValue()
{
    static const Json::Value kNull;
    return kNull;
}

// One reader per thread, made on first use: building the default settings
// costs about as much as parsing a short push, and a reader resets its
// state at every parse.
Json::CharReader &ThreadReader()
{
    thread_local const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    return *reader;
}

// A number that does not fit the type asked for reads as absent; the line
// names the type and the number so a server fault can be told from ours.
void LogOutOfRange(const Json::Value &value, const char *type)
{
    if (!value.isNumeric() || value.isBool()) {
        return;  // a wrong type is simply absent
    }
    if (value.isUInt64()) {
        CC_WARN("json number out of range for %s: %llu", type, static_cast<unsigned long long>(value.asUInt64()));
    } else if (value.isInt64()) {
        CC_WARN("json number out of range for %s: %lld", type, static_cast<long long>(value.asInt64()));
    } else {
        CC_WARN("json number out of range for %s: %g", type, value.asDouble());
    }
}

// A number the parser kept as a double is an exact integer only up to 2^53:
// past that it may be a rounded value outside the 64-bit range that lands on
// its bound (-2^63).
bool ExactWhenReal(const Json::Value &value)
{
    if (value.type() != Json::realValue) {
        return true;
    }
    const double d = GetJsonDoubleValue(value, 0.0);
    return d >= -9007199254740992.0 && d <= 9007199254740992.0;
}

}  // namespace

bool SafeParseJson(const char *text, Json::Value *root)
{
    if (text == nullptr || root == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return false;
    }
    std::string errs;
    try {
        Json::CharReader &reader = ThreadReader();
        size_t len = std::strlen(text);
        if (reader.parse(text, text + len, root, &errs) && (root->isObject() || root->isArray())) {
            return true;
        }
    } catch (const std::exception &e) {
        errs = e.what();
    } catch (...) {
        errs = "unknown exception";
    }
    CC_ERR("parse json error %s", errs.c_str());
    return false;
}

const Json::Value &GetJsonMember(const Json::Value &obj, const char *key)
{
    if (key == nullptr || !obj.isObject()) {
        return NullValue();
    }
    const Json::Value *found = obj.find(key, key + std::strlen(key));
    return found != nullptr ? *found : NullValue();
}

void GetJsonMembers(const Json::Value &obj, const char *const *keys, size_t count, const Json::Value **out)
{
    for (size_t i = 0; i < count; i++) {
        out[i] = &NullValue();
    }
    if (keys == nullptr || !obj.isObject()) {
        return;
    }
    // The keys' lengths once, not once per member: a few keys are asked of
    // every item of a long list.
    constexpr size_t kMeasured = 16;
    size_t lens[kMeasured];
    const size_t measured = count < kMeasured ? count : kMeasured;
    for (size_t i = 0; i < measured; i++) {
        lens[i] = keys[i] != nullptr ? std::strlen(keys[i]) : 0;
    }
    size_t left = count;
    const Json::ValueConstIterator last = obj.end();
    for (auto it = obj.begin(); it != last && left != 0; ++it) {
        const char *end = nullptr;
        const char *name = it.memberName(&end);
        if (name == nullptr || end == nullptr) {
            continue;
        }
        const size_t len = static_cast<size_t>(end - name);
        for (size_t i = 0; i < count; i++) {
            if (keys[i] == nullptr) {
                continue;
            }
            const size_t keyLen = i < measured ? lens[i] : std::strlen(keys[i]);
            if (keyLen == len && std::memcmp(keys[i], name, len) == 0) {
                // An object holds each name once: the key is settled.
                if (out[i] == &NullValue()) {
                    left--;
                }
                out[i] = &*it;
                break;
            }
        }
    }
}

const Json::Value &GetJsonArrayItem(const Json::Value &arr, Json::ArrayIndex index)
{
    if (!arr.isArray() || index >= arr.size()) {
        return NullValue();
    }
    return arr[index];
}

Json::ArrayIndex GetJsonArraySize(const Json::Value &arr) { return arr.isArray() ? arr.size() : 0; }

uint32_t CopyJsonCStringValue(char *dest, uint32_t destSize, const Json::Value &value)
{
    if (!value.isString()) {
        return 0;
    }
    if (dest == nullptr || destSize == 0) {
        return CONFCTRL_ERR_PARAM;
    }
    const char *text = value.asCString();
    errno_t ret = strcpy_s(dest, destSize, text != nullptr ? text : "");
    if (ret != 0) {
        dest[0] = '\0';  // never a cut text
        CC_DBG("secure func return err: %d", static_cast<int>(ret));
        return static_cast<uint32_t>(ret);
    }
    return 0;
}

bool GetJsonBoolValue(const Json::Value &value, bool defVal) { return value.isBool() ? value.asBool() : defVal; }

const char *GetJsonCStringValue(const Json::Value &value)
{
    if (!value.isString()) {
        return "";
    }
    const char *text = value.asCString();
    return text != nullptr ? text : "";
}

std::string GetJsonStdString(const Json::Value &value) { return value.isString() ? value.asString() : std::string(); }

int32_t GetJsonIntValue(const Json::Value &value, int32_t defVal)
{
    if (value.isInt()) {
        return static_cast<int32_t>(value.asInt());
    }
    LogOutOfRange(value, "int32");
    return defVal;
}

uint32_t GetJsonUIntValue(const Json::Value &value, uint32_t defVal)
{
    if (value.isUInt()) {
        return static_cast<uint32_t>(value.asUInt());
    }
    LogOutOfRange(value, "uint32");
    return defVal;
}

int64_t GetJsonInt64Value(const Json::Value &value, int64_t defVal)
{
    if (value.isInt64() && ExactWhenReal(value)) {
        return static_cast<int64_t>(value.asInt64());
    }
    LogOutOfRange(value, "int64");
    return defVal;
}

uint64_t GetJsonUInt64Value(const Json::Value &value, uint64_t defVal)
{
    if (value.isUInt64() && ExactWhenReal(value)) {
        return static_cast<uint64_t>(value.asUInt64());
    }
    LogOutOfRange(value, "uint64");
    return defVal;
}

double GetJsonDoubleValue(const Json::Value &value, double defVal)
{
    return value.isNumeric() && !value.isBool() ? value.asDouble() : defVal;
}

uint32_t GetJsonUIntOrBoolValue(const Json::Value &value, uint32_t defVal)
{
    if (value.isUInt()) {
        return static_cast<uint32_t>(value.asUInt());
    }
    if (value.isBool()) {
        return value.asBool() ? 1u : 0u;
    }
    LogOutOfRange(value, "uint32");
    return defVal;
}

int32_t GetJsonIntFromString(const Json::Value &value)
{
    if (!value.isString()) {
        return static_cast<int32_t>(CONFCTRL_ERR_JSON_PARSE);
    }
    return DRAV_StrToInt32(GetJsonCStringValue(value));
}

uint32_t GetJsonIntFromString(const Json::Value &value, int32_t *out)
{
    if (!value.isString() || out == nullptr) {
        return CONFCTRL_ERR_JSON_PARSE;
    }
    *out = DRAV_StrToInt32(GetJsonCStringValue(value));
    return 0;
}


namespace {
const char *const kSecretKeys[] = {"confToken", "token", "pwd", "password", "guestPwd", "chairPwd"};
}  // namespace

void WipeJsonString(const Json::Value &value)
{
    const char *b = nullptr;
    const char *e = nullptr;
    if (value.isString() && value.getString(&b, &e) && b != nullptr && e > b) {
        size_t n = static_cast<size_t>(e - b);
        (void)memset_s(const_cast<char *>(b), n, 0, n);
    }
}

void WipeJsonSecrets(Json::Value *data)
{
    if (data == nullptr) {
        return;
    }
    if (data->isObject()) {
        for (const char *key : kSecretKeys) {
            WipeJsonString(GetJsonMember(*data, key));
        }
    }
    if (data->isObject() || data->isArray()) {
        for (Json::Value &child : *data) {
            if (child.isObject() || child.isArray()) {
                WipeJsonSecrets(&child);
            }
        }
    }
}
