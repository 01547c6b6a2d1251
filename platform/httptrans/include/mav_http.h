/* HTTP client layer on libcurl.
 *
 * Asynchronous requests run on one client thread that drives one multi
 * handle; the layer deep-copies each request, so the caller's record and
 * everything it points to may go away once mav_http_asyn_send returns.
 * Callbacks run on that thread: they must copy what they need and return at
 * once (post, never block). Synchronous requests use their own easy handle on
 * the calling thread, with bounded connect and total time-outs.
 *
 * TLS is verified by default: the server's chain against tlsText1 (or the
 * system store) and its certificate against the URL's host name. A request
 * that carries connectAddress connects to that address but still checks the
 * certificate against the URL's host, so the fall-back from a domain to its
 * addresses never weakens the check. */
#ifndef MAV_HTTP_H
#define MAV_HTTP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define HTTP_URL_LEN 2048
#define HTTP_REQUEST_ID_LEN 33
#define HTTP_HEADER_NAME_LEN 64
#define HTTP_HEADER_VALUE_LEN 1024
#define HTTP_ADDRESS_LEN 64
#define HTTP_TRACE_URL_LEN 512

/* Methods. */
enum MavHttpMethod {
    MAV_HTTP_METHOD_POST = 0,
    MAV_HTTP_METHOD_DELETE = 1,
    MAV_HTTP_METHOD_PUT = 2,
    MAV_HTTP_METHOD_GET = 3
};

/* Transport results. An answer with any HTTP status is 0; the status comes
 * separately. */
enum MavHttpResult {
    MAV_HTTP_OK = 0,
    MAV_HTTP_ERR_FAILED = 1,      /* anything not listed below */
    MAV_HTTP_ERR_PARAM = 3,       /* bad argument or URL */
    MAV_HTTP_ERR_NOMEM = 7,
    MAV_HTTP_ERR_NOT_INIT = 26,   /* asynchronous send before mav_http_init */
    MAV_HTTP_ERR_RESOLVE = 105,   /* the host name did not resolve */
    MAV_HTTP_ERR_CONNECT = 106,   /* connection refused or unreachable */
    MAV_HTTP_ERR_TLS = 107,       /* TLS handshake or certificate check failed */
    MAV_HTTP_ERR_TIMEOUT = 128,   /* connect or total time-out */
    MAV_HTTP_ERR_SEND_RECV = 143, /* the connection broke during the exchange */
    MAV_HTTP_ERR_PROXY = 304      /* the proxy refused (e.g. wrong credentials) or is unreachable */
};

/* One header; arrays of them are copied by the layer. */
typedef struct {
    char name[HTTP_HEADER_NAME_LEN];
    char value[HTTP_HEADER_VALUE_LEN];
} HTTP_S_HEADER;

/* An extra header by pointers; the texts must live until the send returns
 * (the layer copies them). */
typedef struct {
    const char *name;
    const char *value;
} HTTP_S_EX_HEADER;

/* Basic authentication towards the server (unused by the module today). */
typedef struct {
    char user[256];
    char password[256];
    uint32_t type;
} HTTP_S_AUTH_INFO;

/* The plain proxy record: server empty means no proxy. With a user the
 * proxy is sent Basic credentials. */
typedef struct tagHTTP_S_PROXY_PARAM {
    char server[2048];
    uint32_t port;
    char user[256];
    char password[256];
} HTTP_S_PROXY_PARAM;

/* The plain TLS record:
 *  tlsText1  PEM file of CA certificates to trust; empty: the system store.
 *  tlsText2  client certificate file (PEM); tlsText3 its key (PEM);
 *  tlsText4  the key's password. Empty: no client certificate.
 *  verify_mode         0 or 1 verify the chain; 2 skip (test set-ups, logged).
 *  verify_server_mode  0 or 1 check the name; 2 skip (likewise).
 *  tlsFlag   not read by the layer. */
