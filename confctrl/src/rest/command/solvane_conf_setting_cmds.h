/* Commands that change a setting of the conference the client is in, and
 * the recording commands. Each is a row of the command frame; the reply or
 * expiry ends in the operation-result table. Worker thread only. */
#ifndef SOLVANE_CONF_SETTING_CMDS_H
#define SOLVANE_CONF_SETTING_CMDS_H

#include <stdint.h>

uint32_t solvane_EnableMusicMode(uint32_t handle, uint32_t enable);
uint32_t solvane_SetAudienceVideoLayout(uint32_t handle, uint32_t viewMode);
uint32_t solvane_SetExtendConfDuration(uint32_t handle, uint32_t type, uint32_t duration);
uint32_t solvane_SetLabelPermission(uint32_t handle, uint32_t permission, uint32_t isConfLevel);
uint32_t solvane_SetWaterMarkEnableState(uint32_t handle, uint32_t state);
uint32_t solvane_SetForbiddenScreenShotsState(uint32_t handle, uint32_t state);
uint32_t solvane_SetDataGuardAudioEnable(uint32_t handle, uint32_t enable);
uint32_t solvane_SetDataGuardVideoEnable(uint32_t handle, uint32_t enable);
uint32_t solvane_SetCustomInfo(uint32_t handle, const char *text);
/* Sent without an operation record: no result follows. */
uint32_t solvane_SetMultiShareType(uint32_t handle, uint32_t type);
/* The next three post their result event (handle, 414100030) at once when
 * the handle names no conference. */
uint32_t solvane_SetQAMode(uint32_t handle, uint32_t mode);
uint32_t solvane_InviteIntelligentAssistant(uint32_t handle);
uint32_t solvane_OperateIntelligentAssistant(uint32_t handle, uint32_t operation);

uint32_t solvane_SetVideoRecord(uint32_t handle, uint32_t switchType);
uint32_t solvane_SetRtcVideoRecord(uint32_t handle, uint32_t switchType, uint32_t openSummary);
uint32_t solvane_SetAIConfRecord(uint32_t handle, uint32_t switchType);
uint32_t solvane_SetClientRecordModeImpl(uint32_t handle, uint32_t mode);

/* Worker handlers: (handle, value[, value]); the failure events are the
 * dispatch rows'. */
uint32_t ProcSetMusicMode(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetAudienceVideoLayout(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcExtendConfDuration(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetAnnotationPermission(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetWaterMarkEnable(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetForbiddenScreenShotsEnable(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetDataGuardAudioEnable(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetDataGuardVideoEnable(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* body: the text in its 2048-byte buffer. */
uint32_t ProcSetCustomInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetMultiShareType(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetQAMode(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcInviteIntelligentAssistant(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcOperateIntelligentAssistant(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetVideoRecord(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetRtcVideoRecord(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetAIConfRecord(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetClientRecordMode(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
