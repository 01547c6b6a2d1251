// The event-body release table: one row per event whose body holds heap
// arrays, whichever part of the module posts it.
#include "confctrl_event_release.h"

#include <stdlib.h>
#include <string.h>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_log.h"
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
// 4-byte aligned header): the record is worked on in an aligned copy that
// is written back, then wiped, when the release ends.
template <typename T>
class AlignedBody {
public:
    explicit AlignedBody(void *raw) : raw_(raw) { (void)memcpy_s(&v_, sizeof(v_), raw_, sizeof(v_)); }
    ~AlignedBody()
    {
        (void)memcpy_s(raw_, sizeof(v_), &v_, sizeof(v_));
        solvane_WipeBytes(&v_, sizeof(v_));
    }
    AlignedBody(const AlignedBody &) = delete;
    AlignedBody &operator=(const AlignedBody &) = delete;
    T *get() { return &v_; }

private:
    void *raw_;
    T v_;
};

#define BODY_OR_RETURN(T, name)                                                                                      \
    if (body == nullptr) {                                                                                           \
        CC_ERR("body is null");                                                                                      \
        return;                                                                                                      \
    }                                                                                                                \
    AlignedBody<T> name##Copy(body);                                                                                 \
    T *name = name##Copy.get()

// 1025: the published copy owns its participants, its changed participants
// and its three language lists.
void ProcAttendeeListUpdateNotify(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_CONF_STATUS, st);
    FreeAdapterArray(&st->participants, st->participantCount);
    FreeAdapterArray(&st->changedParticipants, st->changedParticipantCount);
    FreeAdapterArray(&st->srcLanguages, st->srcLanguageCount);
    FreeAdapterArray(&st->dstLanguages, st->dstLanguageCount);
    FreeAdapterArray(&st->lanChannels, st->lanChannelCount);
}

// 1114: audience list items.
void ProcAudienceListUpdateNotify(void *body)
{
    BODY_OR_RETURN(ConfCtrlListNotifyBody, list);
    auto *items = static_cast<CONFCTRL_S_AUDIENCE_INFO *>(list->items);
    FreeAdapterArray(&items, list->count);
    list->items = nullptr;
}

// 1145: waiting-room list items.
void ProcWaitingListUpdateNotify(void *body)
{
    BODY_OR_RETURN(ConfCtrlListNotifyBody, list);
    auto *items = static_cast<CONFCTRL_S_WAITING_INFO *>(list->items);
    FreeAdapterArray(&items, list->count);
    list->items = nullptr;
}

// 1050: the attendees and the conference's own arrays are freed before the
// body is wiped, so nothing is lost behind a cleared pointer.
void ProcGetConfInfoResult(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_CONF_INFO_RESULT, res);
    FreeAdapterArray(&res->attendees, res->attendeeCount);
    FreeConfInfoMembers(&res->confInfo);
    solvane_WipeBytes(res, sizeof(*res));
}

// 1049: each listed conference's arrays, then the list.
void ProcGetConfListResult(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_CONF_LIST_RESULT, list);
    if (list->confInfos != nullptr) {
        for (uint32_t i = 0; i < list->count; ++i) {
            FreeConfInfoMembers(&list->confInfos[i]);
        }
    }
    FreeAdapterArray(&list->confInfos, list->count);
}

// 1053, 1101, 1160: one conference.
void ProcBookConfResult(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_CONF_INFO, info);
    FreeConfInfoMembers(info);
    solvane_WipeBytes(info, sizeof(*info));
}

void ProcModifyConfResult(void *body) { ProcBookConfResult(body); }
void ProcBookCycleConfResult(void *body) { ProcBookConfResult(body); }

// 1026: no heap member; the body holds passwords.
void ProcCreateConfResult(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_CREATE_CONF_RESULT, res);
    solvane_WipeBytes(res, sizeof(*res));
}

// 1021: no heap member. Its body has no fixed record, so its size is not
// known here and nothing is wiped.
void ProcConfInfoInd(void *body)
{
    if (body == nullptr) {
        CC_ERR("body is null");
    }
}

// 1052: the rooms, then the body (it holds room passwords) in every case.
void ProcGetVmrListResult(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_VMR_INFO, vmr);
    FreeAdapterArray(&vmr->spec_vmr_info, vmr->specVmrNum);
    solvane_WipeBytes(vmr, sizeof(*vmr));
}

