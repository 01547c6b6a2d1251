// The event-body release table: one row per event whose body holds heap
// arrays, whichever part of the module posts it.
#include "confctrl_event_release.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_notify.h"
#include "confctrl_published.h"
#include "confctrl_toolbox.h"
#include "confctrl_types.h"
#include "mav_os_adapter.h"

namespace {

// An array the adapter allocated: wiped over count records, freed whenever
// the pointer is set, the pointer cleared.
template <typename T>
void FreeAdapterArray(T **arr, uint32_t count)
{
    if (*arr == nullptr) {
        return;
    }
    solvane_WipeBytes(*arr, static_cast<size_t>(count) * sizeof(T));
    DRAV_MemFreeD(*arr);
    *arr = nullptr;
}

// The same without a wipe.
template <typename T>
void FreeAdapterBlock(T **arr)
{
    if (*arr != nullptr) {
        DRAV_MemFreeD(*arr);
        *arr = nullptr;
    }
}

// An array its writer allocated with the C runtime.
template <typename T>
void FreeRuntimeArray(T **arr, uint32_t count)
{
    if (*arr == nullptr) {
        return;
    }
    solvane_WipeBytes(*arr, static_cast<size_t>(count) * sizeof(T));
    free(*arr);
    *arr = nullptr;
}

void FreeRuntimeText(char **text)
{
    if (*text != nullptr) {
        free(*text);
        *text = nullptr;
    }
}

// The two heap members of one conference information record.
void FreeConfInfoMembers(CONFCTRL_S_CONF_INFO *info)
{
    FreeAdapterArray(&info->cycleParams.points, info->cycleParams.pointCount);
    FreeAdapterArray(&info->subConfs, info->subConfCount);
}

// A body may lie at any address (a message buffer places it after a
// 4-byte aligned header): a body that is not aligned for its record is
// worked on in an aligned copy that is written back, then wiped, when the
// release ends; an aligned one is worked on where it lies.
template <typename T>
class AlignedBody {
public:
    explicit AlignedBody(void *raw) : raw_(raw)
    {
        if (reinterpret_cast<uintptr_t>(raw) % alignof(T) == 0) {
            at_ = static_cast<T *>(raw);
        } else {
            (void)memcpy_s(&v_, sizeof(v_), raw_, sizeof(v_));
            at_ = &v_;
        }
    }
    ~AlignedBody()
    {
        if (at_ == &v_) {
            (void)memcpy_s(raw_, sizeof(v_), &v_, sizeof(v_));
            solvane_WipeBytes(&v_, sizeof(v_));
        }
    }
    AlignedBody(const AlignedBody &) = delete;
    AlignedBody &operator=(const AlignedBody &) = delete;
    T *get() { return at_; }

private:
    void *raw_;
    T *at_ = nullptr;
    T v_;
};

// Each release function names its body record once, as <function>Body: the
// function reads the body as that record and its row reports the record's size.
#define BODY_OR_RETURN(fn, name)                                                                                     \
    if (body == nullptr) {                                                                                           \
        CC_ERR("body is null");                                                                                      \
        return;                                                                                                      \
    }                                                                                                                \
    AlignedBody<fn##Body> name##Copy(body);                                                                          \
    fn##Body *name = name##Copy.get()

// 1025: the published copy holds the participant array it shares with the
// worker, and owns its changed participants, its three language lists and
// its text-driver speakers. Every record carries names and numbers: the
// last holder of the participant array wipes it, the changed records are
// wiped before they go.
using ProcAttendeeListUpdateNotifyBody = CONFCTRL_S_CONF_STATUS;
void ProcAttendeeListUpdateNotify(void *body)
{
    BODY_OR_RETURN(ProcAttendeeListUpdateNotify, st);
    ConfCtrlSharedDrop(st->participants, static_cast<size_t>(st->participantCount) * sizeof(Participant));
    st->participants = nullptr;
    FreeAdapterArray(&st->changedParticipants, st->changedParticipantCount);
    FreeAdapterArray(&st->srcLanguages, st->srcLanguageCount);
    FreeAdapterArray(&st->dstLanguages, st->dstLanguageCount);
    FreeAdapterArray(&st->lanChannels, st->lanChannelCount);
    FreeAdapterArray(&st->textDriverSpeakers, st->textDriverSpeakerCount);
}

// 1114: audience list items.
using ProcAudienceListUpdateNotifyBody = ConfCtrlListNotifyBody;
void ProcAudienceListUpdateNotify(void *body)
{
    BODY_OR_RETURN(ProcAudienceListUpdateNotify, list);
    auto *items = static_cast<CONFCTRL_S_AUDIENCE_INFO *>(list->items);
    FreeAdapterArray(&items, list->count);
    list->items = nullptr;
}

// 1145: waiting-room list items.
using ProcWaitingListUpdateNotifyBody = ConfCtrlListNotifyBody;
void ProcWaitingListUpdateNotify(void *body)
{
    BODY_OR_RETURN(ProcWaitingListUpdateNotify, list);
    auto *items = static_cast<CONFCTRL_S_WAITING_INFO *>(list->items);
    FreeAdapterArray(&items, list->count);
    list->items = nullptr;
}

// 1050: the attendees and the conference's own arrays are freed before the
// body is wiped, so nothing is lost behind a cleared pointer.
using ProcGetConfInfoResultBody = CONFCTRL_S_CONF_INFO_RESULT;
void ProcGetConfInfoResult(void *body)
{
    BODY_OR_RETURN(ProcGetConfInfoResult, res);
    FreeAdapterArray(&res->attendees, res->attendeeCount);
    FreeConfInfoMembers(&res->confInfo);
    solvane_WipeBytes(res, sizeof(*res));
}

// 1049: each listed conference's arrays, then the list.
using ProcGetConfListResultBody = CONFCTRL_S_CONF_LIST_RESULT;
void ProcGetConfListResult(void *body)
{
    BODY_OR_RETURN(ProcGetConfListResult, list);
    if (list->confInfos != nullptr) {
        for (uint32_t i = 0; i < list->count; ++i) {
            FreeConfInfoMembers(&list->confInfos[i]);
        }
    }
    FreeAdapterArray(&list->confInfos, list->count);
}

// 1053, 1101, 1160: one conference.
using ProcBookConfResultBody = CONFCTRL_S_CONF_INFO;
void ProcBookConfResult(void *body)
{
    BODY_OR_RETURN(ProcBookConfResult, info);
    FreeConfInfoMembers(info);
    solvane_WipeBytes(info, sizeof(*info));
}

using ProcModifyConfResultBody = ProcBookConfResultBody;
void ProcModifyConfResult(void *body) { ProcBookConfResult(body); }
using ProcBookCycleConfResultBody = ProcBookConfResultBody;
void ProcBookCycleConfResult(void *body) { ProcBookConfResult(body); }

// 1026: no heap member; the body holds passwords.
using ProcCreateConfResultBody = CONFCTRL_S_CREATE_CONF_RESULT;
void ProcCreateConfResult(void *body)
{
    BODY_OR_RETURN(ProcCreateConfResult, res);
    solvane_WipeBytes(res, sizeof(*res));
}

// 1021: no heap member. Its body has no fixed record, so its size is not
// known here and nothing is wiped.
using ProcConfInfoIndBody = void;
void ProcConfInfoInd(void *body)
{
    if (body == nullptr) {
        CC_ERR("body is null");
    }
}

// 1052: the rooms, then the body (it holds room passwords) in every case.
using ProcGetVmrListResultBody = CONFCTRL_S_VMR_INFO;
void ProcGetVmrListResult(void *body)
{
    BODY_OR_RETURN(ProcGetVmrListResult, vmr);
    FreeAdapterArray(&vmr->spec_vmr_info, vmr->specVmrNum);
    solvane_WipeBytes(vmr, sizeof(*vmr));
}

// 1133
using ProcQueryHistoryConfListResultBody = CONFCTRL_S_HISTORY_CONF_LIST_RESULT;
void ProcQueryHistoryConfListResult(void *body)
{
    BODY_OR_RETURN(ProcQueryHistoryConfListResult, list);
    FreeAdapterBlock(&list->confs);
}

// 1134
using ProcQueryHistoryConfAttemdeeResultBody = CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT;
void ProcQueryHistoryConfAttemdeeResult(void *body)
{
    BODY_OR_RETURN(ProcQueryHistoryConfAttemdeeResult, res);
    FreeAdapterArray(&res->attendees, res->attendeeCount);
}

// 1171: the status copy's own sensitive-word block.
using ProcSensitiveWordUpdateNotifyBody = CONFCTRL_S_CONF_STATUS;
void ProcSensitiveWordUpdateNotify(void *body)
{
    BODY_OR_RETURN(ProcSensitiveWordUpdateNotify, st);
    FreeAdapterBlock(&st->sensitiveWords);
}

// 1109
using ProcJoinConfResultMemFreeBody = CONFCTRL_S_JOIN_CONF_RESULT;
void ProcJoinConfResultMemFree(void *body)
{
    BODY_OR_RETURN(ProcJoinConfResultMemFree, res);
    FreeRuntimeText(&res->customProperty);
    CC_INFO("free join conf result, custom_property");
}

// 1219: both breakout arrays.
using ProcBCSettingInfoMemFreeBody = CONFCTRL_S_BC_SETTING_NOTIFY;
void ProcBCSettingInfoMemFree(void *body)
{
    BODY_OR_RETURN(ProcBCSettingInfoMemFree, bc);
    FreeRuntimeArray(&bc->subConfs, bc->subConfCount);
    CC_INFO("fProcSubConfInfoMemFree end");
    FreeRuntimeArray(&bc->attendees, bc->attendeeCount);
    CC_INFO("fProcbreakoutConfAttendeesMemFree end");
}

// 1232
using ProcMangerListInfoMemFreeBody = CONFCTRL_S_WAITING_MANAGER_LIST;
void ProcMangerListInfoMemFree(void *body)
{
    BODY_OR_RETURN(ProcMangerListInfoMemFree, list);
    FreeAdapterArray(&list->items, list->count);
}

// 1234
using ProcDynamicLanChannelMemFreeBody = CONFCTRL_S_DYNAMIC_LAN_CHANNEL;
void ProcDynamicLanChannelMemFree(void *body)
{
    BODY_OR_RETURN(ProcDynamicLanChannelMemFree, lan);
    FreeAdapterArray(&lan->language_channel, lan->count);
}

// 1124
using ProcDynamicErrMsglMemFreeBody = CONFCTRL_S_LINK_CONF_RANDOM_RESULT;
void ProcDynamicErrMsglMemFree(void *body)
{
    BODY_OR_RETURN(ProcDynamicErrMsglMemFree, res);
    FreeRuntimeText(&res->errorMsg);
    CC_INFO("free get link conf random result, errMsg");
}

// 1294
using ProcTtsVoiceDataMemFreeBody = CONFCTRL_S_TTS_VOICE_DATA;
void ProcTtsVoiceDataMemFree(void *body)
{
    BODY_OR_RETURN(ProcTtsVoiceDataMemFree, tts);
    FreeRuntimeText(&tts->voiceData);
}

// 1286: the copy of the room table.
using ProcPantoRoomListMemFreeBody = CONFCTRL_S_PANTO_ROOM_INFO_LIST;
void ProcPantoRoomListMemFree(void *body)
{
    BODY_OR_RETURN(ProcPantoRoomListMemFree, list);
    FreeAdapterArray(&list->rooms, list->count);
}

// 1289: the drive items.
using ProcVirtualHumanDriveMemFreeBody = CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_LIST;
void ProcVirtualHumanDriveMemFree(void *body)
{
    BODY_OR_RETURN(ProcVirtualHumanDriveMemFree, list);
    FreeAdapterArray(&list->items, list->count);
}

// 1126
using ProRecvInviteResultNotifyMemFreeBody = CONFCTRL_S_INVITE_RESULT_LIST;
void ProRecvInviteResultNotifyMemFree(void *body)
{
    BODY_OR_RETURN(ProRecvInviteResultNotifyMemFree, list);
    FreeAdapterArray(&list->items, list->count);
}

// 1290: each speaker's texts, then the speakers.
using ProcSpeakerSpeechContentMenFreeBody = CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST;
void ProcSpeakerSpeechContentMenFree(void *body)
{
    BODY_OR_RETURN(ProcSpeakerSpeechContentMenFree, list);
    if (list->items != nullptr) {
        for (uint32_t i = 0; i < list->count; ++i) {
            FreeRuntimeArray(&list->items[i].contents, list->items[i].contentCount);
        }
    }
    FreeRuntimeArray(&list->items, list->count);
}

// 1220, 1222: the breakout attendees of a list push.
using ProcBCAttendeeListMemFreeBody = ConfCtrlListNotifyBody;
void ProcBCAttendeeListMemFree(void *body)
{
    BODY_OR_RETURN(ProcBCAttendeeListMemFree, list);
    auto *items = static_cast<CONFCTRL_S_BC_ATTENDEE *>(list->items);
    FreeAdapterArray(&items, list->count);
    list->items = nullptr;
}

// 1221: the sub-conferences.
using ProcDynamicBCSubConfMemFreeBody = CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY;
void ProcDynamicBCSubConfMemFree(void *body)
{
    BODY_OR_RETURN(ProcDynamicBCSubConfMemFree, sub);
    FreeAdapterArray(&sub->subConfs, sub->subConfCount);
}

// Each message's private users, then the messages.
void FreeChatMessageArray(CONFCTRL_S_CHAT_MESSAGE **messages, uint32_t count)
{
    if (*messages != nullptr) {
        for (uint32_t i = 0; i < count; ++i) {
            FreeAdapterArray(&(*messages)[i].privateUsers, (*messages)[i].privateUserCount);
        }
    }
    FreeAdapterArray(messages, count);
}

// 1261, 1262, 1263: a channel's latest messages.
using ProcLatestChatMessageMemFreeBody = CONFCTRL_S_LATEST_CHAT_MESSAGE;
void ProcLatestChatMessageMemFree(void *body)
{
    BODY_OR_RETURN(ProcLatestChatMessageMemFree, latest);
    FreeChatMessageArray(&latest->messages, latest->msgCount);
}

// 1265: the queried messages.
using ProcQueryChatMessageMemFreeBody = CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT;
void ProcQueryChatMessageMemFree(void *body)
{
    BODY_OR_RETURN(ProcQueryChatMessageMemFree, res);
    FreeChatMessageArray(&res->messages, res->msgCount);
}

// 1287: the copy of the interpreter groups and their interpreters.
using ProcInterpreterGroupsMemFreeBody = CONFCTRL_S_INTERPRETER_GROUPS;
void ProcInterpreterGroupsMemFree(void *body)
{
    BODY_OR_RETURN(ProcInterpreterGroupsMemFree, groups);
    if (groups->groups != nullptr) {
        for (uint32_t i = 0; i < groups->count; ++i) {
            FreeAdapterArray(&groups->groups[i].interpreters, groups->groups[i].interpreterCount);
        }
    }
    FreeAdapterArray(&groups->groups, groups->count);
}

// 1266: the application-message items.
using ProcAppNotifyMemFreeBody = CONFCTRL_S_APP_NOTIFY_LIST;
void ProcAppNotifyMemFree(void *body)
{
    BODY_OR_RETURN(ProcAppNotifyMemFree, list);
    FreeAdapterArray(&list->items, list->count);
}

// 1190: the listed files and folders.
using ProcDocFileListMemFreeBody = CONFCTRL_S_DOC_FILE_LIST;
void ProcDocFileListMemFree(void *body)
{
    BODY_OR_RETURN(ProcDocFileListMemFree, list);
    FreeAdapterArray(&list->entries, list->count);
}

#undef BODY_OR_RETURN

// One row per event: the event id, the function that releases its body and
// the size of the record that function reads. Lookup takes the first row
// whose id matches; the text-to-speech voice data has two rows.
struct ConfCtrlEvtFreeEntry {
    uint32_t eventId;
    void (*release)(void *body);
    uint32_t bodySize;
};

#define ROW(event, fn) {event, fn, ConfCtrlBodySize<fn##Body>::value}

const ConfCtrlEvtFreeEntry kEvtFreeTable[] = {
    ROW(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, ProcAttendeeListUpdateNotify),
    ROW(CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND, ProcAudienceListUpdateNotify),
    ROW(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, ProcGetConfInfoResult),
    ROW(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, ProcGetConfListResult),
    ROW(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, ProcBookConfResult),
    ROW(CONFCTRL_E_EVT_MODIFY_CONF_RESULT, ProcModifyConfResult),
    ROW(CONFCTRL_E_EVT_CREATE_CONF_RESULT, ProcCreateConfResult),
    ROW(CONFCTRL_E_EVT_CONF_INFO_IND, ProcConfInfoInd),
    ROW(CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, ProcGetVmrListResult),
    ROW(CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, ProcQueryHistoryConfListResult),
    ROW(CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT, ProcQueryHistoryConfAttemdeeResult),
    ROW(CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND, ProcWaitingListUpdateNotify),
    ROW(CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, ProcBookCycleConfResult),
    ROW(CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND, ProcSensitiveWordUpdateNotify),
    ROW(CONFCTRL_E_EVT_JOIN_CONF_RESULT, ProcJoinConfResultMemFree),
    ROW(CONFCTRL_E_EVT_BC_SETTING_NOTIFY, ProcBCSettingInfoMemFree),
    ROW(CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST, ProcMangerListInfoMemFree),
    ROW(CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL, ProcDynamicLanChannelMemFree),
    ROW(CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT, ProcDynamicErrMsglMemFree),
    ROW(CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA, ProcTtsVoiceDataMemFree),
    ROW(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT, ProRecvInviteResultNotifyMemFree),
    ROW(CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA, ProcTtsVoiceDataMemFree),
    ROW(CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT, ProcSpeakerSpeechContentMenFree),
    ROW(CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY, ProcBCAttendeeListMemFree),
    ROW(CONFCTRL_E_EVT_DYNAMIC_BC_SUBCONF_NOTIFY, ProcDynamicBCSubConfMemFree),
    ROW(CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY, ProcBCAttendeeListMemFree),
    ROW(CONFCTRL_E_EVT_CONF_IM_NOTIFY, ProcLatestChatMessageMemFree),
    ROW(CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY, ProcLatestChatMessageMemFree),
    ROW(CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY, ProcLatestChatMessageMemFree),
    ROW(CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, ProcQueryChatMessageMemFree),
    ROW(CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY, ProcInterpreterGroupsMemFree),
    ROW(CONFCTRL_E_EVT_APP_NOTIFY, ProcAppNotifyMemFree),
    ROW(CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, ProcDocFileListMemFree),
    ROW(CONFCTRL_E_EVT_PANTO_MORPH_ROOMINFO_LIST, ProcPantoRoomListMemFree),
    ROW(CONFCTRL_E_EVT_VIRTUAL_HUMAN_DRIVE_INFO, ProcVirtualHumanDriveMemFree),
};

#undef ROW

// The body in the callback's hands (the application may release it from
// any thread while the callback runs).
std::mutex g_deliveredLock;
const void *g_delivered = nullptr;
uint32_t g_deliveredLen = 0;

const ConfCtrlEvtFreeEntry *FindRow(uint32_t eventId)
{
    for (const auto &row : kEvtFreeTable) {
        if (row.eventId == eventId && row.release != nullptr) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

void CONFCTRL_MSG_FreeEvtInnerMem(uint32_t eventId, void *body, uint32_t bodyLen)
{
    if (body == nullptr) {
        return;
    }
    const ConfCtrlEvtFreeEntry *row = FindRow(eventId);
    if (row == nullptr) {
        return;
    }
    if (bodyLen < row->bodySize) {
        // The release reads and writes back the whole record: a shorter body
        // holds none of its pointers.
        CC_ERR("event %u body of %u bytes is shorter than its record (%u): nothing released", eventId, bodyLen,
               row->bodySize);
        return;
    }
    row->release(body);
}

void CONFCTRL_MSG_SetDeliveredBody(const void *body, uint32_t bodyLen)
{
    std::lock_guard<std::mutex> lock(g_deliveredLock);
    g_delivered = body;
    g_deliveredLen = bodyLen;
}

uint32_t CONFCTRL_MSG_DeliveredBodyLen(const void *body)
{
    std::lock_guard<std::mutex> lock(g_deliveredLock);
    return body != nullptr && body == g_delivered ? g_deliveredLen : CONFCTRL_EVT_BODY_WHOLE_RECORD;
}

bool CONFCTRL_MSG_EvtHasInnerMem(uint32_t eventId)
{
    return FindRow(eventId) != nullptr;
}

uint32_t CONFCTRL_MSG_EvtFreeRowCount(void)
{
    return static_cast<uint32_t>(sizeof(kEvtFreeTable) / sizeof(kEvtFreeTable[0]));
}

bool CONFCTRL_MSG_EvtFreeRowAt(uint32_t row, uint32_t *eventId, uint32_t *bodySize)
{
    if (row >= CONFCTRL_MSG_EvtFreeRowCount() || eventId == nullptr || bodySize == nullptr) {
        return false;
    }
    *eventId = kEvtFreeTable[row].eventId;
    *bodySize = kEvtFreeTable[row].bodySize;
    return true;
}
