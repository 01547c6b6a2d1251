#include "solvane_presence_query.h"

#include <string.h>

#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "solvane_asy_http_result.h"
#include "solvane_helper.h"
#include "solvane_rest_call.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {
constexpr uint32_t kPresenceTcpTimeoutS = 10;

void PostPresence(uint32_t result, CONFCTRL_S_PARTICIPANT_IN_CONF *info)
{
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT, result, 0, 0, info, sizeof(*info));
    solvane_WipeBytes(info, sizeof(*info));
}
}  // namespace

uint32_t JsonParse_Query_ParticipantInConf_Body(const char *text, CONFCTRL_S_PARTICIPANT_IN_CONF *info)
{
    if (text == nullptr || info == nullptr) {
        CC_ERR("params is null");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("Json body parse failed!");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    uint32_t failed = CopyJsonCStringValue(info->confId, sizeof(info->confId), GetJsonMember(root, "conf_id"));
    failed += CopyJsonCStringValue(info->subject, sizeof(info->subject), GetJsonMember(root, "subject"));
    info->inConf = GetJsonUIntOrBoolValue(GetJsonMember(root, "in_conf"), 0);
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return 0;
}

uint32_t solvane_ParticipantInConf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    uint16_t port = 0;
    const std::string base = solvane_MngBaseUrl(&port);
    if (base.empty() || port == 0) {
        CC_ERR("addr or port is empty");
        return 1;
    }
    const std::string uuid = SolvaneFieldText(param->confUuid);
    const std::string pid = SolvaneFieldText(param->participantId);
    const std::string url = base + "/v2/mms/ncms/conferences/online/participant-in-conf?conf_uuid=" +
                            solvane_UrlEncode(uuid) + "&participant_id=" + solvane_UrlEncode(pid);
    ConfCtrlHttpHeader h[2] = {};
    solvane_InitHttpHeader(h, 2);
    ConfCtrlHttpRetryInfo retry{};
    solvane_BuildRetryInfo(&retry, SOLVANE_HTTP_REQ_PARTICIPANT_IN_CONF);
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    const uint32_t sent = ConfCtrlHttpASynSend(url.c_str(), nullptr, 0, CONFCTRL_HTTP_METHOD_GET, h, 2, nullptr,
                                               solvane_OnAsyHttpResultNotify, "solvane_ParticipantInConfRspNotify",
                                               nullptr, requestId, solvane_GetRestNoProxy(), kPresenceTcpTimeoutS, 0,
                                               &retry);
    solvane_WipeBytes(h, sizeof(h));
    CC_INFO("ret = %u, szRequstID = %s", sent, requestId);
    if (sent != 0) {
        const uint32_t ret = ConfctrlGetErrno(sent);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT, ret, 0, 0, nullptr, 0);
        return ret;
    }
    return 0;
}

uint32_t solvane_ParticipantInConfRspNotify(uint32_t handle, uint32_t transportResult,
                                            const ConfCtrlHttpResponse *response)
{
    CC_INFO("eHttpRet:%d", static_cast<int>(transportResult));
    CONFCTRL_S_PARTICIPANT_IN_CONF info{};
    uint32_t ret;
    if (response == nullptr) {
        ret = transportResult != 0 ? ConfctrlGetErrno(transportResult) : CONFCTRL_ERR_NO_RESULT_CODE;
    } else if ((ret = ConfctrlGetErrnoExt(transportResult, response->statusCode)) == 0) {
        char *text = ConfCtrl_GetStringFromBody(response->body, response->bodyLen);
        if (text == nullptr) {
            ret = CONFCTRL_ERR_NO_RESULT_CODE;
        } else {
            ret = JsonParse_Query_ParticipantInConf_Body(text, &info);
            solvane_WipeBytes(text, strlen(text));
            DRAV_MemFreeD(text);
        }
    }
    PostPresence(ret, &info);
    (void)HTTPAPI_ReleaseHandle(handle);
    return ret;
}

uint32_t ProcParticipantInConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    if (body == nullptr || len < sizeof(CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM)) {
        return solvane_ParticipantInConf(nullptr);
    }
    CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM p{};
    memcpy(&p, body, sizeof(p));
    return solvane_ParticipantInConf(&p);
}
