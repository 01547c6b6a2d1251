/*
 * Sends HTTP requests, asynchronous and synchronous, and keeps the records that let an
 * asynchronous one be resent or ended at shut-down. The asynchronous calls fill an AsynArgs for
 * AsynSend, which files the callback under the request's handle, with a retry type and a heap
 * context where wanted, before the HTTP layer gets the request. An answer or the abandon handler
 * then takes the callback out again. The synchronous path tries the domain first, then its cached
 * addresses, within one time budget. Three mutexes each guard one registry, and none is held while
 * a callback runs.
 */
#include "confctrl_common.h"

#include <json/json.h>
#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_probe.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_dns.h"
#include "mav_os_adapter.h"
#include "mav_log.h"
#include "mav_track.h"
#include "mav_track_dns.h"
#include "solvane_json_writer.h"

namespace {
// Tests replace the whole-request budgets (seconds; 0: the module's own).
std::atomic<uint32_t> g_requestBudgetForTest{0};
// A test value other than 0 wins: with 3 stored, an own budget of 30 becomes 3; with 0 stored it
// stays 30.
uint32_t RequestBudgetS(uint32_t own)
{
    const uint32_t t = g_requestBudgetForTest.load();
    return t != 0 ? t : own;
}
}  // namespace

void ConfCtrl_SetHttpRequestBudgetForTest(uint32_t seconds) { g_requestBudgetForTest.store(seconds); }

namespace {
// Read on the worker and the probe's threads; written by the wiring.
std::atomic<uint32_t (*)(HTTP_S_PROXY_PARAM *)> g_decryptProxy{nullptr};
std::atomic<uint32_t (*)(HTTP_S_TLS_PARAM *)> g_decryptTls{nullptr};

// The record stays as zero-filled when nothing is handed in.
void DecryptProxy(HTTP_S_PROXY_PARAM *out)
{
    // Loaded once into f, so a reset to null cannot fall between the test and the call. The
    // acquire pairs with the release store in ConfCtrl_SetHttpSecureSettings.
    auto f = g_decryptProxy.load(std::memory_order_acquire);
    if (f != nullptr) {
        (void)f(out);
    }
}
void DecryptTls(HTTP_S_TLS_PARAM *out)
{
    // Read as in DecryptProxy. The function's result is dropped, so it cannot stop the send.
    auto f = g_decryptTls.load(std::memory_order_acquire);
    if (f != nullptr) {
        (void)f(out);
    }
}
}  // namespace

void ConfCtrl_SetHttpSecureSettings(const ConfCtrlHttpSecureSettings *settings)
{
    // Null settings clear both functions, and later requests then carry records that no function
    // filled. The two are not swapped as a pair, so they belong in place before requests run.
    g_decryptProxy.store(settings != nullptr ? settings->decryptProxy : nullptr, std::memory_order_release);
    g_decryptTls.store(settings != nullptr ? settings->decryptTls : nullptr, std::memory_order_release);
}

