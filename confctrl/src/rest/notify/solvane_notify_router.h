/* The router of every text received on the conference-control link while a
 * conference record is bound to it: one parse, the handler of the first row
 * of the action table whose "action" matches. Worker thread only. */
#ifndef SOLVANE_NOTIFY_ROUTER_H
#define SOLVANE_NOTIFY_ROUTER_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"
#include "solvane_inbound.h"

/* A push or reply handler: the record bound to the link (never null) and the
 * parsed message, valid during the call only. */
typedef void (*ConfCtrlNotifyHandler)(ConfBasic *record, InboundMsg *msg);

struct ConfCtrlNotifyActionEntry {
    const char *action;
    ConfCtrlNotifyHandler handler;
    // The handler also takes texts that arrive while no conference is bound
    // to the control link (it is then given a null record).
    bool unbound = false;
};

#define CONFCTRL_NOTIFY_ACTION_ROWS 43u

extern const ConfCtrlNotifyActionEntry g_notifyActionTable[CONFCTRL_NOTIFY_ACTION_ROWS];

/* The heartbeat push handler (given the parsed push), registered by its
 * owner; null: such pushes are logged and dropped. */
typedef void (*ConfCtrlHeartBeatNotifyHandler)(const InboundMsg *msg);
void solvane_SetHeartBeatNotifyHandler(ConfCtrlHeartBeatNotifyHandler handler);

/* Entry of the conference-control link for each received text (owned by
 * the caller): parses it and routes the record. */
void solvane_OnWebSocketMsgIncrement(ConfBasic *record, const char *text);
/* The same for a text the link has parsed. */
void solvane_OnWebSocketMsgRecord(ConfBasic *record, InboundMsg *msg);
/* The two trace lines of a message (msgID and sequence). */
void solvane_OnWebSocketMsgIncrementCheckAndPrintParams(const Json::Value *msg);

#endif
