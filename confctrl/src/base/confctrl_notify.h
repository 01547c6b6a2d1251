/* Event delivery: the notify queue's procedure and the event label table. */
#ifndef CONFCTRL_NOTIFY_H
#define CONFCTRL_NOTIFY_H

#include <stdint.h>

#include "confctrl_api_setup.h"

#define CONFCTRL_EVT_FIRST 1000u
#define CONFCTRL_EVT_LAST_TRACED 1330u
#define CONFCTRL_EVT_LABEL_COUNT 331u

/* The notify procedure: calls the application's callback with one event, or
 * releases the event's body when no callback is registered. */
uint32_t ConfCtrlNotifyProc(void *rcvMsg);

/* The application's callback the procedure calls; read from any thread. */
void CONFCTRL_NOTIFY_SetCallback(ConfCtrlNotifyCallback callback);
ConfCtrlNotifyCallback CONFCTRL_NOTIFY_GetCallback(void);

/* "CONFCTRL_E_EVT_<name>" of ids 1000..1330; null for any other id. */
const char *CONFCTRL_EVT_GetLabel(uint32_t eventId);

/* Size of the public record the event list names as the id's body; 0 for
 * none (void) and for any id outside 1000..1330. */
uint32_t CONFCTRL_EVT_GetBodySize(uint32_t eventId);

/* Which parameter of the event carries its result, as the event list says
 * ("the result..."): 1 or 2; 0 when neither does or for an unknown id. */
uint32_t CONFCTRL_EVT_GetResultSlot(uint32_t eventId);
/* Size of a body record type; 0 for void (no fixed record). */
template <typename T>
struct ConfCtrlBodySize {
    static constexpr uint32_t value = static_cast<uint32_t>(sizeof(T));
};
template <>
struct ConfCtrlBodySize<void> {
    static constexpr uint32_t value = 0;
};

#endif
