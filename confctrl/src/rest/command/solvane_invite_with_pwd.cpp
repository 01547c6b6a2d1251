/*
 * Carries one password invitation from the worker message to its result event.
 * ProcAddAttendeeWithPwd copies the message body, Send builds the JSON and the URL and starts the
 * asynchronous HTTPS call, and OnAnswer turns the reply into a module code.
 * solvane_AddAttendeeWithPwd posts the event when Send returns non-zero, OnAnswer when the request
 * went out, so a new failure path in Send must return a code and not post by itself. The request
 * text, the headers and the local copy of the parameter are overwritten after use.
 */
#include "solvane_invite_with_pwd.h"

#include <algorithm>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "solvane_helper.h"
#include "solvane_json_writer.h"
#include "solvane_settings_link.h"

namespace {

constexpr uint32_t kTcpTimeoutS = 10;

void Wipe(std::string *s) { std::fill(s->begin(), s->end(), '\0'); }

/* The server's result of a management answer, as a module code. */
uint32_t ParseGeneralReturn(const char *text)
{
    // A missing or unparsable body gives 0, which OnAnswer posts as success; the transport result
    // and the HTTP status have been accepted by then.
    if (text == nullptr) {
        CC_ERR("notify msg is null");
        return 0;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        return 0;
    }
    uint32_t code = 0;
    const char *err = GetJsonCStringValue(GetJsonMember(root, "error_code"));
    // Takes the digits after the "USG." mark, so "USG.201040001" gives 201040001; a text without
    // the mark leaves the code at 0.
    const char *usg = std::strstr(err, "USG.");
    if (usg != nullptr) {
        code = static_cast<uint32_t>(DRAV_StrToInt32(usg + 4));
    }
    // returnCode has the last word: as a string it replaces the code found above, as a number too,
    // and when it is absent the earlier code is the default.
    const Json::Value &rc = GetJsonMember(root, "returnCode");
    if (rc.isString()) {
        code = static_cast<uint32_t>(DRAV_StrToInt32(GetJsonCStringValue(rc)));
    } else {
        code = GetJsonUIntValue(rc, code);
    }
    code = ConfCtrl_MapServerErrCode(code, 100000000u);
    CC_INFO("returnCode[%u]", code);
    return code;
}

// The brackets keep the colons of the address apart from the one Send puts before the port:
// "fe80::1" becomes "[fe80::1]".
std::string HostPart(const char *addr)
{
    // An IPv6 literal goes in brackets; a name or IPv4 address as it is.
    if (std::strchr(addr, ':') != nullptr && addr[0] != '[') {
        return std::string("[") + addr + "]";
    }
    return addr;
}

// On an HTTP thread: the request's one end, answered or not.
void OnAnswer(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response, void *userData)
{
    // The retry bookkeeping is released before the result is looked at, so success and failure
    // share the one release.
    ConfCtrl_EraseRetryReqType(handle);
    ConfCtrl_FreeRetryContext(static_cast<ConfCtrlHttpRetryContext *>(userData));
    const uint32_t status = response != nullptr ? response->statusCode : 0;
    uint32_t ret = TryConfctrlGetErrnoExt(transportResult, status);
    if (ret != 0) {
        CC_ERR("http request failed uiRet:%u", ret);
    } else {
        // A separate copy of the body, owned here: it is overwritten over bodyLen bytes and freed
        // once the code has been read from it.
        char *answer = response->body != nullptr ? ConfCtrl_GetStringFromBody(response->body, response->bodyLen)
                                                 : nullptr;
        ret = ParseGeneralReturn(answer);
        if (ret != 0) {
            CC_ERR("Rest_Parse_General_Body failed uiRet:%u", ret);
        }
        if (answer != nullptr) {
            (void)memset_s(answer, response->bodyLen, 0, response->bodyLen);
            DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&answer));
        }
    }
    (void)HTTPAPI_ReleaseHandle(handle);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT, ret, 0, 0, nullptr, 0);
}

