/* The chair's commands on the whole conference: lock, mute all, allow
 * unmuting oneself, pause, automatic mute rules, the media server's live
 * stream, AR assistance, camera, camera-opening, chat and rename
 * permissions, and the broadcast display mode. Worker thread only. */
#ifndef SOLVANE_CONF_WIDE_CTRL_H
#define SOLVANE_CONF_WIDE_CTRL_H

#include <stdint.h>

#include "confctrl_request_bodies.h"
#include "confctrl_types_conf_status.h"

uint32_t solvane_LockConf(uint32_t handle, uint32_t isLock);
uint32_t solvane_MuteConf(uint32_t handle, const CONFCTRL_S_MUTE_CONF_PARAM *req);
uint32_t solvane_AllowUnmute(uint32_t handle, uint32_t allow);
uint32_t solvane_PauseConf(uint32_t handle, uint32_t pause);
/* type 0 all, 1 hard terminals, 2 invited mobiles; another type sends the
 * command without a rule. */
uint32_t solvane_ProcSetAutoMute(uint32_t handle, uint32_t type, uint32_t value);
uint32_t solvane_MmrLive(uint32_t handle, uint32_t liveState);
uint32_t solvane_CmsStartArAssist(uint32_t handle, uint32_t state);
uint32_t solvane_SetCameraPermission(uint32_t handle, uint32_t permission);
uint32_t solvane_AllowAttendeeOpenCamera(uint32_t handle, uint32_t allow);
uint32_t solvane_SetChatPermission(uint32_t handle, uint32_t permission);
uint32_t solvane_AllowAttendeeRename(const ConfCtrlAllowRenameBody *req);
uint32_t solvane_BroadcastMultiPicture(uint32_t handle, uint32_t imageType, uint32_t switchMode);

/* Worker handlers (message type in the comment). */
uint32_t ProcMuteConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                 /* 14 */
uint32_t ProcLockConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                 /* 19 */
uint32_t ProcModifyUnmute(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 38 */
uint32_t ProcSetChatPermission(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 68 */
uint32_t ProcPauseConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                /* 75 */
uint32_t ProcSetCameraPermission(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 111 */
uint32_t ProcAllowAttendeeOpenCamera(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);  /* 112 */
uint32_t ProcIsAllowRename(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);            /* 122 */
uint32_t ProcStartArAssist(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);            /* 133 */
uint32_t ProcMmrLive(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                  /* 144 */
uint32_t ProcSetAutoMute(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);              /* 197 */
uint32_t ProcBroadcastMultiPicture(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 228 */

#endif
