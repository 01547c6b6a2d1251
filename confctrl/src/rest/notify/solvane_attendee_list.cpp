// Attendee list updates: booked attendees ("AttendeesNotify") and the
// participants the conference server knows ("ParticipantsNotify"), full and
// incremental, turned into changes of the participant array; every message
// ends in one publication of the conference state.
#include "solvane_attendee_list.h"

#include <string.h>

#include <atomic>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "participant_manager.h"
#include "solvane_conf_status.h"
#include "solvane_convert.h"
#include "solvane_helper.h"
#include "solvane_participant_info.h"

namespace {

// The login-type loops below run over 0 to 11; PARTICIPANT_LOGIN_UNKNOWN (99) lies outside that
// range, so each of those places looks it up separately.
const int32_t kKnownLoginTypes = PARTICIPANT_KNOWN_LOGIN_TYPES;

// Starting point for a booked attendee the server has not reported: listed as left, login type
// unknown. RefreshOneParticipant relies on this pair, because a record of type 99 in state 3 is
// one it replaces when the same number really joins.
void InitLeftRecord(Participant *p)
{
    (void)memset_s(p, sizeof(*p), 0, sizeof(*p));
    p->state = PARTICIPANT_STATE_LEFT;
    p->client_login_type = PARTICIPANT_LOGIN_UNKNOWN;
    p->cameraState = 2;
}

// A failed copy leaves an empty id, never a partial one, and adds one to *errors. MergeBookMember
// passes over records whose id is empty.
void CopyId(char *dst, uint32_t size, const char *src, uint32_t *errors)
{
    if (!SolvaneCopyField(dst, size, src)) {
        dst[0] = '\0';
        ++*errors;
    }
}

// Turns one attendee object into a record and stores it in the booked map only. The participant
// array is not touched here; MergeBookMember carries the attendee over later, when the merge flag
// is raised.
void UpdateAttendeeMap(const Json::Value &a)
{
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    Participant p;
    InitLeftRecord(&p);
    // Sums the results of the copies. A non-zero sum only produces the log line at the end; the
    // attendee is stored all the same.
    uint32_t errors = 0;
    errors += CopyJsonCStringValue(p.name, sizeof(p.name), GetJsonMember(a, "name"));
    errors += CopyJsonCStringValue(p.alias_cn, sizeof(p.alias_cn), GetJsonMember(a, "aliasCN"));
    errors += CopyJsonCStringValue(p.alias_en, sizeof(p.alias_en), GetJsonMember(a, "aliasEN"));
    const Json::Value &uuid = GetJsonMember(a, "userUUID");
    if (uuid.isString()) {
        errors += CopyJsonCStringValue(p.account_id, sizeof(p.account_id), uuid);
        // The word goes into the sensitive list before the trace line below prints the account,
        // because masking can only work on words already registered. Keep the two in this order.
        AddSensitiveWord(p.account_id, MAV_SENSITIVE_NUMBER);
        CC_FREQ(MAV_LOG_INFO, "stPart.account_id:%s", p.account_id);
    }
    const Json::Value &account = GetJsonMember(a, "accountId");
    if (account.isString()) {
        errors += CopyJsonCStringValue(p.usg_account, sizeof(p.usg_account), account);
        AddSensitiveWord(p.usg_account, MAV_SENSITIVE_NUMBER);
        CC_FREQ(MAV_LOG_INFO, "stPart.usg_account:%s", p.usg_account);
    }
    p.is_collaborator = GetJsonBoolValue(GetJsonMember(a, "isCollaborator"), false) ? 1u : 0u;
    errors += CopyJsonCStringValue(p.org_id, sizeof(p.org_id), GetJsonMember(a, "orgID"));
    const Json::Value &phone = GetJsonMember(a, "phone");
    errors += CopyJsonCStringValue(p.number, sizeof(p.number), phone);
    errors += CopyJsonCStringValue(p.rtc_user_id, sizeof(p.rtc_user_id), GetJsonMember(a, "RTC_USER_ID"));
    errors += CopyJsonCStringValue(p.third_account, sizeof(p.third_account), GetJsonMember(a, "thirdAccount"));
    errors += CopyJsonCStringValue(p.extended_field, sizeof(p.extended_field), GetJsonMember(a, "extendedField"));
    p.display = GetJsonUIntValue(GetJsonMember(a, "display"), 0);

    const Json::Value &pid = GetJsonMember(a, "participantID");
    // The id comes from the first source that is a string: participantID, then phone, then
    // accountId. Only the two generated ids raise the merge flag. For example, an item with phone
    // "1001" and no participantID gets an id derived from "1001" and sets the flag to 1. With none
    // of the three, pId stays empty and the attendee is never merged.
    if (pid.isString()) {
        errors += CopyJsonCStringValue(p.pId, sizeof(p.pId), pid);
    } else if (phone.isString()) {
        solvane_GenerateParticipantId(p.pId, 32, GetJsonCStringValue(phone));
        mgr.SetNeedMergeBookMember(1);
    } else if (account.isString()) {
        solvane_GenerateParticipantId(p.pId, 32, GetJsonCStringValue(account));
        // The account stands in for the missing phone number, since booked attendees and the
        // array's index are keyed by number and an empty number is skipped on merging.
        // is_account_number records that the number is really an account.
        CopyId(p.number, sizeof(p.number), p.usg_account, &errors);
        p.is_account_number = 1;
        mgr.SetNeedMergeBookMember(1);
    }
    if (errors != 0) {
        CC_ERR("secure func return err:%u", errors);
    }
    (void)mgr.StoreBookedAttendee(p);
    (void)memset_s(&p, sizeof(p), 0, sizeof(p));
}

}  // namespace

