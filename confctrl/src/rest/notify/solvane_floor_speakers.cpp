// Floor speakers: the loudest two of a floor report, sent on change only.
#include "solvane_floor_speakers.h"

#include <string.h>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "solvane_conf_basic.h"

namespace {

// Last list posted to the application. It is replaced only when a new event goes out, so a report
// that fails or brings no change leaves it as the reference for the next one.
CONFCTRL_S_FLOOR_SPEAKERS g_lastFloorSpeakers;

void Swap(CONFCTRL_S_FLOOR_SPEAKER *a, CONFCTRL_S_FLOOR_SPEAKER *b)
{
    CONFCTRL_S_FLOOR_SPEAKER t = *a;
    *a = *b;
    *b = t;
}

}  // namespace

void ConfCtrl_SortSpeaker(CONFCTRL_S_FLOOR_SPEAKERS *list)
{
    if (list == nullptr || list->count <= 1) {
        return;
    }
    if (list->count > CONFCTRL_FLOOR_SPEAKER_MAX) {
        list->count = CONFCTRL_FLOOR_SPEAKER_MAX;
    }
    if (list->count == 2) {
        if (list->speakers[0].volume < list->speakers[1].volume) {
            Swap(&list->speakers[0], &list->speakers[1]);
        }
        return;
    }
    // Two passes of a selection sort are enough, as only the two front places are kept. Volumes
    // 10, 40, 30 become 40, 10, 30 after the first pass and 40, 30, 10 after the second; the 10 is
    // then wiped.
    for (uint32_t i = 0; i < 2; i++) {
        for (uint32_t j = i + 1; j < list->count; j++) {
            if (list->speakers[i].volume < list->speakers[j].volume) {
                Swap(&list->speakers[i], &list->speakers[j]);
            }
        }
    }
    for (uint32_t k = 2; k < list->count; k++) {
        (void)memset_s(&list->speakers[k], sizeof(list->speakers[k]), 0, sizeof(list->speakers[k]));
    }
    list->count = 2;
}

uint32_t ConfCtrl_IsSpeakerListChanged(const CONFCTRL_S_FLOOR_SPEAKERS *a, const CONFCTRL_S_FLOOR_SPEAKERS *b)
{
    // Only count and numbers in order are compared: a new volume alone is no change, but two
    // speakers trading places is one.
    if (a->count != b->count) {
        return 1;
    }
    if (a->count == 0 || a->count > CONFCTRL_FLOOR_SPEAKER_MAX) {
        return 0;
    }
    for (uint32_t i = 0; i < a->count; i++) {
        if (strncmp(a->speakers[i].number, b->speakers[i].number, sizeof(a->speakers[i].number)) != 0) {
            return 1;
        }
    }
    return 0;
}

uint32_t solvane_SetFloorStatus(uint32_t handle, uint32_t count, const uint8_t *entries, uint32_t entriesLen)
{
    CONFCTRL_S_FLOOR_SPEAKERS list;
    (void)memset_s(&list, sizeof(list), 0, sizeof(list));
    uint32_t n = count < CONFCTRL_FLOOR_SPEAKER_MAX ? count : CONFCTRL_FLOOR_SPEAKER_MAX;
    // The bytes given bound the entries, whatever count the report claims.
    const uint32_t held = entries != nullptr ? entriesLen / FLOOR_REPORT_ENTRY_BYTES : 0;
    // With 4 entries claimed and 7 bytes given, held is 7 / 3 = 2, so two entries are read and the
    // odd byte is ignored.
    if (n > held) {
        CC_WARN("floor report claims %u entries, holds %u", count, held);
        n = held;
    }
    list.count = n;
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t m = entries[i * FLOOR_REPORT_ENTRY_BYTES];
        const uint32_t t = entries[i * FLOOR_REPORT_ENTRY_BYTES + 1];
        const Participant *p = solvane_GetParticipantByNumbers(handle, m, t);
        // One unknown site drops the whole report: the function returns before the comparison, so
        // the application keeps the last list it was sent.
        if (p == nullptr) {
            CC_ERR("Can't Find Site In Remote SiteList: M=%u, T=%u", m, t);
            return CONFCTRL_ERR_SITE_NOT_FOUND;
        }
        CONFCTRL_S_FLOOR_SPEAKER &s = list.speakers[i];
        errno_t r1 = strncpy_s(s.number, sizeof(s.number), p->number, strnlen(p->number, sizeof(p->number) - 1));
        errno_t r2 = strncpy_s(s.participantId, sizeof(s.participantId), p->pId, strnlen(p->pId, sizeof(p->pId) - 1));
        // A failed copy is only logged; the entry still takes part in the sorting and comparison.
        if (r1 != 0 || r2 != 0) {
            CC_ERR("secure func return err:%d, index:%d", static_cast<int>(r1 + r2), static_cast<int>(i));
        }
        s.clientLoginType = static_cast<uint32_t>(p->client_login_type);
        s.isSpeaking = 1;
        s.volume = entries[i * FLOOR_REPORT_ENTRY_BYTES + 2];
    }
    // Sorting has to come before the comparison, which goes by position and expects the list
    // already cut to two. An empty report following a non-empty list counts as a change and is
    // posted with count 0.
    ConfCtrl_SortSpeaker(&list);
    if (ConfCtrl_IsSpeakerListChanged(&list, &g_lastFloorSpeakers) == 1) {
        g_lastFloorSpeakers = list;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND, handle, 0, 0, &list, sizeof(list));
    }
    return 0;
}

void solvane_ResetFloorSpeakers(void)
{
    (void)memset_s(&g_lastFloorSpeakers, sizeof(g_lastFloorSpeakers), 0, sizeof(g_lastFloorSpeakers));
}

uint32_t ProcFloorInd(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    // The first parameter is the conference handle, the second the claimed entry count; bodyLen is
    // what really limits the reading.
    return solvane_SetFloorStatus(p1, p2, static_cast<const uint8_t *>(body), bodyLen);
}
