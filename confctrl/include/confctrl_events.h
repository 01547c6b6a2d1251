/* Event ids delivered through the registered callback: callback(id, param1,
 * param2, body or null, body length) on the notify thread. Each id is named
 * after the event posted under it (the list is confctrl_event_list.h). */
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
