/*
 * Walks a list of key/value objects and stores the values of five known keys in a record. Both
 * members of an item are first turned into text, so a flag sent as true or as "true" reads alike.
 * A table gives each key the offsets of its presence flag and its value, and the writes go through
 * these offsets. A later item overwrites an earlier one with the same key, and an unknown key is
 * passed over.
 */
#include "solvane_corp_param.h"

#include <cstddef>
#include <string>

#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "solvane_helper.h"

namespace {

// A property value as text: a string as it is, a boolean as "true" or
// "false", a number in decimal, null as the empty text. false for objects
// and arrays (counted as absent).
bool ValueText(const Json::Value &v, std::string *out)
{
    if (v.isString()) {
        *out = GetJsonStdString(v);
    } else if (v.isBool()) {
        *out = GetJsonBoolValue(v, false) ? "true" : "false";
    } else if (v.isIntegral()) {
        *out = v.isUInt64() ? std::to_string(GetJsonUInt64Value(v, 0)) : std::to_string(GetJsonInt64Value(v, 0));
    } else if (v.isNumeric()) {
        *out = v.toStyledString();
        // toStyledString ends its text with a newline, which has to go before the text is compared
        // or parsed: 1.5 must come out as "1.5".
        while (!out->empty() && (out->back() == '\n' || out->back() == ' ')) {
            out->pop_back();
        }
    } else if (v.isNull()) {
        // Null still counts as a value: a flag key with a null gets presence 1 and value 0.
        out->clear();
    } else {
        return false;
    }
    return true;
}

enum Form { FORM_FLAG, FORM_NUMBER };

// Both offsets must belong to uint32_t members, because Field turns them into uint32_t pointers
// without a check.
struct CorpKey {
    const char *key;
    size_t has;    // offset of the presence flag
    size_t value;  // offset of the value
    Form form;
};

// The five keys in the order the record holds them.
const CorpKey kCorpKeys[] = {
    {"allowGuestStartConf", offsetof(CONFCTRL_S_CORP_PARAM, hasAllowGuestStartConf),
     offsetof(CONFCTRL_S_CORP_PARAM, allowGuestStartConf), FORM_FLAG},
    {"joinBeforeHostTime", offsetof(CONFCTRL_S_CORP_PARAM, hasJoinBeforeHostTime),
     offsetof(CONFCTRL_S_CORP_PARAM, joinBeforeHostTime), FORM_NUMBER},
    {"enableShiMoDocsApplication", offsetof(CONFCTRL_S_CORP_PARAM, hasEnableShiMoDocsApplication),
     offsetof(CONFCTRL_S_CORP_PARAM, enableShiMoDocsApplication), FORM_FLAG},
    {"isDisplayShiMoDocument", offsetof(CONFCTRL_S_CORP_PARAM, hasIsDisplayShiMoDocument),
     offsetof(CONFCTRL_S_CORP_PARAM, isDisplayShiMoDocument), FORM_FLAG},
    {"messageDisplayTime", offsetof(CONFCTRL_S_CORP_PARAM, hasMessageDisplayTime),
     offsetof(CONFCTRL_S_CORP_PARAM, messageDisplayTime), FORM_NUMBER},
};

uint32_t *Field(CONFCTRL_S_CORP_PARAM *record, size_t offset)
{
    return reinterpret_cast<uint32_t *>(reinterpret_cast<char *>(record) + offset);
}

}  // namespace

uint32_t solvane_BuildCorpParam(const Json::Value &list, CONFCTRL_S_CORP_PARAM *record)
{
    if (record == nullptr) {
        return 0;
    }
    if (!list.isArray()) {
        CC_ERR("json param is not array");
        return 0;
    }
    uint32_t found = 0;
    for (Json::ArrayIndex i = 0; i < GetJsonArraySize(list); ++i) {
        const Json::Value &item = GetJsonArrayItem(list, i);
        std::string key;
        std::string value;
        if (!item.isObject() || !ValueText(GetJsonMember(item, "propertyKey"), &key) ||
            !ValueText(GetJsonMember(item, "propertyValue"), &value)) {
            continue;
        }
        for (const CorpKey &k : kCorpKeys) {
            if (key != k.key) {
                continue;
            }
            *Field(record, k.has) = 1;
            // Only the exact text "true" sets a flag; "TRUE", "1" and the number 1 give 0.
            if (k.form == FORM_FLAG) {
                *Field(record, k.value) = value == "true" ? 1u : 0u;
            } else {
                int n = 0;
                // When the text is refused, the value stays as the caller cleared it, though the
                // presence flag is already 1. A negative number wraps: -1 is stored as 4294967295.
                if (StringHelper::StringToInt(value, n)) {
                    *Field(record, k.value) = static_cast<uint32_t>(n);
                }
            }
            found = 1;
        }
        solvane_WipeString(&key);
        solvane_WipeString(&value);
    }
    return found;
}
