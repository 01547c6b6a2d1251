/*
 * Turns the JSON pushes about the audience and the waiting room into events for the application.
 * The key tables drive most of the copying: ApplyKeys walks one table over a "pinfoMap" object and
 * writes through byte offsets into a flat record. Audience and waiting lists go through
 * ReadAndPostList, which gathers the valid entries in one allocated array and gives it to
 * PostList; the manager list has a loop of its own. The shared state is the ConfBasic record: an
 * audience push can change the own role, state and microphone values in it, and the counter push
 * changes its status and publishes that instead of posting a list.
 */
#include "solvane_audience_lists.h"

#include <cstddef>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "confctrl_types_service_events.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "participant_manager.h"
#include "solvane_conf_status.h"
#include "solvane_convert.h"
#include "solvane_helper.h"

namespace {

// How one "pinfoMap" key is read; every value is a string.
enum KeyForm : uint32_t {
    K_TEXT,      // bounded copy
    K_NUMBER,    // decimal text
    K_VIDEO,     // decimal text: 0 gives 1, any other number 21
    K_LOGIN,     // client-type word
    K_LAN,       // language-channel word
    K_COHOST,    // "cohost" 1, any other text 0
    K_SPEAKABLE, // "1" 1, else 0 and the allowed speaking time emptied
};

// An all-ones offset cannot lie inside a record, whereas 0 would be the valid offset of a first
// member, so 0 could not stand for "no flag".
constexpr size_t kNoFlag = static_cast<size_t>(-1);

// One key of a record: where it goes, its size (text bound with the NUL,
// or 4) and the validity flag it sets (kNoFlag: none).
struct ListKey {
    const char *key;
    KeyForm form;
    size_t offset;
    uint32_t size;
    size_t validOffset;
};

// AF, WF and MF each expand to two initialisers, offset and size, so a table row with four visible
// items fills the five members of ListKey. AV gives the offset alone, because a validity flag is
// written as a uint32_t and needs no bound.
#define AF(field) offsetof(CONFCTRL_S_AUDIENCE_INFO, field), sizeof(CONFCTRL_S_AUDIENCE_INFO::field)
#define AV(field) offsetof(CONFCTRL_S_AUDIENCE_INFO, field)
#define WF(field) offsetof(CONFCTRL_S_WAITING_INFO, field), sizeof(CONFCTRL_S_WAITING_INFO::field)
#define MF(field) offsetof(CONFCTRL_S_WAITING_MANAGER_INFO, field), sizeof(CONFCTRL_S_WAITING_MANAGER_INFO::field)

// Audience members, in the order they are applied.
const ListKey kAudienceKeys[] = {
    {"NAME", K_TEXT, AF(name), kNoFlag},
    {"ALIAS_CN", K_TEXT, AF(alias_cn), kNoFlag},
    {"ALIAS_EN", K_TEXT, AF(alias_en), kNoFlag},
    {"TEL", K_TEXT, AF(number), kNoFlag},
    {"EXTENDED_FIELD", K_TEXT, AF(extended_field), kNoFlag},
    {"REAL_NAME_ACCOUNT", K_TEXT, AF(real_name_account), kNoFlag},
    {"ROLE", K_NUMBER, AF(role), kNoFlag},
    {"STATE", K_NUMBER, AF(state), kNoFlag},
    {"HAND", K_NUMBER, AF(hand_up_status), AV(hand_valid)},
    {"MUTE", K_NUMBER, AF(is_mute), AV(is_mute_valid)},
    {"AUDIOSTATE", K_NUMBER, AF(audioState), AV(audio_state_valid)},
    {"VIDEO", K_VIDEO, AF(media_type), kNoFlag},
    {"ANONYMOUS", K_NUMBER, AF(is_anonymous), kNoFlag},
    {"CLIENT_LOGIN_TYPE", K_LOGIN, AF(client_login_type), AV(client_login_type_valid)},
    {"CLIENT_CAPABILITIES", K_TEXT, AF(client_capabilities), kNoFlag},
    {"CLIENT_CAPABILITIES_V2", K_TEXT, AF(client_capabilities), kNoFlag},
    {"ADDTIME", K_TEXT, AF(add_time), kNoFlag},
    {"HAND_UP_TIME", K_TEXT, AF(hand_up_time), AV(hand_up_time_valid)},
    {"ALLOW_SPEAK_TIME", K_TEXT, AF(allow_speak_time), AV(allow_speak_time_valid)},
    {"RTC_USER_ID", K_TEXT, AF(rtc_user_id), kNoFlag},
    {"SPEAKABLE", K_SPEAKABLE, AF(speakable), AV(speakable_valid)},
    {"ORG_ID", K_TEXT, AF(org_id), kNoFlag},
    {"ACCOUNT_ID", K_TEXT, AF(account_id), kNoFlag},
    {"ACCOUNT", K_TEXT, AF(usg_account), kNoFlag},
    {"THIRDACCOUNT", K_TEXT, AF(third_account), kNoFlag},
    {"USER_AGENT", K_TEXT, AF(user_agent), kNoFlag},
    {"LISTEN", K_LAN, AF(listen_channel), kNoFlag},
    {"SPEAK", K_LAN, AF(speak_channel), kNoFlag},
    {"SRC_LANG", K_LAN, AF(src_lang), kNoFlag},
};

// Row order matters where two keys share a field: "CLIENT_CAPABILITIES_V2" comes after
// "CLIENT_CAPABILITIES", so when both arrive the V2 text is the one that stays. No row here sets a
// validity flag, so the receiver cannot tell an absent key from an empty or zero value.
const ListKey kWaitingKeys[] = {
    {"NAME", K_TEXT, WF(name), kNoFlag},
    {"ALIAS_CN", K_TEXT, WF(alias_cn), kNoFlag},
    {"ALIAS_EN", K_TEXT, WF(alias_en), kNoFlag},
    {"ANONYMOUS", K_NUMBER, WF(is_anonymous), kNoFlag},
    {"WAITINGSTATE", K_NUMBER, WF(waiting_state), kNoFlag},
    {"HAND", K_NUMBER, WF(hand_up_status), kNoFlag},
    {"CLIENT_LOGIN_TYPE", K_LOGIN, WF(client_login_type), kNoFlag},
    {"TEL", K_TEXT, WF(number), kNoFlag},
    {"ADDTIME", K_TEXT, WF(add_time), kNoFlag},
    {"CLIENT_CAPABILITIES", K_TEXT, WF(client_capabilities), kNoFlag},
    {"CLIENT_CAPABILITIES_V2", K_TEXT, WF(client_capabilities), kNoFlag},
    {"ORG_ID", K_TEXT, WF(org_id), kNoFlag},
    {"ACCOUNT_ID", K_TEXT, WF(account_id), kNoFlag},
    {"ACCOUNT", K_TEXT, WF(usg_account), kNoFlag},
    {"THIRDACCOUNT", K_TEXT, WF(third_account), kNoFlag},
    {"USER_AGENT", K_TEXT, WF(user_agent), kNoFlag},
    {"EXTENDED_FIELD", K_TEXT, WF(extended_field), kNoFlag},
    {"REAL_NAME_ACCOUNT", K_TEXT, WF(real_name_account), kNoFlag},
};

// The only table with a K_COHOST row: "ROLE_TYPE" is reduced to the is_cohost number. The V2
// capabilities row must stay below the older one here too, since both write client_capabilities.
const ListKey kManagerKeys[] = {
    {"NAME", K_TEXT, MF(name), kNoFlag},
    {"ALIAS_CN", K_TEXT, MF(alias_cn), kNoFlag},
    {"ALIAS_EN", K_TEXT, MF(alias_en), kNoFlag},
    {"CLIENT_LOGIN_TYPE", K_LOGIN, MF(client_login_type), kNoFlag},
    {"CLIENT_CAPABILITIES", K_TEXT, MF(client_capabilities), kNoFlag},
    {"CLIENT_CAPABILITIES_V2", K_TEXT, MF(client_capabilities), kNoFlag},
    {"ROLE_TYPE", K_COHOST, MF(is_cohost), kNoFlag},
    {"ACCOUNT_ID", K_TEXT, MF(account_id), kNoFlag},
    {"ACCOUNT", K_TEXT, MF(usg_account), kNoFlag},
    {"THIRDACCOUNT", K_TEXT, MF(third_account), kNoFlag},
    {"ORG_ID", K_TEXT, MF(org_id), kNoFlag},
    {"USER_AGENT", K_TEXT, MF(user_agent), kNoFlag},
    {"EXTENDED_FIELD", K_TEXT, MF(extended_field), kNoFlag},
    {"REAL_NAME_ACCOUNT", K_TEXT, MF(real_name_account), kNoFlag},
    {"ANONYMOUS", K_NUMBER, MF(is_anonymous), kNoFlag},
};

#undef AF
#undef AV
#undef WF
#undef MF

// The offset must be that of a 4-byte member. Nothing checks this at run time, so a table row with
// a numeric form has to name a uint32_t-sized field.
uint32_t *U32At(void *rec, size_t offset)
{
    return reinterpret_cast<uint32_t *>(static_cast<char *>(rec) + offset);
}

// Applies every key of table found as a string in map; returns the summed
// results of the failed copies.
template <size_t N>
uint32_t ApplyKeys(const ListKey (&table)[N], const Json::Value &map, void *rec)
{
    uint32_t errors = 0;
    // Rows are applied from top to bottom, and later rows may undo earlier ones. In the audience
    // table "SPEAKABLE" stands below "ALLOW_SPEAK_TIME", so a push with an allowed time and a
    // "SPEAKABLE" of "0" ends with the time emptied; with the rows swapped the time would survive.
    for (const ListKey &k : table) {
        const Json::Value &v = GetJsonMember(map, k.key);
        // A value that is not a string, a JSON number included, leaves the field and its flag as
        // they were. Fields without a usable key therefore keep what the record held before the
        // call.
        if (!v.isString()) {
            continue;
        }
        char *text = static_cast<char *>(rec) + k.offset;
        uint32_t *field = U32At(rec, k.offset);
        int32_t n = 0;
        switch (k.form) {
            case K_TEXT:
                // A failed copy is only added to the sum. The validity flag below is still set and
                // the remaining keys are still applied, so one bad text does not cost the whole
                // record.
                errors += CopyJsonCStringValue(text, k.size, v);
                break;
            case K_NUMBER:
                // Inside the switch, continue moves the for loop on to the next key and so skips
                // the flag step below. Text that is not a number thus changes neither the field
                // nor its validity flag.
                if (GetJsonIntFromString(v, &n) != 0) {
                    continue;
                }
                *field = static_cast<uint32_t>(n);
                break;
            case K_VIDEO:
                // The number itself is not kept: "0" stores 1, while "1" and "3" both store 21.
                // Unreadable text leaves the field alone instead of being taken as 0.
                if (GetJsonIntFromString(v, &n) != 0) {
                    continue;
                }
                *field = n == 0 ? 1u : 21u;
                break;
            case K_LOGIN:
                *field = solvane_GetClientLoginType(GetJsonCStringValue(v));
                break;
            case K_LAN:
                solvane_GetJsonLanChannel(v, field);
                break;
            case K_COHOST:
                *field = std::strcmp(GetJsonCStringValue(v), "cohost") == 0 ? 1u : 0u;
                break;
            case K_SPEAKABLE:
                *field = std::strcmp(GetJsonCStringValue(v), "1") == 0 ? 1u : 0u;
                // The cast holds only for audience records, so K_SPEAKABLE may appear in
                // kAudienceKeys alone. The emptied time is also marked valid, which tells the
                // receiver to take over the empty text and not to ignore it as unsent.
                if (*field == 0) {
                    auto *a = static_cast<CONFCTRL_S_AUDIENCE_INFO *>(rec);
                    a->allow_speak_time[0] = '\0';
                    a->allow_speak_time_valid = 1;
                }
                break;
        }
        // Reached only by forms that got as far as break, so a flag of 1 means that this push
        // carried the key in a readable form, even when the value is 0.
        if (k.validOffset != kNoFlag) {
            *U32At(rec, k.validOffset) = 1;
        }
    }
    return errors;
}

// Needs is_self to be set beforehand: the flag decides whether the push also updates the
// conference record. The table is applied first, because the steps after it read the filled mute
// value, its flag and the account texts.
void RefreshAudienceInfo(CONFCTRL_S_AUDIENCE_INFO *a, const Json::Value &map, ConfBasic *record)
{
    const uint32_t errors = ApplyKeys(kAudienceKeys, map, a);
    if (a->is_self != 0) {
        // The own state and microphone belong to the conference record.
        int32_t n = 0;
        // The number is read from the map a second time because a->state cannot show whether
        // "STATE" was sent at all. When it was, the value moves to selfState and the entry goes
        // out with state 0; otherwise selfState keeps its value.
        if (GetJsonIntFromString(GetJsonMember(map, "STATE"), &n) == 0) {
            record->selfState = static_cast<uint32_t>(n);
            a->state = 0;
        }
        // The push is taken over only while the user's setting and the server's value agree. With
        // both at 0, a "MUTE" of "1" sets both to 1; with the user at 1 and the server at 0
        // neither changes, so a choice that still differs from the server's value is not
        // overwritten.
        if (a->is_mute_valid != 0 && record->micUserSetValue == record->micServerValue) {
            CC_INFO("uiUserSetValue change by solvane_RefreshAudienceInfo, bMute:%d", static_cast<int>(a->is_mute));
            record->micUserSetValue = a->is_mute;
            record->micServerValue = a->is_mute;
        }
    }
    AddSensitiveWord(a->account_id, MAV_SENSITIVE_NUMBER);
    AddSensitiveWord(a->usg_account, MAV_SENSITIVE_ACCOUNT);
    if (errors != 0) {
        CC_ERR("secure func return err: %d", static_cast<int>(errors));
    }
}

void RefreshWaitingInfo(CONFCTRL_S_WAITING_INFO *w, const Json::Value &map)
{
    const uint32_t errors = ApplyKeys(kWaitingKeys, map, w);
    if (errors != 0) {
        CC_ERR("secure func return err: %u", errors);
    }
}

// The records have to start zeroed: ApplyKeys leaves fields without a key unwritten, and is_self
// is assigned for the own entry only. The product is formed in size_t, and the callers ask only
// for a count above 0.
template <typename T>
T *AllocRecords(uint32_t count)
{
    return static_cast<T *>(DRAV_MemMallocD(static_cast<size_t>(count) * sizeof(T)));
}

// An entry's "mode" and "pid", both needed for a list record.
bool ModeAndPid(const Json::Value &item, uint32_t *mode, const char **pid)
{
    const Json::Value &m = GetJsonMember(item, "mode");
    const Json::Value &p = GetJsonMember(item, "pid");
    // Both types are strict: a mode sent as the text "0" or as a negative number is refused just
    // like a missing one. The outputs are written only on success, so callers must not use them
    // after a false return.
    if (!m.isUInt() || !p.isString()) {
        CC_ERR("increment can not find mode or pid");
        return false;
    }
    *mode = GetJsonUIntValue(m, 0);
    *pid = GetJsonCStringValue(p);
    return true;
}

// Posts the list body. A list without a valid entry hands over no array:
// the release frees only counted records, so an empty one is freed here.
template <typename T>
void PostList(uint32_t eventId, uint32_t handle, uint32_t msgMode, uint32_t count, T *items)
{
    if (count == 0 && items != nullptr) {
        DRAV_MemFreeD(items);
        items = nullptr;
    }
    // An event the queue refuses is released by the post itself.
    ConfCtrlListNotifyBody body{msgMode, count, items};
    (void)CONFCTRL_MSG_PostEvent(eventId, handle, 0, 0, &body, sizeof(body));
}

// A missing msgMode reads as 0, so the receiver cannot tell it from a 0 that was sent.
uint32_t MsgMode(const Json::Value &msg) { return GetJsonUIntValue(GetJsonMember(msg, "msgMode"), 0); }

// An empty own id matches nobody. Without that test an entry with an empty pid would compare equal
// before the own id is known, and would be taken for this client.
bool IsOwn(const ConfBasic *record, const char *pid)
{
    return record != nullptr && record->participantId[0] != '\0' &&
           std::strncmp(pid, record->participantId, sizeof(record->participantId)) == 0;
}

// Reads the "data" array of msg into records of T (each entry needs "mode"
// and "pid"; fill adds the rest) and posts them as eventId.
template <typename T, typename Fill>
void ReadAndPostList(uint32_t eventId, ConfBasic *record, const Json::Value &msg, const char *what, Fill fill)
{
    const Json::Value &data = GetJsonMember(msg, "data");
    // Without an array no event is posted at all. An empty array is different: it goes on with
    // size 0 and posts a list of count 0 with a null pointer, so the application still learns of
    // the empty list.
    if (!data.isArray()) {
        CC_ERR("data is not array");
        return;
    }
    const uint32_t size = GetJsonArraySize(data);
    T *items = nullptr;
    if (size != 0) {
        // Room is taken for every entry of the push, although entries without mode or pid will not
        // use theirs. If the allocation fails, the whole push is dropped instead of being
        // delivered in part.
        items = AllocRecords<T>(size);
        if (items == nullptr) {
            CC_ERR("malloc %s failed, size:%u", what, static_cast<uint32_t>(size * sizeof(T)));
            return;
        }
    }
    // Counts the accepted entries, while i counts the received ones. With three entries of which
    // the second has no pid, the records land at indexes 0 and 1 and count ends at 2, so the
    // posted array has no gap.
    uint32_t count = 0;
    for (uint32_t i = 0; i < size; ++i) {
        const Json::Value &item = GetJsonArrayItem(data, i);
        uint32_t mode = 0;
        const char *pid = nullptr;
        if (!ModeAndPid(item, &mode, &pid)) {
            continue;
        }
        T *r = &items[count];
        // A pid that cannot be copied is logged, yet the record stays in the list and is counted.
        if (CopyJsonCStringValue(r->pId, sizeof(r->pId), GetJsonMember(item, "pid")) != 0) {
            CC_ERR("secure func return err:%d", 1);
        }
        r->mode = mode;
        // Runs after mode and pId are stored, because the callbacks read them: the audience one
        // tests a->mode, and both log the two values. The raw pid is passed as well, for the
        // comparison with the own id.
        fill(r, item, pid);
        ++count;
    }
    // From here on the array must not be touched: PostList either hands it over with the event or
    // has freed it.
    PostList(eventId, record->uiHandle, MsgMode(msg), count, items);
}

}  // namespace

