// URL splitting, the retry decision and the proxy check.
#include <cstring>
#include <string>

#include "http_internal.h"
#include "mav_log.h"

namespace {

// Offers three helpers that share no state: one splits a URL, one decides whether a result
// deserves another attempt, and one checks proxy settings without storing them. The splitter
// passes each piece through a bounded copy, which refuses a piece that does not fit together with
// its terminator instead of shortening it.
bool CopyOut(const std::string &s, char *out, uint32_t size)
{
    if (out == nullptr || size == 0 || s.size() >= size) {
        return false;
    }
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

}  // namespace

extern "C" {

uint32_t mav_http_parse_url(const char *url, char *head, uint32_t headSize, char *host, uint32_t hostSize,
                            char *rest, uint32_t restSize)
{
    if (url == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    std::string u(url);
    size_t scheme = u.find("://");
    if (scheme == std::string::npos || scheme == 0) {
        return MAV_HTTP_ERR_PARAM;
    }
    size_t hostStart = scheme + 3;
    size_t hostEnd;
    // An IPv6 host has colons of its own, so it ends at the closing bracket; both brackets stay in
    // the host piece.
    if (hostStart < u.size() && u[hostStart] == '[') {
        hostEnd = u.find(']', hostStart);
        if (hostEnd == std::string::npos) {
            return MAV_HTTP_ERR_PARAM;
        }
        hostEnd++;
    } else {
        hostEnd = u.find_first_of(":/?#", hostStart);
        if (hostEnd == std::string::npos) {
            hostEnd = u.size();
        }
    }
    // Pieces are written in order, so a failure on a later one leaves earlier buffers filled;
    // callers must ignore them all on error.
    if (!CopyOut(u.substr(0, hostStart), head, headSize) ||
        !CopyOut(u.substr(hostStart, hostEnd - hostStart), host, hostSize) ||
        !CopyOut(u.substr(hostEnd), rest, restSize)) {
        return MAV_HTTP_ERR_PARAM;
    }
    return MAV_HTTP_OK;
}

// Results not listed, success included, give 0, so a new result code is not retried until it is
// added here.
uint32_t mav_http_need_retry(uint32_t result)
{
    switch (result) {
        case MAV_HTTP_ERR_RESOLVE:
        case MAV_HTTP_ERR_CONNECT:
        case MAV_HTTP_ERR_TIMEOUT:
        case MAV_HTTP_ERR_SEND_RECV:
            return 1;
        default:
            return 0;
    }
}

uint32_t mav_http_set_proxy(const char *user, const char *password, const char *server, uint16_t port)
{
    bool hasServer = server != nullptr && server[0] != '\0';
    bool hasUser = user != nullptr && user[0] != '\0';
    bool hasPassword = password != nullptr && password[0] != '\0';
    if (!hasServer) {
        // No proxy; credentials without a server mean nothing.
        return (hasUser || hasPassword) ? MAV_HTTP_ERR_PARAM : MAV_HTTP_OK;
    }
    // Refusing '/' and '@' keeps schemes, paths and embedded credentials out of the server text. A
    // user without a password passes, a password without a user does not.
    if (port == 0 || std::strlen(server) >= sizeof(HTTP_S_PROXY_PARAM{}.server) ||
        std::strpbrk(server, " \t\r\n/@") != nullptr || (hasPassword && !hasUser)) {
        DoLog(HTTP_LOG_MODULE, MAV_LOG_ERROR, 0, __FUNCTION__, __FILE__, __LINE__, "proxy param is invalid");
        return MAV_HTTP_ERR_PARAM;
    }
    return MAV_HTTP_OK;
}

}  // extern "C"
