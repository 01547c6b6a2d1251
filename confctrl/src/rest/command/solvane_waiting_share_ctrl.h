/* The chair's commands on the waiting room (admit, move in, open it,
 * restrict call-in, remove waiting attendees), on the webinar audience
 * (let it join, let one speak, remove one) and on sharing (invite, answer,
 * lock, allow interrupting, switch a projection into the conference).
 * Worker thread only. */
#ifndef SOLVANE_WAITING_SHARE_CTRL_H
#define SOLVANE_WAITING_SHARE_CTRL_H

#include <stdint.h>

#include "confctrl_types_service_share.h"

uint32_t solvane_AllowWaitingAttendeeEnter(uint32_t handle, uint32_t allowAll, uint32_t currentMeetingAllow,
                                           const char *pid);
/* Posts event 1141 itself when the data cannot be built. */
uint32_t solvane_MoveToWaitingRoom(uint32_t handle, const char *pid);
uint32_t solvane_OpenWaitingRoom(uint32_t handle, uint32_t enable);
uint32_t solvane_SetCallInRestriction(uint32_t handle, uint32_t restriction);
uint32_t solvane_RemoveWaitingAttendee(uint32_t handle, const CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM *req);
uint32_t solvane_AllowAudienceJoin(uint32_t handle, uint32_t allow);
uint32_t solvane_AllowAudienceSpeak(uint32_t handle, const char *pid, uint32_t speakable);
uint32_t solvane_RemoveAudience(uint32_t handle, const char *pid);
uint32_t solvane_CmsInviteShare(uint32_t handle, uint32_t share, const char *pid);
uint32_t solvane_CMSAnswerShare(uint32_t handle, uint32_t accept, uint32_t rejectReason);
uint32_t solvane_LockShare(uint32_t handle, uint32_t lockSharing, uint32_t cancelCurrentShare, uint32_t isLockShareEx);
uint32_t solvane_ModifyInterruptSharePermission(uint32_t handle, uint32_t freeShare);
/* Sends the plain user token, which is registered as a secret first. */
uint32_t solvane_SwitchProjectionToConf(uint32_t handle);

/* Worker handlers (message type in the comment). */
uint32_t ProcModifyInterruptSharePermission(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 20 */
uint32_t ProcLockShare(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                /* 45 */
uint32_t ProcAllowAudienceSpeak(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 73 */
uint32_t ProcAllowAudienceJoin(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 76 */
uint32_t ProcRemoveAudience(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);           /* 95 */
uint32_t ProcInviteShare(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);              /* 97 */
uint32_t ProcAnswerShare(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);              /* 98 */
uint32_t ProcAllowWaitingAttendeeEnter(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 99 */
uint32_t ProcMoveToWaitingRoom(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 100 */
uint32_t ProcOpenWaitingRoom(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 101 */
uint32_t ProcSetCallInRestriction(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);     /* 102 */
uint32_t ProcRemoveWaitingAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 104 */
uint32_t ProcSwitchProjectionToConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 191 */

#endif
