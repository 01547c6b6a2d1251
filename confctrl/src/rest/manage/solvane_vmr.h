/* The account's virtual meeting rooms: the list (asynchronous, sent again
 * to the next management address on a time-out) and the change of one. */
#ifndef SOLVANE_VMR_H
#define SOLVANE_VMR_H

#include <stdint.h>

#include "confctrl_common.h"
#include "solvane_rest_call.h"
#include "confctrl_types_conf_manage.h"

uint32_t solvane_GetVmrList(const void *ignored);
/* Receiver of the list's answer, on an HTTP client thread; posts 1052. */
uint32_t solvane_VmrListRspNotify(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response);
/* On the asynchronous road; posts 1100: a refused send at once (its code
 * returned), the answer from its reader. 0 once sent. */
uint32_t solvan_ChangeVmrInfo(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *req);
/* Reader of the change's answer (HTTP client thread). */
uint32_t solvane_ChangeVmrInfoAnswer(const SolvaneRestAnswer &answer);

uint32_t ProcGetVmrList(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcChangeVmrInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
