/* When the signalling links are configured and started: the application's
 * link start (control and management link), the control link's own start,
 * the proxy and TLS hand-over to every link, and the conference token's
 * refresh at half its lifetime. Worker thread, except the timer callback,
 * which only posts. */
#ifndef SOLVANE_WSS_ORCHESTRATION_H
#define SOLVANE_WSS_ORCHESTRATION_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_service_link.h"

/* Bounds of the token refresh period (seconds): never a 0 ms periodic
 * timer, never a period past a day whatever lifetime the server claims. */
#define TOKEN_REFRESH_MIN_S 1u
#define TOKEN_REFRESH_MAX_S 86400u

uint32_t solvane_StartWebSocket(const WssStartParam *param);
uint32_t solvane_StartConfctrlWebSocket(const ConfCtrlWssStartParam *param);
/* The storing step of START_WSS: proxy flags (handed to the links), both
 * servers (their change bits ORed into *changeMask), the nearby node and the
 * configured management addresses. */
void solvane_ConfigWssParam(const WssStartParam *param, uint32_t *changeMask);
/* Hands proxy and TLS to the control, management, text-to-speech and
 * digital-human links. 1 for null. */
uint32_t solvane_SetWssCreateInfo(const SignalProxyFlags *flags);
/* 0 when something changed (and *tokenChanged set), never fails. */
void solvane_ProcTokenChanged(const WssStartParam *param, uint32_t *tokenChanged);

/* Period of the refresh timer in ms for a lifetime in seconds (0: 1800). */
uint32_t solvane_RefreshTokenPeriodMs(uint32_t tokenExpire);
/* Starts (creating once) the record's refresh timer. 0, 414100030,
 * 414100009 or 414100010. */
uint32_t solvane_RefreshTokenTimer(uint32_t confHandle);
/* Sends "REFRESHTOKEN" for the conference. */
uint32_t solvane_RefreshToken(uint32_t confHandle);
/* The answer of "REFRESHTOKEN": the code mapped, root its "data" parsed
 * (null when it was no JSON). */
void solvane_OnRecvRefreshTokenParsed(uint32_t code, const Json::Value &root);

/* RESET_WSS: destroys the control and the management link. 0. */
uint32_t solvane_ResetWebSocket(void);
/* A region's proxy setting differs: both links get the region's servers and
 * flags and are created anew. 1 for null ("param is null"), else 0. */
uint32_t solvane_ReCreateWebsocketByProxy(const RegionParam *region);
/* SET_USG_SERVER: stores a new management server name and its resolved
 * address list. 1 for null, under local takeover or when the name does not
 * resolve (the list then stays as it was); else 0. */
uint32_t solvane_ProcSetUsgServer(const char *name);
/* IP_CHANGED_NOTIFY: the retries armed for the old network are stopped. */
uint32_t solvane_ProcIpChangedNotify(uint32_t confHandle);
/* The text as it stands on the management link; the send's result. */
uint32_t solvane_SendMsgToController(const char *text);

/* Worker handlers. */
uint32_t ProcResetWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                 /* 128 */
uint32_t ProcReCreateWebsocketByProxy(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 158 */
uint32_t ProcIpChangedNotify(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 166 */
uint32_t ProcSendMsgToController(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 183 */
uint32_t ProcSetUsgServer(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 216 */
uint32_t ProcStartWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 127 */
uint32_t ProcStartConfctrlWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);  /* 173 */
uint32_t ProcStartRefreshTokenTimer(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t len); /* 34 */

#endif
