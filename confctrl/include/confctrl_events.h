/* Event ids delivered through the registered callback: callback(id, param1,
 * param2, body or null, body length) on the notify thread. Each id is named
 * after the event posted under it (the list is confctrl_event_list.h).
 * Ids whose row says NEVER POSTED are never delivered: wait for the booking
 * result on CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, not on
 * CONFCTRL_E_EVT_BOOK_CONF_RESULT.
 * The body of every event whose record holds heap arrays (the events page
 * marks them; the attendee list and the chat messages among them) must be
 * handed to mav_confctrl_free_msg_inner_mem(id, body) by the application,
 * inside the callback for the live body or later for a byte copy it kept:
 * the module does not release those arrays itself. */
#ifndef CONFCTRL_EVENTS_H
#define CONFCTRL_EVENTS_H

#include "confctrl_event_list.h"

enum CONFCTRL_E_EVT {
#define CONFCTRL_EVT_ENUMERATOR(name, id, body, when, param1, param2, content) CONFCTRL_E_EVT_##name = id,
    CONFCTRL_EVENT_LIST(CONFCTRL_EVT_ENUMERATOR)
#undef CONFCTRL_EVT_ENUMERATOR
    /* The last event of the stream, at shut-down: parameters 0, no body. */
    CONFCTRL_E_EVT_END = 1331
};

#endif
