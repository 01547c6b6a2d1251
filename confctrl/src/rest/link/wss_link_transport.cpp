// The link transport: status machine, creation on a start-up thread,
// start-up outcome, closes, destroy, the retry decisions. Worker thread
// only, except StartUpWssThread.
#include "wss_link_transport.h"

#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_settings_link.h"

namespace {


// Number of coming thread starts that StartupThread must report as failed; it takes one off for
// each.
std::atomic<uint32_t> g_failThreadStarts{0};

// What the link manager gave the links (copied once, before the worker
// starts).
std::atomic<WS_ON_MESSAGE> g_onMessage{nullptr};
std::atomic<WS_ON_CLOSE> g_onClose{nullptr};
std::atomic<WS_ON_ESTABLISH> g_onEstablish{nullptr};
// Called by HandleWssResult after a start-up succeeded, with the link kind and the library's link
// id. The hook below is called after a failed one, with the kind alone.
std::atomic<void (*)(uint32_t, uint32_t)> g_startupStarted{nullptr};
std::atomic<void (*)(uint32_t)> g_startupFailed{nullptr};

// The thread's own copy of the creation record, wiped when it goes: a copy
// held inside the thread object would be freed with the token in it.
struct WipedCreateInfo {
    // Clears the record's own bytes, including the embedded token. The jwtToken and ttsToken texts
    // are separate allocations that this does not free; the thread or CreateWssLink does.
    void operator()(WS_CREATE_INFO *p) const
    {
        (void)memset_s(p, sizeof(*p), 0, sizeof(*p));
        delete p;
    }
};
using OwnedCreateInfo = std::unique_ptr<WS_CREATE_INFO, WipedCreateInfo>;

// Runs detached and owns or shares everything it uses, so it does not depend on the transport
// object still existing. It starts the client link, erases the credentials, posts the outcome to
// the worker and finally counts itself out.
void StartUpWssThread(std::shared_ptr<WebsocketAdapt> websocket, OwnedCreateInfo owned, uint32_t createSn,
                      std::shared_ptr<std::atomic<uint32_t>> live, std::string linkName)
{
    WS_CREATE_INFO &info = *owned;
    uint32_t linkId = 0;
    uint32_t ret = websocket->mav_websocket_startup(&info, &linkId);
    // The layer keeps its own copies: the credentials go now.
    if (info.jwtToken != nullptr) {
        // These texts were duplicated by FillCreateInfo and passed to the thread with the record,
        // so it has to free them. The length is taken before wiping, and n + 1 covers the
        // terminator too.
        char *p = const_cast<char *>(info.jwtToken);
        size_t n = std::strlen(p);
        (void)memset_s(p, n + 1, 0, n + 1);
        DRAV_MemFreeD(p);
        info.jwtToken = nullptr;
    }
    if (info.ttsToken != nullptr) {
        char *p = const_cast<char *>(info.ttsToken);
        size_t n = std::strlen(p);
        (void)memset_s(p, n + 1, 0, n + 1);
        DRAV_MemFreeD(p);
        info.ttsToken = nullptr;
    }
    IntelligentAnalyseNextStep(linkName.c_str());
    WssStartupResult result{};
    // Copied after both token pointers were set to null, so the posted result carries no address
    // of freed text. The embedded credentials and the callbacks are then cleared from the copy.
    result.info = info;
    result.createSn = createSn;
    (void)memset_s(result.info.token, sizeof(result.info.token), 0, sizeof(result.info.token));
    (void)memset_s(result.info.authExtParam, sizeof(result.info.authExtParam), 0, sizeof(result.info.authExtParam));
    result.info.onMessage = nullptr;
    result.info.onClose = nullptr;
    result.info.onEstablish = nullptr;
    (void)memset_s(&info, sizeof(info), 0, sizeof(info));
    // The return code and link id travel as message arguments, the creation number inside the
    // result. HandleWssResult needs that number to tell this start-up from a later one.
    uint32_t post = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_HANDLE_WSS_RESULT, result.info.wsType, ret, linkId,
                                              &result, sizeof(result));
    if (post != 0 && ret == 0) {
        // Nobody will learn of this link: do not leave it open.
        (void)websocket->mav_websocket_shutdown(result.info.wsType, linkId, 0);
    }
    // Must stay the last step, since the destructor takes 0 to mean that no start-up is still at
    // work. The counter is shared, so it exists even if the destructor gave up waiting.
    live->fetch_sub(1, std::memory_order_acq_rel);
}

}  // namespace

// A null pointer resets the hooks to a default-built set. Each creation record takes the three
// client callbacks when it is filled, so a change here does not reach records already built.
void WssLinkSetClientHooks(const WssLinkClientHooks *hooks)
{
    const WssLinkClientHooks h = hooks != nullptr ? *hooks : WssLinkClientHooks{};
    g_onMessage.store(h.onMessage, std::memory_order_release);
    g_onClose.store(h.onClose, std::memory_order_release);
    g_onEstablish.store(h.onEstablish, std::memory_order_release);
    g_startupStarted.store(h.startupStarted, std::memory_order_release);
    g_startupFailed.store(h.startupFailed, std::memory_order_release);
}

void WssLinkFailThreadStartForTest(uint32_t count)
{
    g_failThreadStarts.store(count, std::memory_order_release);
}

WssLinkTransport::WssLinkTransport(uint32_t kind, const char *urlPath)
    : m_retry(kind), m_websocket(std::make_shared<WebsocketAdapt>()), m_urlPath(urlPath != nullptr ? urlPath : ""),
      m_linkType(kind), m_liveThreads(std::make_shared<std::atomic<uint32_t>>(0))
{
    m_connect.SetWsType(kind);
}

