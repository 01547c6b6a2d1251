/* The chair's and the user's commands on attendees: invite, hang up,
 * remove, answer a microphone or camera invitation, invite to open the
 * camera, raise a hand, rename a site, roll call, broadcast an attendee or
 * its auxiliary stream, allow recording, dial a digit into a call. Worker
 * thread only; results come back through the operation-result table. */
#ifndef SOLVANE_ATTENDEE_CTRL_H
#define SOLVANE_ATTENDEE_CTRL_H

#include <stdint.h>

#include "confctrl_request_bodies.h"
#include "confctrl_types_conf_status.h"
#include "solvane_conf_basic.h"

uint32_t solvane_AddAttendee(uint32_t handle, const CONFCTRL_S_ADD_ATTENDEE_PARAM *list);
uint32_t solvane_HangUpAttendee(uint32_t handle, const char *pid);
uint32_t solvane_RemoveAttendee(uint32_t handle, const ConfCtrlRemoveAttendeeBody *removal);
uint32_t solvane_refuseOpenMic(uint32_t handle, const char *inviterPid);
uint32_t solvane_InviteOpenCamera(uint32_t handle, const char *pid, uint32_t flag);
uint32_t solvane_RefuseOpenCamera(uint32_t handle, const char *inviterPid);
/* An empty pid raises or lowers the own hand. */
uint32_t solvane_HandUp(uint32_t handle, uint32_t handsState, const char *pid);
/* renameType 1 renames without the participant check. */
uint32_t solvane_RenameSite(const ConfCtrlRenameBody *rename);
uint32_t solvane_RenameSiteEx(const ConfCtrlRenameBody *rename);
/* Renames the own site in the conference in use; 1 for a null name, else 0. */
uint32_t solvane_SetLocalConfInfo(const char *confName);
uint32_t solvane_RollCallAttendee(uint32_t handle, const char *pid);
/* flag 1 broadcasts, 0 cancels; any other value is taken as 1. */
uint32_t solvane_BoradcastAttendee(uint32_t handle, uint32_t flag, const char *pid);
uint32_t solvane_BoradcastAuxPic(uint32_t handle, uint32_t flag, const char *pid);
uint32_t solvane_AllowAttendeeRecordImpl(uint32_t handle, const char *pid, uint32_t allow);
/* dial 0..9 the digit, 10 "*", 11 "#"; anything else sends "". */
uint32_t solvane_CallSecondaryDialing(uint32_t handle, uint32_t dial, const char *pid);

/* One site of a watched-video request: its site numbers, as the
 * participant information gives them, and a value passed through. */
struct SvcWatchSiteItem {
    uint8_t m;
    uint8_t t;
    uint8_t reserved[2];
    uint32_t value;
};
/* One entry of event 1065: the site's value and the attendee it names. */
struct SvcWatchEntry {
    uint32_t value;
    char name[257];
    char number[128];
    char participantId[128];
};
/* Maps the sites to attendees and posts event 1065 (param2 = count). A site
 * no attendee matches gives 414100037; with keep 1 the request is kept in
 * the conference record for the next attendee update to replay. */
uint32_t solvane_SvcWatchVideoInd(uint32_t handle, uint32_t count, const SvcWatchSiteItem *items, uint32_t keep);
/* The replay of a kept request (its values are not kept: 0). */
uint32_t solvane_ReplaySvcWatch(uint32_t handle, uint32_t count, const ConfBasicWatchItem *items);

/* One attendee of the priority list. */
struct AttendeePriorityItem {
    uint32_t index;
    char callNumber[128];
    uint32_t terminalType;
};
/* At most this many items are sent. */
#define ATTENDEE_PRIORITY_MAX 10u
/* Sends the priority list ("PRESCREEN", no result follows). */
uint32_t solvane_SetAttendeePriority(uint32_t handle, const AttendeePriorityItem *items, uint32_t count);

/* Worker handlers (message type in the comment). */
uint32_t ProcAddAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);            /* 8 */
uint32_t ProcRemoveAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 9 */
uint32_t ProcHangUpAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 11 */
uint32_t ProcHandUp(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                 /* 21 */
uint32_t ProcBroadcastAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 25 */
uint32_t ProcSvcWatchVideoInd(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 35 */
uint32_t ProcSetConfName(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);            /* 31 */
uint32_t ProcRenameSite(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 37 */
uint32_t ProcSetAttendeePriority(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 46 */
uint32_t ProcAllowAttendeeRecord(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 88 */
uint32_t ProcRefuseOpenMic(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 108 */
uint32_t ProcInviteOpenCamera(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 109 */
uint32_t ProcRefuseOpenCamera(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 110 */
uint32_t ProcBroadcastAuxPic(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 215 */
uint32_t ProcRollCallAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 227 */
uint32_t ProcCallSecondaryDialing(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 234 */

#endif
