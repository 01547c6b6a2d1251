/* Interpretation pushes: the language channels that have a room and a
 * working interpreter now, and the interpreter groups of the conference.
 * Worker thread only. */
#ifndef SOLVANE_INTERPRET_NOTIFY_H
#define SOLVANE_INTERPRET_NOTIFY_H

#include <json/json.h>

#include "confctrl_types_conf_status.h"
#include "solvane_conf_basic.h"

/* "DynamicLanguageInfoNotify": event 1234. */
void solvane_OnRecvDynamicLanguageInfoNotify(ConfBasic *record, Json::Value *msg);
/* "InterpreterGroupNotify": the groups kept in the status record (a full
 * list replaces them, any other message appends), event 1287 with a copy. */
void solvane_OnRecvInterpreterGroupNotify(ConfBasic *record, Json::Value *msg);
/* Frees the interpreters of every kept group (the record store frees the
 * group block itself). */
void solvane_ReleaseInterpreterGroups(CONFCTRL_S_CONF_STATUS *status);

#endif
