/*
 * Turns the result of a conference operation into the event the application expects. A result
 * comes in through notifyConfOprResult, or through ProcNotifyConfOpr when the operation timed out;
 * either looks up a table row by operation type and hands it to Forward, which drops results whose
 * conference is gone and calls the row's forwarder. The forwarders share one signature and differ
 * in where they put handle, result and parameter, and in which results they report. The subtitle
 * forwarders also share a retry counter and a sender that has to be registered beforehand.
 */
#include "solvane_opr_result.h"

#include <cstddef>
#include <cstring>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "confctrl_types.h"
#include "confctrl_types_join.h"
#include "solvane_conf_basic.h"
#include "wss_opr_type.h"


namespace {

// Set through solvane_SetSubtitleSubscribeSender. While it is null, subscriptions asked for by the
// subtitle forwarders are logged and dropped.
OprSubtitleSubscribeSender g_subtitleSender = nullptr;

// Size of the participant field in the event bodies, terminator included, and of the text buffer
// in ProcNotifyConfOpr. The static assertions below tie the first two bodies to the public
// structures, so changing it alone stops the build.
constexpr uint32_t kPidLen = 128;

// Parameter first, text second: param sits at offset 0 and pid at 4, 132 bytes in all.
// PidParamBody holds the same two values the other way round, so the two cannot be swapped.
struct ParamPidBody {
    uint32_t param;
    char pid[kPidLen];
};
// Same start as ParamPidBody with one more word at offset 132. The co-host forwarder leaves that
// word zero.
struct ParamPidReservedBody {
    uint32_t param;
    char pid[kPidLen];
    uint32_t reserved;
};
// The bodies as the public header describes them to the application.
static_assert(sizeof(ParamPidBody) == sizeof(CONFCTRL_S_PARTICIPANT_CMD_RESULT) &&
                  offsetof(ParamPidBody, pid) == offsetof(CONFCTRL_S_PARTICIPANT_CMD_RESULT, participantId),
              "participant command result layout");
// Compares total size and the offset of the text, which catches a field added or moved in the
// public structure at build time instead of in the receiver.
static_assert(sizeof(ParamPidReservedBody) == sizeof(CONFCTRL_S_COHOST_RESULT) &&
                  offsetof(ParamPidReservedBody, pid) == offsetof(CONFCTRL_S_COHOST_RESULT, participantId),
              "co-host result layout");
// Text first: pid fills offsets 0 to 127 and param follows at 128. Used by PostPidParam for the
// role switch and attendee recording results.
struct PidParamBody {
    char pid[kPidLen];
    uint32_t param;
};

// Fills a pid field of kPidLen bytes. When the copy fails the field becomes empty text and the
// error is logged, so the caller still posts its event, just without a participant.
void CopyPid(char *dst, const char *extra)
{
    if (!SolvaneCopyField(dst, kPidLen, extra)) {
        dst[0] = '\0';
        CC_ERR("secure func return err:%d", 1);
    }
}

// Single way out to the event bus for the forwarders. Many of them pass the address of a local
// variable or of their own parameter, which ends with the forwarder, so the bus must be done with
// the pointer when the post call returns. The bus's own result is discarded: a failed post is not
// reported to the caller.
void Post(uint32_t id, uint32_t p1, uint32_t p2, uint32_t p3 = 0, const void *body = nullptr, uint32_t len = 0)
{
    (void)CONFCTRL_MSG_PostEvent(id, p1, p2, p3, body, len);
}

// Sends the subscription through the registered function and ignores its return value. The outcome
// is expected later as a result of the subtitle notify operation, handled by
// Solvane_SubscribeSubtitleResult.
void SendSubtitleSubscribe(uint32_t confHandle, uint32_t isSubscribe)
{
    if (g_subtitleSender == nullptr) {
        CC_WARN("subtitle subscription sender not set, handle:%u", confHandle);
        return;
    }
    (void)g_subtitleSender(confHandle, isSubscribe);
}

// For events that carry nothing but a result, which goes into the first event parameter. The
// handle is left out, so a receiver cannot tell from the event which conference it belongs to.
uint32_t Solvane_CommonResultOnly(uint32_t eventId, uint32_t, uint32_t, uint32_t result, const char *)
{
    Post(eventId, result, 0);
    return 0;
}

// Result in the first event parameter and the operation's parameter in the second; the handle is
// not passed on.
uint32_t Solvane_CommonResultAndParam(uint32_t eventId, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(eventId, result, param);
    return 0;
}

// Handle first, result second. Solvane_CommonResultOnly puts the result where this one puts the
// handle, so changing the forwarder of a table row changes what the receiver reads.
uint32_t Solvane_CommonResultWithHandle(uint32_t eventId, uint32_t confHandle, uint32_t, uint32_t result,
                                        const char *)
{
    Post(eventId, confHandle, result);
    return 0;
}

// Adds the operation's text as the event body. The length counts the terminator, so "ab" is posted
// as 3 bytes and a null or empty text as 1 byte; the body is never empty.
uint32_t Solvane_CommonResultWithString(uint32_t eventId, uint32_t confHandle, uint32_t, uint32_t result,
                                        const char *extra)
{
    const char *text = extra != nullptr ? extra : "";
    Post(eventId, confHandle, result, 0, text, static_cast<uint32_t>(std::strlen(text) + 1));
    return 0;
}

// Handle and result travel as event parameters, and the operation's parameter becomes a 4-byte
// body.
uint32_t Solvane_CommonResultWithParam(uint32_t eventId, uint32_t confHandle, uint32_t param, uint32_t result,
                                       const char *)
{
    CC_INFO("Solvane_CommonResultWithParam msgid:%u, uiHandle:%u, uiParam:%u", eventId, confHandle, param);
    Post(eventId, confHandle, result, 0, &param, sizeof(param));
    return 0;
}

// Used where the receiver needs both the parameter and the participant concerned. The structure is
// cleared before it is filled, so the bytes behind a short text do not carry old stack contents to
// the application.
uint32_t Solvane_CommonResultWithParamAndPid(uint32_t eventId, uint32_t confHandle, uint32_t param,
                                             uint32_t result, const char *extra)
{
    CC_LOG_PRIV(MAV_LOG_INFO, "Solvane_CommonResultWithParamAndPid msgid:%u, uiHandle:%u, uiParam:%u, pid: %s",
                eventId, confHandle, param, extra != nullptr ? extra : "");
    ParamPidBody body;
    (void)memset(&body, 0, sizeof(body));
    body.param = param;
    CopyPid(body.pid, extra);
    Post(eventId, confHandle, result, 0, &body, sizeof(body));
    return 0;
}

// For table rows with event id 0: the result ends in the log and the application hears nothing.
uint32_t Solvane_CommonResultWithLog(uint32_t eventId, uint32_t, uint32_t, uint32_t result, const char *)
{
    CC_INFO("Solvane_CommonResultWithLog msgid:%u result:%u", eventId, result);
    return 0;
}

// One operation type covers four chairman actions, so the parameter picks the event and the row's
// own event id is ignored. The order of kEvents is therefore part of the contract with whoever
// sets the parameter: 0 is request, 1 release, 2 transfer and 3 retrieve.
uint32_t Solvane_ChairmanResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result, const char *)
{
    static const uint32_t kEvents[] = {CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT, CONFCTRL_E_EVT_REALSE_CHAIRMAN_RESULT,
                                       CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_RESULT, CONFCTRL_E_EVT_RETRIEVE_CHAIRMAN_RESULT};
    // A parameter of 4 or more would read past the array; it yields no event.
    if (param < sizeof(kEvents) / sizeof(kEvents[0])) {
        Post(kEvents[param], confHandle, result);
    }
    return 0;
}

