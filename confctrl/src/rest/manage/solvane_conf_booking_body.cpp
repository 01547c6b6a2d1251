#include "solvane_conf_booking_body.h"

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"

namespace {

/* A fixed field as text, never read past its capacity. */
template <size_t N>
std::string Field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

void AddAttendee(const CONFCTRL_S_CONF_BASIC_PARAM *basic, const CONFCTRL_S_ATTENDEE &a, uint8_t p2pTransfer,
                 Json::Value *out)
{
    Json::Value item(Json::objectValue);
    if (a.appId[0] != '\0' && a.thirdAccount[0] != '\0') {
        item["appId"] = Field(a.appId);
        item["accountId"] = Field(a.thirdAccount);
        item["role"] = a.role;
        item["corpId"] = Field(a.corpId);
    } else {
        if (a.userUUID[0] != '\0') {
            item["userUUID"] = Field(a.userUUID);
        }
        item["role"] = a.role;
        item["phone"] = Field(a.number);
        item["email"] = Field(a.email);
        item["sms"] = Field(a.sms);
        item["isMute"] = a.isMute;
        item["type"] = solvane_ConvAttendeeTypeToStr(a.attendeeType);
        item["accountId"] = Field(a.accountId);
        if (a.number[0] == '\0') {
            // Sent all the same: the server may find the attendee by account.
            CC_ERR("create conf error param");
        }
    }
    if (basic->isUseServerAutoInvite == 0) {
        item["isAutoInvite"] = a.isAutoInvite;
    }
    item["name"] = Field(a.name);
    item["aliasCN"] = Field(a.aliasCN);
    item["aliasEN"] = Field(a.aliasEN);
    if (a.extendedField[0] != '\0') {
        item["extendedField"] = Field(a.extendedField);
    }
    if (p2pTransfer != 0) {
        if (a.inviteByUserAgent != 0) {
            item["isAutoInvite"] = 1;
            item["userAgent"] = Field(a.userAgent);
            CC_LOG_PRIV(MAV_LOG_INFO, "userAgent: %s", Field(a.userAgent).c_str());
        } else if (a.userAgentFlag != 0) {
            CC_LOG_PRIV(MAV_LOG_INFO, "userAgent: %s", Field(a.userAgent).c_str());
        }
    }
    item["inviteMediaType"] = a.inviteMediaType;
    out->append(item);
}

}  // namespace

void solvane_BuildConfManageBasicInfoAttendees(const CONFCTRL_S_CONF_BASIC_PARAM *basic, Json::Value *out,
                                               uint8_t, uint8_t p2pTransfer)
{
    if (out == nullptr) {
        return;
    }
    *out = Json::Value(Json::arrayValue);
    if (basic == nullptr || basic->attendees == nullptr || basic->attendeeCount == 0) {
        CC_ERR("attendee is null");
        return;
    }
    for (uint32_t i = 0; i < basic->attendeeCount; ++i) {
        AddAttendee(basic, basic->attendees[i], p2pTransfer, out);
    }
}

int32_t solvane_BuildConfManageAppServers(Json::Value *data, const char *text, size_t textSize)
{
    if (text == nullptr || data == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return static_cast<int32_t>(CONFCTRL_ERR_PARAM);
    }
    std::string body(text, strnlen(text, textSize));
    Json::Value root;
    if (!SafeParseJson(body.c_str(), &root)) {
        CC_ERR("JsonPareAppAttributeResult return failed.");
        return -1;
    }
    if (root.isArray()) {
        (*data)["applications"] = root;
    }
    return 0;
}
