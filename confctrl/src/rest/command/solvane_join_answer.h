/* The answer of a join ("JOIN_RTC_CONF", "JOIN_LIVE_WEBINAR"): the join
 * result record (event 1109), what the conference record keeps of it, the
 * heartbeat start and, for RTC, the conference-control parameter query; and
 * the refreshed signature of a media rejoin (event 1240). Worker thread. */
#ifndef SOLVANE_JOIN_ANSWER_H
#define SOLVANE_JOIN_ANSWER_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "confctrl_types_conf_join.h"
#include "solvane_conf_basic.h"
#include "wss_opr_type.h"

/* Heartbeat periods: RTC every 10 s; the webinar audience period from the
 * answer, clamped to this range (seconds). */
#define JOIN_HEARTBEAT_RTC_MS 10000u
#define JOIN_HEARTBEAT_3L_MIN_S 1
#define JOIN_HEARTBEAT_3L_MAX_S 3600
/* The clamped webinar audience period in ms (absent or 0: the RTC period). */
uint32_t solvane_Heartbeat3LPeriodMs(int32_t intervalSeconds);
/* The RTC period in force: JOIN_HEARTBEAT_RTC_MS unless a test shortened it
 * (0 restores it). Any thread. */
uint32_t solvane_RtcHeartbeatPeriodMs(void);
void solvane_SetRtcHeartbeatPeriodForTest(uint32_t ms);

/* A join reply with the mapped code, its "returnDesc" and its "data" text. */
void solvane_OnRecvConfCtrlInfoJoinRtcConf(ConfBasic *record, const OprParam *op, uint32_t code,
                                           const std::string &returnDesc, const std::string &dataText);
void solvane_OnRecvConfCtrlInfoJoinLiveWebinar(ConfBasic *record, const OprParam *op, uint32_t code,
                                               const std::string &returnDesc, const std::string &dataText);
/* The same for the "data" already parsed (null when it was no JSON). */
void solvane_OnRecvConfCtrlInfoJoinRtcConfParsed(ConfBasic *record, const OprParam *op, uint32_t code,
                                                 const std::string &returnDesc, const Json::Value &data);
void solvane_OnRecvConfCtrlInfoJoinLiveWebinarParsed(ConfBasic *record, const OprParam *op, uint32_t code,
                                                     const std::string &returnDesc, const Json::Value &data);

/* Parses a successful answer into record and result and posts 1109; a text
 * that is not a JSON object posts 1109 with 414100026 and returns it. */
uint32_t GetRtcSignatureResult(ConfBasic *record, const std::string &dataText);
uint32_t GetRtcSignatureResultParsed(ConfBasic *record, const Json::Value &root);
/* 1109 for a failed answer (with the conflicting conference when
 * returnDesc names one). 0. */
uint32_t GetRtcSignatureErrResult(ConfBasic *record, const std::string &returnDesc, uint32_t result);
/* Fills result from the answer object (no event); the parse behind
 * GetRtcSignatureResult. Returns the count of failed bounded copies. */
uint32_t solvane_ParseJoinAnswer(ConfBasic *record, const Json::Value &root, CONFCTRL_S_JOIN_CONF_RESULT *result);
/* Sends APP_CONF_CTRL_PARA for the record. */
uint32_t QueryAppConfCtrlParam(ConfBasic *record);
/* "REFRESH_RTC_SINGNATURE" reply of a media rejoin: event 1240, with
 * param2 the reply's code (and no signature) when it failed. */
void GetRefreshRtcSignatureForRejoin(ConfBasic *record, const OprParam *op, uint32_t code,
                                     const std::string &dataText);
void GetRefreshRtcSignatureForRejoinParsed(ConfBasic *record, const OprParam *op, uint32_t code,
                                           const Json::Value &root);

#endif