// The parameter packs two values: the bits above the low byte choose the event, and the low byte
// is passed on. For example 0x0101 gives selector 1 and posts the chairman rename result with 1 as
// second parameter, while 0x0001 posts the site rename result with the same 1. A selector of 2 or
// more posts nothing.
uint32_t Solvane_RenameResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    uint32_t selector = param >> 8;
    if (selector == 0) {
        Post(CONFCTRL_E_EVT_RENAME_SITE_RESULT, result, param & 0xFFu);
    } else if (selector == 1) {
        Post(CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT, result, param & 0xFFu);
    }
    return 0;
}

// Gives the same layout as Solvane_CommonResultAndParam, result then parameter, but with the event
// fixed here instead of taken from the row.
uint32_t Solvane_AllowRenameResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(CONFCTRL_E_EVT_ALLOW_ATTENDEE_RENAME_RESULT, result, param);
    return 0;
}

// Starting and cancelling a broadcast share an operation type: parameter 1 means the start event,
// any other value the cancel event. Here the parameter comes first and the result second, the
// reverse of Solvane_CommonResultAndParam.
uint32_t Solvane_BroadcastResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(param == 1 ? CONFCTRL_E_EVT_BROADCAST_ATTENDEE_RESULT : CONFCTRL_E_EVT_CANCEL_BROADCAST_ATTENDEE_RESULT, param,
         result);
    return 0;
}

// Follows Solvane_BroadcastResult for the auxiliary picture, with the same choice by parameter and
// the same order of parameter before result.
uint32_t Solvane_BroadcastAuxPicResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(param == 1 ? CONFCTRL_E_EVT_BROADCAST_AUX_PIC_RESULT : CONFCTRL_E_EVT_CANCEL_BROADCAST_AUX_PIC_RESULT, param,
         result);
    return 0;
}

// Reports a join result, whether timeout or not. Parameter 1 marks a breakout join: it is posted
// as a rejoin result with 1 as third event parameter and returns early, so the conference record
// survives even a timeout.
uint32_t Solvane_JoinConfTimeOut(uint32_t eventId, uint32_t confHandle, uint32_t param, uint32_t result,
                                 const char *)
{
    if (param == 1) {
        CC_INFO("join rtc for breakout conf:%u", result);
        Post(CONFCTRL_E_EVT_REJOIN_CONF_RESULT, confHandle, result, 1);
        return 0;
    }
    Post(eventId, confHandle, result);
    // An ordinary join that timed out leaves a record with no conference behind it, so it is
    // destroyed. Other results leave the record alone. The event is posted first and carries a
    // handle whose record is then destroyed.
    if (eventId == CONFCTRL_E_EVT_JOIN_CONF_RESULT && result == CONFCTRL_ERR_TIMEOUT) {
        (void)solvane_DestoryConfBasic(confHandle);
    }
    return 0;
}