// Adds to the array the booked attendees whose number and id are not listed yet. The presence test
// passes UINT32_MAX as self and as count, so no position is excluded and none is out of range: one
// record under the number, of a known type or type 99, is enough to skip the attendee.
void MergeBookMember(ConfBasic *record)
{
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    // The flag keeps the walk over all booked attendees from running on every message; it stays
    // raised until one walk gets to its end.
    if (mgr.NeedMergeBookMember() == 0 || mgr.BookedAttendees().empty() || record == nullptr) {
        return;
    }
    CC_INFO("i become chairman");
    CONFCTRL_S_CONF_STATUS *status = &record->status;
    for (const auto &entry : mgr.BookedAttendees()) {
        // Without a number no record can be added: skipped, so the attendees
        // after it are still merged.
        if (entry.first.empty()) {
            CC_INFO("booked attendee without number skipped, pid:%s", entry.second.pId);
            continue;
        }
        // The number index answers "is this number in the array" for any
        // login type without a scan.
        const bool present = mgr.HasOtherKnownType(entry.first.c_str(), UINT32_MAX, UINT32_MAX);
        // Ids already listed, or none at all, cannot take a second record.
        if (present || entry.second.pId[0] == '\0' || mgr.IsPidExist(entry.second.pId)) {
            continue;
        }
        const uint32_t res = mgr.AddParticipant(&entry.second, status);
        // Stopping here leaves the flag at 1, so the next list message tries again. Attendees
        // added before the failure are then found as present and skipped. A list already at its
        // 1200 limit is one way to get here.
        if (res != 0) {
            CC_ERR("add participant fail. res: %u", res);
            return;
        }
    }
    mgr.SetNeedMergeBookMember(0);
}

