/* The WebSocket link base: one object per link kind, its status machine, the
 * (re)creation of the library link on a start-up thread, the retry timers,
 * sending and the pending operations shared by every link.
 *
 * Everything runs on the worker thread, except the start-up thread (which
 * only calls the client layer with its own copy of the creation record and
 * posts the outcome) and the status read of the application's direct query
 * (atomic). The link classes of each kind derive from WssLink and register
 * their instance with WssLinkRegister before the first message reaches the
 * worker; until then each kind answers with a base object of its own. */
#ifndef WSS_LINK_H
#define WSS_LINK_H

#include <stdint.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "mav_http.h"
#include "mav_websocket.h"
#include "solvane_inbound.h"
#include "wss_link_connect.h"
#include "wss_opr_type.h"

/* Link kinds (the client layer's tagWs_Type). */
enum WssLinkKind : uint32_t {
    WSS_KIND_CONF_MANAGE = 0,
    WSS_KIND_CONF_CTRL = 1,
    WSS_KIND_PANTOMORPH = 2,
    WSS_KIND_TTS = 3,
    WSS_KIND_KVT = 4,
    WSS_KIND_COUNT = 5,
};

/* m_linkStatus; close reasons use the same numbers. */
enum WssLinkStatus : uint32_t {
    WEBSOCKET_STATUS_CONNECT_FAILED = 0,
    WEBSOCKET_STATUS_BE_CLOSEED = 1,
    WEBSOCKET_STATUS_HEART_BEAT_TIMEOUT = 2,
    WEBSOCKET_STATUS_AUTH_FAILED = 4,
    WEBSOCKET_STATUS_SUCCESS = 5,
    WEBSOCKET_STATUS_CONNECTING = 6,
    WEBSOCKET_STATUS_INIT = 7,
    WEBSOCKET_STATUS_CREATEING = 8,
};

enum WssLinkDetectStatus : uint32_t {
    WEBSOCKET_DETECT_STATUS_NONE = 0,
    WEBSOCKET_DETECT_STATUS_DETECTING = 1,
    WEBSOCKET_DETECT_STATUS_DETECT_FINISH = 2,
};

/* Results of WssLink::CreateWssLink. */
enum WssCreateResult : uint32_t {
    WSS_CREATE_STARTED = 0,
    WSS_CREATE_NOT_NEEDED = 1,
    WSS_CREATE_CACHED = 2,
    WSS_CREATE_ALREADY_CACHED = 3,
    WSS_CREATE_USER_CLOSED = 4,
    /* A server, token or other text does not fit the creation record: the
     * link is not started (never without its credentials). */
    WSS_CREATE_BAD_RECORD = 5,
    /* The start-up thread could not be started: the creation failed and the
     * no-response timer retries it. */
    WSS_CREATE_THREAD_FAILED = 6,
};

/* Why a link is created (WssCreateRequest.reason). */
enum WssCreateReason : uint32_t {
    WSS_REASON_WORKER = 0,
    WSS_REASON_START_PARAM = 1,
    WSS_REASON_RESTART_TIMER = 5,
    WSS_REASON_NORSP_RETRY = 6,
    WSS_REASON_PROXY_CHANGE = 9,
    WSS_REASON_APP_RECREATE = 10,
    WSS_REASON_RELINK_BEFORE_SEND = 11,
    WSS_REASON_CACHED = 12,
    WSS_REASON_CTRL_ONLY = 13,
    WSS_REASON_FAILED_SERVER = 14,
};

#define WSS_REQUEST_ID_LEN 9
#define WSS_SERVER_ADDR_LEN 256

/* A (re)creation request; built on the caller's stack, copied by the link.
 * Also the body of RECREATE_WEBSOCKET and WEBSOCKET_RECREATE_WSS_PROC. */
struct WssCreateRequest {
    uint32_t isRetry;
    uint32_t tokenChanged;
    uint32_t isForce;
    char requestId[WSS_REQUEST_ID_LEN];
    uint32_t reason;
    uint32_t wsType;
};

/* Body of WEBSOCKET_NORSP_PROC and WEBSOCKET_RSP_PROC: which start-up a
 * retry timer belongs to. The server address is as wide as the link's. */
struct WssLinkTimerParam {
    uint32_t wsType;
    uint32_t createSn;
    char requestId[WSS_REQUEST_ID_LEN];
    char acServerAddr[WSS_SERVER_ADDR_LEN];
};

/* Body of WEBSOCKET_CLOSE_MSG; the message owns pcDesc (adapter heap). */
struct WssCloseInfo {
    uint32_t uiWebSocketLinkId;
    uint32_t wsType;
    char requestId[WSS_REQUEST_ID_LEN];
    char acServerAddr[WSS_SERVER_ADDR_LEN];
    uint32_t uiCloseReason;
    char *pcDesc;
};

/* Body of WEBSOCKET_ESTABLISH_MSG. */
struct WssEstablishInfo {
    uint32_t uiWebSocketLinkId;
    uint32_t wsType;
    char requestId[WSS_REQUEST_ID_LEN];
    char acServerAddr[WSS_SERVER_ADDR_LEN];
    uint32_t startTime;
    uint32_t elapsedMs;
};