// Shared by three interpretation operations and silent unless the result is a timeout. Setting a
// language channel and confirming an interpreter return the parameter as a 4-byte body. The join
// notification has a different layout, so a new operation given this forwarder needs its own
// branch or ends in the error log.
uint32_t Solvane_OperateInterPretTimeoutPro(uint32_t eventId, uint32_t confHandle, uint32_t param,
                                            uint32_t result, const char *)
{
    if (result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    if (eventId == CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT || eventId == CONFCTRL_E_EVT_INTERPRETER_CONFIRM_RESULT) {
        Post(eventId, confHandle, CONFCTRL_ERR_TIMEOUT, 0, &param, sizeof(param));
    } else if (eventId == CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT) {
        // Here the second event parameter holds the operation's parameter instead of the result;
        // the timeout code is found in the body.
        CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT body;
        (void)memset(&body, 0, sizeof(body));
        body.result = CONFCTRL_ERR_TIMEOUT;
        Post(CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT, confHandle, param, 0, &body, sizeof(body));
    } else {
        CC_ERR("InterPret TimeOut with unrecognized type");
    }
    return 0;
}

// Posts only when both the event id and the timeout code match. The event parameters are all zero,
// so the receiver has to read the result from the body.
uint32_t Solvane_PreLeaveTimeOut(uint32_t eventId, uint32_t, uint32_t, uint32_t result, const char *)
{
    if (eventId != CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT || result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    CONFCTRL_S_PRE_LEAVE_CONF_RESULT body;
    (void)memset(&body, 0, sizeof(body));
    body.result = CONFCTRL_ERR_TIMEOUT;
    CC_ERR("PreLeave TimeOut");
    Post(CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT, 0, 0, 0, &body, sizeof(body));
    return 0;
}

// Reports the expired query first and then decides about the record. Two conditions must hold
// before it is destroyed: the parameter says the query was sent on a record of its own, and
// solvane_QueryJoinOwnsRecord finds that record still without ids. That check also accepts a null
// record, so a handle that is already gone is harmless here.
uint32_t Solvane_QueryConfTimeOut(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result, const char *)
{
    if (result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    Post(CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT, CONFCTRL_ERR_TIMEOUT, 0);
    // Only the record the query was sent on, and only while it has not
    // joined since: a live conference outlives its query.
    if (param == QUERY_JOIN_OWN_RECORD && solvane_QueryJoinOwnsRecord(solvane_GetConfBasicByHandle(confHandle))) {
        (void)solvane_DestoryConfBasic(confHandle);
    }
    CC_ERR("Solvane_QueryConfTimeOut TimeOut");
    return 0;
}

// Speaks up on a timeout alone, with the code first and the operation's parameter second; other
// results produce no event.
uint32_t Solvane_QueryRegionControlInfoTimeOut(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    if (result == CONFCTRL_ERR_TIMEOUT) {
        Post(CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT, CONFCTRL_ERR_TIMEOUT, param);
    }
    return 0;
}

// Same rule and layout as Solvane_QueryRegionControlInfoTimeOut, for the extended query and its
// separate event.
uint32_t Solvane_QueryRegionControlInfoExTimeOut(uint32_t, uint32_t, uint32_t param, uint32_t result,
                                                 const char *)
{
    if (result == CONFCTRL_ERR_TIMEOUT) {
        Post(CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT, CONFCTRL_ERR_TIMEOUT, param);
    }
    return 0;
}

// Stands in for the answer when none came, using the same event and body structure as
// solvane_OnRecvApplyRefreshMmrParsed. The timeout code and the reason are in the event parameters
// as well as in the body, but the answer path posts zeros there, so a receiver serving both should
// read the body. Signature and fault list stay empty.
uint32_t Solvane_ApplyRefreshMmrTimeOut(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    if (result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    CC_ERR("Solvane_ApplyRefreshMmrTimeOut TimeOut,applyReasonCode %u", param);
    CONFCTRL_S_REFRESH_SIGNATURE_RESULT body;
    (void)memset(&body, 0, sizeof(body));
    body.result = CONFCTRL_ERR_TIMEOUT;
    body.applyReasonCode = param;
    Post(CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT, CONFCTRL_ERR_TIMEOUT, param, 0, &body, sizeof(body));
    return 0;
}

// Second stage of switching subtitles. A failure is reported at once with the parameter as body.
// Success posts no event yet: it triggers the subscription, and a failure of that is reported by
// Solvane_SubscribeSubtitleResult under the same event id.
uint32_t Solvane_OpenSubtitleResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result, const char *)
{
    if (result != 0) {
        Post(CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, confHandle, result, 0, &param, sizeof(param));
    } else {
        SendSubtitleSubscribe(confHandle, param);
    }
    // A count other than zero means a series of retries was under way when this result arrived.
    // Raising it to the maximum ends that series: the next subscription timeout finds no retry
    // left, posts the failure and resets the count. A count of zero is left alone, so a fresh
    // subscription keeps its full number of retries.
    if (subscribeSubTitleRetryTimes != 0) {
        subscribeSubTitleRetryTimes = SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME;
        CC_INFO("Solvane_OpenSubtitleResult come back, set subscribeSubTitleRetryTimes to MAX");
    }
    return 0;
}

// Closes or continues the retry series kept in subscribeSubTitleRetryTimes. Success clears the
// count and posts nothing from here. A timeout resends while retries remain, and any other failure
// is final. The count is one variable for the whole process, not one per conference handle.
uint32_t Solvane_SubscribeSubtitleResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                         const char *)
{
    if (result == 0) {
        subscribeSubTitleRetryTimes = 0;
        CC_INFO("uiReturnCode is success, reset subscribeSubTitleRetryTimes");
        return 0;
    }
    if (result == CONFCTRL_ERR_TIMEOUT) {
        // Starting from 0 with a maximum of N, the first N timeouts each raise the count and
        // resend; timeout N + 1 lands below, resets the count and reports. The same parameter is
        // sent again, so a retry repeats the subscribe or unsubscribe that expired.
        if (subscribeSubTitleRetryTimes < SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME) {
            ++subscribeSubTitleRetryTimes;
            CC_INFO("retry to subscribeSubTitle, subscribeSubTitleRetryTimes =  %d",
                    static_cast<int>(subscribeSubTitleRetryTimes));
            SendSubtitleSubscribe(confHandle, param);
            return 0;
        }
        subscribeSubTitleRetryTimes = 0;
        CC_INFO("subscribeSubTitleRetryTimes is biger than SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME, reset it");
        Post(CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, confHandle, CONFCTRL_ERR_TIMEOUT, 0, &param, sizeof(param));
        return 0;
    }
    // The server gave a real refusal, so repeating the request is pointless. The count goes back
    // to 0 before the report, which gives the next subscription its full set of retries.
    subscribeSubTitleRetryTimes = 0;
    CC_INFO("uiReturnCode is not TIMEOUT, reset subscribeSubTitleRetryTimes");
    Post(CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, confHandle, result, 0, &param, sizeof(param));
    return 0;
}

// Builds the longer body with the trailing reserved word, left at zero by the memset. The local
// copy is wiped after the post, since the post still has to read it.
uint32_t Solvane_ApplyCoHostResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                   const char *extra)
{
    ParamPidReservedBody body;
    (void)memset(&body, 0, sizeof(body));
    body.param = param;
    CopyPid(body.pid, extra);
    Post(CONFCTRL_E_EVT_SET_COHOST_RESULT, confHandle, result, 0, &body, sizeof(body));
    (void)memset_s(&body, sizeof(body), 0, sizeof(body));
    return 0;
}

// Common part of the role switch and attendee recording results: handle and result as event
// parameters, then a body with the text ahead of the parameter.
uint32_t PostPidParam(uint32_t eventId, uint32_t confHandle, uint32_t param, uint32_t result, const char *extra)
{
    PidParamBody body;
    (void)memset(&body, 0, sizeof(body));
    CopyPid(body.pid, extra);
    body.param = param;
    Post(eventId, confHandle, result, 0, &body, sizeof(body));
    return 0;
}

// Ignores the event id of its row and names the event itself, so changing the id in the table
// alone has no effect.
uint32_t Solvane_SwitchRoleResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                  const char *extra)
{
    return PostPidParam(CONFCTRL_E_EVT_SWITCH_ROLE_BY_CHAIRMAN_RESULT, confHandle, param, result, extra);
}

