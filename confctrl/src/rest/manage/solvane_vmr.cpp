#include "solvane_vmr.h"

#include <string.h>

#include <string>

#include <json/json.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "solvane_asy_http_result.h"
#include "solvane_conf_answers.h"
#include "solvane_helper.h"
#include "solvane_rest_call.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {
constexpr uint32_t kVmrTcpTimeoutS = 10;

void PostList(uint32_t result, CONFCTRL_S_VMR_INFO *info)
{
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, result, 0, 0, info, sizeof(*info));
    solvane_WipeBytes(info, sizeof(*info));
}

}  // namespace

uint32_t solvane_GetVmrList(const void *)
{
    uint16_t port = 0;
    const std::string url = solvane_MngBaseUrl(&port) + "/v1/usg/dcs/member/vmrinfo";
    ConfCtrlHttpHeader h[2] = {};
    solvane_InitHttpHeader(h, 2);
    ConfCtrlHttpExHeader ex[1] = {};
    std::string jwt;
    const uint32_t exCount = solvane_InitHttpHeaderEx(ex, 1, &jwt) == 0 ? 1u : 0u;
    ConfCtrlHttpRetryInfo retry{};
    solvane_BuildRetryInfo(&retry, SOLVANE_HTTP_REQ_VMR_LIST);
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    const uint32_t sent = ConfCtrlHttpASynSendWithExHeaders(
        url.c_str(), nullptr, 0, CONFCTRL_HTTP_METHOD_GET, h, 2, ex, exCount, nullptr, solvane_OnAsyHttpResultNotify,
        "solvane_VmrListRspNotify", nullptr, requestId, solvane_GetRestNoProxy(), kVmrTcpTimeoutS, 0, &retry);
    solvane_WipeBytes(h, sizeof(h));
    solvane_WipeString(&jwt);
    CC_INFO("ret = %u, szRequstID = %s", sent, requestId);
    if (sent != 0) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, sent, 0, 0, nullptr, 0);
    }
    return sent;
}

uint32_t solvane_VmrListRspNotify(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response)
{
    CC_INFO("eHttpRet:%d", static_cast<int>(transportResult));
    CONFCTRL_S_VMR_INFO info{};
    uint32_t ret;
    if (response == nullptr) {
        ret = transportResult != 0 ? transportResult : CONFCTRL_ERR_NO_RESULT_CODE;
    } else if ((ret = ConfctrlGetErrnoExt(transportResult, response->statusCode)) == 0) {
        char *text = ConfCtrl_GetStringFromBody(response->body, response->bodyLen);
        if (text == nullptr) {
            ret = CONFCTRL_ERR_NO_RESULT_CODE;
        } else {
            ret = solvane_Parse_Query_VmrInfo_Body(text, &info);
            solvane_WipeBytes(text, strlen(text));
            DRAV_MemFreeD(text);
        }
    }
    PostList(ret, &info);
    (void)HTTPAPI_ReleaseHandle(handle);
    return ret;
}

uint32_t solvan_ChangeVmrInfo(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *req)
{
    Json::Value data(Json::objectValue);
    const std::string name = SolvaneFieldText(req->vmrName);
    const std::string chair = SolvaneFieldText(req->chairPwd);
    if (!name.empty()) {
        data["vmrName"] = name;
    }
    data["gustPwd"] = SolvaneFieldText(req->gustPwd);
    if (!chair.empty()) {
        data["chairPwd"] = chair;
    }
    data["allowGustFirst"] = req->allowGustFirst != 0;
    data["supportWaitingRoom"] = req->supportWaitingRoom != 0;
    data["callInRestriction"] = Json::Int(req->callInRestriction);
    std::string body = data.toStyledString();
    WipeJsonSecrets(&data);
    const std::string url =
        solvane_MngBaseUrl(nullptr) + "/v1/usg/dcs/member/vmr/" + solvane_UrlEncode(SolvaneFieldText(req->confId));
    ConfCtrlHttpHeader h[2] = {};
    solvane_InitHttpHeader(h, 2);
    // Off the worker: the answer comes to solvane_ChangeVmrInfoAnswer.
    const uint32_t ret = solvane_AsyRestSend(SOLVANE_HTTP_REQ_CHANGE_VMR, "solvane_ChangeVmrInfoAnswer", url, body,
                                             CONFCTRL_HTTP_METHOD_PUT, h, 2, 0);
    solvane_WipeBytes(h, sizeof(h));
    solvane_WipeString(&body);
    if (ret != 0) {
        CC_ERR("http request failed uiRet:%u", ret);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT, ret, 0, 0, nullptr, 0);
    }
    return ret;
}

uint32_t solvane_ChangeVmrInfoAnswer(const SolvaneRestAnswer &answer)
{
    uint32_t ret = answer.Mapped();
    if (ret != 0) {
        solvane_LogRestFailure("http request failed", ret, answer);
    } else {
        ret = solvane_ParseGeneralReturn(answer.body, 1);
        // A refusal may carry no code at all: its status still tells.
        if (ret == 0 && !solvane_IsHttpSuccess(answer.status)) {
            ret = ConfctrlGetErrnoExt(0, answer.status);
        }
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT, ret, 0, 0, nullptr, 0);
    return ret;
}

uint32_t ProcGetVmrList(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_GetVmrList(body);
}

uint32_t ProcChangeVmrInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvan_ChangeVmrInfo(static_cast<const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *>(body));
}