// Waits at most 500 times 10 ms, about 5 seconds, then goes on even if a thread is still busy.
// Timers are freed before the credentials are wiped.
WssLinkTransport::~WssLinkTransport()
{
    // A start-up thread holds its own reference to the client object, so it
    // can never run on a freed one; still give it a moment to finish.
    for (int i = 0; i < 500 && m_liveThreads->load(std::memory_order_acquire) != 0; ++i) {
        DRAV_SleepMs(10);
    }
    m_retry.FreeTimers();
    (void)memset_s(m_token, sizeof(m_token), 0, sizeof(m_token));
    solvane_WipeString(&m_jwtToken);
    solvane_WipeString(&m_ttsToken);
}

// Returns 1 when the link is down and may be created again, 0 when it is up or on its way up. A
// running address probe is not considered here, though CreateWssLink does check it.
uint32_t WssLinkTransport::CanReCreateWss() const
{
    uint32_t s = GetLinkStatus();
    return (s == WEBSOCKET_STATUS_SUCCESS || s == WEBSOCKET_STATUS_CONNECTING || s == WEBSOCKET_STATUS_CREATEING) ? 0
                                                                                                                : 1;
}

// ---- base hooks

uint32_t WssLinkTransport::NeedReCreateWss(uint32_t, uint32_t, uint32_t) { return 1; }

void WssLinkTransport::WssLinkCreateFailedProc(const char *requestId, const char *serverAddr)
{
    WssLinkCreateFailedProcCommon(requestId, serverAddr, GetTrackLinkType());
}

// Ends a link that was destroyed while it had no library id yet. CheckReCreateWss sees m_destroyed
// and closes it to idle before looking at the status passed in; true tells the caller to stop
// there.
bool WssLinkTransport::EndIfDestroyed()
{
    if (m_destroyed == 0) {
        return false;
    }
    (void)CheckReCreateWss(WEBSOCKET_STATUS_SUCCESS, 1);
    return true;
}

// The order matters: a destroyed link is ended first, then the waiting timers go and the server is
// marked good, and last a cached request is looked at. That last step may replace the new link at
// once.
void WssLinkTransport::EstablishSuccess(const char *requestId, const char *serverAddr, uint32_t, uint32_t)
{
    if (EndIfDestroyed()) {
        return;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s: establish success, requestId: %s, serverAddr: %s", GetLinkName(),
                requestId != nullptr ? requestId : "", serverAddr != nullptr ? serverAddr : "");
    StopNoRspRetryTimer(0);
    StopRspRetryTimer();
    m_connect.UpdateConnectStatusSuccess(m_serverParam.server_addr);
    // Zero means no series of failures is running; MoveOnFromFailedServer sets the time again at
    // the next first failure.
    m_failedStartTime = 0;
    (void)CheckReCreateWss(WEBSOCKET_STATUS_SUCCESS, 1);
    // The status is read afresh, because CheckReCreateWss may have begun another creation instead
    // of setting SUCCESS.
    track_set_websocket_link_status(m_linkType == WSS_KIND_CONF_CTRL ? 0 : 1, GetLinkStatus(), "establish success");
}

// The base link uses its fixed path. One that does not fit leaves an empty string rather than a
// cut path.
void WssLinkTransport::GenerateSubscribeUrl(char *buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    if (!SolvaneCopyField(buffer, size, m_urlPath.c_str())) {
        buffer[0] = '\0';
        CC_ERR("secure func return err:%d", 1);
    }
}

// Decides whether a cached request is worth a new link: a changed token always is, otherwise the
// address of the last start-up must differ from the one now selected. The second argument, the
// force flag, is ignored here.
uint32_t WssLinkTransport::IsLinkParamChanged(uint32_t tokenChanged, uint32_t)
{
    if (tokenChanged != 0) {
        return 1;
    }
    return std::strncmp(m_subWssInfo.acServerAddr, m_serverParam.server_addr, sizeof(m_subWssInfo.acServerAddr)) !=
                   0
               ? 1
               : 0;
}

// From here on come defaults for links that do not override them. The heartbeat setter drops its
// argument, so the getter returns whatever the member already holds.
uint32_t WssLinkTransport::GetConnectionType() { return 0; }
void WssLinkTransport::SetHeartbeatState(uint32_t) {}
uint32_t WssLinkTransport::GetHeartbeatState() { return m_heartbeatState; }
// Links that probe their addresses first override this; without probing
// the creation goes ahead at once.
uint32_t WssLinkTransport::PreCreateWssLink(const WssCreateRequest *req) { return CreateWssLink(req); }
void WssLinkTransport::NotifyLinkStatus() {}
uint32_t WssLinkTransport::CheckFaultRegion(const WssLinkServerParam *) { return 0; }
std::string WssLinkTransport::GetCreateConfId() { return std::string(); }
uint32_t WssLinkTransport::GetCreateOption() { return 1; }

// ---- creation

uint32_t WssLinkTransport::ShutdownLink(uint32_t linkId, uint32_t flag)
{
    // Callers pass flag 1 when the close was reported by the client layer and 0 when this side
    // ends the link.
    return m_websocket->mav_websocket_shutdown(m_linkType, linkId, flag);
}

