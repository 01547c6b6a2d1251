/*
 * Copies and frees the attendee and recurrence-point arrays that requests carry. Thin typed
 * functions add the element size and leave the work to CloneArray and FreeArray. A copy belongs to
 * the caller, who gives it back through the matching free function with the same count, because
 * the block's wipe length is worked out from it.
 */
#include "confctrl_clone.h"

#include <safeclib/safe_mem_lib.h>

#include "confctrl_log.h"
#include "mav_os_adapter.h"

namespace {

// Copies count records of size elem; null for nothing to copy or a failure.
void *CloneArray(const void *src, uint32_t count, size_t elem)
{
    CC_INFO("interface called");
    if (count == 0 || src == nullptr) {
        CC_INFO("uiSize is 0");
        return nullptr;
    }
    // A count the copy routines cannot take in one bounded copy is refused
    // rather than cut short.
    if (static_cast<size_t>(count) > RSIZE_MAX_MEM / elem) {
        CC_ERR("malloc attendee failed");
        return nullptr;
    }
    size_t bytes = static_cast<size_t>(count) * elem;
    void *dst = DRAV_MemMallocS(bytes);
    if (dst == nullptr) {
        CC_ERR("malloc attendee failed");
        return nullptr;
    }
    errno_t ret = memcpy_s(dst, bytes, src, bytes);
    if (ret != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(ret));
        DRAV_MemFreeSecure(dst, bytes);
        return nullptr;
    }
    return dst;
}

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
    // Null can mean an empty list or a failed copy. A caller tells them apart by its input: null
    // for a non-zero count and a non-null source is a failure.
    return static_cast<CONFCTRL_S_ATTENDEE *>(CloneArray(src, count, sizeof(CONFCTRL_S_ATTENDEE)));
}

uint32_t *solvane_CloneListPoints(uint32_t count, const uint32_t *src)
{
    // Points are plain 32-bit values, so 5 of them take a block of 20 bytes.
    return static_cast<uint32_t *>(CloneArray(src, count, sizeof(uint32_t)));
}

void solvane_FreeAttendees(CONFCTRL_S_ATTENDEE **arr, uint32_t count)
{
    // A typed pointer's address does not convert to void **, so a local void pointer is passed and
    // the caller's own pointer is cleared afterwards. arr itself must not be null; the array it
    // names may be.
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
