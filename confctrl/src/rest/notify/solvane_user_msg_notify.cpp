/*
 * Turns JSON texts from the management link into application events. A text is parsed once; its
 * "action" string then picks the route: a few special cases first, next the table of pushes that
 * carry no data, then a chain of comparisons, and the first match ends the search. Routes with a
 * payload read it from the "data" member into a zeroed record on the stack and hand that to Post.
 * The exceptions are a region fault, which goes to the control link, and some pushes forwarded as
 * their raw text.
 */
#include "solvane_user_msg_notify.h"

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "confctrl_types.h"
#include "mav_log.h"
#include "mav_track.h"
#include "solvane_enum_text.h"
#include "solvane_conf_notice.h"
#include "solvane_corp_param.h"
#include "solvane_helper.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"

namespace {

// fmt needs exactly one %s, because an argument is passed on every call. A null arg becomes an
// empty text, so "json parse failed%s" logs just its words.
void Analyse(const char *fmt, const char *arg = nullptr)
{
    IntelligentAnalyseDoStubToLog("plinth_kit", WssLinkGet(WSS_KIND_CONF_MANAGE)->GetLinkName(), MAV_LOG_ERROR, fmt,
                                  arg != nullptr ? arg : "");
}

// The post's result is dropped, so callers cannot tell that an event was lost. Callers pass
// records from their own stack, so a body must not be needed any more once this returns.
void Post(uint32_t event, uint32_t p1, uint32_t p2, const void *body = nullptr, uint32_t len = 0)
{
    (void)CONFCTRL_MSG_PostEvent(event, p1, p2, 0, body, len);
}

std::string SubText(const Json::Value &data, const char *key) { return GetJsonStdString(GetJsonMember(data, key)); }

// Gives 1 for a JSON true and nothing else: the number 1 and the string "true" both give 0.
uint32_t Bool(const Json::Value &data, const char *key)
{
    const Json::Value &v = GetJsonMember(data, key);
    return v.isBool() && GetJsonBoolValue(v, false) ? 1 : 0;
}

// Gives 0 for whatever does not fit an unsigned 32-bit number, such as -1, 4294967296 or "7". The
// caller therefore cannot tell a bad value from a real 0.
uint32_t UInt(const Json::Value &data, const char *key)
{
    const Json::Value &v = GetJsonMember(data, key);
    return v.isUInt() ? GetJsonUIntValue(v, 0) : 0;
}

/* A push that is only its kind: (action, event, param1, param2, detail
 * line). */
struct PlainRow {
    const char *action;
    uint32_t event;
    uint32_t p1;
    uint32_t p2;
    const char *detail;
};

/* Columns: "action" (exact), event, param1, param2, the line logged at
 * detail level first (nullptr: none). */
constexpr PlainRow kPlainRows[] = {
    {"USER_JOIN_THE_CORP", CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, 1, nullptr},
    {"USER_LEAVE_THE_CORP", CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, 2, nullptr},
    {"JOIN_CORP_AUDITING", CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, 5, nullptr},
    {"DEVICE_RESET", CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, 6, nullptr},
    {"VMR_RESET", CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, 7, nullptr},
    {"LINK_SWITCH", CONFCTRL_E_EVT_WSS_RECONNER_WITH_REFRESH_TOKEN, 0, 0, nullptr},
    {"CORP_SERVICE_TP_CHANGE", CONFCTRL_E_EVT_RECV_CORP_SERVICE_TP_CHANGE, 0, 0, "CORP_SERVICE_TP_CHANGE"},
    {"SWITCH_TO_SINK_MODE", CONFCTRL_E_EVT_SWITCH_DEPLOY_MODE_NOTIFY, 1, 2, nullptr},
};

/* "USER_EVENT" sub-events and their push kinds. */
struct SubRow {
    const char *subEvent;
    // Sent as param2 for a user event, stored in the record's action field for an image audit.
    uint32_t kind;
};
// These kinds share one number range with every other param2 of
// CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT: 0 is a deleted user, 3 a taken-over connection, 4 a
// conference notice, and the plain rows use 1, 2, 5, 6 and 7. A new kind needs a number outside 0
// to 10.
constexpr SubRow kUserEvents[] = {{"USER_NAME_CHANGE", 8}, {"USER_DISABLE", 10}, {"USER_ENABLE", 9}};

/* "IMAGE_AUDIT" actions; anything else is 0. */
constexpr SubRow kAuditActions[] = {{"DELETE", 0}, {"NOOP", 1}, {"REUPLOAD", 2}, {"REQUERY", 3}};

void OnCorpParams(const Json::Value &data)
{
    CONFCTRL_S_CORP_PARAM c{};
    // A 0 from the builder ends the push here, so the application gets no event for it.
    if (solvane_BuildCorpParam(GetJsonMember(data, "propertyDTOList"), &c) == 0) {
        CC_INFO("CORP_PARA_REAL_TIME_NOTIFY has no change");
        return;
    }
    Post(CONFCTRL_E_EVT_PUSH_CORP_PARA_REAL_TIME_NOTIFY, 0, 0, &c, sizeof(c));
}

// Passes the string entries of the array on as region names. Other entries appear in the log line
// only: ["r1", 5] logs both but switches with "r1" alone. An empty array still reaches the switch,
// with an empty list.
void OnRegionFault(const Json::Value &data)
{
    CC_INFO("CORP_REGION_FAULT");
    const Json::Value &names = GetJsonMember(data, "fault_region_names");
    if (!names.isArray()) {
        return;
    }
    std::vector<std::string> regions;
    std::string line;
    for (Json::ArrayIndex i = 0; i < GetJsonArraySize(names); ++i) {
        const Json::Value &n = GetJsonArrayItem(names, i);
        line += n.toStyledString() + ", ";
        if (n.isString()) {
            regions.push_back(GetJsonStdString(n));
        }
    }
    CC_INFO("%s", line.c_str());
    (void)WssLinkConfCtrl::GetInstance().SwitchRegionByFaultRegions(regions, 4);
}

// Taking the field as an array reference lets N be deduced, so the bound is the field's real size;
// a plain pointer would not compile. Callers treat a non-zero return as a failed copy.
template <size_t N>
uint32_t Copy(char (&dst)[N], const Json::Value &obj, const char *key)
{
    return CopyJsonCStringValue(dst, N, GetJsonMember(obj, key));
}

void OnScanJoin(const Json::Value &data)
{
    CONFCTRL_S_SCAN_JOIN_INFO info{};
    // The three codes are added so that one test covers them; the logged number is their sum. A
    // failure is logged and the event is still posted.
    uint32_t err = Copy(info.signature, data, "signature") + Copy(info.conf_id, data, "conf_id") +
                   Copy(info.conf_pwd, data, "conf_pwd");
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    Post(CONFCTRL_E_EVT_SCAN_JOIN_CONF_BY_PROXY_RESULT, 0, 0, &info, sizeof(info));
    // The record holds the conference password, so this stack copy is wiped before returning. It
    // must stay after Post, which is given the same bytes.
    solvane_WipeBytes(&info, sizeof(info));
}

void OnImageAudit(const Json::Value &data)
{
    CONFCTRL_S_IMAGE_AUDIT_RESULT r{};
    if (Copy(r.file_id, data, "file_id") != 0) {
        CC_ERR("secure func return err:%u", 1u);
    }
    r.auditStatus = solvane_ConvImageAuditResultToValue(SubText(data, "audit_status"));
    const std::string action = SubText(data, "action");
    // Writes only on a match, so the result for an unlisted action depends on r having been zeroed
    // above. "REQUERY" gives 3.
    for (const SubRow &a : kAuditActions) {
        if (action == a.subEvent) {
            r.action = a.kind;
        }
    }
    Post(CONFCTRL_E_EVT_IMAGE_AUDIT_RESULT_NOTIFY, 0, 0, &r, sizeof(r));
}

bool IsOneOf(const std::string &a, std::initializer_list<const char *> words)
{
    for (const char *w : words) {
        if (a == w) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Takes the whole message, not its "data" member. The kind 3 goes to the notice parser only; the
// application sees param2 4. Other sub-events are logged as 0 and dropped.
void solvane_OnZUNMsgNotify(const Json::Value &msg)
{
    const Json::Value &data = GetJsonMember(msg, "data");
    const uint32_t kind = SubText(data, "sub_event") == "CONF_NOTICE" ? 3 : 0;
    CC_INFO("sub_event: %d", static_cast<int>(kind));
    if (kind == 0) {
        return;
    }
    CONFCTRL_S_CONF_NOTICE_PUSH n{};
    (void)JsonParseZunConfNoticeNotify(kind, data, &n);
    Post(CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, 4, &n, sizeof(n));
}

void solvane_OnWebSocketUserMsgNotify(const char *text)
{
    if (text == nullptr) {
        CC_ERR("[USG]notify msg is null");
        Analyse("notify msg is null%s");
        return;
    }
    Json::Value root;
    // Valid JSON that is no object, such as [1] or 5, is turned away here too, since the lookups
    // below need members.
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        Analyse("json parse failed%s");
        return;
    }
    const Json::Value &actionValue = GetJsonMember(root, "action");
    if (!actionValue.isString()) {
        CC_ERR("invalid action type.");
        Analyse("invalid action type.%s");
        return;
    }
    const std::string action = GetJsonStdString(actionValue);
    CC_INFO("push message action:%s", action.c_str());
    const Json::Value &data = GetJsonMember(root, "data");

    if (action == "USER_DELETE") {
        Track_ClearConfigPublicSdkParam();
        Post(CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, 0);
        return;
    }
    if (action == "CONNECTION_TAKEN_OVER") {
        // param2 is 3 in both cases; param1 tells them apart, 3 for the SSO notice and 0 for being
        // kicked out.
        const bool sso = SubText(data, "sub_event") == "SSO_NOTICE";
        CC_INFO("CONNECTION_TAKEN_OVER: %s", sso ? "SSO_NOTICE" : "KICK_OUT");
        Post(CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, sso ? 3 : 0, 3);
        return;
    }
    // Only the first four characters are compared, and an action shorter than that cannot match.
    // Without a string "sub_event" the push falls through to the unrecognised branch at the end,
    // as no other entry starts with "ZUN_".
    if (action.compare(0, 4, "ZUN_") == 0 && GetJsonMember(data, "sub_event").isString()) {
        solvane_OnZUNMsgNotify(root);
        return;
    }
    for (const PlainRow &row : kPlainRows) {
        if (action == row.action) {
            if (row.detail != nullptr) {
                CC_DBG("%s", row.detail);
            }
            Post(row.event, row.p1, row.p2);
            return;
        }
    }
    // Pushes whose parameters or body come from "data". The empty PONG branch keeps that action
    // from being logged as unrecognised.
    if (action == "CORP_INVITATION_SETTING_CHANGE") {
        Post(CONFCTRL_E_EVT_PUSH_USER_MSG_INVITATION_SETTING, Bool(data, "enableInvitation"),
             UInt(data, "permissionRule"));
    } else if (action == "CORP_SHARE_VMR_EVENT") {
        Post(CONFCTRL_E_EVT_SHARE_VMR_EVENT, Bool(data, "enableShareVmr"), 0);
    } else if (action == "USER_EVENT") {
        // The key is "subEvent" here, while the other pushes use "sub_event"; the two are not
        // interchangeable. An unlisted sub-event posts nothing.
        const std::string sub = SubText(data, "subEvent");
        for (const SubRow &r : kUserEvents) {
            if (sub == r.subEvent) {
                Post(CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 0, r.kind);
            }
        }
    } else if (action == "PONG") {
    } else if (action == "CORP_PARA_REAL_TIME_NOTIFY") {
        CC_DBG("CORP_PARA_REAL_TIME_NOTIFY");
        OnCorpParams(data);
    } else if (action == "SYS_DOMAINNAME_CHG") {
        CC_DBG("DOMAIN_NAME_STRATEGY_CHANGE");
        Post(CONFCTRL_E_EVT_PUSH_USER_MSG_SERVER_DOMAIN_STRATEGY_CHANGE,
             SubText(data, "srvDomainNameStrategy") == "cn" ? 1 : 0, 0);
    } else if (action == "CORP_EVENT") {
        const uint32_t corpType = UInt(data, "corpType");
        CC_INFO("CORP_EVENT corpType:%d", static_cast<int>(corpType));
        // One push gives two events: the first carries the type in param1, the second has no
        // parameters.
        Post(CONFCTRL_E_EVT_CORP_EVENT_UPDATE_CORP_TYPE, corpType, 0);
        Post(CONFCTRL_E_EVT_PUSH_USER_MSG_CORP_PARA_CHANGE, 0, 0);
    } else if (action == "CORP_REGION_FAULT") {
        OnRegionFault(data);
    } else if (action == "JOIN_CONF_EVENT") {
        CC_DBG("JOIN_CONF_EVENT");
        if (SubText(data, "sub_event") == "SCAN_JOIN") {
            OnScanJoin(data);
        }
    } else if (IsOneOf(action, {"PEER_TO_PEER_TRANSMIT", "PAIRING_VERIFY_CODE_EVENT", "VMR_CONFLICT",
                                "CODE_VERIFY_SUCCESS"})) {
        // The text is forwarded as received, not rebuilt from the parsed tree. The length counts
        // the terminating zero, so a text of 40 bytes is posted as 41.
        const uint32_t len = static_cast<uint32_t>(std::strlen(text) + 1);
        CC_INFO("msg leng: %u", len);
        Post(CONFCTRL_E_EVT_RECV_MSG_FROM_CONTROLLER_NOTIFY, 0, 0, text, len);
    } else if (action == "IMAGE_AUDIT") {
        OnImageAudit(data);
    } else {
        CC_ERR("[ConfManagement]Unrecognized message. action:%s", action.c_str());
        Analyse("Unrecognized message. action:%s", action.c_str());
    }
}

// Only reads the text and does not release msg. A null msg is ignored silently, whereas a null
// text is logged by the function called.
void solvane_OnMngLinkUserMsg(InboundMsg *msg)
{
    if (msg != nullptr) {
        solvane_OnWebSocketUserMsgNotify(msg->text);
    }
}
