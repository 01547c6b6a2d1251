#include "solvane_asy_http_result.h"

#include <string>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_http.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"
#include "solvane_conf_doc.h"
#include "solvane_join_auth.h"
#include "solvane_miss_call_report.h"
#include "solvane_presence_query.h"
#include "solvane_projection.h"
#include "solvane_vote_service.h"
#include "solvane_vmr.h"

namespace {

// One row per class, by class number: the receiver of the answer as the
// HTTP layer gives it, or the reader of the answer copied. Both null where
// the class's request is not in the module.
struct ReceiverRow {
    SolvaneAsyReceiver receiver;
    SolvaneRestReader reader;
};
const ReceiverRow kReceivers[] = {
    {solvane_VmrListRspNotify, nullptr},  /* virtual-meeting-room list */
    {solvane_InitVoteNotify, nullptr},  /* voting-service start */
    {solvane_ParticipantInConfRspNotify, nullptr},  /* participant-in-conference query */
    {nullptr, solvane_VoteNonceAnswer},  /* vote nonce */
    {nullptr, solvane_PairCodeAnswer},  /* start projection (pair code) */
    {nullptr, solvane_LocalProjectionAnswer},  /* local projection */
    {nullptr, solvane_ApplyDocOperRightAnswer},  /* document operation right */
    {nullptr, solvane_CreateFolderAnswer},  /* document folder */
    {nullptr, solvane_QueryDocFileListAnswer},  /* document file list */
    {nullptr, solvane_DelDocFileFolderAnswer},  /* document deletion */
    {nullptr, solvane_ChangeVmrInfoAnswer},  /* virtual-meeting-room change */
    {nullptr, solvane_PstnMissCallAnswer},  /* missed-call report */
    {nullptr, solvane_LinkConfRandomAnswer},  /* random of a conference link */
    {nullptr, solvane_LoginedRandomAnswer},  /* logged-in random, then the client parameters */
    {nullptr, solvane_ClientParamsAnswer},  /* client parameters */
    {nullptr, solvane_UserTokenAnswer},  /* user token */
    {nullptr, solvane_LinkJoinAuthAnswer},  /* join authentication of a link */
};

constexpr uint32_t kRestTcpTimeoutS = 10;

// The next address of the list in place of the URL's host; false when the
// URL has no host to replace.
bool RetargetUrl(ConfCtrlHttpRetryContext *ctx, const std::string &address)
{
    char head[16];
    char host[512];
    char rest[HTTP_URL_LEN];
    if (mav_http_parse_url(ctx->url, head, sizeof(head), host, sizeof(host), rest, sizeof(rest)) != 0 ||
        host[0] == '\0') {
        return false;
    }
    const std::string url = std::string(head) + StringHelper::Ipv6AddrCheckAndAddBrackets(address) + rest;
    if (!SolvaneCopyField(ctx->url, sizeof(ctx->url), url.c_str())) {
        CC_ERR("secure func return err:%d", 1);
        return false;
    }
    return true;
}

}  // namespace

void solvane_BuildRetryInfo(ConfCtrlHttpRetryInfo *info, uint32_t requestType)
{
    if (info == nullptr) {
        return;
    }
    info->requestType = requestType;
    const std::string list = solvane_GetUsgServerList();
    if (!SolvaneCopyField(info->serverList, sizeof(info->serverList), list.c_str())) {
        CC_ERR("secure func return err:%d", 1);
        info->serverList[0] = '\0';
    }
}

uint32_t solvane_AsyRestSend(uint32_t requestType, const char *callbackName, const std::string &url,
                             const std::string &body, uint32_t method, const ConfCtrlHttpHeader *headers,
                             uint32_t headerCount, uint32_t noProxy, const void *ownerData, uint32_t ownerDataLen,
                             bool failOver)
{
    CC_LOG_PRIV(MAV_LOG_INFO, "acURL = %s", url.c_str());
    ConfCtrlHttpRetryInfo retry{};
    if (failOver) {
        solvane_BuildRetryInfo(&retry, requestType);
    } else {
        retry.requestType = requestType;  // no list: a time-out is final
    }
    retry.ownerData = ownerData;
    retry.ownerDataLen = ownerData != nullptr ? ownerDataLen : 0;
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    const uint32_t sent = ConfCtrlHttpASynSend(url.c_str(), body.empty() ? nullptr : body.c_str(),
                                               static_cast<uint32_t>(body.size()), method, headers, headerCount,
                                               nullptr, solvane_OnAsyHttpResultNotify, callbackName, nullptr,
                                               requestId, noProxy, kRestTcpTimeoutS, 0, &retry);
    CC_INFO("ret = %u, szRequstID = %s", sent, requestId);
    return sent != 0 ? ConfctrlGetErrno(sent) : 0;
}

