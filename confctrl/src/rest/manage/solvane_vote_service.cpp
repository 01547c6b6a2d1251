#include "solvane_vote_service.h"

#include <string.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "solvane_asy_http_result.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_rest_call.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"

namespace {

constexpr uint32_t kVoteTcpTimeoutS = 10;

uint32_t FillVoteHeaders(ConfCtrlHttpHeader (&h)[3])
{
    std::string token = solvane_GetAuthToken();
    uint32_t failed = solvane_FillHttpHeader(&h[0], "content-type", "application/json;charset=UTF-8");
    failed += solvane_FillHttpHeader(&h[1], "authorization", token);
    failed += solvane_FillHttpHeader(&h[2], "x-app-id", "2");
    solvane_WipeString(&token);
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return failed;
}

// The gateway's "error_code", read as the number it is; a numeric text
// counts too.
int32_t VoteErrorCode(const Json::Value &v)
{
    if (v.isString()) {
        int32_t n = 0;
        return GetJsonIntFromString(v, &n) == 0 ? n : 0;
    }
    return GetJsonIntValue(v, 0);
}

// Common part of both parsers: 0, or -1 for a text that is not an object.
int32_t ParseVoteRoot(const char *body, Json::Value *root)
{
    if (!SafeParseJson(body, root) || !root->isObject()) {
        CC_ERR("JsonPareVoteNonceResult return failed.");
        return -1;
    }
    return 0;
}

}  // namespace

std::string solvane_VoteGatewayUrl(const char *tail)
{
    const std::string path = solvane_GetMidGatewayPath();
    return solvane_MngBaseUrl(nullptr) + "/" + (path.empty() ? std::string("v1/meeting/magw") : path) + "/" + tail;
}

int32_t JsonPareInitVoteResult(const char *body, CONFCTRL_S_VOTE_SERVICE_INFO *info)
{
    if (body == nullptr || info == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return static_cast<int32_t>(CONFCTRL_ERR_PARAM);
    }
    info->enabled = 1;
    Json::Value root;
    if (ParseVoteRoot(body, &root) != 0) {
        return -1;
    }
    uint32_t failed = 0;
    info->errorCode = VoteErrorCode(GetJsonMember(root, "error_code"));
    failed += CopyJsonCStringValue(info->errorMsg, sizeof(info->errorMsg), GetJsonMember(root, "error_msg"));
    const Json::Value &exist = GetJsonMember(root, "is_exist_vote");
    if (exist.isBool()) {
        info->isExistVote = GetJsonBoolValue(exist, false) ? 1 : 0;
    }
    failed += CopyJsonCStringValue(info->h5Url, sizeof(info->h5Url), GetJsonMember(root, "h5_url"));
    CC_INFO("returnCode : %d, returnDes: %s", info->errorCode, info->errorMsg);
    if (failed != 0) {
        CC_ERR("secure function return error.");
    }
    return 0;
}

int32_t JsonPareVoteNonceResult(const char *body, CONFCTRL_S_VOTE_NONCE_INFO *info)
{
    if (body == nullptr || info == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return static_cast<int32_t>(CONFCTRL_ERR_PARAM);
    }
    Json::Value root;
    if (ParseVoteRoot(body, &root) != 0) {
        return -1;
    }
    uint32_t failed = 0;
    info->errorCode = VoteErrorCode(GetJsonMember(root, "error_code"));
    failed += CopyJsonCStringValue(info->errorMsg, sizeof(info->errorMsg), GetJsonMember(root, "error_msg"));
    failed += CopyJsonCStringValue(info->nonce, sizeof(info->nonce), GetJsonMember(root, "nonce"));
    info->reserved = 0;
    WipeJsonSecrets(&root);
    CC_INFO("returnCode : %d, returnDes: %s", info->errorCode, info->errorMsg);
    if (failed != 0) {
        CC_ERR("secure function return error.");
    }
    return 0;
}

uint32_t solvane_AsynQueryInitVoteService(const char *confUuid, const char *confId, const char *participantId)
{
    const std::string uuid = confUuid != nullptr ? confUuid : "";
    const std::string cid = confId != nullptr ? confId : "";
    const std::string pid = participantId != nullptr ? participantId : "";
    CC_LOG_PRIV(MAV_LOG_INFO, "uudi:%s confId:%s pid:%s", uuid.c_str(), cid.c_str(), pid.c_str());
    const std::string url = solvane_VoteGatewayUrl("vote/init-vote");
    Json::Value ex(Json::objectValue);
    ex["conf_id"] = cid;
    ex["participant_id"] = pid;
    Json::Value b(Json::objectValue);
    b["app_service_type"] = "0";
    b["app_service_id"] = uuid;
    b["app_service_ex_info"] = ex;
    const std::string body = solvane_JsonText(b);
    ConfCtrlHttpHeader h[3] = {};
    (void)FillVoteHeaders(h);
    ConfCtrlHttpRetryInfo retry{};
    solvane_BuildRetryInfo(&retry, SOLVANE_HTTP_REQ_INIT_VOTE);
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    const uint32_t sent = ConfCtrlHttpASynSend(url.c_str(), body.c_str(), static_cast<uint32_t>(body.size()),
                                               CONFCTRL_HTTP_METHOD_POST, h, 3, nullptr, solvane_OnAsyHttpResultNotify,
                                               "solvane_InitVoteNotify", nullptr, requestId, solvane_GetRestNoProxy(),
                                               kVoteTcpTimeoutS, 0, &retry);
    solvane_WipeBytes(h, sizeof(h));
    CC_INFO("ret = %u, response = %d, szRequstID = %s", sent, 200, requestId);
    const uint32_t ret = ConfctrlGetErrno(sent);
    if (ret != 0) {
        CC_ERR("init vote fail, ret:%u response: %d", ret, 200);
    }
    return ret;
}