void solvane_OnRecvAudiencesInfo(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    // The callback captures the record because the own entry writes back into it. The waiting list
    // has no such entry, and its callback captures nothing.
    ReadAndPostList<CONFCTRL_S_AUDIENCE_INFO>(
        CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND, record, *msg, "audiences",
        [record](CONFCTRL_S_AUDIENCE_INFO *a, const Json::Value &item, const char *pid) {
            // Has to come before RefreshAudienceInfo, which checks is_self to decide whether state
            // and microphone values belong to the conference record.
            if (IsOwn(record, pid)) {
                a->is_self = 1;
                // Fills in a role only while none is known, so a role that is already set is never
                // replaced here. An own entry with any mode other than 0 leaves selfRole alone.
                if (record->selfRole == 0 && a->mode == 0) {
                    record->selfRole = 2;  // this client is an audience member
                }
            }
            RefreshAudienceInfo(a, GetJsonMember(item, "pinfoMap"), record);
            // Name and number can be registered only after the refresh has filled them, and this
            // is done ahead of the log line. The account texts were already registered inside
            // RefreshAudienceInfo.
            AddSensitiveWord(a->name, MAV_SENSITIVE_NAME);
            AddSensitiveWord(a->number, MAV_SENSITIVE_NUMBER);
            CC_LOG_PRIV(MAV_LOG_INFO,
                        "action:%s, mode:%u, pId:%s, state:%u, role:%u, is_self:%u, is_mute:%u, media_type:%u, "
                        "hand_up_status:%u, is_anonymous:%u, name:%s, number:%s,clientLoginType:%u, audioState:%u, "
                        "user_agent:%s",
                        "recv audience", a->mode, a->pId, a->state, a->role, a->is_self, a->is_mute, a->media_type,
                        a->hand_up_status, a->is_anonymous, "", "", a->client_login_type, a->audioState,
                        a->user_agent);
        });
}

