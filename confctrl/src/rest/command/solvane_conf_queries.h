/* Requests that ask the servers for data: the data-conference parameters,
 * the information needed to join, the offline control portal and the leave
 * towards a breakout conference (the history queries are the management
 * link's). The answers on
 * the control link are parsed here and posted as their result records; an
 * expiry ends in the operation-result table. Worker thread only. */
#ifndef SOLVANE_CONF_QUERIES_H
#define SOLVANE_CONF_QUERIES_H

#include <stdint.h>

#include "solvane_ctrl_reply.h"

uint32_t solvane_GetDataConfParam(uint32_t handle, uint32_t requestParameter);

/* Answer handlers of the "ConfControl" reply table: true, the reply is
 * reported. */
bool solvane_OnRecvQueryDataConfParamReply(const CtrlReply *reply);
bool solvane_OnRecvQueryConfInfoForJoinReply(const CtrlReply *reply);
bool solvane_OnRecvQueryRegionControlInfoReply(const CtrlReply *reply);
bool solvane_OnRecvPreleaveReply(const CtrlReply *reply);

/* Parses the data-conference parameters of an answer (the "dataConfParam"
 * member for "QueryDataConfParam", else the whole object) and posts 1059. */
void solvane_OnRecvDataConfParam(const Json::Value &data, const std::string &word, uint32_t requestParameter);

/* Worker handlers. */
uint32_t ProcRequestDataConfParam(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcQueryConfInfoForJoin(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcQueryRegionControlInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcQueryRegionControlInfoEx(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcPreLeaveConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
