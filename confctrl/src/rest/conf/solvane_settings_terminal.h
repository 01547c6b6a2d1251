/* The terminal description (device, system and network of this client), and
 * the small feature switches the application sets before it joins: vote,
 * workspace, chip encryption and the no-stream notice. Written on the worker
 * thread; readers on any thread get copies under the store's lock. */
#ifndef SOLVANE_SETTINGS_TERMINAL_H
#define SOLVANE_SETTINGS_TERMINAL_H

#include <stdint.h>

#include "confctrl_types_service_link.h"

/* Copies every field, empty ones included. A field that does not fit its
 * width (no NUL inside it) is left as it was and the result is 414100025;
 * the others are still stored. Null record: 0, nothing changed. */
uint32_t solvane_SetTerminalPublicParam(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *param);
/* Stores each of uuid, account, cloudusgIp, sbcIp that is not empty and
 * differs from the stored one; a field that does not fit gives 414100025.
 * Null record: 0. */
uint32_t solvane_SetTerminalPublicParamSdk(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *param);
/* Replaces the stored network type ("access"); a text of 16 characters or
 * more is refused with 414100025. Null: 0, nothing changed. */
uint32_t solvane_UpdateGlobalAccess(const char *access);
void solvane_GetTerminalPublicParam(CONFCTRL_S_TERMINAL_PUBLIC_PARAM *out);
void solvane_GetTerminalPublicParamSdk(CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *out);

/* The switches. Each returns 0. */
uint32_t solvane_SetIsWorkspace(uint32_t flag);
uint32_t solvane_SetVoteEnable(uint32_t flag);
uint32_t solvane_EnableChipEncryption(uint32_t enable);
/* The last no-stream value; the management link reads it for its
 * reconnection decisions. */
uint32_t solvane_NoStreamNotify(uint32_t value);
uint32_t solvane_GetIsWorkspace(void);
uint32_t solvane_GetVoteEnable(void);
uint32_t solvane_GetNoStream(void);

/* Whether the application made the user webinar audience (item 107 at 2). */
bool solvane_SelfIsAudience(void);

/* Result 304 of a transport call reaches configuration callback 129 with the
 * URL; anything else does nothing. */
void solvane_HandleNetworkProxyError(uint32_t transportResult, const char *url);

/* Back to the load-time state (tests). */
void solvane_ResetTerminalSettings(void);

/* Worker handlers of SET_TERMINAL_PUBLIC_PARAM, SET_TERMINAL_PUBLIC_SDK_PARAM,
 * UPDATE_GLOBAL_ACCESS, SET_MID_GATEWAY_PATH (bodies), SET_IS_WORKSPACE,
 * SET_VOTE_ENABLE, ENABLE_CHIP_ENCRYPTION, NOSTREAM_NOTIFY (param1) and
 * CLEAN_TOKEN. A text body without a NUL inside its length is refused with
 * 414100002. */
uint32_t ProcSetTerminalParam(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetTerminalSDKParam(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcUpdateGlobalAccess(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetMidGateWayPath(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetIsWorkspace(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcSetVoteEnable(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcEnableChipEncryption(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcNoStreamNotify(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