// msgMode 0 replaces the booked map as a whole, 1 applies the items one by one, and other values
// change nothing. A full list clears only the booked attendees; participants already in the array
// are not removed on that path.
void OnRecvAttendeesInfo(ConfBasic *record, const Json::Value &msg)
{
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    const Json::Value &data = GetJsonMember(msg, "data");
    if (!data.isArray()) {
        CC_ERR("data is not array");
        return;
    }
    // Declared before the items are handled so that it also spans the merge at the end of either
    // path, where a full list may refuse records.
    ParticipantListScope scope;
    const Json::Value &mode = GetJsonMember(msg, "msgMode");
    if (!mode.isInt()) {
        return;
    }
    if (GetJsonIntValue(mode, -1) == 0) {
        mgr.ClearBookedAttendees();
        for (const auto &a : data) {
            UpdateAttendeeMap(a);
        }
        MergeBookMember(record);
        return;
    }
    if (GetJsonIntValue(mode, -1) != 1) {
        return;
    }
    CONFCTRL_S_CONF_STATUS *status = record != nullptr ? &record->status : nullptr;
    for (const auto &a : data) {
        const Json::Value &phone = GetJsonMember(a, "phone");
        // An item without a mode counts as 0, which adds or updates the attendee.
        const int32_t itemMode = GetJsonIntValue(GetJsonMember(a, "mode"), 0);
        if (itemMode == 0) {
            // UpdateAttendeeMap leaves the flag alone when the item carries its own participantID;
            // without a phone string the flag is raised here whatever the id source is.
            if (!phone.isString()) {
                mgr.SetNeedMergeBookMember(1);
            }
            UpdateAttendeeMap(a);
            continue;
        }
        if (itemMode != 1) {
            continue;
        }
        const char *number = GetJsonCStringValue(phone);
        if (phone.isString()) {
            if (number[0] != '\0') {
                AddSensitiveWord(number, MAV_SENSITIVE_NUMBER);
            }
            CC_INFO("remove attendee by number:%s", number);
            mgr.RemoveBookedAttendee(number);
        }
        const char *pid = GetJsonCStringValue(GetJsonMember(a, "participantID"));
        // With a participant id exactly that record goes and the item is finished. Only without
        // one does the removal go by number, below, across the login types.
        if (pid[0] != '\0') {
            CC_LOG_PRIV(MAV_LOG_INFO, "remove attendee by participantID:%s", pid);
            mgr.RemoveOneParticipant(pid, status);
            continue;
        }
        // The invitation result kept for this number goes with the attendee, so it cannot be
        // applied to a later record with the same number.
        mgr.EraseNameValue(number);
        // One number can be listed once per client type, each as a record of its own, so every
        // known type is tried.
        for (int32_t type = 0; type < kKnownLoginTypes; type++) {
            Participant *p = mgr.GetParticipantByNumberAndType(status, number, type);
            if (p != nullptr) {
                CC_INFO("chairman remove number:%s, type:%u", number, static_cast<uint32_t>(type));
                // The id is copied first because p points into the array, and the removal moves
                // records within it.
                const std::string id = p->pId;
                mgr.RemoveOneParticipant(id.c_str(), status);
            }
        }
        Participant *p = mgr.GetParticipantByNumberAndType(status, number, PARTICIPANT_LOGIN_UNKNOWN);
        if (p != nullptr) {
            CC_INFO("chairman remove number:%s, type=unknow", number);
            const std::string id = p->pId;
            mgr.RemoveOneParticipant(id.c_str(), status);
        }
    }
    MergeBookMember(record);
}

