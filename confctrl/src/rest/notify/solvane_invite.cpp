/*
 * Carries an incoming conference invitation from the server's push to its end. A push is parsed
 * into an event; the application's decision comes back through the Proc handlers, which create a
 * conference record, start an answer timer and send the server an answer, or refuse. A record can
 * then end by refusal, by a hang-up from the server or by the timer, and in the latter two the end
 * event is posted before the record is destroyed, because it is built from the record. Results for
 * invited participants take a separate path into the participant list and the application.
 */
#include "solvane_invite.h"

#include <strings.h>

#include <atomic>
#include <cstring>
#include <string>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_os_adapter.h"
#include "participant_manager.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_status.h"
#include "solvane_ctrl_reply.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "solvane_invite_timer.h"

namespace {

// Non-zero: every automatic refusal answers "rejected" (2).
uint32_t g_closeAutoHangUp = 0;
// Answer time override in milliseconds; 0 selects INVITE_ANSWER_TIME_MS. It is read when a timer
// starts, so a change does not affect one already running.
std::atomic<uint32_t> g_answerTimeMs{0};

constexpr uint32_t kConfModeRtc = 1;
constexpr uint32_t kConfModeRtc2 = 5;
constexpr uint32_t kOptInvite = 0;
constexpr uint32_t kOptHangUp = 1;
// Differs from both known values, so an unreadable optType ends in the error branch of the callers
// and is not taken for an invitation.
constexpr uint32_t kOptUnreadable = 0xFFFFFFFFu;

// Used for busy and timeout refusals as well as explicit ones. With the switch set, a busy refusal
// goes out as INVITE_ANSWER_REJECT; with it clear, the code passes unchanged.
uint32_t RefusalCode(uint32_t code)
{
    return g_closeAutoHangUp != 0 ? INVITE_ANSWER_REJECT : code;
}

/* "optType": absent reads 0; anything but an unsigned number or a boolean
 * cannot be read. */
uint32_t OptTypeOf(const Json::Value &data)
{
    const Json::Value &opt = GetJsonMember(data, "optType");
    if (opt.isNull()) {
        return kOptInvite;
    }
    return GetJsonUIntOrBoolValue(opt, kOptUnreadable);
}

// Arguments of one answer, on their way from solvane_AnswerInvite to BuildAnswer. The struct lives
// on the caller's stack and confId is only borrowed, so the builder has to run before
// solvane_SendCmd returns.
struct AnswerCtx {
    const char *confId;
    uint32_t optType;
    uint32_t autoDecline;
};

// The record parameter is ignored on purpose: an invitation can be refused without having a
// record, so the id comes from the context.
uint32_t BuildAnswer(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const AnswerCtx *a = static_cast<const AnswerCtx *>(args->ctx);
    (*data)["conferenceID"] = a->confId;
    (*data)["optType"] = static_cast<int32_t>(a->optType);
    // The field is left out entirely, not sent as 0, unless the refusal was automatic because the
    // user is already in that conference.
    if (a->autoDecline != 0) {
        (*data)["autoDeclineType"] = 1;
    }
    return 0;
}

// Sent without operation record: no result follows an answer.
const CmdRow kAnswerRow = {"INVITETOJOIN", "ConfControl", 0, 0, 0, CMD_DATA_EMPTY, BuildAnswer,
                           CMD_F_NO_CONF | CMD_F_NO_OPR};

// Sends the refusal and then records it for tracking. The send result is ignored, so the track
// entry is written even when the answer could not be sent.
void Refuse(const char *confId, uint32_t code, uint32_t autoDecline)
{
    (void)solvane_AnswerInvite(confId, code, autoDecline);
    AddTrackAutoHangUp(confId, code);
}

// Reads the handle and endIndParam from the record, so callers must post before they destroy it.
// endIndParam is the value the application supplied when it accepted an invitation of mode 0.
void PostInviteEnd(const ConfBasic *record, uint32_t result)
{
    ConfBasicEndInfo info;
    (void)memset(&info, 0, sizeof(info));
    info.result = result;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_END_CONF_IND, record->uiHandle, record->endIndParam, 0, &info,
                                 sizeof(info));
}