void solvane_OnRecvWaitingListNotify(ConfBasic *record, Json::Value *msg)
{
    CC_INFO("recv WaitingListNotify");
    if (record == nullptr || msg == nullptr) {
        return;
    }
    ReadAndPostList<CONFCTRL_S_WAITING_INFO>(
        CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND, record, *msg, "waiting list",
        [](CONFCTRL_S_WAITING_INFO *w, const Json::Value &item, const char *) {
            RefreshWaitingInfo(w, GetJsonMember(item, "pinfoMap"));
            // Registered before the log line below, which prints the name.
            AddSensitiveWord(w->name, MAV_SENSITIVE_NAME);
            CC_LOG_PRIV(MAV_LOG_INFO,
                        "action:%s, mode:%u, pId:%s, is_anonymous:%u, name:%s, clientLoginType:%u, "
                        "client_capabilities:%s, user_agent:%s ",
                        "recv waiting", w->mode, w->pId, w->is_anonymous, w->name, w->client_login_type,
                        w->client_capabilities, w->user_agent);
        });
}

// Unlike the other two lists, this one skips no entry: an item without a mode gets 0 and is still
// delivered, so count equals the array size. The record argument is unused, and the event carries
// handle 0.
void solvane_OnRecvWaitingRoomMangersNotify(ConfBasic *, Json::Value *msg)
{
    if (msg == nullptr) {
        return;
    }
    CONFCTRL_S_WAITING_MANAGER_LIST list{0, nullptr, MsgMode(*msg)};
    const Json::Value &data = GetJsonMember(*msg, "data");
    if (!data.isArray()) {
        CC_ERR("data is not Array");
        return;
    }
    const uint32_t size = GetJsonArraySize(data);
    if (size != 0) {
        list.items = AllocRecords<CONFCTRL_S_WAITING_MANAGER_INFO>(size);
        if (list.items == nullptr) {
            CC_ERR("malloc manager failed, size:%u",
                   static_cast<uint32_t>(size * sizeof(CONFCTRL_S_WAITING_MANAGER_INFO)));
            return;
        }
        // Set only once the array exists, so that count and items agree whenever the list is
        // posted.
        list.count = size;
    }
    // The sum runs over the whole list and is not reset per entry. After a failure in the first of
    // three entries the error line therefore appears three times, even if the other two were
    // copied in full.
    uint32_t errors = 0;
    for (uint32_t i = 0; i < size; ++i) {
        const Json::Value &item = GetJsonArrayItem(data, i);
        CONFCTRL_S_WAITING_MANAGER_INFO *m = &list.items[i];
        m->mode = GetJsonUIntValue(GetJsonMember(item, "mode"), 0);
        errors += CopyJsonCStringValue(m->pId, sizeof(m->pId), GetJsonMember(item, "pid"));
        // Must precede ApplyKeys. It is the default for an entry without "CLIENT_LOGIN_TYPE";
        // placed after the call it would overwrite the type just read.
        m->client_login_type = SOLVANE_LOGIN_TYPE_UNKNOWN;
        errors += ApplyKeys(kManagerKeys, GetJsonMember(item, "pinfoMap"), m);
        if (errors != 0) {
            CC_ERR("secure func return err:%u", errors);
        }
    }
    if (CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST, 0, 0, 0, &list, sizeof(list)) != 0 &&
        list.items != nullptr) {
        solvane_WipeBytes(list.items, static_cast<size_t>(list.count) * sizeof(*list.items));
        DRAV_MemFreeD(list.items);
    }
}

