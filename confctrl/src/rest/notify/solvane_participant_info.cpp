// The participant information map: the upper-case keys of one "pinfoMap"
// stored into a participant record. Keys that are absent or not strings
// change nothing, so a full description and a one-key change take one road.
#include "solvane_participant_info.h"

#include <stddef.h>
#include <string.h>

#include <string_view>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_log.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "participant_manager.h"
#include "solvane_convert.h"
#include "solvane_helper.h"

namespace {

enum InfoForm {
    FORM_TEXT,        // bounded copy of a string, bound = size
    FORM_NUMBER,      // decimal string into a 32-bit field
    FORM_VIDEO,       // number: 0 gives 1, anything else 21
    FORM_LOGIN,       // client-type word
    FORM_LAN,         // language-channel word
    FORM_INTERPRETER, // "MANUAL" 0, "AI" 1
    FORM_AI_TYPE,     // "DIGITAL_HUMAN_ASSISTANT" 1, "VOICE_ASSISTANT" 2
    FORM_ALLOW_REC,   // number into both recording-permission fields
};

// What a key does besides storing its value.
enum InfoAlso {
    ALSO_NONE,
    ALSO_ROLE,        // own record: selfRole, merge of booked attendees on 0 -> 1
    ALSO_STATE,       // own record: selfState, own state 0
    ALSO_MUTE,        // own record: confirmed microphone value
    ALSO_SITE,        // own record: media-tracking identity
    ALSO_CAMERA,      // own record: confirmed camera value
    ALSO_OWNER,       // account id equal to the conference owner's
    ALSO_ORIG_VOICE,  // full list: the conference's value when absent
};

// One row per key, in the order keys are applied.
// key: the "pinfoMap" member; form: how its string is read; offset/size: the
// field of Participant (size is the text bound with its NUL, or 4); also:
// the extra effect above.
struct InfoKey {
    const char *key;
    InfoForm form;
    size_t offset;
    uint32_t size;
    InfoAlso also;
};

#define F(field) offsetof(Participant, field), static_cast<uint32_t>(sizeof(Participant::field))
// Extension texts from this map are held to 256 bytes although the field is
// wider (booked attendees may fill all of it).
#define EXT_BOUND 256u

const InfoKey kInfoKeys[] = {
    {"NAME", FORM_TEXT, F(name), ALSO_NONE},
    {"TEL", FORM_TEXT, F(number), ALSO_NONE},
    {"ACCOUNT", FORM_TEXT, F(usg_account), ALSO_NONE},
    {"ROLE", FORM_NUMBER, F(role), ALSO_ROLE},
    {"STATE", FORM_NUMBER, F(state), ALSO_STATE},
    {"HAND", FORM_NUMBER, F(hand_up_status), ALSO_NONE},
    {"MUTE", FORM_NUMBER, F(is_mute), ALSO_MUTE},
    {"VIDEO", FORM_VIDEO, F(media_type), ALSO_NONE},
    {"M", FORM_NUMBER, F(m), ALSO_SITE},
    {"T", FORM_NUMBER, F(t), ALSO_SITE},
    {"ANONYMOUS", FORM_NUMBER, F(is_anonymous), ALSO_NONE},
    {"BROADCAST", FORM_NUMBER, F(is_broadcast), ALSO_NONE},
    {"BROADCAST_AUX", FORM_NUMBER, F(is_broadcast_aux_pic), ALSO_NONE},
    {"CLIENT_LOGIN_TYPE", FORM_LOGIN, F(client_login_type), ALSO_NONE},
    {"ALLOW_CLIENT_REC", FORM_ALLOW_REC, F(is_allow_client_record), ALSO_NONE},
    {"CLIENT_REC_STATE", FORM_NUMBER, F(client_record_state), ALSO_NONE},
    {"RETRIEVE_HOST", FORM_NUMBER, F(has_retrieve_host_permission), ALSO_NONE},
    {"ADDTIME", FORM_TEXT, F(add_time), ALSO_NONE},
    {"CAMERASTATE", FORM_NUMBER, F(cameraState), ALSO_CAMERA},
    {"AUDIOSTATE", FORM_NUMBER, F(audioState), ALSO_NONE},
    {"SHOW_DIGITAL_MAN", FORM_NUMBER, F(showDigitalMan), ALSO_NONE},
    {"ORG_ID", FORM_TEXT, F(org_id), ALSO_NONE},
    {"ACCOUNT_ID", FORM_TEXT, F(account_id), ALSO_OWNER},
    {"REAL_NAME_ACCOUNT", FORM_TEXT, F(real_name_account), ALSO_NONE},
    {"RTC_USER_ID", FORM_TEXT, F(rtc_user_id), ALSO_NONE},
    {"SHARE", FORM_NUMBER, F(share), ALSO_NONE},
    {"INVITE_SHARE_STATE", FORM_NUMBER, F(is_invite_share), ALSO_NONE},
    {"THIRDACCOUNT", FORM_TEXT, F(third_account), ALSO_NONE},
    {"INTERPRETER", FORM_NUMBER, F(is_interpreter), ALSO_NONE},
    {"INTERPRETER_CONFIRM", FORM_NUMBER, F(has_confirm), ALSO_NONE},
    {"INTERPRETER_TYPE", FORM_INTERPRETER, F(interpreter_type), ALSO_NONE},
    {"FIRST_LANGUAGE", FORM_LAN, F(first_language), ALSO_NONE},
    {"SECOND_LANGUAGE", FORM_LAN, F(second_language), ALSO_NONE},
    {"LISTEN", FORM_LAN, F(listen_channel), ALSO_NONE},
    {"SPEAK", FORM_LAN, F(speak_channel), ALSO_NONE},
    {"SRC_LANG", FORM_LAN, F(src_lang), ALSO_NONE},
    {"IS_COHOST", FORM_NUMBER, F(is_cohost), ALSO_NONE},
    {"ROLE_SWITCH_OVER", FORM_NUMBER, F(role_switch_over), ALSO_NONE},
    {"CLIENT_CAPABILITIES", FORM_TEXT, F(client_capabilities), ALSO_NONE},
    {"CLIENT_CAPABILITIES_V2", FORM_TEXT, F(client_capabilities), ALSO_NONE},
    {"VIEW_TYPE", FORM_NUMBER, F(view_type), ALSO_NONE},
    {"PART_VIEW_SRC", FORM_TEXT, F(view_pid), ALSO_NONE},
    {"ROLLCALL", FORM_NUMBER, F(is_roll_call), ALSO_NONE},
    {"INCLUDE_ORIGINAL_VOICE", FORM_NUMBER, F(include_original_voice), ALSO_ORIG_VOICE},
    {"ALWAYS_LAN_CHANNEL", FORM_NUMBER, F(always_lan_channel), ALSO_NONE},
    {"SHARE_LIMITED", FORM_NUMBER, F(shareMode), ALSO_NONE},
    {"AR_ASSIST_STATE", FORM_NUMBER, F(ar_assist_state), ALSO_NONE},
    {"ASK_HELP_STATUS", FORM_NUMBER, F(ask_help_status), ALSO_NONE},
    {"USER_AGENT", FORM_TEXT, F(user_agent), ALSO_NONE},
    {"VIEW_PRIORITY", FORM_NUMBER, F(view_priority), ALSO_NONE},
    {"PROJECTION_ROLE", FORM_NUMBER, F(projectionRole), ALSO_NONE},
    {"ALIAS_CN", FORM_TEXT, F(alias_cn), ALSO_NONE},
    {"ALIAS_EN", FORM_TEXT, F(alias_en), ALSO_NONE},
    {"EXTENDED_FIELD", FORM_TEXT, offsetof(Participant, extended_field), EXT_BOUND, ALSO_NONE},
    {"THIRDACCOUNT_STATUS", FORM_NUMBER, F(third_account_status), ALSO_NONE},
    {"RINGING", FORM_NUMBER, F(ringing), ALSO_NONE},
    {"TEL_CALL_STATUS", FORM_NUMBER, F(tel_call_status), ALSO_NONE},
    {"AI_ATTENDEE_TYPE", FORM_AI_TYPE, F(aiAttendeeType), ALSO_NONE},
};

#undef F

const size_t kInfoKeyCount = sizeof(kInfoKeys) / sizeof(kInfoKeys[0]);
static_assert(kInfoKeyCount <= 64, "one bit per key");

// Row of a key: the members of a map are looked up once each instead of
// every key of the table being searched for in the map. An open-addressing
// table of row numbers, filled once: a look-up is a short hash and, mostly,
// one comparison.
class RowIndex {
public:
    RowIndex()
    {
        for (uint32_t i = 0; i < kInfoKeyCount; i++) {
            length_[i] = static_cast<uint32_t>(strlen(kInfoKeys[i].key));
            uint32_t at = Hash(kInfoKeys[i].key, length_[i]) & kMask;
            while (slot_[at] != 0) {
                at = (at + 1) & kMask;
            }
            slot_[at] = static_cast<uint8_t>(i + 1);
        }
    }
    // The row of the key, or kInfoKeyCount when it has none.
    uint32_t Find(const char *name, size_t len) const
    {
        for (uint32_t at = Hash(name, len) & kMask; slot_[at] != 0; at = (at + 1) & kMask) {
            const uint32_t row = slot_[at] - 1u;
            if (length_[row] == len && memcmp(kInfoKeys[row].key, name, len) == 0) {
                return row;
            }
        }
        return kInfoKeyCount;
    }

private:
    static constexpr uint32_t kSlots = 256;  // a quarter full at most
    static constexpr uint32_t kMask = kSlots - 1;
    // The length and three letters of the key (first, middle, last): they
    // tell the table's keys apart but for a few, which take one more probe,
    // at a few instructions whatever the key's length.
    static uint32_t Hash(const char *s, size_t len)
    {
        if (len == 0) {
            return 0;
        }
        const uint32_t first = static_cast<unsigned char>(s[0]);
        const uint32_t middle = static_cast<unsigned char>(s[len / 2]);
        const uint32_t last = static_cast<unsigned char>(s[len - 1]);
        const uint32_t h = static_cast<uint32_t>(len) * 0x9E3779B1u ^ first * 0x85EBCA77u ^ middle * 0xC2B2AE3Du ^
                           last * 0x27D4EB2Fu;
        return h ^ (h >> 15);
    }
    uint8_t slot_[kSlots] = {};
    uint32_t length_[kInfoKeyCount] = {};
};
static_assert(kInfoKeyCount < 255, "rows fit a slot byte");

const RowIndex &RowOfKey()
{
    static const RowIndex rows;
    return rows;
}

uint32_t *U32At(Participant *p, size_t offset)
{
    return reinterpret_cast<uint32_t *>(reinterpret_cast<char *>(p) + offset);
}

// A member's string: begin is NUL-terminated (the reader stores it so), and
// a NUL inside ends it, as a C-string read of the value would.
struct Text {
    const char *begin;
    size_t len;
};

// The bounded copy of a text: a text that fits is stored with the rest of
// the bound zeroed, as the checked copy leaves it; one that does not goes
// through the checked copy, which refuses it, empties the field and names
// the failure.
void StoreText(char *dst, uint32_t bound, const Text &t, const Json::Value &v, uint32_t *copyErrors)
{
    if (t.len < bound) {
        memcpy(dst, t.begin, t.len);
        memset(dst + t.len, 0, bound - t.len);
        return;
    }
    *copyErrors += CopyJsonCStringValue(dst, bound, v);
}

// Stores one key whose value is a string; true when the field was written.
bool StoreKey(const InfoKey &row, const Text &t, const Json::Value &v, Participant *p, uint32_t *copyErrors)
{
    uint32_t *field = U32At(p, row.offset);
    switch (row.form) {
    case FORM_TEXT:
        StoreText(reinterpret_cast<char *>(p) + row.offset, row.size, t, v, copyErrors);
        return true;
    case FORM_NUMBER:
        *field = static_cast<uint32_t>(DRAV_StrToInt32(t.begin));
        return true;
    case FORM_VIDEO:
        *field = DRAV_StrToInt32(t.begin) == 0 ? 1u : 21u;
        return true;
    case FORM_ALLOW_REC: {
        const uint32_t n = static_cast<uint32_t>(DRAV_StrToInt32(t.begin));
        p->is_allow_client_record = n;
        p->server_allow_client_record = n;
        return true;
    }
    case FORM_LOGIN:
        *field = solvane_GetClientLoginType(t.begin);
        return true;
    case FORM_LAN:
        solvane_GetJsonLanChannel(v, field);
        return true;
    case FORM_INTERPRETER:
        solvane_GetJsonInterpreterType(v, field);
        return true;
    case FORM_AI_TYPE: {
        const std::string_view s(t.begin, t.len);
        if (s == "DIGITAL_HUMAN_ASSISTANT") {
            *field = 1;
        } else if (s == "VOICE_ASSISTANT") {
            *field = 2;
        } else {
            return false;
        }
        return true;
    }
    }
    return false;
}

}  // namespace

