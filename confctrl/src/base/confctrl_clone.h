// Heap copies that the conference and attendee exports make of the
// application's arrays. A copy travels in the request body and is freed by
// the request's release function (confctrl_request_release.h).
#ifndef CONFCTRL_CLONE_H
#define CONFCTRL_CLONE_H

#include <stdint.h>

#include "confctrl_types.h"

// Each gives null for count 0 or a null source (logged "uiSize is 0"), and
// null when the copy cannot be made (allocation or copy failure; nothing is
// left allocated then). A caller with count > 0 that gets null must fail.
CONFCTRL_S_ATTENDEE *solvane_CloneAttendees(uint32_t count, const CONFCTRL_S_ATTENDEE *src);
uint32_t *solvane_CloneListPoints(uint32_t count, const uint32_t *src);

// Wipes count records and frees the array (null is skipped); clears *arr.
void solvane_FreeAttendees(CONFCTRL_S_ATTENDEE **arr, uint32_t count);
void solvane_FreeListPoints(uint32_t **arr, uint32_t count);

#endif