namespace {

std::mutex g_httpRetryTypeMutex;
// Request type by handle, filed just before the send and removed by a failed send or
// ConfCtrl_EraseRetryReqType. The map is never deleted, so a thread still running at process exit
// does not meet a destroyed one.
std::map<uint32_t, uint32_t> &RetryTypeMap()
{
    static auto *map = new std::map<uint32_t, uint32_t>();
    return *map;
}

// Null counts as empty, and a field without a zero yields max instead of a read past its end.
size_t BoundedLen(const char *s, size_t max) { return s == nullptr ? 0 : strnlen(s, max); }


// Copies n bytes into a block of n + 1; null when the allocation fails. The last byte is not
// written here, so the terminator rests on DRAV_MemMallocS handing out zeroed memory.
char *HeapText(const char *src, size_t n)
{
    auto *p = static_cast<char *>(DRAV_MemMallocS(n + 1));
    if (p != nullptr && n > 0) {
        std::memcpy(p, src, n);
    }
    return p;
}

// The secret member names (lower case); a member whose name holds one of
// them is masked before a text is traced.
const char *const kSecretWords[] = {
    "token", "password", "passwd", "pwd", "secret", "random", "nonce", "authorization", "cookie", "credential",
    "signature", "sessionkey", "privatekey",
};

// Matches anywhere in the name, whatever its case: "confPwd" becomes "confpwd" and hits "pwd". A
// harmless name such as "randomOrder" is masked as well.
bool IsSecretName(const std::string &name)
{
    std::string lower(name);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // bytes above 127 have in a signed char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char *w : kSecretWords) {
        if (lower.find(w) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Masks in place, walking down through objects and arrays. A secret name has its whole value
// replaced, be it text, number or subtree, so nothing below it is visited.
void MaskValue(Json::Value &v, int depth)
{
    // The root is depth 0, so depths 0 to 32 are walked and a value at 33 is replaced whole. Deep
    // content is hidden rather than shown unmasked, and the recursion stays bounded.
    if (depth > 32) {
        v = "***";
        return;
    }
    if (v.isObject()) {
        // getMemberNames returns a copy of the names, so assigning to members does not disturb the
        // loop.
        for (const auto &name : v.getMemberNames()) {
            if (IsSecretName(name)) {
                v[name] = "***";
            } else {
                MaskValue(v[name], depth + 1);
            }
        }
    } else if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            MaskValue(v[i], depth + 1);
        }
    } else if (v.isString()) {
        // A member holding a JSON text of its own ("data" of link messages).
        const char *begin = nullptr;
        const char *end = nullptr;
        // begin and end point into v itself; the masked text is complete before the assignment
        // replaces v. A nested text that does not parse ends as its size, so "{abc" becomes "<4
        // bytes>".
        if (v.getString(&begin, &end) && end > begin && (*begin == '{' || *begin == '[')) {
            v = ConfCtrl_MaskSecretJson(begin, static_cast<size_t>(end - begin), 1u << 20);
        }
    }
}

// Everything one asynchronous send needs; the two public variants and the
// probe fill it.
struct AsynArgs {
    const char *url = nullptr;
    // When set, the place to connect to; url still names the host.
    const char *connectAddress = nullptr;
    const char *body = nullptr;
    // Ignored when body is null.
    uint32_t bodyLength = 0;
    uint32_t method = 0;
    const ConfCtrlHttpHeader *headers = nullptr;
    uint32_t headerCount = 0;
    const ConfCtrlHttpExHeader *exHeaders = nullptr;
    uint32_t exHeaderCount = 0;
    const ConfCtrlHttpAuthInfo *authRecord = nullptr;
    ConfCtrlHttpCallback callback = nullptr;
    const char *callbackName = nullptr;
    // Null lets AsynSend use a retry context here. A resend passes its existing context, so no
    // second one is made.
    void *userData = nullptr;
    // In and out: may hold the id to use, and receives the id the request was given.
    char *requestId = nullptr;
    // 0 has DecryptProxy fill the proxy record; another value leaves the record zeroed.
    uint32_t noProxy = 0;
    uint32_t tcpTimeout = 0;
    uint32_t useGivenRequestId = 0;
    // Null, or a type of CONFCTRL_HTTP_NO_RETRY_TYPE, means no context and no entry in
    // RetryTypeMap.
    const ConfCtrlHttpRetryInfo *retryInfo = nullptr;
};

// Contexts this file made and handed to the HTTP layer as user data, until
// they are freed: what the layer abandons at its uninit is released here.
std::mutex g_liveContextMutex;
// Membership tells a context made here from a caller's own user data, without reading through the
// pointer.
std::set<void *> &LiveContexts()
{
    static auto *set = new std::set<void *>();
    return *set;
}

// While this is null, ReleaseAbandoned ends the requests of a class through their callbacks
// instead.
std::atomic<ConfCtrlHttpAbandonedReceiver> g_abandonedReceiver{nullptr};

// The answer callback of every asynchronous request in flight, by handle:
// one that the HTTP layer abandons at its uninit still ends through its own
// callback, and so in its own result event.
std::mutex g_inFlightMutex;
std::map<uint32_t, ConfCtrlHttpCallback> &InFlight()
{
    static auto *map = new std::map<uint32_t, ConfCtrlHttpCallback>();
    return *map;
}

// Finds and removes in one locked step, so if an answer and an abandonment meet on one handle, one
// gets the callback and the other gets null.
ConfCtrlHttpCallback TakeInFlight(uint32_t handle)
{
    std::lock_guard<std::mutex> lock(g_inFlightMutex);
    auto it = InFlight().find(handle);
    if (it == InFlight().end()) {
        return nullptr;
    }
    ConfCtrlHttpCallback cb = it->second;
    InFlight().erase(it);
    return cb;
}

// Stands in towards the HTTP layer for the caller's callback, which runs here with the lock
// already released. It may therefore send again, although sending takes the same mutex.
void AnswerInFlight(uint32_t handle, uint32_t result, const HTTP_S_RESPONSE *response, void *userData)
{
    ConfCtrlHttpCallback cb = TakeInFlight(handle);
    if (cb != nullptr) {
        cb(handle, result, response, userData);
    }
}

// A request the HTTP layer drops at its uninit still ends in its one event,
// on one of three roads:
// - a request of a class ends through the receiver the wiring set (the
//   owner's row gives it its shut-down result);
// - a request of its own callback type (one whose owner sits beside the
//   class owner and cannot be reached from it) ends through its callback,
//   as a transport failure without answer;
// - any other request with a callback (probes, detection) ends as an
//   unanswered one does.
void ReleaseAbandoned(uint32_t handle, void *userData)
{
    bool ours = false;
    {
        std::lock_guard<std::mutex> lock(g_liveContextMutex);
        ours = LiveContexts().erase(userData) != 0;  // else the caller's own data
    }
    // Read before the erase, since an erased handle reads as CONFCTRL_HTTP_NO_RETRY_TYPE.
    const uint32_t type = ConfCtrl_GetRetryReqType(handle);
    ConfCtrl_EraseRetryReqType(handle);
    const ConfCtrlHttpCallback cb = TakeInFlight(handle);
    // Cast only when the pointer was in the live set; a caller's own data has another layout.
    auto *ctx = ours ? static_cast<ConfCtrlHttpRetryContext *>(userData) : nullptr;
    const ConfCtrlHttpAbandonedReceiver receiver = g_abandonedReceiver.load();
    // This road and the receiver's hand the context on and do not free it afterwards, so releasing
    // it falls to the function called. It has already left the live set.
    if (type == CONFCTRL_HTTP_OWN_CALLBACK_TYPE && ctx != nullptr && ctx->callback != nullptr) {
        ctx->callback(handle, MAV_HTTP_ERR_NOT_INIT, nullptr, ctx);
    } else if (type != CONFCTRL_HTTP_NO_RETRY_TYPE && type != CONFCTRL_HTTP_OWN_CALLBACK_TYPE &&
               receiver != nullptr) {
        // ctx is null here when the request went out without a context or with the caller's own
        // user data.
        receiver(type, handle, ctx);
    } else {
        ConfCtrl_FreeRetryContext(ctx);
        if (cb != nullptr) {
            CC_INFO("request in flight at shut-down ends, handle:%u", handle);
            // The body is an empty text, not null, so a callback can read it as a string.
            HTTP_S_RESPONSE none{};
            none.body = "";
            // A context of ours was freed just above, so the callback gets null in its place; a
            // caller's own data is passed through.
            cb(handle, MAV_HTTP_ERR_TIMEOUT, &none, ours ? nullptr : userData);
        }
    }
}

// Copies what a resend needs, since the caller's buffers may be gone when the answer arrives.
// a.retryInfo must not be null, which AsynSend ensures by calling this for retryable requests
// only. Gives null when any allocation fails.
ConfCtrlHttpRetryContext *SaveUserInfoForRetry(const AsynArgs &a)
{
    auto *ctx = static_cast<ConfCtrlHttpRetryContext *>(DRAV_MemMallocS(sizeof(ConfCtrlHttpRetryContext)));
    if (ctx == nullptr) {
        CC_ERR("new failed");
        return nullptr;
    }
    int err = 0;
    // Stays true only while every allocation succeeds; a single failure discards the whole context
    // at the end.
    bool complete = true;
    err += SolvaneCopyField(ctx->url, sizeof(ctx->url), a.url) ? 0 : 1;
    if (a.headers != nullptr && a.headerCount > 0) {
        ctx->headers = static_cast<ConfCtrlHttpHeader *>(DRAV_MemMallocS(sizeof(ConfCtrlHttpHeader) * a.headerCount));
        if (ctx->headers == nullptr) {
            CC_ERR("new  pstHeader failed");
            complete = false;
        } else {
            std::memcpy(ctx->headers, a.headers, sizeof(ConfCtrlHttpHeader) * a.headerCount);
            // Set only once the block exists, because the free takes its wipe size from this
            // count.
            ctx->headerCount = a.headerCount;
        }
    }
    if (a.exHeaders != nullptr && a.exHeaderCount > 0) {
        ctx->exHeaders =
            static_cast<ConfCtrlHttpExHeader *>(DRAV_MemMallocS(sizeof(ConfCtrlHttpExHeader) * a.exHeaderCount));
        if (ctx->exHeaders == nullptr) {
            CC_ERR("new  exHeader failed");
            complete = false;
        } else {
            // Set before the texts are copied, so that discarding the context also frees the pairs
            // made so far.
            ctx->exHeaderCount = a.exHeaderCount;
            for (uint32_t i = 0; i < a.exHeaderCount; ++i) {
                // Null names and values become empty texts, so a null from HeapText can only mean
                // a failed allocation.
                const char *n = a.exHeaders[i].name != nullptr ? a.exHeaders[i].name : "";
                const char *v = a.exHeaders[i].value != nullptr ? a.exHeaders[i].value : "";
                ctx->exHeaders[i].name = HeapText(n, std::strlen(n));
                ctx->exHeaders[i].value = HeapText(v, std::strlen(v));
                complete = complete && ctx->exHeaders[i].name != nullptr && ctx->exHeaders[i].value != nullptr;
            }
        }
    }
    if (a.callbackName != nullptr) {
        err += SolvaneCopyField(ctx->callbackName, sizeof(ctx->callbackName), a.callbackName) ? 0 : 1;
    }
    if (a.body != nullptr && a.bodyLength > 0) {
        // The whole body: a resend must carry what the first send carried.
        ctx->body = HeapText(a.body, a.bodyLength);
        if (ctx->body == nullptr) {
            complete = false;
        } else {
            ctx->bodyLength = a.bodyLength;
        }
    }
    // The caller's own callback, not AnswerInFlight: a resend passes through AsynSend, which puts
    // AnswerInFlight in front of it again.
    ctx->callback = a.callback;
    ctx->method = a.method;
    if (a.requestId != nullptr) {
        err += SolvaneCopyField(ctx->requestId, sizeof(ctx->requestId), a.requestId) ? 0 : 1;
    }
    ctx->retryCount = 0;
    ctx->noProxy = a.noProxy;
    ctx->tcpTimeout = a.tcpTimeout;
    ctx->requestIdGiven = a.useGivenRequestId;
    ctx->retryInfo = static_cast<ConfCtrlHttpRetryInfo *>(DRAV_MemMallocS(sizeof(ConfCtrlHttpRetryInfo)));
    if (ctx->retryInfo == nullptr) {
        CC_ERR("new  retryInfo failed");
        complete = false;
    } else {
        ctx->retryInfo->requestType = a.retryInfo->requestType;
        err += strncpy_s(ctx->retryInfo->serverList, sizeof(ctx->retryInfo->serverList), a.retryInfo->serverList,
                         BoundedLen(a.retryInfo->serverList, sizeof(a.retryInfo->serverList)));
    }
    // The owner's data hangs on the context itself, not on the retryInfo copy. A resend carries
    // the same context, so the data stays reachable without being copied again.
    if (a.retryInfo->ownerData != nullptr && a.retryInfo->ownerDataLen > 0) {
        ctx->ownerData = DRAV_MemMallocS(a.retryInfo->ownerDataLen);
        if (ctx->ownerData == nullptr) {
            complete = false;
        } else {
            std::memcpy(ctx->ownerData, a.retryInfo->ownerData, a.retryInfo->ownerDataLen);
            ctx->ownerDataLen = a.retryInfo->ownerDataLen;
        }
    }
    if (a.authRecord != nullptr) {
        ctx->authInfo = static_cast<ConfCtrlHttpAuthInfo *>(DRAV_MemMallocS(sizeof(ConfCtrlHttpAuthInfo)));
        if (ctx->authInfo == nullptr) {
            CC_ERR("new  pstAuthInfo failed");
            complete = false;
        } else {
            std::memcpy(ctx->authInfo, a.authRecord, sizeof(ConfCtrlHttpAuthInfo));
        }
    }
    if (err != 0) {
        CC_ERR("secure func return err:%d", err);
    }
    if (!complete) {
        // A context that could not keep everything would resend a different
        // request: send once, without a context.
        ConfCtrl_FreeRetryContext(ctx);
        return nullptr;
    }
    return ctx;
}

// Builds, files and sends one request; gives 0 or the error. The request record, the proxy and the
// tls block all end with this call, so the HTTP layer has to take what it needs before
// mav_http_asyn_send returns.
uint32_t AsynSend(const AsynArgs &a)
{
    HTTP_S_REQUEST req{};
    if (a.url != nullptr && !SolvaneCopyField(req.url, sizeof(req.url), a.url)) {
        CC_ERR("secure func return err:%d", 1);
    }
    req.method = a.method;
    req.body = a.body;
    req.bodyLen = a.body != nullptr ? a.bodyLength : 0;
    req.headers = a.headers;
    req.headerCount = a.headers != nullptr ? a.headerCount : 0;
    req.exHeaders = a.exHeaders;
    req.exHeaderCount = a.exHeaders != nullptr ? a.exHeaderCount : 0;
    req.authInfo = a.authRecord;
    // Without a callback nothing is filed in InFlight, so there is nothing for AnswerInFlight to
    // find.
    req.callback = a.callback != nullptr ? &AnswerInFlight : nullptr;
    req.userData = a.userData;
    req.tcpTimeout = a.tcpTimeout;
    req.requestTimeout = RequestBudgetS(CONFCTRL_HTTP_ASYN_REQUEST_TIMEOUT_S);
    if (a.connectAddress != nullptr) {
        (void)SolvaneCopyField(req.connectAddress, sizeof(req.connectAddress), a.connectAddress);
    }
    if (a.useGivenRequestId == 0 || a.requestId == nullptr || a.requestId[0] == '\0' ||
        !SolvaneCopyField(req.requestId, sizeof(req.requestId), a.requestId)) {
        // Our own id, so the caller learns the id the request travels under.
        mav_http_gen_request_id(req.requestId);
    }
    // Set in both cases: req.requestId now holds either the caller's id or one generated here.
    req.requestIdGiven = 1;

    auto *tls = static_cast<HTTP_S_TLS_PARAM *>(DRAV_MemMallocS(sizeof(HTTP_S_TLS_PARAM)));
    if (tls == nullptr) {
        CC_ERR("malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    // From here on each exit has to wipe tls, and proxy once it is filled, as both can hold
    // decrypted settings.
    DecryptTls(tls);
    req.tls = tls;
    HTTP_S_PROXY_PARAM proxy{};
    if (a.noProxy == 0) {
        DecryptProxy(&proxy);
    }
    req.proxy = &proxy;

    bool retryable = a.retryInfo != nullptr && a.retryInfo->requestType != CONFCTRL_HTTP_NO_RETRY_TYPE;
    ConfCtrlHttpRetryContext *ctx = nullptr;
    if (retryable) {
        // Also without a context: the class alone still owes an event.
        mav_http_set_abandon_handler(&ReleaseAbandoned);
    }
    // A resend arrives with its context as userData and skips this block, so one context lasts
    // through all attempts. When no context can be made, a class other than
    // CONFCTRL_HTTP_OWN_CALLBACK_TYPE is still sent, with null user data.
    if (a.userData == nullptr && retryable) {
        ctx = SaveUserInfoForRetry(a);
        if (ctx != nullptr) {
            // Listed before the send, so that an abandonment right after it already finds the
            // context.
            std::lock_guard<std::mutex> lock(g_liveContextMutex);
            LiveContexts().insert(ctx);
            req.userData = ctx;
            CC_INFO("build retry params[requestType:%d] ", static_cast<int>(a.retryInfo->requestType));
        } else if (a.retryInfo->requestType == CONFCTRL_HTTP_OWN_CALLBACK_TYPE) {
            // Without its context the shut-down could not end it.
            DRAV_MemFreeSecure(tls, sizeof(HTTP_S_TLS_PARAM));
            memset_s(&proxy, sizeof(proxy), 0, sizeof(proxy));
            return CONFCTRL_ERR_MALLOC;
        }
    }

    // File the class before the request can be answered: an answer that
    // arrives at once must find it.
    uint32_t handle = mav_http_alloc_handle();
    req.handle = handle;
    if (retryable) {
        std::lock_guard<std::mutex> lock(g_httpRetryTypeMutex);
        RetryTypeMap()[handle] = a.retryInfo->requestType;
    }
    if (a.callback != nullptr) {
        mav_http_set_abandon_handler(&ReleaseAbandoned);
        std::lock_guard<std::mutex> lock(g_inFlightMutex);
        InFlight()[handle] = a.callback;
    }
    // After a successful call the answer may already have run on another thread and freed ctx, so
    // ctx is touched below only on failure.
    uint32_t ret = mav_http_asyn_send(&req, &handle);
    IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, "HTTP", MAV_LOG_INFO,
                                  "[asyn:%s][handle:%d][reqid:%s][req:%s][req_timeout:%d][tcp_timeout:%d].",
            a.callbackName != nullptr ? a.callbackName : "", static_cast<int>(ret == 0 ? handle : 0), req.requestId,
            req.url, static_cast<int>(req.requestTimeout), static_cast<int>(req.tcpTimeout));
    // Undone by req.handle, because the send had the address of handle and may have changed it.
    if (ret != 0) {
        (void)TakeInFlight(req.handle);
        if (retryable) {
            std::lock_guard<std::mutex> lock(g_httpRetryTypeMutex);
            RetryTypeMap().erase(req.handle);
        }
        // No answer will come for this request: its context dies here.
        ConfCtrl_FreeRetryContext(ctx);
        CC_ERR("http send failed, url:%s, ret:%u", req.url, ret);
        track_http_error(req.url, req.requestId, ret, 0, nullptr);
    }
    // Written back after a failed send too, so the caller can still name the request.
    if (a.requestId != nullptr) {
        // The caller's buffer is CONFCTRL_HTTP_REQUEST_ID_LEN bytes.
        if (strcpy_s(a.requestId, CONFCTRL_HTTP_REQUEST_ID_LEN, req.requestId) != 0) {
            CC_ERR("secure func return err:%d", 1);
        }
    }
    memset_s(&proxy, sizeof(proxy), 0, sizeof(proxy));
    DRAV_MemFreeSecure(tls, sizeof(HTTP_S_TLS_PARAM));
    return ret;
}

// Seconds for connecting and for the whole synchronous request; atomic, so they can change while
// another thread sends.
std::atomic<uint32_t> g_synConnectS{CONFCTRL_HTTP_SYN_CONNECT_TIMEOUT_S};
std::atomic<uint32_t> g_synTotalS{CONFCTRL_HTTP_SYN_TOTAL_TIMEOUT_S};

// Synchronous send with the fall-back from a domain to its cached
// addresses. The URL keeps the domain throughout; an address is only the
// place to connect to, so the certificate is checked against the domain.
uint32_t ConfCtrlHttpSynEx(HTTP_S_SYN_REQUEST *rec, uint16_t port, uint32_t noProxy)
{
    char head[16];
    char host[512];
    char rest[HTTP_URL_LEN];
    uint32_t ret = mav_http_parse_url(rec->req.url, head, sizeof(head), host, sizeof(host), rest, sizeof(rest));
    if (ret != 0) {
        CC_ERR("parse url failed:%s, ret:%d", rec->req.url, static_cast<int>(ret));
        return 1;
    }
    if (host[0] == '\0') {
        return 1;
    }
    // The budget covers the look-up of the domain's addresses too; the dns
    // layer bounds that look-up by itself.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(RequestBudgetS(g_synTotalS.load()));
    // Whole seconds, rounded down: 2.9 s left gives 2, and 0.4 s gives 0. A passed deadline also
    // gives 0, where casting the negative count would give a huge one.
    auto remaining = [&deadline]() -> uint32_t {
        auto left = std::chrono::duration_cast<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<uint32_t>(left.count()) : 0;
    };
    std::vector<std::string> list;
    ConfCtrl_ResetIpStatus(list);
    // A literal address has nothing to fall back to: list stays empty and the loop below does not
    // run.
    int isDomain = PLX_NETB_IsIpAddress(host) == 0 ? 1 : 0;
    if (isDomain != 0) {
        uint32_t dnsRet = DnsGetIpFromBuffer(host, list);
        if (dnsRet != 0) {
            CC_ERR("DnsGetIpFromBuffer failed:%u", dnsRet);
            // A failed look-up does not end the request; it still goes out under the domain, only
            // without fall-back addresses.
            list.clear();
        }
    }
    if (!list.empty()) {
        ConfCtrl_ResetIpStatus(list);
        // Started before the blocking first send, so the statuses it gathers meanwhile can spare
        // the loop below an unreachable address.
        StartSendHeartBeatTimer(host, list, port, noProxy);
    }

    CC_LOG_PRIV(MAV_LOG_INFO, "try hostname:%s, isDomain: %d", host, isDomain);
    const uint32_t budget = remaining();
    // At least 1 second, even when the look-up has used up the budget, so the domain is tried once
    // in any case.
    rec->req.requestTimeout = budget != 0 ? budget : 1;
    ret = mav_http_syn_send_ex(rec, 0);
    IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, "HTTP", MAV_LOG_INFO, "[reqid:%s][resp:%s] status = %d.",
                                  rec->req.requestId,
            ConfCtrl_MaskSecretJson(rec->body, rec->bodyLen).c_str(), static_cast<int>(rec->statusCode));
    // Copied because later attempts reuse rec; the loop needs the address of the first attempt.
    std::string primary = rec->primaryIp;

    // Taken on success, but also on failures that mav_http_need_retry does not find worth another
    // try. No fall-back follows, so a running probe is stopped.
    if (mav_http_need_retry(ret) == 0) {
        if (ConfCtrl_IsProbeRunning()) {
            CC_INFO("stop send heart beat timer");
            ConfCtrl_StopHeartBeatTimer();
        }
        CC_LOG_PRIV(MAV_LOG_INFO, "try domain:%s, ret:%d, primaryIP:%s", host, static_cast<int>(ret),
                    primary.c_str());
        return ret;
    }
    // With A, B and C cached, A used by the first attempt and B marked unreachable, only C is
    // tried. If all are skipped, the result of the domain's attempt is returned.
    for (const auto &addr : list) {
        if (addr == primary || ConfCtrl_GetIpStatus(addr) == CONFCTRL_PROBE_UNREACHABLE) {
            continue;
        }
        uint32_t left = remaining();
        // Here 0 ends the search, unlike for the first attempt, which gets its second regardless.
        if (left == 0) {
            CC_WARN("synchronous time budget spent, fall-back stopped");
            break;
        }
        CC_LOG_PRIV(MAV_LOG_INFO, "try ip:%s", addr.c_str());
        // The next send fills the same record, so the earlier answer is released first.
        mav_http_free_syn_answer(rec);
        if (!SolvaneCopyField(rec->req.connectAddress, sizeof(rec->req.connectAddress), addr.c_str())) {
            CC_ERR("sec fun error: %d", 1);
            continue;
        }
        // All the remaining time goes to this one address, so a slow one can leave nothing for
        // those after it.
        rec->req.requestTimeout = left;
        ret = mav_http_syn_send_ex(rec, 0);
        IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, "HTTP", MAV_LOG_INFO, "[reqid:%s][resp:%s] status = %d.",
                                  rec->req.requestId,
                ConfCtrl_MaskSecretJson(rec->body, rec->bodyLen).c_str(), static_cast<int>(rec->statusCode));
        if (mav_http_need_retry(ret) == 0) {
            // Notes which address answered. A failure to note it is logged and leaves the result
            // as it is.
            int secRet = SolvaneCopyField(rec->answeredAddress, sizeof(rec->answeredAddress), addr.c_str()) ? 0 : 1;
            CC_LOG_PRIV(MAV_LOG_INFO, "try ip:%s ret:%u, secRet:%u", addr.c_str(), ret,
                        static_cast<unsigned>(secRet));
            (void)DnsAdjustIpList(host, addr);
            return ret;
        }
    }
    return ret;
}

}  // namespace

