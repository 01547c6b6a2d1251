/* Invitations into a conference: the invitation pushed by the server
 * ("LocalControl" INVITETOJOIN), its automatic refusals, the application's
 * answer with its answer timer, the inviter's hang-up, and the results of
 * the invitations this client made ("InviteResultNotify"). Worker thread
 * only, except the answer timer's callback, which only posts. */
#ifndef SOLVANE_INVITE_H
#define SOLVANE_INVITE_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_conf_join.h"
#include "solvane_conf_basic.h"
#include "solvane_inbound.h"

/* Answer codes ("optType" of the INVITETOJOIN answer). */
#define INVITE_ANSWER_REJECT 2u
#define INVITE_ANSWER_BUSY 3u
#define INVITE_ANSWER_TIMEOUT 4u
#define INVITE_ANSWER_TAKEN 5u

/* How long the application has to join a taken RTC invitation (ms). */
#define INVITE_ANSWER_TIME_MS 35000u

/* End codes of an invitation that ended before its join. */
#define INVITE_END_TIMEOUT 510000487u
#define INVITE_END_PEER_CANCEL 510000843u

/* "LocalControl" texts while no conference is bound: INVITETOJOIN only. */
void solvane_OnRecvInviteWithoutConf(InboundMsg *msg);
/* "ConfControl" texts while no conference is bound: a HANGUP is reported,
 * the pending operation of any other answer forgotten. */
void solvane_OnRecvConfCtrlWithoutConf(InboundMsg *msg);
/* INVITETOJOIN inside a conference (already checked). */
void solvane_OnInviteToJoinCmd(ConfBasic *record, const Json::Value &data);

void solvaneOnProcessInviteToJoin(const Json::Value &data);
/* 1 when the application is to be told (event 1228). */
uint32_t solvaneParseInviteJoinJson(const Json::Value &data, ConfCtrlIncomingInfo *info);
void solvaneOnProcessInviteHangup(ConfBasic *record, const Json::Value &data);
void solvaneOnProcessInviteHangup_NoConf(const Json::Value &data);

/* Sends the answer without pending operation; 1 for a null id. */
uint32_t solvane_AnswerInvite(const char *confId, uint32_t optType, uint32_t autoDecline);
uint32_t solvane_ProcessInviteJoinConf(const ConfCtrlIncomingInfo *info, uint32_t isAccept, uint32_t endParam);
uint32_t solvane_RejectConf(uint32_t handle, uint32_t needDestroy, uint32_t code);
uint32_t solvane_RejectConfByConfId(const char *confId);
uint32_t solvane_RejectConfWithoutDestroyBasicConf(uint32_t handle);
uint32_t solvane_AcceptConf(uint32_t handle);
void solvane_CloseAutoHangUp(uint32_t value);
/* The answer time-out of timer timerId; nothing when the record's answer
 * timer is no longer that one (stopped after it fired). */
uint32_t solvane_CmsInviteJoinTimer(uint32_t handle, uint32_t timerId);
uint32_t solvane_ProcessInviteHangupInfo(const CONFCTRL_S_INVITE_HANGUP_INFO *info);

/* Row "InviteResultNotify" of the router: the leave reasons of invited
 * participants, then the results for the application. */
void solvane_OnRecvInviteResultNotify(ConfBasic *record, InboundMsg *msg);
void solvane_PrpcessInviteResultNotifyInfo(ConfBasic *record, const Json::Value &root);
void solvane_OnRecvInviteResultNotifyInfo(ConfBasic *record, const Json::Value &root);

/* Worker handlers: ANSWER_INVITE_JOIN_CONF (isAccept, endParam, record),
 * REJECT (handle, needDestroy), ACCEPT (handle), CLOSE_AUTO_HANGUP (value),
 * PROCESS_INVITE_HANGUP_INFO (record), CMS_INVITE_JOIN_TIMER (handle). */
uint32_t ProcAnswerInviteJoinConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t len);
uint32_t ProcRejectConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t len);
uint32_t ProcAcceptConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t len);
uint32_t ProcCloseAutoHangUp(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t len);
uint32_t ProcProcessInviteHangupInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t len);
uint32_t ProcCmsInviteJoinTimer(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t len);

/* Tests: the answer time in ms (0: INVITE_ANSWER_TIME_MS), and the module
 * state back to its start. */
void solvane_SetInviteAnswerTimeForTest(uint32_t ms);
void solvane_ResetInviteForTest(void);

#endif
