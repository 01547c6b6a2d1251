/*
 * Makes heap copies of caller arrays and texts, so a request no longer depends on the caller's
 * memory. The three array functions pass their own name and element size to CloneArray, while
 * texts have a matching pair for copying and freeing. The receiver of a copy owns it and must free
 * it.
 */
#include "confctrl_clone_service.h"

#include <string.h>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_log.h"
#include "mav_os_adapter.h"

namespace {

// The shared shape of the array copies: the caller's name stands in the log.
void *CloneArray(const char *name, const void *src, uint32_t count, size_t elemSize)
{
    DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_INFO, 0, name, __FILE__, __LINE__, "interface called");
    // An empty array is no error, yet it returns null just as a failed allocation does, so a
    // caller that needs the difference must test count and src itself.
    if (count == 0 || src == nullptr) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_INFO, 0, name, __FILE__, __LINE__, "uiSize is 0");
        return nullptr;
    }
    size_t size = static_cast<size_t>(count) * elemSize;
    void *copy = DRAV_MemMallocS(size);
    if (copy == nullptr) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "malloc attendee failed");
        return nullptr;
    }
    errno_t ret = memcpy_s(copy, size, src, size);
    if (ret != 0) {
        // A partial copy would post attendees the application never named.
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "secure func return err:%d", ret);
        DRAV_MemFreeSecure(copy, size);
        return nullptr;
    }
    return copy;
}

} // namespace

CONFCTRL_S_WAITING_ATTENDEE_ITEM *solvane_CloneWaitingAttendees(const CONFCTRL_S_WAITING_ATTENDEE_ITEM *src,
                                                                 uint32_t count)
{
    return static_cast<CONFCTRL_S_WAITING_ATTENDEE_ITEM *>(
        CloneArray(__FUNCTION__, src, count, sizeof(CONFCTRL_S_WAITING_ATTENDEE_ITEM)));
}

CONFCTRL_S_BC_ATTENDEE_ASSIGN *solvane_CloneBCAttendees(const CONFCTRL_S_BC_ATTENDEE_ASSIGN *src, uint32_t count)
{
    return static_cast<CONFCTRL_S_BC_ATTENDEE_ASSIGN *>(
        CloneArray(__FUNCTION__, src, count, sizeof(CONFCTRL_S_BC_ATTENDEE_ASSIGN)));
}

CONFCTRL_S_CHAT_PRIVATE_USER *solvane_CloneChatPrivateUsers(const CONFCTRL_S_CHAT_PRIVATE_USER *src, uint32_t count)
{
    return static_cast<CONFCTRL_S_CHAT_PRIVATE_USER *>(
        CloneArray(__FUNCTION__, src, count, sizeof(CONFCTRL_S_CHAT_PRIVATE_USER)));
}

// A null text gives null with failed false, while null with failed true means the copy was lost.
// The flag is written first, so its pointer must not be null.
char *solvane_CloneSecretText(const char *text, bool *failed)
{
    *failed = false;
    if (text == nullptr) {
        return nullptr;
    }
    // The NUL is copied too: "abc" takes 4 bytes.
    size_t size = strlen(text) + 1;
    char *copy = static_cast<char *>(DRAV_MemMallocS(size));
    if (copy == nullptr) {
        CC_ERR("malloc failed");
        *failed = true;
        return nullptr;
    }
    errno_t ret = memcpy_s(copy, size, text, size);
    if (ret != 0) {
        CC_ERR("secure func return err:%d", ret);
        DRAV_MemFreeSecure(copy, size);
        *failed = true;
        return nullptr;
    }
    return copy;
}

void solvane_FreeSecretText(char **text)
{
    if (text == nullptr || *text == nullptr) {
        return;
    }
    // The size is measured again here, so the text must still end in NUL and must not have been
    // shortened since cloning, or its tail falls outside the given size.
    DRAV_MemFreeSecure(*text, strlen(*text) + 1);
    *text = nullptr;
}
