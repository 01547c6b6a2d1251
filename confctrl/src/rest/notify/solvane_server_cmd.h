/* Commands the chair or the server sends to this client ("LocalControl"):
 * checked against the conference record, then carried out by the handler
 * of their command word. Worker thread only. */
#ifndef SOLVANE_SERVER_CMD_H
#define SOLVANE_SERVER_CMD_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"
#include "solvane_inbound.h"

/* What a command must name before it is obeyed. */
enum ServerCmdCheck : uint32_t {
    /* this conference and this participant (or "allParticipant") */
    SERVER_CMD_CHECK_FULL = 0,
    /* this conference; a participant id, when given, is this client's */
    SERVER_CMD_CHECK_TARGET,
    /* this conference; its participant ids name someone else */
    SERVER_CMD_CHECK_CONF,
    /* an invitation: its own conference id, and this conference for the
     * inviter's hang-up */
    SERVER_CMD_CHECK_INVITE,
    /* as SERVER_CMD_CHECK_TARGET, the conference id in any letter case */
    SERVER_CMD_CHECK_TARGET_ANYCASE,
};

/* A command handler: the record bound to the link, the message and its
 * parsed data object. */
typedef void (*ServerCmdHandler)(ConfBasic *record, const InboundMsg *msg, const Json::Value &data);

/* One row of the command table. Columns: command word (exact), check, handler
 * (null: accepted and ignored, logged). First match wins. */
struct ServerCmdEntry {
    const char *word;
    ServerCmdCheck check;
    ServerCmdHandler handler;
};

/* 0 to obey the command, 1 to drop it (logged). A word not in the table is
 * checked as SERVER_CMD_CHECK_FULL. */
uint32_t solvane_CheckCmd(const ConfBasic *record, const InboundMsg *msg);

/* Row "LocalControl" of the router. Without a record only invitations are
 * read. */
void solvane_OnRecvConfCtrlCmd(ConfBasic *record, InboundMsg *msg);

#endif
