/* Publication of the conference status record (event 1025) and of its
 * sensitive words (event 1171), the vote start, invitation results and the
 * auto hang-up report. A published copy owns the changed participants, the
 * three language lists and the text-driver speakers; it holds the
 * participant array, which it shares with the live record until the worker
 * must change it (the worker then writes a copy, and the event keeps the
 * array as it was published). The other worker-kept lists (sensitive
 * words, digital humans, interpreter groups, reserved7) are null in it.
 * Worker thread only. */
#ifndef SOLVANE_CONF_STATUS_H
#define SOLVANE_CONF_STATUS_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_conf_status.h"
#include "solvane_conf_basic.h"

/* publishType: 0 conference information, 1 attendee list. 0, or 414100030
 * without a record for the handle. Nothing is posted before the first
 * participant unless the conference is a webinar. */
uint32_t solvan_PublishConfStatus(uint32_t handle, uint32_t publishType);
void solvane_NotifyConfStatus2App(ConfBasic *record, uint32_t publishType);
void solvane_NotifyConfSensitiveWord2App(ConfBasic *record);

/* Gives copy its own speech and subtitle language arrays: 0; 414100002 for a
 * null argument; 414100004 when an array cannot be had (that count is 0 in
 * the copy, whatever was allocated before stays set for the caller to free). */
uint32_t solvane_ParticipantListCpy(const CONFCTRL_S_CONF_STATUS *src, CONFCTRL_S_CONF_STATUS *copy);

/* The vote service: whether voting is enabled for the module and how to
 * start it, registered by the vote area (null members: never started). */
struct ConfStatusVoteHooks {
    uint32_t (*voteEnabled)(void);
    void (*startVote)(const char *confUuid, const char *confId, const char *selfPid);
};
void solvane_SetConfStatusVoteHooks(const ConfStatusVoteHooks *hooks);
/* Starts the vote service once per conference when it is enabled and the
 * conference supports it ("start init vote"). */
void solvane_StartVoteOnce(ConfBasic *record);
/* Whether solvane_StartVoteOnce would start it now. */
bool solvane_VoteWouldStart(const ConfBasic *record);

/* Invitation results of the server: the elements this client sent
 * (configuration items 49 and 50), only failures when onlyFailures is set.
 * out->items is an adapter array of out->count records, or null. */
void DealRecvInviteResult(const Json::Value &results, CONFCTRL_S_INVITE_RESULT_LIST *out, uint32_t onlyFailures);

/* Body of event 1242. */
typedef struct {
    char conferenceID[16];
    uint32_t code;
} ConfCtrlAutoHangUpInfo;
void AddTrackAutoHangUp(const char *confId, uint32_t code);

#endif