typedef struct {
    char tlsText1[512];
    char tlsText2[512];
    char tlsText3[512];
    char tlsText4[256];
    uint32_t verify_mode;
    uint32_t verify_server_mode;
    uint32_t tlsFlag;
} HTTP_S_TLS_PARAM;

/* Encrypted forms (AES-256-GCM, a random key per process). A zero-filled
 * record means "nothing set" and decrypts to a zero-filled plain record.
 * isSet is non-zero once a record was encrypted into it (the links read it
 * as the TLS flag). */
#define HTTP_GCM_IV_LEN 12
#define HTTP_GCM_TAG_LEN 16
typedef struct {
    uint32_t isSet;
    uint8_t iv[HTTP_GCM_IV_LEN];
    uint8_t tag[HTTP_GCM_TAG_LEN];
    uint8_t data[sizeof(HTTP_S_PROXY_PARAM)];
} HTTP_S_ENC_PROXY_PARAM;

typedef struct {
    uint32_t isSet;
    uint8_t iv[HTTP_GCM_IV_LEN];
    uint8_t tag[HTTP_GCM_TAG_LEN];
    uint8_t data[sizeof(HTTP_S_TLS_PARAM)];
} HTTP_S_ENC_TLS_PARAM;

/* An answer, valid only during the callback. statusCode is the first word. */
typedef struct {
    uint32_t statusCode;
    const char *body; /* NUL-terminated; may hold bodyLen bytes of binary */
    uint32_t bodyLen;
} HTTP_S_RESPONSE;

/* Asynchronous answer: on the client thread, once per sent request. response
 * is never null; on a transport failure its status is 0 and its body empty.
 * The handle stays valid (trace info) until HTTPAPI_ReleaseHandle. */
typedef void (*HTTP_ASYN_CALLBACK)(uint32_t handle, uint32_t result, const HTTP_S_RESPONSE *response,
                                   void *userData);

typedef struct {
    char url[HTTP_URL_LEN];
    uint32_t method; /* MavHttpMethod */
    const char *body;
    uint32_t bodyLen;
    const HTTP_S_HEADER *headers;
    uint32_t headerCount;
    const HTTP_S_EX_HEADER *exHeaders;
    uint32_t exHeaderCount;
    const HTTP_S_AUTH_INFO *authInfo;
    /* In: used when requestIdGiven is set and the text is not empty; the
     * layer makes one otherwise (traces only). The synchronous send writes
     * the id in use back here. */
    char requestId[HTTP_REQUEST_ID_LEN];
    uint32_t requestIdGiven;
    const HTTP_S_TLS_PARAM *tls;     /* null: verify against the system store */
    const HTTP_S_PROXY_PARAM *proxy; /* null or empty server: direct */
    uint32_t tcpTimeout;             /* connect time-out, s; 0: 10 */
    uint32_t requestTimeout;         /* whole request, s; 0: 30 */
    /* When set: connect to this address (IPv4 or IPv6 text) in place of
     * what the URL's host resolves to; TLS still checks the URL's host. */
    char connectAddress[HTTP_ADDRESS_LEN];
    /* Asynchronous only. handle: 0, or one reserved with
     * mav_http_alloc_handle (so the caller can file the handle before any
     * answer can arrive). */
    uint32_t handle;
    HTTP_ASYN_CALLBACK callback;
    void *userData;
} HTTP_S_REQUEST;

/* A synchronous request and its answer. */
typedef struct {
    HTTP_S_REQUEST req;
    /* Out. */
    uint32_t statusCode;
    char *body;        /* heap text (DRAV_MemFreeSetNullD), null when none */
    uint32_t bodyLen;
    char *respHeaders; /* the answer's header block, heap (DRAV_MemFreeSetNullD) */
    char primaryIp[HTTP_ADDRESS_LEN]; /* the address that was connected */
    char answeredAddress[HTTP_URL_LEN]; /* the caller's: the fall-back address that answered */
} HTTP_S_SYN_REQUEST;

