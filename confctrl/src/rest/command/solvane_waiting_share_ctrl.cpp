/*
 * Sends the commands for the waiting room, the audience, screen sharing and projection into a
 * conference. The Proc handlers at the end unpack a worker message, with p1 as the conference
 * handle, and call the matching solvane_ function. Commands with at most one value go through
 * solvane_SendValueCmd and a row of kValueRows; the others fill CmdArgs themselves and use a row
 * of kRows, whose builder writes the data. Builders get their input through args.ctx, which points
 * at the caller's locals or parameters, so these must stay alive until solvane_SendCmd returns.
 */
#include "solvane_waiting_share_ctrl.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_log.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_settings_link.h"
#include "solvane_value_cmd.h"
#include "wss_opr_type.h"

namespace {

constexpr uint32_t T10 = CMD_TIMEOUT_DEFAULT;

// Input of BuildAdmit. pid is borrowed from the caller of solvane_AllowWaitingAttendeeEnter, not
// copied.
struct AdmitCtx {
    const char *pid;
    bool allowAll;
    bool currentMeetingAllow;
};

/* Built in place: the id is sent as given, unchecked, and only when set. */
uint32_t BuildAdmit(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *c = static_cast<const AdmitCtx *>(args->ctx);
    (*data)["conferenceID"] = record->confId;
    (*data)["confToken"] = std::string("Basic ") + SolvaneFieldText(record->confToken);
    if (c->pid != nullptr && c->pid[0] != '\0') {
        (*data)["participantID"] = c->pid;
    }
    (*data)["allowAll"] = c->allowAll;
    (*data)["currentMeetingAllow"] = c->currentMeetingAllow;
    return 0;
}

// Reads attendees[0] to attendees[count - 1] without checks of its own;
// solvane_RemoveWaitingAttendee has already refused a null or empty list.
uint32_t BuildRemoveWaiting(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *req = static_cast<const CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM *>(args->ctx);
    Json::Value list(Json::arrayValue);
    for (uint32_t i = 0; i < req->count; ++i) {
        const CONFCTRL_S_WAITING_ATTENDEE_ITEM &it = req->attendees[i];
        Json::Value item(Json::objectValue);
        item["number"] = SolvaneFieldText(it.number);
        item["participantID"] = SolvaneFieldText(it.participantID);
        list.append(item);
    }
    (*data)["bulkDelAttendInfo"] = list;
    return 0;
}

/* ctx: the reject reason, or null for an acceptance. */
uint32_t BuildAnswerShare(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *reason = static_cast<const uint32_t *>(args->ctx);
    // The pointer, not the number behind it, decides the answer: null gives share 3 with reason 0,
    // while a pointer to 0 is still a rejection and gives share 2 with reason 0.
    if (reason == nullptr) {
        (*data)["share"] = Json::Value(3);
        (*data)["rejectReason"] = Json::Value(0);
    } else {
        (*data)["share"] = Json::Value(2);
        (*data)["rejectReason"] = Json::Value(static_cast<Json::UInt>(*reason));
    }
    return 0;
}

// Serves both lock rows, which therefore differ only in command word and operation type. Both
// numbers go out as given, not folded to 0 or 1.
uint32_t BuildLockShare(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["lockSharing"] = Json::Value(static_cast<Json::UInt>(args->param1));
    (*data)["cancelCurrentShare"] = Json::Value(static_cast<Json::UInt>(args->param2));
    return 0;
}

/* ctx: the plain user token, sent without "Basic ". */
uint32_t BuildProjection(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // Must come before the new confToken is assigned below: the assignment alone would release the
    // old string with its text still in memory.
    WipeJsonString(GetJsonMember(*data, "confToken"));
    (*data)["conferenceID"] = record->confId;
    (*data)["confToken"] = static_cast<const char *>(args->ctx);
    (*data)["immediatelyConfStartMode"] = Json::Value(0);
    return 0;
}

// Index into kRows, so an id and its row must be added or moved together. A row left out at the
// end would still compile, as a zero-filled entry without command word or builder.
enum WaitingShareRowId : uint32_t {
    ROW_ADMIT = 0,
    ROW_REMOVE_WAITING,
    ROW_ANSWER_SHARE,
    ROW_LOCK_SHARE,
    ROW_LOCK_SHARE_EX,
    ROW_PROJECTION,
    ROW_COUNT
};

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = WaitingShareRowId. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(ALLOWWAITINGPARTICIPANT), "ConfControl", WSS_OPR_ALLOWWAITINGPARTICIPANT, T10, 0, CMD_DATA_EMPTY,
     BuildAdmit, 0},
    {WSS_OPR_WORD(BATCHDELETEATTENDEE_WAITING), "ConfControl", WSS_OPR_BATCHDELETEATTENDEE_WAITING, T10, 0,
     CMD_DATA_CONF, BuildRemoveWaiting, 0},
    {"ANSWER_SHARE", "ConfControl", WSS_OPR_ANSWERSHARE, T10, 0, CMD_DATA_CONF, BuildAnswerShare, 0},
    {WSS_OPR_WORD(LOCKSHARING), "ConfControl", WSS_OPR_LOCKSHARING, T10, 0, CMD_DATA_CONF, BuildLockShare, 0},
    {WSS_OPR_WORD(LOCKSHARING_EX), "ConfControl", WSS_OPR_LOCKSHARING_EX, T10, 0, CMD_DATA_CONF, BuildLockShare, 0},
    {WSS_OPR_WORD(PROJECTIONTOCONF), "ConfControl", WSS_OPR_PROJECTIONTOCONF, T10, 0, CMD_DATA_CONF, BuildProjection,
     0},
};

