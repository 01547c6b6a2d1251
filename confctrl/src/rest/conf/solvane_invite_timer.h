/* The answer timer of a taken invitation, kept in its conference record:
 * stopped by the join, a refusal, a time-out or a later invitation. Worker
 * thread only. */
#ifndef SOLVANE_INVITE_TIMER_H
#define SOLVANE_INVITE_TIMER_H

#include "solvane_conf_basic.h"

/* Stops and frees the record's answer timer, if any. */
void confCtrlStopCmsInviteJoinTimer(ConfBasic *record);

#endif