uint32_t ConfCtrlHttpASynSend(const char *url, const char *body, uint32_t bodyLength, uint32_t method,
                              const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                              const ConfCtrlHttpAuthInfo *authRecord, ConfCtrlHttpCallback callback,
                              const char *callbackName, void *userData, char *requestId, uint32_t noProxy,
                              uint32_t tcpTimeout, uint32_t useGivenRequestId, const ConfCtrlHttpRetryInfo *retryInfo)
{
    return ConfCtrlHttpASynSendWithExHeaders(url, body, bodyLength, method, headers, headerCount, nullptr, 0,
                                             authRecord, callback, callbackName, userData, requestId, noProxy,
                                             tcpTimeout, useGivenRequestId, retryInfo);
}

// Only packs its arguments for AsynSend. connectAddress stays null, so the connection follows the
// url.
uint32_t ConfCtrlHttpASynSendWithExHeaders(const char *url, const char *body, uint32_t bodyLength, uint32_t method,
                                           const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                                           const ConfCtrlHttpExHeader *exHeaders, uint32_t exHeaderCount,
                                           const ConfCtrlHttpAuthInfo *authRecord, ConfCtrlHttpCallback callback,
                                           const char *callbackName, void *userData, char *requestId,
                                           uint32_t noProxy, uint32_t tcpTimeout, uint32_t useGivenRequestId,
                                           const ConfCtrlHttpRetryInfo *retryInfo)
{
    AsynArgs a;
    a.url = url;
    a.body = body;
    a.bodyLength = bodyLength;
    a.method = method;
    a.headers = headers;
    a.headerCount = headerCount;
    a.exHeaders = exHeaders;
    a.exHeaderCount = exHeaderCount;
    a.authRecord = authRecord;
    a.callback = callback;
    a.callbackName = callbackName;
    a.userData = userData;
    a.requestId = requestId;
    a.noProxy = noProxy;
    a.tcpTimeout = tcpTimeout;
    a.useGivenRequestId = useGivenRequestId;
    a.retryInfo = retryInfo;
    return AsynSend(a);
}