// Searches the list for this client and ignores everybody else. If no entry with mode 0 carries
// the own id, no event is posted.
void solvane_OnRecvWaitingListForUserNotify(ConfBasic *record, Json::Value *msg)
{
    CC_INFO("recv WaitingListForUserNotify");
    if (record == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    // A null message becomes the JSON null value, so it takes the same exit as a message without
    // an array.
    const Json::Value &data = msg != nullptr ? GetJsonMember(*msg, "data") : Json::Value::nullSingleton();
    if (!data.isArray()) {
        CC_ERR("data is not array");
        return;
    }
    for (uint32_t i = 0; i < GetJsonArraySize(data); ++i) {
        const Json::Value &item = GetJsonArrayItem(data, i);
        uint32_t mode = 0;
        const char *pid = nullptr;
        if (!ModeAndPid(item, &mode, &pid)) {
            continue;
        }
        // Entries of other modes are passed over even for the own id, so an own entry with mode 1
        // followed by one with mode 0 reports the second.
        if (mode != 0 || !IsOwn(record, pid)) {
            continue;
        }
        CONFCTRL_S_WAITING_SELF_INFO self;
        (void)memset(&self, 0, sizeof(self));
        const Json::Value &map = GetJsonMember(item, "pinfoMap");
        uint32_t errors = CopyJsonCStringValue(self.pId, sizeof(self.pId), GetJsonMember(item, "pid"));
        errors += CopyJsonCStringValue(self.name, sizeof(self.name), GetJsonMember(map, "NAME"));
        errors += CopyJsonCStringValue(self.alias_cn, sizeof(self.alias_cn), GetJsonMember(map, "ALIAS_CN"));
        errors += CopyJsonCStringValue(self.alias_en, sizeof(self.alias_en), GetJsonMember(map, "ALIAS_EN"));
        int32_t hand = 0;
        if (GetJsonIntFromString(GetJsonMember(map, "HAND"), &hand) == 0) {
            self.hand_up_status = static_cast<uint32_t>(hand);
        }
        const char *op = GetJsonCStringValue(GetJsonMember(item, "operatorParticipantID"));
        // An operator counts as somebody else only when one is named and it is not this client: an
        // empty operator id gives 0, the own id gives 0, and any other id gives 1.
        self.is_moved_by_other = op[0] != '\0' && !IsOwn(record, op) ? 1u : 0u;
        self.mode = mode;
        if (errors != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(errors));
        }
        AddSensitiveWord(self.name, MAV_SENSITIVE_NAME);
        CC_LOG_PRIV(MAV_LOG_INFO, "find self in waiting list for user, pid: %s, name: %s", self.pId, self.name);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_WAITING_ROOM_SELF_UPDATE_IND, record->uiHandle, 0, 0, &self,
                                     sizeof(self));
        // The first match ends the search, so one push yields at most one event even if the own id
        // is listed twice.
        return;
    }
}

void solvane_OnRecvWaitingRoomInfoNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    CC_INFO("solvane_OnRecvWaitingRoomInfoNotify root: %u members", static_cast<uint32_t>(msg->size()));
    CONFCTRL_S_WAITING_ROOM_INFO info;
    (void)memset(&info, 0, sizeof(info));
    // The settings sit directly in the message here, not in a "data" array. Texts that are not
    // sent stay empty from the memset, and failed copies are logged without holding back the
    // event.
    info.msgMode = MsgMode(*msg);
    uint32_t errors = CopyJsonCStringValue(info.confID, sizeof(info.confID), GetJsonMember(*msg, "confID"));
    errors += CopyJsonCStringValue(info.waitingRoomNotice, sizeof(info.waitingRoomNotice),
                                   GetJsonMember(*msg, "waitingRoomNotice"));
    errors += CopyJsonCStringValue(info.waitingRoomIMGroupId, sizeof(info.waitingRoomIMGroupId),
                                   GetJsonMember(*msg, "waitingRoomIMGroupId"));
    errors += CopyJsonCStringValue(info.cimGroupId, sizeof(info.cimGroupId), GetJsonMember(*msg, "cimGroupId"));
    errors += CopyJsonCStringValue(info.org_id, sizeof(info.org_id), GetJsonMember(*msg, "ORG_ID"));
    info.isCim = solvane_IsCim(GetJsonCStringValue(GetJsonMember(*msg, "imType")));
    if (errors != 0) {
        CC_ERR("secure func return err:%u", errors);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_WAITING_ROOM_INFO_IND, record->uiHandle, 0, 0, &info, sizeof(info));
}

