// The protocol part of the links that is not sending: the link objects of
// each kind, the pending-operation tables, where received texts go.
#include "wss_link.h"

#include <atomic>
#include <cstring>

#include "confctrl_log.h"

namespace {

// URL paths of the base objects; the link classes set their own.
constexpr const char *kDefaultPaths[WSS_KIND_COUNT] = {
    "/v1/usg/wss/websocket", "/v1/mmc/control/websocket/conn?callCaps=1", "", "", "",
};

// Static storage starts these out null, so a kind answers with its default link until a class
// registers its own, and does so again once null is registered.
std::atomic<WssLink *> g_registered[WSS_KIND_COUNT];

// The kind is used as an index without a check, so the caller has to test the range first. The
// entries must stay in kind order, since links[kind] has to be the object built with that kind.
WssLink *DefaultLink(uint32_t kind)
{
    // All five are built together, on the first lookup of a kind that has no registered link, and
    // live until the process ends.
    static WssLink links[WSS_KIND_COUNT] = {
        {WSS_KIND_CONF_MANAGE, kDefaultPaths[0]}, {WSS_KIND_CONF_CTRL, kDefaultPaths[1]},
        {WSS_KIND_PANTOMORPH, kDefaultPaths[2]},  {WSS_KIND_TTS, kDefaultPaths[3]},
        {WSS_KIND_KVT, kDefaultPaths[4]},
    };
    return &links[kind];
}

std::atomic<AuxLinkTextHandler> g_textHandlers[WSS_KIND_COUNT];

}  // namespace

WssLink *WssLinkGet(uint32_t kind)
{
    if (kind >= WSS_KIND_COUNT) {
        return nullptr;
    }
    // The acquire pairs with the release in WssLinkRegister: whoever sees the new pointer also
    // sees everything written to the object before it was registered.
    WssLink *link = g_registered[kind].load(std::memory_order_acquire);
    return link != nullptr ? link : DefaultLink(kind);
}

// Only the pointer is stored and nothing here deletes it, so a registered object must outlive
// every lookup of its kind. A kind out of range is ignored without a report.
void WssLinkRegister(uint32_t kind, WssLink *link)
{
    if (kind < WSS_KIND_COUNT) {
        g_registered[kind].store(link, std::memory_order_release);
    }
}

void solvane_SetAuxLinkTextHandler(uint32_t kind, AuxLinkTextHandler handler)
{
    if (kind < WSS_KIND_COUNT) {
        g_textHandlers[kind].store(handler, std::memory_order_release);
    }
}

AuxLinkTextHandler solvane_GetAuxLinkTextHandler(uint32_t kind)
{
    return kind < WSS_KIND_COUNT ? g_textHandlers[kind].load(std::memory_order_acquire) : nullptr;
}

void WssLink::ProcWssMsg(const char *text)
{
    // The reader is looked up for each text, so a change takes effect with the next one. Without a
    // reader only the length is logged, not the content.
    AuxLinkTextHandler reader = solvane_GetAuxLinkTextHandler(m_linkType);
    if (reader != nullptr && text != nullptr) {
        reader(m_subWssInfo.uiWebSocketLinkId, text);
        return;
    }
    CC_DBG("%s: text of %zu bytes", GetLinkName(), text != nullptr ? std::strlen(text) : static_cast<size_t>(0));
}

// The call is virtual, so a class that overrides only ProcWssMsg still gets the texts that arrive
// as records. A null message goes on as a null text.
void WssLink::ProcWssMsgRecord(InboundMsg *msg) { ProcWssMsg(msg != nullptr ? msg->text : nullptr); }

// ---- the pending operations

WssPendingOprs &WssLinkPendingOprs()
{
    // Tables by kind, not by object: a link class registered later finds
    // what its kind had pending.
    static WssPendingOprs oprs;
    return oprs;
}

bool solvane_IsConfMngOprType(uint32_t t) { return WssOprIsConfMng(t); }

uint32_t WssLink::saveOprType(const char *sequence, const OprParam *op)
{
    return WssLinkPendingOprs().Save(sequence, op);
}

uint32_t WssLink::FindOprParamAndErase(const std::string &sequence, OprParam *out)
{
    return WssLinkPendingOprs().FindAndErase(sequence, out);
}

void WssLink::removeOprType(uint32_t uiHandle, uint32_t oprType) { WssLinkPendingOprs().Remove(uiHandle, oprType); }

size_t WssLink::removeOprTypeAnswering(uint32_t uiHandle, uint32_t oprType, uint32_t answers)
{
    return WssLinkPendingOprs().RemoveAnswering(uiHandle, oprType, answers);
}

uint32_t WssLink::HasPendingOprType(uint32_t uiHandle, uint32_t oprType)
{
    return WssLinkPendingOprs().Has(uiHandle, oprType);
}

// With the flag true the records of every handle match, so the 0 selects nothing.
void WssLink::ClearConfOprParams() { (void)WssLinkPendingOprs().ClearConf(0, true); }

size_t WssLink::ClearConfOprParamsOf(uint32_t uiHandle, bool anyHandle)
{
    return WssLinkPendingOprs().ClearConf(uiHandle, anyHandle);
}

void WssLink::DetectMessageTimeoutProc() { WssLinkPendingOprs().Tick(); }

void WssLink::SetFailedRetryExpiryHandler(FailedRetryExpiryHandler handler)
{
    WssLinkPendingOprs().SetFailedRetryExpiryHandler(handler);
}

size_t WssLink::EndOprParamsOfLink(uint32_t kind) { return WssLinkPendingOprs().EndOfLink(kind); }

size_t WssLink::EndAllOprParams() { return WssLinkPendingOprs().EndAll(); }

size_t WssLink::PendingOprCount() { return WssLinkPendingOprs().Count(); }

void WssLink::ClearAllOprParams() { WssLinkPendingOprs().ClearAll(); }
