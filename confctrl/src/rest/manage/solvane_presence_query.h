/* Whether a participant is in a conference: an asynchronous request with
 * fail-over to the management server's other addresses; once sent it ends
 * in exactly one result event. */
#ifndef SOLVANE_PRESENCE_QUERY_H
#define SOLVANE_PRESENCE_QUERY_H

#include <stdint.h>

#include "confctrl_common.h"
#include "confctrl_types_conf_join.h"

/* 1 (no event) without a management address or port; 0 when sent; else
 * the send failure, also posted. */
uint32_t solvane_ParticipantInConf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param);
/* Receiver of the answer (HTTP client thread). */
uint32_t solvane_ParticipantInConfRspNotify(uint32_t handle, uint32_t transportResult,
                                            const ConfCtrlHttpResponse *response);
/* 414100002 for null, 414100026 for a text that is no object, else 0. */
uint32_t JsonParse_Query_ParticipantInConf_Body(const char *text, CONFCTRL_S_PARTICIPANT_IN_CONF *info);

uint32_t ProcParticipantInConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
