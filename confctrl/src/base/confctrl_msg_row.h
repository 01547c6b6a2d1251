/* The format of one row of the worker's message table. Areas that own the
 * handlers of a group of messages give their rows in it; the table itself
 * sits at the top. */
#ifndef CONFCTRL_MSG_ROW_H
#define CONFCTRL_MSG_ROW_H

#include <stdint.h>

/* A request handler: the message's three parameters, its body (null when the
 * body length is 0) and the body length. 0 is success, else a module code. */
typedef uint32_t (*ConfCtrlMsgHandler)(uint32_t param1, uint32_t param2, uint32_t param3, void *body,
                                       uint32_t bodyLen);
/* Frees the heap blocks the sender copied into the body (and clears their
 * pointers). Must be safe on a body shorter than its record. */
typedef void (*ConfCtrlMsgRelease)(void *body, uint32_t bodyLen);

/* Row flags. */
enum ConfCtrlMsgFlag : uint32_t {
    CC_MSG_BODY = 1u << 0,     /* B: a null (or too short) body gives 414100002, no handler call */
    CC_MSG_NULL_EVT = 1u << 1, /* B failure also posts the failure event with 414100002 */
    CC_MSG_SYNC = 1u << 2,     /* reached through a synchronous send */
};

/* How a failure event (E) is built from (p1, p2, result, body).
 * "word" bodies are one 4-byte value. */
enum ConfCtrlEvtOrder : uint8_t {
    CC_EVT_NONE = 0,
    CC_EVT_P1_RES,           /* (p1, result) */
    CC_EVT_P1_RES_TEXT,      /* (p1, result, the body text with its NUL) */
    CC_EVT_P1_RES_FIRSTWORD, /* (p1, result, the body's first word) */
    CC_EVT_P1_RES_P2,        /* (p1, result, p2 as a word) */
    CC_EVT_P1_RES_P2IS1,     /* (p1, result, 1 when p2 is 1 else 0, as a word) */
    CC_EVT_P1_RES_BODY,      /* (p1, result, the whole body) */
    CC_EVT_RES_P2,           /* (result, p2) */
    CC_EVT_RES_LASTWORD,     /* (result, the body's last word) */
    CC_EVT_RES_ZERO,         /* (result, 0) */
    CC_EVT_LOCK_SHARE,       /* (p1, result, p2 as a word) under the extended id when the body byte is set */
    CC_EVT_CHAT_RESULT,      /* (p1, result, the chat result record of the request) */
    CC_EVT_FLAG_RES,         /* (1, result) when p2 is set, else (0, result) under evtAltId */
    CC_EVT_P1_RES_IF_P2,     /* (p1, result) when p2 is set; none for p2 0 (a cancel has no event) */
    CC_EVT_P1_RES_P2_IF_P2,  /* (p1, result, p2 as a word) when p2 is set; none for p2 0 */
    CC_EVT_P1_RES_P3_IF_P3,  /* (p1, result, p3 as a word) when p3 is set; none for p3 0 */
    CC_EVT_P1_RES_P3_ALT,    /* (p1, result), under evtAltId when p3 is set */
    CC_EVT_ZERO_RES_IF_P1,   /* (0 "no handle", result) when p1 is set; none for p1 0 (a refusal has no event) */
    CC_EVT_PRE_LEAVE,        /* (0, 0, the pre-leave result record holding result) */
    CC_EVT_JOIN_LAN,         /* (p1, the request's operateType, the channel result record holding result) */
    CC_EVT_REFRESH_SIG,      /* p2 1 (the floor): (p1, result) under evtAltId; else (p3, 0, the signature
                              * result record holding result) */
};

/* One row of the table.
 *   msgType   the SOLVANE_E_MSG_TYPE_* value (the row's index in the lookup)
 *   name      "SOLVANE_E_MSG_TYPE_<name>", for traces
 *   handler   the request handler; null: the type is logged and dropped
 *             (CREATE_CONF_HANDLE goes to the synchronous road instead)
 *   flags     ConfCtrlMsgFlag bits
 *   minLen    smallest body length the handler may read as its record
 *             (0: any length); a shorter body is a B failure
 *   evtId     E: the request's result event, posted when the handler
 *             fails (throws included) unless the handler posted evtId or
 *             evtAltId itself: a handler that ends its request on its own
 *             simply posts the event, whatever it returns (0: no event)
 *   evtAltId  the second event id: the extended id of CC_EVT_LOCK_SHARE,
 *             the cancel id of CC_EVT_FLAG_RES, the p3
 *             id of CC_EVT_P1_RES_P3_ALT; with the other orders an id
 *             the handler may end the request with instead (0: none)
 *   evtOrder  E: how the event's parameters and body are built
 *   release   frees the body's heap copies after the call, whatever the
 *             result (null: nothing to free) */
typedef struct {
    uint32_t msgType;
    const char *name;
    ConfCtrlMsgHandler handler;
    uint32_t flags;
    uint32_t minLen;
    uint32_t evtId;
    uint32_t evtAltId;
    uint8_t evtOrder;
    ConfCtrlMsgRelease release;
} ConfCtrlMsgMapEntry;

#endif
