/*
 * Keeps the one conference record: creates it, finds it by handle, conference id or link id, and
 * releases it. The handle ties these together, as it is drawn anew for each creation and checked
 * on lookup, so a stale one does not reach a later conference. Calls into other areas go through a
 * table of function pointers, copied out under its mutex and called without it; the record itself
 * has no lock here. The rest keeps a timed list of failed mmrId entries and draws the subscription
 * retry delays.
 */
#include "solvane_conf_basic.h"

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>
#include <string.h>

#include <mutex>
#include <random>
#include <string>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_published.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic_release.h"

uint32_t g_bInitVoteStarted = 0;
uint32_t subscribeSubTitleRetryTimes = 0;
// New entries go to the back, and the expiry check relies on that order: the front is taken as the
// oldest and the back as the newest.
std::vector<MmrFaultEntry> g_vecMmrId;
// All 0 until GenerateSubscribeRetryIntervals has run, so that call has to come before the delays
// are used.
uint32_t g_subRetryIntervals[CONF_SUB_RETRY_STEPS] = {0};

namespace {

/* Closed ranges {min, max} in seconds of the subscription retry delays, one
 * row per retry step. */
const uint32_t kSubRetryRanges[CONF_SUB_RETRY_STEPS][2] = {
    {10, 20}, {20, 40}, {40, 80}, {80, 160}, {160, 300},
};

/* The one slot. Zeroed at load. */
ConfBasic g_confBasic[1];

// Guards g_neighbours alone, not the conference slot.
std::mutex g_neighboursMutex;
ConfBasicNeighbours g_neighbours{};

/* Four random bytes; the system's generator when the cryptographic one
 * fails, so creation never fails. */
uint32_t RandomWord()
{
    uint32_t value = 0;
    if (MAV_CPYPT_RealRandom(reinterpret_cast<unsigned char *>(&value), sizeof(value)) == 0) {
        return value;
    }
    std::random_device device;
    return static_cast<uint32_t>(device());
}

/* A new handle: masked, never 0 and never the previous one, so a handle kept
 * from an earlier conference reaches nothing. */
uint32_t NewHandle(uint32_t previous)
{
    uint32_t handle = 0;
    do {
        // The mask has to leave the low byte 0, because SlotOf refuses other handles. The loop
        // draws again until the handle is usable.
        handle = RandomWord() & CONF_BASIC_HANDLE_MASK;
    } while (handle == 0 || handle == previous);
    return handle;
}

/* Slot of a handle: its low byte; only slot 0 exists. */
bool SlotOf(uint32_t handle)
{
    // 0x1200 passes and 0x1201 does not. Handle 0 passes as well, so the lookups test for it
    // themselves.
    if ((handle & 0xffu) != 0) {
        CC_ERR("get uiPos failed uiHandle:%u", handle);
        return false;
    }
    return true;
}

ConfBasic *ConfBasicSlot()
{
    return &g_confBasic[0];
}

/* The record released, and the next conference allowed its vote start. */
void DestroyRecord(ConfBasic *record, const ConfBasicNeighbours &neighbours)
{
    DestroyConfBasic(record, neighbours);
    g_bInitVoteStarted = 0;
}

}  // namespace

ConfBasicNeighbours ConfBasicGetNeighbours()
{
    // Returns a copy, so the lock is released before a callback runs, and a callback may itself
    // use the get or set function without a deadlock.
    std::lock_guard<std::mutex> lock(g_neighboursMutex);
    return g_neighbours;
}

void solvane_SetConfBasicNeighbours(const ConfBasicNeighbours *neighbours)
{
    std::lock_guard<std::mutex> lock(g_neighboursMutex);
    // Null puts back an empty table. Its pointers are then null, which is why they are tested
    // before each call here.
    g_neighbours = neighbours != nullptr ? *neighbours : ConfBasicNeighbours{};
}

