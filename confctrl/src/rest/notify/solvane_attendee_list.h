/* Handlers of the two attendee-list pushes, full and incremental:
 * "AttendeesNotify" (booked attendees) and "ParticipantsNotify" (the
 * participants the server knows). Both end in one publication of the
 * conference state (event 1025, publish kind 1). Worker thread only. */
#ifndef SOLVANE_ATTENDEE_LIST_H
#define SOLVANE_ATTENDEE_LIST_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"

/* Action-table handlers ("AttendeesNotify", "ParticipantsNotify"). */
void solvane_OnRecvAttendeesInfo(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvParticipantsInfoAndPublish(ConfBasic *record, Json::Value *msg);

/* Replays a watched-video request that waited for the participant list;
 * registered by the attendee-control sender (null removes it). Returns 0
 * when the request went out (the pending list is then freed). */
typedef uint32_t (*SolvaneWatchReplay)(uint32_t handle, uint32_t count, const ConfBasicWatchItem *items);
void solvane_SetWatchReplayHandler(SolvaneWatchReplay handler);
uint32_t solvane_ReplayWatchRequest(ConfBasic *record);

#endif
