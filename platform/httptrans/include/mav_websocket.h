/* WebSocket client layer: WSS links over TLS, optionally through an HTTP
 * proxy (CONNECT with Basic authentication).
 *
 * One I/O thread serves every link of the process. Each WebsocketAdapt
 * object holds the proxy and TLS settings of one link kind and the links it
 * started; link ids are unique across all objects and are never reused.
 *
 * Callbacks (message, close, establish) run on the I/O thread: they must copy
 * what they are given and return at once (post, never block). They may
 * arrive before mav_websocket_startup has returned to its caller; they carry
 * the link id that startup hands back. Once mav_websocket_shutdown or
 * mav_websocket_uninit has returned, no callback of the links concerned runs
 * any more (unless the call was made from a callback itself).
 *
 * Credentials travel in the upgrade request's headers, never in the URL:
 *   X-Auth-Token (token), X-JWT-Authorization (jwtToken), X-TTS-Token
 *   (ttsToken), X-Auth-Ext (authExtParam), X-Device-Id, X-Request-Id,
 *   X-Conference-Id (confId), X-Connection-Type, X-Create-Option and
 *   User-Agent; empty values are not sent. No token, password or message
 *   text is ever written to the log.
 *
 * TLS follows the TLS record of mav_http.h: the chain is verified against
 * tlsText1 (or the system store) and the certificate against `host` (SNI for
 * a name), also when `serverAddr` is an address that stands for it. */
#ifndef MAV_WEBSOCKET_H
#define MAV_WEBSOCKET_H

#include <stdint.h>

#include "mav_http.h"

/* Link kinds. */
enum tagWs_Type {
    WS_TYPE_CONF_MANAGE = 0,
    WS_TYPE_CONF_CTRL = 1,
    WS_TYPE_PANTOMORPH = 2,
    WS_TYPE_TTS = 3,
    WS_TYPE_KVT = 4,
    WS_TYPE_BUTT = 5
};

/* Close reasons given to the close callback (the link status numbers). */
enum MavWsCloseReason {
    MAV_WS_CLOSE_CONNECT_FAILED = 0,    /* resolve, connect, TLS or time-out before the link was up */
    MAV_WS_CLOSE_CLOSED = 1,            /* the server closed the link, or the connection broke */
    MAV_WS_CLOSE_HEARTBEAT_TIMEOUT = 2, /* the server stopped answering (no pong, no data) */
    MAV_WS_CLOSE_LEAVE_CONF = 3,        /* the server closed with the reason text "leave conf judgment" */
    MAV_WS_CLOSE_AUTH_FAILED = 4,       /* the upgrade was refused with 401 or 403 */
    MAV_WS_CLOSE_REFUSED = 5,           /* the upgrade was refused with another status */
    MAV_WS_CLOSE_PROXY_FAILED = 6       /* the proxy was unreachable or refused (407: wrong credentials) */
};

/* Results of the calls. */
enum MavWsResult {
    MAV_WS_OK = 0,
    MAV_WS_ERR_FAILED = 1,     /* the I/O thread could not run, or a call from a callback that must wait */
    MAV_WS_ERR_PARAM = 3,      /* null, unterminated or unusable field, unknown kind */
    MAV_WS_ERR_NOMEM = 7,
    MAV_WS_ERR_NOT_INIT = 26,  /* startup before mav_websocket_init */
    MAV_WS_ERR_NO_LINK = 27,   /* no such link on this object (or already shut down) */
    MAV_WS_ERR_BUSY = 28,      /* too much unsent text queued on the link */
    MAV_WS_ERR_TLS = 107       /* the TLS settings could not be read or loaded */
};

#define WS_CREATE_INFO_HEAD 60u /* first word of every creation record */
#define WS_ADDR_LEN 256
#define WS_URL_LEN 1024
#define WS_TOKEN_LEN 512
#define WS_USER_AGENT_LEN 256
#define WS_DEVICE_ID_LEN 128
#define WS_REQUEST_ID_LEN 9
#define WS_AUTH_EXT_LEN 260
#define WS_CONF_ID_LEN 64
#define WS_SEQUENCE_LEN 8 /* characters, without the terminating NUL */

/* What the callbacks are told about their link; valid during the call. */
typedef struct tagWS_LINK_INFO {
    uint32_t linkId;
    uint32_t wsType;
    char requestId[WS_REQUEST_ID_LEN];
    char serverAddr[WS_ADDR_LEN]; /* the creation record's serverAddr */
    /* Milliseconds of the monotonic clock (low 32 bits) when startup was
     * called, and (establish) the time the link took to come up. */
    uint32_t startTime;
    uint32_t elapsedMs;
    /* Close only: the WebSocket close code the server sent (0: none) and the
     * HTTP status that refused the upgrade or the CONNECT (0: none). */
    uint32_t closeCode;
    uint32_t httpStatus;
    void *userData; /* the creation record's userData */
} WS_LINK_INFO;

typedef void (*WS_ON_MESSAGE)(const WS_LINK_INFO *link, const char *text);
/* desc: never null; the server's close reason text when it gave one. Called
 * at most once per link, and never after a successful shutdown. */
