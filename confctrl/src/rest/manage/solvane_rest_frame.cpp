/*
 * Turns a row of the request table into an asynchronous HTTP request, and its outcome into the
 * row's event. solvane_SendRest builds URL, headers and body in that order and ends the request
 * itself when a builder or the send refuses. An accepted request comes back through
 * solvane_OnRestAnswer, which after a time-out may send it on to the next server address and
 * otherwise hands it to solvane_EndRest; requests dropped at shut-down get there through
 * solvane_OnRestAbandoned. The class stored per handle leads an answer back to its row, while the
 * retry context carries the address list, the resend count and the kept input.
 */
#include "solvane_rest_frame.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_http.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"

namespace {

constexpr uint32_t kRestTcpTimeoutS = 10;

// A zeroed record of the row's size, wiped when it goes.
class Record {
public:
    // Storage is counted in max_align_t units so that a result struct of any ordinary alignment
    // can lie in it. The size is rounded up: 20 bytes with 16-byte units give (20 + 15) / 16 = 2
    // units.
    explicit Record(uint32_t size)
        : size_(size), words_((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t))
    {
        // An empty vector may give a null pointer, which memset must not get even for zero bytes.
        if (!words_.empty()) {
            std::memset(static_cast<void *>(words_.data()), 0, words_.size() * sizeof(std::max_align_t));
        }
    }
    ~Record() { solvane_WipeBytes(words_.data(), words_.size() * sizeof(std::max_align_t)); }
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;
    // Null for a row with record size 0, so the parser of such a row must not write through it.
    void *data() { return size_ != 0 ? static_cast<void *>(words_.data()) : nullptr; }
    uint32_t size() const { return size_; }

private:
    uint32_t size_;
    std::vector<std::max_align_t> words_;
};

void Post(const SolvaneRestRow *row, uint32_t result, const void *record, uint32_t size, uint32_t word = 0)
{
    (void)CONFCTRL_MSG_PostEvent(row->eventId, result, word, 0, size != 0 ? record : nullptr, size);
}

// The word a failure of an input-word row carries: the input kept.
uint32_t InputWord(const SolvaneRestRow *row, const SolvaneRestAnswer &ans)
{
    uint32_t word = 0;
    if ((row->flags & SOLVANE_REST_F_INPUT_WORD) != 0 && ans.ownerData != nullptr &&
        ans.ownerDataLen == sizeof(word)) {
        // Copied bytewise because the kept input sits in a character buffer with no promise of
        // alignment.
        std::memcpy(&word, ans.ownerData, sizeof(word));
    }
    return word;
}

// The failure's record of an input-record row: the input as the caller
// gave it, when it was kept whole.
void PostInputRecord(const SolvaneRestRow *row, uint32_t result, const void *in, uint32_t inLen)
{
    // An input shorter or longer than recordSize cannot be the row's struct, so it is left out and
    // the event carries the code alone.
    const bool whole = in != nullptr && inLen == row->recordSize;
    Post(row, result, whole ? in : nullptr, whole ? inLen : 0);
}

// The request ends before it left: its event carries the code.
void PostRefusal(const SolvaneRestRow *row, uint32_t result, const SolvaneRestArgs &args)
{
    const uint32_t flags = row->flags;
    // Tested first, so it wins over the record flags; the caller then has only the return code of
    // solvane_SendRest.
    if ((flags & SOLVANE_REST_F_QUIET_REFUSAL) != 0) {
        return;
    }
    if ((flags & SOLVANE_REST_F_INPUT_RECORD) != 0) {
        PostInputRecord(row, result, args.in, args.inLen);
    } else if ((flags & SOLVANE_REST_F_RECORD_REFUSED) != 0) {
        Record rec(row->recordSize);
        Post(row, result, rec.data(), rec.size());
    } else {
        Post(row, result, nullptr, 0);
    }
}

// The join watch's event, with the URL of the request sent.
void PostUrl(const std::string &url)
{
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_JOIN_CONF_ACTION_NOTIFY, 0, 0, 0, url.c_str(),
                                 static_cast<uint32_t>(url.size() + 1));
}

