/* The transport of a WebSocket link: one object per link kind, its status
 * machine, the (re)creation of the library link on a start-up thread, the
 * start-up outcome, closes, destroy, its parameters (servers, tokens, proxy)
 * and its retry clock. What travels on the link (pending operations, trace,
 * masking) is the protocol's, in WssLink above it.
 *
 * Everything runs on the worker thread, except the start-up thread (which
 * only calls the client layer with its own copy of the creation record and
 * posts the outcome) and the status read of the application's direct query
 * (atomic). */
#ifndef WSS_LINK_TRANSPORT_H
#define WSS_LINK_TRANSPORT_H

#include <stdint.h>

#include <atomic>
#include <memory>
#include <string>

#include "mav_http.h"
#include "mav_websocket.h"
#include "wss_link_connect.h"
#include "wss_link_retry.h"
#include "wss_link_types.h"

/* What the link manager gives every link: the client callbacks of each
 * creation record, and what becomes of the callbacks it kept for a start-up
 * once that start-up's result is handled (started: those of linkId are
 * handled now; failed: they are dropped). Null members: nothing. */
struct WssLinkClientHooks {
    WS_ON_MESSAGE onMessage;
    WS_ON_CLOSE onClose;
    WS_ON_ESTABLISH onEstablish;
    void (*startupStarted)(uint32_t kind, uint32_t linkId);
    void (*startupFailed)(uint32_t kind);
};
/* Installed by the link manager before any link is created. */
void WssLinkSetClientHooks(const WssLinkClientHooks *hooks);

class WssLinkTransport {
public:
    WssLinkTransport(uint32_t kind, const char *urlPath);
    virtual ~WssLinkTransport();
    WssLinkTransport(const WssLinkTransport &) = delete;
    WssLinkTransport &operator=(const WssLinkTransport &) = delete;

    /* ---- hooks of the link classes (base behaviour shown in the source) */
    virtual void ConfigServerParam(const WssLinkServerParam *param);
    /* 1 lets a creation go on. */
    virtual uint32_t NeedReCreateWss(uint32_t isRetry, uint32_t tokenChanged, uint32_t isForce);
    /* After a failed or lost connection: base moves to the next candidate. */
    virtual void WssLinkCreateFailedProc(const char *requestId, const char *serverAddr);
    /* The client reported the link established. */
    virtual void EstablishSuccess(const char *requestId, const char *serverAddr, uint32_t w1, uint32_t w2);
    virtual void CloseLinkByServer(const WssCloseInfo *info);
    virtual void GenerateSubscribeUrl(char *buffer, uint32_t size);
    virtual uint32_t IsLinkParamChanged(uint32_t tokenChanged, uint32_t isForce);
    virtual uint32_t GetConnectionType();
    virtual void SetHeartbeatState(uint32_t state);
    virtual uint32_t GetHeartbeatState();
    virtual uint32_t PreCreateWssLink(const WssCreateRequest *req);
    virtual void NotifyLinkStatus();
    virtual uint32_t CheckFaultRegion(const WssLinkServerParam *param);
    virtual std::string GetCreateConfId();
    virtual uint32_t GetCreateOption();

    /* ---- status machine (wss_link_transport.cpp) */
    uint32_t CreateWssLink(const WssCreateRequest *req);
    /* Worker side of a start-up outcome; a result of an older creation shuts
     * its library link down and changes nothing else. */
    uint32_t HandleWssResult(uint32_t result, uint32_t linkId, const WS_CREATE_INFO *info, uint32_t createSn);
    uint32_t CheckReCreateWss(uint32_t status, uint32_t fromEstablish);
    /* An establishment of a link destroyed during its start-up: the link is
     * shut and back to INIT (true), and the establishment reports nothing. */
    bool EndIfDestroyed();
    uint32_t DestroyWssLink();
    void ClientCloseLink();
    void CloseWssLinkLog(uint32_t reason, const char *desc, const char *serverAddr);
    void HandleNetworkProxyError(uint32_t reason);
    uint32_t GetLinkId() const { return m_subWssInfo.uiWebSocketLinkId; }
    uint32_t GetLinkStatus() const { return m_linkStatus.load(std::memory_order_acquire); }
    uint32_t CanReCreateWss() const;
    /* Shuts a library link of this kind down (flag as the client layer's). */
    uint32_t ReleaseLibraryLink(uint32_t linkId, uint32_t flag) { return ShutdownLink(linkId, flag); }
    /* Module shut-down: timers freed, library links shut, tokens wiped, the
     * link back to INIT; the client object is uninitialised when asked. */
    void ShutdownForUninit(uint32_t uninitClient);
    /* 1 while a start-up of this link has not had its result handled. */
    uint32_t IsStartupPending() const { return m_threadRunning; }
    uint32_t GetCreateSn() const { return m_createSn; }
    uint32_t GetKind() const { return m_linkType; }
    const char *GetLinkName() const { return WssLinkKindName(m_linkType); }
    uint32_t GetTrackLinkType() const { return WssLinkTrackLinkType(m_linkType); }
    /* Link type of event 1270. */
    uint32_t GetEventLinkType() const { return WssLinkEventLinkType(m_linkType); }
    const WssLinkStoredServerParam &GetServerParam() const { return m_serverParam; }
    /* Port of the configured management addresses (0: the server's port). */
    void SetConfiguredUriPort(uint16_t port) { m_serverParam.configuredUriPort = port; }
    WssLinkConnect &GetConnect() { return m_connect; }