void solvane_StartInitVote(const char *confUuid, const char *confId, const char *participantId)
{
    (void)solvane_AsynQueryInitVoteService(confUuid, confId, participantId);
}

uint32_t solvane_InitVoteAfterSwitchRole(uint32_t confHandle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    if (record == nullptr) {
        CC_WARN("conf handle illegal,return");
        return 0;
    }
    if (solvane_GetVoteEnable() != 0 && record->status.supportVote != 0) {
        CC_INFO("solvane_InitVoteAfterSwitchRole");
        (void)solvane_AsynQueryInitVoteService(record->status.confUuid, record->confId, record->participantId);
    }
    return 0;
}

uint32_t solvane_InitVoteNotify(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response)
{
    CC_INFO("eHttpRet:%d", static_cast<int>(transportResult));
    CONFCTRL_S_VOTE_SERVICE_INFO info{};
    uint32_t ret;
    const uint32_t status = response != nullptr ? response->statusCode : 0;
    if (response == nullptr) {
        CC_INFO("asy eHttInitVote failes");
        ret = transportResult != 0 ? ConfctrlGetErrno(transportResult) : CONFCTRL_ERR_NO_RESULT_CODE;
    } else if ((ret = ConfctrlGetErrnoExt(transportResult, status)) != 0) {
        // A time-out or an HTTP error ends the start: the application learns it.
        CC_INFO("asy eHttInitVote failes uiRet:%d", static_cast<int>(ret));
    } else {
        char *text = ConfCtrl_GetStringFromBody(response->body, response->bodyLen);
        if (text == nullptr) {
            ret = CONFCTRL_ERR_NO_RESULT_CODE;
        } else {
            ret = static_cast<uint32_t>(JsonPareInitVoteResult(text, &info));
            solvane_WipeBytes(text, strlen(text));
            DRAV_MemFreeD(text);
        }
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, ret, 0, 0, &info, sizeof(info));
    solvane_WipeBytes(&info, sizeof(info));
    (void)HTTPAPI_ReleaseHandle(handle);
    return ret;
}

namespace {

// Every outcome reaches the application, a failure with an empty nonce.
void PostNonce(uint32_t result, CONFCTRL_S_VOTE_NONCE_INFO *info)
{
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT, result, 0, 0, info,
                                 sizeof(*info));
    solvane_WipeBytes(info, sizeof(*info));
}

}  // namespace

uint32_t solvane_QueryVoteNonce(const char *confUuid, uint32_t nonceType)
{
    CONFCTRL_S_VOTE_NONCE_INFO info{};
    if (confUuid == nullptr) {
        PostNonce(CONFCTRL_ERR_PARAM, &info);
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value b(Json::objectValue);
    b["app_service_type"] = std::to_string(nonceType);
    b["app_service_id"] = confUuid;
    ConfCtrlHttpHeader h[3] = {};
    (void)FillVoteHeaders(h);
    // Off the worker: the answer comes to solvane_VoteNonceAnswer.
    const uint32_t ret = solvane_AsyRestSend(SOLVANE_HTTP_REQ_VOTE_NONCE, "solvane_VoteNonceAnswer",
                                             solvane_VoteGatewayUrl("auth/generate-nonce"), solvane_JsonText(b),
                                             CONFCTRL_HTTP_METHOD_POST, h, 3, 0);
    solvane_WipeBytes(h, sizeof(h));
    if (ret != 0) {
        CC_ERR("logined fail, ret:%u", ret);
        PostNonce(ret, &info);
    }
    return ret;
}

uint32_t solvane_VoteNonceAnswer(const SolvaneRestAnswer &ans)
{
    uint32_t ret = ans.Mapped();
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    CONFCTRL_S_VOTE_NONCE_INFO info{};
    if (ret != 0) {
        solvane_LogRestFailure("logined", ret, ans);
    } else {
        (void)JsonPareVoteNonceResult(ans.body != nullptr ? ans.body : "", &info);
    }
    PostNonce(ret, &info);
    return ret;
}

uint32_t ProcInitVoteAfterSwitchRole(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_InitVoteAfterSwitchRole(p1);
}

uint32_t ProcQueryVoteNonce(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    const char *text = static_cast<const char *>(body);
    if (text == nullptr || bodyLen == 0 || memchr(text, '\0', bodyLen) == nullptr) {
        return solvane_QueryVoteNonce(nullptr, p1);
    }
    return solvane_QueryVoteNonce(text, p1);
}
