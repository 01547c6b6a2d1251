/* Server commands that change this client's standing in the conference:
 * hang-up, waiting room, rejoin through another media server, media
 * quality, client configuration and media network. Each gets the record
 * bound to the control link and the command's parsed data object. Worker
 * thread only. */
#ifndef SOLVANE_CONF_SERVER_CMD_H
#define SOLVANE_CONF_SERVER_CMD_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"

/* Posts event 1022 and destroys the record, or event 1308 for a heartbeat
 * hang-up that configuration item 77 keeps. */
void solvane_OnRecvConfCtrlCmdHangUp(ConfBasic *record, const Json::Value &data);
/* The end code of a hang-up's "reason" text (0 when it names none). */
uint32_t solvane_HangUpReasonCode(const char *reason);
uint32_t solvane_OnRecvConfCtrlCmdAllowWaitingEnter(ConfBasic *record, const Json::Value &data);
uint32_t solvane_OnRecvConfCtrlCmdMoveToWaitingRoom(ConfBasic *record, const Json::Value &data);
void solvane_OnMMRMediaRejoinConf(ConfBasic *record, const Json::Value &data);
/* 0 when handled or nothing to handle, 1 when "msg" is no JSON object. */
uint32_t solvane_OnRecvPoorNetworkQuality(const Json::Value &data);
void solvane_OnRecvSetClientConfigNotify(const Json::Value &data);
void solvane_OnRecvSwitchConfMediaNetNotify(ConfBasic *record, const Json::Value &data);

/* The leading decimal number of text (blanks and a sign allowed): true with
 * *out when there is one and it fits 32 bits signed; *clean tells whether
 * nothing follows it. */
bool solvane_LeadingInt32(const char *text, int32_t *out, bool *clean);

#endif