// Takes the data object itself, not the whole message, and has no conference record, so the event
// goes out with handle 0. The result is 0 even when a copy failed.
uint32_t solvane_OnRecvWaitingRoomDynamicInfo(const Json::Value &data)
{
    CONFCTRL_S_WAITING_ROOM_DYNAMIC_INFO info;
    (void)memset(&info, 0, sizeof(info));
    uint32_t errors = CopyJsonCStringValue(info.waitingRoomIMGroupId, sizeof(info.waitingRoomIMGroupId),
                                           GetJsonMember(data, "waitingRoomIMGroupId"));
    errors += CopyJsonCStringValue(info.cimGroupId, sizeof(info.cimGroupId), GetJsonMember(data, "cimGroupId"));
    info.isCim = solvane_IsCim(GetJsonCStringValue(GetJsonMember(data, "imType")));
    if (errors != 0) {
        CC_ERR("secure func return err:%u", errors);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_DYNAMIC_INF, 0, 0, 0, &info, sizeof(info));
    return 0;
}

void solvane_OnRecvTotalAudienceInfo(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    const Json::Value &total = GetJsonMember(*msg, "totalAudienceCount");
    const Json::Value &confId = GetJsonMember(*msg, "confID");
    // Each of the three branches falls through to the publication below, so the status is
    // published even when the counters were missing or the data was cleared.
    if (!total.isObject()) {
        CC_ERR("totalAudienceCount is not object");
    } else if (confId.isString() && std::strncmp(GetJsonCStringValue(confId), record->confId,
                                                 sizeof(record->confId)) != 0) {
        // Only a push that names another conference clears; one without
        // "confID" names none and must not cost the participant list.
        CC_INFO("clear data for confId not equal, confID :%s, acConfId:%s: ", GetJsonCStringValue(confId),
                record->confId);
        // The counters in the push are not applied in this case, since they belong to the other
        // conference.
        solvane_ClearDataForChangeConf(record);
    } else {
        CONFCTRL_S_CONF_STATUS &st = record->status;
        // Each counter has its present value as the default, so a partial push changes only what
        // it carries. One with just an audienceCountReal of 120 sets that field and keeps the mode
        // and the multiple.
        st.showAudienceMode = GetJsonUIntValue(GetJsonMember(total, "showAudienceMode"), st.showAudienceMode);
        st.audienceCountMultiple =
            GetJsonUIntValue(GetJsonMember(total, "audienceCountMultiple"), st.audienceCountMultiple);
        st.audienceCountReal = GetJsonUIntValue(GetJsonMember(total, "audienceCountReal"), st.audienceCountReal);
    }
    (void)solvan_PublishConfStatus(record->uiHandle, 0);
}
