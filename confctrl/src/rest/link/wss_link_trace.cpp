// What the links trace of the texts they carry: the masked form of a text
// and the join-type commands (event 1271).
#include "wss_link_trace.h"

#include <cstdlib>
#include <cstring>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_log.h"
#include "solvane_helper.h"
#include "solvane_json_writer.h"

namespace {

const char *const kJoinTypes[] = {"CREATECONF", "JOINCONFAUTH", "JOIN_RTC_CONF"};

bool IsJoinType(const char *type)
{
    for (const char *t : kJoinTypes) {
        if (std::strcmp(t, type) == 0) {
            return true;
        }
    }
    return false;
}

/* Attendee lists of management commands: the word list of the log masking
 * is bounded, so a long list would otherwise leave numbers and names in
 * clear. The personal members are masked by their kind wherever they sit. */
struct PersonalKey {
    const char *key;
    int rule;
};
const PersonalKey kPersonalKeys[] = {
    {"phone", MAV_SENSITIVE_NUMBER}, {"sms", MAV_SENSITIVE_NUMBER},     {"email", MAV_SENSITIVE_NUMBER},
    {"name", MAV_SENSITIVE_NAME},    {"aliasCN", MAV_SENSITIVE_NAME},   {"aliasEN", MAV_SENSITIVE_NAME},
};

void MaskPersonal(Json::Value *v)
{
    if (v->isArray()) {
        for (Json::Value &item : *v) {
            MaskPersonal(&item);
        }
        return;
    }
    if (!v->isObject()) {
        return;
    }
    for (const std::string &name : v->getMemberNames()) {
        Json::Value &member = (*v)[name];
        bool masked = false;
        for (const PersonalKey &k : kPersonalKeys) {
            if (name == k.key && member.isString()) {
                std::string text = GetJsonStdString(member);
                if (!text.empty()) {
                    member = LogStream::FilterWord(text, k.rule);
                }
                solvane_WipeString(&text);
                masked = true;
                break;
            }
        }
        if (!masked) {
            MaskPersonal(&member);
        }
    }
}

/* The data text with its personal members masked ("" kept as it is). */
std::string MaskPersonalText(const std::string &dataText)
{
    Json::Value data;
    if (dataText.find("\"attendees\"") == std::string::npos || !SafeParseJson(dataText.c_str(), &data)) {
        return dataText;
    }
    MaskPersonal(&data);
    std::string out = solvane_WriteJson(data, SolvaneJsonForm::kOneLine);
    WipeJsonSecrets(&data);
    return out;
}

}  // namespace

void GetJsonStringValue(const Json::Value &v, char *out, uint32_t size)
{
    if (out == nullptr || size == 0 || !v.isString()) {
        return;
    }
    std::string s = GetJsonStdString(v);
    if (s.size() >= size) {
        CC_ERR("strcpy_s failed! ret: %d", 1);
    } else {
        std::memcpy(out, s.c_str(), s.size() + 1);
    }
    solvane_WipeString(&s);
}

std::string WssMaskedTraceText(const std::string &text)
{
    InboundMsg msg;
    (void)solvane_ParseInbound(text.c_str(), &msg);
    return WssMaskedTraceText(msg);
}

std::string WssMaskedTraceText(const Json::Value &head, const std::string &dataText)
{
    // One masking pass over the whole text: it masks the JSON text nested in
    // the data member as well (its quotes escaped), and the words in it, as
    // the writer leaves UTF-8 as it is. The head is copied without its data
    // member, so the clear data text is not copied as well.
    Json::Value copy(Json::objectValue);
    if (head.isObject()) {
        for (auto it = head.begin(); it != head.end(); ++it) {
            if (it.name() != "data") {
                copy[it.name()] = *it;
            }
        }
    }
    if (dataText.find("\"attendees\"") == std::string::npos) {
        copy["data"] = dataText;
    } else {
        std::string personal = MaskPersonalText(dataText);
        copy["data"] = personal;
        solvane_WipeString(&personal);
    }
    std::string compact = solvane_WriteJson(copy, SolvaneJsonForm::kOneLine);
    WipeJsonString(copy["data"]);
    std::string masked = MavMaskText(compact);
    solvane_WipeString(&compact);
    return masked;
}

char *WssMaskTraceRaw(const char *text)
{
    std::string masked = WssMaskedTraceText(std::string(text != nullptr ? text : ""));
    auto *out = static_cast<char *>(std::malloc(masked.size() + 1));
    if (out != nullptr) {
        std::memcpy(out, masked.c_str(), masked.size() + 1);
    }
    solvane_WipeString(&masked);
    return out;
}

std::string WssMaskedTraceText(const InboundMsg &msg)
{
    if (msg.parsed && msg.hasData) {
        return WssMaskedTraceText(msg.root, msg.DataText());
    }
    return MavMaskText(msg.text != nullptr ? msg.text : "");
}

void WssTraceJoinCommand(const Json::Value &head)
{
    char type[64] = {0};
    if (!head.isObject()) {
        return;
    }
    GetJsonStringValue(head["type"], type, sizeof(type));
    if (IsJoinType(type)) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_JOIN_CONF_ACTION_NOTIFY, 0, 0, 0, type,
                                     static_cast<uint32_t>(std::strlen(type) + 1));
    }
}