// The next address of the list in place of the URL's host; false when the
// URL has no host to replace.
bool RetargetUrl(ConfCtrlHttpRetryContext *ctx, const std::string &address)
{
    char head[16];
    char host[512];
    char rest[HTTP_URL_LEN];
    if (mav_http_parse_url(ctx->url, head, sizeof(head), host, sizeof(host), rest, sizeof(rest)) != 0 ||
        host[0] == '\0') {
        return false;
    }
    // Only the host changes; what the split left in head and rest is kept, and an IPv6 address
    // gets its brackets.
    const std::string url = std::string(head) + StringHelper::Ipv6AddrCheckAndAddBrackets(address) + rest;
    if (!SolvaneCopyField(ctx->url, sizeof(ctx->url), url.c_str())) {
        CC_ERR("secure func return err:%d", 1);
        return false;
    }
    return true;
}

// The class and a copy of the management server's address list.
void BuildRetryInfo(ConfCtrlHttpRetryInfo *info, uint32_t requestType)
{
    if (info == nullptr) {
        return;
    }
    info->requestType = requestType;
    const std::string list = solvane_GetUsgServerList();
    if (!SolvaneCopyField(info->serverList, sizeof(info->serverList), list.c_str())) {
        CC_ERR("secure func return err:%d", 1);
        // A list cut short could end in half an address, so none is used and the first time-out is
        // final.
        info->serverList[0] = '\0';
    }
}

// The event of an answer (or of its lack) of a row.
void EndWithAnswer(const SolvaneRestRow *row, const SolvaneRestAnswer &ans)
{
    const uint32_t flags = row->flags;
    uint32_t code;
    // Mapped() gives 0 for a transport result of 0 with status 0, so without this case an absent
    // answer would reach the parser of such a row as a success.
    if (!ans.answered && ans.transport == 0) {
        code = CONFCTRL_ERR_NO_RESULT_CODE;
    } else if (row->status == SOLVANE_REST_STATUS_BEFORE) {
        code = ConfctrlGetErrnoExt(ans.transport, ans.status);
    } else {
        code = ans.Mapped();
    }
    Record rec(row->recordSize);
    bool withRecord = (flags & SOLVANE_REST_F_RECORD_ALWAYS) != 0;
    if (code == 0 && row->parse != nullptr) {
        withRecord = true;
        // The parser may clear withRecord itself, which drops the record even from a success.
        code = row->parse(ans, rec.data(), &withRecord);
        // The parser's own code comes first: an answer with status 403 is judged by its status
        // here only if the parser returned 0.
        if (code == 0 && row->status == SOLVANE_REST_STATUS_AFTER && ans.status != 200) {
            code = ConfctrlGetErrnoByHttpStatus(ans.status);
        }
        if (code != 0 && (flags & (SOLVANE_REST_F_RECORD_ANSWERED | SOLVANE_REST_F_RECORD_ALWAYS)) == 0) {
            withRecord = false;
        }
    }
    if (code != 0) {
        solvane_LogRestFailure(row->name, code, ans);
    } else if ((flags & SOLVANE_REST_F_FAILURE_ONLY) != 0) {
        return;
    }
    if (code != 0 && (flags & SOLVANE_REST_F_INPUT_RECORD) != 0) {
        PostInputRecord(row, code, ans.ownerData, ans.ownerDataLen);
        return;
    }
    Post(row, code, rec.data(), withRecord ? rec.size() : 0, code != 0 ? InputWord(row, ans) : 0);
}

}  // namespace

