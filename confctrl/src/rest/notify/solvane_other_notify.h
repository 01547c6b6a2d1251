/* Pushes the application only has to be told of: results of operations the
 * server carried out, the conference's applications and application
 * messages, device reports the server asks for, the intelligent assistant's
 * state and a change of the active speaker. None changes the conference
 * status record. Worker thread only. */
#ifndef SOLVANE_OTHER_NOTIFY_H
#define SOLVANE_OTHER_NOTIFY_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"
#include "solvane_inbound.h"

/* Router rows "OperationResultNotify", "ApplicationsNotify", "AppNotify",
 * "DeviceInfoNotify", "IntelligentAssistantStateNotify",
 * "SpeakerChangeNotify". */
void solvane_OnOperationResultNotify(ConfBasic *record, InboundMsg *msg);
void solvane_OnApplicationNotify(ConfBasic *record, InboundMsg *msg);
void solvane_OnRecvAppNotify(ConfBasic *record, InboundMsg *msg);
void solvane_OnRecvDeviceInfo(ConfBasic *record, InboundMsg *msg);
void solvane_OnRecvIntelligentAssistantStateNotify(ConfBasic *record, InboundMsg *msg);
void solvane_OnRecvSpeakerChangeNotify(ConfBasic *record, InboundMsg *msg);

/* Posts event 1258 for a "transferChair" result from its "resultInfoMap"
 * (the chair commands' parser, registered by their owner; null: the result
 * is logged and not posted). */
typedef void (*TransferChairResultPoster)(const Json::Value &resultInfoMap);
void solvane_SetTransferChairResultPoster(TransferChairResultPoster poster);

#endif
