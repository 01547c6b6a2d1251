// Synchronous requests: one easy handle on the calling thread, bounded by
// the request's connect and total time-outs.
#include <cstring>

#include "http_internal.h"
#include "mav_log.h"
#include "mav_os_adapter.h"

// Runs one blocking HTTP exchange on the calling thread and gives the caller heap copies of the
// answer. The caller's record is both input and output: its result fields are cleared, the request
// part is deep-copied, a transfer is prepared and performed, and status, body and headers are
// filled only on success. The caller then owns the two buffers until mav_http_free_syn_answer
// wipes and releases them.
#define HLOG(level, ...) DoLog(HTTP_LOG_MODULE, (level), 0, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)

namespace {

// The extra byte holds the terminator, so an empty answer still asks for one byte and a null
// result means that the allocation failed.
char *HeapCopy(const std::string &s)
{
    auto *p = static_cast<char *>(DRAV_MemMallocS(s.size() + 1));
    if (p != nullptr) {
        std::memcpy(p, s.data(), s.size());
        p[s.size()] = '\0';
    }
    return p;
}

}  // namespace

extern "C" {

uint32_t mav_http_syn_send_ex(HTTP_S_SYN_REQUEST *req, uint32_t flags)
{
    (void)flags;
    if (req == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    // Earlier answer pointers are overwritten here, not freed, so a reused record must go through
    // mav_http_free_syn_answer first.
    req->statusCode = 0;
    req->body = nullptr;
    req->bodyLen = 0;
    req->respHeaders = nullptr;
    std::memset(req->primaryIp, 0, sizeof(req->primaryIp));

    httptrans::OwnedRequest owned(req->req);
    // Report the id in use back to the caller.
    std::memset(req->req.requestId, 0, sizeof(req->req.requestId));
    std::strncpy(req->req.requestId, owned.requestId.c_str(), sizeof(req->req.requestId) - 1);

    httptrans::Transfer t;
    uint32_t rc = httptrans::PrepareTransfer(owned, t);
    if (rc != MAV_HTTP_OK) {
        return rc;
    }
    CURLcode code = curl_easy_perform(t.easy);
    char *ip = nullptr;
    // Read whatever curl_easy_perform returned, so a failed request can still show which address
    // it reached. The text belongs to the easy handle and must be copied before t dies.
    if (curl_easy_getinfo(t.easy, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip != nullptr) {
        std::strncpy(req->primaryIp, ip, sizeof(req->primaryIp) - 1);
    }
    rc = httptrans::MapCurlResult(code, t);
    // Tested before rc, so an answer that was cut off counts as failed whatever the mapped result
    // says.
    if (t.overflow) {
        HLOG(MAV_LOG_ERROR, "answer too large");
        return MAV_HTTP_ERR_FAILED;
    }
    if (rc != MAV_HTTP_OK) {
        HLOG(MAV_LOG_WARN, "result:%u curl:%d %s", rc, static_cast<int>(code), t.error);
        return rc;
    }
    req->statusCode = httptrans::StatusOf(t);
    req->body = HeapCopy(t.answer);
    req->respHeaders = HeapCopy(t.answerHeaders);
    if (req->body == nullptr || req->respHeaders == nullptr) {
        mav_http_free_syn_answer(req);
        return MAV_HTTP_ERR_NOMEM;
    }
    req->bodyLen = static_cast<uint32_t>(t.answer.size());
    return MAV_HTTP_OK;
}

// The body wipe covers bodyLen bytes, so the caller must leave that field as it was delivered.
void mav_http_free_syn_answer(HTTP_S_SYN_REQUEST *req)
{
    if (req == nullptr) {
        return;
    }
    if (req->body != nullptr) {
        httptrans::WipeBytes(req->body, req->bodyLen);
    }
    DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&req->body));
    if (req->respHeaders != nullptr) {
        httptrans::WipeBytes(req->respHeaders, std::strlen(req->respHeaders));
    }
    DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&req->respHeaders));
    req->bodyLen = 0;
}

}  // extern "C"
