/* Release of event bodies that hold heap arrays. */
#ifndef CONFCTRL_EVENT_RELEASE_H
#define CONFCTRL_EVENT_RELEASE_H

#include <stdint.h>

/* Runs the release function of the event's row on the body; nothing for a
 * null body, an event without a row, or a body shorter than the record its
 * row reads (logged: nothing it does not hold is touched). Each array is wiped over its count of
 * records, freed whenever its pointer is set (whatever the count) and its
 * pointer cleared, so a second release of the same body frees nothing. */
void CONFCTRL_MSG_FreeEvtInnerMem(uint32_t eventId, void *body, uint32_t bodyLen);

/* bodyLen of a body the application hands back as a record of its own (a
 * byte copy): the whole record is read. */
#define CONFCTRL_EVT_BODY_WHOLE_RECORD 0xFFFFFFFFu

/* The body the notify thread is handing to the callback now, with the length
 * that was posted (null: none); the export looks the length up by address. */
void CONFCTRL_MSG_SetDeliveredBody(const void *body, uint32_t bodyLen);
uint32_t CONFCTRL_MSG_DeliveredBodyLen(const void *body);

/* True when the event has a row (its body holds heap arrays). */
bool CONFCTRL_MSG_EvtHasInnerMem(uint32_t eventId);

/* The release table's rows, in table order: each row's event id and the size
 * of the body record its release function reads (0: no fixed record). */
uint32_t CONFCTRL_MSG_EvtFreeRowCount(void);
bool CONFCTRL_MSG_EvtFreeRowAt(uint32_t row, uint32_t *eventId, uint32_t *bodySize);

#endif
