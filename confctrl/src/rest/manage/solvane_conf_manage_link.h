/* Management requests over the management link: create, book, cycle book,
 * modify, cancel, query and join authentication, each one "ConfManagement"
 * command whose answer or time-out ends in its result event. The request
 * handlers pick this road or the REST one; the senders here only send.
 * Worker thread only. */
#ifndef SOLVANE_CONF_MANAGE_LINK_H
#define SOLVANE_CONF_MANAGE_LINK_H

#include <stdint.h>

#include "confctrl_request_bodies.h"
#include "confctrl_types_conf_manage.h"

/* 0, or 414100030 (event 1026 posted, nothing sent) without a record. */
uint32_t solvane_CreateConf(uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *param, uint32_t isP2PTransfer);
/* Each returns 0 once the command is handed to the link (a lost command
 * ends in its time-out), or 414100002 for a null request. */
uint32_t solvane_BookConf(const CONFCTRL_S_BOOK_CONF_PARAM *param);
uint32_t solvane_BookCycleConf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *param);
uint32_t solvane_ModifyConf(const CONFCTRL_S_MODIFY_CONF_PARAM *param);
uint32_t solvane_ModifyCycleConf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *param);
uint32_t solvane_ModifySubCycleConf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *param);
uint32_t solvane_DeleteConf(const CONFCTRL_S_DELETE_CONF_PARAM *param);
uint32_t solvane_CancelCycleConf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *param);
uint32_t solvane_CancelSubCycleConf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *param);
uint32_t solvane_GetConfInfo(const CONFCTRL_S_GET_CONF_INFO_PARAM *param);
uint32_t solvane_GetConfAuthType(const CONFCTRL_S_CONF_AUTH_PARAM *param);
/* History: the conferences of a time range, one conference's attendees and
 * its recording file (by the conference's UUID). */
uint32_t solvane_QueryHistoryConfList(const ConfCtrlHistoryRangeBody *range);
uint32_t solvane_QueryHistoryConfAttendee(const char *confUuid);
uint32_t solvane_QueryHistoryConfRecordFile(const char *confUuid);

/* Worker handlers of the requests that have only this road, or whose other
 * road (local takeover) is chosen here. */
uint32_t ProcBookCycleConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcModifyConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcModifyCycleConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcModifySubCycleConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcDeleteConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcCancelCycleConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcCancelSubCycleConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcGetConfInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcGetConfAuthType(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcQueryHistoryConfList(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcQueryHistoryConfAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcQueryHistoryConfRecordFile(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