uint32_t solvane_SendRest(uint32_t id, const SolvaneRestArgs &args)
{
    const SolvaneRestRow *row = solvane_GetRestRow(id);
    if (row == nullptr) {
        // Without a row there is no event id, so this refusal shows only in the return value.
        return CONFCTRL_ERR_PARAM;
    }
    std::string url;
    uint32_t ret = row->url(args, &url);
    if (ret != 0) {
        CC_ERR("%s refused, ret:%u", row->name, ret);
        PostRefusal(row, ret, args);
        return ret;
    }
    SolvaneRestHeaders headers;
    ret = row->headers != nullptr ? row->headers(args, &headers) : 0;
    if (ret != 0) {
        // A builder may have written the token before it refused, so the headers are wiped on this
        // path too.
        solvane_WipeBytes(headers.h, sizeof(headers.h));
        solvane_WipeString(&headers.exHolder);
        CC_ERR("%s refused, ret:%u", row->name, ret);
        PostRefusal(row, ret, args);
        return ret;
    }
    std::string body = row->body != nullptr ? row->body(args) : std::string();

    CC_LOG_PRIV(MAV_LOG_INFO, "acURL = %s", url.c_str());
    ConfCtrlHttpRetryInfo retry{};
    if ((row->flags & SOLVANE_REST_F_NO_FAILOVER) == 0) {
        BuildRetryInfo(&retry, id);
    } else {
        retry.requestType = id;  // no list: a time-out is final
    }
    if ((row->flags & SOLVANE_REST_F_KEEP_INPUT) != 0 && args.in != nullptr) {
        retry.ownerData = args.in;
        retry.ownerDataLen = args.inLen;
    }
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    // The answer can arrive on another thread before this call returns, so what follows leaves the
    // request's context alone.
    const uint32_t sent = ConfCtrlHttpASynSendWithExHeaders(
        url.c_str(), body.empty() ? nullptr : body.c_str(), static_cast<uint32_t>(body.size()), row->method,
        headers.count != 0 ? headers.h : nullptr, headers.count, headers.exCount != 0 ? headers.ex : nullptr,
        headers.exCount, nullptr, solvane_OnRestAnswer, row->name, nullptr, requestId, args.noProxy,
        kRestTcpTimeoutS, 0, &retry);
    CC_INFO("ret = %u, szRequstID = %s", sent, requestId);
    // Not before the send: the extra header's value points into exHolder.
    solvane_WipeBytes(headers.h, sizeof(headers.h));
    solvane_WipeString(&headers.exHolder);
    solvane_WipeString(&body);
    // Done before the send's result is looked at, so a refused send posts its URL too, ahead of
    // the refusal event.
    if ((row->flags & SOLVANE_REST_F_POST_URL) != 0) {
        PostUrl(url);
    }
    if (sent == 0) {
        return 0;
    }
    ret = ConfctrlGetErrno(sent);
    CC_ERR("%s fail, ret:%u", row->name, ret);
    PostRefusal(row, ret, args);
    return ret;
}

void solvane_EndRest(uint32_t id, uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                     ConfCtrlHttpRetryContext *context)
{
    if (id != CONFCTRL_HTTP_NO_RETRY_TYPE) {
        ConfCtrl_EraseRetryReqType(handle);
    }
    SolvaneRestAnswer answer;
    solvane_RestAnswerFromHttp(handle, transportResult, response, &answer);
    // The context goes before the event: whoever sees the event sees the
    // request gone. The input lives on in a copy of our own.
    std::string owner;
    if (context != nullptr && context->ownerData != nullptr) {
        // Assigned with its length, because the input is a binary record that may contain zero
        // bytes.
        owner.assign(static_cast<const char *>(context->ownerData), context->ownerDataLen);
        answer.ownerData = owner.data();
        answer.ownerDataLen = static_cast<uint32_t>(owner.size());
    }
    ConfCtrl_FreeRetryContext(context);
    const SolvaneRestRow *row = solvane_GetRestRow(id);
    if (row != nullptr) {
        EndWithAnswer(row, answer);
    } else {
        // No row means no event, but the context and the handle are still given back.
        CC_ERR("handle: %u of no request class: %u", handle, id);
    }
    (void)HTTPAPI_ReleaseHandle(handle);
    // answer.ownerData points into owner, so the wipe waits until the event is posted.
    solvane_WipeString(&owner);
}

void solvane_OnRestAbandoned(uint32_t requestType, uint32_t handle, ConfCtrlHttpRetryContext *context)
{
    CC_INFO("handle: %u, type: %u dropped at uninit", handle, requestType);
    const SolvaneRestRow *row = solvane_GetRestRow(requestType);
    const uint32_t dropped = MAV_HTTP_ERR_NOT_INIT;
    solvane_EndRest(requestType, handle, row != nullptr ? row->abandoned : dropped, nullptr, context);
}