// Always ends with a fresh record: a slot still in use is reported, released and taken over rather
// than refused. The returned pointer is the slot itself, so it stays the same from one conference
// to the next.
ConfBasic *solvane_CreateConfBasic(uint32_t bIsRtc)
{
    ConfBasic *record = ConfBasicSlot();
    const ConfBasicNeighbours neighbours = ConfBasicGetNeighbours();
    const uint32_t linkId = neighbours.ctrlLinkId != nullptr ? neighbours.ctrlLinkId() : 0;
    // Saved before the slot is released and zeroed; both the pending removal and NewHandle need
    // the old value afterwards.
    const uint32_t previous = record->uiHandle;

    if (record->used != 0) {
        const std::string text = std::string("confId:") +
                                 SolvaneFieldText(record->confId) +
                                 "bRecvPartId:" + std::to_string(record->bRecvPartId) +
                                 "uiHandle:" + std::to_string(record->uiHandle) +
                                 "uiWebSocketLinkId:" + std::to_string(record->uiWebSocketLinkId) +
                                 "uigWebSocketLinkId:" + std::to_string(linkId);
        ConfBasicTrackError("createBasicConfError", text.c_str());
        CC_ERR("conf basic existed handle:0x%x, confId: %.*s", record->uiHandle,
               static_cast<int>(sizeof(record->confId)), record->confId);
        DestroyRecord(record, neighbours);
        if (neighbours.removeConfPending != nullptr) {
            neighbours.removeConfPending(previous);
        }
    }

    // Has to come before the assignments below. Fields not set there start as 0 or null, with
    // nothing carried over from the last conference.
    memset_s(record, sizeof(*record), 0, sizeof(*record));
    record->used = 1;
    record->uiHandle = NewHandle(previous);
    record->bIsRtc = bIsRtc;

    record->cameraServerValue = CONF_BASIC_STATE_NONE;
    record->cameraUserSetValue = CONF_BASIC_STATE_NONE;
    record->micUserSetValue = CONF_BASIC_STATE_NONE;
    record->micServerValue = CONF_BASIC_STATE_NONE;
    record->status.commercialStatus = 1;
    // Set on purpose: only a conference created here without a meeting room
    // clears it (its creation does), so a joined conference is told of its
    // own invitations through the increments, never through a full list.
    record->bHasProcFullInviteResult = 1;

    int secureErr = 0;
    // Sized like the record's field, so a token that fits here also fits there.
    char token[sizeof(record->confToken)] = {0};
    ConfBasicReadAuthToken(token, sizeof(token), neighbours);
    // A failed copy is counted and logged, but creation goes on and still returns the record.
    if (strcpy_s(record->confToken, sizeof(record->confToken), token) != 0) {
        secureErr++;
    }
    // Clears the local copy so the token does not linger on the stack; the record keeps its own.
    memset_s(token, sizeof(token), 0, sizeof(token));
    record->tokenExpire = CONF_BASIC_DEFAULT_TOKEN_EXPIRE;
    record->uiWebSocketLinkId = linkId;

    if (secureErr != 0) {
        CC_ERR("secure func return err:%d", secureErr);
    }
    CC_INFO("create conf basic success handle:%u", record->uiHandle);
    // Published only after the record is filled in, so the handle is not announced for a
    // half-built conference.
    ConfCtrlPublishConfHandle(record->uiHandle);
    if (neighbours.ctrlLinkClearConfData != nullptr) {
        neighbours.ctrlLinkClearConfData();
    }
    return record;
}

uint32_t solvane_DestoryConfBasic(uint32_t handle)
{
    if (!SlotOf(handle)) {
        CC_ERR("uiHandle is invalid uiHandle:%u", handle);
        return CONFCTRL_ERR_INVALID_HANDLE;
    }
    ConfBasic *record = ConfBasicSlot();
    const ConfBasicNeighbours neighbours = ConfBasicGetNeighbours();
    // Applies only to a slot in use. When the slot is free, a handle with low byte 0 goes on to
    // the release and gets CONFCTRL_OK, so ending a conference twice is no error.
    if (record->used != 0 && record->uiHandle != handle) {
        /* A handle of an earlier conference (a late time-out, a stale leave)
         * must not end the one in use. */
        CC_WARN("can not find confbasic by uiHandle:%u", handle);
        if (neighbours.removeJoinPending != nullptr) {
            // The pending join belongs to the handle passed in, so it is dropped even though the
            // current record stays.
            neighbours.removeJoinPending(handle);
        }
        return CONFCTRL_ERR_NO_CONF;
    }
    DestroyRecord(record, neighbours);
    CC_INFO("destory conf basic success uiHandle:%u", handle);
    if (neighbours.removeJoinPending != nullptr) {
        neighbours.removeJoinPending(handle);
    }
    return CONFCTRL_OK;
}

uint32_t solvane_DestroryAllConfBasics(void)
{
    CC_INFO("destory all conf basic");
    ConfBasic *record = ConfBasicSlot();
    // A free slot is left alone and the result is still CONFCTRL_OK. Unlike the release by handle,
    // this makes no removeJoinPending call of its own.
    if (record->used != 0) {
        DestroyRecord(record, ConfBasicGetNeighbours());
    }
    return CONFCTRL_OK;
}

ConfBasic *solvane_GetConfBasicByHandle(uint32_t handle)
{
    if (!SlotOf(handle)) {
        return nullptr;
    }
    ConfBasic *record = ConfBasicSlot();
    // Handle 0 is refused here because SlotOf lets it through and a zeroed slot also holds 0. A
    // pointer handed out must not be kept past a release, since the next conference uses the same
    // memory.
    if (record->used == 0 || handle == 0 || record->uiHandle != handle) {
        CC_WARN("can not find confbasic by uiHandle:%u", handle);
        return nullptr;
    }
    return record;
}

