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

/* The answer parsers; text is the answer's "data" text. Each posts exactly
 * one event. */
uint32_t getCreateConfResult(uint32_t handle, const char *text);
uint32_t getBookConfResult(const char *text, uint32_t isCtd);
void getBookCycleConfResult(const char *text);
void getCancelConfResult(const char *conferenceID, const char *text);
void getQueryConfInfoResult(uint32_t isQueryBySDK, const char *text);
void getModifyConfResult(const char *text);
void getAuthTypeResult(const char *text);
uint32_t getQueryHistoryConfListResult(const char *text);
void getQueryHistoryConfAttendeeResult(const char *text);
void getQueryHistoryConfRecordFileResult(const char *text);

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

/* Reads "returnCode" (mapped) and "returnDesc" of an answer text; what the
 * text lacks leaves the outputs as they were. */
void getOprResult(const char *text, uint32_t *code, std::string *desc);

/* Test seam: after `after` more array allocations of the answers, the next
 * `count` fail. */
void solvane_FailManageAllocForTest(uint32_t after, uint32_t count);

#endif