// The timer's parameter carries the handle and the timer's own id: a
// message the timer posted before it was stopped (the user joined while it
// waited in the queue) is told from the running timer's.
static_assert(sizeof(uintptr_t) >= 2 * sizeof(uint32_t), "handle and timer id share the parameter");

// Only unpacks the parameter and hands over to the worker, without touching any record. Timer id 7
// and handle 3 arrive as 0x700000003 and are posted as handle 3, timer 7.
void AnswerTimerFunc(uintptr_t param)
{
    CC_INFO("cms invite join timer callback");
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CMS_INVITE_JOIN_TIMER, static_cast<uint32_t>(param),
                                    static_cast<uint32_t>(param >> 32), 0, nullptr, 0);
}

void StartAnswerTimer(ConfBasic *record)
{
    // A record holds one timer id, so an earlier timer must be stopped before its id is
    // overwritten; otherwise nothing could stop it any more.
    confCtrlStopCmsInviteJoinTimer(record);
    uint32_t id = DRAV_CreateRelTimerM(AnswerTimerFunc, 1, "confCtrlStartCmsInviteJoinTimer");
    if (id == 0) {
        CC_ERR("solvane_DelayCreateIDOTimer fail");
        return;
    }
    // Stored before the timer is started, because the expiry message is honoured only when its id
    // matches the one in the record.
    record->confCtrlCmsInviteJoinTimer = id;
    const uint32_t ms = g_answerTimeMs.load() != 0 ? g_answerTimeMs.load() : INVITE_ANSWER_TIME_MS;
    uint32_t ret = DRAV_StartRelTimer(id, ms, (static_cast<uintptr_t>(id) << 32) | record->uiHandle);
    if (ret != 0) {
        CC_ERR("solvane_CmsInviteJoinTimer fail[%d]", static_cast<int>(ret));
    }
}

/* The leave reason of an invited participant from the server's code. */
uint32_t MappedResultCode(const Json::Value &code)
{
    int32_t n = 0;
    // The code is sent as text. Text that is not a number, and the number 0, both give 0 without
    // going through the mapping.
    if (GetJsonIntFromString(code, &n) != 0 || n == 0) {
        return 0;
    }
    return ConfCtrl_MapServerErrCode(static_cast<uint32_t>(n), CONFCTRL_SERVER_ERR_BASE);
}

/* The tests both passes run; false stops the pass. */
bool InviteResultUsable(const ConfBasic *record, const Json::Value &root, uint32_t *msgMode)
{
    // Both passes dereference the record after this check, without testing it again themselves.
    if (record == nullptr) {
        CC_ERR("pstConfBasic is null");
        return false;
    }
    const Json::Value &confId = GetJsonMember(root, "confID");
    if (!confId.isString()) {
        CC_ERR("confID is not string");
        return false;
    }
    // Results for another conference must not reach this record's participants.
    if (std::strcmp(GetJsonCStringValue(confId), record->confId) != 0) {
        CC_ERR("confID is wrong!");
        return false;
    }
    const Json::Value &mode = GetJsonMember(root, "msgMode");
    // The mode decides between replacing and adding, so a message without a readable one is
    // refused and no default is assumed.
    if (!mode.isUInt()) {
        CC_ERR("msgMode is not uint!");
        return false;
    }
    *msgMode = GetJsonUIntValue(mode, 0);
    if (!GetJsonMember(root, "data").isArray()) {
        CC_ERR("data is not array");
        return false;
    }
    return true;
}

}  // namespace

