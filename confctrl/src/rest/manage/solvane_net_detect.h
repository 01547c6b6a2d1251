/* Network, port and management-site detection: the tests run in the
 * detection layer, whose results come back as events on its own thread; the
 * management-site probe is an asynchronous REST request. */
#ifndef SOLVANE_NET_DETECT_H
#define SOLVANE_NET_DETECT_H

#include <stdint.h>

#include "confctrl_types_service_link.h"
#include "mav_nettools.h"

uint32_t solvane_DetectNet(uint32_t sn);
/* 0, or 414100002 for a null record; the layer's refusal is only logged. */
uint32_t solvane_DetectSinglePort(uint32_t sn, const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *param);
/* groupCount and each addrCount are bounded by the record's arrays. */
uint32_t solvane_DetectAnyPort(uint32_t sn, const CONFCTRL_S_ANY_PORT_DETECT_PARAM *param);
/* srv_num is bounded by the record's six entries. */
uint32_t solvane_SetNetDetectSrvs(const CONFCTRL_S_NET_DETECT_SRVS *param);
uint32_t ConfMngDetect(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *param);

/* The layer's callbacks (its thread): they post events 1029, 1027, 1028. */
void mav_detect_net_notify(const MavNetDetectResult *result);
void mav_detect_single_port_notify(const MavNetDetectResult *result);
void mav_detect_any_port_notify(const MavAnyPortResult *result);

/* 1 when text is a JSON object whose "status" is "FAULT" (any case). */
uint32_t JsonParseQueryMgmtSiteStatusResult(const char *text);

/* Worker handlers of DETECT_NET (p1 sn), DETECT_SINGLE_PORT, DETECT_ANY_PORT
 * (p1 sn, body), SET_NET_DETECT_SRVS and CONF_MNG_DETECT (body). */
uint32_t ProcDetectNet(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcDetectSinglePort(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcDetectAnyPort(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetNetDetectSrvs(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcConfMngDetect(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
