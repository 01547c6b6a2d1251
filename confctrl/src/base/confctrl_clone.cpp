/*
 * Passes the application's arrays to CloneArray with the size of one element, and wipes and frees
 * the copies later. A free must be given the count that was cloned, since it sets how many bytes
 * are wiped.
 */
#include "confctrl_clone.h"

#include <safeclib/safe_mem_lib.h>

#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"

namespace {

void FreeArray(void **arr, uint32_t count, size_t elem)
{
    if (*arr == nullptr) {
        return;
    }
    DRAV_MemFreeSecure(*arr, static_cast<size_t>(count) * elem);
    *arr = nullptr;
}

}  // namespace

CONFCTRL_S_ATTENDEE *solvane_CloneAttendees(uint32_t count, const CONFCTRL_S_ATTENDEE *src)
{
    return static_cast<CONFCTRL_S_ATTENDEE *>(CloneArray(__FUNCTION__, src, count, sizeof(CONFCTRL_S_ATTENDEE)));
}

uint32_t *solvane_CloneListPoints(uint32_t count, const uint32_t *src)
{
    return static_cast<uint32_t *>(CloneArray(__FUNCTION__, src, count, sizeof(uint32_t)));
}

void solvane_FreeAttendees(CONFCTRL_S_ATTENDEE **arr, uint32_t count)
{
    // FreeArray clears only this local, so the caller's pointer is cleared separately below.
    void *p = *arr;
    FreeArray(&p, count, sizeof(CONFCTRL_S_ATTENDEE));
    *arr = nullptr;
}

void solvane_FreeListPoints(uint32_t **arr, uint32_t count)
{
    void *p = *arr;
    FreeArray(&p, count, sizeof(uint32_t));
    *arr = nullptr;
}