uint32_t RefreshParticipantInfo(Participant *p, const Json::Value &pinfoMap, ConfBasic *conf, bool fullList)
{
    if (p == nullptr || conf == nullptr || !pinfoMap.isObject()) {
        return 0;
    }
    uint32_t copyErrors = 0;
    uint32_t loginTypeGiven = 0;
    bool siteGiven = false;
    bool origVoiceStored = false;
    // Own-record effects of the keys stored, run after the pass in the
    // table's order (they read only their own key's field).
    bool roleStored = false;
    bool stateStored = false;
    bool muteStored = false;
    bool cameraStored = false;
    const bool self = p->is_self != 0;
    const auto &rows = RowOfKey();
    // One pass over the members. A member's name is held apart from its
    // node: the names of a run of members are fetched while the nodes are
    // walked, and looked up after, so their cache misses overlap instead of
    // following one another. The map holds each key once and keeps its
    // keys sorted: the one field two keys fill (the capabilities) takes the
    // second key's text, as in the table's order.
    struct Member {
        const char *name;
        size_t len;
        const Json::Value *value;
    };
    constexpr size_t kRun = 16;
    Member run[kRun];
    const Json::ValueConstIterator last = pinfoMap.end();
    for (auto it = pinfoMap.begin(); it != last;) {
        size_t n = 0;
        for (; it != last && n < kRun; ++it) {
            const char *end = nullptr;
            const char *name = it.memberName(&end);
            if (name == nullptr || end == nullptr) {
                continue;
            }
            __builtin_prefetch(name);
            run[n++] = Member{name, static_cast<size_t>(end - name), &*it};
        }
        for (size_t k = 0; k < n; k++) {
            const uint32_t i = rows.Find(run[k].name, run[k].len);
            if (i >= kInfoKeyCount) {
                continue;
            }
            const Json::Value &v = *run[k].value;
            const char *begin = nullptr;
            const char *end = nullptr;
            if (!v.getString(&begin, &end) || begin == nullptr) {
                continue;  // not a string: the field stays
            }
            const InfoKey &row = kInfoKeys[i];
            const Text t{begin, strnlen(begin, static_cast<size_t>(end - begin))};
            if (row.form == FORM_LOGIN) {
                loginTypeGiven = 1;
            }
            if (!StoreKey(row, t, v, p, &copyErrors)) {
                continue;
            }
            switch (row.also) {
            case ALSO_OWNER:
                if (conf->status.ownerID[0] != '\0' &&
                    strncmp(p->account_id, conf->status.ownerID, sizeof(p->account_id)) == 0) {
                    p->is_owner = 1;
                }
                break;
            case ALSO_ROLE:
                roleStored = true;
                break;
            case ALSO_STATE:
                stateStored = true;
                break;
            case ALSO_MUTE:
                muteStored = true;
                break;
            case ALSO_SITE:
                siteGiven = true;
                break;
            case ALSO_CAMERA:
                cameraStored = true;
                break;
            case ALSO_ORIG_VOICE:
                origVoiceStored = true;
                break;
            default:
                break;
            }
        }
    }
    if (fullList && !origVoiceStored) {
        p->include_original_voice = conf->status.includeOriginalVoice;
    }
    if (self && roleStored) {
        const uint32_t oldRole = conf->selfRole;
        conf->selfRole = p->role;
        CC_INFO("refresh role, oldRole:%u,newRole:%u ", oldRole, p->role);
        if (oldRole == 0 && p->role == 1) {
            ParticipantManager::GetInstance().SetNeedMergeBookMember(1);
        }
    }
    if (self && stateStored) {
        conf->selfState = p->state;
        p->state = 0;
    }
    if (self && muteStored && conf->micUserSetValue == conf->micServerValue) {
        CC_INFO("uiUserSetValue change by solvane_RefreshParticipantInfo, bMute:%d", static_cast<int>(p->is_mute));
        conf->micUserSetValue = p->is_mute;
        conf->micServerValue = p->is_mute;
    }
    if (self && cameraStored) {
        const bool done = conf->cameraUserSetValue == conf->cameraServerValue && p->cameraState != 2;
        CC_INFO("isDone:%d, isSelf:%d, userSetVal:%u, retVal:%u, cameraState:%d", done ? 1 : 0,
                static_cast<int>(p->is_self), conf->cameraUserSetValue, conf->cameraServerValue, p->cameraState);
        if (done) {
            conf->cameraUserSetValue = static_cast<uint32_t>(p->cameraState);
            conf->cameraServerValue = static_cast<uint32_t>(p->cameraState);
        }
    }
    if (self && siteGiven) {
        MediaTrackParticipantInfo info;
        (void)memset_s(&info, sizeof(info), 0, sizeof(info));
        info.m = p->m;
        info.t = p->t;
        (void)strncpy_s(info.pId, sizeof(info.pId), p->pId, strnlen(p->pId, sizeof(p->pId) - 1));
        MediaTrack_SetPaticipantInfo(&info);
    }
    // The sharer follows the record's share state, key or not.
    char *sharer = conf->acShareParticipantID;
    const bool isSharer = strncmp(sharer, p->pId, sizeof(conf->acShareParticipantID)) == 0;
    if (isSharer && p->share == 0) {
        (void)memset_s(sharer, sizeof(conf->acShareParticipantID), 0, sizeof(conf->acShareParticipantID));
    } else if (!isSharer && p->share == 1) {
        (void)strncpy_s(sharer, sizeof(conf->acShareParticipantID), p->pId, strnlen(p->pId, sizeof(p->pId) - 1));
    }
    // Traces of later texts and the record's own lines mask them.
    ParticipantManager::GetInstance().RegisterRecordWords(p, conf->status);
    if (copyErrors != 0) {
        CC_ERR("secure func return err: %u", copyErrors);
    }
    return loginTypeGiven;
}