// Entry for pushes that belong to no conference record. Only INVITETOJOIN is meaningful here,
// either as a new invitation or as the hang-up of one; other types are logged and dropped.
void solvane_OnRecvInviteWithoutConf(InboundMsg *msg)
{
    if (msg == nullptr) {
        return;
    }
    CC_INFO("sequence:%s action:%s pcType:%s", msg->sequence.c_str(), msg->action.c_str(), msg->type.c_str());
    if (msg->type != "INVITETOJOIN") {
        CC_INFO("no conference bound, command %s dropped", msg->type.c_str());
        return;
    }
    if (!msg->hasData) {
        CC_ERR("root data is no string");
        return;
    }
    if (!msg->data.isObject()) {
        CC_ERR("json parse failed");
        return;
    }
    const uint32_t opt = OptTypeOf(msg->data);
    if (opt == kOptInvite) {
        solvaneOnProcessInviteToJoin(msg->data);
    } else if (opt == kOptHangUp) {
        solvaneOnProcessInviteHangup_NoConf(msg->data);
    } else {
        CC_ERR("opt type is not expected");
    }
}

void solvane_OnRecvConfCtrlWithoutConf(InboundMsg *msg)
{
    if (msg == nullptr) {
        return;
    }
    CC_INFO("sequence:%s action:%s pcType:%s", msg->sequence.c_str(), msg->action.c_str(), msg->type.c_str());
    // A reply still ends its command, for the command's conference when that
    // is still there; a hang-up that reaches none is reported as such.
    const bool reached = !msg->sequence.empty() && solvane_OnRecvConfCtrlUnbound(msg);
    // A message without a sequence number cannot be matched to a command, so a HANGUP of that kind
    // always counts as not reached and posts the event.
    if (msg->type == "HANGUP" && !reached) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT_NO_CONF, 0, 0, 0, nullptr, 0);
    }
}

// Same choice as in solvane_OnRecvInviteWithoutConf, but a hang-up is given the record, so it can
// end the conference directly without going through the application.
void solvane_OnInviteToJoinCmd(ConfBasic *record, const Json::Value &data)
{
    const uint32_t opt = OptTypeOf(data);
    if (opt == kOptInvite) {
        solvaneOnProcessInviteToJoin(data);
    } else if (opt == kOptHangUp) {
        solvaneOnProcessInviteHangup(record, data);
    } else {
        CC_ERR("opt type is not expected");
    }
}

void solvaneOnProcessInviteToJoin(const Json::Value &data)
{
    ConfCtrlIncomingInfo info;
    // Any result other than 1 means the parser has already dealt with the invitation, so nothing
    // is offered to the application.
    if (solvaneParseInviteJoinJson(data, &info) == 1) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING, 0, 0, 0, &info, sizeof(info));
    }
}

