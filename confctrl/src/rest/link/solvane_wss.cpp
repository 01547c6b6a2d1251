// The link manager and the client callbacks.
#include "solvane_wss.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_helper.h"
#include "solvane_settings_link.h"
#include "solvane_json_writer.h"

namespace {

// Callbacks kept while start-ups are pending; beyond this the oldest goes.
constexpr size_t kMaxKept = 256;

// Cuts src to N - 1 bytes and terminates it: with N = 4, "abcdef" becomes "abc". At most N - 1
// bytes of src are read, so a full array without a NUL is accepted, but a null pointer is not.
// Bytes of dst behind the NUL are left alone, which is why callers zero it first.
template <size_t N>
void CopyBounded(char (&dst)[N], const char *src)
{
    size_t n = strnlen(src, N - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// The link must already report linkId when this runs, because the replay looks its target up by
// that id.
void StartupStarted(uint32_t kind, uint32_t linkId) { WssLinkManager::GetInstance().ReplayKept(kind, linkId); }

void StartupFailed(uint32_t kind) { WssLinkManager::GetInstance().DropKept(kind, 0); }

}  // namespace

// The members are filled by position, so this list must follow the field order of
// WssLinkClientHooks. The first three are called by the client layer and only post to the worker;
// the last two settle what was kept during a start-up.
void solvane_InstallWssClientHooks(void)
{
    const WssLinkClientHooks hooks{webSocketDisposeMsg, webSocketCloseNotify, webSocketEstablishNotify,
                                   StartupStarted, StartupFailed};
    WssLinkSetClientHooks(&hooks);
}

// The language makes the first construction thread-safe, but m_kept is used without a lock, so the
// methods that touch it belong on the worker thread.
WssLinkManager &WssLinkManager::GetInstance()
{
    static WssLinkManager manager;
    return manager;
}

void WssLinkManager::FillMsgHeader(Json::Value &msg, const char *type, const char *action)
{
    // Zeroed with one byte to spare, so the sequence is a terminated text, and "" if the generator
    // writes nothing.
    char seq[WS_SEQUENCE_LEN + 1] = {0};
    (void)mav_websocket_gen_sequence(seq, sizeof(seq));
    // A null action or type becomes "", so all three members are present as strings after the
    // call.
    msg["action"] = action != nullptr ? action : "";
    msg["sequence"] = seq;
    msg["type"] = type != nullptr ? type : "";
}

void WssLinkManager::AddTraceServerInterface(const Json::Value &head, const Json::Value &, uint32_t)
{
    WssTraceJoinCommand(head);
}

// The parse result can be ignored, since the overload for the record checks parsed itself.
void WssLinkManager::AddTraceServerInterface(const char *text)
{
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    AddTraceServerInterface(msg);
}

void WssLinkManager::AddTraceServerInterface(const InboundMsg &msg)
{
    if (!msg.parsed) {
        CC_ERR("json parse failed");
        return;
    }
    if (!msg.hasAction) {
        CC_ERR("action is null");
        return;
    }
    // Only the root matters here: the overload called ignores its data and number arguments.
    AddTraceServerInterface(msg.root, Json::Value(), 0);
}

// Holds back a callback that came before its link knew its own id. The limit counts all kinds
// together: with 256 entries waiting, the next one pushes out the oldest, whichever link that was
// for.
void WssLinkManager::Keep(Kept &&k)
{
    if (m_kept.size() >= kMaxKept) {
        CC_WARN("too many callbacks waiting for start-up results: oldest dropped");
        // Wiped before it is removed, because popping releases the text without overwriting it.
        Discard(&m_kept.front());
        m_kept.pop_front();
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s: callback of link %u kept until its start-up result", WssLinkKindName(k.kind),
                k.linkId);
    m_kept.push_back(std::move(k));
}

void WssLinkManager::Discard(Kept *k) { solvane_WipeString(&k->text); }

// Finds the receiving link by its id; wsType matters only when no link has that id. A text for
// link 7 that comes while the link of its kind is still starting is kept, and passes through here
// again once the start-up reports 7. Without a pending start-up it is logged and dropped.
void WssLinkManager::solvane_OnWebSocketMsg(uint32_t linkId, const char *text, uint32_t wsType)
{
    if (text == nullptr) {
        return;
    }
    static const uint32_t order[] = {WSS_KIND_CONF_MANAGE, WSS_KIND_CONF_CTRL, WSS_KIND_PANTOMORPH, WSS_KIND_TTS,
                                     WSS_KIND_KVT};
    WssLink *target = nullptr;
    // An id of 0 means no link, so it must not match a link that is down.
    if (linkId != 0) {
        for (uint32_t kind : order) {
            WssLink *link = WssLinkGet(kind);
            if (link->GetLinkId() == linkId) {
                target = link;
                break;
            }
        }
    }
    if (target == nullptr) {
        WssLink *owner = WssLinkGet(wsType);
        // wsType may name a kind that has no link, hence the null test.
        if (owner != nullptr && owner->IsStartupPending() != 0) {
            Kept k{KEPT_TEXT, wsType, linkId, std::string(text), WssCloseInfo{}, WssEstablishInfo{}};
            Keep(std::move(k));
            return;
        }
        CC_ERR("cannot find valid wss, linkId: %d", linkId);
        return;
    }
    // Parsed once here; the trace, the masking and the link's readers take
    // the record.
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    AddTraceServerInterface(msg);
    // Masked only if the trace is read or logged: most texts never are.
    Track_AddTraceApiLogRawStr(1, 0, text, &WssMaskTraceRaw);
    // The link gets a pointer to a local record, which is valid only until this call returns.
    target->ProcWssMsgRecord(&msg);
}

// Acts on a close only if it names the link's current id; an older link's close must not bring
// down its successor. pcDesc must not be freed on this path, because a replayed close points it
// into a std::string.
void WssLinkManager::solvane_OnWebSocketClose(const WssCloseInfo *info)
{
    if (info == nullptr) {
        CC_ERR("errInfo is null!");
        return;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "uiCloseReason: %u", info->uiCloseReason);
    WssLink *link = WssLinkGet(info->wsType);
    if (link == nullptr) {
        return;
    }
    // Without the test for 0, a close carrying no id would match a link that is already down.
    if (info->uiWebSocketLinkId == 0 || info->uiWebSocketLinkId != link->GetLinkId()) {
        if (link->IsStartupPending() != 0) {
            // The description is copied into the entry's own text, as the caller's pointer need
            // not outlive this call.
            Kept k{KEPT_CLOSE, info->wsType, info->uiWebSocketLinkId,
                   std::string(info->pcDesc != nullptr ? info->pcDesc : ""), *info, WssEstablishInfo{}};
            // *info was copied with the caller's pointer in it; ReplayKept sets it to the kept
            // text instead.
            k.close.pcDesc = nullptr;
            Keep(std::move(k));
            return;
        }
        CC_LOG_LINK(MAV_LOG_INFO, "%s: close of link %u, current link %u: ignored", link->GetLinkName(),
                    info->uiWebSocketLinkId, link->GetLinkId());
        // The link object has moved on, but the library link of that id still has to be released.
        if (info->uiWebSocketLinkId != 0) {
            (void)link->ReleaseLibraryLink(info->uiWebSocketLinkId, 1);
        }
        return;
    }
    // The order matters: the old link is closed, a new one may be created, and only then is the id
    // read. Waiting operations are ended only if no link is current after that.
    link->CloseLinkByServer(info);
    (void)link->CheckReCreateWss(info->uiCloseReason, 0);
    // The link is gone: nothing sent on it will be answered, so what waits
    // for an answer ends now rather than at its expiry.
    if (link->GetLinkId() == 0) {
        (void)WssLink::EndOprParamsOfLink(info->wsType);
    }
}

void WssLinkManager::solvane_OnWebSocketEstablish(const WssEstablishInfo *info)
{
    if (info == nullptr) {
        return;
    }
    char requestId[WSS_REQUEST_ID_LEN] = {0};
    char addr[WSS_SERVER_ADDR_LEN] = {0};
    CopyBounded(requestId, info->requestId);
    CopyBounded(addr, info->acServerAddr);
    CC_LOG_LINK(MAV_LOG_INFO, "WSClient established. uiWebSocketLinkId: %u, requestId: %s, acServerAddr: %s",
                info->uiWebSocketLinkId, requestId, addr);
    static const uint32_t order[] = {WSS_KIND_CONF_CTRL, WSS_KIND_CONF_MANAGE, WSS_KIND_PANTOMORPH, WSS_KIND_TTS,
                                     WSS_KIND_KVT};
    if (info->uiWebSocketLinkId != 0) {
        // Only ids are compared here; info->wsType is used further down, when no link has this id.
        for (uint32_t kind : order) {
            WssLink *link = WssLinkGet(kind);
            if (link->GetLinkId() == info->uiWebSocketLinkId) {
                bool ctrl = kind == WSS_KIND_CONF_CTRL;
                // Start time and elapsed time are passed on for the control link only; the other
                // kinds get 0.
                link->EstablishSuccess(requestId, addr, ctrl ? info->startTime : 0, ctrl ? info->elapsedMs : 0);
                return;
            }
        }
    }
    WssLink *owner = WssLinkGet(info->wsType);
    if (owner == nullptr) {
        return;
    }
    // During a start-up the id may simply not be known to the link yet, so shutting it down now
    // could close the very link being started.
    if (owner->IsStartupPending() != 0) {
        Kept k{KEPT_ESTABLISH, info->wsType, info->uiWebSocketLinkId, std::string(), WssCloseInfo{}, *info};
        Keep(std::move(k));
        return;
    }
    // No link owns it: a library link nobody would ever close.
    CC_WARN("%s: established link %u has no owner, shut down", owner->GetLinkName(), info->uiWebSocketLinkId);
    if (info->uiWebSocketLinkId != 0) {
        (void)owner->ReleaseLibraryLink(info->uiWebSocketLinkId, 0);
    }
}

// Settles the kept callbacks of one kind once its start-up has given linkId. With entries for
// links 7 and 8 and a result of 8, those of 7 are wiped and those of 8 go through the normal
// handlers in the order they came. Other kinds stay untouched.
void WssLinkManager::ReplayKept(uint32_t kind, uint32_t linkId)
{
    // Matching entries are moved out before any is replayed: a handler may call Keep, which
    // changes m_kept and would upset a loop still running over it.
    std::vector<Kept> mine;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->kind != kind) {
            ++it;
            continue;
        }
        if (it->linkId == linkId) {
            mine.push_back(std::move(*it));
        } else {
            Discard(&*it);
        }
        it = m_kept.erase(it);
    }
    for (Kept &k : mine) {
        switch (k.type) {
            case KEPT_TEXT:
                solvane_OnWebSocketMsg(k.linkId, k.text.c_str(), k.kind);
                break;
            case KEPT_CLOSE:
                // An empty description is fine: k.text[0] is then the terminating NUL. The pointer
                // is cleared again afterwards because Discard wipes the text it refers to.
                k.close.pcDesc = &k.text[0];
                solvane_OnWebSocketClose(&k.close);
                k.close.pcDesc = nullptr;
                break;
            case KEPT_ESTABLISH:
                solvane_OnWebSocketEstablish(&k.establish);
                break;
        }
        Discard(&k);
    }
}

