/*
 * Turns JSON pushes into plain structures and hands each on through CONFCTRL_MSG_PostEvent.
 * Handlers taking a ConfBasic get a parsed message and post under the record's uiHandle; the link
 * handlers parse their own text and post under handle 0. The state kept between calls is the room
 * table in record->status: the room-info handler allocates and fills it, and the modify handler
 * edits its entries in place. A text that fails its bounded copy is logged but does not hold back
 * the event. Lists travel as separately allocated arrays, whose pointer goes inside the posted
 * structure.
 */
#include "solvane_pantomorph_notify.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_types.h"
#include "mav_os_adapter.h"
#include "solvane_convert.h"
#include "solvane_helper.h"

namespace {

// N is taken from the destination array, so the bound cannot drift from the field's size; a plain
// pointer will not compile here. Callers add up the results and test the sum against 0, so a
// logged err tells that some copy failed, not which one.
template <size_t N>
uint32_t Copy(char (&dst)[N], const Json::Value &obj, const char *key)
{
    return CopyJsonCStringValue(dst, N, GetJsonMember(obj, key));
}

/* A decimal text member; any other value leaves the field. */
void IntFromText(const Json::Value &obj, const char *key, int32_t *out)
{
    (void)GetJsonIntFromString(GetJsonMember(obj, key), out);
}

// The result points into msg, so it must not be used after the message is gone. An empty array is
// refused like a missing one: a full push with no entries leaves the room table as it was and
// posts nothing.
const Json::Value *NonEmptyData(const Json::Value &msg)
{
    const Json::Value &data = GetJsonMember(msg, "data");
    if (!data.isArray()) {
        CC_ERR("data is not array");
        return nullptr;
    }
    if (data.empty()) {
        CC_ERR("data size is empty");
        return nullptr;
    }
    return &data;
}

// msgMode 0 means the push replaces what was sent before. The default of -1 makes a message
// without the member count as an addition.
bool FullList(const Json::Value &msg)
{
    return GetJsonIntValue(GetJsonMember(msg, "msgMode"), -1) == 0;
}

// Expects a zeroed entry, because the number fields are left alone when their text is missing.
// Returns the sum of the copy results.
uint32_t FillRoom(const Json::Value &item, CONFCTRL_S_PANTO_ROOM_INFO *room)
{
    uint32_t err = 0;
    err += Copy(room->account, item, "account");
    err += Copy(room->corpId, item, "corpId");
    solvane_GetJsonLanChannelOrCommon(GetJsonMember(item, "language"), &room->language);
    err += Copy(room->pantoRoomId, item, "pantoRoomId");
    err += Copy(room->pantoRobotId, item, "pantoRobotId");
    err += Copy(room->ttsVoiceAssetId, item, "ttsVoiceAssetId");
    // driveType picks which members feed the shared url and projectId fields: "TTS" reads ttsUrl
    // and ttsProjectId. Any other value, or none, reads roomUrl and pantoProjectId.
    const Json::Value &type = GetJsonMember(item, "driveType");
    bool tts = type.isString() && GetJsonStdString(type) == "TTS";
    room->isTts = tts ? 1 : 0;
    err += Copy(room->url, item, tts ? "ttsUrl" : "roomUrl");
    err += Copy(room->projectId, item, tts ? "ttsProjectId" : "pantoProjectId");
    IntFromText(item, "ttsPitch", &room->ttsPitch);
    IntFromText(item, "ttsSpeed", &room->ttsSpeed);
    IntFromText(item, "ttsVolume", &room->ttsVolume);
    IntFromText(item, "ttsSr", &room->ttsSr);
    return err;
}

/* The room list travels as a copy: the table stays the worker's. */
void PostRoomList(const ConfBasic *record)
{
    const CONFCTRL_S_CONF_STATUS &st = record->status;
    CONFCTRL_S_PANTO_ROOM_INFO_LIST list{};
    list.count = st.digitalHumanCount;
    // With no rooms the event still goes out, with a null array and count 0. Otherwise just the
    // entries in use are copied, not the whole table of PANTO_ROOM_MAX.
    if (list.count != 0) {
        size_t bytes = sizeof(CONFCTRL_S_PANTO_ROOM_INFO) * list.count;
        list.rooms = static_cast<CONFCTRL_S_PANTO_ROOM_INFO *>(DRAV_MemMallocD(bytes));
        // The table has already been updated when this fails; the application is simply not told
        // of this change.
        if (list.rooms == nullptr) {
            CC_ERR("malloc failed");
            return;
        }
        std::memcpy(list.rooms, st.digitalHumans, bytes);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PANTO_MORPH_ROOMINFO_LIST, record->uiHandle, 0, 0, &list,
                                 sizeof(list));
}

}  // namespace

