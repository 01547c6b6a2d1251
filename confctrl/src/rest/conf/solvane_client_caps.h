/* What this client tells the server it can do: the capability flags the
 * application stored, turned into the comma list ("clientCapabilities") and
 * the 64-bit mask ("msgIndex") every join carries. Worker thread, except the
 * store, which takes its own lock. */
#ifndef SOLVANE_CLIENT_CAPS_H
#define SOLVANE_CLIENT_CAPS_H

#include <stdint.h>

#include <string>

#include "confctrl_types_service_link.h"

/* Stores a copy of the application's flags (chipEncryption is kept apart:
 * only solvane_SetChipEncryption sets it). Null forgets them. */
void solvane_SetClientCapabilities(const CONFCTRL_S_CLIENT_CAPABILITIES *caps);
void solvane_GetClientCapabilities(CONFCTRL_S_CLIENT_CAPABILITIES *out);
void solvane_SetChipEncryption(uint32_t enable);

/* Bit n - 1 for every claimed capability n. */
uint64_t BuildClientCapabilityMask(void);
/* The claimed numbers in the server's order, joined by ","; "0" when none. */
std::string dealClientCapabilities(void);
/* 1 when the join should carry "guestWaiting". */
uint32_t solvane_IsSupportGuestWaiting(void);

/* SET_CLIENT_CAPABILITIES (105): body a CONFCTRL_S_CLIENT_CAPABILITIES. */
uint32_t ProcSetClientCapabilities(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
