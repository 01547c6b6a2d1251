/* The conference's voting service on the application gateway: its start
 * (asynchronous, with fail-over to the management server's other addresses)
 * and the nonce the application asks for, likewise off the worker. */
#ifndef SOLVANE_VOTE_SERVICE_H
#define SOLVANE_VOTE_SERVICE_H

#include <stdint.h>

#include <string>

#include "confctrl_common.h"
#include "solvane_rest_frame.h"
#include "confctrl_types_service_share.h"

/* "https://host:port/<gateway path or v1/meeting/magw>/<tail>". */
std::string solvane_VoteGatewayUrl(const char *tail);

/* 0 when handed to the HTTP client, else the send failure's code. */
uint32_t solvane_AsynQueryInitVoteService(const char *confUuid, const char *confId, const char *participantId);
/* The vote start hook of the status publication. */
void solvane_StartInitVote(const char *confUuid, const char *confId, const char *participantId);
/* INIT_VOTE_AFTER_SWITCH_ROLE: always 0. */
uint32_t solvane_InitVoteAfterSwitchRole(uint32_t confHandle);
/* The REST rows' builders and parsers of the start and the nonce. */
uint32_t solvane_VoteHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
uint32_t solvane_InitVoteUrl(const SolvaneRestArgs &args, std::string *url);
std::string solvane_InitVoteBody(const SolvaneRestArgs &args);
uint32_t solvane_InitVoteParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_VoteNonceUrl(const SolvaneRestArgs &args, std::string *url);
std::string solvane_VoteNonceBody(const SolvaneRestArgs &args);
uint32_t solvane_VoteNonceParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
/* QUERY_VOTE_NONCE; every outcome posts 1170: a refused send at once, an
 * answer (or its absence) from its row. 0 once sent. */
uint32_t solvane_QueryVoteNonce(const char *confUuid, uint32_t nonceType);

int32_t JsonPareInitVoteResult(const char *body, CONFCTRL_S_VOTE_SERVICE_INFO *info);
int32_t JsonPareVoteNonceResult(const char *body, CONFCTRL_S_VOTE_NONCE_INFO *info);

uint32_t ProcInitVoteAfterSwitchRole(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* body: the confUuid text, param1 the nonce type. */
uint32_t ProcQueryVoteNonce(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
