/*
 * Duplicates the application's arrays through CloneArray, given the size of one element, and token
 * texts by measuring, allocating and copying them here. The array clones give null without a
 * reason, while the text clone tells an absent text from a failure through *failed.
 */
#include "confctrl_clone_service.h"

#include <string.h>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"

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

char *solvane_CloneSecretText(const char *text, bool *failed)
{
    *failed = false;
    if (text == nullptr) {
        return nullptr;
    }
    // The zero is counted: "abc" takes 4 bytes, and an empty text gets a 1-byte copy, not null.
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
        // Part of the token may already be in the block, hence the wiping free.
        DRAV_MemFreeSecure(copy, size);
        *failed = true;
        return nullptr;
    }
    return copy;
}

