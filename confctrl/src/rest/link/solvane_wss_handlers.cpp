// Worker handlers of the link messages. Each checks its body against the
// record it reads, then calls into the link manager or the link.
#include "solvane_wss_handlers.h"

#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_basic.h"
#include "solvane_wss.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"

namespace {

uint32_t RetryTimeout(void *body, uint32_t isNoRsp)
{
    WssLinkTimerParam param;
    std::memcpy(&param, body, sizeof(param));
    param.requestId[sizeof(param.requestId) - 1] = '\0';
    param.acServerAddr[sizeof(param.acServerAddr) - 1] = '\0';
    CC_LOG_LINK(MAV_LOG_INFO, "wssType: %d, serverAddr: %s", param.wsType, param.acServerAddr);
    WssLink *link = WssLinkGet(param.wsType);
    if (link == nullptr) {
        return 0;
    }
    // A control link that never answered: its address is marked failed.
    auto *ctrl = dynamic_cast<WssLinkConfCtrl *>(link);
    if (isNoRsp != 0 && ctrl != nullptr && param.createSn == link->GetCreateSn() &&
        link->GetLinkStatus() != WEBSOCKET_STATUS_SUCCESS) {
        ctrl->SetUrlFailedFlag(param.acServerAddr, 1);
    }
    link->ProcRetryTimeout(&param, isNoRsp);
    return 0;
}

// Rounds of ending pending operations at shut-down (UNINIT_WEBSOCKET's p1
// counts them; the application's send carries 0).
constexpr uint32_t kUninitEndRounds = 3;

}  // namespace

uint32_t ProcRecreateWebsocket(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    WssCreateRequest req{};
    if (body != nullptr && bodyLen >= sizeof(WssCreateRequest)) {
        std::memcpy(&req, body, sizeof(req));
        req.requestId[sizeof(req.requestId) - 1] = '\0';
    } else {
        req.isRetry = 1;
        req.reason = WSS_REASON_WORKER;
        req.wsType = p1;
    }
    WssLink *link = WssLinkGet(p1);
    if (link == nullptr) {
        return 0;
    }
    return p1 == WSS_KIND_CONF_CTRL ? link->PreCreateWssLink(&req) : link->CreateWssLink(&req);
}

uint32_t ProcDestroyWebsocket(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    uint32_t ret = 0;
    if (p2 != 0) {
        ret = WssLinkGet(WSS_KIND_CONF_MANAGE)->DestroyWssLink();
    }
    if (p1 != 0) {
        WssLink *link = WssLinkGet(WSS_KIND_CONF_CTRL);
        ret = link->DestroyWssLink();
        if (auto *ctrl = dynamic_cast<WssLinkConfCtrl *>(link)) {
            ctrl->ClearBackupUrlMap();
        }
    }
    return ret;
}

uint32_t ProcUninitWebsocket(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    // Every pending operation ends in its own result before the module goes:
    // ended now as its expiry would, its result message reaches the worker
    // next, while the conference it names still exists; the rest of the
    // shut-down follows it from the queue (before the queue closes). A
    // result may send again (a subscription retry): a few rounds, no more.
    if (p1 < kUninitEndRounds && WssLink::EndAllOprParams() != 0 &&
        CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_UNINIT_WEBSOCKET, p1 + 1, 0, 0, nullptr, 0) == 0) {
        return 0;
    }
    // The conference ends with the module: its record and every timer it
    // owns (heartbeat, token refresh, ...) go before the queues do, or they
    // would keep posting into the next init.
    (void)solvane_DestroryAllConfBasics();
    return WssLinkManager::GetInstance().UninitAllWss();
}

uint32_t ProcWebsocketMsg(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t)
{
    char *text = nullptr;
    std::memcpy(&text, body, sizeof(text));
    if (text == nullptr) {
        return 0;
    }
    WssLinkManager::GetInstance().solvane_OnWebSocketMsg(p1, text, p2);
    return 0;
}

void ReleaseWebsocketMsgText(void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(char *)) {
        return;
    }
    char *text = nullptr;
    std::memcpy(&text, body, sizeof(text));
    if (text != nullptr) {
        size_t n = std::strlen(text);
        (void)memset_s(text, n + 1, 0, n + 1);
        DRAV_MemFreeD(text);
        std::memset(body, 0, sizeof(text));
    }
}

uint32_t ProcWebsocketCloseMsg(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    WssCloseInfo *info = static_cast<WssCloseInfo *>(body);
    info->requestId[sizeof(info->requestId) - 1] = '\0';
    info->acServerAddr[sizeof(info->acServerAddr) - 1] = '\0';
    WssLinkManager::GetInstance().solvane_OnWebSocketClose(info);
    DRAV_MemFreeD(info->pcDesc);
    info->pcDesc = nullptr;
    return 0;
}

uint32_t ProcConfOprTimeout(uint32_t, uint32_t, uint32_t, void *, uint32_t)
{
    WssLink::DetectMessageTimeoutProc();
    return 0;
}

uint32_t ProcWebsocketEstablish(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    WssEstablishInfo *info = static_cast<WssEstablishInfo *>(body);
    info->requestId[sizeof(info->requestId) - 1] = '\0';
    info->acServerAddr[sizeof(info->acServerAddr) - 1] = '\0';
    WssLinkManager::GetInstance().solvane_OnWebSocketEstablish(info);
    return 0;
}

uint32_t ProcWssLinkNoRsp(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return RetryTimeout(body, 1);
}

uint32_t ProcWssLinkRsp(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return RetryTimeout(body, 0);
}

uint32_t ProcWssRecreateProc(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen)
{
    WssCreateRequest req{};
    if (body != nullptr && bodyLen >= sizeof(WssCreateRequest)) {
        std::memcpy(&req, body, sizeof(req));
        req.requestId[sizeof(req.requestId) - 1] = '\0';
    } else {
        req.isRetry = p2;
        req.isForce = p3;
        req.reason = WSS_REASON_WORKER;
        req.wsType = static_cast<uint32_t>(-1);
    }
    WssLink *link = WssLinkGet(p1);
    if (link == nullptr) {
        return 0;
    }
    // Covers the KVT link's own test as well: creating, connecting or up
    // links are left alone.
    if (link->CanReCreateWss() != 0) {
        (void)link->CreateWssLink(&req);
    }
    return 0;
}

namespace {

constexpr uint32_t kStartupErrorValue = 1003;

}  // namespace

uint32_t ProcHandleWssResult(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t)
{
    WssStartupResult *res = static_cast<WssStartupResult *>(body);
    WssLink *link = WssLinkGet(p1);
    if (link == nullptr) {
        return 0;
    }
    // The client's values from 1003 on are start-up errors of its own.
    if (p3 >= kStartupErrorValue) {
        track_websocket_error(link->GetTrackLinkType(), 5, "", "", p3, "");
    }
    WS_CREATE_INFO &info = res->info;
    info.serverAddr[sizeof(info.serverAddr) - 1] = '\0';
    info.host[sizeof(info.host) - 1] = '\0';
    info.requestId[sizeof(info.requestId) - 1] = '\0';
    return link->HandleWssResult(p2, p3, &info, res->createSn);
}

uint32_t ProcCleanToken(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return solvane_CleanToken(); }