// Fills info and returns 1 when the invitation should be offered to the user. It returns 0 for a
// null info, for an invitation to the conference already in use, and while another conference is
// in use; in the last case the invitation has been refused by then, though info is still filled.
uint32_t solvaneParseInviteJoinJson(const Json::Value &data, ConfCtrlIncomingInfo *info)
{
    if (info == nullptr) {
        return 0;
    }
    (void)memset(info, 0, sizeof(*info));
    // Taken on entry, so that receiveTime reflects the arrival and not the time spent on sending a
    // refusal.
    const int64_t now = static_cast<int64_t>(DRAV_GetSystemTime() / 1000u);
    char confId[16] = {0};
    (void)CopyJsonCStringValue(confId, sizeof(confId), GetJsonMember(data, "conferenceID"));

    ConfBasic *used = solvane_GetUsedConfBasic();
    // An empty id never matches; otherwise an invitation without an id could be taken for a record
    // whose own id is still empty.
    if (used != nullptr && confId[0] != '\0' && std::strcmp(used->confId, confId) == 0) {
        // A conference that was not entered through an invitation declines this one automatically
        // and carries on. If the record itself came from an invitation, the push is a repeat and
        // is dropped without an answer.
        if (used->bCmsInviteJoin == 0) {
            (void)solvane_RejectConfWithoutDestroyBasicConf(used->uiHandle);
        }
        CC_ERR("already in this conf,return, isInviteToJoin = %d", static_cast<int>(used->bCmsInviteJoin));
        return 0;
    }
    CC_INFO("can not find confbasic by ConfId:%s", confId);
    uint32_t busy = 0;
    // Refused as busy, yet parsing goes on: a point-to-point invitation must still be reported at
    // the end, and that event needs the filled fields.
    if (used != nullptr) {
        (void)solvane_RejectConfByConfId(confId);
        CC_WARN("exist conf now, skip it!");
        busy = 1;
    }

    const Json::Value &p2p = GetJsonMember(data, "p2p");
    // Only a JSON true counts; a number 1 or a text reads as 0.
    info->p2p = p2p.isBool() && GetJsonBoolValue(p2p, false) ? 1u : 0u;
    info->mediaType = solvane_ConvMediaTypesToValue(GetJsonStdString(GetJsonMember(data, "mediaType")));
    info->cameraState = GetJsonIntValue(GetJsonMember(data, "cameraState"), 0);
    CC_INFO("stIncomingInfo.media_type:%u, isP2P: %d, cameraState: %d", info->mediaType, static_cast<int>(info->p2p),
            static_cast<int>(info->cameraState));
    // One row per text field, so that all of them are copied and counted for errors by the same
    // loop. A new text field needs only a new row.
    struct TextField {
        const char *key;
        char *dst;
        uint32_t size;
    };
    const TextField fields[] = {
        {"subject", info->subject, sizeof(info->subject)},
        {"conferenceID", info->conferenceID, sizeof(info->conferenceID)},
        {"inviteNumber", info->inviteNumber, sizeof(info->inviteNumber)},
        {"invitor", info->invitor, sizeof(info->invitor)},
        {"invitorAliasCN", info->invitorAliasCN, sizeof(info->invitorAliasCN)},
        {"invitorAliasEN", info->invitorAliasEN, sizeof(info->invitorAliasEN)},
        {"invitorExtendedField", info->invitorExtendedField, sizeof(info->invitorExtendedField)},
        {"vmrConferenceID", info->vmrConferenceID, sizeof(info->vmrConferenceID)},
        {"thirdAccount", info->thirdAccount, sizeof(info->thirdAccount)},
        {"scheduler", info->scheduler, sizeof(info->scheduler)},
        {"schedulerAliasCN", info->schedulerAliasCN, sizeof(info->schedulerAliasCN)},
        {"schedulerAliasEN", info->schedulerAliasEN, sizeof(info->schedulerAliasEN)},
        {"schedulerExtendedField", info->schedulerExtendedField, sizeof(info->schedulerExtendedField)},
        {"inviteUserId", info->inviteUserId, sizeof(info->inviteUserId)},
        {"corpId", info->corpId, sizeof(info->corpId)},
    };
    uint32_t failed = 0;
    for (const TextField &f : fields) {
        // Each failed field counts once whatever its error code; the invitation is not dropped for
        // it.
        failed += CopyJsonCStringValue(f.dst, f.size, GetJsonMember(data, f.key)) != 0 ? 1u : 0u;
    }
    info->immediatelyConfStartMode =
        GetJsonUIntValue(GetJsonMember(data, "immediatelyConfStartMode"), info->immediatelyConfStartMode);
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
    const char *mode = GetJsonCStringValue(GetJsonMember(data, "confMode"));
    // Case is ignored: "rtc" gives 1, "RTC2" gives 5, and a missing or different text gives 0.
    // solvane_ProcessInviteJoinConf branches on these values.
    info->confMode = strcasecmp(mode, "RTC") == 0 ? kConfModeRtc : (strcasecmp(mode, "RTC2") == 0 ? kConfModeRtc2 : 0);
    info->receiveTime = now;
    // The user never sees this invitation as an incoming one, so a point-to-point call refused as
    // busy is reported through its own event.
    if (busy != 0 && info->p2p != 0) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SEND_P2P_CONF_RECORD_NOTIFY, 0, 0, 0, info, sizeof(*info));
    }
    return busy != 0 ? 0u : 1u;
}