typedef void (*WS_ON_CLOSE)(const WS_LINK_INFO *link, uint32_t closeReason, const char *desc);
typedef void (*WS_ON_ESTABLISH)(const WS_LINK_INFO *link);

/* The creation record. Zero-fill it, then set the fields. Every text must
 * be NUL-terminated within its field: a text that does not fit fails the
 * startup (MAV_WS_ERR_PARAM) rather than being cut. The layer copies the
 * record (and the two heap tokens); the caller may free them once startup
 * returned. */
typedef struct tagWS_CREATE_INFO {
    uint32_t head;                          /* WS_CREATE_INFO_HEAD */
    uint32_t port;                          /* 1..65535 */
    char serverAddr[WS_ADDR_LEN];           /* address to connect to (name, IPv4, IPv6 with or without brackets) */
    char url[WS_URL_LEN];                   /* path and query, starting with '/'; empty: "/" */
    char host[WS_ADDR_LEN];                 /* name the server is checked against and Host header; empty: serverAddr */
    char token[WS_TOKEN_LEN];
    char userAgent[WS_USER_AGENT_LEN];
    char deviceId[WS_DEVICE_ID_LEN];
    char requestId[WS_REQUEST_ID_LEN];
    char authExtParam[WS_AUTH_EXT_LEN];
    uint32_t wsType;                        /* tagWs_Type */
    uint32_t connectionType;                /* passed to the server as X-Connection-Type */
    const char *jwtToken;                   /* null or NUL-terminated */
    const char *ttsToken;                   /* null or NUL-terminated */
    WS_ON_MESSAGE onMessage;                /* any callback may be null */
    WS_ON_CLOSE onClose;
    WS_ON_ESTABLISH onEstablish;
    uint32_t createOption;                  /* passed to the server as X-Create-Option */
    char confId[WS_CONF_ID_LEN];
    uint32_t reserved;
    void *userData;                         /* handed back in WS_LINK_INFO */
} WS_CREATE_INFO;

#ifdef __cplusplus

/* The client object of one link kind. All members are thread-safe. */
class WebsocketAdapt {
public:
    WebsocketAdapt();
    ~WebsocketAdapt(); /* uninitialises */
    WebsocketAdapt(const WebsocketAdapt &) = delete;
    WebsocketAdapt &operator=(const WebsocketAdapt &) = delete;

    /* Starts the I/O thread if it is not running and binds the object to the
     * kind; 0 also when already initialised. */
    uint32_t mav_websocket_init(uint32_t wsType);

    /* Stores the proxy (null or empty server: direct) and, when tlsFlag is
     * non-zero, the encrypted TLS record for the next startups (zero tlsFlag:
     * the system store, full verification). The layer keeps its own copies
     * (the proxy re-encrypted); the caller may wipe its records at once. May
     * be called before init. */
    uint32_t mav_websocket_set_create_info(const HTTP_S_PROXY_PARAM *proxy, uint32_t tlsFlag,
                                           const HTTP_S_ENC_TLS_PARAM *tls, uint32_t wsType);

    /* Checks and copies the record, gives the link its id and starts
     * connecting; returns at once. 0: the outcome follows as an establish or
     * a close callback. Non-zero: no link, no callback, *linkId is 0. */
    uint32_t mav_websocket_startup(const WS_CREATE_INFO *info, uint32_t *linkId);

    /* Queues a text frame (copied). A link still connecting sends it once it
     * is up. 0, or MAV_WS_ERR_NO_LINK / MAV_WS_ERR_BUSY / MAV_WS_ERR_PARAM. */
    uint32_t mav_websocket_send_msg(const char *text, uint32_t linkId, uint32_t wsType);

    /* Ends a link of this object: flag 0 closes it with a normal close frame
     * (an open link) or stops its connecting; flag 1 releases a link whose
     * close was reported. 0 when a link was shut down; MAV_WS_ERR_NO_LINK
     * when there was nothing to shut down. Safe at any stage of connecting. */
    uint32_t mav_websocket_shutdown(uint32_t wsType, uint32_t linkId, uint32_t flag);

    /* Shuts every link of this object down and forgets its settings; when
     * no other object is initialised, joins the I/O thread and frees it. */
    uint32_t mav_websocket_uninit();

    struct Impl;

private:
    Impl *impl_;
};

extern "C" {
#endif

/* Writes a sequence text of WS_SEQUENCE_LEN characters (different for every
 * call in the process) and its NUL; size must be at least 9. 0 or
 * MAV_WS_ERR_PARAM. */
uint32_t mav_websocket_gen_sequence(char *buf, uint32_t size);

/* Process-wide time-outs of the links started from now on, in ms; 0 restores
 * the default. connectMs bounds resolve, connect, proxy, TLS and upgrade
 * (default 10000); idleMs is the heartbeat: a ping after idleMs/2 of silence,
 * a close with reason 2 after idleMs without any data (default 30000). */
void mav_websocket_set_timeouts(uint32_t connectMs, uint32_t idleMs);
/* The connect time-out in force for the next startups, in ms. */
uint32_t mav_websocket_get_connect_timeout(void);

#ifdef __cplusplus
}
#endif

#endif