ConfBasic *solvane_GetConfBasicByConfId(const char *confId)
{
    if (confId == nullptr) {
        CC_ERR("pcConfId is null");
        return nullptr;
    }
    ConfBasic *record = ConfBasicSlot();
    // An empty id is refused because a new record has an empty confId and would match it. The
    // length test refuses an id that fills the whole field or more, which strncmp alone could
    // accept after comparing just the field's bytes.
    if (confId[0] != '\0' && record->used != 0 &&
        strncmp(record->confId, confId, sizeof(record->confId)) == 0 &&
        strnlen(confId, sizeof(record->confId)) < sizeof(record->confId)) {
        return record;
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "can not find confbasic by ConfId:%s", confId);
    return nullptr;
}

ConfBasic *solvane_GetConfBasicByLinkId(uint32_t linkId)
{
    ConfBasic *record = ConfBasicSlot();
    // The used test comes first because a zeroed slot has link id 0 and would otherwise match that
    // number.
    if (record->used != 0 && record->uiWebSocketLinkId == linkId) {
        return record;
    }
    return nullptr;
}

ConfBasic *solvane_GetUsedConfBasic(void)
{
    ConfBasic *record = ConfBasicSlot();
    if (record->used != 0) {
        return record;
    }
    CC_INFO("get userd conf basic failed");
    return nullptr;
}

uint32_t solvane_IsConfBasicInUse(void)
{
    return ConfBasicSlot()->used != 0 ? 1 : 0;
}

const Participant *solvane_GetParticipantByNumbers(uint32_t handle, uint32_t m, uint32_t t)
{
    if (!SlotOf(handle)) {
        return nullptr;
    }
    ConfBasic *record = ConfBasicSlot();
    // Makes the same checks as solvane_GetConfBasicByHandle but without its warning, and also
    // covers a record that has no participant array yet.
    if (record->used == 0 || handle == 0 || record->uiHandle != handle || record->status.participants == nullptr) {
        return nullptr;
    }
    for (uint32_t i = 0; i < record->status.participantCount; ++i) {
        const Participant *participant = &record->status.participants[i];
        // Both numbers must match, and the first hit wins. The result points into the record's
        // array, so it is valid only while that array is.
        if (participant->m == m && participant->t == t) {
            return participant;
        }
    }
    return nullptr;
}

void solvane_AddInvalidMmrID(const MmrFaultEntry &entry)
{
    MmrFaultEntry copy = entry;
    // Forces an end to the text, because mmrId is later logged and joined as a C string.
    copy.mmrId[sizeof(copy.mmrId) - 1] = '\0';
    g_vecMmrId.push_back(copy);
}

// Drops expired entries from the front. With now 1000 and times 850, 900 and 950, the newest is 50
// old, so the list is not cleared; 850 is 150 old and goes, while 900 is 100 old and stays with
// all that follow it.
void CheckAndModifyInvalidMmrIDAt(uint64_t now)
{
    // When even the newest entry is too old, the whole list goes at once. The comparison with now
    // comes before the subtraction, which is unsigned and would wrap to a huge age if the clock
    // had been set back.
    if (!g_vecMmrId.empty() && now >= g_vecMmrId.back().failedTime && now - g_vecMmrId.back().failedTime >= 121) {
        g_vecMmrId.clear();
        CC_INFO("g_vecMmrId clear");
        return;
    }
    for (size_t i = 0; i < g_vecMmrId.size(); ++i) {
        const MmrFaultEntry &entry = g_vecMmrId[i];
        if (entry.failedTime <= now && now - entry.failedTime < 120) {
            if (i == 0) {
                // The oldest entry is still young enough, so there is nothing to remove.
                return;
            }
            // Entry i itself is kept, so the list is not empty and front() below is valid.
            g_vecMmrId.erase(g_vecMmrId.begin(), g_vecMmrId.begin() + static_cast<std::ptrdiff_t>(i));
            CC_INFO("remove fault mmrId cause timeout. last mmrId: %s, %llu", g_vecMmrId.front().mmrId,
                    static_cast<unsigned long long>(g_vecMmrId.front().failedTime));
            PrintInvalidMmrID();
            return;
        }
    }
}

void CheckAndModifyInvalidMmrID(void)
{
    // The time is passed in as an argument, so the expiry rule itself does not read the clock. The
    // division brings it to the unit failedTime is compared in.
    CheckAndModifyInvalidMmrIDAt(DRAV_GetSystemTime() / 1000);
}

void PrintInvalidMmrID(void)
{
    std::string text;
    for (const MmrFaultEntry &entry : g_vecMmrId) {
        text += std::string("mmrId: ") + entry.mmrId + "failed time: " + std::to_string(entry.failedTime);
    }
    CC_ERR("failed mmrId list: %s", text.c_str());
}

void GenerateSubscribeRetryIntervals(void)
{
    for (uint32_t i = 0; i < CONF_SUB_RETRY_STEPS; ++i) {
        const uint32_t low = kSubRetryRanges[i][0];
        const uint32_t high = kSubRetryRanges[i][1];
        // The + 1 makes both ends reachable: for {10, 20} the remainder of 11 is 0 to 10, which
        // gives 10 to 20. Each call draws all the delays again.
        g_subRetryIntervals[i] = DRAV_Random() % (high - low + 1) + low;
    }
}