// Replaces or extends the room table, then posts the whole table, so the application receives the
// full list even when the push was an addition. Added rooms are not compared with those held: a
// repeated room takes another entry.
void solvane_OnRecvPantomorphRoomInfoNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    const Json::Value *data = NonEmptyData(*msg);
    if (data == nullptr) {
        return;
    }
    CONFCTRL_S_CONF_STATUS &st = record->status;
    const size_t tableBytes = sizeof(CONFCTRL_S_PANTO_ROOM_INFO) * PANTO_ROOM_MAX;
    // The table is allocated once at its full size and reused by later pushes, so entries never
    // move when rooms are added.
    if (st.digitalHumans == nullptr) {
        CC_INFO("uiSize:%u", static_cast<uint32_t>(tableBytes));
        st.digitalHumans = DRAV_MemMallocD(tableBytes);
        if (st.digitalHumans == nullptr) {
            CC_ERR("Malloc participants failed");
            return;
        }
        (void)memset_s(st.digitalHumans, tableBytes, 0, tableBytes);
        st.digitalHumanCount = 0;
    }
    auto *rooms = static_cast<CONFCTRL_S_PANTO_ROOM_INFO *>(st.digitalHumans);
    const bool full = FullList(*msg);
    // First entry to write. With 20 rooms held, an addition of 5 fills entries 20 to 24 and the
    // count becomes 25; a full list of 5 starts at 0 and the count becomes 5.
    const uint32_t begin = full ? 0 : st.digitalHumanCount;
    const Json::ArrayIndex n = GetJsonArraySize(*data);
    // The free space is compared instead of begin + n, which could wrap. The count set below never
    // passes PANTO_ROOM_MAX, so the subtraction stays at 0 or above: with 498 held, 2 more fit and
    // 3 are refused. This must come before the clearing.
    if (n > PANTO_ROOM_MAX - begin) {
        // The whole push, not a cut list: the table keeps what it had.
        CC_ERR("room list of %u after %u exceeds %u, refused", static_cast<uint32_t>(n), begin, PANTO_ROOM_MAX);
        return;
    }
    // Clears the entries in use, so a shorter list leaves no old rooms behind its end: going from
    // 20 to 5 leaves entries 5 to 19 zeroed.
    if (full) {
        (void)memset_s(rooms, sizeof(*rooms) * st.digitalHumanCount, 0, sizeof(*rooms) * st.digitalHumanCount);
        st.digitalHumanCount = 0;
    }
    uint32_t err = 0;
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        CONFCTRL_S_PANTO_ROOM_INFO *room = &rooms[begin + i];
        (void)memset_s(room, sizeof(*room), 0, sizeof(*room));
        err += FillRoom(GetJsonArrayItem(*data, i), room);
    }
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    st.digitalHumanCount = begin + n;
    CC_INFO("begin: %u, end: %u", begin, st.digitalHumanCount);
    PostRoomList(record);
}

