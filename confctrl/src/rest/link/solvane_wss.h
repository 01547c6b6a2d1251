/* The link manager: the head of every outbound command, the routing of what
 * the WebSocket client reports (text, close, establish) to the link it
 * belongs to, and the group operations on the links. Worker thread only,
 * except the three client callbacks, which copy and post. */
#ifndef SOLVANE_WSS_H
#define SOLVANE_WSS_H

#include <stdint.h>

#include <deque>
#include <string>

#include <json/json.h>

#include "mav_websocket.h"
#include "solvane_inbound.h"
#include "wss_link.h"
#include "wss_link_trace.h"

class WssLinkManager {
public:
    static WssLinkManager &GetInstance();

    /* msg["action"] = action, msg["sequence"] = a new sequence, msg["type"]. */
    static void FillMsgHeader(Json::Value &msg, const char *type, const char *action);

    /* A received text for the link with that id. A text of a link whose
     * start-up result has not been handled yet (wsType names its kind) is
     * kept and handed over once it is. */
    void solvane_OnWebSocketMsg(uint32_t linkId, const char *text, uint32_t wsType = WSS_KIND_COUNT);
    /* A close, for the link of its kind only when the link ids match (a late
     * close of an old link changes nothing). */
    void solvane_OnWebSocketClose(const WssCloseInfo *info);
    void solvane_OnWebSocketEstablish(const WssEstablishInfo *info);

    /* Event 1271 for an outbound or inbound join-type command. */
    void AddTraceServerInterface(const Json::Value &head, const Json::Value &data, uint32_t flag);
    void AddTraceServerInterface(const char *text);
    /* The same for a received text already parsed. */
    void AddTraceServerInterface(const InboundMsg &msg);

    static uint32_t GetOprTypeByName(const std::string &name) { return WssGetOprTypeByName(name); }
    static std::string GetOprNameByType(uint32_t type) { return WssGetOprNameByType(type); }

    void DestroyAllWssAndSetStatus();
    /* UNINIT_WEBSOCKET: shuts every link down, frees the pending operations,
     * wipes the stored user token and JWT. Returns 0. */
    uint32_t UninitAllWss();

    /* Start-up result of `kind` handled with linkId: kept callbacks of that
     * link are handled now, those of other links of the kind dropped. */
    void ReplayKept(uint32_t kind, uint32_t linkId);
    /* Drops kept callbacks of the kind except those of keepLinkId. */
    void DropKept(uint32_t kind, uint32_t keepLinkId);
    size_t KeptCount() const { return m_kept.size(); }

private:
    enum KeptType : uint32_t { KEPT_TEXT, KEPT_CLOSE, KEPT_ESTABLISH };
    struct Kept {
        KeptType type;
        uint32_t kind;
        uint32_t linkId;
        std::string text; /* received text, or the close description */
        WssCloseInfo close;
        WssEstablishInfo establish;
    };
    void Keep(Kept &&k);
    static void Discard(Kept *k);

    std::deque<Kept> m_kept;
};

/* CLEAN_TOKEN: wipes the stored user token and JWT and makes the control and
 * management links forget their servers and tokens. Returns 0. */
uint32_t solvane_CleanToken(void);

/* Hands the links the client callbacks below and the start-up reports of the
 * manager; the wiring calls it before any link is created. */
void solvane_InstallWssClientHooks(void);

/* The client callbacks handed over in every creation record. */
void webSocketDisposeMsg(const WS_LINK_INFO *link, const char *text);
void webSocketCloseNotify(const WS_LINK_INFO *link, uint32_t closeReason, const char *desc);
void webSocketEstablishNotify(const WS_LINK_INFO *link);

/* The application's direct status query of a link (0 control, else
 * management), on its own thread; installed by the wiring file. */
int32_t solvane_QueryLinkStatus(uint32_t which);

#endif
