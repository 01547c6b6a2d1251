/* Link-related module settings: the control and management servers, the
 * token cache (user token, JWT, user agent, device id), the signalling-proxy
 * flags, the configured WebSocket address list and the mid-gateway path.
 *
 * Written on the worker thread, read there and by the REST senders; every
 * access takes the store's lock, and every reader gets a copy, never a
 * pointer into the store (a later write or clean-up may free or wipe it). */
#ifndef SOLVANE_SETTINGS_LINK_H
#define SOLVANE_SETTINGS_LINK_H

#include <stdint.h>

#include <string>

#include "confctrl_common.h"
#include "confctrl_types_service_link.h"

/* Address and port of one stored server. */
struct SolvaneServerAddr {
    char server_addr[256];
    uint16_t port;
};

/* changeMask bits of solvane_ConfigConfCtrlAndMngServer. */
#define SOLVANE_CHANGE_MNG_SERVER 1u
#define SOLVANE_CHANGE_CTRL_SERVER 2u

/* Stores the control and management addresses and ports; an empty address
 * or a zero port never clears what is stored. ORs the change bits into
 * *changeMask (may be null). Returns 0. */
uint32_t solvane_ConfigConfCtrlAndMngServer(const ConfServerParam *ctrl, const ConfServerParam *mng,
                                            uint32_t *changeMask);
void solvane_GetCtrlServer(SolvaneServerAddr *out);
void solvane_GetMngServer(SolvaneServerAddr *out);
/* The control server alone (the control link's own start). */
void solvane_SetCtrlServer(const char *addr, uint16_t port);

/* The token cache. Each text that does not fit its field (user token 511,
 * user agent 255, device id 127 characters) is refused with 414100002 and
 * changes nothing; null or empty leaves that field as it is. jwtToken: null
 * keeps the stored one, "" forgets it. Tokens are registered as secrets for
 * the log before they are stored. */
uint32_t solvane_SetTokenCache(const char *userToken, const char *jwtToken, const char *userAgent,
                               const char *deviceId);
/* The user token of every request: the stored token, else configuration
 * item 55 (may be empty). */
std::string solvane_GetAuthToken(void);
/* Copies; empty when none. */
std::string solvane_GetJwtToken(void);
std::string solvane_GetUserAgent(void);
std::string solvane_GetDeviceId(void);
/* Forgets the JWT (a changed token without one). */
void solvane_ClearJwtToken(void);
/* Wipes the stored user token and JWT (the links' copies are theirs). */
void solvane_WipeStoredTokens(void);

/* Signalling-proxy flags of the link start; restNoProxy follows the first. */
void solvane_SetWssProxyFlags(const SignalProxyFlags *flags);
void solvane_GetWssProxyFlags(SignalProxyFlags *out);
uint32_t solvane_GetRestNoProxy(void);

/* The configured WebSocket addresses, separated by ';' (255 characters at
 * most: a longer list is refused with 414100002). */
uint32_t solvane_SetConfiguredAddrList(const char *list);
/* True when one entry of the list equals address exactly. */
bool solvane_IsInConfiguredAddrList(const std::string &address);

/* SET_MID_GATEWAY_PATH: stores a path that differs from the stored one
 * (compared whole); a path longer than 511 characters is refused with
 * 414100002. */
uint32_t solvane_SetMidGatewayPath(const char *path);
std::string solvane_GetMidGatewayPath(void);

/* The nearby media-node name (63 characters at most). */
uint32_t solvane_SetNearbyMediaNodeName(const char *name);
std::string solvane_GetNearbyMediaNodeName(void);
/* The RTC media and node names of the last site detection (63 characters
 * each at most; a longer name is cut). */
uint32_t solvane_SetRtcMediaName(const std::string &name);
uint32_t solvane_SetRtcNodeName(const std::string &name);
std::string solvane_GetRtcMediaName(void);
std::string solvane_GetRtcNodeName(void);

/* Entry 0 {"Content-Type", "application/json;charset=UTF-8"}, entry 1
 * {"X-Auth-Token", the user token}, copied into the records. Count below 2:
 * "err head size", nothing written. */
void solvane_InitHttpHeader(ConfCtrlHttpHeader *headers, uint32_t count);
/* Entry 0 {"X-JWT-Authorization", JWT} when a JWT is held. The value points
 * into *holder, a copy the caller keeps until the request was handed over
 * and wipes afterwards (solvane_WipeString). 0 when filled, else 1. */
uint32_t solvane_InitHttpHeaderEx(ConfCtrlHttpExHeader *exHeaders, uint32_t count, std::string *holder);

/* The management server's name given by SET_USG_SERVER and its resolved
 * IPv4 addresses joined by ';' (both empty at load). */
void solvane_SetUsgServerName(const std::string &name);
std::string solvane_GetUsgServerName(void);
void solvane_SetUsgServerList(const std::string &list);
std::string solvane_GetUsgServerList(void);

/* Back to the load-time state (tests). */
void solvane_ResetLinkSettings(void);

/* The server of anonymous joins: the whole record, copied. 414100002 for
 * null, else 0. */
uint32_t AnonymousSetServerParams(const ConfServerParam *server);
void solvane_GetAnonymousServer(ConfServerParam *out);
/* Handler of ANONYMOUSE_SET_SERVER_PARAM (body: the record). */
uint32_t ProcAnonymouseSetServerParam(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