// Wire form of the V_FREE_SHARE value: 1 stays 1, and any other number, such as 2, becomes 0.
uint32_t OneIfOne(uint32_t v) { return v == 1 ? 1u : 0u; }

// Index into kValueRows, with the same need to keep both orders equal. The participant column of a
// row decides whether the pid argument matters for the data: VC_PID_TARGET rows take it from the
// caller, VC_PID_SELF rows take the own id from the record.
enum WaitingShareValueId : uint32_t {
    V_MOVE_TO_WAITING = 0,
    V_OPEN_WAITING,
    V_CALL_IN,
    V_AUDIENCE_JOIN,
    V_AUDIENCE_SPEAK,
    // Its row pairs the HANGUP command word with the operation type WSS_OPR_REMOVEAUDIENCE, so the
    // two columns must not be assumed to match.
    V_REMOVE_AUDIENCE,
    V_INVITE_SHARE,
    V_FREE_SHARE,
    V_COUNT
};

/* Columns: the frame's row; the participant of the data; value key, kind
 * and wire form; what the record keeps (see ValueCmd). Index =
 * WaitingShareValueId. */
const ValueCmd kValueRows[V_COUNT] = {
    {{WSS_OPR_WORD(MOVETOWAITINGROOM), "ConfControl", WSS_OPR_MOVETOWAITINGROOM, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_TARGET, nullptr, VC_KIND_NONE, nullptr, VC_REC_TEXT_PID},
    {{WSS_OPR_WORD(WAITINGROOM), "ConfControl", WSS_OPR_WAITINGROOM, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_SELF,
     "enableWaitingRoom", VC_KIND_BOOL, nullptr, VC_REC_PARAM1 | VC_REC_TEXT_SELF},
    {{WSS_OPR_WORD(CALLINRESTRICTION), "ConfControl", WSS_OPR_CALLINRESTRICTION, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_SELF, "callInRestriction", VC_KIND_INT, nullptr, VC_REC_PARAM1 | VC_REC_TEXT_SELF},
    {{WSS_OPR_WORD(ALLOWAUDIENCE), "ConfControl", WSS_OPR_ALLOWAUDIENCE, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_NONE, "allowAudience", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(AUDIENCESPEAKABLE), "ConfControl", WSS_OPR_AUDIENCESPEAKABLE, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_TARGET, "speakable", VC_KIND_UINT, nullptr, VC_REC_PARAM1 | VC_REC_TEXT_PID},
    {{WSS_OPR_WORD(HANGUP), "ConfControl", WSS_OPR_REMOVEAUDIENCE, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_TARGET,
     nullptr, VC_KIND_NONE, nullptr, VC_REC_TEXT_PID},
    {{"INVITE_SHARE", "ConfControl", WSS_OPR_INVITESHARE, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_TARGET, "share",
     VC_KIND_UINT, nullptr, VC_REC_PARAM1 | VC_REC_TEXT_PID},
    {{WSS_OPR_WORD(FREESHARE), "ConfControl", WSS_OPR_FREESHARE, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_NONE,
     "freeShare", VC_KIND_INT, OneIfOne, VC_REC_PARAM1},
};

// Logs a miss and returns null, which the callers here turn into CONFCTRL_ERR_NO_CONF.
ConfBasic *Record(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
    }
    return record;
}

}  // namespace

// Admits one attendee or all of them. pid may be null or empty; BuildAdmit then leaves
// participantID out of the data.
uint32_t solvane_AllowWaitingAttendeeEnter(uint32_t handle, uint32_t allowAll, uint32_t currentMeetingAllow,
                                           const char *pid)
{
    if (Record(handle) == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    const uint32_t all = allowAll != 0 ? 1u : 0u;
    const uint32_t current = currentMeetingAllow != 0 ? 1u : 0u;
    AdmitCtx ctx{pid, all != 0, current != 0};
    CmdArgs args{};
    args.handle = handle;
    // Packs both flags into the one number the record keeps: allowAll alone gives 2,
    // currentMeetingAllow alone 1, both 3. This works because each was folded to 0 or 1 above; an
    // unfolded 5 would blur the two.
    args.param1 = all * 2u + current;
    // The id goes into text and not into args.pid, in keeping with BuildAdmit sending it
    // unchecked.
    args.text = pid;
    args.ctx = &ctx;
    return solvane_SendCmd(&kRows[ROW_ADMIT], &args);
}

// Besides returning the code, posts the result event itself when the conference or the participant
// is unknown, since no reply will come for a command that was not sent. Other codes are only
// returned.
uint32_t solvane_MoveToWaitingRoom(uint32_t handle, const char *pid)
{
    uint32_t ret = solvane_SendValueCmd(&kValueRows[V_MOVE_TO_WAITING], handle, 0, pid);
    if (ret == CONFCTRL_ERR_NO_CONF || ret == CONFCTRL_ERR_PARTICIPANT) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_RESULT, 0, ret, 0, nullptr, 0);
    }
    return ret;
}

// Any nonzero enable goes out as true, while the record keeps the number as given. No pid is
// needed because the row uses the own id.
uint32_t solvane_OpenWaitingRoom(uint32_t handle, uint32_t enable)
{
    return solvane_SendValueCmd(&kValueRows[V_OPEN_WAITING], handle, enable, nullptr);
}

// The restriction is passed through without a range check and written as a signed number.
uint32_t solvane_SetCallInRestriction(uint32_t handle, uint32_t restriction)
{
    return solvane_SendValueCmd(&kValueRows[V_CALL_IN], handle, restriction, nullptr);
}

// An empty list is refused before anything is built. The caller's userParam travels as param1, and
// the conference lookup is left to the frame.
uint32_t solvane_RemoveWaitingAttendee(uint32_t handle, const CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM *req)
{
    if (req == nullptr || req->count == 0 || req->attendees == nullptr) {
        CC_ERR("uiNumOfWaiting is 0");
        return CONFCTRL_ERR_PARAM;
    }
    CmdArgs args{};
    args.handle = handle;
    args.param1 = req->userParam;
    args.ctx = req;
    return solvane_SendCmd(&kRows[ROW_REMOVE_WAITING], &args);
}

uint32_t solvane_AllowAudienceJoin(uint32_t handle, uint32_t allow)
{
    return solvane_SendValueCmd(&kValueRows[V_AUDIENCE_JOIN], handle, allow, nullptr);
}

uint32_t solvane_AllowAudienceSpeak(uint32_t handle, const char *pid, uint32_t speakable)
{
    return solvane_SendValueCmd(&kValueRows[V_AUDIENCE_SPEAK], handle, speakable, pid);
}

// The 0 is a filler: the row has no key and does not set VC_REC_PARAM1, so the number reaches
// neither the data nor the record.
uint32_t solvane_RemoveAudience(uint32_t handle, const char *pid)
{
    return solvane_SendValueCmd(&kValueRows[V_REMOVE_AUDIENCE], handle, 0, pid);
}

// The share number goes out as given, under the same "share" key that BuildAnswerShare fills with
// 2 or 3.
uint32_t solvane_CmsInviteShare(uint32_t handle, uint32_t share, const char *pid)
{
    return solvane_SendValueCmd(&kValueRows[V_INVITE_SHARE], handle, share, pid);
}

// The record is fetched first because the own participant id is needed twice: as the participant
// of the data and as the text kept with the request.
uint32_t solvane_CMSAnswerShare(uint32_t handle, uint32_t accept, uint32_t rejectReason)
{
    const ConfBasic *record = Record(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = handle;
    args.pid = record->participantId;
    args.param1 = accept;
    args.text = record->participantId;
    // An acceptance drops the reason: accept 1 with rejectReason 7 sends reason 0. The address is
    // that of this function's own parameter, valid until it returns.
    args.ctx = accept != 0 ? nullptr : &rejectReason;
    return solvane_SendCmd(&kRows[ROW_ANSWER_SHARE], &args);
}

// param1 and param2 are also the input of BuildLockShare, so swapping them here would swap
// lockSharing and cancelCurrentShare in the data.
uint32_t solvane_LockShare(uint32_t handle, uint32_t lockSharing, uint32_t cancelCurrentShare, uint32_t isLockShareEx)
{
    CmdArgs args{};
    args.handle = handle;
    args.param1 = lockSharing;
    args.param2 = cancelCurrentShare;
    return solvane_SendCmd(&kRows[isLockShareEx != 0 ? ROW_LOCK_SHARE_EX : ROW_LOCK_SHARE], &args);
}

// OneIfOne folds only what is sent; a direct call with 2 sends 0 but keeps 2 as param1.
uint32_t solvane_ModifyInterruptSharePermission(uint32_t handle, uint32_t freeShare)
{
    return solvane_SendValueCmd(&kValueRows[V_FREE_SHARE], handle, freeShare, nullptr);
}

uint32_t solvane_SwitchProjectionToConf(uint32_t handle)
{
    // Checked before the token is fetched, so without a conference no token is copied or
    // registered as a sensitive word.
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    std::string token = solvane_GetAuthToken();
    // Sent bare, not behind "Basic ": no masking rule of the link's trace
    // knows it, so it is made a secret of every line before it goes out.
    AddSensitiveWord(token.c_str(), MAV_SENSITIVE_SECRET);
    CmdArgs args{};
    args.handle = handle;
    // Points into token, so the string must stay unchanged until solvane_SendCmd has returned;
    // that is why it is overwritten only afterwards.
    args.ctx = token.c_str();
    uint32_t ret = solvane_SendCmd(&kRows[ROW_PROJECTION], &args);
    // Runs whatever the send returned, so this copy of the token is cleared on failure too.
    std::fill(token.begin(), token.end(), '\0');
    return ret;
}

// ---- worker handlers

uint32_t ProcModifyInterruptSharePermission(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    // Folds before the call, so here the record also keeps 0 or 1: a p2 of 2 arrives as 0.
    return solvane_ModifyInterruptSharePermission(p1, p2 == 1 ? 1u : 0u);
}

// The three numbers are taken by the handle, lockSharing and cancelCurrentShare, so the choice of
// the extended command travels as the first body byte; any nonzero value picks ROW_LOCK_SHARE_EX.
uint32_t ProcLockShare(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < 1) {
        return CONFCTRL_ERR_PARAM;
    }
    return solvane_LockShare(p1, p2, p3, *static_cast<const uint8_t *>(body));
}

uint32_t ProcAllowAudienceSpeak(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    // The value comes after the id here, unlike in solvane_CmsInviteShare, which takes the value
    // first.
    return solvane_AllowAudienceSpeak(p1, pid, p2);
}

uint32_t ProcAllowAudienceJoin(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_AllowAudienceJoin(p1, p2);
}

uint32_t ProcRemoveAudience(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_RemoveAudience(p1, pid);
}

uint32_t ProcInviteShare(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_CmsInviteShare(p1, p2, pid);
}

// p3, the reject reason, has an effect only when p2 is 0.
uint32_t ProcAnswerShare(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    return solvane_CMSAnswerShare(p1, p2, p3);
}

// A body is required even when everyone is admitted. A single zero byte is enough: it passes as an
// empty id, which BuildAdmit leaves out.
uint32_t ProcAllowWaitingAttendeeEnter(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_AllowWaitingAttendeeEnter(p1, p2, p3, pid);
}

// A body without ended text returns CONFCTRL_ERR_PARAM from the macro, before
// solvane_MoveToWaitingRoom and its event are reached.
uint32_t ProcMoveToWaitingRoom(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_MoveToWaitingRoom(p1, pid);
}

uint32_t ProcOpenWaitingRoom(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_OpenWaitingRoom(p1, p2);
}

uint32_t ProcSetCallInRestriction(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetCallInRestriction(p1, p2);
}

// Copies the struct out, so the body need not be aligned for it. The copy is shallow: attendees
// still points at the sender's array, which must stay valid until the send returns.
uint32_t ProcRemoveWaitingAttendee(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM)) {
        return CONFCTRL_ERR_PARAM;
    }
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM req;
    (void)memcpy(&req, body, sizeof(req));
    return solvane_RemoveWaitingAttendee(p1, &req);
}

uint32_t ProcSwitchProjectionToConf(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_SwitchProjectionToConf(p1);
}
