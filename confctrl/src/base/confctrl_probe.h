/* The server reachability probe: while a synchronous request to a domain is
 * under way, one round of heartbeat requests to each of the domain's
 * addresses marks the ones that do not answer, so the fall-back skips them.
 * The round ends (and the probe stops) once every address has answered or
 * failed. Every state is under one lock: the worker starts it, the timer
 * thread sends, the HTTP client thread records the answers. */
#ifndef CONFCTRL_PROBE_H
#define CONFCTRL_PROBE_H

#include <stdint.h>

#include <string>
#include <vector>

#define CONFCTRL_PROBE_UNKNOWN 0
#define CONFCTRL_PROBE_UNREACHABLE 1
#define CONFCTRL_PROBE_DELAY_MS 2000u
#define CONFCTRL_PROBE_TCP_TIMEOUT_S 7u
#define CONFCTRL_PROBE_PATH "/v1/usg/acs/heartbeat"

/* Forgets every status, then enters each address with status 0. */
void ConfCtrl_ResetIpStatus(const std::vector<std::string> &addresses);
/* 0 (unknown or reachable) or 1; 0 for an address not in the map. */
int32_t ConfCtrl_GetIpStatus(const std::string &address);
/* Only for an address in the map. */
void ConfCtrl_SetIpStatus(const std::string &address, int32_t status);

/* Stores the target (the domain, its addresses, the port and the no-proxy
 * flag) and starts a round after CONFCTRL_PROBE_DELAY_MS. */
void StartSendHeartBeatTimer(const std::string &domain, const std::vector<std::string> &addresses, uint16_t port,
                             uint32_t noProxy);
/* Stops a pending round (waits for a round being sent); answers still
 * coming are recorded. Not from the probe's own callbacks. */
void ConfCtrl_StopHeartBeatTimer(void);
/* True while a round is scheduled or has answers outstanding. */
bool ConfCtrl_IsProbeRunning(void);
/* The timer's work: sends one heartbeat to each address of the target.
 * 414100002 when the target has no address. */
uint32_t solvane_SendHeartBeatTimeout(void);

#endif
