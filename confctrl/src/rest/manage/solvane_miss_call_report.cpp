#include "solvane_miss_call_report.h"

#include <string.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "solvane_asy_http_result.h"
#include "solvane_rest_call.h"
#include "solvane_settings_link.h"

namespace {

}  // namespace

std::string solvane_MissCallBody(const CONFCTRL_S_PSTN_MISS_CALL_INFO *info)
{
    Json::Value b(Json::objectValue);
    b["callType"] = SolvaneFieldText(info->callType);
    b["callerUserId"] = SolvaneFieldText(info->callerUserId);
    b["callerName"] = SolvaneFieldText(info->callerName);
    b["callNumber"] = SolvaneFieldText(info->callNumber);
    b["calledName"] = SolvaneFieldText(info->calledName);
    b["calledUserId"] = SolvaneFieldText(info->calledUserId);
    b["calledTime"] = SolvaneFieldText(info->calledTime);
    b["failReason"] = std::to_string(info->failReason);
    return solvane_JsonText(b);
}

uint32_t solvane_UploadPstnMissCallInfo(const CONFCTRL_S_PSTN_MISS_CALL_INFO *info)
{
    if (info == nullptr) {
        CC_ERR("solvane_UploadMissCallInfo param is invalid");
        return CONFCTRL_ERR_PARAM;
    }
    const std::string url = solvane_MngBaseUrl(nullptr) + "/v2/mms/ncms/report/notify-missed-call";
    std::string token = solvane_GetAuthToken();
    ConfCtrlHttpHeader h[3] = {};
    uint32_t failed = solvane_FillHttpHeader(&h[0], "Accept-Language", "Zh-CN");
    failed += solvane_FillHttpHeader(&h[1], "content-type", "application/json;charset=UTF-8");
    failed += solvane_FillHttpHeader(&h[2], "X-Auth-Token", token);
    solvane_WipeString(&token);
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
    // Off the worker; the record rides along for the failure's event.
    const uint32_t ret = solvane_AsyRestSend(SOLVANE_HTTP_REQ_MISS_CALL, "solvane_PstnMissCallAnswer", url,
                                             solvane_MissCallBody(info), CONFCTRL_HTTP_METHOD_POST, h, 3, 0, info,
                                             sizeof(*info));
    solvane_WipeBytes(h, sizeof(h));
    if (ret != 0) {
        CC_ERR("conf ctrl ret:%u", ret);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT, ret, 0, 0, info,
                                     sizeof(*info));
    }
    return ret;
}

uint32_t solvane_PstnMissCallAnswer(const SolvaneRestAnswer &ans)
{
    uint32_t ret = ans.Mapped();
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    CC_ERR("conf ctrl ret:%u response: %d", ret, static_cast<int>(ans.status));
    if (ret != 0) {
        // The record as the application gave it (none when the context
        // could not keep it).
        CONFCTRL_S_PSTN_MISS_CALL_INFO info{};
        const bool whole = ans.ownerData != nullptr && ans.ownerDataLen == sizeof(info);
        if (whole) {
            memcpy(&info, ans.ownerData, sizeof(info));
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT, ret, 0, 0,
                                     whole ? &info : nullptr, whole ? sizeof(info) : 0);
        solvane_WipeBytes(&info, sizeof(info));
    }
    return ret;
}

uint32_t ProcUploadPstnMissCallInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_PSTN_MISS_CALL_INFO)) {
        (void)solvane_UploadPstnMissCallInfo(nullptr);
        return 0;
    }
    CONFCTRL_S_PSTN_MISS_CALL_INFO info{};
    memcpy(&info, body, sizeof(info));
    (void)solvane_UploadPstnMissCallInfo(&info);
    return 0;
}
