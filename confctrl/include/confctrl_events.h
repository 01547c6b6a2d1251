/* Event ids (CONFCTRL_E_EVT_*) delivered through the registered callback. */
#ifndef CONFCTRL_EVENTS_H
#define CONFCTRL_EVENTS_H

#endif
