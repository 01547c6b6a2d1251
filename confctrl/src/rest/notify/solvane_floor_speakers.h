/* The two loudest speakers of the media side's floor report, named from the
 * participant list; the application hears of them (event 1024) only when the
 * list differs from the one it was sent last. Worker thread only. */
#ifndef SOLVANE_FLOOR_SPEAKERS_H
#define SOLVANE_FLOOR_SPEAKERS_H

#include <stdint.h>

#include "confctrl_types.h"
#include "confctrl_types_conf_status.h"

/* Entries of a floor report: site M, site T, volume, one byte each. */
#define FLOOR_REPORT_ENTRY_BYTES 3u

/* count entries claimed, entriesLen bytes given: at most 5 entries are used
 * and never more than the bytes hold. 0, or 414100037 when a site is not in
 * the participant list (nothing posted). */
uint32_t solvane_SetFloorStatus(uint32_t handle, uint32_t count, const uint8_t *entries, uint32_t entriesLen);

/* Orders by volume (stable for equal volumes) and keeps the two loudest. */
void ConfCtrl_SortSpeaker(CONFCTRL_S_FLOOR_SPEAKERS *list);
/* 1 when the lists differ by count or by the numbers in order, else 0. */
uint32_t ConfCtrl_IsSpeakerListChanged(const CONFCTRL_S_FLOOR_SPEAKERS *a, const CONFCTRL_S_FLOOR_SPEAKERS *b);

/* Handler of FLOOR_IND: (handle, entry count) and the entries as body. */
uint32_t ProcFloorInd(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

/* Forgets the last list sent, so a new conference reports its first list. */
void solvane_ResetFloorSpeakers(void);

#endif