namespace {

// Marks the record left and queues it, when it may stay listed; false when
// it has to be removed instead (nothing done).
bool HangUpInPlace(Participant *p, CONFCTRL_S_CONF_STATUS *status, uint32_t delType)
{
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    // Another record with the same number under any login type; looked for
    // only when it decides.
    const bool mayStay = p->is_anonymous == 0 && delType != 2 && p->name[0] != '\0';
    // The position of p within the array is passed as self so the record does not count as its own
    // duplicate; p must therefore point into status->participants. Example: number 1001 at
    // positions 4 and 9. Hanging up position 4 finds the one at 9, so the record is removed
    // instead of staying as a left entry beside it.
    const bool shared = mayStay && p->number[0] != '\0' &&
                        mgr.HasOtherKnownType(p->number, static_cast<uint32_t>(p - status->participants),
                                          status->participantCount);
    // Anonymous records, records without a name and delType 2 always lead to removal. Nothing has
    // been written by this point, so the caller may try the same record again or remove it.
    if (!mayStay || shared) {
        return false;
    }
    // Clears what belongs to a live attendance and keeps name, number, ids and login type. As the
    // number and login type do not change, the index entry stays right and no rekeying is needed.
    p->state = PARTICIPANT_STATE_LEFT;
    p->leave_reason = 3;
    p->role = 0;
    p->is_broadcast = 0;
    p->is_broadcast_aux_pic = 0;
    p->hand_up_status = 0;
    p->m = 0;
    p->t = 0;
    p->is_mute = 0;
    p->reserved = 0;
    p->cameraState = 2;
    p->share = 0;
    p->is_allow_client_record = 0;
    p->client_record_state = 0;
    p->notify_type = PARTICIPANT_NOTIFY_CHANGED;
    // Comes after the default leave_reason of 3 and before the queueing, so that the queued copy
    // carries the final reason.
    mgr.RefreshLeaveReason(p, status);
    p->del_type = delType;
    // QueueNotify takes a copy, so del_type and every other field must be set before this call.
    mgr.QueueNotify(*p, PARTICIPANT_NOTIFY_CHANGED);
    CC_INFO("hangup part. pid: %s", p->pId);
    return true;
}

}  // namespace

// Marks the participant as left if it may stay listed, and otherwise removes it from the array. An
// unknown id is logged and changes nothing.
void OnHangUpOneParticipant(const char *pid, CONFCTRL_S_CONF_STATUS *status, uint32_t delType)
{
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    Participant *p = mgr.GetParticipantByPid(status, pid);
    if (p == nullptr) {
        CC_ERR("can not find partic by pid:%s", pid != nullptr ? pid : "");
        return;
    }
    if (HangUpInPlace(p, status, delType)) {
        return;
    }
    // A separate copy keeps the id valid during the removal even if pid points into the record
    // being removed.
    const std::string id = pid;
    mgr.RemoveOneParticipant(id.c_str(), status);
}

void HangUpAllParticipants(CONFCTRL_S_CONF_STATUS *status)
{
    // The loop below writes records by position and not through a look-up, so the array has to be
    // made the worker's alone here first.
    if (status == nullptr || status->participants == nullptr ||
        !ParticipantManager::GetInstance().MakeWritable(status)) {
        return;
    }
    std::vector<uint32_t> todo;
    todo.reserve(status->participantCount);
    for (uint32_t i = 0; i < status->participantCount; i++) {
        // Records already marked as left are passed over, so they are not queued as changed again.
        if (status->participants[i].state != PARTICIPANT_STATE_LEFT) {
            todo.push_back(i);
        }
    }
    // A record marked as left keeps its place, so positions hold until one
    // has to go: its removal moves the last record into the gap, and the
    // rest are then found by id, in the order they were listed.
    for (size_t k = 0; k < todo.size(); k++) {
        if (HangUpInPlace(&status->participants[todo[k]], status, 0)) {
            continue;
        }
        std::vector<std::string> ids;
        ids.reserve(todo.size() - k);
        for (size_t j = k; j < todo.size(); j++) {
            ids.emplace_back(status->participants[todo[j]].pId);
        }
        for (const auto &id : ids) {
            OnHangUpOneParticipant(id.c_str(), status, 0);
        }
        return;
    }
}

