/* The invitation of a number into a conference protected by a password: an
 * HTTPS request to the conference-control server on the asynchronous road,
 * not a control-link command. Every outcome is posted as event 1099, once:
 * a refusal at once, else from the answer (or the shut-down) on the HTTP
 * thread. Sent from the worker. */
#ifndef SOLVANE_INVITE_WITH_PWD_H
#define SOLVANE_INVITE_WITH_PWD_H

#include <stdint.h>

#include <string>

#include "confctrl_types_conf_status.h"

/* Longest body and URL the request may have; a longer one is refused,
 * never sent cut. */
#define INVITE_WITH_PWD_BODY_MAX 1280u
#define INVITE_WITH_PWD_URL_MAX 1024u

/* 0 on success, else the module code (also the event's param1). */
uint32_t solvane_AddAttendeeWithPwd(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *invite);

/* One path segment percent-encoded: every byte but the unreserved
 * characters (letters, digits, '-', '.', '_', '~'). */
std::string solvane_PercentEncodeSegment(const char *text);

/* Worker handler of ADD_ATTENDEE_WITH_PWD (39). */
uint32_t ProcAddAttendeeWithPwd(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
