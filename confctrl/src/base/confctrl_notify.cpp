// Event delivery: the notify queue's procedure hands each event to the
// application's callback, and the label table names events in the trace.
#include "confctrl_notify.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_event_release.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg_layout.h"
#include "confctrl_types.h"

namespace {

// Written by set-up only.
std::atomic<ConfCtrlNotifyCallback> g_callback{nullptr};

// Trace label and body record size of every event id, entry n for event
// 1000 + n, both expanded from the module's one event list.
#define CONFCTRL_EVT_LABEL(name, id, body, when, param1, param2, content) "CONFCTRL_E_EVT_" #name,
const char *const kEventLabels[] = {CONFCTRL_EVENT_LIST(CONFCTRL_EVT_LABEL)};
#undef CONFCTRL_EVT_LABEL

#define CONFCTRL_EVT_BODY_SIZE(name, id, body, when, param1, param2, content) ConfCtrlBodySize<body>::value,
constexpr uint32_t kEventBodySizes[] = {CONFCTRL_EVENT_LIST(CONFCTRL_EVT_BODY_SIZE)};
#undef CONFCTRL_EVT_BODY_SIZE

// The list must hold every id once, in order, so that entry n is event 1000 + n.
#define CONFCTRL_EVT_ID(name, id, body, when, param1, param2, content) id,
constexpr uint32_t kEventIds[] = {CONFCTRL_EVENT_LIST(CONFCTRL_EVT_ID)};
#undef CONFCTRL_EVT_ID

constexpr bool StartsWith(const char *text, const char *prefix)
{
    while (*prefix != '\0') {
        if (*text++ != *prefix++) {
            return false;
        }
    }
    return true;
}

constexpr uint8_t ResultSlot(const char *param1, const char *param2)
{
    return StartsWith(param1, "the result") ? 1 : (StartsWith(param2, "the result") ? 2 : 0);
}

#define CONFCTRL_EVT_RESULT_SLOT(name, id, body, when, param1, param2, content) ResultSlot(param1, param2),
constexpr uint8_t kEventResultSlots[] = {CONFCTRL_EVENT_LIST(CONFCTRL_EVT_RESULT_SLOT)};
#undef CONFCTRL_EVT_RESULT_SLOT

constexpr bool IdsDense()
{
    for (uint32_t i = 0; i < sizeof(kEventIds) / sizeof(kEventIds[0]); ++i) {
        if (kEventIds[i] != CONFCTRL_EVT_FIRST + i) {
            return false;
        }
    }
    return true;
}
static_assert(sizeof(kEventIds) / sizeof(kEventIds[0]) == CONFCTRL_EVT_LABEL_COUNT, "one row per id 1000..1330");
static_assert(IdsDense(), "event list in id order without gaps");

// Events too frequent to trace one by one (floor changes, subtitles).
bool Traced(uint32_t id)
{
    return id >= CONFCTRL_EVT_FIRST && id <= CONFCTRL_EVT_LAST_TRACED && id != CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND &&
           id != CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND;
}

}  // namespace

const char *CONFCTRL_EVT_GetLabel(uint32_t eventId)
{
    if (eventId < CONFCTRL_EVT_FIRST || eventId - CONFCTRL_EVT_FIRST >= CONFCTRL_EVT_LABEL_COUNT) {
        return nullptr;
    }
    return kEventLabels[eventId - CONFCTRL_EVT_FIRST];
}

uint32_t CONFCTRL_EVT_GetBodySize(uint32_t eventId)
{
    if (eventId < CONFCTRL_EVT_FIRST || eventId - CONFCTRL_EVT_FIRST >= CONFCTRL_EVT_LABEL_COUNT) {
        return 0;
    }
    return kEventBodySizes[eventId - CONFCTRL_EVT_FIRST];
}

uint32_t CONFCTRL_EVT_GetResultSlot(uint32_t eventId)
{
    if (eventId < CONFCTRL_EVT_FIRST || eventId - CONFCTRL_EVT_FIRST >= CONFCTRL_EVT_LABEL_COUNT) {
        return 0;
    }
    return kEventResultSlots[eventId - CONFCTRL_EVT_FIRST];
}

void CONFCTRL_NOTIFY_SetCallback(ConfCtrlNotifyCallback callback)
{
    g_callback.store(callback, std::memory_order_release);
}

ConfCtrlNotifyCallback CONFCTRL_NOTIFY_GetCallback(void) { return g_callback.load(std::memory_order_acquire); }

uint32_t ConfCtrlNotifyProc(void *rcvMsg)
{
    const ConfCtrlMsgHeader *h = CONFCTRL_MSG_GetHeader(rcvMsg);
    if (h == nullptr) {
        return 0;
    }
    void *body = CONFCTRL_MSG_GetBody(rcvMsg);
    uint32_t bodyLen = CONFCTRL_MSG_GetBodyLen(rcvMsg);
    ConfCtrlNotifyCallback cb = CONFCTRL_NOTIFY_GetCallback();
    if (cb == nullptr) {
        // Nobody will read the body: free what it points to.
        if (body != nullptr) {
            CONFCTRL_MSG_FreeEvtInnerMem(h->ulMsgID, body, bodyLen);
        }
        return 0;
    }
    if (Traced(h->ulMsgID)) {
        CC_DBG("seq: (%u), msg:%s, 0x%x, param1:%u, param2:%u, size:%u", CONFCTRL_MSG_GetSeqId(rcvMsg),
               CONFCTRL_EVT_GetLabel(h->ulMsgID), h->ulMsgID, h->ulParam1, h->ulParam2, bodyLen);
    }
    // The application reads bodies as records. A posted event's body lies
    // aligned in the bus's buffer and is handed on in place; one that does
    // not (a message built as one part) is handed on as an aligned copy
    // (malloc's alignment), wiped once the callback returns.
    void *delivered = body;
    if (body != nullptr && bodyLen != 0 && reinterpret_cast<uintptr_t>(body) % alignof(std::max_align_t) != 0) {
        delivered = std::malloc(bodyLen);
        if (delivered == nullptr) {
            CC_ERR("no memory for the body of event %u", h->ulMsgID);
            CONFCTRL_MSG_FreeEvtInnerMem(h->ulMsgID, body, bodyLen);
            return 0;
        }
        std::memcpy(delivered, body, bodyLen);
    }
    CONFCTRL_MSG_SetDeliveredBody(delivered, bodyLen);
    (void)cb(h->ulMsgID, h->ulParam1, h->ulParam2, delivered, bodyLen);
    CONFCTRL_MSG_SetDeliveredBody(nullptr, 0);
    if (delivered != body) {
        (void)memset_s(delivered, bodyLen, 0, bodyLen);
        std::free(delivered);
    }
    return 0;
}
