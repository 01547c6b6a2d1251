/* In-conference chat: the send and query commands, their replies and the
 * send's time-out, and the parsers of chat messages the server sends (one
 * message, a channel's latest messages). Worker thread only. */
#ifndef SOLVANE_CHAT_H
#define SOLVANE_CHAT_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_service_push.h"
#include "solvane_conf_basic.h"

uint32_t solvane_SendChatMessage(uint32_t handle, const CONFCTRL_S_CHAT_MESSAGE *message);
uint32_t solvane_QueryChatMessage(uint32_t handle, const CONFCTRL_S_QUERY_CHAT_MESSAGE *query);

/* Replies (data: the reply's "data" parsed, null when it was no JSON);
 * each posts its event. */
void solvane_OnRecvSendMessageResult(uint32_t handle, const Json::Value &data);
void solvane_OnRecvQueryMessageResult(uint32_t handle, const Json::Value &data);
/* A send's reply that finds its conference gone: 1264 with the reply's code
 * (414100026 when its data is no object), the message named by the record
 * kept for the send (sent, may be null). */
void solvane_OnLateSendMessageResult(uint32_t handle, const Json::Value &data, const CONFCTRL_S_CHAT_MESSAGE_RESULT *sent);
/* Posts the send's time-out (1264) with the record of the send. */
uint32_t Solvane_SendChatMessageTimeout(uint32_t handle, uint32_t result, const CONFCTRL_S_CHAT_MESSAGE_RESULT *record);

/* One message into a zeroed record; its private users are an adapter array
 * the caller owns. */
void solvane_ParseQueryChatMessageInfo(const Json::Value &item, CONFCTRL_S_CHAT_MESSAGE *out);
/* "channelId", "latestMsgId" and "confMessages" of obj into out. */
void solvane_ParseLatestMessageBasicInfo(CONFCTRL_S_LATEST_CHAT_MESSAGE *out, const Json::Value &obj);

/* Worker handlers. */
uint32_t ProcSendChatMessage(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 185 */
uint32_t ProcQueryChatMessage(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 186 */
uint32_t ProcSendChatMessageTimeout(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 187 */

#endif
