/* Digital-human, text-to-speech and transcription commands: the two token
 * requests and the drive report on the control link, the digital-human
 * display report, the chat messages on the digital-human link and the
 * text-to-speech jobs on their link, and the answers of the token
 * requests. Worker thread only. */
#ifndef SOLVANE_PANTOMORPH_H
#define SOLVANE_PANTOMORPH_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types.h"
#include "solvane_conf_basic.h"
#include "solvane_ctrl_reply.h"

uint32_t solvane_GetPantomorphRoomToken(uint32_t handle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
uint32_t solvane_GetPantomorphTtsToken(uint32_t handle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
uint32_t solvane_StartPantomorphTaskDrive(uint32_t handle, const CONFCTRL_S_PANTO_TASK_DRIVE *job);
uint32_t solvane_ShowDigitalMan(uint32_t handle, uint32_t show);
/* The link sends return what the client layer did. */
uint32_t solvane_PantomorphPingAlive(const CONFCTRL_S_PANTO_CHAT_CMD *cmd);
uint32_t solvane_PantomorphTextDrive(uint32_t isLast, const CONFCTRL_S_PANTO_CHAT_CMD *cmd, uint32_t direct);
uint32_t solvane_TTSTextDrive(const CONFCTRL_S_TTS_JOB *job, uint32_t direct);

/* Token answers: code is the reply's mapped result, data its "data" (null
 * value when it was no JSON object). Event 1288 / 1293, param1 the result:
 * 0 with the tokens, the server's code for a refusal, 414100026 for an
 * answer that is no JSON object. */
void Solvane_OnRecvPantomorphRoomTokenResult(uint32_t code, const Json::Value &data);
void Solvane_OnRecvPantomorphTtsTokenResult(uint32_t code, const Json::Value &data);
/* The reply rows of the two words. */
bool solvane_OnRecvPantomorphRoomTokenReply(const CtrlReply *reply);
bool solvane_OnRecvPantomorphTtsTokenReply(const CtrlReply *reply);

/* Worker handlers. */
uint32_t ProcPantomorphTextDrive(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 200 */
uint32_t ProcPantomorphPingAlive(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 201 */
uint32_t ProcGetPantomorphRoomToken(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 202 */
uint32_t ProcStartPantomorphTaskDrive(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 203 */
uint32_t ProcShowDigitalMan(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);           /* 207 */
uint32_t ProcTtsTextDrive(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 209 */
uint32_t ProcGetPantomorphTtsToken(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 211 */

#endif