// Wipes and removes the entries of one kind except those for keepLinkId. What remains keeps its
// order, on which a later replay depends.
void WssLinkManager::DropKept(uint32_t kind, uint32_t keepLinkId)
{
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->kind == kind && it->linkId != keepLinkId) {
            Discard(&*it);
            // erase returns the next entry, so the iterator moves on in the other branch only.
            it = m_kept.erase(it);
        } else {
            ++it;
        }
    }
}

void WssLinkManager::DestroyAllWssAndSetStatus()
{
    CC_LOG_LINK(MAV_LOG_INFO, "reconnect websocket:destory wss and set status");
    WssLink *ctrl = WssLinkGet(WSS_KIND_CONF_CTRL);
    WssLink *mng = WssLinkGet(WSS_KIND_CONF_MANAGE);
    (void)ctrl->DestroyWssLink();
    (void)mng->DestroyWssLink();
    // The status is read after the destroy, so the tracker gets the new one. Number 0 stands for
    // the control link and 1 for the management link, as in solvane_QueryLinkStatus.
    track_set_websocket_link_status(0, ctrl->GetLinkStatus(), "reconnect websocket init");
    track_set_websocket_link_status(1, mng->GetLinkStatus(), "reconnect websocket init");
}

// Shuts the links down before emptying m_kept and the operation records, so anything a shutdown
// still adds to them is cleared as well. The tokens go last.
uint32_t WssLinkManager::UninitAllWss()
{
    static const uint32_t order[] = {WSS_KIND_CONF_CTRL, WSS_KIND_CONF_MANAGE, WSS_KIND_TTS, WSS_KIND_PANTOMORPH};
    for (uint32_t kind : order) {
        WssLink *link = WssLinkGet(kind);
        CC_LOG_LINK(MAV_LOG_INFO, "%s: uninit", link->GetLinkName());
        link->ShutdownForUninit(1);
    }
    // The KVT client object stays initialised; its timers and link go.
    WssLinkGet(WSS_KIND_KVT)->ShutdownForUninit(0);
    // clear() alone would free the texts without overwriting them.
    for (Kept &k : m_kept) {
        Discard(&k);
    }
    m_kept.clear();
    WssLink::ClearAllOprParams();
    // Nothing of the last user's credentials outlives the module.
    (void)solvane_CleanToken();
    return 0;
}