// Updates the record with this pid, or builds a new one and clears out the records it replaces.
// Returns 1 only when the pid is this client's own and had no record before, even if the new
// record is then dropped for lack of a number; updating an existing record returns 0.
uint32_t RefreshOneParticipant(const char *pid, const Json::Value &pinfoMap, ConfBasic *record, bool fullList)
{
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    CONFCTRL_S_CONF_STATUS *status = &record->status;
    Participant *p = mgr.GetParticipantByPid(status, pid);
    if (p != nullptr) {
        solvane_PrintParticipant("increment Refresh partic. origin. ", p);
        // Type and number are saved because the refresh overwrites them in place, and rekeying
        // needs the old pair to find the index entry.
        const int32_t oldType = p->client_login_type;
        const std::string oldNumber = p->number;
        (void)RefreshParticipantInfo(p, pinfoMap, record, fullList);
        // The number index follows the record whenever its number or login
        // type changes, so a look-up by the new pair finds it.
        mgr.RekeyParticipant(p, oldNumber.c_str(), oldType, status);
        if (p->client_login_type != oldType) {
            // The application drops the entry it holds under the old type:
            // the refreshed record, under the type it had.
            Participant gone = *p;
            // Example: a record going from type 99 to type 5 queues a removal with type 99 and
            // then, below, a change with type 5. The removal has to be queued first.
            gone.client_login_type = oldType;
            mgr.QueueNotify(gone, PARTICIPANT_NOTIFY_REMOVED);
            (void)memset_s(&gone, sizeof(gone), 0, sizeof(gone));
        }
        solvane_PrintParticipant("increment Refresh partic", p);
        p->notify_type = PARTICIPANT_NOTIFY_CHANGED;
        mgr.QueueNotify(*p, PARTICIPANT_NOTIFY_CHANGED);
        return 0;
    }

    Participant fresh;
    (void)memset_s(&fresh, sizeof(fresh), 0, sizeof(fresh));
    // Defaults for a reported participant; RefreshParticipantInfo may overwrite them. Unlike a
    // booked attendee, which starts as left (3), this one starts in state 1.
    fresh.state = 1;
    fresh.client_login_type = PARTICIPANT_LOGIN_UNKNOWN;
    fresh.cameraState = 2;
    uint32_t idErrors = 0;
    CopyId(fresh.pId, sizeof(fresh.pId), pid, &idErrors);
    uint32_t result = 0;
    // The comparison with the client's own id is what marks the record as self and makes the
    // caller start the vote.
    if (strncmp(pid, record->participantId, sizeof(record->participantId)) == 0) {
        fresh.is_self = 1;
        result = 1;
    }
    (void)RefreshParticipantInfo(&fresh, pinfoMap, record, fullList);
    // The number is an index key and AddParticipant refuses an empty one, so the record is given
    // up before anything already listed is removed for it.
    if (fresh.number[0] == '\0') {
        solvane_PrintParticipant("partic_id not null,but number is null", &fresh);
        (void)memset_s(&fresh, sizeof(fresh), 0, sizeof(fresh));
        return result;
    }
    if (fresh.state == 0) {
        mgr.EraseNameValue(fresh.number);
    }
    // A number not listed under any type has nothing to replace. A listed
    // one is registered for the look-ups below; otherwise the record
    // registers its words once it is added, and one the list refuses
    // registers nothing (past the limit its words would push the held
    // records' words out of the capped list).
    const bool listed = mgr.IsNumberListed(fresh.number);
    if (listed) {
        AddSensitiveWord(fresh.number, MAV_SENSITIVE_NUMBER);
    }
    for (int32_t type = 0; listed && type < kKnownLoginTypes; type++) {
        Participant *same = mgr.FindByNumberAndType(status, fresh.number, type);
        if (same == nullptr) {
            continue;
        }
        CC_INFO("exist partcipant have the same number,login type = %d, state: %d", type, static_cast<int>(same->state));
        // A record with the same number is replaced if it has left or has the new record's login
        // type. With a new record of type 5, one of type 3 in state 0 stays, one of type 3 in
        // state 3 goes, and one of type 5 goes in any state. So one number can be present from two
        // client types at once.
        if (same->state >= PARTICIPANT_STATE_LEFT || same->client_login_type == fresh.client_login_type) {
            CC_INFO("some partcipant have leave,need to remove. state: %u", same->state);
            // Queued before the removal, while same still points at the right record; afterwards
            // its slot may hold another one.
            mgr.QueueNotify(*same, PARTICIPANT_NOTIFY_REMOVED);
            const std::string id = same->pId;
            mgr.RemoveOneParticipant(id.c_str(), status);
        }
    }
    // Looked up only after the loop, because the removals there move records and an earlier
    // pointer could name a different one.
    Participant *unknown = listed ? mgr.FindByNumberAndType(status, fresh.number, PARTICIPANT_LOGIN_UNKNOWN) : nullptr;
    if (unknown != nullptr) {
        CC_INFO("exist partcipant have the same number,login type = 99, state: %d", static_cast<int>(unknown->state));
        // This is where a merged booked attendee (type 99, state 3) gives way to the participant
        // the server reports under the same number. Records of type 99 in state 0 or 2 are kept.
        if (unknown->state >= PARTICIPANT_STATE_LEFT || unknown->state == 1) {
            CC_INFO("some partcipant have leave,need to remove.");
            mgr.QueueNotify(*unknown, PARTICIPANT_NOTIFY_REMOVED);
            const std::string id = unknown->pId;
            mgr.RemoveOneParticipant(id.c_str(), status);
        }
    }
    if (mgr.AddParticipant(&fresh, status) == 0 && idErrors != 0) {
        CC_ERR("secure func return err:%u", idErrors);
    }
    (void)memset_s(&fresh, sizeof(fresh), 0, sizeof(fresh));
    return result;
}

