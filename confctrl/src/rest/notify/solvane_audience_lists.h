/* Lists the server pushes and the module does not keep: the webinar
 * audience and its speakers, the waiting room, the waiting-room managers,
 * this client's own waiting-room entry, the waiting room's settings and
 * message group, and the audience counters. Each list goes to the
 * application as one event whose array it then owns. Worker thread only. */
#ifndef SOLVANE_AUDIENCE_LISTS_H
#define SOLVANE_AUDIENCE_LISTS_H

#include <json/json.h>

#include "solvane_conf_basic.h"

/* "AudiencesNotify" and "SpeakingAudienceNotify": event 1114. */
void solvane_OnRecvAudiencesInfo(ConfBasic *record, Json::Value *msg);
/* "WaitingListNotify": event 1145. */
void solvane_OnRecvWaitingListNotify(ConfBasic *record, Json::Value *msg);
/* "WaitingRoomManagerListNotify": event 1232. */
void solvane_OnRecvWaitingRoomMangersNotify(ConfBasic *record, Json::Value *msg);
/* "WaitingListForUserNotify": event 1250 for the own entry only. */
void solvane_OnRecvWaitingListForUserNotify(ConfBasic *record, Json::Value *msg);
/* "WaitingRoomInfoNotify": event 1146. */
void solvane_OnRecvWaitingRoomInfoNotify(ConfBasic *record, Json::Value *msg);
/* "TotalAudienceInfoNotify": the counters into the status, then published. */
void solvane_OnRecvTotalAudienceInfo(ConfBasic *record, Json::Value *msg);
/* The data object of the control command "WAITINGROOMDYNAMICINFO": event
 * 1231; 0. */
uint32_t solvane_OnRecvWaitingRoomDynamicInfo(const Json::Value &data);

#endif
