/* Release of event bodies that hold heap arrays. */
#ifndef CONFCTRL_EVENT_RELEASE_H
#define CONFCTRL_EVENT_RELEASE_H

#include <stdint.h>

/* Runs the release function of the event's row on the body; nothing for a
 * null body or an event without a row. */
void CONFCTRL_MSG_FreeEvtInnerMem(uint32_t eventId, void *body);

#endif
