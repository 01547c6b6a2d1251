/*
 * Starts the vote service for a conference and fetches nonces for it from a gateway behind the
 * management address. Each start function puts its input in a small struct and passes it to
 * solvane_SendRest through args.in; the URL, header, body and parse hooks then build the request
 * and read the answer. The parsers put the gateway's own error code in the result struct, apart
 * from their return value. A failed start of the service is left to the caller, while a nonce
 * query without a conference id posts its own event.
 */
#include "solvane_vote_service.h"

#include <string.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"

namespace {

// What the start's builders read.
struct InitVoteInput {
    // Own copies of the three texts. The struct lives on the stack of
    // solvane_AsynQueryInitVoteService, so the body builder must be done with it before
    // solvane_SendRest returns.
    std::string uuid;
    std::string confId;
    std::string pid;
};

// The gateway's "error_code", read as the number it is; a numeric text
// counts too.
int32_t VoteErrorCode(const Json::Value &v)
{
    // The text "12" and the number 12 both give 12. A text that is no number gives 0, the same as
    // an error code of 0.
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
    // Slashes are added on both sides of the path, so neither it nor the tail should bring its
    // own. With no configured path, "vote/init-vote" becomes the base address followed by
    // /v1/meeting/magw/vote/init-vote.
    return solvane_MngBaseUrl(nullptr) + "/" + (path.empty() ? std::string("v1/meeting/magw") : path) + "/" + tail;
}

int32_t JsonPareInitVoteResult(const char *body, CONFCTRL_S_VOTE_SERVICE_INFO *info)
{
    // A return of 0 means only that the text was a JSON object. Whether the gateway agreed is in
    // info->errorCode, which the caller has to look at as well.
    if (body == nullptr || info == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return static_cast<int32_t>(CONFCTRL_ERR_PARAM);
    }
    // Set before parsing, so it is 1 even when the text is unusable and -1 is returned.
    info->enabled = 1;
    Json::Value root;
    if (ParseVoteRoot(body, &root) != 0) {
        return -1;
    }
    uint32_t failed = 0;
    info->errorCode = VoteErrorCode(GetJsonMember(root, "error_code"));
    failed += CopyJsonCStringValue(info->errorMsg, sizeof(info->errorMsg), GetJsonMember(root, "error_msg"));
    const Json::Value &exist = GetJsonMember(root, "is_exist_vote");
    // A missing or non-bool member leaves isExistVote as the caller set it, so the caller should
    // hand in a cleared struct.
    if (exist.isBool()) {
        info->isExistVote = GetJsonBoolValue(exist, false) ? 1 : 0;
    }
    failed += CopyJsonCStringValue(info->h5Url, sizeof(info->h5Url), GetJsonMember(root, "h5_url"));
    CC_INFO("returnCode : %d, returnDes: %s", info->errorCode, info->errorMsg);
    // A text that could not be copied is logged but does not fail the call; the other fields are
    // still good to use.
    if (failed != 0) {
        CC_ERR("secure function return error.");
    }
    return 0;
}

int32_t JsonPareVoteNonceResult(const char *body, CONFCTRL_S_VOTE_NONCE_INFO *info)
{
    // Same return values as JsonPareInitVoteResult: a parameter error for a null argument, -1 for
    // a text that is no object, and 0 otherwise, even if a copy failed.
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
    // Must follow the copies above, which read from root. From here on the nonce is taken from
    // info alone.
    WipeJsonSecrets(&root);
    CC_INFO("returnCode : %d, returnDes: %s", info->errorCode, info->errorMsg);
    if (failed != 0) {
        CC_ERR("secure function return error.");
    }
    return 0;
}

uint32_t solvane_VoteHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    // The local token is wiped once its header has been filled. Failures are summed over the three
    // headers and judged together at the end, so a failed first header does not keep the others
    // from being filled.
    std::string token = solvane_GetAuthToken();
    uint32_t failed = solvane_FillHttpHeader(&headers->h[0], "content-type", "application/json;charset=UTF-8");
    failed += solvane_FillHttpHeader(&headers->h[1], "authorization", token);
    failed += solvane_FillHttpHeader(&headers->h[2], "x-app-id", "2");
    solvane_WipeString(&token);
    headers->count = 3;
    return solvane_RestHeadersFilled(failed);
}

uint32_t solvane_InitVoteUrl(const SolvaneRestArgs &, std::string *url)
{
    *url = solvane_VoteGatewayUrl("vote/init-vote");
    return 0;
}

std::string solvane_InitVoteBody(const SolvaneRestArgs &args)
{
    const auto *in = static_cast<const InitVoteInput *>(args.in);
    // The conference and participant ids go in the nested object, while the uuid identifies the
    // service at the top level. The service type is sent as text, as it is in the nonce request.
    Json::Value ex(Json::objectValue);
    ex["conf_id"] = in->confId;
    ex["participant_id"] = in->pid;
    Json::Value b(Json::objectValue);
    b["app_service_type"] = "0";
    b["app_service_id"] = in->uuid;
    b["app_service_ex_info"] = ex;
    return solvane_JsonText(b);
}