/* Body of HANDLE_WSS_RESULT (p1 kind, p2 start-up result, p3 link id): the
 * creation record without its credentials, and the creation it belongs to. */
struct WssStartupResult {
    WS_CREATE_INFO info;
    uint32_t createSn;
};

/* Server parameters handed to ConfigServerParam. */
struct WssLinkServerParam {
    char server_addr[256];
    char backup_server_addr[256];
    char server_addr_ipv6[256];
    char backup_server_addr_ipv6[256];
    char guaranteeHttpProxyIpv4[256];
    char guaranteeHttpProxyIpv6[256];
    char domain_uri[256];
    char signalProxyServerAddr[256];
    uint32_t port;
    uint32_t signalProxyPort;
    uint32_t useRegionProxy;
    uint32_t useConfCtrlSignalProxy;
    uint32_t useWebsocketSignalProxy;
    uint32_t bForce;
    uint32_t skipDomainConfig;
};

/* The link's stored server parameters. */
struct WssLinkStoredServerParam {
    char server_addr[256];
    char backup_server_addr[256];
    char server_addr_ipv6[256];
    char backup_server_addr_ipv6[256];
    char guaranteeHttpProxyIpv4[256];
    char guaranteeHttpProxyIpv6[256];
    uint16_t port;
    char domain_uri[256];
    uint32_t preferIpv6;
    uint16_t configuredUriPort;
    char signalProxyServerAddr[256];
    uint16_t signalProxyPort;
};

struct WssSubInfo {
    uint32_t uiWebSocketLinkId;
    char acServerAddr[WSS_SERVER_ADDR_LEN];
    char oriAddr[WSS_SERVER_ADDR_LEN];
};

struct WssCachedRequest {
    uint32_t valid;
    uint32_t isRetry;
    uint32_t tokenChanged;
    uint32_t isForce;
    char requestId[WSS_REQUEST_ID_LEN];
};

/* Record handed to configuration callback 129 on a proxy failure. The
 * password is never handed over in clear: its field carries "******" when
 * one was set, empty otherwise. */
struct WssProxyErrorRecord {
    uint32_t one;
    uint32_t linkType;
    char urlPath[512];
    char proxyUser[256];
    char proxyPassword[128];
    uint32_t reason;
};

class WssLink {
public:
    WssLink(uint32_t kind, const char *urlPath);
    virtual ~WssLink();
    WssLink(const WssLink &) = delete;
    WssLink &operator=(const WssLink &) = delete;

    /* ---- hooks of the link classes (base behaviour shown in the source) */
    virtual void ConfigServerParam(const WssLinkServerParam *param);
    /* 1 lets a creation go on. */
    virtual uint32_t NeedReCreateWss(uint32_t isRetry, uint32_t tokenChanged, uint32_t isForce);
    /* After a failed or lost connection: base moves to the next candidate. */
    virtual void WssLinkCreateFailedProc(const char *requestId, const char *serverAddr);
    /* The client reported the link established. */
    virtual void EstablishSuccess(const char *requestId, const char *serverAddr, uint32_t w1, uint32_t w2);
    /* A received text (worker thread; valid during the call). */
    virtual void ProcWssMsg(const char *text);
    /* The same text parsed once by the link manager; the base hands the
     * text to ProcWssMsg. */
    virtual void ProcWssMsgRecord(InboundMsg *msg);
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

    /* ---- status machine (wss_link.cpp) */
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
    const char *GetLinkName() const;
    static const char *GetLinkNameOfKind(uint32_t kind);
    static std::string GetLinkStatusName(uint32_t status);
    static std::string GetDetectStatusName(uint32_t status);
    uint32_t GetTrackLinkType() const;
    /* Link type of event 1270. */
    uint32_t GetEventLinkType() const;
    const WssLinkStoredServerParam &GetServerParam() const { return m_serverParam; }
    /* Port of the configured management addresses (0: the server's port). */
    void SetConfiguredUriPort(uint16_t port) { m_serverParam.configuredUriPort = port; }
    WssLinkConnect &GetConnect() { return m_connect; }

    /* ---- parameters (wss_link_param.cpp) */
    void HandleNetworkProxyError(uint32_t reason);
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

    /* ---- retry timers (wss_link_retry.cpp) */
    uint32_t CheckTimeInterval(uint32_t delayMs);
    static void RefillRetryDelayTable();
    void StartRetryTimer();
    void StartNoRspRetryTimer(uint32_t delayMs, const char *requestId);
    void StartRspRetryTimer();
    void StopNoRspRetryTimer(uint32_t noNeedClearTimes);
    void StopRspRetryTimer();
    void StopRetryTimer();
    void WssLinkCreateFailedProcCommon(const char *requestId, const char *serverAddr, uint32_t trackLinkType);
    /* Worker side of WEBSOCKET_NORSP_PROC / WEBSOCKET_RSP_PROC. */
    void ProcRetryTimeout(const WssLinkTimerParam *param, uint32_t isNoRsp);
    uint32_t GetRetryTimes() const { return m_retryTimes; }
    uint32_t GetNoRspIndex() const { return uiNoRspIndex; }
    bool HasNoRspTimer() const { return m_noRspTimerId != 0; }