// Posts the change whether or not a room matches, then applies it to the table so that the next
// posted room list carries the new settings.
void solvane_OnRecvModifyPantoInfoNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    CONFCTRL_S_MODIFY_PANTO_INFO info{};
    // -1 stands for "not given" and also reaches the application that way. A push with ttsSpeed
    // "60" and no ttsVolume yields 60 and -1: the speed changes, the volume stays.
    info.ttsSpeed = -1;
    info.ttsVolume = -1;
    const Json::Value &m = *msg;
    IntFromText(m, "ttsSpeed", &info.ttsSpeed);
    IntFromText(m, "ttsVolume", &info.ttsVolume);
    uint32_t err = Copy(info.account, m, "account") + Copy(info.digitalAccount, m, "digitalAccount");
    solvane_GetJsonLanChannelOrCommon(GetJsonMember(m, "language"), &info.language);
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MODIFY_PANTO_INFO_NOTIFY, record->uiHandle, 0, 0, &info, sizeof(info));
    auto *rooms = static_cast<CONFCTRL_S_PANTO_ROOM_INFO *>(record->status.digitalHumans);
    if (rooms == nullptr) {
        return;
    }
    // Stops at the first matching room; later entries with the same ids keep their values.
    for (uint32_t i = 0; i < record->status.digitalHumanCount; ++i) {
        CONFCTRL_S_PANTO_ROOM_INFO &r = rooms[i];
        // digitalAccount may name either the voice asset or the room. The account and language
        // must match as well; both language values come from the same converter, so they can be
        // compared directly.
        bool digital = std::strcmp(r.ttsVoiceAssetId, info.digitalAccount) == 0 ||
                       std::strcmp(r.pantoRoomId, info.digitalAccount) == 0;
        if (std::strcmp(r.account, info.account) == 0 && digital && r.language == info.language) {
            // 0 is a value like any other and is stored; just the negative mark is skipped.
            if (info.ttsSpeed >= 0) {
                r.ttsSpeed = info.ttsSpeed;
            }
            if (info.ttsVolume >= 0) {
                r.ttsVolume = info.ttsVolume;
            }
            return;
        }
    }
}

// Nothing is kept in the record here, so the receiver has to join additions to earlier lists
// itself, guided by isAll in the event's first parameter.
void solvane_OnRecvVirtualHumanDriveInfoNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    const Json::Value *data = NonEmptyData(*msg);
    if (data == nullptr) {
        return;
    }
    const Json::ArrayIndex n = GetJsonArraySize(*data);
    CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_LIST list{};
    // NonEmptyData guarantees at least one item, so the size is never 0.
    size_t bytes = sizeof(CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_INFO) * n;
    list.items = static_cast<CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_INFO *>(DRAV_MemMallocD(bytes));
    if (list.items == nullptr) {
        CC_ERR("malloc failed");
        return;
    }
    (void)memset_s(list.items, bytes, 0, bytes);
    list.count = n;
    uint32_t err = 0;
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = GetJsonArrayItem(*data, i);
        CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_INFO &d = list.items[i];
        err += Copy(d.conferenceID, item, "conferenceID");
        err += Copy(d.participantId, item, "participantId");
        err += Copy(d.drivenAccount, item, "drivenAccount");
        err += Copy(d.drivenRealNameAccount, item, "drivenRealNameAccount");
        // Scratch buffers for two short words, declared inside the loop so that each item starts
        // with empty ones.
        char driveType[16] = {0};
        char state[16] = {0};
        (void)Copy(driveType, item, "driveType");
        (void)Copy(state, item, "state");
        // Exact, case-sensitive matches. The defaults differ in sense: without "TTS" isTts is 0,
        // while without "Drive" unDrive is 1, so an item lacking a state counts as not driven.
        d.isTts = std::strcmp(driveType, "TTS") == 0 ? 1 : 0;
        d.unDrive = std::strcmp(state, "Drive") == 0 ? 0 : 1;
        // A missing language stays marked unknown here, unlike the room list, which uses the
        // converter with a common fallback.
        d.language = SOLVANE_LAN_CHANNEL_UNKNOWN;
        const Json::Value &lan = GetJsonMember(item, "language");
        if (lan.isString()) {
            d.language = solvane_GetLanChannelByName(GetJsonCStringValue(lan));
        }
    }
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    uint32_t isAll = FullList(*msg) ? 1 : 0;
    CC_INFO("isAll:%d", static_cast<int>(isAll));
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_VIRTUAL_HUMAN_DRIVE_INFO, record->uiHandle, isAll, 0, &list,
                                 sizeof(list));
}

