/* Conference management over HTTPS when the application takes over the
 * management road (item 115): booking, modification, cancellation and the
 * queries, each one request of the REST frame whose answer runs on an HTTP
 * client thread and ends in the operation's result event. A success of
 * the three changes fetches the conference list again, through the worker. */
#ifndef SOLVANE_LOCAL_CONF_MANAGE_H
#define SOLVANE_LOCAL_CONF_MANAGE_H

#include <stdint.h>

#include "confctrl_types_conf_manage.h"
#include "solvane_rest_frame.h"

uint32_t solvane_LocalBookConf(const CONFCTRL_S_BOOK_CONF_PARAM *req);
uint32_t solvane_LocalModifyConf(const CONFCTRL_S_MODIFY_CONF_PARAM *req);
uint32_t solvane_LocalDeleteConf(const CONFCTRL_S_DELETE_CONF_PARAM *req);
uint32_t solvane_LocalGetConfInfo(const CONFCTRL_S_GET_CONF_INFO_PARAM *req);
/* Offset 0, limit conferences; on the worker thread. */
uint32_t solvane_LocalGetConfInfoList(uint32_t limit);

/* Answer parsers (any thread): each posts its one event and returns its
 * result code. */
uint32_t getLocalBookConfResult(const char *text, uint32_t flag);
uint32_t getLocalModifyConfResult(const char *text);
uint32_t getLocalCancelConfResult(const char *conferenceID, const char *text);
uint32_t getLocalQueryConfInfoResult(uint32_t isQueryBySDK, const char *text);
uint32_t solvane_OnLocalRecvConfListNotifyInfo(const char *text);

/* The REST rows' parsers: each answer's flag is the one it was sent with. */
uint32_t solvane_LocalBookParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_LocalModifyParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_LocalCancelParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_LocalQueryParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_LocalListParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);

/* Worker message LOCAL_GET_CONF_LIST: param1 is the limit. */
uint32_t ProcLocalGetConfInfoList(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
