/* Destruction of the conference record: everything it owns is released
 * before the slot is zeroed. */
#include "solvane_conf_basic_release.h"

#include <safeclib/safe_mem_lib.h>
#include <string.h>

#include "confctrl_log.h"
#include "confctrl_published.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "mav_track.h"

namespace {

/* The record's timers, each stopped and freed on destroy. */
uint32_t ConfBasic::*const kRecordTimers[] = {
    &ConfBasic::reservedTimer1,    &ConfBasic::refreshTokenTimer,   &ConfBasic::handShakeTimerId,
    &ConfBasic::handShakeTimer3LId, &ConfBasic::reservedTimer5,     &ConfBasic::reservedTimer6,
    &ConfBasic::subscribeRetryTimer, &ConfBasic::confCtrlCmsInviteJoinTimer,
};

void ReleaseTimer(uint32_t *timerId)
{
    if (*timerId == 0) {
        return;
    }
    DRAV_StopRelTimer_Safe(*timerId);
    DRAV_FreeRelTimer(*timerId);
    *timerId = 0;
}

template <typename T>
void FreeList(T **list)
{
    void *block = *list;
    DRAV_MemFreeSetNullD(&block);
    *list = nullptr;
}

/* The participant list: its owner releases it (and its maps) first; whatever
 * is left is freed here, so nothing outlives the record. */
void ReleaseParticipants(CONFCTRL_S_CONF_STATUS *status, const ConfBasicNeighbours &neighbours)
{
    if (neighbours.releaseParticipants != nullptr) {
        neighbours.releaseParticipants(status);
    }
    if (status->participants != nullptr) {
        /* Names and numbers: wiped as far as the list is known to reach. The
         * array may still be held by a published event: drop the record's
         * hold, and the last holder wipes and frees it. */
        const size_t live = status->participantCount <= status->participantCapacity ? status->participantCount : 0;
        ConfCtrlSharedDrop(status->participants, sizeof(Participant) * live);
        status->participants = nullptr;
    }
    status->participantCount = 0;
    status->participantCapacity = 0;
    FreeList(&status->changedParticipants);
    status->changedParticipantCount = 0;
}

void ReleaseStatusLists(CONFCTRL_S_CONF_STATUS *status, const ConfBasicNeighbours &neighbours)
{
    if (neighbours.releaseStatusLists != nullptr) {
        neighbours.releaseStatusLists(status);
    }
    FreeList(&status->sensitiveWords);
    FreeList(&status->srcLanguages);
    FreeList(&status->dstLanguages);
    FreeList(&status->lanChannels);
    FreeList(&status->digitalHumans);
    FreeList(&status->interpreterGroups);
    FreeList(&status->reserved7);
    FreeList(&status->textDriverSpeakers);
}

}  // namespace

void ConfBasicReadAuthToken(char *out, uint32_t size, const ConfBasicNeighbours &neighbours)
{
    if (out == nullptr || size == 0) {
        return;
    }
    memset_s(out, size, 0, size);
    if (neighbours.readAuthToken != nullptr) {
        neighbours.readAuthToken(out, size);
    } else {
        (void)MavGetGlobalCfg(MAV_CFG_ITEM_USER_TOKEN, out, size);
    }
    out[size - 1] = '\0';
}

void ConfBasicTrackError(const char *point, const char *text)
{
    Track_ErrorAnalyze(point, text);
}

void DestroyConfBasic(ConfBasic *record, const ConfBasicNeighbours &neighbours)
{
    if (record == nullptr) {
        return;
    }
    CC_INFO("destroy confbasic, handle: %u", record->uiHandle);

    ReleaseParticipants(&record->status, neighbours);
    for (uint32_t ConfBasic::*timer : kRecordTimers) {
        ReleaseTimer(&(record->*timer));
    }
    ReleaseStatusLists(&record->status, neighbours);
    FreeList(&record->watchRequestList);
    record->watchRequestCount = 0;

    /* Tokens and identities go with the zeroing; this also frees the slot. */
    memset_s(record, sizeof(*record), 0, sizeof(*record));
    ConfCtrlPublishConfHandle(0);

    if (neighbours.ctrlLinkClearConfData != nullptr) {
        neighbours.ctrlLinkClearConfData();
    }
    if (neighbours.ctrlLinkConfDestroyed != nullptr) {
        neighbours.ctrlLinkConfDestroyed();
    }
}