// Fills the record for one start-up. It is zeroed first, so unset fields are null or 0, and it is
// wiped again on failure. On success the two token copies are handed out as well, so that the
// caller can free them if no thread takes them over.
bool WssLinkTransport::FillCreateInfo(const WssCreateRequest *req, WS_CREATE_INFO *info, char **jwtCopy, char **ttsCopy)
{
    std::memset(info, 0, sizeof(*info));
    info->head = WS_CREATE_INFO_HEAD;
    // Holds for one creation at a time: CreateWssLink sets the ONCE item back to 0 before it
    // starts the thread.
    bool signalProxy = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1) == 1 &&
                       MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_SIGNAL_PROXY_ONCE, 0) == 1 &&
                       m_linkType == WSS_KIND_CONF_CTRL && m_useConfCtrlSignalProxy == 1;
    const char *addr = m_serverParam.server_addr;
    // The first match wins: domain URI, then IPv6, then signalling proxy, else the plain server
    // address. With both a domain URI and an IPv6 address set, the domain URI is used and
    // preferIpv6 stays set for later.
    if (m_useDomainUri != 0 && m_serverParam.domain_uri[0] != '\0') {
        addr = m_serverParam.domain_uri;
    } else if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0 && m_serverParam.preferIpv6 != 0 &&
               m_serverParam.server_addr_ipv6[0] != '\0') {
        addr = m_serverParam.server_addr_ipv6;
        // The preference is used up by this attempt, so a following creation falls back to the
        // other addresses unless it is set again.
        m_serverParam.preferIpv6 = 0;
    } else if (signalProxy && m_serverParam.signalProxyServerAddr[0] != '\0') {
        addr = m_serverParam.signalProxyServerAddr;
    }
    // Host is chosen separately from the address to connect to. With a domain URI and no proxy,
    // serverAddr gets the domain while host keeps server_addr; HandleWssResult later stores host
    // as oriAddr.
    const char *host = (signalProxy && m_serverParam.signalProxyServerAddr[0] != '\0')
                           ? m_serverParam.signalProxyServerAddr
                           : m_serverParam.server_addr;
    if (signalProxy) {
        info->port = m_serverParam.signalProxyPort;
    } else if (m_linkType == WSS_KIND_CONF_MANAGE && m_serverParam.configuredUriPort != 0 &&
               solvane_IsInConfiguredAddrList(addr)) {
        info->port = m_serverParam.configuredUriPort;
    } else {
        info->port = m_serverParam.port;
    }
    // Each copy that does not fit adds 1, and the sum is checked once after all fields. Two
    // oversized fields give 2 in the log and a single failure.
    int err = 0;
    err += !SolvaneCopyField(info->serverAddr, sizeof(info->serverAddr), addr);
    err += !SolvaneCopyField(info->host, sizeof(info->host), host);
    GenerateSubscribeUrl(info->url, sizeof(info->url));
    err += !SolvaneCopyField(info->token, sizeof(info->token), m_token);
    err += !SolvaneCopyField(info->userAgent, sizeof(info->userAgent), m_userAgent);
    err += !SolvaneCopyField(info->deviceId, sizeof(info->deviceId), m_deviceId);
    err += !SolvaneCopyField(info->requestId, sizeof(info->requestId), req->requestId);
    err += !SolvaneCopyField(info->authExtParam, sizeof(info->authExtParam), m_authExtParam);
    std::string confId = GetCreateConfId();
    err += !SolvaneCopyField(info->confId, sizeof(info->confId), confId.c_str());
    info->wsType = m_linkType;
    info->connectionType = GetConnectionType();
    info->createOption = GetCreateOption();
    info->onMessage = g_onMessage.load(std::memory_order_acquire);
    info->onClose = g_onClose.load(std::memory_order_acquire);
    info->onEstablish = g_onEstablish.load(std::memory_order_acquire);
    if (err != 0) {
        CC_ERR("%s: secure func return err:%d, creation record incomplete", GetLinkName(), err);
        (void)memset_s(info, sizeof(*info), 0, sizeof(*info));
        return false;
    }
    // A token that cannot be copied must not silently go missing.
    const auto copyToken = [info](const std::string &token, char **copy, const char **field) {
        // An empty token is valid: its field stays null, and the thread then has nothing to wipe
        // or free for it.
        if (token.empty()) {
            return true;
        }
        *copy = DRAV_StrDup(token.c_str());
        if (*copy == nullptr) {
            CC_ERR("malloc failed");
            (void)memset_s(info, sizeof(*info), 0, sizeof(*info));
            return false;
        }
        *field = *copy;
        return true;
    };
    // The second token is not attempted when the first copy failed.
    return copyToken(m_jwtToken, jwtCopy, &info->jwtToken) && copyToken(m_ttsToken, ttsCopy, &info->ttsToken);
}

// Common end of a creation that got no library link. It reports the failure if the request had an
// id, arms the no-response timer when asked, and leaves CREATEING so that later requests are not
// just cached.
void WssLinkTransport::FailCreation(const char *requestId, uint32_t startNoRsp)
{
    if (requestId != nullptr && requestId[0] != '\0') {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, CONFCTRL_ERR_HTTP_500, 0, 0,
                                     requestId, static_cast<uint32_t>(std::strlen(requestId) + 1));
    }
    if (startNoRsp != 0) {
        // The first failure since the counts were cleared retries after 1000 ms. Later ones pass
        // 0, which selects the back-off table.
        StartNoRspRetryTimer(m_retry.failedOnce == 0 ? 1000 : 0, requestId);
        m_retry.failedOnce = 1;
    }
    SetStatus(WEBSOCKET_STATUS_CONNECT_FAILED);
    m_threadRunning = 0;
}

