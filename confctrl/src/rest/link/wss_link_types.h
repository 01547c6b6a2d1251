/* What every part of the links shares: the link kinds and statuses, their
 * names, and the records the links hand to the client layer and post to the
 * worker. */
#ifndef WSS_LINK_TYPES_H
#define WSS_LINK_TYPES_H

#include <stdint.h>

#include <string>

#include "mav_websocket.h"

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

/* Log name of a kind ("WSS" for an unknown one). */
const char *WssLinkKindName(uint32_t kind);
/* Link type of event 1270 and the telemetry link type of a kind. */
uint32_t WssLinkEventLinkType(uint32_t kind);
uint32_t WssLinkTrackLinkType(uint32_t kind);
std::string WssLinkStatusName(uint32_t status);
std::string WssLinkDetectStatusName(uint32_t status);

#endif
