/* Pushes about the account, its corporation and the device that arrive on
 * the management link: each becomes an event, a region fault goes to the
 * control link. Keeps no state. Worker thread only. */
#ifndef SOLVANE_USER_MSG_NOTIFY_H
#define SOLVANE_USER_MSG_NOTIFY_H

#include <stdint.h>

#include "solvane_inbound.h"

#include <json/json.h>

/* Every text of the management link; what is no account push is logged. */
void solvane_OnWebSocketUserMsgNotify(const char *text);
/* The management link's account notices, as its reader hands them over. */
void solvane_OnMngLinkUserMsg(InboundMsg *msg);
/* Messaging-platform pushes ("ZUN_" actions with a "sub_event"). */
void solvane_OnZUNMsgNotify(const Json::Value &msg);

#endif