// On false no thread has run and the token texts are untouched, so the caller still has to free
// them. On true they belong to the thread.
bool WssLinkTransport::StartupThread(const WS_CREATE_INFO &info)
{
    uint32_t failing = g_failThreadStarts.load(std::memory_order_acquire);
    while (failing != 0) {
        // The exchange can fail because another thread changed the count, or spuriously; failing
        // is then reloaded and tested again, so the count cannot go below 0. A count of 2 fails
        // two starts and lets the third through.
        if (g_failThreadStarts.compare_exchange_weak(failing, failing - 1)) {
            CC_ERR("std::thread failed, catch error:%s", "test seam");
            return false;
        }
    }
    // A heap copy is needed because the thread outlives the caller's local record. The token
    // pointers are copied as addresses, so both records refer to the same texts until the caller
    // wipes its own.
    OwnedCreateInfo owned(new (std::nothrow) WS_CREATE_INFO(info));
    if (!owned) {
        CC_ERR("std::thread failed, catch error:%s", "no memory");
        return false;
    }
    // Counted before the thread exists. Otherwise a quick thread could count itself out first, and
    // the unsigned counter would wrap.
    m_liveThreads->fetch_add(1, std::memory_order_acq_rel);
    try {
        std::thread(StartUpWssThread, m_websocket, std::move(owned), m_createSn, m_liveThreads,
                    std::string(GetLinkName()))
            .detach();
    } catch (const std::system_error &e) {
        // Takes back the count, as no thread will do it; otherwise the destructor would wait its
        // full 5 seconds.
        m_liveThreads->fetch_sub(1, std::memory_order_acq_rel);
        CC_ERR("std::thread failed, catch error:%s", e.what());
        return false;
    }
    return true;
}

// Entry point for new links, retries and cached requests. It passes a row of gates (link switched
// off, not needed, already in progress, closed by the user), closes any old library link, then
// fills the record and starts the thread. Its return tells where it ended; STARTED means a result
// message decides the rest.
uint32_t WssLinkTransport::CreateWssLink(const WssCreateRequest *req)
{
    if (req == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const char *name = GetLinkName();
    int32_t mode89 = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1);
    int32_t takeover = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0);
    // Applies to the management link alone: it is put back to INIT and its pending retries are
    // disarmed, so no timer brings it back while the setting holds.
    if ((takeover != 0 || mode89 == 1) && m_linkType == WSS_KIND_CONF_MANAGE) {
        SetStatus(WEBSOCKET_STATUS_INIT);
        m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_NONE;
        CC_WARN("local takeover no need recreate");
        m_retry.StopRetry();
        m_retry.DisarmNoRsp();
        return WSS_CREATE_NOT_NEEDED;
    }
    // A new creation cancels a destroy that was still waiting for its start-up to finish;
    // otherwise EstablishSuccess would close the link just asked for.
    m_destroyed = 0;
    if (NeedReCreateWss(req->isRetry, req->tokenChanged, req->isForce) == 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: no need reCreate wss", name);
        return WSS_CREATE_NOT_NEEDED;
    }
    uint32_t status = GetLinkStatus();
    if (status == WEBSOCKET_STATUS_CONNECTING || status == WEBSOCKET_STATUS_CREATEING ||
        m_linkDetectStatus == WEBSOCKET_DETECT_STATUS_DETECTING) {
        // There is one cache slot, and it counts as taken when it holds a request id. The first
        // request with an id stays until CheckReCreateWss picks it up; one cached without an id
        // can be replaced by the next.
        if (m_cachedRequest.requestId[0] == '\0') {
            m_cachedRequest.valid = 1;
            m_cachedRequest.isRetry = req->isRetry;
            m_cachedRequest.tokenChanged = req->tokenChanged;
            m_cachedRequest.isForce = req->isForce;
            (void)SolvaneCopyField(m_cachedRequest.requestId, sizeof(m_cachedRequest.requestId), req->requestId);
            CC_LOG_LINK(MAV_LOG_INFO,
                        "Cache Create wss, %s, status: %s, isRetry: %d, tokenChanged: %d, isForce: %d, requestId: %s",
                        name, WssLinkStatusName(status).c_str(), req->isRetry, req->tokenChanged, req->isForce,
                        m_cachedRequest.requestId);
            return WSS_CREATE_CACHED;
        }
        CC_LOG_LINK(MAV_LOG_INFO, "%s: no need reCreatw Wss. requestId: %s", name, m_cachedRequest.requestId);
        return WSS_CREATE_ALREADY_CACHED;
    }
    m_createReason = req->reason;
    // This attempt replaces the pending restart, which would otherwise ask for a second creation
    // later.
    m_retry.StopRetry();
    IntelligentAnalyseResetStep(name);
    if (m_subWssInfo.uiWebSocketLinkId != 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: websocket has already start, destory it", name);
        (void)ShutdownLink(m_subWssInfo.uiWebSocketLinkId, 0);
        m_subWssInfo.uiWebSocketLinkId = 0;
    }
    // A direct request marks the link as wanted. Retries go on only while that mark stands, so a
    // timer message arriving after DestroyWssLink or CloseToIdle cannot reopen the link.
    if (req->isRetry == 0) {
        m_userOpened = 1;
    } else if (m_userOpened == 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: user has close websocket, no need retry", name);
        return WSS_CREATE_USER_CLOSED;
    } else {
        m_retry.waitingRetryTimes++;
        m_retry.retryTimes++;
        CC_LOG_LINK(MAV_LOG_INFO, "%s: retry times:%u, waiting retry times:%u", name, m_retry.retryTimes,
                    m_retry.waitingRetryTimes);
    }
    m_createRequest = *req;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_CREATE_INFO_NOTIFY, GetEventLinkType(), 0, 0,
                                 m_serverParam.server_addr, static_cast<uint32_t>(strnlen(m_serverParam.server_addr, 255) + 1));
    (void)m_websocket->mav_websocket_init(m_linkType);
    WS_CREATE_INFO info;
    char *jwt = nullptr;
    char *tts = nullptr;
    if (!FillCreateInfo(req, &info, &jwt, &tts)) {
        // No retry: the same record would not fit the next time either.
        FailCreation(req->requestId, 0);
        return WSS_CREATE_BAD_RECORD;
    }
    // Set before the thread starts, so that requests arriving from now on are cached instead of
    // starting a second one.
    SetStatus(WEBSOCKET_STATUS_CREATEING);
    CC_LOG_LINK(MAV_LOG_INFO, "%s: start websocket handle, url: %s, m_linkStatus: %d, requestId: %s, serverAddr: %s, "
                "port: %u", name, info.url, GetLinkStatus(), info.requestId, info.serverAddr, info.port);
    // Raised before StartupThread, which hands the number to the thread. If creation 7 is still
    // running when 8 begins, the result and timers of 7 no longer match and are dropped.
    m_createSn++;
    m_threadRunning = 1;
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_SIGNAL_PROXY_ONCE, 0);
    bool started = StartupThread(info);
    (void)memset_s(&info, sizeof(info), 0, sizeof(info));
    if (!started) {
        // The thread never ran: the copies are still ours, and the link
        // must not wait in CREATEING for a result that cannot come.
        for (char *p : {jwt, tts}) {
            if (p != nullptr) {
                size_t n = std::strlen(p);
                (void)memset_s(p, n + 1, 0, n + 1);
                DRAV_MemFreeD(p);
            }
        }
        // The copies are freed by now. Passing 1 arms the no-response timer, which brings the next
        // attempt.
        FailCreation(req->requestId, 1);
        return WSS_CREATE_THREAD_FAILED;
    }
    return WSS_CREATE_STARTED;
}