// As with the role switch, the event is fixed here and PostPidParam does the work.
uint32_t Solvane_AllowAttendeeRecordResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                           const char *extra)
{
    return PostPidParam(CONFCTRL_E_EVT_ALLOW_ATTENDEE_RECORD_RESULT, confHandle, param, result, extra);
}

// A query that expired is reported with handle and timeout code; other results are dropped without
// a log line.
uint32_t Solvane_QueryChatMessageTimeout(uint32_t, uint32_t confHandle, uint32_t, uint32_t result, const char *)
{
    if (result == CONFCTRL_ERR_TIMEOUT) {
        Post(CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, confHandle, CONFCTRL_ERR_TIMEOUT);
        CC_ERR("query chat message timeout");
    }
    return 0;
}

/* Expiry of a subscription whose record names a series to retry: the
 * subscription ends unanswered. */
uint32_t Solvane_SubscribeTimeOut(uint32_t eventId, uint32_t confHandle, uint32_t, uint32_t result, const char *)
{
    // Any other result is swallowed, so this forwarder cannot be used to announce a successful
    // subscription.
    if (result == CONFCTRL_ERR_TIMEOUT) {
        Post(eventId, confHandle, CONFCTRL_ERR_TIMEOUT);
    }
    return 0;
}

/* Expiry of the floor channel's signature refresh: the rejoin waiting for
 * it fails as a failed answer does. */
