// Bodies that the conference and attendee exports build themselves (the
// other requests carry the application's public record byte for byte). The
// worker's handlers read these layouts.
#ifndef CONFCTRL_REQUEST_BODIES_H
#define CONFCTRL_REQUEST_BODIES_H

#include <stdint.h>

#include "confctrl_types.h"

// REMOVE_ATTENDEE
typedef struct {
    char number[128];
    char participantID[128];
} ConfCtrlRemoveAttendeeBody;

// REQUEST_CHAIRMAN
typedef struct {
    char participantID[128];
    char password[192];
} ConfCtrlRequestChairmanBody;

// RENAME_SITE and CHAIRMAN_RENAME; flag comes back as param2 of the result.
typedef struct {
    uint32_t handle;
    char participantID[128];
    char name[256];
    uint32_t flag;
} ConfCtrlRenameBody;

// IS_ALLOW_RENAME
typedef struct {
    uint32_t handle;
    uint32_t isAllow;
} ConfCtrlAllowRenameBody;

// SET_CUSTOM_INFO
typedef struct {
    char info[2048];
} ConfCtrlCustomInfoBody;

// QUERY_BASIC_CONF_INFO
typedef struct {
    char conferenceID[128];
    char password[192];
} ConfCtrlQueryBasicConfInfoBody;

// QUERY_HISTORY_CONFLIST
typedef struct {
    uint64_t beginTime;
    uint64_t endTime;
} ConfCtrlHistoryRangeBody;

// ADD_ATTENDEE: a CONFCTRL_S_ADD_ATTENDEE_PARAM whose array is the export's
// heap copy. SET_DELETE_CONF: CONFCTRL_S_DELETE_CONF_PARAM. GET_CONF_AUTHTYPE:
// CONFCTRL_S_CONF_AUTH_PARAM.

#endif