/* Trace information of an asynchronous request. */
typedef struct {
    char requestId[HTTP_REQUEST_ID_LEN];
    char url[HTTP_TRACE_URL_LEN];
} HTTP_S_TRACE_INFO;

/* Starts the client thread; 0 also when already running. */
int32_t mav_http_init(void);
/* Stops the thread. Requests still in flight end without their callback;
 * their handles are released. Each of them goes to the abandon handler (when
 * one is set) once the thread has stopped, so that the owner of its user
 * data can release it. */
void mav_http_uninit(void);
/* Receives, on the thread that calls mav_http_uninit, each request that
 * never got its callback; null clears it. Any thread. */
typedef void (*HTTP_ABANDON_CALLBACK)(uint32_t handle, void *userData);
void mav_http_set_abandon_handler(HTTP_ABANDON_CALLBACK handler);

/* A new request id: 32 hex characters. */
void mav_http_gen_request_id(char out[HTTP_REQUEST_ID_LEN]);
/* Reserves a new asynchronous handle (never 0) for HTTP_S_REQUEST.handle. */
uint32_t mav_http_alloc_handle(void);
/* Queues a request; *handle receives its handle. 0 or a MavHttpResult; on
 * failure no callback comes and no handle is held. */
uint32_t mav_http_asyn_send(const HTTP_S_REQUEST *req, uint32_t *handle);
/* Sends on the calling thread; fills the out-fields. flags: reserved, 0. */
uint32_t mav_http_syn_send_ex(HTTP_S_SYN_REQUEST *req, uint32_t flags);
/* Releases what a synchronous answer holds (body, header block). */
void mav_http_free_syn_answer(HTTP_S_SYN_REQUEST *req);

/* Splits "scheme://host[:port]/rest" into head ("scheme://"), host (an IPv6
 * host keeps its brackets) and rest (":port/rest..."), so that
 * head + host + rest is the URL. 0, or MAV_HTTP_ERR_PARAM (no "://", or a
 * part does not fit). */
uint32_t mav_http_parse_url(const char *url, char *head, uint32_t headSize, char *host, uint32_t hostSize,
                            char *rest, uint32_t restSize);
/* Non-zero when another address of the same server might succeed: the host
 * did not resolve, refused, timed out or broke the connection. */
uint32_t mav_http_need_retry(uint32_t result);

uint32_t mav_http_encrypt_proxy_param(const HTTP_S_PROXY_PARAM *plain, HTTP_S_ENC_PROXY_PARAM *enc);
/* Zero-fills plain on any failure. */
uint32_t mav_http_decrypt_proxy_param(const HTTP_S_ENC_PROXY_PARAM *enc, HTTP_S_PROXY_PARAM *plain);
uint32_t mav_http_encrypt_tls_param(const HTTP_S_TLS_PARAM *plain, HTTP_S_ENC_TLS_PARAM *enc);
uint32_t mav_http_decrypt_tls_param(const HTTP_S_ENC_TLS_PARAM *enc, HTTP_S_TLS_PARAM *plain);

/* Checks a proxy setting: 0 when usable or empty (no proxy), else
 * MAV_HTTP_ERR_PARAM. The layer keeps no proxy of its own: every request
 * carries the proxy it uses. */
uint32_t mav_http_set_proxy(const char *user, const char *password, const char *server, uint16_t port);

/* 0 and the request's id and URL (truncated to 511) while the handle is
 * held; MAV_HTTP_ERR_PARAM for an unknown or released handle. */
uint32_t HTTPAPI_GetTraceInfo(uint32_t handle, HTTP_S_TRACE_INFO *info);
/* Releases a handle once its callback came (or to forget a request still in
 * flight: its callback then never comes). A second release of the same
 * handle returns MAV_HTTP_ERR_PARAM and does nothing. */
uint32_t HTTPAPI_ReleaseHandle(uint32_t handle);

#ifdef __cplusplus
}
#endif

#endif
