/* The corporation properties the module reports, picked out of the
 * key/value list of a "CORP_PARA_REAL_TIME_NOTIFY" push. */
#ifndef SOLVANE_CORP_PARAM_H
#define SOLVANE_CORP_PARAM_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_service_ai.h"

/* Fills record (cleared by the caller) from the list of {"propertyKey",
 * "propertyValue"} objects; 1 when at least one of the five keys was in it,
 * else 0 (also for a list that is no array). */
uint32_t solvane_BuildCorpParam(const Json::Value &list, CONFCTRL_S_CORP_PARAM *record);

#endif
