/* The module's HTTPS road: the asynchronous and synchronous request helpers,
 * the retry context of retryable requests, the handle-to-request-class map,
 * the fall-back from a domain to its addresses and the proxy error path. */
#ifndef CONFCTRL_COMMON_H
#define CONFCTRL_COMMON_H

#include <stdint.h>

#include <string>

#include "mav_http.h"

#define CONFCTRL_HTTP_METHOD_POST 0u
#define CONFCTRL_HTTP_METHOD_DELETE 1u
#define CONFCTRL_HTTP_METHOD_PUT 2u
#define CONFCTRL_HTTP_METHOD_GET 3u

/* A request class that is not retried on another server. */
#define CONFCTRL_HTTP_NO_RETRY_TYPE 0xFFFFFFFFu
/* A request of no class, not retried, whose own callback gets every end:
 * its answer, and at the HTTP layer's uninit MAV_HTTP_ERR_NOT_INIT without
 * an answer. Its user data is its context: the callback erases the
 * handle's class, frees the context and releases the handle. Refused with
 * CONFCTRL_ERR_MALLOC when no context can be made. */
#define CONFCTRL_HTTP_OWN_CALLBACK_TYPE 0xFFFFFFFEu
#define CONFCTRL_HTTP_REQUEST_ID_LEN 33u
#define CONFCTRL_HTTP_SERVER_LIST_LEN 2048u

typedef HTTP_S_HEADER ConfCtrlHttpHeader;
typedef HTTP_S_EX_HEADER ConfCtrlHttpExHeader;
typedef HTTP_S_AUTH_INFO ConfCtrlHttpAuthInfo;
typedef HTTP_S_RESPONSE ConfCtrlHttpResponse;
/* (handle, transport result, answer, user data); on the HTTP client thread:
 * copy, post and return. */
typedef HTTP_ASYN_CALLBACK ConfCtrlHttpCallback;

/* What a retryable request may be resent with: its class and the
 * ";"-separated addresses of the other servers. */
typedef struct {
    uint32_t requestType;
    char serverList[CONFCTRL_HTTP_SERVER_LIST_LEN];
    /* Optional: bytes the request's owner needs to end it (its event body);
     * the context keeps a copy. */
    const void *ownerData;
    uint32_t ownerDataLen;
} ConfCtrlHttpRetryInfo;

/* Everything needed to send a retryable request again; the user data of
 * such a request. Owned by the request from its first send until its
 * receiver is called; release with ConfCtrl_FreeRetryContext. */
typedef struct {
    char url[HTTP_URL_LEN];
    char *body; /* the whole body, heap, NUL-terminated; null when none */
    uint32_t bodyLength;
    uint32_t method;
    ConfCtrlHttpHeader *headers;
    uint32_t headerCount;
    ConfCtrlHttpExHeader *exHeaders; /* owned copies of name and value */
    uint32_t exHeaderCount;
    ConfCtrlHttpAuthInfo *authInfo;
    ConfCtrlHttpCallback callback;
    char callbackName[64];
    char requestId[64];
    uint32_t noProxy;
    uint32_t tcpTimeout;
    uint32_t requestIdGiven;
    uint32_t retryCount;
    ConfCtrlHttpRetryInfo *retryInfo;
    void *ownerData; /* heap copy of the retry info's owner data; null when none */
    uint32_t ownerDataLen;
} ConfCtrlHttpRetryContext;

/* The record configuration callback 129 receives (908 bytes): a proxy
 * failure of an HTTP request (type 0, code 304) or of a link. */
typedef struct {
    uint32_t type;     /* 0 HTTP request, 1 link */
    uint32_t linkType; /* links: 1 management, 2 control, 0 other */
    char url[512];
    char proxyUser[256];
    char proxyPassword[128];
    uint32_t code;
} ConfCtrlProxyErrorRecord;

/* Where every request takes its TLS and proxy settings: each fills *out
 * with a decrypted copy (all zero when nothing is set) that the road wipes
 * after use. The settings live above this road, so the wiring hands them in;
 * unset (or null) members give the zero records: the system's store with
 * verification, and no proxy. */
typedef struct {
    uint32_t (*decryptProxy)(HTTP_S_PROXY_PARAM *out);
    uint32_t (*decryptTls)(HTTP_S_TLS_PARAM *out);
} ConfCtrlHttpSecureSettings;
/* Copies the record; null restores the zero records. */
void ConfCtrl_SetHttpSecureSettings(const ConfCtrlHttpSecureSettings *settings);

uint32_t ConfCtrlHttpASynSend(const char *url, const char *body, uint32_t bodyLength, uint32_t method,
                              const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                              const ConfCtrlHttpAuthInfo *authRecord, ConfCtrlHttpCallback callback,
                              const char *callbackName, void *userData, char *requestId, uint32_t noProxy,
                              uint32_t tcpTimeout, uint32_t useGivenRequestId, const ConfCtrlHttpRetryInfo *retryInfo);

