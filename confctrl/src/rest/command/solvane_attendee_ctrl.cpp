/*
 * Carries out attendee requests for a conference. Apart from the watched-video request, each ends
 * as one command: a worker handler takes its arguments from the message body and calls a public
 * function, which picks a row of kRows or kValueRows and hands it to solvane_SendCmd or
 * solvane_SendValueCmd. A kRows row names the builder that fills the JSON data from CmdArgs. The
 * ctx pointer in CmdArgs is borrowed, often from the caller's stack, so it holds only while the
 * send call runs. The watched-video request sends nothing: it looks sites up among the known
 * participants, posts a local event and may leave the request in the conference record for a later
 * replay.
 */
#include "solvane_attendee_ctrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "confctrl_log.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_basic.h"
#include "solvane_enum_text.h"
#include "solvane_value_cmd.h"
#include "wss_opr_type.h"

namespace {

// Time-out of every row below except PRESCREEN, which has 0 there.
constexpr uint32_t T10 = CMD_TIMEOUT_DEFAULT;

/* ctx: the invitation list. */
uint32_t BuildInvite(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // solvane_AddAttendee has already refused a null list, a null array and a count of 0, so the
    // builder reads them unchecked.
    const auto *list = static_cast<const CONFCTRL_S_ADD_ATTENDEE_PARAM *>(args->ctx);
    Json::Value attendees(Json::arrayValue);
    for (uint32_t i = 0; i < list->count; ++i) {
        const CONFCTRL_S_ATTENDEE &a = list->attendees[i];
        Json::Value item(Json::objectValue);
        // Both fields must be set to identify an attendee by third-party account. With only one of
        // them the entry takes the other branch, and neither appId nor corpId is sent.
        if (a.appId[0] != '\0' && a.thirdAccount[0] != '\0') {
            item["appId"] = SolvaneFieldText(a.appId);
            item["accountId"] = SolvaneFieldText(a.thirdAccount);
            item["corpId"] = SolvaneFieldText(a.corpId);
            // Both values are registered as sensitive words before the log line that prints them.
            // Keep this order.
            AddSensitiveWord(SolvaneFieldText(a.appId).c_str(), MAV_SENSITIVE_NUMBER);
            AddSensitiveWord(SolvaneFieldText(a.thirdAccount).c_str(), MAV_SENSITIVE_ACCOUNT);
            CC_LOG_PRIV(MAV_LOG_INFO, "pstAttendee[i].app_id:%s  pstAttendee[i].third_account:%s, corp id: %s ",
                        SolvaneFieldText(a.appId).c_str(), SolvaneFieldText(a.thirdAccount).c_str(),
                        SolvaneFieldText(a.corpId).c_str());
        } else {
            // accountId and userUUID are left out of the item when empty, while phone, role, type
            // and the rest of this branch are written even when they hold nothing.
            if (a.accountId[0] != '\0') {
                item["accountId"] = SolvaneFieldText(a.accountId);
            }
            if (a.userUUID[0] != '\0') {
                item["userUUID"] = SolvaneFieldText(a.userUUID);
            }
            item["phone"] = SolvaneFieldText(a.number);
            item["isMute"] = Json::Value(static_cast<Json::UInt>(a.isMute));
            item["role"] = Json::Value(static_cast<Json::Int>(a.role));
            item["type"] = solvane_ConvAttendeeTypeToStr(a.attendeeType);
            item["sms"] = SolvaneFieldText(a.sms);
        }
        // From here on both kinds of item are alike. isAutoInvite is fixed at 1 and does not
        // depend on the caller's list.
        item["isAutoInvite"] = Json::Value(1);
        item["name"] = SolvaneFieldText(a.name);
        item["aliasCN"] = SolvaneFieldText(a.aliasCN);
        item["aliasEN"] = SolvaneFieldText(a.aliasEN);
        if (a.extendedField[0] != '\0') {
            item["extendedField"] = SolvaneFieldText(a.extendedField);
        }
        attendees.append(item);
    }
    (*data)["attendees"] = attendees;
    return 0;
}

/* ctx: the removal record. */
uint32_t BuildRemove(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // The wire form is a bulk deletion, so the one attendee to remove is sent as an array with a
    // single element.
    const auto *r = static_cast<const ConfCtrlRemoveAttendeeBody *>(args->ctx);
    Json::Value item(Json::objectValue);
    item["number"] = SolvaneFieldText(r->number);
    item["participantID"] = SolvaneFieldText(r->participantID);
    Json::Value list(Json::arrayValue);
    list.append(item);
    (*data)["bulkDelAttendInfo"] = list;
    return 0;
}

/* ctx: the inviter's participant id. */
uint32_t BuildRefuse(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["answer"] = Json::Value(1);
    (*data)["inviterParticipantID"] = static_cast<const char *>(args->ctx);
    return 0;
}

/* ctx: the rename record. */
uint32_t BuildRename(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // renameType carries the whole flag. The masking to the low byte in solvane_RenameSite touches
    // only param1, not this value.
    const auto *r = static_cast<const ConfCtrlRenameBody *>(args->ctx);
    (*data)["newName"] = SolvaneFieldText(r->name);
    (*data)["renameType"] = Json::Value(static_cast<Json::Int>(r->flag));
    return 0;
}

/* The two broadcasts build their data themselves. ctx: the participant id. */
uint32_t BuildBroadcast(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    (*data)["conferenceID"] = record->confId;
    (*data)["participantID"] = static_cast<const char *>(args->ctx);
    (*data)["type"] = Json::Value(args->param1 != 0 ? 0 : 1);
    return 0;
}

// Here a set flag gives broadcast 1, whereas BuildBroadcast turns a set flag into type 0 and a
// cleared one into type 1. The row starts from CMD_DATA_EMPTY, so the token has to be added by
// hand.
uint32_t BuildBroadcastAuxPic(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    (*data)["conferenceID"] = record->confId;
    (*data)["confToken"] = std::string("Basic ") + SolvaneFieldText(record->confToken);
    (*data)["broadcastPid"] = static_cast<const char *>(args->ctx);
    (*data)["broadcast"] = Json::Value(args->param1 != 0 ? 1 : 0);
    return 0;
}

/* ctx: the dial value. */
uint32_t BuildDial(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // The index is the dial value itself: 7 gives "7", 10 gives "*" and 11 gives "#". With twelve
    // entries, 12 is the first value out of range.
    static const char *const kDial[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "#"};
    const uint32_t dial = *static_cast<const uint32_t *>(args->ctx);
    // Stays "" for a value outside the table. That case is logged, but the builder still returns 0
    // and does not stop the command.
    const char *content = "";
    if (dial < sizeof(kDial) / sizeof(kDial[0])) {
        content = kDial[dial];
    } else {
        CC_ERR("dialContent is Illegal:%u", dial);
    }
    (*data)["dialContent"] = content;
    return 0;
}

// Joins the list and its length, because CmdArgs has only one ctx pointer. It lives on the stack
// of solvane_SetAttendeePriority and does not own the items.
struct PriorityCtx {
    const AttendeePriorityItem *items;
    uint32_t count;
};

/* Built in place; the own id goes unchecked. ctx: the list. */
uint32_t BuildPriority(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *c = static_cast<const PriorityCtx *>(args->ctx);
    (*data)["confToken"] = std::string("Basic ") + SolvaneFieldText(record->confToken);
    (*data)["conferenceID"] = record->confId;
    (*data)["participantID"] = SolvaneFieldText(record->participantId);
    // Logs the count asked for, before the cap below is applied.
    CC_DBG("solvane_SetAttendeePriorityImpl cs_length:%u, count:%u", c->count, c->count);
    Json::Value list(Json::arrayValue);
    // A null list counts as empty whatever count says, and a longer one is cut: of 14 items the
    // first 10 are sent. With n = 0 the key is still written, as an empty array.
    const uint32_t n = c->items != nullptr ? std::min(c->count, ATTENDEE_PRIORITY_MAX) : 0;
    for (uint32_t i = 0; i < n; ++i) {
        Json::Value item(Json::objectValue);
        item["callNumber"] = SolvaneFieldText(c->items[i].callNumber);
        item["terminalType"] = Json::Value(static_cast<Json::Int>(c->items[i].terminalType));
        item["index"] = Json::Value(static_cast<Json::UInt>(c->items[i].index));
        list.append(item);
    }
    (*data)["attendeePriorityList"] = list;
    return 0;
}

// The order must match kRows line by line, as SendRow uses the id as a plain index. ROW_COUNT also
// sizes the table, so an id added without its row leaves a zero-filled row at the end and shifts
// the meaning of those after it.
enum AttendeeRowId : uint32_t {
    ROW_INVITE = 0,
    ROW_REMOVE,
    // This row and the next share BuildRefuse, which sends answer 1 in both cases. Only the
    // command word and the operation type tell a microphone refusal from a camera one.
    ROW_REFUSE_MIC,
    ROW_REFUSE_CAMERA,
    ROW_RENAME,
    // The same command as ROW_RENAME with the data base CMD_DATA_CONF_ANY. solvane_RenameSite
    // picks it for a flag of exactly 1.
    ROW_RENAME_ANY,
    ROW_BROADCAST,
    ROW_BROADCAST_AUX_PIC,
    ROW_DIAL,
    // The one row with CMD_F_NO_OPR, an operation type of 0 and no time-out, since no result is
    // awaited.
    ROW_PRIORITY,
    ROW_COUNT
};

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = AttendeeRowId. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(INVITE), "ConfControl", WSS_OPR_INVITE, T10, 0, CMD_DATA_CONF, BuildInvite, 0},
    {WSS_OPR_WORD(BATCHDELETEATTENDEE), "ConfControl", WSS_OPR_BATCHDELETEATTENDEE, T10, 0, CMD_DATA_CONF, BuildRemove,
     0},
    {WSS_OPR_WORD(ANSWER_MUTE), "ConfControl", WSS_OPR_ANSWER_MUTE, T10, 0, CMD_DATA_CONF, BuildRefuse, 0},
    {WSS_OPR_WORD(ANSWER_VIDEO), "ConfControl", WSS_OPR_ANSWER_VIDEO, T10, 0, CMD_DATA_CONF, BuildRefuse, 0},
    {WSS_OPR_WORD(RENAME), "ConfControl", WSS_OPR_RENAME, T10, 0, CMD_DATA_CONF, BuildRename, 0},
    {WSS_OPR_WORD(RENAME), "ConfControl", WSS_OPR_RENAME, T10, 0, CMD_DATA_CONF_ANY, BuildRename, 0},
    {WSS_OPR_WORD(BROADCAST), "ConfControl", WSS_OPR_BROADCAST, T10, 0, CMD_DATA_EMPTY, BuildBroadcast, 0},
    {WSS_OPR_WORD(BROADCASTAUXPIC), "ConfControl", WSS_OPR_BROADCASTAUXPIC, T10, 0, CMD_DATA_EMPTY,
     BuildBroadcastAuxPic, 0},
    {WSS_OPR_WORD(SECONDARY_DIALING), "ConfControl", WSS_OPR_SECONDARY_DIALING, T10, 0, CMD_DATA_CONF, BuildDial, 0},
    {"PRESCREEN", "ConfControl", 0, 0, 0, CMD_DATA_EMPTY, BuildPriority, CMD_F_NO_OPR},
};

