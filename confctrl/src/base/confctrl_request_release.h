// Release of the heap copies that travel in the request bodies of the
// conference lifecycle, management and attendee families. One function per
// message type whose body carries copies: it wipes and frees them and clears
// the pointers. Nothing is done for a null body or one shorter than its
// record. The worker calls it after the handler (or instead of it, for a
// type without one); the export calls it when its post fails.
#ifndef CONFCTRL_REQUEST_RELEASE_H
#define CONFCTRL_REQUEST_RELEASE_H

#include <stdint.h>

// SOLVANE_E_MSG_TYPE_CREATE_CONF (CONFCTRL_S_CREATE_CONF_PARAM): attendees.
void ReleaseCreateConfBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_BOOK_CONF (CONFCTRL_S_BOOK_CONF_PARAM): attendees.
void ReleaseBookConfBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_BOOK_CYCLE_CONF: attendees and recurrence points.
void ReleaseBookCycleConfBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_MODIFY_CONF (CONFCTRL_S_MODIFY_CONF_PARAM): attendees.
void ReleaseModifyConfBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_MODIFY_CYCLE_CONF: attendees and recurrence points.
void ReleaseModifyCycleConfBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_ADD_ATTENDEE (CONFCTRL_S_ADD_ATTENDEE_PARAM): attendees.
void ReleaseAddAttendeeBody(void *body, uint32_t len);

#endif