uint32_t ConfCtrlHttpASynSendWithExHeaders(const char *url, const char *body, uint32_t bodyLength, uint32_t method,
                                           const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                                           const ConfCtrlHttpExHeader *exHeaders, uint32_t exHeaderCount,
                                           const ConfCtrlHttpAuthInfo *authRecord, ConfCtrlHttpCallback callback,
                                           const char *callbackName, void *userData, char *requestId,
                                           uint32_t noProxy, uint32_t tcpTimeout, uint32_t useGivenRequestId,
                                           const ConfCtrlHttpRetryInfo *retryInfo);

/* An asynchronous request connected to connectAddress while the URL (and
 * the certificate check) keep the URL's host; no retry context. */
uint32_t ConfCtrlHttpASynSendToAddress(const char *url, const char *connectAddress, uint32_t method,
                                       const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                                       ConfCtrlHttpCallback callback, const char *callbackName, void *userData,
                                       uint32_t noProxy, uint32_t tcpTimeout);

/* Sends a retryable request again from its context (URL as the context now
 * holds it, body, headers and extra headers, callback), with the context as
 * user data. On failure the context stays the caller's. */
uint32_t ConfCtrlHttpResend(ConfCtrlHttpRetryContext *context, char *requestId);

/* On the calling thread, never the worker's (it blocks for the request).
 * *outBody: heap answer, release with
 * DRAV_MemFreeSetNullD. port: the port the reachability probe uses for this
 * server. Connect and total time-outs are bounded, also across the
 * fall-back to the domain's addresses. */
uint32_t ConfCtrlHttpSynSend(const char *url, const char *body, uint32_t bodyLength, uint32_t method,
                             const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                             const ConfCtrlHttpAuthInfo *authRecord, char **outBody, uint32_t *outStatus,
                             char *outRequestId, uint16_t port, uint32_t noProxy);

/* The request class filed for an asynchronous handle, or
 * CONFCTRL_HTTP_NO_RETRY_TYPE. */
uint32_t ConfCtrl_GetRetryReqType(uint32_t handle);
void ConfCtrl_EraseRetryReqType(uint32_t handle);

/* Receives, on the thread of the HTTP layer's uninit, each request filed
 * under a class (not CONFCTRL_HTTP_OWN_CALLBACK_TYPE) that ended without
 * its answer, so that its owner can still end it in its event; context (may
 * be null) is then the receiver's to free. */
typedef void (*ConfCtrlHttpAbandonedReceiver)(uint32_t requestType, uint32_t handle,
                                              ConfCtrlHttpRetryContext *context);
/* Set by the wiring before the worker starts; null clears it. */
void ConfCtrl_SetHttpAbandonedReceiver(ConfCtrlHttpAbandonedReceiver receiver);

/* Contexts made for requests and not freed yet; a request the HTTP layer
 * drops at its uninit has its context wiped and freed there. */
uint32_t ConfCtrl_RetryContextsInFlight(void);

/* Wipes and frees a context and everything it owns; null is ignored. */
void ConfCtrl_FreeRetryContext(ConfCtrlHttpRetryContext *context);

/* A NUL-terminated heap copy of length bytes (DRAV_MemFreeSetNullD), null
 * for null data, a length of 0 or no memory. */
char *ConfCtrl_GetStringFromBody(const char *data, uint32_t length);

/* Result 304 (proxy refused): runs configuration callback 129 with the URL;
 * anything else does nothing. */
void HandleNetworkProxyError(uint32_t result, const char *url);

/* A text safe to trace: a JSON text with the values of its secret members
 * (tokens, passwords, random values...) masked, at most maxLen characters;
 * anything that is not JSON shows only its length. */
std::string ConfCtrl_MaskSecretJson(const char *text, size_t length, size_t maxLen = 1024);

/* The synchronous budget: connect time-out of one attempt and total time
 * for the request with its fall-back, in seconds. */
#define CONFCTRL_HTTP_SYN_CONNECT_TIMEOUT_S 10u
#define CONFCTRL_HTTP_SYN_TOTAL_TIMEOUT_S 30u
/* Test seam: the synchronous budget in seconds (0 restores its default). */
void ConfCtrl_SetHttpSynBudgetForTest(uint32_t connectS, uint32_t totalS);
#define CONFCTRL_HTTP_ASYN_REQUEST_TIMEOUT_S 30u
/* Test seam: the whole-request budget of both roads (0 restores them). */
void ConfCtrl_SetHttpRequestBudgetForTest(uint32_t seconds);

#endif