uint32_t Solvane_RefreshFloorSignatureTimeOut(uint32_t eventId, uint32_t confHandle, uint32_t, uint32_t result,
                                              const char *)
{
    if (result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    // Apart from rejoinType the structure stays zero, because an expired refresh has no new
    // signature or server to offer. The receiver learns of the failure from the second event
    // parameter.
    CONFCTRL_S_MMR_REJOIN_INFO info;
    (void)memset(&info, 0, sizeof(info));
    info.rejoinType = 1;
    Post(eventId, confHandle, CONFCTRL_ERR_TIMEOUT, 0, &info, sizeof(info));
    return 0;
}

/* Columns: operation type, event id (0: none, the result is only logged),
 * forwarder. The first row of a type wins; a type without a row gives no
 * event. Several types share a name (17 and 18 are both LOCKSHARING). */
const OprResultEntry g_oprResultTable[] = {
    {WSS_OPR_INVITE, CONFCTRL_E_EVT_ADD_ATTENDEE_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_MUTE, CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_HANGUP, CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT, Solvane_CommonResultWithString},
    {WSS_OPR_BATCHDELETEATTENDEE, CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT, Solvane_CommonResultWithString},
    {WSS_OPR_MUTEALL, CONFCTRL_E_EVT_MUTE_CONF_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_FORBIDDENCHAT, CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_LOCKCONF, CONFCTRL_E_EVT_LOCK_CONF_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_LOCKSHARING, CONFCTRL_E_EVT_LOCK_SHARE_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_LOCKSHARING_EX, CONFCTRL_E_EVT_LOCK_SHARE_EX_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_FREESHARE, CONFCTRL_E_EVT_MODIFY_INTERRUPT_SHARE_PERMISSION_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_CHAIR, CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT, Solvane_ChairmanResult},
    {WSS_OPR_HAND, CONFCTRL_E_EVT_HANDUP_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_REFRESHTOKEN, 0, Solvane_CommonResultWithLog},
    {WSS_OPR_DEVICEINFO, 0, Solvane_CommonResultWithLog},
    {WSS_OPR_RECORD, CONFCTRL_E_EVT_RECORD_CONF_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_MMRRECORD, CONFCTRL_E_EVT_RECORD_CONF_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_ALLOWUNMUTE, CONFCTRL_E_EVT_MODIFY_UNMUTE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_RENAME, CONFCTRL_E_EVT_RENAME_SITE_RESULT, Solvane_RenameResult},
    {WSS_OPR_CREATECONF, CONFCTRL_E_EVT_CREATE_CONF_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_BOOKCONF, CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_QUERYCONF, CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_CANCELCONF, CONFCTRL_E_EVT_DELETE_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_JOINCONFAUTH, CONFCTRL_E_EVT_CONF_AUTHINFO, Solvane_CommonResultOnly},
    {WSS_OPR_MODIFYCONF, CONFCTRL_E_EVT_MODIFY_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_AIRECORD, CONFCTRL_E_EVT_AI_CONF_RECORD_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_CAMERASTATE, CONFCTRL_E_EVT_NOTICE_CAMERA_STATE_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_STOPCONF, CONFCTRL_E_EVT_END_CONF_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_JOIN_CONF_NOTIFY, CONFCTRL_E_EVT_REPORT_JOIN_CONF_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_BROADCAST, CONFCTRL_E_EVT_BROADCAST_ATTENDEE_RESULT, Solvane_BroadcastResult},
    {WSS_OPR_LEAVE_CONF_NOTIFY, 0, Solvane_CommonResultWithLog},
    {WSS_OPR_AUDIENCESPEAKABLE, CONFCTRL_E_EVT_ALLOW_AUDIENCE_SPEAK_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_CONFERENCEPAUSE, CONFCTRL_E_EVT_PAUSE_CONF_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_ALLOWAUDIENCE, CONFCTRL_E_EVT_ALLOW_AUDIENCE_JOIN_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_EXTENDEDFIELD, CONFCTRL_E_EVT_SET_MUSIC_MODE, Solvane_CommonResultWithParam},
    {WSS_OPR_SWITCHAUDIENCEVIDEOLAYOUT, CONFCTRL_E_EVT_SET_AUDIENCE_VIDEO_LAYOUT_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_REALTIMESUBTITLE, CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, Solvane_OpenSubtitleResult},
    {WSS_OPR_REAL_TIME_SUBTITLE_NOTIFY, CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, Solvane_SubscribeSubtitleResult},
    {WSS_OPR_LANCHANNEL, CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT, Solvane_OperateInterPretTimeoutPro},
    {WSS_OPR_INTERPRETERCONFIRM, CONFCTRL_E_EVT_INTERPRETER_CONFIRM_RESULT, Solvane_OperateInterPretTimeoutPro},
    {WSS_OPR_JOINLANGCHANNELNOTIFY, CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT, Solvane_OperateInterPretTimeoutPro},
    {WSS_OPR_JOIN_RTC_CONF, CONFCTRL_E_EVT_JOIN_CONF_RESULT, Solvane_JoinConfTimeOut},
    {WSS_OPR_QUERY_DATA_CONF_PARAM, CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_CO_HOST, CONFCTRL_E_EVT_SET_COHOST_RESULT, Solvane_ApplyCoHostResult},
    {WSS_OPR_ROLESWITCHOVER, CONFCTRL_E_EVT_SWITCH_ROLE_BY_CHAIRMAN_RESULT, Solvane_SwitchRoleResult},
    {WSS_OPR_ALLOWCLIENTRECORD, CONFCTRL_E_EVT_ALLOW_ATTENDEE_RECORD_RESULT, Solvane_AllowAttendeeRecordResult},
    {WSS_OPR_CLIENTRECMODE, CONFCTRL_E_EVT_SET_CLIENT_REC_MODE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_QUERYHISTORYLIST, CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_QUERYHISTORYDETAIL, CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_QUERYRECORDDETAIL, CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_REMOVEAUDIENCE, CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT, Solvane_CommonResultWithString},
    {WSS_OPR_INVITESHARE, CONFCTRL_E_EVT_INIVTE_SHARE_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_ANSWERSHARE, CONFCTRL_E_EVT_ANSWER_SHARE_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_ALLOWWAITINGPARTICIPANT, CONFCTRL_E_EVT_ALLOW_WAITING_ATTENDEE_ENTER_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_MOVETOWAITINGROOM, CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_WAITINGROOM, CONFCTRL_E_EVT_OPEN_WAITING_ROOM_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_CALLINRESTRICTION, CONFCTRL_E_EVT_SET_CALL_IN_RESTRICTION_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_BATCHDELETEATTENDEE_WAITING, CONFCTRL_E_EVT_REMOVE_WAITING_ATTENDEE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_LOCATION_INFO, CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_ANSWER_MUTE, CONFCTRL_E_EVT_REFUSE_OPEN_MIC_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_VIDEO, CONFCTRL_E_EVT_INVITE_OPEN_CAMERA_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_ANSWER_VIDEO, CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_CAMERAPERMISSION, CONFCTRL_E_EVT_SET_CAMERA_PERMISSION_RESULT, Solvane_CommonResultWithParam},
    {WSS_OPR_ALLOWOPENCAMERA, CONFCTRL_E_EVT_ALLOW_ATTENDEE_OPEN_CAMERA_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_CREATECYCLECONF, CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_MODIFYCYCLECONF, CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_MODIFYCYCLESUBCONF, CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_CANCELCYCLECONF, CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_CANCELCYCLESUBCONF, CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_ALLOWRENAME, CONFCTRL_E_EVT_ALLOW_ATTENDEE_RENAME_RESULT, Solvane_AllowRenameResult},
    {WSS_OPR_DURATIONCONF, CONFCTRL_E_EVT_SET_EXTEND_CONF_DURATION_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_LABELPERMISSION, CONFCTRL_E_EVT_SET_ANNOTATION_PERMISSION_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_CONFLABELPERMISSION, CONFCTRL_E_EVT_SET_CONF_ANNOTATION_PERMISSION_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_AR_ASSIST, CONFCTRL_E_EVT_START_AR_ASSIST_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_CUSTOM_TRANS, CONFCTRL_E_EVT_CUSTOM_TRANS, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_LOCAL_RECORD_PERMISSION_REQUST, CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION, Solvane_CommonResultWithHandle},
    {WSS_OPR_START_CLOUD_RECORD_REQUEST, CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD, Solvane_CommonResultWithHandle},
    {WSS_OPR_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, CONFCTRL_E_EVT_HANDLE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, Solvane_CommonResultWithHandle},
    {WSS_OPR_ANSWER_START_CLOUD_RECORD_REQUEST, CONFCTRL_E_EVT_HANDLE_ANSWER_START_CLOUD_RECORD_REQUEST, Solvane_CommonResultWithHandle},
    {WSS_OPR_MMRLIVE, CONFCTRL_E_EVT_MMR_LIVE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_CREATE_BREAKOUT, CONFCTRL_E_EVT_CONFCTRL_CREATE_BC_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_START_BREAKOUT, CONFCTRL_E_EVT_CONFCTRL_CONTROL_BC_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_ADJUST_BC_ATTENDEE, CONFCTRL_E_EVT_CONFCTRL_ADJUST_BC_ATTENDEES_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_ADD_BC, CONFCTRL_E_EVT_CONFCTRL_ADD_SUB_BC_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_MOD_BC, CONFCTRL_E_EVT_CONFCTRL_MODIFY_SUB_BC_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_DEL_BC, CONFCTRL_E_EVT_CONFCTRL_DELETE_SUB_BC_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_ASK_HELP, CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_ANSWER_HELP, CONFCTRL_E_EVT_CONFCTRL_BC_ANSWER_HELP_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_MOVE_BC_ATTENDEE, CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_RESULT, Solvane_CommonResultWithParamAndPid},
    {WSS_OPR_BREAKOUT_SETTING, CONFCTRL_E_EVT_CONFCTRL_SET_BC_PURE_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_PRELEAVE, CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT, Solvane_PreLeaveTimeOut},
    {WSS_OPR_QUERY_CONF_INFO_FOR_JOIN, CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT, Solvane_QueryConfTimeOut},
    {WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO, CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT, Solvane_QueryRegionControlInfoTimeOut},
    {WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO_EX, CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT, Solvane_QueryRegionControlInfoExTimeOut},
    {WSS_OPR_APPLY_REFRESH_MMR, CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT, Solvane_ApplyRefreshMmrTimeOut},
    {WSS_OPR_QUERY_MESSAGE, CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, Solvane_QueryChatMessageTimeout},
    {WSS_OPR_PROJECTIONTOCONF, CONFCTRL_E_EVT_SWITCH_PROJECTION_TO_CONF_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_SET_AUTO_MUTE, CONFCTRL_E_EVT_SET_AUTOMUTE_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_SET_EXTENDEDFIELD, CONFCTRL_E_EVT_SET_EXTEND_FIELD_RESULT, Solvane_CommonResultOnly},
    {WSS_OPR_BROADCASTAUXPIC, CONFCTRL_E_EVT_BROADCAST_AUX_PIC_RESULT, Solvane_BroadcastAuxPicResult},
    {WSS_OPR_SET_WATER_MARK_ENABLE, CONFCTRL_E_EVT_SET_WATER_MARK_ENABLE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE, CONFCTRL_E_EVT_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_CREATESIMPLECONF, CONFCTRL_E_EVT_CREATE_CONF_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_SET_QA_MODE, CONFCTRL_E_EVT_SET_QA_MODE_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_INVITE_INTELLIGENT_ASSISTANT, CONFCTRL_E_EVT_INVITE_INTELLIGENT_ASSISTANT_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_OPERATE_INTELLIGENT_ASSISTANT, CONFCTRL_E_EVT_OPERATE_INTELLIGENT_ASSISTANT_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_REQUEST_INVITE_INTELLIGNET_ASSISTANT, CONFCTRL_E_EVT_REQUEST_INVITE_INTELLIGENT_ASSISTANT_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST, CONFCTRL_E_EVT_ANSWER_INVITE_INTELLIGNET_ASSISTANT_REQUEST, Solvane_CommonResultWithHandle},
    {WSS_OPR_SET_CUSTOM_INFO, CONFCTRL_E_EVT_SET_CUSTOM_INFO_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_SET_DATA_GUARD_AUDIO_ENABLE, CONFCTRL_E_EVT_SET_DATA_GUARD_AUDIO_ENABLE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_SET_DATA_GUARD_VIDEO_ENABLE, CONFCTRL_E_EVT_SET_DATA_GUARD_VIDEO_ENABLE_RESULT, Solvane_CommonResultAndParam},
    {WSS_OPR_SECONDARY_DIALING, CONFCTRL_E_EVT_CALL_SECONDARY_DIALING_RESULT, Solvane_CommonResultWithHandle},
    {WSS_OPR_START_SIMPLE_CONF, CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, Solvane_CommonResultOnly},
    // Answers go to their own reply handlers; only an expiry reaches these.
    {WSS_OPR_APPLY_PANTOMORPH_ROOM_TOKEN, CONFCTRL_E_EVT_GET_PANTOMORPH_ROOMTOKEN, Solvane_CommonResultOnly},
    {WSS_OPR_APPLY_PANTOMORPH_TTS_TOKEN, CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_TOKEN, Solvane_CommonResultOnly},
};

// Derived from the array, so the count handed out by solvane_OprResultTable follows the table when
// rows are added or removed.
constexpr uint32_t kRowCount = sizeof(g_oprResultTable) / sizeof(g_oprResultTable[0]);

/* Language channel of the floor (its refresh is a media rejoin's). */
constexpr uint32_t kFloorChannel = 1;

/* Types with no row above whose result depends on the record's uiParam2;
 * their answers go to their own reply handlers, so only an expiry reaches
 * these. Columns: uiParam2, then the row. A record whose uiParam2 has no
 * row (a subscription cancel, an interpretation channel's refresh) gives
 * no event. */
struct OprParam2Entry {
    // Compared together with the row's operation type. The same number can therefore appear under
    // different types without clashing.
    uint32_t param2;
    // Has the same shape as a main table row, so Forward treats both alike and needs no knowledge
    // of which table it came from.
    OprResultEntry row;
};
const OprParam2Entry g_oprParam2Table[] = {
    {SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO,
     {WSS_OPR_SUBSCRIBE, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, Solvane_SubscribeTimeOut}},
    {SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE,
     {WSS_OPR_SUBSCRIBE, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, Solvane_SubscribeTimeOut}},
    {SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG,
     {WSS_OPR_SUBSCRIBE, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, Solvane_SubscribeTimeOut}},
    {SOLVANE_E_MSG_TYPE_SUBSCRIBE_PRECONF_INFO,
     {WSS_OPR_BREAKOUT_SETTING_NOTIFY, CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT,
      Solvane_CommonResultOnly}},
    {SOLVANE_E_MSG_TYPE_SUBSCRIBE_NOTIFYS,
     {WSS_OPR_BREAKOUT_SETTING_NOTIFY, CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT,
      Solvane_CommonResultOnly}},
    {kFloorChannel,
     {WSS_OPR_REFRESH_RTC_SINGNATURE, CONFCTRL_E_EVT_MMR_MEDIA_REJOIN, Solvane_RefreshFloorSignatureTimeOut}},
};

/* Types whose result is dropped once their conference record is gone. */
const uint32_t g_perConfRanges[][2] = {
    {WSS_OPR_INVITE, WSS_OPR_CREATECONF},
    {WSS_OPR_LOCKCONF, WSS_OPR_FREESHARE},
    {WSS_OPR_DEVICEINFO, WSS_OPR_DEVICEINFO},
    {WSS_OPR_BATCHDELETEATTENDEE, WSS_OPR_JOIN_RTC_CONF},
    {WSS_OPR_SUBSCRIBE, WSS_OPR_SUBSCRIBE},
    {WSS_OPR_JOIN_CONF_NOTIFY, WSS_OPR_BROADCAST},
    {WSS_OPR_ALLOWCLIENTRECORD, WSS_OPR_CLIENT_REC_STATE},
    {WSS_OPR_REMOVEAUDIENCE, WSS_OPR_ANSWERSHARE},
    {WSS_OPR_MMRRECORD, WSS_OPR_MMRRECORD},
    {WSS_OPR_ANSWER_MUTE, WSS_OPR_ALLOWOPENCAMERA},
    {WSS_OPR_ALLOWRENAME, WSS_OPR_CONFLABELPERMISSION},
    {WSS_OPR_CREATE_BREAKOUT, WSS_OPR_BREAKOUT_SETTING_NOTIFY},
    {WSS_OPR_UNNAMED_104, WSS_OPR_UNNAMED_104},
    {WSS_OPR_SEND_MESSAGE, WSS_OPR_QUERY_MESSAGE},
    {WSS_OPR_AUDIO_STATE, WSS_OPR_AUDIO_STATE},
    {WSS_OPR_BROADCASTAUXPIC, WSS_OPR_BROADCASTAUXPIC},
    {WSS_OPR_ROLL_CALL, WSS_OPR_CREATESIMPLECONF},
};

}  // namespace

