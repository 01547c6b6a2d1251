/* Replies on the conference-control link ("ConfControl", "LocalNotify"):
 * the pending operation found by "sequence" and removed, the result code,
 * and the hand-over to the command's answer handler or to the result table.
 * Worker thread only. */
#ifndef SOLVANE_CTRL_REPLY_H
#define SOLVANE_CTRL_REPLY_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "solvane_conf_basic.h"
#include "solvane_inbound.h"
#include "wss_opr_type.h"

/* Failed confirmations after which a state report is taken as applied. */
#define CTRL_REPLY_MAX_RETRY_FAILURES 5u

/* What an answer handler is given. data is the reply's "data" text parsed
 * (null when the reply had none, then code is an error, or when it was no
 * JSON). */
struct CtrlReply {
    ConfBasic *record;
    const InboundMsg *msg;
    OprParam *op; /* the removed operation; a handler may take op->pChatBody */
    uint32_t code;
    const std::string *returnDesc;
    const Json::Value *data;
    const std::string *word;
    const std::string *sequence;
};

/* An answer handler: true when it reported the reply itself; false hands the
 * reply to the result table. */
typedef bool (*CtrlReplyHandler)(const CtrlReply *reply);

/* One row of a reply table. Columns: command word (exact), handler (null:
 * the reply goes to the result table), whether the handler reads a reply
 * whose conference record is gone (false when left out: such a reply goes to
 * the result table). */
struct CtrlReplyEntry {
    const char *word;
    CtrlReplyHandler handler;
    bool unbound = false;
};

/* Reads "returnCode" and "returnDesc" of a reply's parsed data: 0 with the
 * mapped code and the text, or 414100026 (both untouched) when it is no JSON
 * object. */
uint32_t solvane_ReadOprResultParsed(const Json::Value &data, uint32_t *code, std::string *desc);

void solvane_OnRecvConfCtrlInfo(ConfBasic *record, const Json::Value *msg);
void solvane_OnRecvLocalNotify(ConfBasic *record, const Json::Value *msg);
/* The same for a text the link has parsed. A null record (the reply came
 * while no conference is bound to the link) ends the command with the
 * conference its pending record names, when that is still there. */
void solvane_OnRecvConfCtrlMsg(ConfBasic *record, const InboundMsg *msg);
/* A "ConfControl" reply while no conference is bound to the link: ends its
 * pending command as above. True when the command's conference record was
 * there to take it. */
bool solvane_OnRecvConfCtrlUnbound(const InboundMsg *msg);
void solvane_OnRecvLocalNotifyMsg(ConfBasic *record, const InboundMsg *msg);
/* Confirm-and-retry check of the own camera (22) and mute (30, 31) state
 * reports. */
/* An own camera, mute or mute report that got no answer goes through the
 * same confirm-and-retry check as a failed reply (414100003). */
void solvane_OnFailedRetryExpired(const OprParam *op);
/* The START_SIMPLE_CONF answer belongs to the conference creation (the
 * management side); the wiring file installs its handler (null: the reply
 * goes to the result table). */
typedef void (*CtrlAnswerHandler)(ConfBasic *record, const OprParam *op, uint32_t code,
                                  const std::string &returnDesc, const Json::Value &data);
void solvane_SetStartSimpleConfAnswer(CtrlAnswerHandler handler);
void solvane_OnRecvConfCtrlInfoFailedReTry(ConfBasic *record, const OprParam *op, uint32_t code,
                                           const std::string &returnDesc, const std::string &word,
                                           const std::string &sequence);

#endif