// The push itself is the signal: its content is not read and the event carries no data.
void solvane_OnRecvResetPantoDriveNotify(ConfBasic *record, Json::Value *)
{
    if (record == nullptr) {
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_RESET_PANTO_DRIVE_NOTIFY, record->uiHandle, 0, 0, nullptr, 0);
}

// ---- auxiliary links

namespace {

// Valid JSON whose root is an array or a bare value is refused too, so callers look up members in
// an object. nullLog names the link in the log when there is no text at all.
bool ParseObject(const char *text, const char *nullLog, Json::Value *root)
{
    if (text == nullptr) {
        CC_ERR("%s", nullLog);
        return false;
    }
    if (!SafeParseJson(text, root) || !root->isObject()) {
        CC_ERR("json parse failed");
        return false;
    }
    return true;
}

}  // namespace

void solvane_OnWebSocketConfPantomorphNotify(uint32_t linkId, const char *text)
{
    Json::Value root;
    if (!ParseObject(text, "[ConfPantomorph]notify msg is null", &root)) {
        return;
    }
    // The command and the chat ids sit inside payload, but request_id is a member of the root.
    const Json::Value &payload = GetJsonMember(root, "payload");
    const std::string command = GetJsonStdString(GetJsonMember(payload, "command"));
    const Json::Value &requestId = GetJsonMember(root, "request_id");
    if (requestId.isString()) {
        CC_INFO("request_id:%s command:%s", GetJsonCStringValue(requestId), command.c_str());
    }
    if (command == "START_CHAT") {
        CC_INFO("[ConfPantomorph] recv START_CHAT");
        CONFCTRL_S_PANTO_CHAT_START start{};
        uint32_t err = Copy(start.request_id, root, "request_id") + Copy(start.job_id, payload, "job_id") +
                       Copy(start.chat_id, payload, "chat_id") + Copy(start.command, payload, "command");
        if (err != 0) {
            CC_ERR("secure func return err:%u", err);
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PANTOMORPH_START_CHAT_RESULT, 0, 0, 0, &start, sizeof(start));
    } else if (command == "TEXT_DRIVE_RSP") {
        // This answer is just logged; no event follows.
        CC_INFO("[ConfPantomorph] recv TEXT_DRIVE_RSP");
    } else if (command == "START_SPEAKING") {
        CC_INFO("[ConfPantomorph] recv START_SPEAKING");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PANTOMORPH_START_SPEAKING, 0, 0, 0, nullptr, 0);
    } else if (command == "STOP_SPEAKING") {
        CC_INFO("[ConfPantomorph] recv STOP_SPEAKING");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PANTOMORPH_STOP_SPEAKING, 0, 0, 0, nullptr, 0);
    } else {
        CC_WARN("[ConfPantomorph] Notify unknow msg: %u", linkId);
    }
}

