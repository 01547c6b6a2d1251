// Release of the heap copies that travel in the request bodies of the
// sharing and service families. One function per message type: it frees
// what the export copied into the body (wiping tokens and personal data)
// and clears the pointers. Safe on a null body or a body shorter than its
// record (nothing is done then). The worker calls it after the handler, or
// instead of it for a type without one; the export calls it when its post
// fails.
#ifndef CONFCTRL_REQUEST_RELEASE_SERVICE_H
#define CONFCTRL_REQUEST_RELEASE_SERVICE_H

#include <stdint.h>

// SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE: the waiting-attendee array.
void ReleaseRemoveWaitingAttendeeBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_ADJUST_BC_ATTENDEES: the attendee assignment array.
void ReleaseAdjustBcAttendeesBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE: the private-user array.
void ReleaseSendChatMessageBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_START_WSS, START_PANTOMORPH_WSS, START_TTS_WSS,
// START_KVT_WSS (WssStartParam): the JWT and speech token copies.
void ReleaseStartWssBody(void *body, uint32_t len);
void ReleaseStartPantomorphWssBody(void *body, uint32_t len);
void ReleaseStartTtsWssBody(void *body, uint32_t len);
void ReleaseStartKvtWssBody(void *body, uint32_t len);
// SOLVANE_E_MSG_TYPE_START_CONFCTRL_WSS (ConfCtrlWssStartParam): the JWT copy.
void ReleaseStartConfctrlWssBody(void *body, uint32_t len);

#endif
