/* What the conference server and the three AI services push about digital
 * humans, text to speech and transcription: the room list (kept in the
 * conference status record), voice-setting changes, the drive list and its
 * reset on the control link; chat, voice and transcription texts on the
 * auxiliary links. Each becomes one event. Worker thread only. */
#ifndef SOLVANE_PANTOMORPH_NOTIFY_H
#define SOLVANE_PANTOMORPH_NOTIFY_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"

/* Entries the room table holds at most. */
#define PANTO_ROOM_MAX 500u

void solvane_OnRecvPantomorphRoomInfoNotify(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvModifyPantoInfoNotify(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvVirtualHumanDriveInfoNotify(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvResetPantoDriveNotify(ConfBasic *record, Json::Value *msg);

/* Texts of the auxiliary links (link id, text). */
void solvane_OnWebSocketConfPantomorphNotify(uint32_t linkId, const char *text);
void solvane_OnWebSocketConfTTSNotify(uint32_t linkId, const char *text);
void solvane_OnWebSocketConfKVTNotify(uint32_t linkId, const char *text);
/* A KVT "text" message: 0 posted, 1 dropped. */
uint32_t solvane_OnRecvZelTextNotify(const Json::Value &msg);

#endif