    /* ---- parameters (wss_link_param.cpp) */
    /* 0, or 414100002 when a text does not fit (nothing changed then). */
    uint32_t ConfigAuthParam(const char *token, const char *jwtToken, const char *userAgent, const char *deviceId);
    uint32_t ConfigAuthExtParam(const char *ext);
    uint32_t ConfigTtsToken(const char *token);
    void ClearJwtToken();
    void CacheProxyInfo(const HTTP_S_ENC_PROXY_PARAM *proxy);
    /* Hands the client layer the TLS settings of the module and, with
     * useProxy set, the cached proxy; the decrypted copies are wiped. */
    uint32_t ApplyCreateInfo(uint32_t useProxy);
    void ClearServerParam();
    static void ConstructConfigWsslinkServerParam(const ConfServerParam *src, uint32_t useRegionProxy,
                                                  uint32_t useConfCtrlSignalProxy,
                                                  uint32_t useWebsocketSignalProxy, WssLinkServerParam *dst,
                                                  uint32_t bForce);
    void AddConnectUris(const std::string &uris);
    static uint32_t IsParamChanged(const char *stored, const char *given);

    /* ---- retry (the clock in wss_link_retry.cpp; the decisions here) */
    void StartRetryTimer() { m_retry.StartRetry(); }
    void StartNoRspRetryTimer(uint32_t delayMs, const char *requestId)
    {
        m_retry.StartNoRsp(delayMs, requestId, m_createSn, m_subWssInfo.acServerAddr);
    }
    void StartRspRetryTimer() { m_retry.StartRsp(m_createSn, m_subWssInfo.acServerAddr); }
    void StopNoRspRetryTimer(uint32_t noNeedClearTimes)
    {
        m_retry.StopNoRsp(noNeedClearTimes, m_subWssInfo.uiWebSocketLinkId);
    }
    void StopRspRetryTimer() { m_retry.StopRsp(m_subWssInfo.uiWebSocketLinkId); }
    void StopRetryTimer() { m_retry.StopRetry(); }
    void WssLinkCreateFailedProcCommon(const char *requestId, const char *serverAddr, uint32_t trackLinkType);
    /* Worker side of WEBSOCKET_NORSP_PROC / WEBSOCKET_RSP_PROC. */
    void ProcRetryTimeout(const WssLinkTimerParam *param, uint32_t isNoRsp);
    uint32_t GetRetryTimes() const { return m_retry.retryTimes; }
    uint32_t GetNoRspIndex() const { return m_retry.NoRspIndex(); }
    bool HasNoRspTimer() const { return m_retry.HasNoRspTimer(); }

protected:
    void SetStatus(uint32_t status) { m_linkStatus.store(status, std::memory_order_release); }
    uint32_t ShutdownLink(uint32_t linkId, uint32_t flag);
    bool FillCreateInfo(const WssCreateRequest *req, WS_CREATE_INFO *info, char **jwtCopy, char **ttsCopy);
    void FailCreation(const char *requestId, uint32_t startNoRsp);
    /* After a failed connection to serverAddr: marks it failed, moves to the
     * next candidate address when pickNext, and starts the failure clock. */
    void MoveOnFromFailedServer(const char *serverAddr, bool pickNext);
    /* Shuts the open link, if any, and leaves the link idle, closed by the
     * client (status init, retry timer stopped). */
    void CloseToIdle();
    bool StartupThread(const WS_CREATE_INFO &info);

    std::atomic<uint32_t> m_linkStatus{WEBSOCKET_STATUS_INIT};
    uint32_t m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_NONE;
    WssSubInfo m_subWssInfo{};
    WssLinkRetry m_retry;
    uint32_t m_userOpened = 0;
    uint32_t bLeaveConfNeedShutDown = 0;
    uint32_t m_useDomainUri = 0;
    char m_regionName[64] = {0};
    WssLinkStoredServerParam m_serverParam{};
    char m_token[512] = {0};
    char m_userAgent[256] = {0};
    char m_deviceId[128] = {0};
    char m_authExtParam[256] = {0};
    std::string m_jwtToken;
    std::string m_ttsToken;
    /* Shared with the start-up thread, so that the object outlives it. */
    std::shared_ptr<WebsocketAdapt> m_websocket;
    std::string m_urlPath;
    uint32_t m_linkType;
    uint32_t m_startOprTimer = 1;
    std::string m_requestSn;
    WssCreateRequest m_createRequest{};
    uint32_t m_useConfCtrlSignalProxy = 0;
    uint32_t m_useRegionProxy = 0;
    uint32_t m_useWebsocketSignalProxy = 0;
    WssCachedRequest m_cachedRequest{};
    uint32_t m_threadRunning = 0;
    uint32_t m_createSn = 0;
    uint32_t m_destroyed = 0;
    uint32_t m_createReason = WSS_REASON_START_PARAM;
    WssLinkConnect m_connect;
    uint64_t m_failedStartTime = 0;
    uint32_t m_heartbeatState = 2;
    std::string m_lastFailedServer;
    uint32_t m_closeCount = 0;
    HTTP_S_ENC_PROXY_PARAM m_proxyCache{};
    /* Start-up threads still running (the thread itself counts down). */
    std::shared_ptr<std::atomic<uint32_t>> m_liveThreads;
};

/* Test seam: the next `count` start-up threads fail to start. */
void WssLinkFailThreadStartForTest(uint32_t count);

#endif