    /* ---- sending and pending operations (wss_link_send.cpp) */
    /* Keeps op under head["sequence"], then sends. The record (and its chat
     * block, whose ownership passes to the map) stays also when the link is
     * down. 0, or 414100002 when the head has no sequence or one is already
     * pending under it (the chat block is freed then). */
    uint32_t SendOprMsg(Json::Value &head, const Json::Value &data, const OprParam *op, bool delayIfDown);
    /* The client layer's result of the send (0 also when delayIfDown kept
     * the message for the establishment). */
    uint32_t SendWssData(Json::Value &head, const Json::Value &data, bool delayIfDown);
    uint32_t SendWssData(const char *text);
    /* 0 stored; 414100002 when a record is pending under that sequence (the
     * new one is not stored and its chat block is freed). */
    static uint32_t saveOprType(const char *sequence, const OprParam *op);
    /* 1 and *out (which then owns the chat block) when found, else 0. */
    static uint32_t FindOprParamAndErase(const std::string &sequence, OprParam *out);
    static void removeOprType(uint32_t uiHandle, uint32_t oprType);
    static uint32_t HasPendingOprType(uint32_t uiHandle, uint32_t oprType);
    /* Removes the pending records of every conference, management ones
     * excepted. */
    static void ClearConfOprParams();
    /* The same for one handle's records (anyHandle: every handle's); the
     * number removed. */
    static size_t ClearConfOprParamsOf(uint32_t uiHandle, bool anyHandle = false);
    static void DetectMessageTimeoutProc();
    /* Called on the worker for each expired record whose replies go to the
     * confirm-and-retry check (bFailedRetry 1): such a command must not be
     * lost silently. Null: nothing. */
    typedef void (*FailedRetryExpiryHandler)(const OprParam *op);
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

protected:
    void SetStatus(uint32_t status) { m_linkStatus.store(status, std::memory_order_release); }
    uint32_t ShutdownLink(uint32_t linkId, uint32_t flag);
    bool FillCreateInfo(const WssCreateRequest *req, WS_CREATE_INFO *info, char **jwtCopy, char **ttsCopy);
    void FailCreation(const char *requestId, uint32_t startNoRsp);
    bool StartupThread(const WS_CREATE_INFO &info);

    std::atomic<uint32_t> m_linkStatus{WEBSOCKET_STATUS_INIT};
    uint32_t m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_NONE;
    WssSubInfo m_subWssInfo{};
    uint32_t m_retryTimerId = 0;
    uint32_t m_noRspTimerId = 0;
    uint32_t m_rspTimerId = 0;
    uint32_t m_retryTimes = 0;
    uint32_t uiNoRspIndex = 0;
    uint32_t uiRspIndex = 0;
    uint32_t m_failedOnce = 0;
    uint32_t m_userOpened = 0;
    uint32_t bLeaveConfNeedShutDown = 0;
    uint32_t m_waitingRetryTimes = 0;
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
    /* Parameters of the armed no-response and response timers; owned here
     * and freed when the timer is stopped or re-armed. */
    std::unique_ptr<WssLinkTimerParam> m_noRspParam;
    std::unique_ptr<WssLinkTimerParam> m_rspParam;
    /* Start-up threads still running (the thread itself counts down). */
    std::shared_ptr<std::atomic<uint32_t>> m_liveThreads;
};

/* True for the conference-management operation types (booking, query,
 * cancel and their kin), which survive the end of a conference. */
bool solvane_IsConfMngOprType(uint32_t oprType);

/* The link object of a kind (never null for kinds 0 to 4; null otherwise). */
WssLink *WssLinkGet(uint32_t kind);
/* Installs the link class's instance for its kind (null: the base object
 * again). Call before links of that kind are used. */
void WssLinkRegister(uint32_t kind, WssLink *link);

/* CLEAN_TOKEN: wipes the stored user token and JWT and makes the control and
 * management links forget their servers and tokens. Returns 0. */
uint32_t solvane_CleanToken(void);

/* Test seams. Retry delays are scaled by msPerSecond / 1000 (0 restores
 * 1000); the next `count` start-up threads fail to start. */
void WssLinkSetDelayScaleForTest(uint32_t msPerSecond);
void WssLinkFailThreadStartForTest(uint32_t count);
/* The clock of the retry timers: start arms a timer as DRAV_StartRelTimer
 * does, random draws as DRAV_Random does. Null (or a null member): the
 * system's. */
struct WssLinkRetryClock {
    uint32_t (*start)(uint32_t timerId, uint32_t delayMs, uintptr_t param);
    uint32_t (*random)(void);
};
void WssLinkSetRetryClockForTest(const WssLinkRetryClock *clock);

#endif