// Takes the outcome posted by StartUpWssThread. A failure goes to FailCreation with a retry; a
// success stores the library id and moves to CONNECTING, where the link waits for
// EstablishSuccess, a close or the no-response timer.
uint32_t WssLinkTransport::HandleWssResult(uint32_t result, uint32_t linkId, const WS_CREATE_INFO *info, uint32_t createSn)
{
    const char *name = GetLinkName();
    if (createSn != m_createSn) {
        // A start-up of an earlier creation: its library link has no owner.
        CC_WARN("%s: start-up result of creation %u, current %u: dropped", name, createSn, m_createSn);
        if (result == 0 && linkId != 0) {
            (void)ShutdownLink(linkId, 0);
        }
        return result;
    }
    // Stored for failed start-ups too, so the address members describe the last attempt and not
    // necessarily an open link.
    if (info != nullptr) {
        (void)SolvaneCopyField(m_subWssInfo.acServerAddr, sizeof(m_subWssInfo.acServerAddr), info->serverAddr);
        (void)SolvaneCopyField(m_subWssInfo.oriAddr, sizeof(m_subWssInfo.oriAddr), info->host);
    }
    const char *requestId = info != nullptr ? info->requestId : "";
    if (result != 0) {
        CC_ERR("%s: WSClient_StartUp failed. uiRet: %d", name, result);
        IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, name, MAV_LOG_ERROR, "%s: WSClient_StartUp failed. uiRet: %d",
                                      name, result);
        Track_AddTraceApiLog(7, 0, "%s: mav_websocket_startup failed. uiRet: %d", name, result);
        FailCreation(requestId, 1);
        if (auto failed = g_startupFailed.load(std::memory_order_acquire)) {
            failed(m_linkType);
        }
        return result;
    }
    // Status and link id must be in place before the started hook runs below, as callbacks handled
    // from there work on this link.
    SetStatus(WEBSOCKET_STATUS_CONNECTING);
    m_subWssInfo.uiWebSocketLinkId = linkId;
    IntelligentAnalyseNextStep(name);
    // Guards against a link that starts but does not establish. The delay 0 takes the back-off
    // entry.
    StartNoRspRetryTimer(0, requestId);
    uint32_t port = info != nullptr ? info->port : 0;
    CC_LOG_LINK(MAV_LOG_INFO,
                "%s: WSClient_StartUp success. SubscribeConfCtrl uiWebSocketLinkId: %u, acServerAddr: %s, oriAddr: %s, "
                "port: %u",
                name, linkId, m_subWssInfo.acServerAddr, m_subWssInfo.oriAddr, port);
    IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, name, MAV_LOG_INFO,
                                  "[req:%s]WSClient_StartUp success. SubscribeConfCtrl uiWebSocketLinkId: %u, "
                                  "acServerAddr: %s, oriAddr: %s, port: %u",
                                  requestId, linkId, m_subWssInfo.acServerAddr, m_subWssInfo.oriAddr, port);
    CC_LOG_LINK(MAV_LOG_INFO, "m_linkStatus:%d", GetLinkStatus());
    Track_AddTraceApiLog(7, 0,
                         "%s: mav_websocket_startup success. [req:%s] uiWebSocketLinkId : %u, acServerAddr : %s, "
                         "oriAddr: %s, port : %u",
                         name, requestId, linkId, m_subWssInfo.acServerAddr, m_subWssInfo.oriAddr, port);
    m_threadRunning = 0;
    // Callbacks of this link that overtook the result are handled now.
    if (auto started = g_startupStarted.load(std::memory_order_acquire)) {
        started(m_linkType, linkId);
    }
    return 0;
}

