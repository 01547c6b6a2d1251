// Heap copies that the request exports make of the application's arrays and
// token texts. The copies travel in a request body; the request's release
// function (confctrl_request_release_service.h) frees them.
#ifndef CONFCTRL_CLONE_SERVICE_H
#define CONFCTRL_CLONE_SERVICE_H

#include <stdint.h>

#include "confctrl_types.h"

// Each gives null for count 0, a null source, a failed allocation or a
// failed copy (nothing is left allocated then).
CONFCTRL_S_WAITING_ATTENDEE_ITEM *solvane_CloneWaitingAttendees(const CONFCTRL_S_WAITING_ATTENDEE_ITEM *src,
                                                                 uint32_t count);
CONFCTRL_S_BC_ATTENDEE_ASSIGN *solvane_CloneBCAttendees(const CONFCTRL_S_BC_ATTENDEE_ASSIGN *src, uint32_t count);
CONFCTRL_S_CHAT_PRIVATE_USER *solvane_CloneChatPrivateUsers(const CONFCTRL_S_CHAT_PRIVATE_USER *src, uint32_t count);

// Heap copy of a token text with its terminating zero; null for a null text.
// *failed is set when a text was given but could not be copied.
char *solvane_CloneSecretText(const char *text, bool *failed);

#endif
