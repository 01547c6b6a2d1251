// Shared pieces of the HTTP half of the layer: the owned copy of a request
// and the set-up of one libcurl easy handle from it.
#ifndef HTTP_INTERNAL_H
#define HTTP_INTERNAL_H

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mav_http.h"

namespace httptrans {

#define HTTP_LOG_MODULE "httptrans"

// Overwrites a text's bytes before it is released.
void WipeString(std::string &s);
void WipeBytes(void *p, size_t n);

// curl_global_init, once per process.
void GlobalInitOnce();

// 32 hex characters.
void MakeRequestId(char out[HTTP_REQUEST_ID_LEN]);

// Deep copy of a caller's request; secrets are wiped when it dies.
struct OwnedRequest {
    explicit OwnedRequest(const HTTP_S_REQUEST &req);
    ~OwnedRequest();
    OwnedRequest(const OwnedRequest &) = delete;
    OwnedRequest &operator=(const OwnedRequest &) = delete;

    std::string url;
    uint32_t method = MAV_HTTP_METHOD_GET;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    std::string authUser;
    std::string authPassword;
    std::string requestId;
    bool hasTls = false;
    HTTP_S_TLS_PARAM tls{};
    bool hasProxy = false;
    HTTP_S_PROXY_PARAM proxy{};
    uint32_t tcpTimeout = 0;
    uint32_t requestTimeout = 0;
    std::string connectAddress;
};

// The answer cap: a server cannot make the layer hold more than this.
constexpr size_t kMaxAnswerBytes = 16u * 1024u * 1024u;

// One transfer: the easy handle and everything libcurl points into.
struct Transfer {
    Transfer() = default;
    ~Transfer();
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    CURL *easy = nullptr;
    curl_slist *headerList = nullptr;
    curl_slist *resolveList = nullptr;
    curl_slist *connectToList = nullptr;
    std::string answer;
    std::string answerHeaders;
    bool overflow = false;
    bool proxyUsed = false;
    char error[CURL_ERROR_SIZE] = {0};
};

// Creates the easy handle and sets every option from req. 0 or a
// MavHttpResult.
uint32_t PrepareTransfer(const OwnedRequest &req, Transfer &t);
// The layer's result for a finished transfer.
uint32_t MapCurlResult(CURLcode code, Transfer &t);
// HTTP status of a finished transfer (0 when none).
uint32_t StatusOf(Transfer &t);

}  // namespace httptrans

#endif