// Sorts a reported close into three ways on: refused or proxy failure arms the response timer, an
// authentication failure arms no restart, and anything else arms the restart timer. The last two
// also go through WssLinkCreateFailedProc.
void WssLinkTransport::CloseLinkByServer(const WssCloseInfo *info)
{
    if (info == nullptr) {
        return;
    }
    const char *name = GetLinkName();
    uint32_t c = info->uiCloseReason;
    const char *desc = info->pcDesc != nullptr ? info->pcDesc : "";
    // The start-up has not reported its link id yet, so this close cannot be tied to it. The
    // result message settles that creation.
    if (GetLinkStatus() == WEBSOCKET_STATUS_CREATEING && m_subWssInfo.uiWebSocketLinkId == 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "m_linkStatus is connecting");
        return;
    }
    if (c == MAV_WS_CLOSE_PROXY_FAILED) {
        HandleNetworkProxyError(c);
    }
    if (c == MAV_WS_CLOSE_REFUSED || c == MAV_WS_CLOSE_PROXY_FAILED) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: StartRspRetryTimer, linkId: %u, m_subWssInfo.uiWebSocketLinkId: %u, reason: %s",
                    name, info->uiWebSocketLinkId, m_subWssInfo.uiWebSocketLinkId, WssLinkStatusName(c).c_str());
        StartRspRetryTimer();
        (void)ShutdownLink(info->uiWebSocketLinkId, 1);
        // Called before the id is cleared on the next line, because the log entry prints it.
        CloseWssLinkLog(c, desc, info->acServerAddr);
        m_subWssInfo.uiWebSocketLinkId = 0;
        return;
    }
    // The manager only hands over closes of the current link: the link is
    // gone whether or not the client still had anything to release, and
    // stopping here would leave it without a retry.
    if (ShutdownLink(m_subWssInfo.uiWebSocketLinkId, 1) != 0) {
        CC_WARN("no need shutdown, uiLinkId: %u, m_subWssInfo.uiWebSocketLinkId: %u", info->uiWebSocketLinkId,
                m_subWssInfo.uiWebSocketLinkId);
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s: shutdown, linkId: %u, m_subWssInfo.uiWebSocketLinkId: %u, reason: %s, "
                "acServerAddr: %s", name, info->uiWebSocketLinkId, m_subWssInfo.uiWebSocketLinkId,
                WssLinkStatusName(c).c_str(), info->acServerAddr);
    CloseWssLinkLog(c, desc, info->acServerAddr);
    m_subWssInfo.uiWebSocketLinkId = 0;
    if (c == MAV_WS_CLOSE_AUTH_FAILED) {
        StopRetryTimer();
        NotifyLinkStatus();
        WssLinkCreateFailedProc(info->requestId, info->acServerAddr);
        return;
    }
    // The 1 keeps the retry counts and the back-off position, so repeated losses go on from where
    // they were.
    StopNoRspRetryTimer(1);
    // The timer is armed first and the next server chosen right after. The address is read when
    // the timer's creation runs, so the retry already uses the new one.
    StartRetryTimer();
    WssLinkCreateFailedProc(info->requestId, info->acServerAddr);
}

void WssLinkTransport::CloseWssLinkLog(uint32_t reason, const char *desc, const char *serverAddr)
{
    const char *name = GetLinkName();
    desc = desc != nullptr ? desc : "";
    serverAddr = serverAddr != nullptr ? serverAddr : "";
    // Reasons 1, 2 and 4 are taken over as the status. Others become CONNECT_FAILED, among them 5
    // and 6, whose numbers would read as SUCCESS and CONNECTING.
    uint32_t status = (reason == 1 || reason == 2 || reason == 4) ? reason : WEBSOCKET_STATUS_CONNECT_FAILED;
    SetStatus(status);
    uint32_t trackType = m_linkType == WSS_KIND_CONF_CTRL ? 0 : 1;
    track_set_websocket_link_status(trackType, status, desc);
    CC_LOG_LINK(MAV_LOG_INFO, "%s: close link, uiLinkId: %u, uiCloseReason:%s", name, m_subWssInfo.uiWebSocketLinkId,
                WssLinkStatusName(reason).c_str());
    IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, name, MAV_LOG_INFO, "close link, uiLinkId: %u, uiCloseReason:%s",
                                  m_subWssInfo.uiWebSocketLinkId, WssLinkStatusName(reason).c_str());
    track_websocket_error(trackType, 2, "", "", reason, "websocket closed");
    m_closeCount++;
    // Limits the reports of a link that keeps failing: closes 1 to 9 are reported, then 100, 200
    // and so on.
    if (m_closeCount < 10 || m_closeCount % 100 == 0) {
        track_websocket_link_connect(name, serverAddr, "", m_createReason, "failed", 0, m_lastFailedServer.c_str(), 0);
    }
}

// Tells the registered callback that the proxy failed, with the link's path and the proxy user.
// The decrypted settings and the record are both wiped before returning.
void WssLinkTransport::HandleNetworkProxyError(uint32_t reason)
{
    if (reason != MAV_WS_CLOSE_PROXY_FAILED) {
        return;
    }
    HTTP_S_PROXY_PARAM plain{};
    (void)mav_http_decrypt_proxy_param(&m_proxyCache, &plain);
    WssProxyErrorRecord rec{};
    rec.one = 1;
    rec.linkType = m_linkType == WSS_KIND_CONF_MANAGE ? 1 : (m_linkType == WSS_KIND_CONF_CTRL ? 2 : 0);
    int err = 0;
    // With the length limited to size - 1 a longer text is cut to fit instead of being rejected.
    err += strncpy_s(rec.urlPath, sizeof(rec.urlPath), m_urlPath.c_str(), sizeof(rec.urlPath) - 1) != 0;
    err += strncpy_s(rec.proxyUser, sizeof(rec.proxyUser), plain.user, sizeof(rec.proxyUser) - 1) != 0;
    // The callback's consumer only needs to know a password was in use.
    if (plain.password[0] != '\0') {
        err += strcpy_s(rec.proxyPassword, sizeof(rec.proxyPassword), "******") != 0;
    }
    rec.reason = reason;
    // A failed copy is just logged; the callback still gets the fields that were filled.
    if (err != 0) {
        CC_ERR("secure func return err:%d", err);
    }
    (void)memset_s(&plain, sizeof(plain), 0, sizeof(plain));
    (void)MavRunGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, &rec, sizeof(rec));
    (void)memset_s(&rec, sizeof(rec), 0, sizeof(rec));
}

