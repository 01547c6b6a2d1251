/* The conference heartbeat: the periodic report that the client is alive,
 * its answer (management and region health, the conference-ended code) and
 * the server's region pushes read while the last answer failed. Worker
 * thread only; the timers (started with the join answer) only post. */
#ifndef SOLVANE_HEARTBEAT_H
#define SOLVANE_HEARTBEAT_H

#include <stdint.h>

#include <set>
#include <string>

#include <json/json.h>

#include "solvane_inbound.h"

/* The server's "conference has ended" code, as the module passes it on. */
#define HEARTBEAT_CONF_ENDED 111070005u

/* Senders of HANDSHAKE_TIMER and HANDSHAKE_TIMER_3L. */
void solvane_sendHandShake(uint32_t confHandle);
void solvane_sendHandShake3L(uint32_t confHandle);
/* The answer of either heartbeat (code mapped, dataText its "data"). */
void solvane_OnRecvConfHeartBeat(uint32_t confHandle, uint32_t code, const std::string &dataText);
/* The same for the "data" already parsed (null when it was no JSON). */
void solvane_OnRecvConfHeartBeatParsed(uint32_t confHandle, uint32_t code, const Json::Value &data);
/* A server "HeartBeat" push (the whole text, or the push parsed). */
void solvane_OnRecvHeartBeatNotify(const char *text);
void solvane_OnRecvHeartBeatNotifyMsg(const InboundMsg *msg);
/* The regions a push lists as "DOWN". */
void solvane_ParseHeartBeatInfo(const char *text, std::set<std::string> *down);
void solvane_ParseHeartBeatInfoMsg(const InboundMsg *msg, std::set<std::string> *down);
/* 1 while the last conference-heartbeat reply failed (the router then
 * takes the server's region pushes); written by the reply handling only. */
extern uint32_t g_heartBeatFault;

uint32_t ProcHandShakeTimer(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 61 */
uint32_t ProcHandShakeTimer3L(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 62 */

#endif
