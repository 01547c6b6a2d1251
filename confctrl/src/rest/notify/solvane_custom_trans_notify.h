/* Custom messages other participants send through the server ("LocalControl"
 * of type "CUSTOM_TRANS"): annotation, recording and assistant requests and
 * their answers, echo detection, poor network and a failed share start.
 * Each becomes one event; only a failed share start changes state. Worker
 * thread only. */
#ifndef SOLVANE_CUSTOM_TRANS_NOTIFY_H
#define SOLVANE_CUSTOM_TRANS_NOTIFY_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"

/* The handler's result, 0 for an unknown or missing "msgID". */
uint32_t solvane_OnCustomTransMsg(ConfBasic *record, const Json::Value &data);

#endif