// Settles a link after an establishment or a close, in fixed order: a destroyed link is closed to
// idle, then a cached request is considered, and last the status is stored. Returns 1 when the
// cached request was passed on to CreateWssLink, otherwise 0.
uint32_t WssLinkTransport::CheckReCreateWss(uint32_t status, uint32_t fromEstablish)
{
    const char *name = GetLinkName();
    if (m_destroyed != 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: link has been destroyed.", name);
        StopNoRspRetryTimer(0);
        StopRspRetryTimer();
        CloseToIdle();
        return 0;
    }
    if (m_cachedRequest.valid != 0) {
        m_cachedRequest.valid = 0;
        CC_LOG_LINK(MAV_LOG_INFO, "ReCreate wss, %s status: %d, isRetry: %d, tokenChanged: %d, isForce: %d, "
                    "requestId: %s", name, status, m_cachedRequest.isRetry, m_cachedRequest.tokenChanged,
                    m_cachedRequest.isForce, m_cachedRequest.requestId);
        if (IsLinkParamChanged(m_cachedRequest.tokenChanged, m_cachedRequest.isForce) != 0) {
            StopRspRetryTimer();
            StopNoRspRetryTimer(0);
            if (m_retry.HasRetryTimer()) {
                CC_LOG_LINK(MAV_LOG_INFO, "CheckReCreateWss. %s: stop RetryTimer", name);
                StopRetryTimer();
            }
            // At an establishment the status is still CONNECTING, and CreateWssLink would put the
            // request straight back into the cache. BE_CLOSEED lets it through, and it then closes
            // the old library link by its id.
            if (fromEstablish == 1) {
                SetStatus(WEBSOCKET_STATUS_BE_CLOSEED);
            }
            WssCreateRequest req{};
            req.isRetry = m_cachedRequest.isRetry;
            req.tokenChanged = m_cachedRequest.tokenChanged;
            req.isForce = m_cachedRequest.isForce;
            // The request moves to a local copy and the slot is emptied before CreateWssLink runs,
            // so that another request can be cached during the new creation.
            std::memcpy(req.requestId, m_cachedRequest.requestId, sizeof(req.requestId));
            (void)memset_s(m_cachedRequest.requestId, sizeof(m_cachedRequest.requestId), 0,
                           sizeof(m_cachedRequest.requestId));
            req.reason = WSS_REASON_CACHED;
            req.wsType = m_linkType;
            (void)CreateWssLink(&req);
            return 1;
        }
        (void)memset_s(m_cachedRequest.requestId, sizeof(m_cachedRequest.requestId), 0,
                       sizeof(m_cachedRequest.requestId));
        // Leaves the in-progress state so that the switch below stores the status. With status 2
        // and a CONNECTING link, the first test there would otherwise skip it and the link would
        // stay CONNECTING.
        SetStatus(WEBSOCKET_STATUS_BE_CLOSEED);
        CC_LOG_LINK(MAV_LOG_INFO, "No Need ReCreate By Cache,linkName:  %s", name);
    }
    switch (status) {
        case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 8: {
            uint32_t cur = GetLinkStatus();
            CC_LOG_LINK(MAV_LOG_INFO, "ValidLinkStatus linkName:  %s, curr link status: %d, status: %d", name, cur,
                        status);
            // A creation in progress is not overwritten by the status of an older link. SUCCESS
            // passes this test, and the next one checks whether it really comes from an
            // establishment.
            if ((cur == WEBSOCKET_STATUS_CONNECTING || cur == WEBSOCKET_STATUS_CREATEING) &&
                status != WEBSOCKET_STATUS_SUCCESS) {
                break;
            }
            // Close reasons 5 (upgrade refused) and 6 (proxy failed) share
            // their numbers with SUCCESS and CONNECTING: a link that is gone
            // is neither up nor waiting for an establishment (a CONNECTING
            // link would cache every later creation for good).
            if ((status == WEBSOCKET_STATUS_SUCCESS || status == WEBSOCKET_STATUS_CONNECTING) && fromEstablish == 0) {
                SetStatus(WEBSOCKET_STATUS_CONNECT_FAILED);
                break;
            }
            SetStatus(status);
            break;
        }
        default:
            CC_ERR("unrecognized status %u", status);
            break;
    }
    return 0;
}

// Ends the link on request and forbids retries. If a library link exists it is shut down here; if
// not, a start-up may still be running, and m_destroyed makes its establishment close the link
// later.
uint32_t WssLinkTransport::DestroyWssLink()
{
    const char *name = GetLinkName();
    CC_LOG_LINK(MAV_LOG_INFO, "%s: destroy wss link", name);
    SetStatus(WEBSOCKET_STATUS_INIT);
    m_userOpened = 0;
    m_requestSn.clear();
    // Late probe results are ignored from now on: the probe is over.
    m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_NONE;
    StopRetryTimer();
    StopNoRspRetryTimer(0);
    StopRspRetryTimer();
    if (m_subWssInfo.uiWebSocketLinkId != 0) {
        // With bLeaveConfNeedShutDown set, the conference control link is not shut down here and
        // keeps its id, though its status is already INIT and its timers are gone.
        if (!(m_linkType == WSS_KIND_CONF_CTRL && bLeaveConfNeedShutDown != 0)) {
            CC_LOG_LINK(MAV_LOG_INFO, "%s: shutdown wss link", name);
            (void)ShutdownLink(m_subWssInfo.uiWebSocketLinkId, 0);
            m_subWssInfo.uiWebSocketLinkId = 0;
        }
    } else {
        CC_WARN("%s: the subscribe notify web socket has been closed or not start handle", name);
        IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, name, MAV_LOG_WARN,
                                      "%s: the subscribe notify web socket has been closed or not start handle", name);
        m_destroyed = 1;
    }
    return 0;
}

