/* The WebSocket link: its transport (WssLinkTransport) and the protocol on
 * it, what every link kind shares: sending a command and keeping it pending
 * until its answer, the trace of what is sent, and where received texts go.
 * The link classes of each kind derive from WssLink and register their
 * instance with WssLinkRegister before the first message reaches the
 * worker; until then each kind answers with a base object of its own.
 * Worker thread only. */
#ifndef WSS_LINK_H
#define WSS_LINK_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "solvane_inbound.h"
#include "wss_link_transport.h"
#include "wss_opr_type.h"
#include "wss_pending_opr.h"

class WssLink : public WssLinkTransport {
public:
    WssLink(uint32_t kind, const char *urlPath) : WssLinkTransport(kind, urlPath) {}

    /* A received text (worker thread; valid during the call). */
    virtual void ProcWssMsg(const char *text);
    /* The same text parsed once by the link manager; the base hands the
     * text to ProcWssMsg. */
    virtual void ProcWssMsgRecord(InboundMsg *msg);

    /* ---- sending (wss_link_send.cpp) */
    /* Keeps op under head["sequence"], then sends. The record (and its chat
     * block, whose ownership passes to the table) stays also when the link
     * is down. 0, or 414100002 when the head has no sequence or one is
     * already pending under it (the chat block is freed then). */
    uint32_t SendOprMsg(Json::Value &head, const Json::Value &data, const OprParam *op, bool delayIfDown);
    /* The client layer's result of the send (0 also when delayIfDown kept
     * the message for the establishment). */
    uint32_t SendWssData(Json::Value &head, const Json::Value &data, bool delayIfDown);
    uint32_t SendWssData(const char *text);

    /* ---- the pending operations of every link (WssLinkPendingOprs) */
    /* 0 stored; 414100002 when a record is pending under that sequence (the
     * new one is not stored and its chat block is freed). */
    static uint32_t saveOprType(const char *sequence, const OprParam *op);
    /* 1 and *out (which then owns the chat block) when found, else 0. */
    static uint32_t FindOprParamAndErase(const std::string &sequence, OprParam *out);
    static void removeOprType(uint32_t uiHandle, uint32_t oprType);
    /* Drops, unreported, every pending record of that handle and type whose
     * uiParam2 names the worker message answers (what a re-send supersedes);
     * the number dropped. */
    static size_t removeOprTypeAnswering(uint32_t uiHandle, uint32_t oprType, uint32_t answers);
    static uint32_t HasPendingOprType(uint32_t uiHandle, uint32_t oprType);
    /* Removes the pending records of every conference, management ones
     * excepted. */
    static void ClearConfOprParams();
    /* The same for one handle's records (anyHandle: every handle's); the
     * number removed. */
    static size_t ClearConfOprParamsOf(uint32_t uiHandle, bool anyHandle = false);
    static void DetectMessageTimeoutProc();
    static void SetFailedRetryExpiryHandler(FailedRetryExpiryHandler handler);
    /* A link of this kind was lost: what was pending on it can no longer be
     * answered and ends at once, each record as its expiry would end it;
     * the commands its establishment sends again are kept. The number
     * ended. */
    static size_t EndOprParamsOfLink(uint32_t kind);
    /* Shut-down: every pending record ends as its expiry would (its result
     * message is posted to the worker). The number ended. */
    static size_t EndAllOprParams();
    static size_t PendingOprCount();
    /* Frees every pending record and stops the tick (shut-down, tests). */
    static void ClearAllOprParams();
};

/* The pending-operation tables of the links, one per kind. */
WssPendingOprs &WssLinkPendingOprs();

/* True for the conference-management operation types (booking, query,
 * cancel and their kin), which survive the end of a conference. */
bool solvane_IsConfMngOprType(uint32_t oprType);

/* The link object of a kind (never null for kinds 0 to 4; null otherwise). */
WssLink *WssLinkGet(uint32_t kind);
/* Installs the link class's instance for its kind (null: the base object
 * again). Call before links of that kind are used. */
void WssLinkRegister(uint32_t kind, WssLink *link);

/* Where each kind's received texts go (link id, text); set by the wiring
 * file, null drops them. Links without a class of their own (the
 * management link) hand their texts to it too. */
typedef void (*AuxLinkTextHandler)(uint32_t linkId, const char *text);
void solvane_SetAuxLinkTextHandler(uint32_t kind, AuxLinkTextHandler handler);
/* The reader of a kind's texts (null: none). */
AuxLinkTextHandler solvane_GetAuxLinkTextHandler(uint32_t kind);

#endif