// 1133
void ProcQueryHistoryConfListResult(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_HISTORY_CONF_LIST_RESULT, list);
    FreeAdapterBlock(&list->confs);
}

// 1134
void ProcQueryHistoryConfAttemdeeResult(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT, res);
    FreeAdapterArray(&res->attendees, res->attendeeCount);
}

// 1171: the status copy's own sensitive-word block.
void ProcSensitiveWordUpdateNotify(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_CONF_STATUS, st);
    FreeAdapterBlock(&st->sensitiveWords);
}

// 1109
void ProcJoinConfResultMemFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_JOIN_CONF_RESULT, res);
    FreeRuntimeText(&res->customProperty);
    CC_INFO("free join conf result, custom_property");
}

// 1219: both breakout arrays.
void ProcBCSettingInfoMemFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_BC_SETTING_NOTIFY, bc);
    FreeRuntimeArray(&bc->subConfs, bc->subConfCount);
    CC_INFO("fProcSubConfInfoMemFree end");
    FreeRuntimeArray(&bc->attendees, bc->attendeeCount);
    CC_INFO("fProcbreakoutConfAttendeesMemFree end");
}

// 1232
void ProcMangerListInfoMemFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_WAITING_MANAGER_LIST, list);
    FreeAdapterArray(&list->items, list->count);
}

// 1234
void ProcDynamicLanChannelMemFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_DYNAMIC_LAN_CHANNEL, lan);
    FreeAdapterArray(&lan->language_channel, lan->count);
}

// 1124
void ProcDynamicErrMsglMemFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_LINK_CONF_RANDOM_RESULT, res);
    FreeRuntimeText(&res->errorMsg);
    CC_INFO("free get link conf random result, errMsg");
}

// 1294
void ProcTtsVoiceDataMemFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_TTS_VOICE_DATA, tts);
    FreeRuntimeText(&tts->voiceData);
}

// 1126
void ProRecvInviteResultNotifyMemFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_INVITE_RESULT_LIST, list);
    FreeAdapterArray(&list->items, list->count);
}

// 1290: each speaker's texts, then the speakers.
void ProcSpeakerSpeechContentMenFree(void *body)
{
    BODY_OR_RETURN(CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST, list);
    if (list->items != nullptr) {
        for (uint32_t i = 0; i < list->count; ++i) {
            FreeRuntimeArray(&list->items[i].contents, list->items[i].contentCount);
        }
    }
    FreeRuntimeArray(&list->items, list->count);
}

#undef BODY_OR_RETURN

// One row per event: the event id and the function that releases its body.
// Lookup takes the first row whose id matches; event 1294 has two rows.
struct ConfCtrlEvtFreeEntry {
    uint32_t eventId;
    void (*release)(void *body);
};

const ConfCtrlEvtFreeEntry kEvtFreeTable[] = {
    {1025, ProcAttendeeListUpdateNotify},
    {1114, ProcAudienceListUpdateNotify},
    {1050, ProcGetConfInfoResult},
    {1049, ProcGetConfListResult},
    {1053, ProcBookConfResult},
    {1101, ProcModifyConfResult},
    {1026, ProcCreateConfResult},
    {1021, ProcConfInfoInd},
    {1052, ProcGetVmrListResult},
    {1133, ProcQueryHistoryConfListResult},
    {1134, ProcQueryHistoryConfAttemdeeResult},
    {1145, ProcWaitingListUpdateNotify},
    {1160, ProcBookCycleConfResult},
    {1171, ProcSensitiveWordUpdateNotify},
    {1109, ProcJoinConfResultMemFree},
    {1219, ProcBCSettingInfoMemFree},
    {1232, ProcMangerListInfoMemFree},
    {1234, ProcDynamicLanChannelMemFree},
    {1124, ProcDynamicErrMsglMemFree},
    {1294, ProcTtsVoiceDataMemFree},
    {1126, ProRecvInviteResultNotifyMemFree},
    {1294, ProcTtsVoiceDataMemFree},
    {1290, ProcSpeakerSpeechContentMenFree},
};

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

void CONFCTRL_MSG_FreeEvtInnerMem(uint32_t eventId, void *body)
{
    if (body == nullptr) {
        return;
    }
    const ConfCtrlEvtFreeEntry *row = FindRow(eventId);
    if (row != nullptr) {
        row->release(body);
    }
}

bool CONFCTRL_MSG_EvtHasInnerMem(uint32_t eventId)
{
    return FindRow(eventId) != nullptr;
}