// Sets no body, id buffer or retry info: the request is not kept for a resend, and the caller does
// not learn its id. If the HTTP layer drops it at shut-down, its callback still runs with the
// caller's userData.
uint32_t ConfCtrlHttpASynSendToAddress(const char *url, const char *connectAddress, uint32_t method,
                                       const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                                       ConfCtrlHttpCallback callback, const char *callbackName, void *userData,
                                       uint32_t noProxy, uint32_t tcpTimeout)
{
    AsynArgs a;
    a.url = url;
    a.connectAddress = connectAddress;
    a.method = method;
    a.headers = headers;
    a.headerCount = headerCount;
    a.callback = callback;
    a.callbackName = callbackName;
    a.userData = userData;
    a.noProxy = noProxy;
    a.tcpTimeout = tcpTimeout;
    return AsynSend(a);
}

// Sends again from a stored context, which travels on as the user data. AsynSend makes no context
// of its own then, so a failed send does not free this one: it stays with the caller.
uint32_t ConfCtrlHttpResend(ConfCtrlHttpRetryContext *context, char *requestId)
{
    if (context == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // Empty, so a resend without a caller's buffer gets a fresh id. A buffer that already holds an
    // id has that id used again.
    char id[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    char *idBuf = requestId != nullptr ? requestId : id;
    return ConfCtrlHttpASynSendWithExHeaders(context->url, context->body, context->bodyLength, context->method,
                                             context->headers, context->headerCount, context->exHeaders,
                                             context->exHeaderCount, context->authInfo, context->callback,
                                             context->callbackName, context, idBuf, context->noProxy,
                                             context->tcpTimeout, 1, context->retryInfo);
}

// 0 restores the default of that value. A budget set through ConfCtrl_SetHttpRequestBudgetForTest
// still takes precedence over totalS.
void ConfCtrl_SetHttpSynBudgetForTest(uint32_t connectS, uint32_t totalS)
{
    g_synConnectS.store(connectS != 0 ? connectS : CONFCTRL_HTTP_SYN_CONNECT_TIMEOUT_S);
    g_synTotalS.store(totalS != 0 ? totalS : CONFCTRL_HTTP_SYN_TOTAL_TIMEOUT_S);
}

// Blocks until an answer, an error or the end of the budget. A status other than 200 is logged but
// does not change the return value, so callers must look at *outStatus too. A failed allocation
// returns before any output is written, so outputs need a value beforehand.
uint32_t ConfCtrlHttpSynSend(const char *url, const char *body, uint32_t bodyLength, uint32_t method,
                             const ConfCtrlHttpHeader *headers, uint32_t headerCount,
                             const ConfCtrlHttpAuthInfo *authRecord, char **outBody, uint32_t *outStatus,
                             char *outRequestId, uint16_t port, uint32_t noProxy)
{
    std::unique_ptr<HTTP_S_SYN_REQUEST> rec(new (std::nothrow) HTTP_S_SYN_REQUEST());
    if (!rec) {
        CC_ERR("malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    if (url != nullptr && !SolvaneCopyField(rec->req.url, sizeof(rec->req.url), url)) {
        CC_ERR("secure func return err:%d", 1);
    }
    rec->req.body = body;
    rec->req.bodyLen = body != nullptr ? bodyLength : 0;
    rec->req.method = method;
    rec->req.headers = headers;
    rec->req.headerCount = headers != nullptr ? headerCount : 0;
    rec->req.authInfo = authRecord;
    rec->req.tcpTimeout = g_synConnectS.load();

    auto *tls = static_cast<HTTP_S_TLS_PARAM *>(DRAV_MemMallocS(sizeof(HTTP_S_TLS_PARAM)));
    if (tls == nullptr) {
        CC_ERR("malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    DecryptTls(tls);
    rec->req.tls = tls;
    HTTP_S_PROXY_PARAM proxy{};
    if (noProxy == 0) {
        DecryptProxy(&proxy);
        rec->req.proxy = &proxy;
    }
    std::string urlCopy = rec->req.url;

    uint32_t ret = ConfCtrlHttpSynEx(rec.get(), port, noProxy);
    if (ret != 0 || rec->statusCode != 200) {
        CC_ERR("http error, url:%s, requestId:%s, result:%u, status:%u", urlCopy.c_str(), rec->req.requestId, ret,
               rec->statusCode);
        track_http_error(urlCopy.c_str(), rec->req.requestId, ret, rec->statusCode,
                         ConfCtrl_MaskSecretJson(rec->body, rec->bodyLen).c_str());
    }
    HandleNetworkProxyError(ret, rec->req.url);

    memset_s(&proxy, sizeof(proxy), 0, sizeof(proxy));
    DRAV_MemFreeSecure(tls, sizeof(HTTP_S_TLS_PARAM));
    // The tls block is freed and proxy is wiped, while rec lives on; cleared so that nothing later
    // follows these pointers.
    rec->req.tls = nullptr;
    rec->req.proxy = nullptr;

    if (outStatus != nullptr) {
        *outStatus = rec->statusCode;
    }
    if (outRequestId != nullptr && strcpy_s(outRequestId, CONFCTRL_HTTP_REQUEST_ID_LEN, rec->req.requestId) != 0) {
        CC_ERR("secure func return err:%d", 1);
    }
    Track_AddTraceApiLog(1, 0, "url: %s, result: %d, responseCode: %d, requestId: %s, responseBody: %s", urlCopy.c_str(),
            static_cast<int>(ret), static_cast<int>(rec->statusCode), rec->req.requestId,
            ConfCtrl_MaskSecretJson(rec->body, rec->bodyLen).c_str());
    // The body now belongs to the caller, and clearing it here keeps mav_http_free_syn_answer from
    // releasing it too. The trace above has to come first, since it reads the body from the
    // record.
    if (outBody != nullptr) {
        *outBody = rec->body;
        rec->body = nullptr;
        rec->bodyLen = 0;
    }
    mav_http_free_syn_answer(rec.get());
    return ret;
}

// An unknown handle gives CONFCTRL_HTTP_NO_RETRY_TYPE. Reading leaves the entry in place, so it
// has to be erased separately once the request is over.
uint32_t ConfCtrl_GetRetryReqType(uint32_t handle)
{
    std::lock_guard<std::mutex> lock(g_httpRetryTypeMutex);
    auto it = RetryTypeMap().find(handle);
    return it == RetryTypeMap().end() ? CONFCTRL_HTTP_NO_RETRY_TYPE : it->second;
}

void ConfCtrl_SetHttpAbandonedReceiver(ConfCtrlHttpAbandonedReceiver receiver) { g_abandonedReceiver.store(receiver); }

// An unknown handle is ignored, so erasing twice does no harm.
void ConfCtrl_EraseRetryReqType(uint32_t handle)
{
    std::lock_guard<std::mutex> lock(g_httpRetryTypeMutex);
    RetryTypeMap().erase(handle);
}

// Counts contexts not yet freed, including one whose answer is being handled right now.
uint32_t ConfCtrl_RetryContextsInFlight(void)
{
    std::lock_guard<std::mutex> lock(g_liveContextMutex);
    return static_cast<uint32_t>(LiveContexts().size());
}

// Releases a context with everything it owns. Null is accepted, so paths without a context need no
// test.
void ConfCtrl_FreeRetryContext(ConfCtrlHttpRetryContext *context)
{
    if (context == nullptr) {
        return;
    }
    {
        // Taken out before the memory goes: the address could be reused at once, and a stale entry
        // would pass foreign data off as a context.
        std::lock_guard<std::mutex> lock(g_liveContextMutex);
        LiveContexts().erase(context);
    }
    // One byte more than bodyLength, as HeapText allocated room for the zero.
    DRAV_MemFreeSecure(context->body, context->bodyLength + 1);
    DRAV_MemFreeSecure(context->headers, sizeof(ConfCtrlHttpHeader) * context->headerCount);
    if (context->exHeaders != nullptr) {
        for (uint32_t i = 0; i < context->exHeaderCount; ++i) {
            // The texts are freed before the array that points to them. The const is only on the
            // field; HeapText made these blocks.
            auto *n = const_cast<char *>(context->exHeaders[i].name);
            auto *v = const_cast<char *>(context->exHeaders[i].value);
            DRAV_MemFreeSecure(n, n != nullptr ? std::strlen(n) : 0);
            DRAV_MemFreeSecure(v, v != nullptr ? std::strlen(v) : 0);
        }
        DRAV_MemFreeSecure(context->exHeaders, sizeof(ConfCtrlHttpExHeader) * context->exHeaderCount);
    }
    DRAV_MemFreeSecure(context->authInfo, sizeof(ConfCtrlHttpAuthInfo));
    DRAV_MemFreeSecure(context->retryInfo, sizeof(ConfCtrlHttpRetryInfo));
    DRAV_MemFreeSecure(context->ownerData, context->ownerDataLen);
    // Last, because the pointers and sizes above are read from it.
    DRAV_MemFreeSecure(context, sizeof(ConfCtrlHttpRetryContext));
}

// Turns counted bytes into a heap text that the caller has to free; gives null for an empty body.
char *ConfCtrl_GetStringFromBody(const char *data, uint32_t length)
{
    if (data == nullptr || length == 0) {
        return nullptr;
    }
    // Widened before the addition: with length 0xFFFFFFFF a 32-bit sum would wrap to 0.
    auto *p = static_cast<char *>(DRAV_MemMallocS(static_cast<size_t>(length) + 1));
    if (p == nullptr) {
        return nullptr;
    }
    int err = memcpy_s(p, static_cast<rsize_t>(length) + 1, data, length);
    if (err != 0) {
        CC_ERR("secure func return err:%d", err);
    }
    return p;
}

// The synchronous send passes every result through here; all but MAV_HTTP_ERR_PROXY return at
// once.
void HandleNetworkProxyError(uint32_t result, const char *url)
{
    if (result != MAV_HTTP_ERR_PROXY) {
        return;
    }
    // Stops the build when a changed field would give the callback a record of another size.
    static_assert(sizeof(ConfCtrlProxyErrorRecord) == 908, "the callback's record is 908 bytes");
    ConfCtrlProxyErrorRecord record{};
    if (url != nullptr) {
        // Capped one short of the field: a longer url is cut and leaves room for the zero, where
        // strncpy_s would otherwise refuse it.
        int err = strncpy_s(record.url, sizeof(record.url), url, BoundedLen(url, sizeof(record.url) - 1));
        if (err != 0) {
            CC_ERR("secure func return err: %d", err);
        }
    }
    record.code = MAV_HTTP_ERR_PROXY;
    (void)MavRunGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, &record, sizeof(record));
}

// Gives a text for traces. Only an object or array is shown, since secrets are found by member
// name; other content is reduced to its size, so the 5 bytes "hello" give "<5 bytes>".
std::string ConfCtrl_MaskSecretJson(const char *text, size_t length, size_t maxLen)
{
    if (text == nullptr || length == 0) {
        return "";
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errs;
    bool parsed = false;
    // jsoncpp reports bad syntax through its result but throws when the nesting passes its stack
    // limit; both count as not parsed.
    try {
        parsed = reader->parse(text, text + length, &root, &errs) && (root.isObject() || root.isArray());
    } catch (const std::exception &) {
        parsed = false;
    }
    if (!parsed) {
        return "<" + std::to_string(length) + " bytes>";
    }
    MaskValue(root, 0);
    std::string out = solvane_WriteJson(root, SolvaneJsonForm::kOneLine);
    // Cut only after masking, which needs the whole document. The dots come on top, so the result
    // can reach maxLen + 3 bytes.
    if (out.size() > maxLen) {
        out.resize(maxLen);
        out += "...";
    }
    return out;
}