// The wire value is the reverse of the flag: 0 becomes status 1, and 1 or any higher value becomes
// status 0.
uint32_t CameraInviteStatus(uint32_t flag) { return flag == 0 ? 1u : 0u; }

// Indexes kValueRows and must keep its order. These rows have no builder: the columns after the
// frame's row describe the data instead. V_HANGUP and V_ROLL_CALL have no value key, so their
// callers pass 0 as the value.
enum AttendeeValueId : uint32_t { V_HANGUP = 0, V_CAMERA_INVITE, V_HAND, V_ROLL_CALL, V_ALLOW_RECORD, V_COUNT };

/* Columns: the frame's row; the participant of the data; value key, kind
 * and wire form; what the record keeps (see ValueCmd). Index =
 * AttendeeValueId. */
const ValueCmd kValueRows[V_COUNT] = {
    {{WSS_OPR_WORD(HANGUP), "ConfControl", WSS_OPR_HANGUP, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_TARGET, nullptr,
     VC_KIND_NONE, nullptr, VC_REC_TEXT_PID},
    {{WSS_OPR_WORD(VIDEO), "ConfControl", WSS_OPR_VIDEO, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_TARGET, "status",
     VC_KIND_UINT, CameraInviteStatus, 0},
    {{WSS_OPR_WORD(HAND), "ConfControl", WSS_OPR_HAND, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_TARGET, "handsState",
     VC_KIND_UINT, nullptr, VC_REC_PARAM1 | VC_REC_TEXT_PID},
    {{WSS_OPR_WORD(ROLL_CALL), "ConfControl", WSS_OPR_ROLL_CALL, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_TARGET,
     nullptr, VC_KIND_NONE, nullptr, 0},
    {{WSS_OPR_WORD(ALLOWCLIENTRECORD), "ConfControl", WSS_OPR_ALLOWCLIENTRECORD, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_TARGET, "allowClientRecord", VC_KIND_UINT, nullptr, VC_REC_PARAM1 | VC_REC_TEXT_PID},
};

// Logs the failed lookup here, so callers need only test for null and return CONFCTRL_ERR_NO_CONF.
ConfBasic *Record(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
    }
    return record;
}

// Common way out for the kRows commands. rowId is not range-checked and must be below ROW_COUNT.
// pid, text and ctx are passed on as bare pointers, so they must stay valid until solvane_SendCmd
// returns.
uint32_t SendRow(uint32_t rowId, uint32_t handle, const char *pid, uint32_t param1, const char *text, const void *ctx)
{
    // The braces zero every field first, so a field of CmdArgs that is not set below reaches the
    // frame as 0 or null.
    CmdArgs args{};
    args.handle = handle;
    args.pid = pid;
    args.param1 = param1;
    args.text = text;
    args.ctx = ctx;
    return solvane_SendCmd(&kRows[rowId], &args);
}

}  // namespace

uint32_t solvane_AddAttendee(uint32_t handle, const CONFCTRL_S_ADD_ATTENDEE_PARAM *list)
{
    // The null test has to come first, because the other two read through the pointer. All three
    // cases share one log text and one error code.
    if (list == nullptr || list->count == 0 || list->attendees == nullptr) {
        CC_ERR("uiNumOfAttendee is 0");
        return CONFCTRL_ERR_PARAM;
    }
    return SendRow(ROW_INVITE, handle, nullptr, 0, nullptr, list);
}

uint32_t solvane_HangUpAttendee(uint32_t handle, const char *pid)
{
    return solvane_SendValueCmd(&kValueRows[V_HANGUP], handle, 0, pid);
}

uint32_t solvane_RemoveAttendee(uint32_t handle, const ConfCtrlRemoveAttendeeBody *removal)
{
    if (removal == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    return SendRow(ROW_REMOVE, handle, nullptr, 0, nullptr, removal);
}

// Two ids take part: the own participant id goes to the frame as pid, and the inviter's id goes to
// BuildRefuse as ctx. The record is looked up for the own id.
uint32_t solvane_refuseOpenMic(uint32_t handle, const char *inviterPid)
{
    const ConfBasic *record = Record(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // BuildRefuse makes a JSON string directly from ctx, so a null inviter is replaced by ""
    // before it gets there.
    return SendRow(ROW_REFUSE_MIC, handle, record->participantId, 0, nullptr, inviterPid != nullptr ? inviterPid : "");
}

uint32_t solvane_InviteOpenCamera(uint32_t handle, const char *pid, uint32_t flag)
{
    return solvane_SendValueCmd(&kValueRows[V_CAMERA_INVITE], handle, flag, pid);
}

uint32_t solvane_RefuseOpenCamera(uint32_t handle, const char *inviterPid)
{
    const ConfBasic *record = Record(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    return SendRow(ROW_REFUSE_CAMERA, handle, record->participantId, 0, nullptr,
                   inviterPid != nullptr ? inviterPid : "");
}

// Serves two cases. A named participant uses the shared V_HAND row as it stands, while a null or
// empty pid means the own hand and uses an altered copy of that row.
uint32_t solvane_HandUp(uint32_t handle, uint32_t handsState, const char *pid)
{
    if (pid != nullptr && pid[0] != '\0') {
        return solvane_SendValueCmd(&kValueRows[V_HAND], handle, handsState, pid);
    }
    const ConfBasic *record = Record(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // The own hand: the data names the own id, the record keeps "" as given.
    ValueCmd own = kValueRows[V_HAND];
    // Only the local copy is changed, as kValueRows is const and the branch above relies on
    // VC_PID_TARGET. Leaving out VC_REC_TEXT_PID stops the id from being kept as the record's
    // text.
    own.rec = VC_REC_PARAM1;
    own.pid = VC_PID_SELF;
    return solvane_SendValueCmd(&own, handle, handsState, nullptr);
}

// The rename record serves twice: its participantID goes to the frame, and the record itself is
// the ctx that BuildRename reads. It must therefore outlive the call, as the stack copies of both
// callers do.
uint32_t solvane_RenameSite(const ConfCtrlRenameBody *rename)
{
    if (rename == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The result reads the bits above the low byte as the event to post: a
    // flag of 256 or more must not pick the chair's rename event, or none.
    return SendRow(rename->flag == 1 ? ROW_RENAME_ANY : ROW_RENAME, rename->handle, rename->participantID,
                   rename->flag & 0xFFu, nullptr, rename);
}

uint32_t solvane_RenameSiteEx(const ConfCtrlRenameBody *rename)
{
    if (rename == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The lookup serves only as a check, so that an unknown handle gives CONFCTRL_ERR_NO_CONF
    // before anything is sent.
    if (Record(rename->handle) == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    return solvane_RenameSite(rename);
}

// Takes no handle: it works on the conference in use and fills a rename record for the own
// participant id.
uint32_t solvane_SetLocalConfInfo(const char *confName)
{
    if (confName == nullptr) {
        CC_ERR("confname is null!");
        return 1;
    }
    // With no conference in use the answer is CONFCTRL_ERR_NO_CONF, so 0 and 1 are not the only
    // results.
    const ConfBasic *record = solvane_GetUsedConfBasic();
    if (record == nullptr) {
        CC_ERR("set local conf name: no conference");
        return CONFCTRL_ERR_NO_CONF;
    }
    ConfCtrlRenameBody rename;
    (void)memset(&rename, 0, sizeof(rename));
    // The record was zeroed just before, and that supplies the terminators: both copies below stop
    // at least one byte short of their field.
    rename.handle = record->uiHandle;
    (void)memcpy(rename.participantID, record->participantId, sizeof(rename.participantID) - 1);
    // Bounds the length by the field, so a longer name is cut to sizeof(rename.name) - 1 bytes and
    // still ends in a zero byte.
    const size_t n = strnlen(confName, sizeof(rename.name) - 1);
    (void)memcpy(rename.name, confName, n);
    // Flag 0 selects ROW_RENAME and goes out as renameType 0. The result of the send is dropped,
    // so the function returns 0 once the command has been tried.
    rename.flag = 0;
    (void)solvane_RenameSite(&rename);
    return 0;
}

uint32_t solvane_RollCallAttendee(uint32_t handle, const char *pid)
{
    return solvane_SendValueCmd(&kValueRows[V_ROLL_CALL], handle, 0, pid);
}

uint32_t solvane_BoradcastAttendee(uint32_t handle, uint32_t flag, const char *pid)
{
    if (Record(handle) == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // What is sent and what is reported must agree: any set flag broadcasts.
    const uint32_t on = flag != 0 ? 1u : 0u;
    CC_INFO("solvane_BoradcastAttendeeByWebsocket handle:%u flag:%u", handle, on);
    // The participant travels as ctx for BuildBroadcast, with "" in place of null. The frame
    // itself gets no participant id.
    return SendRow(ROW_BROADCAST, handle, nullptr, on, nullptr, pid != nullptr ? pid : "");
}

uint32_t solvane_BoradcastAuxPic(uint32_t handle, uint32_t flag, const char *pid)
{
    if (Record(handle) == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // Reduced to 0 or 1 as in solvane_BoradcastAttendee: a flag of 7 is logged, sent and passed on
    // as 1.
    const uint32_t on = flag != 0 ? 1u : 0u;
    CC_INFO("solvane_BoradcastAuxPicByWebsocket handle:%u flag:%u", handle, on);
    return SendRow(ROW_BROADCAST_AUX_PIC, handle, nullptr, on, nullptr, pid != nullptr ? pid : "");
}

uint32_t solvane_AllowAttendeeRecordImpl(uint32_t handle, const char *pid, uint32_t allow)
{
    return solvane_SendValueCmd(&kValueRows[V_ALLOW_RECORD], handle, allow, pid);
}

uint32_t solvane_CallSecondaryDialing(uint32_t handle, uint32_t dial, const char *pid)
{
    // ctx is the address of the parameter, which is valid only during this call. The range is not
    // tested here; BuildDial deals with values above 11.
    return SendRow(ROW_DIAL, handle, pid, 0, nullptr, &dial);
}

// Neither a null list nor a count of 0 is refused. BuildPriority turns both into an empty list,
// and the command is sent.
uint32_t solvane_SetAttendeePriority(uint32_t handle, const AttendeePriorityItem *items, uint32_t count)
{
    PriorityCtx ctx{items, count};
    return SendRow(ROW_PRIORITY, handle, nullptr, 0, nullptr, &ctx);
}

// Works on an all-or-nothing basis. It first resolves every site into a temporary array and posts
// the event only if all were found; otherwise it drops the array and, when asked to, stores the
// request in the record.
uint32_t solvane_SvcWatchVideoInd(uint32_t handle, uint32_t count, const SvcWatchSiteItem *items, uint32_t keep)
{
    if (count == 0 || items == nullptr) {
        CC_ERR("ulConfNum 0 or pstIdoSvcSiteList null");
        return CONFCTRL_ERR_PARAM;
    }
    auto *entries = static_cast<SvcWatchEntry *>(DRAV_MemMallocD(static_cast<size_t>(count) * sizeof(SvcWatchEntry)));
    if (entries == nullptr) {
        CC_ERR("ProcessConfCtrlSvcWatchVideoInd mem alloc error!");
        return CONFCTRL_ERR_MALLOC;
    }
    // Declared outside the loop because it tells the outcome later: it equals count only if no
    // site broke off the loop.
    uint32_t resolved = 0;
    for (; resolved < count; ++resolved) {
        const SvcWatchSiteItem &it = items[resolved];
        entries[resolved].value = it.value;
        // A site with both numbers 0 is not looked up and counts as unmatched. If only one of them
        // is 0, the lookup still runs.
        const Participant *p =
            (it.m == 0 && it.t == 0) ? nullptr : solvane_GetParticipantByNumbers(handle, it.m, it.t);
        if (p == nullptr) {
            CC_ERR("Can't Find Site In Remote SiteList: M=%u, T=%u", it.m, it.t);
            break;
        }
        bool ok = SolvaneCopyField(entries[resolved].name, sizeof(entries[resolved].name) - 1, p->name);
        // The earlier result stands after the call, not before it. Written the other way round, a
        // failed name copy would skip the number and the participant id.
        ok = SolvaneCopyField(entries[resolved].number, sizeof(entries[resolved].number), p->number) && ok;
        ok = SolvaneCopyField(entries[resolved].participantId, sizeof(entries[resolved].participantId), p->pId) && ok;
        // A failed copy is only logged. The entry still counts as resolved and goes out with the
        // event.
        if (!ok) {
            CC_ERR("secure func return err:%d, index:%d", 1, static_cast<int>(resolved));
        }
    }
    // With three sites and the second unknown, resolved stops at 1 and no event is posted, not
    // even for the first site. The result of the post itself is ignored.
    if (resolved == count) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SVC_WATCH_IND, handle, count, 0, entries,
                                     static_cast<uint32_t>(count * sizeof(SvcWatchEntry)));
        // The entries hold names and numbers of attendees, so the block is wiped before it is
        // freed, here and on the failure path.
        solvane_WipeBytes(entries, static_cast<size_t>(count) * sizeof(SvcWatchEntry));
        DRAV_MemFreeD(entries);
        return 0;
    }
    solvane_WipeBytes(entries, static_cast<size_t>(count) * sizeof(SvcWatchEntry));
    DRAV_MemFreeD(entries);
    Track_ErrorAnalyze("mt_error", "");
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    // Nothing is stored for a caller that passed keep 0 or when there is no record to hold the
    // request. The caller sees the same error code as when it is stored.
    if (keep == 0 || record == nullptr) {
        return CONFCTRL_ERR_SITE_NOT_FOUND;
    }
    // Kept until an attendee update finds every site.
    auto *kept = static_cast<ConfBasicWatchItem *>(DRAV_MemMallocD(static_cast<size_t>(count) * sizeof(ConfBasicWatchItem)));
    // On this return the record is still untouched, so a request kept earlier stays in place.
    if (kept == nullptr) {
        CC_ERR("ProcessConfCtrlSvcWatchVideoInd mem alloc error!");
        return CONFCTRL_ERR_MALLOC;
    }
    for (uint32_t i = 0; i < count; ++i) {
        kept[i].m = items[i].m;
        kept[i].t = items[i].t;
    }
    // The old list is freed only once the new one is filled. The record owns the new block from
    // here on, and list and count must change together.
    DRAV_MemFreeD(record->watchRequestList);
    record->watchRequestList = kept;
    record->watchRequestCount = count;
    return CONFCTRL_ERR_SITE_NOT_FOUND;
}

// Copies the kept sites back into request form and runs the lookup again. It passes keep 0, so a
// replay that fails again leaves the record's list as it is, even if items points to that list.
uint32_t solvane_ReplaySvcWatch(uint32_t handle, uint32_t count, const ConfBasicWatchItem *items)
{
    if (count == 0 || items == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    std::vector<SvcWatchSiteItem> sites(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The casts lose nothing for a list stored by solvane_SvcWatchVideoInd, which filled it
        // from uint8_t numbers.
        sites[i] = SvcWatchSiteItem{static_cast<uint8_t>(items[i].m), static_cast<uint8_t>(items[i].t), {0, 0}, 0};
    }
    return solvane_SvcWatchVideoInd(handle, count, sites.data(), 0);
}

// ---- worker handlers

uint32_t ProcAddAttendee(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_ADD_ATTENDEE_PARAM)) {
        return CONFCTRL_ERR_PARAM;
    }
    // The copy is shallow: attendees still points to the sender's array, which must stay valid
    // until BuildInvite has read it.
    CONFCTRL_S_ADD_ATTENDEE_PARAM list;
    (void)memcpy(&list, body, sizeof(list));
    return solvane_AddAttendee(p1, &list);
}

uint32_t ProcRemoveAttendee(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(ConfCtrlRemoveAttendeeBody)) {
        return CONFCTRL_ERR_PARAM;
    }
    ConfCtrlRemoveAttendeeBody r;
    (void)memcpy(&r, body, sizeof(r));
    // The terminators are forced into the local copy, because the body may fill its fields to the
    // last byte.
    r.number[sizeof(r.number) - 1] = '\0';
    r.participantID[sizeof(r.participantID) - 1] = '\0';
    return solvane_RemoveAttendee(p1, &r);
}

uint32_t ProcHangUpAttendee(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_HangUpAttendee(p1, pid);
}

uint32_t ProcHandUp(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    // p2 is the hand state. An empty id in the body leads to the own-hand branch of
    // solvane_HandUp.
    return solvane_HandUp(p1, p2, pid);
}

uint32_t ProcBroadcastAttendee(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_BoradcastAttendee(p1, p2, pid);
}

uint32_t ProcSvcWatchVideoInd(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    // Dividing the length avoids the overflow that multiplying p2 could cause. An item takes 8
    // bytes, so 20 bytes hold two and a p2 of 3 is refused. The call with count 0 makes use of the
    // log line and error code already there.
    if (body == nullptr || p2 == 0 || bodyLen / sizeof(SvcWatchSiteItem) < p2) {
        return solvane_SvcWatchVideoInd(p1, 0, nullptr, 1);
    }
    std::vector<SvcWatchSiteItem> sites(p2);
    (void)memcpy(sites.data(), body, static_cast<size_t>(p2) * sizeof(SvcWatchSiteItem));
    // keep 1 sets this apart from the replay: a fresh request that cannot be resolved yet is
    // stored.
    return solvane_SvcWatchVideoInd(p1, p2, sites.data(), 1);
}

uint32_t ProcSetConfName(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    return solvane_SetLocalConfInfo(solvane_BodyPid(body, bodyLen));
}

uint32_t ProcRenameSite(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // The conference handle comes from the rename record in the body, so p1 is not used.
    ConfCtrlRenameBody r;
    if (!solvane_BodyRename(body, bodyLen, &r)) {
        return CONFCTRL_ERR_PARAM;
    }
    return solvane_RenameSiteEx(&r);
}

uint32_t ProcSetAttendeePriority(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    // Body: p2 items; a body too short for them sends what it holds.
    const uint32_t held = body != nullptr ? bodyLen / static_cast<uint32_t>(sizeof(AttendeePriorityItem)) : 0;
    // An item takes 136 bytes, so a 300-byte body holds two. With p2 = 5 only those two are sent.
    const uint32_t count = std::min(p2, held);
    std::vector<AttendeePriorityItem> items(count);
    if (count != 0) {
        (void)memcpy(items.data(), body, static_cast<size_t>(count) * sizeof(AttendeePriorityItem));
        for (auto &it : items) {
            it.callNumber[sizeof(it.callNumber) - 1] = '\0';
        }
    }
    // With no items a null pointer is passed, and an empty list still goes out.
    return solvane_SetAttendeePriority(p1, count != 0 ? items.data() : nullptr, count);
}

uint32_t ProcAllowAttendeeRecord(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    // The id comes before the value in this call, unlike the (p1, p2, pid) order of the hand and
    // broadcast handlers.
    return solvane_AllowAttendeeRecordImpl(p1, pid, p2);
}

uint32_t ProcRefuseOpenMic(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_refuseOpenMic(p1, pid);
}

uint32_t ProcInviteOpenCamera(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_InviteOpenCamera(p1, pid, p2);
}

uint32_t ProcRefuseOpenCamera(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_RefuseOpenCamera(p1, pid);
}

uint32_t ProcBroadcastAuxPic(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_BoradcastAuxPic(p1, p2, pid);
}

uint32_t ProcRollCallAttendee(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_RollCallAttendee(p1, pid);
}

uint32_t ProcCallSecondaryDialing(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    // p2 is the dial value, and the body names the participant that goes to the frame as pid.
    return solvane_CallSecondaryDialing(p1, p2, pid);
}
