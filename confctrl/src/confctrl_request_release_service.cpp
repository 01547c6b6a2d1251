/*
 * Releases the heap copies held by service request bodies: attendee arrays, private chat users and
 * connection tokens. Each entry point has BodyAs check the record, then frees its arrays through
 * FreeArray or its tokens through solvane_FreeSecretText. Both clear the pointer afterwards, so
 * releasing the same body twice does nothing more. The body block stays with the caller.
 */
#include "confctrl_request_release_service.h"

#include "confctrl_clone_service.h"
#include "confctrl_log.h"
#include "confctrl_types.h"
#include "mav_os_adapter.h"

namespace {

template <typename T>
T *BodyAs(void *body, uint32_t len, const char *name)
{
    if (body == nullptr) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "body is null");
        return nullptr;
    }
    // A short body is refused whole, because its pointer or count could lie beyond the delivered
    // bytes. Its nested blocks are then not freed, and the log line is the trace of that.
    if (len < sizeof(T)) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "body len err:%u", len);
        return nullptr;
    }
    return static_cast<T *>(body);
}

// The count must still be the one the array was allocated with, since it sets how many bytes are
// wiped: 3 items cover 3 * sizeof(T).
template <typename T>
void FreeArray(T **items, uint32_t count)
{
    if (*items == nullptr) {
        return;
    }
    // Numbers and accounts are personal data: wipe before the block is reused.
    DRAV_MemFreeSecure(*items, static_cast<size_t>(count) * sizeof(T));
    *items = nullptr;
}

// Either token may be null; solvane_FreeSecretText skips it and the other is still freed.
void ReleaseWssStartTokens(void *body, uint32_t len, const char *name)
{
    auto *param = BodyAs<WssStartParam>(body, len, name);
    if (param == nullptr) {
        return;
    }
    solvane_FreeSecretText(&param->jwtToken);
    solvane_FreeSecretText(&param->ttsToken);
}

} // namespace

void ReleaseRemoveWaitingAttendeeBody(void *body, uint32_t len)
{
    auto *param = BodyAs<CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM>(body, len, __FUNCTION__);
    if (param != nullptr) {
        FreeArray(&param->attendees, param->count);
    }
}

void ReleaseAdjustBcAttendeesBody(void *body, uint32_t len)
{
    auto *param = BodyAs<CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM>(body, len, __FUNCTION__);
    if (param != nullptr) {
        FreeArray(&param->items, param->count);
    }
}

void ReleaseSendChatMessageBody(void *body, uint32_t len)
{
    auto *msg = BodyAs<CONFCTRL_S_CHAT_MESSAGE>(body, len, __FUNCTION__);
    if (msg != nullptr) {
        FreeArray(&msg->privateUsers, msg->privateUserCount);
    }
}

// The name is taken here rather than in the shared helper, so an error log shows which start
// request had the bad body.
void ReleaseStartWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }
void ReleaseStartPantomorphWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }
void ReleaseStartTtsWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }
void ReleaseStartKvtWssBody(void *body, uint32_t len) { ReleaseWssStartTokens(body, len, __FUNCTION__); }

void ReleaseStartConfctrlWssBody(void *body, uint32_t len)
{
    // This start request has its own record type, and jwtToken is the one member released from it.
    auto *param = BodyAs<ConfCtrlWssStartParam>(body, len, __FUNCTION__);
    if (param != nullptr) {
        solvane_FreeSecretText(&param->jwtToken);
    }
}