void solvane_OnAsyHttpAbandoned(uint32_t requestType, uint32_t handle, ConfCtrlHttpRetryContext *context)
{
    CC_INFO("handle: %u, type: %u dropped at uninit", handle, requestType);
    solvane_DispatchAsyHttpResult(requestType, handle, MAV_HTTP_ERR_NOT_INIT, nullptr, context);
}

void solvane_DispatchAsyHttpResult(uint32_t requestType, uint32_t handle, uint32_t transportResult,
                                   const ConfCtrlHttpResponse *response, ConfCtrlHttpRetryContext *context)
{
    if (requestType != CONFCTRL_HTTP_NO_RETRY_TYPE) {
        ConfCtrl_EraseRetryReqType(handle);
    }
    // The context goes before the receiver posts: whoever sees the event
    // sees the request gone. The owner data lives on in a copy of our own.
    std::string owner;
    if (context != nullptr && context->ownerData != nullptr) {
        owner.assign(static_cast<const char *>(context->ownerData), context->ownerDataLen);
    }
    ConfCtrl_FreeRetryContext(context);
    const size_t n = sizeof(kReceivers) / sizeof(kReceivers[0]);
    const ReceiverRow *row = requestType < n ? &kReceivers[requestType] : nullptr;
    if (row != nullptr && row->receiver != nullptr) {
        (void)row->receiver(handle, transportResult, response);
    } else {
        if (row != nullptr && row->reader != nullptr) {
            SolvaneRestAnswer answer;
            solvane_RestAnswerFromHttp(handle, transportResult, response, &answer);
            if (!owner.empty()) {
                answer.ownerData = owner.data();
                answer.ownerDataLen = static_cast<uint32_t>(owner.size());
            }
            (void)row->reader(answer);
        }
        (void)HTTPAPI_ReleaseHandle(handle);
    }
    solvane_WipeString(&owner);
}

void solvane_OnAsyHttpResultNotify(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                                   void *userData)
{
    auto *ctx = static_cast<ConfCtrlHttpRetryContext *>(userData);
    const uint32_t type = ConfCtrl_GetRetryReqType(handle);
    if (response == nullptr) {
        // Still the receiver's: it reports the failure.
        CC_ERR("pstHttpRsp is null ");
        solvane_DispatchAsyHttpResult(type, handle, transportResult, nullptr, ctx);
        return;
    }
    HTTP_S_TRACE_INFO trace{};
    if (HTTPAPI_GetTraceInfo(handle, &trace) == 0) {
        solvane_HandleNetworkProxyError(transportResult, trace.url);
    }
    const uint32_t ret = ConfctrlGetErrnoExt(transportResult, response->statusCode);
    CC_INFO("handle: %u, type: %d, enCode: %d", handle, static_cast<int>(type), static_cast<int>(transportResult));
    if (transportResult != MAV_HTTP_ERR_TIMEOUT || ctx == nullptr) {
        solvane_DispatchAsyHttpResult(type, handle, transportResult, response, ctx);
        return;
    }
    std::vector<std::string> list;
    if (ctx->retryInfo != nullptr && ctx->retryInfo->serverList[0] != '\0') {
        list = StringHelper::Split(ctx->retryInfo->serverList, ";");
    }
    CC_INFO("ret %u: retry retryCount: %u, listSize: %d", ret, ctx->retryCount, static_cast<int>(list.size()));
    if (ctx->retryCount >= list.size()) {
        solvane_DispatchAsyHttpResult(type, handle, transportResult, response, ctx);
        return;
    }
    if (!RetargetUrl(ctx, list[ctx->retryCount])) {
        CC_ERR("parse failed ");
        solvane_DispatchAsyHttpResult(type, handle, transportResult, response, ctx);
        return;
    }
    ++ctx->retryCount;
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    if (ConfCtrlHttpResend(ctx, requestId) != 0) {
        // No further callback comes for a refused send: the receiver gets
        // the time-out now and the context is freed with it.
        CC_ERR("resend refused, retryCount: %u", ctx->retryCount);
        solvane_DispatchAsyHttpResult(type, handle, transportResult, response, ctx);
        return;
    }
    // The old handle is done; its class lives on under the new one.
    if (type != CONFCTRL_HTTP_NO_RETRY_TYPE) {
        ConfCtrl_EraseRetryReqType(handle);
    }
    (void)HTTPAPI_ReleaseHandle(handle);
}