void solvaneOnProcessInviteHangup(ConfBasic *record, const Json::Value &data)
{
    if (record == nullptr) {
        solvaneOnProcessInviteHangup_NoConf(data);
        return;
    }
    const Json::Value &confId = GetJsonMember(data, "conferenceID");
    // Only the hang-up of this conference's own invitation ends it.
    if (!confId.isString()) {
        CC_ERR("No conferenceID in msg");
        return;
    }
    if (std::strcmp(GetJsonCStringValue(confId), record->confId) != 0) {
        CC_ERR("The confbasic conference id [%s] is not same as [%s]", record->confId, GetJsonCStringValue(confId));
        return;
    }
    // Once the user has joined, a late hang-up of the invitation must not tear down the running
    // conference.
    if (record->bJoinConfNotified != 0) {
        CC_WARN("Has already join in conf : %s", record->confId);
        return;
    }
    const int32_t endCallType = GetJsonIntValue(GetJsonMember(data, "endCallType"), 0);
    // An endCallType of 1 means the inviter cancelled; any other value, or none, is reported as a
    // timeout. Posting comes first because the next call destroys the record.
    PostInviteEnd(record, endCallType == 1 ? INVITE_END_PEER_CANCEL : INVITE_END_TIMEOUT);
    (void)solvane_DestoryConfBasic(record->uiHandle);
}

// With no record to end, the hang-up is passed on as an event. The body is the same struct that
// ProcProcessInviteHangupInfo accepts, where the record is looked up by conference id.
void solvaneOnProcessInviteHangup_NoConf(const Json::Value &data)
{
    const Json::Value &confId = GetJsonMember(data, "conferenceID");
    if (!confId.isString()) {
        CC_ERR("No conferenceID in msg");
        return;
    }
    CONFCTRL_S_INVITE_HANGUP_INFO info;
    (void)memset(&info, 0, sizeof(info));
    // A failed copy is only logged and the event is still posted.
    if (CopyJsonCStringValue(info.conferenceID, sizeof(info.conferenceID), confId) != 0) {
        CC_ERR("secure func return failed: %d", 1);
    }
    info.endCallType = GetJsonIntValue(GetJsonMember(data, "endCallType"), 0);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INVITE_HANGUP_INFO, 0, 0, 0, &info, sizeof(info));
}

// Sends one answer, be it acceptance or refusal, and returns the send result, or 1 for a null id.
// It needs no conference record, since the id is all the command uses.
uint32_t solvane_AnswerInvite(const char *confId, uint32_t optType, uint32_t autoDecline)
{
    if (confId == nullptr) {
        CC_ERR("confId is null");
        return 1;
    }
    AnswerCtx ctx{confId, optType, autoDecline};
    CmdArgs args{};
    args.ctx = &ctx;
    return solvane_SendCmd(&kAnswerRow, &args);
}