// A record belongs to its query while both ids are still empty. As soon as either one is filled
// in, the record is taken to serve a conference and must outlive the query. Null counts as not
// owned, so callers may pass a lookup result straight in.
bool solvane_QueryJoinOwnsRecord(const ConfBasic *record)
{
    return record != nullptr && record->confId[0] == '\0' && record->participantId[0] == '\0';
}

// Gives read access to the main table; the rows chosen by uiParam2 are not part of it. The pointer
// refers to static data and must not be freed, and count may be null when the caller does not need
// it.
const OprResultEntry *solvane_OprResultTable(uint32_t *count)
{
    if (count != nullptr) {
        *count = kRowCount;
    }
    return g_oprResultTable;
}

// Scans from the top and stops at the first match, so a second row for the same type would never
// be reached. Null means the operation has no row in the main table; solvane_FindOprResultOf may
// still find one in the other.
const OprResultEntry *solvane_FindOprResult(uint32_t oprType)
{
    for (const OprResultEntry &row : g_oprResultTable) {
        if (row.oprType == oprType) {
            return &row;
        }
    }
    return nullptr;
}

// The main table wins, and param2 is not even looked at when it has a row. Adding a main row for a
// type that is also in g_oprParam2Table would thus hide those entries. In the second table type
// and param2 both have to match, otherwise the result is null and no event follows.
const OprResultEntry *solvane_FindOprResultOf(uint32_t oprType, uint32_t param2)
{
    const OprResultEntry *row = solvane_FindOprResult(oprType);
    if (row != nullptr) {
        return row;
    }
    for (const OprParam2Entry &e : g_oprParam2Table) {
        if (e.row.oprType == oprType && e.param2 == param2) {
            return &e.row;
        }
    }
    return nullptr;
}