void solvane_OnRestAnswer(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                          void *userData)
{
    auto *ctx = static_cast<ConfCtrlHttpRetryContext *>(userData);
    // Read first, as solvane_EndRest removes the handle from the map.
    const uint32_t type = ConfCtrl_GetRetryReqType(handle);
    if (response == nullptr) {
        CC_ERR("pstHttpRsp is null ");
        solvane_EndRest(type, handle, transportResult, nullptr, ctx);
        return;
    }
    HTTP_S_TRACE_INFO trace{};
    if (HTTPAPI_GetTraceInfo(handle, &trace) == 0) {
        solvane_HandleNetworkProxyError(transportResult, trace.url);
    }
    const uint32_t ret = ConfctrlGetErrnoExt(transportResult, response->statusCode);
    CC_INFO("handle: %u, type: %d, enCode: %d", handle, static_cast<int>(type), static_cast<int>(transportResult));
    // Only a time-out moves on to another address; any other transport result, or a missing
    // context, ends the request here whatever the HTTP status.
    if (transportResult != MAV_HTTP_ERR_TIMEOUT || ctx == nullptr) {
        solvane_EndRest(type, handle, transportResult, response, ctx);
        return;
    }
    std::vector<std::string> list;
    if (ctx->retryInfo != nullptr && ctx->retryInfo->serverList[0] != '\0') {
        list = StringHelper::Split(ctx->retryInfo->serverList, ";");
    }
    CC_INFO("ret %u: retry retryCount: %u, listSize: %d", ret, ctx->retryCount, static_cast<int>(list.size()));
    // retryCount is both the number of resends so far and the index of the next address. Starting
    // from 0 with the list "a;b", the first time-out goes to a, the second to b, and the third
    // ends the request (2 >= 2).
    if (ctx->retryCount >= list.size()) {
        solvane_EndRest(type, handle, transportResult, response, ctx);
        return;
    }
    if (!RetargetUrl(ctx, list[ctx->retryCount])) {
        CC_ERR("parse failed ");
        solvane_EndRest(type, handle, transportResult, response, ctx);
        return;
    }
    // Counted before the resend, because the new request's answer may read the context before
    // ConfCtrlHttpResend returns.
    ++ctx->retryCount;
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    // On success ctx belongs to the new request and may be freed by its callback at once, so
    // nothing below uses it.
    if (ConfCtrlHttpResend(ctx, requestId) != 0) {
        // No further callback comes for a refused send: the request ends
        // with the time-out now and the context is freed with it.
        CC_ERR("resend refused, retryCount: %u", ctx->retryCount);
        solvane_EndRest(type, handle, transportResult, response, ctx);
        return;
    }
    // The old handle is done; its class lives on under the new one.
    if (type != CONFCTRL_HTTP_NO_RETRY_TYPE) {
        ConfCtrl_EraseRetryReqType(handle);
    }
    (void)HTTPAPI_ReleaseHandle(handle);
}

uint32_t solvane_RestJsonTokenHeaders(SolvaneRestHeaders *headers, const char *tokenName)
{
    std::string token = solvane_GetAuthToken();
    uint32_t failed = solvane_FillHttpHeader(&headers->h[0], "Accept-Language", "Zh-CN");
    failed += solvane_FillHttpHeader(&headers->h[1], "content-type", "application/json;charset=UTF-8");
    failed += solvane_FillHttpHeader(&headers->h[2], tokenName, token);
    solvane_WipeString(&token);
    headers->count = 3;
    return solvane_RestHeadersFilled(failed);
}

// args.path must bring its own leading slash, since the base URL ends with the port.
uint32_t solvane_RestGivenPathUrl(const SolvaneRestArgs &args, std::string *url)
{
    *url = solvane_MngBaseUrl(nullptr) + args.path;
    return 0;
}

std::string solvane_RestGivenBody(const SolvaneRestArgs &args) { return args.text; }

uint32_t solvane_RestHeadersFilled(uint32_t failed)
{
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return 0;
}

uint32_t solvane_RestCommonHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    solvane_InitHttpHeader(headers->h, 2);
    headers->count = 2;
    return 0;
}

uint32_t solvane_RestCommonJwtHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers)
{
    (void)solvane_RestCommonHeaders(args, headers);
    // When no extra header could be made, exCount is 0 and the request goes out with the two
    // common ones.
    headers->exCount = solvane_InitHttpHeaderEx(headers->ex, 1, &headers->exHolder) == 0 ? 1u : 0u;
    return 0;
}