// Acts on the application's decision. RTC modes tell the server the outcome and run an answer
// timer; mode 0 sends nothing and only creates a record on acceptance. Other modes give a
// parameter error. A result of 0 covers a completed refusal as well as an acceptance.
uint32_t solvane_ProcessInviteJoinConf(const ConfCtrlIncomingInfo *info, uint32_t isAccept, uint32_t endParam)
{
    if (info == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    char confId[16] = {0};
    (void)strncpy_s(confId, sizeof(confId), info->conferenceID, strnlen(info->conferenceID, sizeof(confId) - 1));
    CC_INFO("isAccept invite: %d, conf_server_type: %d", static_cast<int>(isAccept), static_cast<int>(info->confMode));
    if (info->confMode == kConfModeRtc || info->confMode == kConfModeRtc2) {
        // Tested before the check for any conference in use: a second decision about the same
        // conference must not send the server a busy refusal for it.
        if (solvane_GetConfBasicByConfId(confId) != nullptr) {
            CC_ERR("already in another conf.");
            return CONFCTRL_ERR_INVITE_RECORD;
        }
        if (solvane_GetUsedConfBasic() != nullptr) {
            (void)solvane_RejectConfByConfId(confId);
            CC_WARN("exist conf now, skip it!");
            return CONFCTRL_ERR_INVITE_RECORD;
        }
        ConfBasic *record = solvane_CreateConfBasic(1);
        if (record == nullptr) {
            CC_ERR("solvane_CreateConfBasic failed");
            return CONFCTRL_ERR_INVITE_RECORD;
        }
        // The record made just above serves no further purpose after a refusal, so it is destroyed
        // straight away.
        if (isAccept == 0) {
            Refuse(confId, RefusalCode(INVITE_ANSWER_BUSY), 0);
            (void)solvane_DestoryConfBasic(record->uiHandle);
            return 0;
        }
        // Flag and id are set before the event and the timer. The flag marks repeated invitations
        // as duplicates, and the id is what a later timeout or rejection answers with.
        record->bCmsInviteJoin = 1;
        (void)strcpy_s(record->confId, sizeof(record->confId), confId);
        CC_INFO("stIncomingInfo.media_type:%u, conf_server_type:%d", info->mediaType, static_cast<int>(info->confMode));
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_INCOMING_IND, record->uiHandle, 0, 0, info, sizeof(*info));
        // The timer limits how long the record may wait for the user to join; on expiry the worker
        // posts the end event, refuses the invitation and destroys the record.
        StartAnswerTimer(record);
        (void)solvane_AnswerInvite(confId, INVITE_ANSWER_TAKEN, 0);
        return 0;
    }
    if (info->confMode == 0) {
        // The server expects nothing from this path, so a refusal leaves no trace here: no answer,
        // no record and no event.
        if (isAccept == 0) {
            return 0;
        }
        if (solvane_GetConfBasicByConfId(confId) != nullptr) {
            // Accepted, but the conference has its record already: refused,
            // as for an RTC invitation.
            CC_ERR("already in another conf.");
            return CONFCTRL_ERR_INVITE_RECORD;
        }
        ConfBasic *record = solvane_CreateConfBasic(0);
        if (record == nullptr) {
            return CONFCTRL_ERR_INVITE_RECORD;
        }
        record->bCmsInviteJoin = 1;
        // Kept so that the end event can hand the application back its own parameter. It has to be
        // stored before anything can end the record.
        record->endIndParam = endParam;
        CC_INFO("stIncomingInfo.media_type:%u", info->mediaType);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_INCOMING_IND, record->uiHandle, endParam, 0, info,
                                     sizeof(*info));
        return 0;
    }
    CC_ERR("conf_server_type: %d", static_cast<int>(info->confMode));
    return CONFCTRL_ERR_PARAM;
}

// Refuses the invitation of an existing record. Only RTC records stop a timer and answer the
// server; for others the call does no more than destroy the record, if asked to.
uint32_t solvane_RejectConf(uint32_t handle, uint32_t needDestroy, uint32_t code)
{
    CC_INFO("needDestroy: %u ,uiHandle: %u", needDestroy, handle);
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (record->bIsRtc != 0) {
        // Stopped first, so that the timer does not refuse the same invitation a second time. When
        // the timer itself led here, this clears up after it.
        confCtrlStopCmsInviteJoinTimer(record);
        Refuse(record->confId, RefusalCode(code), 0);
    }
    // Last, because Refuse still reads the conference id from the record.
    if (needDestroy != 0) {
        (void)solvane_DestoryConfBasic(handle);
    }
    return 0;
}

uint32_t solvane_RejectConfByConfId(const char *confId)
{
    // This refusal is meant for an invitation that arrives while another conference is running;
    // with none in use nothing is sent and 1 is returned.
    if (solvane_GetUsedConfBasic() == nullptr) {
        CC_ERR("no used confbasic");
        return 1;
    }
    // The conference in use keeps its own answer timer: this refusal is
    // about the other invitation only.
    Refuse(confId != nullptr ? confId : "", RefusalCode(INVITE_ANSWER_BUSY), 0);
    return 0;
}

// Declines a repeated invitation to the conference already in use. It differs from
// solvane_RejectConf in marking the answer as automatic and in always keeping the record.
uint32_t solvane_RejectConfWithoutDestroyBasicConf(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    confCtrlStopCmsInviteJoinTimer(record);
    Refuse(record->confId, RefusalCode(INVITE_ANSWER_BUSY), 1);
    return 0;
}

// Merely confirms that the record still exists. No answer is sent and no state changes, so the
// answer timer is left as it is.
uint32_t solvane_AcceptConf(uint32_t handle)
{
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    return 0;
}