// Returns 1 when the type lies inside one of the ranges, both ends included. The ranges work on
// the numeric values of the operation types, so a new type numbered between two ends is covered
// without any edit here. A single type is written with equal ends.
uint32_t solvane_OprResultNeedsConf(uint32_t oprType)
{
    for (const auto &r : g_perConfRanges) {
        if (oprType >= r[0] && oprType <= r[1]) {
            return 1;
        }
    }
    return 0;
}

// Replaces the earlier sender, and null switches the subscriptions off. The variable is written
// without a lock, so set it before subtitle results can arrive.
void solvane_SetSubtitleSubscribeSender(OprSubtitleSubscribeSender sender)
{
    g_subtitleSender = sender;
}

namespace {

// Last step shared by both entry points. The conference check comes before the row check, so a
// stale handle is logged even for a type without a row. A type outside the ranges passes with any
// handle, which lets operations that have no conference report their result. The text reaches the
// forwarder as an empty string instead of null.
void Forward(const OprResultEntry *row, uint32_t oprType, uint32_t confHandle, uint32_t param, const char *extra,
             uint32_t result)
{
    if (solvane_OprResultNeedsConf(oprType) != 0 && solvane_GetConfBasicByHandle(confHandle) == nullptr) {
        CC_WARN("conf handle illegal,return");
        return;
    }
    if (row == nullptr) {
        return;
    }
    (void)row->forwarder(row->eventId, confHandle, param, result, extra != nullptr ? extra : "");
}

}  // namespace

