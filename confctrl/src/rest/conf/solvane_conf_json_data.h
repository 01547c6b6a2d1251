/* The common data of an in-conference command, from the conference record. */
#ifndef SOLVANE_CONF_JSON_DATA_H
#define SOLVANE_CONF_JSON_DATA_H

#include <stdint.h>

#include <json/json.h>

// The common data of an in-conference command for the conference of handle:
// "conferenceID", "confToken" ("Basic " + the conference token) and, when
// pid is given and not empty, "participantID". 414100030 without a record
// for the handle. genJsonData also requires pid to be known (in the
// participant list, the own id, or any pid in a webinar): else 414100034,
// with the first two members already written.
uint32_t genJsonData(Json::Value *data, uint32_t handle, const char *pid);
uint32_t genJsonDataWithoutCheckPid(Json::Value *data, uint32_t handle, const char *pid);
// The participant list's test of a pid, registered by its owner (null
// removes it; without one only the own id and webinars pass). Worker thread.
typedef bool (*SolvanePidKnownCheck)(uint32_t handle, const char *pid);
void solvane_SetPidKnownCheck(SolvanePidKnownCheck check);

#endif
