/* The participant information map ("pinfoMap"): how each upper-case key of a
 * participant item is stored into its record, and what the own record's keys
 * change in the conference record (role, state, confirmed microphone and
 * camera values, media-tracking identity). The work is
 * RefreshParticipantInfo; values are strings (texts,
 * decimal numbers or words); a key that is absent or not a string changes
 * nothing; texts are bounded by their field and summed failures are logged
 * once per call. Worker thread only. */
#ifndef SOLVANE_PARTICIPANT_INFO_H
#define SOLVANE_PARTICIPANT_INFO_H

#include <stdint.h>

#include <json/json.h>

#include "participant_manager.h"

/* Stores the keys of one "pinfoMap" into record; 1 when it carried a
 * string "CLIENT_LOGIN_TYPE". */
uint32_t RefreshParticipantInfo(Participant *record, const Json::Value &pinfoMap, ConfBasic *confBasic,
                                bool fullList);

#endif