// Entry point for a result already known to the caller. It searches the main table alone, so the
// types listed in g_oprParam2Table, such as subscriptions, give no event on this path; their
// expiry comes through ProcNotifyConfOpr.
void notifyConfOprResult(uint32_t oprType, uint32_t confHandle, uint32_t param, const char *extra, uint32_t result)
{
    Forward(solvane_FindOprResult(oprType), oprType, confHandle, param, extra, result);
}

// Message handler for an operation that expired: param1 is the operation type, param2 the
// conference handle and param3 the operation's parameter. The body starts with the operation's
// text and may carry one more number behind it. A missing or empty body is refused with
// CONFCTRL_ERR_PARAM, while an operation that ends up without an event still returns 0.
uint32_t ProcNotifyConfOpr(uint32_t param1, uint32_t param2, uint32_t param3, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen == 0) {
        CC_ERR("body is null");
        return CONFCTRL_ERR_PARAM;
    }
    // The body is the operation's text; bound it, whatever its length says.
    char text[kPidLen] = {0};
    // At most 127 bytes are taken, which leaves room for the terminator: a body of 50 bytes is
    // copied whole, one of 128 or more is cut to 127.
    uint32_t n = bodyLen < sizeof(text) ? bodyLen : static_cast<uint32_t>(sizeof(text) - 1);
    (void)memcpy_s(text, sizeof(text), body, n);
    text[sizeof(text) - 1] = '\0';
    // The record's uiParam2 follows the text's NUL, when the body holds it.
    const auto *bytes = static_cast<const unsigned char *>(body);
    // Measured on the body itself, not on the shortened copy, so the number behind a text longer
    // than 127 bytes is still found. If the body has no NUL, the length equals bodyLen.
    const size_t textLen = strnlen(static_cast<const char *>(body), bodyLen);
    uint32_t recordParam2 = 0;
    // The first test guarantees a NUL inside the body and keeps the subtraction from wrapping; the
    // second asks for four bytes behind it. A body of "ab", NUL, 02 00 00 00 has length 7 and text
    // length 2, leaving 7 - 2 - 1 = 4 bytes, so the number is read as 2. With fewer bytes it stays
    // 0.
    if (textLen < bodyLen && bodyLen - textLen - 1 >= sizeof(uint32_t)) {
        for (size_t i = 0; i < sizeof(uint32_t); ++i) {
            // Assembled byte by byte, lowest first, because the number may start at an address not
            // aligned for a uint32_t. The cast before the shift keeps the top byte out of signed
            // arithmetic.
            recordParam2 |= static_cast<uint32_t>(bytes[textLen + 1 + i]) << (8 * i);
        }
    }
    // The result is fixed to the timeout code, which is what the forwarders limited to timeouts
    // wait for. The lookup with recordParam2 is what gives subscriptions and the floor channel's
    // refresh their event.
    Forward(solvane_FindOprResultOf(param1, recordParam2), param1, param2, param3, text, CONFCTRL_ERR_TIMEOUT);
    return 0;
}