void solvane_CloseAutoHangUp(uint32_t value)
{
    // Stays in force for all later refusals until it is set again; answers already sent are not
    // affected.
    g_closeAutoHangUp = value;
}

uint32_t solvane_CmsInviteJoinTimer(uint32_t handle, uint32_t timerId)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (record->bIsRtc == 0) {
        CC_ERR("bIsRtc false");
        return CONFCTRL_ERR_PARAM;
    }
    // If timer 7 has expired but was stopped while its message waited, the record holds another id
    // or none, and the message is ignored. Without this test a user who had just joined would be
    // thrown out.
    if (timerId == 0 || record->confCtrlCmsInviteJoinTimer != timerId) {
        // Stopped after it fired: the invitation was answered meanwhile.
        CC_INFO("answer timer %u already stopped, handle:%u", timerId, handle);
        return 0;
    }
    // The end event needs the record, which the rejection destroys. The timeout code still passes
    // through RefusalCode, so the server may be told "rejected" while the application is told of a
    // timeout.
    PostInviteEnd(record, INVITE_END_TIMEOUT);
    return solvane_RejectConf(handle, 1, INVITE_ANSWER_TIMEOUT);
}

// Ends the record named by a hang-up that had arrived without one. It returns 1 when no record
// matches, for instance because the conference has already ended.
uint32_t solvane_ProcessInviteHangupInfo(const CONFCTRL_S_INVITE_HANGUP_INFO *info)
{
    if (info == nullptr) {
        CC_ERR("inviteHangupInfo is null");
        return 1;
    }
    char confId[16] = {0};
    (void)strncpy_s(confId, sizeof(confId), info->conferenceID, strnlen(info->conferenceID, sizeof(confId) - 1));
    CC_INFO("conf id: %s, end call type: %d", confId, static_cast<int>(info->endCallType));
    ConfBasic *record = solvane_GetConfBasicByConfId(confId);
    if (record == nullptr) {
        CC_ERR("pstConfBasic is not found");
        return 1;
    }
    PostInviteEnd(record, info->endCallType == 1 ? INVITE_END_PEER_CANCEL : INVITE_END_TIMEOUT);
    (void)solvane_DestoryConfBasic(record->uiHandle);
    return 0;
}

void solvane_OnRecvInviteResultNotify(ConfBasic *record, InboundMsg *msg)
{
    if (msg == nullptr) {
        return;
    }
    // Two independent passes over one message: the first updates the participant list, the second
    // reports to the application. A repeated full list that the second pass skips has therefore
    // still refreshed the participants.
    solvane_PrpcessInviteResultNotifyInfo(record, msg->root);
    solvane_OnRecvInviteResultNotifyInfo(record, msg->root);
}

void solvane_PrpcessInviteResultNotifyInfo(ConfBasic *record, const Json::Value &root)
{
    uint32_t msgMode = 0;
    if (!InviteResultUsable(record, root, &msgMode)) {
        return;
    }
    const Json::Value &items = GetJsonMember(root, "data");
    const Json::ArrayIndex n = GetJsonArraySize(items);
    if (n == 0) {
        return;
    }
    ParticipantManager &pm = ParticipantManager::GetInstance();
    // Mode 0 is a full list, so results of numbers it no longer names are forgotten first; other
    // modes add to or overwrite single numbers. An empty list has returned above and clears
    // nothing.
    if (msgMode == 0) {
        pm.ClearNameValue();
    }
    uint32_t failed = 0;
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = GetJsonArrayItem(items, i);
        const Json::Value &number = GetJsonMember(item, "callNumber");
        const Json::Value &code = GetJsonMember(item, "resultCode");
        if (!number.isString() || !code.isString()) {
            continue;
        }
        char callNumber[129] = {0};
        // An item whose number cannot be copied is skipped, so that no result is stored under a
        // damaged key.
        if (CopyJsonCStringValue(callNumber, sizeof(callNumber), number) != 0) {
            ++failed;
            continue;
        }
        // Two conversions follow each other: the server's text becomes a mapped error code, which
        // is then turned into the invite result kept for the number.
        pm.SetNameValue(callNumber, solvane_ConvInviteResultCode(MappedResultCode(code)));
    }
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
    // The status is published only when the merge reports a change, which spares the application
    // an update that brings nothing new.
    if (pm.MergeParticipantState(record) != 0) {
        (void)solvan_PublishConfStatus(record->uiHandle, 1);
    }
}

