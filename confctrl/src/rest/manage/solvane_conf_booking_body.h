/* The pieces of a conference description that creation, booking and
 * modification send alike: the attendee array and the application's own
 * servers. Worker thread only; the builders only read the request. */
#ifndef SOLVANE_CONF_BOOKING_BODY_H
#define SOLVANE_CONF_BOOKING_BODY_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_conf_manage.h"

/* Makes out the array of the description's attendees (an empty array when
 * there are none). create is not read; p2pTransfer makes the attendees
 * invited by user agent auto-invited with their agent. */
void solvane_BuildConfManageBasicInfoAttendees(const CONFCTRL_S_CONF_BASIC_PARAM *basic, Json::Value *out,
                                               uint8_t create, uint8_t p2pTransfer);

/* Sets data "applications" to the array of the application's JSON text
 * (capacity textSize); any other parsed value is dropped. 0 when the text
 * parsed, -1 when it did not, 414100002 for a null text. */
int32_t solvane_BuildConfManageAppServers(Json::Value *data, const char *text, size_t textSize);

/* The conference description of a create (create 1), a booking or a
 * modification (0, 0, 0) or a cycle booking or modification (cycle 1) into
 * data; a later key replaces what the caller set before. */
void solvane_BuildConfManageBasicInfo(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic, uint8_t create,
                                      uint8_t p2pTransfer, uint8_t cycle);
/* The fixed description of a ctd booking. */
void solvane_BuildCtdConfManageBasicInfo(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic);
/* The "cycleParams" object of a recurrence. */
void solvane_BuildCycleParams(Json::Value *out, const CONFCTRL_S_CYCLE_CONF_PARAM *cycle);

#endif
