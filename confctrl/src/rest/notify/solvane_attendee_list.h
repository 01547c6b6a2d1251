/* Handlers of the two attendee-list pushes, full and incremental:
 * "AttendeesNotify" (booked attendees) and "ParticipantsNotify" (the
 * participants the server knows). Both end in one publication of the
 * conference state (event 1025, publish kind 1). Worker thread only. */
#ifndef SOLVANE_ATTENDEE_LIST_H
#define SOLVANE_ATTENDEE_LIST_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_conf_status.h"
#include "solvane_conf_basic.h"

/* Action-table handlers ("AttendeesNotify", "ParticipantsNotify"). */
void solvane_OnRecvAttendeesInfo(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvParticipantsInfoAndPublish(ConfBasic *record, Json::Value *msg);

/* The two pushes applied to the participant list, without the publication
 * (the handlers above add it). */
void OnRecvAttendeesInfo(ConfBasic *record, const Json::Value &msg);
/* 1 when the list created the own record; *otherConf = 1 when the message
 * belongs to another conference (nothing applied). */
uint32_t OnRecvParticipantsInfo(ConfBasic *record, const Json::Value &msg, uint32_t *otherConf);
/* Adds the booked attendees not listed yet as left entries, once a merge
 * is due. */
void MergeBookMember(ConfBasic *record);
/* Before a full list: every listed participant hung up (kept as a left
 * entry where it may stay, removed otherwise). */
void HangUpAllParticipants(CONFCTRL_S_CONF_STATUS *status);
/* One item of mode 0: the record of pid refreshed, or a new one added; 1
 * when the new record is the own one. */
uint32_t RefreshOneParticipant(const char *pid, const Json::Value &pinfoMap, ConfBasic *record, bool fullList);
/* One item of mode 1. */
void OnHangUpOneParticipant(const char *pid, CONFCTRL_S_CONF_STATUS *status, uint32_t delType);

/* Replays a watched-video request that waited for the participant list;
 * registered by the attendee-control sender (null removes it). Returns 0
 * when the request went out (the pending list is then freed). */
typedef uint32_t (*SolvaneWatchReplay)(uint32_t handle, uint32_t count, const ConfBasicWatchItem *items);
void solvane_SetWatchReplayHandler(SolvaneWatchReplay handler);
uint32_t solvane_ReplayWatchRequest(ConfBasic *record);

#endif