// Applies one participant message and returns 1 when it created this client's own record.
// *otherConf is only ever set to 1, so the caller must start it at 0; in that case the list is
// left as it was and clearing it is the caller's job.
uint32_t OnRecvParticipantsInfo(ConfBasic *record, const Json::Value &msg, uint32_t *otherConf)
{
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    const Json::Value &data = GetJsonMember(msg, "data");
    if (!data.isArray()) {
        CC_ERR("data is not array");
        return 0;
    }
    const Json::Value &confId = GetJsonMember(msg, "confID");
    if (!confId.isString()) {
        // Without a conference id the message names no conference: it is
        // dropped, never taken for another conference's list.
        CC_ERR("participants notify without confID, dropped");
        return 0;
    }
    if (strncmp(GetJsonCStringValue(confId), record->confId, sizeof(record->confId)) != 0) {
        CC_INFO("clear data for confId not equal, confID :%s, acConfId:%s: ", GetJsonCStringValue(confId), record->confId);
        *otherConf = 1;
        return 0;
    }
    CONFCTRL_S_CONF_STATUS *status = &record->status;
    if (status->participants == nullptr) {
        (void)mgr.InitParticipantCapacity(status);
    }
    // Taken before any record is: no change is made to an array an event
    // still holds.
    if (!mgr.MakeWritable(status)) {
        CC_ERR("participants notify dropped, no memory");
        return 0;
    }
    ParticipantListScope scope;
    const Json::Value &mode = GetJsonMember(msg, "msgMode");
    // A missing msgMode reads as -1 and is handled as an incremental message, so the present
    // participants are not hung up.
    const bool fullList = GetJsonIntValue(mode, -1) == 0;
    // Room for the changes this message makes, taken once: a hang-up per
    // listed record before a full list, then about one per item (the list
    // takes no more than its limit). Growth still covers a rejoin's extras.
    const uint32_t items = data.size() < PARTICIPANT_MAX_COUNT ? data.size() : PARTICIPANT_MAX_COUNT;
    (void)mgr.ReserveNotify((fullList ? status->participantCount : 0u) + items);
    // Everyone is hung up first and the items then bring back those still present; whoever the
    // message leaves out stays as left or is gone. Records that were marked in place are found
    // again by pid, removed ones are built anew. With 40 records listed and 38 items, the
    // reservation above is 40 + 38 = 78.
    if (fullList) {
        HangUpAllParticipants(status);
    }
    uint32_t result = 0;
    // An item's members are read in one pass over it.
    static const char *const kItemKeys[] = {"mode", "pid", "pinfoMap", "delType"};
    const Json::Value *members[sizeof(kItemKeys) / sizeof(kItemKeys[0])];
    for (const auto &item : data) {
        // members[i] belongs to kItemKeys[i], so a change in the key order must be made in the
        // indexes below too. The entries are dereferenced unchecked, which needs a valid pointer
        // even for an absent key.
        GetJsonMembers(item, kItemKeys, sizeof(kItemKeys) / sizeof(kItemKeys[0]), members);
        const Json::Value &itemMode = *members[0];
        const Json::Value &pid = *members[1];
        if (!itemMode.isUInt() || !pid.isString()) {
            CC_ERR("increment can not find mode or pid");
            continue;
        }
        const uint32_t m = GetJsonUIntValue(itemMode, 0);
        if (m == 0) {
            const Json::Value &pinfo = *members[2];
            if (!pinfo.isObject()) {
                CC_ERR("increment can not find pinfMap");
                // Ends the whole message: earlier items stay applied, later items and the merge
                // are not reached, and result still reports an own record already created.
                return result;
            }
            if (RefreshOneParticipant(GetJsonCStringValue(pid), pinfo, record, fullList) == 1) {
                result = 1;
            }
        } else if (m == 1) {
            // An absent delType counts as 0, which allows the record to stay listed as left; 2
            // forces its removal.
            OnHangUpOneParticipant(GetJsonCStringValue(pid), status, GetJsonUIntValue(*members[3], 0));
        } else {
            CC_ERR("increment mode is invalid:%u", m);
        }
    }
    // Runs after the server's items, so a booked attendee is added only if no reported participant
    // already holds the number or id.
    MergeBookMember(record);
    return result;
}