uint32_t solvane_InitVoteParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    if (ans.body == nullptr) {
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    // The parser's -1 turns into 4294967295 here, so it still counts as a failure for a caller
    // that tests for non-zero.
    return static_cast<uint32_t>(JsonPareInitVoteResult(ans.body, static_cast<CONFCTRL_S_VOTE_SERVICE_INFO *>(record)));
}

uint32_t solvane_AsynQueryInitVoteService(const char *confUuid, const char *confId, const char *participantId)
{
    InitVoteInput in;
    // A null argument becomes an empty text, since a std::string cannot be made from a null
    // pointer. The request is then sent with that member empty.
    in.uuid = confUuid != nullptr ? confUuid : "";
    in.confId = confId != nullptr ? confId : "";
    in.pid = participantId != nullptr ? participantId : "";
    CC_LOG_PRIV(MAV_LOG_INFO, "uudi:%s confId:%s pid:%s", in.uuid.c_str(), in.confId.c_str(), in.pid.c_str());
    SolvaneRestArgs args;
    args.in = &in;
    args.noProxy = solvane_GetRestNoProxy();
    // A refused start posts nothing: the caller goes on without the service.
    return solvane_SendRest(SOLVANE_REST_INIT_VOTE, args);
}

// For callers that have no use for the result: a failed start is dropped here.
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
    // The client's setting and the conference's own flag must both be on. The function returns 0
    // in every case, so a role switch never fails because of voting.
    if (solvane_GetVoteEnable() != 0 && record->status.supportVote != 0) {
        CC_INFO("solvane_InitVoteAfterSwitchRole");
        (void)solvane_AsynQueryInitVoteService(record->status.confUuid, record->confId, record->participantId);
    }
    return 0;
}

namespace {

// What the nonce's builders read.
struct NonceInput {
    // Borrowed from the caller of solvane_QueryVoteNonce, not copied as in InitVoteInput; it must
    // stay valid until the body has been built.
    const char *confUuid;
    uint32_t nonceType;
};

}  // namespace

uint32_t solvane_VoteNonceUrl(const SolvaneRestArgs &, std::string *url)
{
    *url = solvane_VoteGatewayUrl("auth/generate-nonce");
    return 0;
}

std::string solvane_VoteNonceBody(const SolvaneRestArgs &args)
{
    const auto *in = static_cast<const NonceInput *>(args.in);
    Json::Value b(Json::objectValue);
    // The type is a number in the request struct but decimal text on the wire: 3 is sent as "3".
    // The conference id in the next line cannot be null, because solvane_QueryVoteNonce turns that
    // away first.
    b["app_service_type"] = std::to_string(in->nonceType);
    b["app_service_id"] = in->confUuid;
    return solvane_JsonText(b);
}

// Every outcome reaches the application, a failure with an empty nonce.
uint32_t solvane_VoteNonceParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    (void)JsonPareVoteNonceResult(ans.body != nullptr ? ans.body : "", static_cast<CONFCTRL_S_VOTE_NONCE_INFO *>(record));
    // The parser's result is dropped on purpose. A missing body was handed over as an empty text,
    // which fails as JSON and leaves the record's nonce as it was.
    return 0;
}

uint32_t solvane_QueryVoteNonce(const char *confUuid, uint32_t nonceType)
{
    // No request goes out in this case, so the event is posted here with a zeroed struct;
    // otherwise the application would wait for an answer that cannot come.
    if (confUuid == nullptr) {
        CONFCTRL_S_VOTE_NONCE_INFO info{};
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT, CONFCTRL_ERR_PARAM, 0, 0,
                                     &info, sizeof(info));
        return CONFCTRL_ERR_PARAM;
    }
    const NonceInput in{confUuid, nonceType};
    SolvaneRestArgs args;
    args.in = &in;
    return solvane_SendRest(SOLVANE_REST_VOTE_NONCE, args);
}

uint32_t ProcInitVoteAfterSwitchRole(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_InitVoteAfterSwitchRole(p1);
}

uint32_t ProcQueryVoteNonce(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    const char *text = static_cast<const char *>(body);
    // The body is used as a C string, so its closing null must lie within bodyLen. With bodyLen 4,
    // "abc" and its null pass, but four letters without one do not. Such a body goes on as null,
    // which gives the application the parameter error event.
    if (text == nullptr || bodyLen == 0 || memchr(text, '\0', bodyLen) == nullptr) {
        return solvane_QueryVoteNonce(nullptr, p1);
    }
    return solvane_QueryVoteNonce(text, p1);
}
