/* The way into and out of a conference on the conference-control link: the
 * join, the two reports after the media joined, the leave, the delayed
 * leave and the end. Worker thread only. */
#ifndef SOLVANE_CONF_LIFECYCLE_H
#define SOLVANE_CONF_LIFECYCLE_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "confctrl_types_conf_join.h"
#include "solvane_conf_basic.h"
#include "solvane_settings_terminal.h"

/* A text item of the configuration store, at most size bytes ("" when
 * unset). */
std::string solvane_CfgText(uint32_t item, size_t size);
/* "serverMediaCapList" of a join or a creation with join: the media
 * abilities the configuration turns on. */
Json::Value solvane_ServerMediaCapList(void);

/* END_CONF_RESULT (1030) body: the public record. */
using SolvaneEndConfResult = CONFCTRL_S_END_CONF_RESULT;

/* The join's own data members (after the common ones), for the record and
 * the request; exposed for tests of the wire form. */
/* The nearby media node of a join's data: the RTC media name of the last
 * site detection with its node as "detectName", else the nearby media node
 * name; nothing when neither is known. */
void solvane_AddNearbyMediaNode(Json::Value *data);
uint32_t solvane_BuildJoinData(ConfBasic *record, const CONFCTRL_S_JOIN_CONF_PARAM *join, Json::Value *data);

uint32_t solvane_JoinConf(uint32_t handle, const CONFCTRL_S_JOIN_CONF_PARAM *join);
uint32_t solvane_JoinConfInd(uint32_t handle, const CONFCTRL_S_JOIN_DEVICE_INFO *info);
uint32_t solvane_JoinMmrMedia(uint32_t handle, const CONFCTRL_S_JOIN_DEVICE_INFO *info);
uint32_t solvane_LeaveConf(const CONFCTRL_S_LEAVE_CONF_PARAM *leave);
uint32_t solvane_DelayLeaveConf(uint32_t handle);
uint32_t solvane_EndConf(uint32_t handle, uint32_t mode);
uint32_t solvane_ReferHd(uint32_t handle);

/* Worker handlers. */
uint32_t ProcJoinConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 60 */
uint32_t ProcJoinConfInd(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 63 */
uint32_t ProcJoinMmrMediaInd(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcLeaveConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 15 */
/* DESTROY_CONFBASIC: a creation that expired destroys its record. */
uint32_t ProcDestroyConfBasic(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcEndConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 16 */
uint32_t ProcDelayLeaveConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 72 */

#endif
