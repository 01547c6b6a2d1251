/* Parsers of the parameter blocks that join answers and media commands
 * carry: the media-server signature, the SDK custom property, the
 * application conference-control parameters and the data-conference
 * parameters. Worker thread only; records are zeroed by their callers. */
#ifndef SOLVANE_JOIN_PARAMS_H
#define SOLVANE_JOIN_PARAMS_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "confctrl_types_conf_join.h"
#include "confctrl_types_join.h"
#include "solvane_conf_basic.h"
#include "wss_opr_type.h"

/* Fills sig from a "signatureInfo" object and posts event 1268 with the
 * "publicMedia" flag. Its secrets are registered for log masking. */
void Solvane_ParseSignatureInfo(CONFCTRL_S_RTC_SIGNATURE *sig, const Json::Value &info);
/* An IPv6 member into dst (capacity cap, 70 at the callers), bracketed. */
void ParseBackIPv6(const Json::Value &member, char *dst, uint32_t cap);
/* "sdkCustomProperty" (a JSON text) into the join result's four fields and
 * configuration item 39; not an object: I-frame frequency -1. */
void JsonParseSdkCustomProperty(const Json::Value &member, CONFCTRL_S_JOIN_CONF_RESULT *result);
/* Successful APP_CONF_CTRL_PARA answer: posts event 1206 once. 0. */
uint32_t GetAppConfCtrlParam(ConfBasic *record, const char *dataText);
/* The same for the "data" already parsed (null when it was no JSON). */
uint32_t GetAppConfCtrlParamParsed(ConfBasic *record, const Json::Value &root);
void solvane_OnRecvConfCtrlInfoAppConfCtrlPara(ConfBasic *record, const OprParam *op, uint32_t code,
                                               const std::string &returnDesc, const std::string &dataText);
void solvane_OnRecvConfCtrlInfoAppConfCtrlParaParsed(ConfBasic *record, const OprParam *op, uint32_t code,
                                                     const Json::Value &data);
/* Fills params from a "dataConfParam" object (resolves the SBC and ADN
 * names on the calling thread). */
void Solvane_ParseBigDataParam(CONFCTRL_S_DATACONF_PARAMS *params, const Json::Value &info);

#endif