void solvane_OnWebSocketConfTTSNotify(uint32_t, const char *text)
{
    Json::Value root;
    if (!ParseObject(text, "[ConfTTS]notify msg is null", &root)) {
        return;
    }
    // Zeroed so that voiceData is null and its length 0 when there is no audio text or no memory.
    // The event is posted even then, since isEnd and the error texts matter without audio.
    CONFCTRL_S_TTS_VOICE_DATA voice{};
    const Json::Value &isEnd = GetJsonMember(root, "is_end");
    // A JSON boolean is required; the string "true" gives 0.
    voice.isEnd = (isEnd.isBool() && GetJsonBoolValue(isEnd, false)) ? 1 : 0;
    uint32_t err = Copy(voice.error_code, root, "error_code") + Copy(voice.error_msg, root, "error_msg") +
                   Copy(voice.job_id, root, "job_id");
    // The rate arrives as text: "16000" becomes 16000, and an absent one leaves the buffer empty
    // and gives 0.
    char rate[10] = {0};
    (void)Copy(rate, root, "sample_rate");
    voice.sampleRate = static_cast<uint32_t>(std::strtoul(rate, nullptr, 10));
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    const Json::Value &data = GetJsonMember(root, "voice_data");
    size_t len = 0;
    if (data.isString()) {
        const std::string v = GetJsonStdString(data);
        len = v.size();
        if (len != 0) {
            // The release row frees it with the C runtime.
            voice.voiceData = static_cast<char *>(std::malloc(len + 1));
            if (voice.voiceData != nullptr) {
                // The terminating NUL is copied and counted: 8 characters give a voiceDataLength
                // of 9, while the log line below shows 8.
                std::memcpy(voice.voiceData, v.c_str(), len + 1);
                voice.voiceDataLength = static_cast<uint32_t>(len + 1);
            }
        }
    }
    CC_INFO("error_code:%s,sample_rate:%u, job_id:%s,pVoiceData:%u", voice.error_code, voice.sampleRate, voice.job_id,
            static_cast<uint32_t>(len));
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA, 0, 0, 0, &voice, sizeof(voice));
}

uint32_t solvane_OnRecvZelTextNotify(const Json::Value &msg)
{
    const int32_t type = GetJsonIntValue(GetJsonMember(msg, "sentenceType"), 0);
    CONFCTRL_S_KVT_TEXT kvt{};
    // Sentences of type 1 are dropped without a log line. Type 2 is passed on as 2, and anything
    // else, a missing type included, becomes 0.
    if (type == 1) {
        return 1;
    }
    kvt.sentenceType = type == 2 ? 2 : 0;
    const Json::Value &to = GetJsonMember(msg, "to");
    const Json::Value &from = GetJsonMember(msg, "from");
    if (!to.isString() || !from.isString()) {
        // Without both languages the sentence cannot be placed.
        CC_ERR("kvt text without to or from, dropped");
        return 1;
    }
    kvt.toLanguage = solvane_GetLanChannelByName(GetJsonCStringValue(to));
    kvt.fromLanguage = solvane_GetLanChannelByName(GetJsonCStringValue(from));
    if (Copy(kvt.translate, msg, "translate") + Copy(kvt.text, msg, "text") != 0) {
        CC_ERR("secure function return error.");
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_RECV_ZEL_TEXT_NOTIFY, 0, 0, 0, &kvt, sizeof(kvt));
    return 0;
}

void solvane_OnWebSocketConfKVTNotify(uint32_t, const char *text)
{
    Json::Value root;
    if (!ParseObject(text, "[ConfTTS]notify msg is null", &root)) {
        return;
    }
    const Json::Value &type = GetJsonMember(root, "msgType");
    if (!type.isString() || GetJsonStdString(type).empty()) {
        CC_ERR("msgType is null");
        return;
    }
    const std::string t = GetJsonStdString(type);
    // Sentences are unpacked into a structure, whereas the three link-state messages are forwarded
    // as the raw JSON text with its NUL, leaving the receiver to parse it. Other types are
    // ignored.
    if (t == "text") {
        (void)solvane_OnRecvZelTextNotify(root);
    } else if (t == "connected" || t == "error" || t == "close") {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_RECV_ZEL_MSG_NOTIFY, 0, 0, 0, text,
                                     static_cast<uint32_t>(std::strlen(text) + 1));
    }
}
