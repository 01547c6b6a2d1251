/* The account's virtual meeting rooms: the list (asynchronous, sent again
 * to the next management address on a time-out) and the change of one. */
#ifndef SOLVANE_VMR_H
#define SOLVANE_VMR_H

#include <stdint.h>

#include "confctrl_common.h"
#include "solvane_rest_frame.h"
#include "confctrl_types_conf_manage.h"

uint32_t solvane_GetVmrList(const void *ignored);
/* Through the REST frame; posts 1100: a refused send at once (its code
 * returned), else from its answer. 0 once sent. */
uint32_t solvan_ChangeVmrInfo(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *req);
/* The REST rows' builders and parsers of the list (posts 1052) and the
 * change. */
uint32_t solvane_VmrListUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_VmrListParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_ChangeVmrUrl(const SolvaneRestArgs &args, std::string *url);
std::string solvane_ChangeVmrBody(const SolvaneRestArgs &args);
uint32_t solvane_ChangeVmrParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);

uint32_t ProcGetVmrList(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcChangeVmrInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
