/* The user's own media state sent to the conference: the mute of an
 * attendee (the own one confirmed and retried), the own camera state, the
 * own mute indication, and the re-sending of that state when the
 * confirm-and-retry check asks for it. Worker thread only. */
#ifndef SOLVANE_OWN_STATE_H
#define SOLVANE_OWN_STATE_H

#include <stdint.h>

#include "wss_opr_type.h"

/* Operation types of the own-state reports (and of the audio state retry). */
#define OWN_STATE_OPR_MUTE WSS_OPR_MUTE
#define OWN_STATE_OPR_CAMERA WSS_OPR_CAMERASTATE
#define OWN_STATE_OPR_MUTE_SELF WSS_OPR_MUTESELF
#define OWN_STATE_OPR_MUTE_IND WSS_OPR_PARTICIPANT_INFO_NOTIFY
#define OWN_STATE_RETRY_AUDIO 111u

/* Body of the mute result event (1039). */
struct OwnStateMuteResult {
    uint32_t isMute;
    char participantId[128];
};

/* Mutes or unmutes pid. The own id is kept as the wanted value and sent
 * (once at a time, after the subscription) for confirmation; publish 1
 * publishes the conference status first. */
uint32_t solvane_MuteAttendee(uint32_t handle, const char *pid, uint32_t isMute, uint32_t publish);
/* Reports the own camera state (kept as the wanted value first). */
uint32_t solvane_NoticeCameraState(uint32_t handle, uint32_t cameraState, uint32_t publish);
/* Reports the own mute state; posts event 1039 with the send's result. */
uint32_t solvane_AttendeeInd(uint32_t handle, uint32_t isMute, uint32_t bySelf);
/* Re-sends the own state of report kind oprType (30, 22, 31, 111); 0 when
 * nothing needed re-sending. */
uint32_t solvane_OperRetry(uint32_t handle, uint32_t oprType);

/* The status publication of the notification side (publishType as there),
 * installed by the wiring file; null: a new own wish is not published. */
typedef uint32_t (*OwnStatePublisher)(uint32_t handle, uint32_t publishType);
void solvane_SetOwnStatePublisher(OwnStatePublisher publisher);

/* Worker handlers. */
uint32_t ProcMuteAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 10 */
uint32_t ProcNoticeCameraState(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 51 */
uint32_t ProcAttendeeInd(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 59 */
uint32_t ProcOperRetry(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 69 */

#endif
