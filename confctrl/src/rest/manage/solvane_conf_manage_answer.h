/* What the management link brings for the module's own management work: the
 * answers to the management commands, matched to their pending command by
 * "sequence" and turned into their result events, and the server's push of
 * the user's conference list. Worker thread only. */
#ifndef SOLVANE_CONF_MANAGE_ANSWER_H
#define SOLVANE_CONF_MANAGE_ANSWER_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_conf_manage.h"
#include "solvane_inbound.h"

/* A text of the management link, parsed once: "ConfManagement" answers and
 * "NotifyConferenceList" pushes; anything else is left alone. */
void solvane_OnWebSocketConfManagementNotify(uint32_t linkId, InboundMsg *msg);
void solvane_OnRecvConfManagementInfo(const InboundMsg *msg);
/* Posts 1049 with the list (count 0 and no array when there is none). */
void solvane_OnRecvConfListNotifyInfo(const Json::Value &root);

/* The answer parsers; answer is the answer's "data" as the link parsed it
 * (anything but an object reads as a text that does not parse). Each posts
 * exactly one event. */
uint32_t getCreateConfResult(uint32_t handle, const Json::Value &answer);
uint32_t getBookConfResultParsed(const Json::Value &answer, uint32_t isCtd);
void getBookCycleConfResultParsed(const Json::Value &answer);
void getCancelConfResult(const char *conferenceID, const Json::Value &answer);
void getQueryConfInfoResultParsed(uint32_t isQueryBySDK, const Json::Value &answer);
void getModifyConfResult(const Json::Value &answer);
void getAuthTypeResult(const Json::Value &answer);
uint32_t getQueryHistoryConfListResult(const Json::Value &answer);
void getQueryHistoryConfAttendeeResult(const Json::Value &answer);
void getQueryHistoryConfRecordFileResult(const Json::Value &answer);
/* The same from an answer text, parsed here. */
uint32_t getBookConfResult(const char *text, uint32_t isCtd);
void getBookCycleConfResult(const char *text);
void getQueryConfInfoResult(uint32_t isQueryBySDK, const char *text);

/* The conference-details object ("conferenceData", "data"."count",
 * "data"."data"), read alike for the management link and the REST road.
 * The record is cleared by the caller. 0, or 414100004 when an array could
 * not be had: the record then owns nothing. The attendee list is never
 * longer than the array sent. */
uint32_t RestToInterface_GetConfInfoRst(const Json::Value &details, CONFCTRL_S_CONF_INFO_RESULT *res);
/* Posts 1050 (param2 isQueryBySDK) with the details read from the object,
 * or with 414100004 and no body when an array could not be had. Either
 * road's answer, once its head is read. */
void solvane_PostConfDetails(uint32_t isQueryBySDK, const Json::Value &details);
/* One attendee of the details; the conference names its organiser. */
void RestToInterface_Attendee(const Json::Value &attendee, CONFCTRL_S_ATTENDEE *out,
                              const CONFCTRL_S_CONF_INFO &confInfo);
/* The conference of an answer's "conferenceData"; false when its
 * sub-conferences could not be had (info then owns nothing). */
bool JsonToInterface_ConfInfo(const Json::Value &answer, CONFCTRL_S_CONF_INFO *info);

/* Reads "returnCode" (mapped) and "returnDesc" of a parsed answer; what it
 * lacks (or an answer that is no object) leaves the outputs as they were. */
void getOprResult(const Json::Value &answer, uint32_t *code, std::string *desc);

/* Test seam: after `after` more array allocations of the answers, the next
 * `count` fail. */
void solvane_FailManageAllocForTest(uint32_t after, uint32_t count);

#endif
