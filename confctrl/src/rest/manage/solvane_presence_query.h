/* Whether a participant is in a conference: a request of the REST frame
 * with fail-over to the management server's other addresses; it ends in
 * exactly one result event. */
#ifndef SOLVANE_PRESENCE_QUERY_H
#define SOLVANE_PRESENCE_QUERY_H

#include <stdint.h>

#include "solvane_rest_frame.h"
#include "confctrl_types_conf_join.h"

/* 0 when sent; else the refusal's code, also posted: 414100002 without a
 * management address or port, or the send failure's. */
uint32_t solvane_ParticipantInConf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param);
/* Its REST row's URL builder and parser. */
uint32_t solvane_PresenceUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_PresenceParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
/* 414100002 for null, 414100026 for a text that is no object, else 0. */
uint32_t JsonParse_Query_ParticipantInConf_Body(const char *text, CONFCTRL_S_PARTICIPANT_IN_CONF *info);

uint32_t ProcParticipantInConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