// ---- client callbacks: the client layer's I/O thread; copy and post only.

void webSocketDisposeMsg(const WS_LINK_INFO *link, const char *text)
{
    if (link == nullptr || text == nullptr) {
        return;
    }
    // The worker reads the text after this callback has returned, so it needs a copy of its own.
    char *copy = DRAV_StrDup(text);
    if (copy == nullptr) {
        return;
    }
    // The payload is the pointer, not the characters: sizeof(copy) is the size of a pointer. A
    // successful post hands the copy over with it.
    uint32_t ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_WEBSOCKET_MSG, link->linkId, link->wsType, 0, &copy,
                                             sizeof(copy));
    // The message was not taken, so the copy is still owned here. It may hold secrets and is
    // wiped, NUL included, before it is freed.
    if (ret != 0) {
        size_t n = std::strlen(copy);
        if (memset_s(copy, n + 1, 0, n + 1) != 0) {
            CC_ERR("secure func return err:%d", 1);
        }
        DRAV_MemFreeD(copy);
    }
}

void webSocketCloseNotify(const WS_LINK_INFO *link, uint32_t closeReason, const char *desc)
{
    if (link == nullptr) {
        return;
    }
    // Zeroed first, since CopyBounded leaves the bytes behind each NUL as they were.
    WssCloseInfo info{};
    info.uiWebSocketLinkId = link->linkId;
    info.wsType = link->wsType;
    CopyBounded(info.requestId, link->requestId);
    CopyBounded(info.acServerAddr, link->serverAddr);
    info.uiCloseReason = closeReason;
    // Duplicated for the worker; after a successful post it must not be freed here.
    info.pcDesc = desc != nullptr ? DRAV_StrDup(desc) : nullptr;
    Track_AddTraceApiLog(7, 0, "%s: webSocketCloseNotify. uiWebSocketLinkId : %u, uiCloseReason: %u, pcDesc: %s",
                         WssLinkKindName(link->wsType), link->linkId, closeReason,
                         desc != nullptr ? desc : "");
    // Link id and kind travel inside info, so the three message parameters stay 0, unlike those of
    // a text message.
    if (CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_WEBSOCKET_CLOSE_MSG, 0, 0, 0, &info, sizeof(info)) != 0) {
        DRAV_MemFreeD(info.pcDesc);
    }
}