// 0 once sent (the answer posts the event), else the refusal's code.
uint32_t Send(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *invite)
{
    Json::Value body(Json::objectValue);
    body["callNum"] = SolvaneFieldText(invite->number);
    body["orgID"] = SolvaneFieldText(invite->orgId);
    body["confID"] = SolvaneFieldText(invite->conferenceID);
    std::string pwd = SolvaneFieldText(invite->pwd);
    body["pwd"] = pwd;
    body["numBelongsType"] = Json::Value(static_cast<Json::UInt>(invite->type));
    // The password is a secret of every later line, whoever traces it.
    AddSensitiveWord(pwd.c_str(), MAV_SENSITIVE_SECRET);
    Wipe(&pwd);
    std::string text = solvane_WriteJson(body, SolvaneJsonForm::kOneLineAscii);
    WipeJsonSecrets(&body);
    // The limit applies to the finished JSON text, escapes included, not to the field lengths.
    if (text.size() > INVITE_WITH_PWD_BODY_MAX) {
        CC_ERR("secure func return err:%d", static_cast<int>(text.size()));
        Wipe(&text);
        return CONFCTRL_ERR_PARAM;
    }

    SolvaneServerAddr server{};
    solvane_GetCtrlServer(&server);
    // The conference id is encoded so that a '/' or '?' in it cannot change the path: "a/b" goes
    // out as "a%2Fb".
    const std::string url = "https://" + HostPart(server.server_addr) + ":" + std::to_string(server.port) +
                            "/cms/open/rest/conferences/" +
                            solvane_PercentEncodeSegment(SolvaneFieldText(invite->conferenceID).c_str()) +
                            "/inviteWithPwd";
    // The empty address needs its own test, because the URL built around it still has an
    // acceptable length.
    if (url.size() > INVITE_WITH_PWD_URL_MAX || server.server_addr[0] == '\0') {
        CC_ERR("secure func return err:%d", static_cast<int>(url.size()));
        Wipe(&text);
        return CONFCTRL_ERR_PARAM;
    }

    ConfCtrlHttpHeader headers[2];
    (void)memset(headers, 0, sizeof(headers));
    solvane_InitHttpHeader(headers, 2);
    // Off the worker: the answer, or the shut-down, comes to OnAnswer.
    ConfCtrlHttpRetryInfo own{};
    own.requestType = CONFCTRL_HTTP_OWN_CALLBACK_TYPE;
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    // The caller posts the event for a non-zero return, so the rule of one event rests on OnAnswer
    // running just for accepted requests.
    uint32_t ret = ConfCtrlHttpASynSend(url.c_str(), text.c_str(), static_cast<uint32_t>(text.size()),
                                        MAV_HTTP_METHOD_POST, headers, 2, nullptr, &OnAnswer, "solvane_InviteWithPwd",
                                        nullptr, requestId, 0, kTcpTimeoutS, 0, &own);
    Wipe(&text);
    (void)memset_s(headers, sizeof(headers), 0, sizeof(headers));
    if (ret != 0) {
        ret = ConfctrlGetErrno(ret);
        CC_ERR("http request failed uiRet:%u", ret);
    }
    return ret;
}

}  // namespace

std::string solvane_PercentEncodeSegment(const char *text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char *p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15: the UTF-8 bytes C3
        // A9 become "%C3%A9".
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

uint32_t solvane_AddAttendeeWithPwd(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *invite)
{
    const uint32_t ret = invite != nullptr ? Send(invite) : CONFCTRL_ERR_PARAM;
    if (ret != 0) {
        // Refused before it went out: it ends here.
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT, ret, 0, 0, nullptr, 0);
    }
    return ret;
}

uint32_t ProcAddAttendeeWithPwd(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // A missing or short body is passed on as null, so that this refusal posts its event like the
    // others.
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM)) {
        return solvane_AddAttendeeWithPwd(nullptr);
    }
    CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM invite;
    (void)memcpy(&invite, body, sizeof(invite));
    uint32_t ret = solvane_AddAttendeeWithPwd(&invite);
    (void)memset_s(&invite, sizeof(invite), 0, sizeof(invite));
    return ret;
}
