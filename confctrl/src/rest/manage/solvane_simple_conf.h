/* The simple conference: created and joined in one step with the
 * START_SIMPLE_CONF command on the conference-control link, its ctd form
 * from a booking, the reply, and the create and book requests that choose
 * between this road and the management one. Worker thread only. */
#ifndef SOLVANE_SIMPLE_CONF_H
#define SOLVANE_SIMPLE_CONF_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "confctrl_types_conf_manage.h"
#include "solvane_conf_basic.h"
#include "wss_opr_type.h"

/* Operation type of the ctd form (no row of the operation-type table). */
#define SIMPLE_CONF_OPR_CTD WSS_OPR_START_SIMPLE_CONF

/* Adds "simpleConfInfo" (the conference described) to data. */
void solvane_BuildSimpleConfCreateInfo(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic);
/* Adds the creator's join members to data. */
void solvane_BuildSimpleConfJoinParams(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic,
                                       int32_t cameraState, uint32_t mikeState);
/* 1 when an attendee of the description is flagged by user agent. */
uint32_t GetIsP2PHd(const CONFCTRL_S_CONF_BASIC_PARAM *basic);

/* Sends START_SIMPLE_CONF for the record of handle: 0, or 414100030 (event
 * 1026 posted) without one. */
uint32_t solvane_CreateSimpleConf(uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *body);
/* Sends the ctd form of a booking; needs no record. 0. */
uint32_t solvane_CreateSimpleConf_Ctd(const CONFCTRL_S_BOOK_CONF_PARAM *body);

/* The START_SIMPLE_CONF reply: a failure ends the conference record with
 * 1026; a success reports the creation, then the join it carries. */
void solvane_OnRecvConfCtrlInfoStartSimpleConf(ConfBasic *record, const OprParam *op, uint32_t code,
                                               const std::string &returnDesc, const std::string &dataText);
/* The same for the reply's data already parsed (null when it was no JSON). */
void solvane_OnRecvConfCtrlInfoStartSimpleConfParsed(ConfBasic *record, const OprParam *op, uint32_t code,
                                                     const std::string &returnDesc, const Json::Value &data);

/* The join answer a successful START_SIMPLE_CONF carries is the in-conference
 * side's; the wiring file installs its handler (null: not handed on). */
typedef void (*SimpleConfJoinAnswer)(ConfBasic *record, const OprParam *op, uint32_t code,
                                     const std::string &returnDesc, const Json::Value &data);
void solvane_SetSimpleConfJoinAnswer(SimpleConfJoinAnswer handler);

/* Worker handlers. */
uint32_t ProcBookConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 2 */
uint32_t ProcCreateConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 7 */

#endif
