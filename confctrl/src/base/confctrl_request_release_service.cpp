/*
 * Frees the arrays and token texts that a request body points to, reaching each pointer by its
 * byte offset instead of through a typed record. BodyFits comes first in every public function,
 * since the offsets are valid only inside a whole record. FreeArrayAt and FreeTextAt then load the
 * pointer, wipe and free what it names and store null in its place, which makes a repeated release
 * do nothing.
 */
#include "confctrl_request_release_service.h"

#include <stddef.h>
#include <string.h>

#include "confctrl_clone_service.h"
#include "confctrl_log.h"
#include "confctrl_types.h"
#include "mav_os_adapter.h"

namespace {

// A delivered body need not be aligned for its record (the bus puts it
// behind its own header), so fields are read and written by copy.
template <typename F>
F Load(const void *body, size_t offset)
{
    // Copying through a local avoids a misaligned access and leaves the compiler no typed pointer
    // into the body to assume alignment from.
    F value;
    memcpy(&value, static_cast<const char *>(body) + offset, sizeof(F));
    return value;
}

template <typename F>
void Store(void *body, size_t offset, F value)
{
    memcpy(static_cast<char *>(body) + offset, &value, sizeof(F));
}

bool BodyFits(const void *body, uint32_t len, size_t recordSize, const char *name)
{
    // The name passed in is the public function's, so the log tells which message type brought the
    // bad body.
    if (body == nullptr) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "body is null");
        return false;
    }
    if (len < recordSize) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "body len err:%u", len);
        return false;
    }
    return true;
}

// Frees count records at the pointer stored at ptrOffset and clears it.
// Numbers and accounts are personal data: wiped before the block is reused.
template <typename T>
void FreeArrayAt(void *body, size_t ptrOffset, size_t countOffset)
{
    T *items = Load<T *>(body, ptrOffset);
    if (items == nullptr) {
        return;
    }
    uint32_t count = Load<uint32_t>(body, countOffset);
    // The wipe covers count times sizeof(T), so T must be the element type the array was made
    // with: 3 items of 128 bytes would wipe 384. Widening the count first keeps the product from
    // wrapping in 32 bits.
    DRAV_MemFreeSecure(items, static_cast<size_t>(count) * sizeof(T));
    Store<T *>(body, ptrOffset, nullptr);
}

void FreeTextAt(void *body, size_t ptrOffset)
{
    char *text = Load<char *>(body, ptrOffset);
    if (text != nullptr) {
        // The length comes from the text itself, so it must end in a NUL and be measured before
        // the wipe. The added 1 covers that NUL: a token of 40 characters wipes 41 bytes.
        DRAV_MemFreeSecure(text, strlen(text) + 1);
    }
    Store<char *>(body, ptrOffset, nullptr);
}

void ReleaseWssStartTokens(void *body, uint32_t len, const char *name)
{
    if (BodyFits(body, len, sizeof(WssStartParam), name)) {
        // The tokens are separate allocations and either may be null; a null one is skipped
        // without affecting the other.
        FreeTextAt(body, offsetof(WssStartParam, jwtToken));
        FreeTextAt(body, offsetof(WssStartParam, ttsToken));
    }
}

} // namespace

void ReleaseRemoveWaitingAttendeeBody(void *body, uint32_t len)
{
    using R = CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM;
    if (BodyFits(body, len, sizeof(R), __FUNCTION__)) {
        FreeArrayAt<CONFCTRL_S_WAITING_ATTENDEE_ITEM>(body, offsetof(R, attendees), offsetof(R, count));
    }
}

void ReleaseAdjustBcAttendeesBody(void *body, uint32_t len)
{
    using R = CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM;
    if (BodyFits(body, len, sizeof(R), __FUNCTION__)) {
        FreeArrayAt<CONFCTRL_S_BC_ATTENDEE_ASSIGN>(body, offsetof(R, items), offsetof(R, count));
    }
}

void ReleaseSendChatMessageBody(void *body, uint32_t len)
{
    using R = CONFCTRL_S_CHAT_MESSAGE;
    if (BodyFits(body, len, sizeof(R), __FUNCTION__)) {
        FreeArrayAt<CONFCTRL_S_CHAT_PRIVATE_USER>(body, offsetof(R, privateUsers), offsetof(R, privateUserCount));
    }
}

// These four message types share one record layout. Each keeps its own function so that
// __FUNCTION__ gives its own name to the log.
void ReleaseStartWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }
void ReleaseStartPantomorphWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }
void ReleaseStartTtsWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }
void ReleaseStartKvtWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }

void ReleaseStartConfctrlWssBody(void *body, uint32_t len)
{
    // This record is a different type from WssStartParam, so its size and token offset must be
    // taken from its own definition.
    if (BodyFits(body, len, sizeof(ConfCtrlWssStartParam), __FUNCTION__)) {
        FreeTextAt(body, offsetof(ConfCtrlWssStartParam, jwtToken));
    }
}