void WssLinkTransport::ClientCloseLink()
{
    CC_LOG_LINK(MAV_LOG_INFO, "%s: client close link. linkId: %u", GetLinkName(), m_subWssInfo.uiWebSocketLinkId);
    CloseToIdle();
}

// Brings the link to rest with no library link, no user mark and no restart timer. The response
// and no-response timers are not touched, so CheckReCreateWss stops them itself before coming
// here.
void WssLinkTransport::CloseToIdle()
{
    if (m_subWssInfo.uiWebSocketLinkId != 0) {
        (void)ShutdownLink(m_subWssInfo.uiWebSocketLinkId, 0);
    }
    m_subWssInfo.uiWebSocketLinkId = 0;
    SetStatus(WEBSOCKET_STATUS_INIT);
    m_userOpened = 0;
    StopRetryTimer();
    // The pending destroy is now carried out; leaving the mark would end the next establishment
    // too.
    m_destroyed = 0;
}

// Frees the timers first so that they post nothing more for this link. With uninitClient set the
// whole client is taken down, which replaces closing the single link.
void WssLinkTransport::ShutdownForUninit(uint32_t uninitClient)
{
    m_retry.FreeTimers();
    if (uninitClient != 0) {
        (void)m_websocket->mav_websocket_uninit();
    } else if (m_subWssInfo.uiWebSocketLinkId != 0) {
        (void)ShutdownLink(m_subWssInfo.uiWebSocketLinkId, 0);
    }
    m_subWssInfo.uiWebSocketLinkId = 0;
    m_userOpened = 0;
    m_destroyed = 0;
    m_cachedRequest = WssCachedRequest{};
    // A start-up still running reports to a creation that no longer is.
    m_createSn++;
    m_threadRunning = 0;
    SetStatus(WEBSOCKET_STATUS_INIT);
    (void)memset_s(m_token, sizeof(m_token), 0, sizeof(m_token));
    solvane_WipeString(&m_jwtToken);
    solvane_WipeString(&m_ttsToken);
}

// ---- retry decisions

void WssLinkTransport::WssLinkCreateFailedProcCommon(const char *requestId, const char *serverAddr, uint32_t trackLinkType)
{
    // Both texts are required, though either may be empty: the address is assigned to a
    // std::string further on, which must not be given null.
    if (requestId == nullptr || serverAddr == nullptr) {
        CC_ERR("invalid params");
        return;
    }
    SetStatus(WEBSOCKET_STATUS_CONNECT_FAILED);
    track_set_websocket_link_status(trackLinkType, 0, "connect timeout");
    MoveOnFromFailedServer(serverAddr, true);
}

// Marks the address as failed and, if asked, selects the next one for the following creation. It
// opens nothing itself.
void WssLinkTransport::MoveOnFromFailedServer(const char *serverAddr, bool pickNext)
{
    m_connect.UpdateConnectStatusFailed(serverAddr, 0, 1);
    if (pickNext) {
        char next[sizeof(m_serverParam.server_addr)] = {0};
        m_connect.GetAvailableUri(next, sizeof(next));
        // An empty answer means no other address is available, and the current one is kept for the
        // next try.
        if (next[0] != '\0') {
            std::memcpy(m_serverParam.server_addr, next, sizeof(next));
        }
    }
    m_lastFailedServer = serverAddr;
    m_createReason = WSS_REASON_FAILED_SERVER;
    CC_LOG_PRIV(MAV_LOG_WARN, "change server. new: %s", m_serverParam.server_addr);
    // Just the first failure of a series sets the time, so it marks the start of the outage and
    // not the latest attempt.
    if (m_failedStartTime == 0) {
        m_failedStartTime = DRAV_GetSystemTime();
    }
}

// Handles both the no-response and the response timer on the worker. Messages of older creations
// and of an established link are dropped; otherwise the server is marked failed and a retry is
// created at once.
void WssLinkTransport::ProcRetryTimeout(const WssLinkTimerParam *param, uint32_t isNoRsp)
{
    if (param == nullptr) {
        return;
    }
    // The timer may have fired and posted before it was stopped, so its message can arrive after a
    // newer creation began.
    if (param->createSn != m_createSn) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: timer of creation %u, current %u: dropped", GetLinkName(), param->createSn,
                    m_createSn);
        return;
    }
    (void)isNoRsp;
    // A timer that fired just before the establishment was handled must not
    // tear the new link down.
    if (GetLinkStatus() == WEBSOCKET_STATUS_SUCCESS) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: retry timer of an established link: dropped", GetLinkName());
        return;
    }
    char requestId[WSS_REQUEST_ID_LEN] = {0};
    char addr[WSS_SERVER_ADDR_LEN] = {0};
    // One byte less than the buffer is copied, so the zero from the initialisation remains as
    // terminator.
    std::memcpy(requestId, param->requestId, sizeof(requestId) - 1);
    std::memcpy(addr, param->acServerAddr, sizeof(addr) - 1);
    // Must come before CreateWssLink: the base handling sets CONNECT_FAILED, while a status still
    // at CONNECTING would send the retry into the cache.
    WssLinkCreateFailedProc(requestId, addr);
    WssCreateRequest req{};
    req.isRetry = 1;
    req.reason = WSS_REASON_NORSP_RETRY;
    req.wsType = param->wsType;
    (void)CreateWssLink(&req);
}