void webSocketEstablishNotify(const WS_LINK_INFO *link)
{
    if (link == nullptr) {
        return;
    }
    // Holds only values and arrays, no pointers to heap memory, so a post leaves nothing to free.
    WssEstablishInfo info{};
    info.uiWebSocketLinkId = link->linkId;
    info.wsType = link->wsType;
    CopyBounded(info.requestId, link->requestId);
    CopyBounded(info.acServerAddr, link->serverAddr);
    info.startTime = link->startTime;
    info.elapsedMs = link->elapsedMs;
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_WEBSOCKET_ESTABLISH_MSG, 0, 0, 0, &info, sizeof(info));
}

uint32_t solvane_CleanToken(void)
{
    CC_INFO("clean token and server addr");
    // The stored tokens go too: a cleaned module must not authenticate any
    // later request with the old user's credentials.
    solvane_WipeStoredTokens();
    // Only the control and management links have their server parameters cleared here; the other
    // kinds are not touched.
    WssLinkGet(WSS_KIND_CONF_CTRL)->ClearServerParam();
    WssLinkGet(WSS_KIND_CONF_MANAGE)->ClearServerParam();
    return CONFCTRL_OK;
}

int32_t solvane_QueryLinkStatus(uint32_t which)
{
    // Any value other than 0 selects the management link.
    WssLink *link = WssLinkGet(which == 0 ? WSS_KIND_CONF_CTRL : WSS_KIND_CONF_MANAGE);
    return static_cast<int32_t>(link->GetLinkStatus());
}