void solvane_OnRecvInviteResultNotifyInfo(ConfBasic *record, const Json::Value &root)
{
    uint32_t msgMode = 0;
    if (!InviteResultUsable(record, root, &msgMode)) {
        return;
    }
    // A full list is reported only if no usable message came before it. The flag is set below for
    // every mode, so an incremental message also uses up the chance; incremental ones themselves
    // are never held back.
    if (msgMode == 0 && record->bHasProcFullInviteResult != 0) {
        CC_WARN("has proced");
        return;
    }
    record->bHasProcFullInviteResult = 1;
    CONFCTRL_S_INVITE_RESULT_LIST list;
    (void)memset(&list, 0, sizeof(list));
    DealRecvInviteResult(GetJsonMember(root, "data"), &list, msgMode == 0 ? 1u : 0u);
    CC_INFO("resultList.attendeeSize=%d", static_cast<int>(list.count));
    if (list.items == nullptr) {
        return;
    }
    // An allocated but empty list is released here. A filled one is not freed after posting,
    // because the event carries the pointer to its items.
    if (list.count == 0) {
        DRAV_MemFreeD(list.items);
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT, 0, 0, 0, &list, sizeof(list));
}

uint32_t ProcAnswerInviteJoinConf(uint32_t isAccept, uint32_t endParam, uint32_t, void *body, uint32_t len)
{
    // The length is checked before the copy, so a short body is refused and never read past its
    // end.
    if (body == nullptr || len < sizeof(ConfCtrlIncomingInfo)) {
        CC_ERR("body is null");
        return CONFCTRL_ERR_PARAM;
    }
    ConfCtrlIncomingInfo info;
    (void)memcpy(&info, body, sizeof(info));
    return solvane_ProcessInviteJoinConf(&info, isAccept, endParam);
}

uint32_t ProcRejectConf(uint32_t handle, uint32_t needDestroy, uint32_t, void *, uint32_t)
{
    // The application's own refusal already uses the reject code, so the setting of
    // solvane_CloseAutoHangUp makes no difference to it.
    return solvane_RejectConf(handle, needDestroy, INVITE_ANSWER_REJECT);
}

uint32_t ProcAcceptConf(uint32_t handle, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_AcceptConf(handle);
}

uint32_t ProcCloseAutoHangUp(uint32_t value, uint32_t, uint32_t, void *, uint32_t)
{
    solvane_CloseAutoHangUp(value);
    return 0;
}

uint32_t ProcProcessInviteHangupInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    if (body == nullptr || len < sizeof(CONFCTRL_S_INVITE_HANGUP_INFO)) {
        // A missing or short body is passed on as null, so that the handler logs it and returns
        // its own failure value 1.
        return solvane_ProcessInviteHangupInfo(nullptr);
    }
    CONFCTRL_S_INVITE_HANGUP_INFO info;
    (void)memcpy(&info, body, sizeof(info));
    return solvane_ProcessInviteHangupInfo(&info);
}

// Receives the values in the order AnswerTimerFunc posts them: handle first, then timer id.
uint32_t ProcCmsInviteJoinTimer(uint32_t handle, uint32_t timerId, uint32_t, void *, uint32_t)
{
    return solvane_CmsInviteJoinTimer(handle, timerId);
}

void solvane_SetInviteAnswerTimeForTest(uint32_t ms)
{
    g_answerTimeMs.store(ms);
}

void solvane_ResetInviteForTest(void)
{
    // Resets only the two settings of this module; conference records and their running timers are
    // left alone.
    g_closeAutoHangUp = 0;
    g_answerTimeMs.store(0);
}
