/* Breakout pushes (rules with sub-conferences and attendees, the attendees
 * of all sub-conferences, changes of the sub-conference set and of the
 * assignment) and the breakout commands the chair or an attendee sends to
 * this client. Each becomes one event; nothing is kept. Worker thread only. */
#ifndef SOLVANE_BREAKOUT_NOTIFY_H
#define SOLVANE_BREAKOUT_NOTIFY_H

#include <json/json.h>

#include "solvane_conf_basic.h"

void solvane_OnRecvBreakoutSettingNotify(ConfBasic *record, Json::Value *msg);            /* 1219 */
void solvane_OnRecvAllBreakoutConfAttendeesNotify(ConfBasic *record, Json::Value *msg);   /* 1220 */
void solvane_OnRecvDynamicBreakoutSubConfsNotify(ConfBasic *record, Json::Value *msg);    /* 1221 */
void solvane_OnRecvDynamicBreakoutConfAttendeesNotify(ConfBasic *record, Json::Value *msg); /* 1222 */

/* "LocalControl" commands, given the command's data object. */
void solvane_OnRecvMoveBreakoutConfAttendeeNotify(ConfBasic *record, const Json::Value *data); /* 1224 */
void solvane_OnRecvAskHelpNotify(ConfBasic *record, const Json::Value *data);                  /* 1225 */
void solvane_OnRecvAnswerHelpNotify(ConfBasic *record, const Json::Value *data);               /* 1226 */

#endif
