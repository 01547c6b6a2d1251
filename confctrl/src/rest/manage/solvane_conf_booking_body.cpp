/*
 * Builds the JSON description of a conference from the caller's request structures. Values land in
 * three places: top-level keys, the "confConfigInfo" object, and key/value pairs in its
 * "confExtendProperties" array, which AddProperty fills. The full builder depends on its order,
 * because a later assignment replaces an earlier one, and it ends with the attendee array. The ctd
 * builder shares the property helpers but sends mostly fixed values and writes its own attendee
 * items. The exported functions check their pointers; the local helpers rely on that and check
 * nothing.
 */
#include "solvane_conf_booking_body.h"

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "solvane_settings_link.h"

namespace {

// Appends one attendee to out, which must already be an array. The identity takes one of two
// forms, and the names, invitation flags and media type are then added to both.
void AddAttendee(const CONFCTRL_S_CONF_BASIC_PARAM *basic, const CONFCTRL_S_ATTENDEE &a, uint8_t p2pTransfer,
                 Json::Value *out)
{
    Json::Value item(Json::objectValue);
    // Both fields are needed for the application account form, which carries no phone, email, sms,
    // mute or type. With only one of them set, the attendee goes out in the ordinary form, and its
    // appId and thirdAccount are not sent.
    if (a.appId[0] != '\0' && a.thirdAccount[0] != '\0') {
        item["appId"] = SolvaneFieldText(a.appId);
        item["accountId"] = SolvaneFieldText(a.thirdAccount);
        item["role"] = a.role;
        item["corpId"] = SolvaneFieldText(a.corpId);
    } else {
        if (a.userUUID[0] != '\0') {
            item["userUUID"] = SolvaneFieldText(a.userUUID);
        }
        item["role"] = a.role;
        item["phone"] = SolvaneFieldText(a.number);
        item["email"] = SolvaneFieldText(a.email);
        item["sms"] = SolvaneFieldText(a.sms);
        item["isMute"] = a.isMute;
        item["type"] = solvane_ConvAttendeeTypeToStr(a.attendeeType);
        item["accountId"] = SolvaneFieldText(a.accountId);
        if (a.number[0] == '\0') {
            // Sent all the same: the server may find the attendee by account.
            CC_ERR("create conf error param");
        }
    }
    // When the server decides on auto-invitation the key is left out altogether, so that no
    // attendee value competes with the server's choice.
    if (basic->isUseServerAutoInvite == 0) {
        item["isAutoInvite"] = a.isAutoInvite;
    }
    item["name"] = SolvaneFieldText(a.name);
    item["aliasCN"] = SolvaneFieldText(a.aliasCN);
    item["aliasEN"] = SolvaneFieldText(a.aliasEN);
    if (a.extendedField[0] != '\0') {
        item["extendedField"] = SolvaneFieldText(a.extendedField);
    }
    // Has to follow the isAutoInvite step above: an attendee invited by user agent gets 1 here
    // even if that step wrote 0 or left the key out.
    if (p2pTransfer != 0) {
        if (a.inviteByUserAgent != 0) {
            item["isAutoInvite"] = 1;
            item["userAgent"] = SolvaneFieldText(a.userAgent);
            CC_LOG_PRIV(MAV_LOG_INFO, "userAgent: %s", SolvaneFieldText(a.userAgent).c_str());
        } else if (a.userAgentFlag != 0) {
            CC_LOG_PRIV(MAV_LOG_INFO, "userAgent: %s", SolvaneFieldText(a.userAgent).c_str());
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
    // out is already an empty array at this point, so a request without attendees yields [] and
    // not null.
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
    // strnlen stops at the terminator or at textSize, whichever comes first, so a text that fills
    // its whole buffer is not read past the end.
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

namespace {

constexpr uint32_t kPromptMax = 4;
constexpr int32_t kImmediatelyStartMode = 3;
constexpr const char *kDefaultTimeZone = "56";

// Appends one {propertyKey, propertyValue} pair, creating "confConfigInfo" and the array on first
// use. It does not look for an existing key: adding the same key twice sends two entries.
void AddProperty(Json::Value *data, const char *key, const Json::Value &value)
{
    Json::Value prop(Json::objectValue);
    prop["propertyKey"] = key;
    prop["propertyValue"] = value;
    (*data)["confConfigInfo"]["confExtendProperties"].append(prop);
}

// Only 1 counts as on; 0, 2 or any other value gives false. The plain flags of the full
// description are tested with != 0 instead, so the two tests are not interchangeable.
bool Switch(uint32_t v) { return v == 1; }

/* The application's extended parameters, one line. */
void AddOpenCustomPara(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    std::string text = SolvaneFieldText(basic->openCustomPara);
    if (text.empty()) {
        return;
    }
    // Works on a copy, so the request keeps its line breaks while both the sent value and the
    // trace get spaces: "a\nb" becomes "a b".
    for (char &c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    AddProperty(data, "openCustomPara", text);
    CC_LOG_PRIV(MAV_LOG_INFO, "create conf extend Json pcData :%s", text.c_str());
}

void AddCollaborate(Json::Value *data)
{
    // Needs both settings to be non-zero. Their defaults are 0 and 1, so with neither configured
    // the property is not added; it is never sent as false.
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_COLLABORATE_EXT, 0) != 0 &&
        MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_CAP_COLLABORATE, 1) != 0) {
        AddProperty(data, "enableCollaborate", true);
        CC_INFO("create conf extend enableCollaborate :true");
    }
}

// Unlike enableCollaborate, these three properties are sent in both states, so a switched-off
// guard reaches the server as an explicit false.
void AddGuardProperties(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    AddProperty(data, "supportWatermark", Switch(basic->supportWatermark));
    CC_INFO("create conf extend supportWatermark : %u", basic->supportWatermark);
    AddProperty(data, "enableDataGuardAudio", Switch(basic->enableDataGuardAudio));
    CC_INFO("create conf extend supportDataGuardAudio : %u", basic->enableDataGuardAudio);
    AddProperty(data, "enableDataGuardVideo", Switch(basic->enableDataGuardVideo));
    CC_INFO("create conf extend supportDataGuardVideo : %u", basic->enableDataGuardVideo);
}

// Three-state setting: 1 writes true, 2 writes false, and any other value leaves the key
// untouched, which keeps "not specified" distinct from "off".
void SetMuteMode(Json::Value *cfg, const char *key, uint32_t mode)
{
    if (mode == 1) {
        (*cfg)[key] = true;
    } else if (mode == 2) {
        (*cfg)[key] = false;
    }
}

}  // namespace

void solvane_BuildConfManageBasicInfo(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic, uint8_t create,
                                      uint8_t p2pTransfer, uint8_t cycle)
{
    if (data == nullptr || basic == nullptr) {
        return;
    }
    Json::Value &d = *data;
    std::string token = solvane_GetAuthToken();
    d["token"] = token;
    // The JSON value holds its own copy of the token, so the local string can be wiped as soon as
    // it is assigned.
    solvane_WipeString(&token);
    d["conferenceType"] = 0;
    d["subject"] = SolvaneFieldText(basic->subject);
    d["groupuri"] = SolvaneFieldText(basic->groupUri);
    d["mediaTypes"] = solvane_ConvMediaTypesToStr(basic->mediaTypes);
    d["welcomeVoiceEnable"] = basic->welcomeVoiceEnable;
    // Without a transfer the mode is 3 for an immediate start and 0 otherwise. With a transfer the
    // server type decides: 0 gives 1, 1 gives 2, and any other type leaves the key as the caller
    // had it.
    if (p2pTransfer == 0) {
        d["immediatelyConfStartMode"] = basic->immediatelyStart != 0 ? kImmediatelyStartMode : 0;
    } else if (basic->confServerType == 0) {
        d["immediatelyConfStartMode"] = 1;
    } else if (basic->confServerType == 1) {
        d["immediatelyConfStartMode"] = 2;
    }
    if (basic->length != 0) {
        d["length"] = basic->length;
    } else {
        CC_INFO("using default length");
    }
    // Only 1 to 4 are sent for either prompt; 0 or 5 leaves the key out.
    if (basic->leavePrompt >= 1 && basic->leavePrompt <= kPromptMax) {
        d["leavePrompt"] = basic->leavePrompt;
    }
    if (basic->enterPrompt >= 1 && basic->enterPrompt <= kPromptMax) {
        // Enter prompts go out negated, so 3 is sent as -3. The cast comes before the minus to
        // keep the arithmetic signed.
        d["enterPrompt"] = -static_cast<int32_t>(basic->enterPrompt);
    }
    d["language"] = basic->language == 1 ? "en-US" : "zh-CN";
    d["multiStreamFlag"] = basic->multiStreamFlag;
    d["timeZoneID"] = basic->timeZone[0] != '\0' ? SolvaneFieldText(basic->timeZone) : std::string(kDefaultTimeZone);
    d["isAutoRecord"] = basic->recordFlag != 0 ? 1 : 0;
    d["recordType"] = basic->recordType;
    d["recordAuxStream"] = basic->recordAuxStream;
    d["vmrFlag"] = basic->vmrFlag;
    d["vmrID"] = SolvaneFieldText(basic->vmrID);
    d["concurrentParticipants"] = basic->concurrentParticipants;
    d["confResType"] = basic->confResType;

    // cfg refers to the same object that AddProperty reaches through data. JsonCpp keeps object
    // members in a map, so the reference stays valid while other keys are added.
    Json::Value &cfg = d["confConfigInfo"];
    cfg["isGuestFreePwd"] = basic->isGuestFreePwd != 0;
    cfg["isSendNotify"] = basic->isSendNotify != 0;
    cfg["isSendSms"] = basic->isSendSms != 0;
    cfg["isSendCalendar"] = basic->isSendCalendar != 0;
    SetMuteMode(&cfg, "isAutoMute", basic->autoMuteMode);
    SetMuteMode(&cfg, "isHardTerminalAutoMute", basic->hardTerminalAutoMuteMode);
    cfg["callInRestriction"] = basic->callInRestriction;
    cfg["supportTerminal"] = basic->supportTerminal;
    cfg["enableWaitingRoom"] = basic->isOpenWaitingRoom != 0;
    cfg["vmrIDType"] = basic->vmrIdType;
    cfg["isExperienceConf"] = basic->isExperienceConf != 0;

    // True only for a conference that is scheduled and not a transfer. Summary settings are sent
    // in this case alone, and only when it is not a cycle.
    if (p2pTransfer == 0 && basic->immediatelyStart == 0) {
        cfg["scheduleOnly"] = create != 0;
        if (cycle == 0) {
            cfg["supportSummary"] = basic->supportSummary;
            cfg["defaultSummaryState"] = basic->defaultSummaryState;
            CC_INFO("supportSummary :%d, defaultSummaryState :%d", basic->supportSummary, basic->defaultSummaryState);
            AddProperty(data, "autoPublishSummary", Switch(basic->autoPublishSummary));
        }
    } else {
        if (p2pTransfer == 0) {
            cfg["scheduleOnly"] = create != 0;
        }
        // Must come after the SetMuteMode calls: for an immediate start or a transfer,
        // autoMuteMode 1 first writes true and is replaced by false here.
        cfg["isAutoMute"] = false;
        cfg["isHardTerminalAutoMute"] = false;
    }
    if (basic->isSupportE2E != 0) {
        cfg["supportE2EEncrypt"] = true;
        cfg["e2EEncryptType"] = 1;
    }
    // Empty passwords are left out instead of being sent as empty strings.
    if (basic->guestPwd[0] != '\0') {
        cfg["guestPwd"] = SolvaneFieldText(basic->guestPwd);
    }
    if (basic->audiencePwd[0] != '\0') {
        cfg["audiencePwd"] = SolvaneFieldText(basic->audiencePwd);
    }
    AddProperty(data, "supportMultiShare", Switch(basic->supportMultiShare));
    AddOpenCustomPara(data, basic);
    // An owner is sent only on creation, and guest start only otherwise. joinBeforeHostTime goes
    // along only when guests may start the conference.
    if (create != 0) {
        if (basic->ownerID[0] != '\0') {
            d["ownerID"] = SolvaneFieldText(basic->ownerID);
        }
    } else {
        cfg["allowGuestStartConf"] = Switch(basic->allowGuestStartConf);
        if (Switch(basic->allowGuestStartConf)) {
            cfg["joinBeforeHostTime"] = basic->joinBeforeHostTime;
        }
    }
    AddProperty(data, "forbiddenScreenShots", Switch(basic->forbiddenScreenShots));
    CC_INFO("create conf extend forbid_screen_shots : %u", basic->forbiddenScreenShots);
    AddCollaborate(data);
    AddGuardProperties(data, basic);
    solvane_BuildConfManageBasicInfoAttendees(basic, &d["attendees"], create, p2pTransfer);
}

// Takes only the subject, the attendees, the custom parameters and the guard switches from the
// request; media, language, time zone and recording are constants here.
void solvane_BuildCtdConfManageBasicInfo(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    if (data == nullptr || basic == nullptr) {
        return;
    }
    Json::Value &d = *data;
    std::string token = solvane_GetAuthToken();
    d["token"] = token;
    solvane_WipeString(&token);
    d["subject"] = SolvaneFieldText(basic->subject);
    d["mediaTypes"] = "Voice";
    d["welcomeVoiceEnable"] = 0;
    d["isAutoRecord"] = 0;
    d["recordType"] = 0;
    d["multiStreamFlag"] = 0;
    d["timeZoneID"] = kDefaultTimeZone;
    d["language"] = "zh-CN";
    d["recordAuxStream"] = 1;
    // No attendee: the member stays null, not an empty array.
    Json::Value &list = d["attendees"];
    if (basic->attendees != nullptr) {
        for (uint32_t i = 0; i < basic->attendeeCount; ++i) {
            const CONFCTRL_S_ATTENDEE &a = basic->attendees[i];
            Json::Value item(Json::objectValue);
            if (a.userUUID[0] != '\0') {
                item["userUUID"] = SolvaneFieldText(a.userUUID);
            }
            item["accountId"] = SolvaneFieldText(a.accountId);
            item["name"] = SolvaneFieldText(a.name);
            item["aliasCN"] = SolvaneFieldText(a.aliasCN);
            item["aliasEN"] = SolvaneFieldText(a.aliasEN);
            item["role"] = a.role;
            item["phone"] = SolvaneFieldText(a.number);
            item["email"] = SolvaneFieldText(a.email);
            item["sms"] = SolvaneFieldText(a.sms);
            item["isMute"] = a.isMute;
            if (a.extendedField[0] != '\0') {
                item["extendedField"] = SolvaneFieldText(a.extendedField);
            }
            // Each ctd attendee is auto-invited, whatever its own isAutoInvite or the request's
            // isUseServerAutoInvite says.
            item["isAutoInvite"] = 1;
            item["type"] = solvane_ConvAttendeeTypeToStr(a.attendeeType);
            list.append(item);
        }
    }
    AddOpenCustomPara(data, basic);
    AddCollaborate(data);
    AddGuardProperties(data, basic);
}

// Replaces whatever out held with a new object, so keys set there earlier are lost.
void solvane_BuildCycleParams(Json::Value *out, const CONFCTRL_S_CYCLE_CONF_PARAM *cycle)
{
    static const char *const kCycleWords[] = {"Day", "Week", "Month"};
    if (out == nullptr || cycle == nullptr) {
        return;
    }
    Json::Value &c = *out;
    c = Json::Value(Json::objectValue);
    c["startDate"] = SolvaneFieldText(cycle->startDate);
    c["endDate"] = SolvaneFieldText(cycle->endDate);
    // 0, 1 and 2 select "Day", "Week" and "Month"; from 3 on the key is left out, which also keeps
    // the index inside the table.
    if (cycle->cycleType < sizeof(kCycleWords) / sizeof(kCycleWords[0])) {
        c["cycle"] = kCycleWords[cycle->cycleType];
    }
    c["interval"] = cycle->interval;
    c["preRemindDays"] = cycle->preRemindDays;
    // Without points the "point" key is absent, not an empty array; the first append turns the new
    // member into an array.
    if (cycle->points != nullptr && cycle->pointCount != 0) {
        Json::Value &points = c["point"];
        for (uint32_t i = 0; i < cycle->pointCount; ++i) {
            points.append(cycle->points[i]);
        }
    }
}
