/* Subtitle and interpretation commands: open and close subtitles, the
 * subtitle display and speech-recognition languages, local subtitles, the
 * language channels of attendees and interpreters, the interpreter's
 * confirmation, the join report of language rooms and the signature of an
 * interpretation channel, with the answers of the channel commands. Worker
 * thread only. */
#ifndef SOLVANE_SUBTITLE_CMD_H
#define SOLVANE_SUBTITLE_CMD_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_service_ai.h"
#include "solvane_conf_basic.h"

/* The subtitle display code the application chose (0 "origin"); outlives
 * conferences. Worker thread. */
extern uint32_t g_subtitleDisplayLan;

uint32_t solvane_OpenSubtitle(uint32_t handle, uint32_t isOpen);
/* Returns 1 whether or not it sent; the code is kept only once its command
 * went out. */
uint32_t solvane_SubscribeSubtitleLan(uint32_t displayCode);
uint32_t solvane_SetAsrLanguage(uint32_t handle, uint32_t lanChannel);
uint32_t solvane_ReportLocalSubtitle(uint32_t handle, const CONFCTRL_S_LOCAL_SUBTITLE *subtitle);
uint32_t solvane_SetLanguageChannel(uint32_t handle, const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *param);
uint32_t solvane_InterpreterConfirm(uint32_t handle, uint32_t accept);
uint32_t solvane_ReportJoinLangChannelNotify(uint32_t handle, const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *report);
uint32_t solvane_RefreshRtcSignatureForInterpret(uint32_t handle, uint32_t echo, uint32_t lanChannel);

/* Answers (p1 the operation's first parameter; data the reply's "data"
 * parsed, null when it was no JSON object). Each posts its event. */
void GetSetChannelLanResult(uint32_t p1, const ConfBasic *record, const Json::Value &data);
void GetConfirmChannelLanResult(uint32_t p1, const ConfBasic *record, const Json::Value &data);
void GetJoinChannelResult(uint32_t p1, const ConfBasic *record, const Json::Value &data);
void GetRefreshRtcSignatureForInterpretResult(uint32_t p1, const Json::Value &data);

/* Worker handlers. */
uint32_t ProcOpenSubtitle(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);           /* 79 */
uint32_t ProcSetLanguageChannel(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);     /* 80 */
uint32_t ProcSetInterpreterConfirm(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);  /* 81 */
uint32_t ProcSubscribeSubtitleLan(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 119 */
uint32_t ProcReportJoinLanChannel(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 159 */
uint32_t ProcRefreshRtcSignature(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 160 */
uint32_t ProcSetAsrLanguage(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 204 */
uint32_t ProcReportLocalSubtitle(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 218 */

#endif
