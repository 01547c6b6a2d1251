// Publication of the conference status record. Every array of a published
// copy is allocated before the participant array is shared with it and the
// changed-participant queue is moved into it, so a failed allocation leaves
// the queue for the next publication and frees whatever the copy had
// already been given.
#include "solvane_conf_status.h"

#include <string.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <type_traits>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_api_setup.h"
#include "confctrl_error.h"
#include "confctrl_event_release.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_setup.h"
#include "confctrl_msg.h"
#include "confctrl_published.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "participant_manager.h"
#include "solvane_conf_info_notify.h"
#include "solvane_helper.h"
#include "confctrl_toolbox.h"

namespace {

std::mutex g_voteMutex;
ConfStatusVoteHooks g_voteHooks{};

// One allocation of exactly count records and a typed copy of them: the
// bounds are the array's own, and the whole participant list goes through
// here on every publication.
template <typename T>
T *CopyArray(const T *src, uint32_t count)
{
    static_assert(std::is_trivially_copyable<T>::value, "records are copied as bytes");
    if (src == nullptr || count == 0 || count > SIZE_MAX / sizeof(T)) {
        return nullptr;
    }
    // Overwritten whole at once: no zero-fill first.
    auto *dst = static_cast<T *>(DRAV_MemMallocNoZeroD(sizeof(T) * count));
    if (dst != nullptr) {
        std::copy_n(src, count, dst);
    }
    return dst;
}

template <typename T>
void FreeArray(T **arr, uint32_t count)
{
    if (*arr != nullptr) {
        (void)memset_s(*arr, sizeof(T) * count, 0, sizeof(T) * count);
        DRAV_MemFreeD(*arr);
        *arr = nullptr;
    }
}

// What a copy owns, freed when it cannot be posted whole.
void FreeCopyArrays(CONFCTRL_S_CONF_STATUS *copy)
{
    ConfCtrlSharedDrop(copy->participants, sizeof(Participant) * copy->participantCount);
    copy->participants = nullptr;
    FreeArray(&copy->changedParticipants, copy->changedParticipantCount);
    FreeArray(&copy->srcLanguages, copy->srcLanguageCount);
    FreeArray(&copy->dstLanguages, copy->dstLanguageCount);
    FreeArray(&copy->lanChannels, copy->lanChannelCount);
    FreeArray(&copy->textDriverSpeakers, copy->textDriverSpeakerCount);
}

// The copy starts as the record with none of the record's pointers.
void DetachPointers(CONFCTRL_S_CONF_STATUS *copy)
{
    copy->participants = nullptr;
    copy->participantCapacity = 0;
    copy->changedParticipants = nullptr;
    copy->changedParticipantCount = 0;
    copy->srcLanguages = nullptr;
    copy->dstLanguages = nullptr;
    copy->lanChannels = nullptr;
    copy->sensitiveWords = nullptr;
    // Lists not handed out go with their counts: a body never claims
    // entries it does not carry.
    copy->digitalHumans = nullptr;
    copy->digitalHumanCount = 0;
    copy->interpreterGroups = nullptr;
    copy->interpreterGroupCount = 0;
    copy->reserved7 = nullptr;
    copy->textDriverSpeakers = nullptr;
    copy->textDriverSpeakerCount = 0;
}

struct WipedStatus {
    void operator()(CONFCTRL_S_CONF_STATUS *p) const
    {
        solvane_WipeBytes(p, sizeof(*p));  // one per publication: at memset's speed
        DRAV_MemFreeD(p);
    }
};
using StatusCopy = std::unique_ptr<CONFCTRL_S_CONF_STATUS, WipedStatus>;

StatusCopy NewStatusCopy(const CONFCTRL_S_CONF_STATUS &src)
{
    // Written whole, padding included, at once: no zero-fill first.
    auto *p = static_cast<CONFCTRL_S_CONF_STATUS *>(DRAV_MemMallocNoZeroD(sizeof(CONFCTRL_S_CONF_STATUS)));
    if (p == nullptr) {
        return StatusCopy();
    }
    memcpy(p, &src, sizeof(*p));
    DetachPointers(p);
    return StatusCopy(p);
}

bool ListsSelf(const Participant *arr, uint32_t count)
{
    for (uint32_t i = 0; arr != nullptr && i < count; i++) {
        if (arr[i].is_self != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

uint32_t solvane_ParticipantListCpy(const CONFCTRL_S_CONF_STATUS *src, CONFCTRL_S_CONF_STATUS *copy)
{
    if (src == nullptr || copy == nullptr) {
        CC_ERR("pstSrcConfState or pstDesConfState is null");
        return CONFCTRL_ERR_PARAM;
    }
    copy->srcLanguageCount = 0;
    copy->dstLanguageCount = 0;
    if (src->srcLanguageCount != 0) {
        copy->srcLanguages = CopyArray(src->srcLanguages, src->srcLanguageCount);
        if (copy->srcLanguages == nullptr) {
            CC_ERR("Malloc participants failed");
            return CONFCTRL_ERR_MALLOC;
        }
        copy->srcLanguageCount = src->srcLanguageCount;
    }
    if (src->dstLanguageCount != 0) {
        copy->dstLanguages = CopyArray(src->dstLanguages, src->dstLanguageCount);
        if (copy->dstLanguages == nullptr) {
            CC_ERR("Malloc participants failed");
            return CONFCTRL_ERR_MALLOC;
        }
        copy->dstLanguageCount = src->dstLanguageCount;
    }
    return 0;
}

void solvane_NotifyConfStatus2App(ConfBasic *record, uint32_t publishType)
{
    CONFCTRL_S_CONF_STATUS *live = &record->status;
    StatusCopy copy = NewStatusCopy(*live);
    if (!copy) {
        CC_ERR("malloc memery failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, 1, 0, 0, nullptr, 0);
        return;
    }
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    mgr.RefreshAllowClientRecord(live);

    copy->participantCount = 0;
    if (solvane_ParticipantListCpy(live, copy.get()) != 0) {
        CC_ERR("solvane_ParticipantListCpy failed");
        FreeCopyArrays(copy.get());
        return;
    }
    copy->lanChannelCount = 0;
    if (live->lanChannelCount != 0 && live->lanChannels != nullptr) {
        const uint32_t n = live->lanChannelCount <= 31u ? live->lanChannelCount : 31u;
        copy->lanChannels = CopyArray(live->lanChannels, n);
        // Without its own array the copy claims no channels.
        copy->lanChannelCount = copy->lanChannels != nullptr ? n : 0;
    }
    if (live->textDriverSpeakerCount != 0 && live->textDriverSpeakers != nullptr) {
        const uint32_t n = std::min(live->textDriverSpeakerCount, CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX);
        copy->textDriverSpeakers = CopyArray(live->textDriverSpeakers, n);
        if (copy->textDriverSpeakers == nullptr) {
            CC_ERR("malloc memery failed");
            FreeCopyArrays(copy.get());
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, 1, 0, 0, nullptr, 0);
            return;
        }
        copy->textDriverSpeakerCount = n;
    }
    // The participants as they are now, shared: the worker copies the array
    // before it writes while this event still holds it.
    if (live->participantCount != 0 && live->participants != nullptr &&
        live->participantCount <= live->participantCapacity) {
        copy->participants = mgr.ShareParticipants(live);
        if (copy->participants == nullptr) {
            CC_ERR("malloc memery failed");
            FreeCopyArrays(copy.get());
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, 1, 0, 0, nullptr, 0);
            return;
        }
        copy->participantCount = live->participantCount;
        copy->participantCapacity = live->participantCount;
    }
    // Last, once nothing else can fail: the queue is moved, or kept.
    (void)mgr.ParticipantNotifyListCpy(copy.get());

    copy->publishType = publishType;
    copy->selfState = record->selfState;
    copy->allowRename = CONFCTRL_GetAllowRename();
    // Asked first: once the vote has started (or cannot), the scan of a
    // long list for its own record is not made on every publication.
    if (solvane_VoteWouldStart(record) && ListsSelf(copy->participants, copy->participantCount)) {
        solvane_StartVoteOnce(record);
    }
    // The post owns the arrays from here (released at once when it fails).
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, record->uiHandle, 0, 0, copy.get(),
                                 sizeof(CONFCTRL_S_CONF_STATUS));
}

uint32_t solvan_PublishConfStatus(uint32_t handle, uint32_t publishType)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (record->status.participantCount == 0 && record->status.webinar == 0) {
        return 0;
    }
    solvane_NotifyConfStatus2App(record, publishType);
    return 0;
}

void solvane_NotifyConfSensitiveWord2App(ConfBasic *record)
{
    if (record == nullptr) {
        return;
    }
    StatusCopy copy = NewStatusCopy(record->status);
    if (copy) {
        // The 1171 body carries only the sensitive words: no count may claim
        // entries of the lists it leaves out.
        copy->participantCount = 0;
        copy->srcLanguageCount = 0;
        copy->dstLanguageCount = 0;
        copy->lanChannelCount = 0;
    }
    if (copy && record->status.sensitiveWords != nullptr) {
        copy->sensitiveWords = CopyArray(record->status.sensitiveWords, 1u);
        if (copy->sensitiveWords == nullptr) {
            CC_ERR("Malloc participants failed");
            CC_ERR("solvane_ParticipantListCpy failed");
            copy.reset();
        }
    }
    if (!copy) {
        CC_ERR("malloc memery failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND, 1, 0, 0, nullptr, 0);
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND, record->uiHandle, 0, 0, copy.get(),
                                 sizeof(CONFCTRL_S_CONF_STATUS));
}

void solvane_SetConfStatusVoteHooks(const ConfStatusVoteHooks *hooks)
{
    std::lock_guard<std::mutex> lock(g_voteMutex);
    g_voteHooks = hooks != nullptr ? *hooks : ConfStatusVoteHooks{};
}

namespace {
ConfStatusVoteHooks VoteHooks()
{
    std::lock_guard<std::mutex> lock(g_voteMutex);
    return g_voteHooks;
}

bool VoteCanStart(const ConfBasic *record, const ConfStatusVoteHooks &hooks)
{
    return record != nullptr && hooks.voteEnabled != nullptr && hooks.startVote != nullptr &&
           hooks.voteEnabled() != 0 && g_bInitVoteStarted == 0 && record->status.supportVote != 0;
}
}  // namespace

bool solvane_VoteWouldStart(const ConfBasic *record) { return VoteCanStart(record, VoteHooks()); }

void solvane_StartVoteOnce(ConfBasic *record)
{
    ConfStatusVoteHooks hooks = VoteHooks();
    if (!VoteCanStart(record, hooks)) {
        return;
    }
    CC_INFO("start init vote");
    // The record's own id: the status copy of it stays empty until the
    // conference information push has filled it.
    hooks.startVote(record->status.confUuid, record->confId, record->participantId);
    g_bInitVoteStarted = 1;
}

void DealRecvInviteResult(const Json::Value &results, CONFCTRL_S_INVITE_RESULT_LIST *out, uint32_t onlyFailures)
{
    if (out == nullptr) {
        return;
    }
    out->count = 0;
    out->items = nullptr;
    const Json::ArrayIndex n = GetJsonArraySize(results);
    if (n == 0) {
        return;
    }
    auto *items = static_cast<CONFCTRL_S_INVITE_RESULT *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_INVITE_RESULT) * n));
    if (items == nullptr) {
        CC_ERR("malloc failed count:%u", n);
        return;
    }
    char ownAgent[256] = {0};
    char ownUuid[256] = {0};
    (void)MavGetGlobalCfg(MAV_CFG_ITEM_USER_AGENT, ownAgent, sizeof(ownAgent) - 1);
    (void)MavGetGlobalCfg(MAV_CFG_ITEM_USER_UUID, ownUuid, sizeof(ownUuid) - 1);
    uint32_t errors = 0;
    uint32_t count = 0;
    for (const auto &e : results) {
        if (GetJsonStdString(GetJsonMember(e, "inviterUserAgent")) != ownAgent ||
            GetJsonStdString(GetJsonMember(e, "inviterUserUuid")) != ownUuid) {
            continue;
        }
        const int code = DRAV_StrToInt(GetJsonCStringValue(GetJsonMember(e, "resultCode")));
        const uint32_t result = ConfCtrl_MapServerErrCode(static_cast<uint32_t>(code), 100000000u);
        if (onlyFailures != 0 && result == 0) {
            continue;
        }
        CONFCTRL_S_INVITE_RESULT &item = items[count];
        errors += CopyJsonCStringValue(item.thirdAccount, sizeof(item.thirdAccount), GetJsonMember(e, "thirdAccount"));
        errors += CopyJsonCStringValue(item.callNumber, sizeof(item.callNumber), GetJsonMember(e, "callNumber"));
        errors += CopyJsonCStringValue(item.extendedField, sizeof(item.extendedField),
                                       GetJsonMember(e, "extendedField"));
        errors += CopyJsonCStringValue(item.corpId, sizeof(item.corpId), GetJsonMember(e, "corpId"));
        item.result = result;
        count++;
    }
    if (errors != 0) {
        CC_ERR("secure func return err:%u", errors);
    }
    if (count == 0) {
        DRAV_MemFreeD(items);
        return;
    }
    out->count = count;
    out->items = items;
}

void AddTrackAutoHangUp(const char *confId, uint32_t code)
{
    ConfCtrlAutoHangUpInfo info;
    (void)memset_s(&info, sizeof(info), 0, sizeof(info));
    if (confId != nullptr &&
        strncpy_s(info.conferenceID, sizeof(info.conferenceID), confId, strnlen(confId, sizeof(info.conferenceID))) !=
            0) {
        info.conferenceID[0] = '\0';
        CC_WARN("copy confid fail");
    }
    info.code = code;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INCOMING_HANGUP, 0, 0, 0, &info, sizeof(info));
}
