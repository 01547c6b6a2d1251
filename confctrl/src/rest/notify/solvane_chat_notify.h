/* Chat pushes (conference, waiting room, broadcast) and the conference's
 * sensitive-word lists. Worker thread only. */
#ifndef SOLVANE_CHAT_NOTIFY_H
#define SOLVANE_CHAT_NOTIFY_H

#include <string>

#include <json/json.h>

#include "solvane_conf_basic.h"

void solvane_OnRecvConfImNotify(ConfBasic *record, Json::Value *msg);        /* 1261 */
void solvane_OnRecvWaitingRoomImNotify(ConfBasic *record, Json::Value *msg); /* 1262 */
void solvane_OnRecvBroadcastImNotify(ConfBasic *record, Json::Value *msg);   /* 1263 */
/* Replaces the sensitive words of the status record and publishes them
 * (1171); a "data" that is no array changes nothing. */
void solvane_OnRecvSensitiveWords(ConfBasic *record, Json::Value *msg);
/* "3,5,2" for "abc,defgh,ij": the lengths of a comma-separated list. */
std::string solvane_GetWordLengthList(const char *words);

#endif