// Publishes even when the message was rejected or changed nothing.
void solvane_OnRecvAttendeesInfo(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    OnRecvAttendeesInfo(record, *msg);
    (void)solvan_PublishConfStatus(record->uiHandle, 1);
}

void solvane_OnRecvParticipantsInfoAndPublish(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    // Without the client's own participant id, RefreshOneParticipant could not recognise the own
    // record, so the message is dropped without a publication.
    if (record->bRecvPartId == 0) {
        CC_ERR("RecvPartId failed, so return");
        return;
    }
    uint32_t otherConf = 0;
    const uint32_t selfCreated = OnRecvParticipantsInfo(record, *msg, &otherConf);
    // The clearing comes before the publication below, so that the old conference's participants
    // are no longer in what is published.
    if (otherConf == 1) {
        solvane_ClearDataForChangeConf(record);
    }
    if (selfCreated == 1) {
        solvane_StartVoteOnce(record);
    }
    (void)solvan_PublishConfStatus(record->uiHandle, 1);
    CC_INFO("partic size:%u", record->status.participantCount);
    if (record->watchRequestCount != 0 && record->watchRequestList != nullptr) {
        CC_INFO("retry happen");
        // Only a result of 0 drops the saved request; otherwise it is kept and tried again on the
        // next participant message. The list is freed here, so a handler that returned 0 must not
        // go on using the pointer.
        if (solvane_ReplayWatchRequest(record) == 0) {
            record->watchRequestCount = 0;
            DRAV_MemFreeD(record->watchRequestList);
            record->watchRequestList = nullptr;
        }
    }
}

namespace {
// Atomic so that the handler can be set on one thread while another replays a request. It is null
// until one is set.
std::atomic<SolvaneWatchReplay> g_watchReplay{nullptr};
}  // namespace

// Passing null switches replaying off; saved requests then stay with the record.
void solvane_SetWatchReplayHandler(SolvaneWatchReplay handler)
{
    g_watchReplay.store(handler);
}

uint32_t solvane_ReplayWatchRequest(ConfBasic *record)
{
    // Loaded once into a local, so the null test and the call use the same handler even if another
    // is stored in between.
    SolvaneWatchReplay replay = g_watchReplay.load();
    if (replay == nullptr || record == nullptr) {
        return 1;  // kept until a sender can replay it
    }
    return replay(record->uiHandle, record->watchRequestCount, record->watchRequestList);
}
