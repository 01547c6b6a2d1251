// One libcurl easy handle from an owned request: method, body, headers,
// time-outs, TLS verification, proxy and the connect address.
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "http_internal.h"
#include "mav_dns.h"
#include "mav_log.h"

#define HLOG(level, ...) DoLog(HTTP_LOG_MODULE, (level), 0, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)

namespace httptrans {

namespace {

// Both limits are in seconds and replace a zero in the request.
constexpr uint32_t kDefaultConnectTimeoutS = 10;
constexpr uint32_t kDefaultTotalTimeoutS = 30;

// Stops at the first NUL or at the end of the field, so a field filled to its last byte without a
// NUL is still read within bounds.
std::string BoundedText(const char *text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

// Called by libcurl for each piece of the body. Returning less than n makes libcurl end the
// transfer; the overflow flag tells Client::Finish why, since the curl code alone does not.
size_t OnBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    size_t n = size * count;
    if (t->answer.size() + n > kMaxAnswerBytes) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->answer.append(data, n);
    return n;
}

size_t OnHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    size_t n = size * count;
    // A header line that would pass 64 KiB in total is dropped whole, but n is still returned so
    // that the transfer goes on.
    if (t->answerHeaders.size() + n <= 64u * 1024u) {
        t->answerHeaders.append(data, n);
    }
    return n;
}

// A new connection must not reuse one made for another host or proxy
// setting; each request sets everything it relies on.
bool Append(curl_slist *&list, const std::string &entry)
{
    // On failure libcurl leaves the old list as it was; list keeps pointing to it, so the Transfer
    // destructor can still free it. The text is copied, so temporaries may be passed.
    curl_slist *next = curl_slist_append(list, entry.c_str());
    if (next == nullptr) {
        return false;
    }
    list = next;
    return true;
}

// Returns the port as text, or an empty string if the URL cannot be split. A remainder of
// ":8443/x" gives "8443"; with no colon, or no digits after it, the scheme decides between 80 and
// 443.
std::string PortOf(const std::string &url)
{
    char head[16];
    char host[512];
    char rest[HTTP_URL_LEN];
    if (mav_http_parse_url(url.c_str(), head, sizeof(head), host, sizeof(host), rest, sizeof(rest)) != 0) {
        return "";
    }
    if (rest[0] == ':') {
        size_t n = std::strspn(rest + 1, "0123456789");
        if (n > 0) {
            return std::string(rest + 1, n);
        }
    }
    return strncmp(head, "http://", 7) == 0 ? "80" : "443";
}

// Returns an empty string for a URL that cannot be split, which makes PrepareTransfer skip the
// static host lookup.
std::string HostOf(const std::string &url)
{
    char head[16];
    char host[512];
    char rest[HTTP_URL_LEN];
    if (mav_http_parse_url(url.c_str(), head, sizeof(head), host, sizeof(host), rest, sizeof(rest)) != 0) {
        return "";
    }
    return host;
}

// Colons separate the fields of libcurl's connect-to and resolve entries, so an IPv6 address needs
// brackets there: "::1" becomes "[::1]", while "[::1]" and IPv4 addresses stay as they are.
std::string Bracketed(const std::string &address)
{
    if (address.find(':') != std::string::npos && address.front() != '[') {
        return "[" + address + "]";
    }
    return address;
}

}  // namespace

// Uses OPENSSL_cleanse because the compiler may drop a plain memset on memory that is not read
// again.
void WipeBytes(void *p, size_t n)
{
    if (p != nullptr && n > 0) {
        OPENSSL_cleanse(p, n);
    }
}

// The bytes are overwritten before clear(), which by itself only resets the length and leaves the
// text in memory.
void WipeString(std::string &s)
{
    if (!s.empty()) {
        OPENSSL_cleanse(&s[0], s.size());
    }
    s.clear();
}

// Both Client::Init and PrepareTransfer call this, in either order and from different threads;
// call_once makes the later callers wait until the library is set up.
void GlobalInitOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void MakeRequestId(char out[HTTP_REQUEST_ID_LEN])
{
    unsigned char raw[16] = {0};
    // Without random bytes a process-wide counter fills the first four bytes, so that ids made in
    // this process still differ from each other.
    if (RAND_bytes(raw, sizeof(raw)) != 1) {
        static std::atomic<uint32_t> counter{1};
        uint32_t c = counter.fetch_add(1);
        std::memcpy(raw, &c, sizeof(c));
    }
    for (size_t i = 0; i < sizeof(raw); ++i) {
        // Each call writes two digits and a NUL, and the next one overwrites that NUL. 16 bytes
        // give 32 digits, so out needs 33 characters.
        std::snprintf(out + 2 * i, 3, "%02x", raw[i]);
    }
    out[32] = '\0';
}

// Copies all that the pointers in req lead to, so the caller may free its data once the
// constructor returns. Null pointers count as absent, and headers with an empty name are left out.
OwnedRequest::OwnedRequest(const HTTP_S_REQUEST &req)
{
    url = BoundedText(req.url, sizeof(req.url));
    method = req.method;
    // Copied by length, not up to a NUL, so binary bodies survive.
    if (req.body != nullptr && req.bodyLen > 0) {
        body.assign(req.body, req.bodyLen);
    }
    for (uint32_t i = 0; req.headers != nullptr && i < req.headerCount; ++i) {
        std::string name = BoundedText(req.headers[i].name, sizeof(req.headers[i].name));
        if (!name.empty()) {
            // With an empty value the entry ends after the colon; libcurl then sends no such
            // header and also drops its own header of that name.
            headers.push_back(name + ": " + BoundedText(req.headers[i].value, sizeof(req.headers[i].value)));
        }
    }
    for (uint32_t i = 0; req.exHeaders != nullptr && i < req.exHeaderCount; ++i) {
        if (req.exHeaders[i].name != nullptr && req.exHeaders[i].name[0] != '\0') {
            headers.push_back(std::string(req.exHeaders[i].name) + ": " +
                              (req.exHeaders[i].value != nullptr ? req.exHeaders[i].value : ""));
        }
    }
    if (req.authInfo != nullptr) {
        authUser = BoundedText(req.authInfo->user, sizeof(req.authInfo->user));
        authPassword = BoundedText(req.authInfo->password, sizeof(req.authInfo->password));
    }
    std::string given = BoundedText(req.requestId, sizeof(req.requestId));
    // The caller's id needs both the flag and a non-empty text; otherwise a random one is made, so
    // requestId is never empty.
    if (req.requestIdGiven != 0 && !given.empty()) {
        requestId = given;
    } else {
        char id[HTTP_REQUEST_ID_LEN];
        MakeRequestId(id);
        requestId = id;
    }
    if (req.tls != nullptr) {
        hasTls = true;
        std::memcpy(&tls, req.tls, sizeof(tls));
    }
    // An empty server name means a direct connection, so hasProxy stays false even though a record
    // was passed.
    if (req.proxy != nullptr && req.proxy->server[0] != '\0') {
        hasProxy = true;
        std::memcpy(&proxy, req.proxy, sizeof(proxy));
    }
    // The defaults also keep zeros away from libcurl, where a zero total time-out would mean no
    // limit at all.
    tcpTimeout = req.tcpTimeout != 0 ? req.tcpTimeout : kDefaultConnectTimeoutS;
    requestTimeout = req.requestTimeout != 0 ? req.requestTimeout : kDefaultTotalTimeoutS;
    connectAddress = BoundedText(req.connectAddress, sizeof(req.connectAddress));
}

// Wipes the members that can hold credentials or user content. A new member of that sort has to be
// added here, as the default destruction of strings leaves their bytes behind.
OwnedRequest::~OwnedRequest()
{
    WipeString(body);
    for (auto &h : headers) {
        WipeString(h);
    }
    WipeString(authUser);
    WipeString(authPassword);
    WipeBytes(&tls, sizeof(tls));
    WipeBytes(&proxy, sizeof(proxy));
}

Transfer::~Transfer()
{
    // The easy handle goes first because it still refers to the three lists. It must have left the
    // multi handle by then, which Client::Run does before it drops a request.
    if (easy != nullptr) {
        curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headerList);
    curl_slist_free_all(resolveList);
    curl_slist_free_all(connectToList);
    // Header texts carried tokens; answers may carry them too.
    WipeString(answer);
    WipeString(answerHeaders);
}

// Fills a fresh Transfer from req. libcurl keeps pointers to req.body and to t itself, so req must
// outlive t and t must not move; AsyncRequest declares req before transfer, so the transfer is
// destroyed first. After a failure t's destructor frees whatever was set up.
uint32_t PrepareTransfer(const OwnedRequest &req, Transfer &t)
{
    GlobalInitOnce();
    if (req.url.compare(0, 8, "https://") != 0 && req.url.compare(0, 7, "http://") != 0) {
        HLOG(MAV_LOG_ERROR, "unsupported url scheme");
        return MAV_HTTP_ERR_PARAM;
    }
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
        return MAV_HTTP_ERR_NOMEM;
    }
    CURL *e = t.easy;
    bool ok = true;
    // Collects failures instead of returning at each option: once ok is false it stays false, and
    // the check at the end reports it.
    auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };

    set(curl_easy_setopt(e, CURLOPT_URL, req.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(req.tcpTimeout)));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(req.requestTimeout)));

    switch (req.method) {
        case MAV_HTTP_METHOD_POST:
            set(curl_easy_setopt(e, CURLOPT_POST, 1L));
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size())));
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, req.body.c_str()));
            break;
        // Both methods send their body through the POST fields, and the custom request text
        // replaces the method name that libcurl would write.
        case MAV_HTTP_METHOD_PUT:
        case MAV_HTTP_METHOD_DELETE:
            set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, req.method == MAV_HTTP_METHOD_PUT ? "PUT" : "DELETE"));
            // Setting the fields turns the request into one with a body, so a DELETE without a
            // body skips them. An empty PUT keeps them and announces a length of zero.
            if (!req.body.empty() || req.method == MAV_HTTP_METHOD_PUT) {
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size())));
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, req.body.c_str()));
            }
            break;
        case MAV_HTTP_METHOD_GET:
            set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
            break;
        default:
            HLOG(MAV_LOG_ERROR, "unknown method %u", req.method);
            return MAV_HTTP_ERR_PARAM;
    }

    for (const auto &h : req.headers) {
        ok = ok && Append(t.headerList, h);
    }
    // No 100-continue round trip before a body.
    ok = ok && Append(t.headerList, "Expect:");
    set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));

    if (!req.authUser.empty()) {
        set(curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC)));
        set(curl_easy_setopt(e, CURLOPT_USERNAME, req.authUser.c_str()));
        set(curl_easy_setopt(e, CURLOPT_PASSWORD, req.authPassword.c_str()));
    }

    // TLS: verified unless the settings explicitly say otherwise.
    long verifyPeer = 1;
    // For libcurl 2 means that the certificate must match the URL's host name, and 0 turns that
    // check off.
    long verifyHost = 2;
    if (req.hasTls) {
        if (req.tls.tlsText1[0] != '\0') {
            set(curl_easy_setopt(e, CURLOPT_CAINFO, req.tls.tlsText1));
            // The named file is the only trust, as on the WebSocket links:
            // without this the library's built-in CA directory stays trusted.
            set(curl_easy_setopt(e, CURLOPT_CAPATH, static_cast<char *>(nullptr)));
        }
        // tlsText2 is the client certificate, tlsText3 its key and tlsText4 the key's passphrase.
        // An empty field leaves its option unset.
        if (req.tls.tlsText2[0] != '\0') {
            set(curl_easy_setopt(e, CURLOPT_SSLCERT, req.tls.tlsText2));
            set(curl_easy_setopt(e, CURLOPT_SSLCERTTYPE, "PEM"));
        }
        if (req.tls.tlsText3[0] != '\0') {
            set(curl_easy_setopt(e, CURLOPT_SSLKEY, req.tls.tlsText3));
            set(curl_easy_setopt(e, CURLOPT_SSLKEYTYPE, "PEM"));
        }
        if (req.tls.tlsText4[0] != '\0') {
            set(curl_easy_setopt(e, CURLOPT_KEYPASSWD, req.tls.tlsText4));
        }
        // The two modes work independently, and only the value 2 switches a check off. Zero or
        // another number keeps it on, so a zero-filled record is fully verified.
        if (req.tls.verify_mode == 2) {
            verifyPeer = 0;
            HLOG(MAV_LOG_WARN, "TLS certificate chain check is off by the TLS settings");
        }
        if (req.tls.verify_server_mode == 2) {
            verifyHost = 0;
            HLOG(MAV_LOG_WARN, "TLS host name check is off by the TLS settings");
        }
    }
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, verifyPeer));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, verifyHost));

    // Proxy: only the request's own; never the environment's.
    if (req.hasProxy) {
        // MapCurlResult needs this flag to tell proxy failures from server failures. As the tunnel
        // option is set below, plain http URLs go through CONNECT too and yield a CONNECT status.
        t.proxyUsed = true;
        set(curl_easy_setopt(e, CURLOPT_PROXY, req.proxy.server));
        set(curl_easy_setopt(e, CURLOPT_PROXYPORT, static_cast<long>(req.proxy.port)));
        set(curl_easy_setopt(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP)));
        set(curl_easy_setopt(e, CURLOPT_HTTPPROXYTUNNEL, 1L));
        // Without a user name no proxy credentials are set.
        if (req.proxy.user[0] != '\0') {
            set(curl_easy_setopt(e, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC)));
            set(curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, req.proxy.user));
            set(curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, req.proxy.password));
        }
    } else {
        set(curl_easy_setopt(e, CURLOPT_PROXY, ""));
    }

    std::string host = HostOf(req.url);
    std::string port = PortOf(req.url);
    // The entry has the form host:port:address:port. The empty first two fields match whatever the
    // URL names and the empty last one keeps its port, so "::1" gives "::[::1]:".
    if (!req.connectAddress.empty()) {
        // Connect to the address, keep the URL's host for SNI, the Host
        // header and the certificate check.
        ok = ok && Append(t.connectToList, "::" + Bracketed(req.connectAddress) + ":");
        set(curl_easy_setopt(e, CURLOPT_CONNECT_TO, t.connectToList));
    } else if (!req.hasProxy && !host.empty() && PLX_NETB_IsIpAddress(host.c_str()) == 0) {
        char addrs[PLX_NETB_MAX_ADDRS][PLX_NETB_ADDR_LEN];
        uint32_t count = 0;
        // Reached only without a proxy, which would resolve the name itself. If the lookup fails
        // or finds nothing, no entry is set and libcurl resolves the host as usual.
        if (PLX_NETB_DnsGetStaticHost(host.c_str(), addrs, PLX_NETB_MAX_ADDRS, &count) == 0 && count > 0) {
            // Builds host:port:address,address, for example "name:443:A,B". libcurl uses an entry
            // only when host and port both match the URL, hence the explicit default port from
            // PortOf.
            std::string entry = host + ":" + port + ":";
            for (uint32_t i = 0; i < count; ++i) {
                entry += (i > 0 ? "," : "") + Bracketed(addrs[i]);
            }
            ok = ok && Append(t.resolveList, entry);
            set(curl_easy_setopt(e, CURLOPT_RESOLVE, t.resolveList));
        }
    }
    // A failed option and a failed list append share this exit, so both are reported as out of
    // memory.
    if (!ok) {
        HLOG(MAV_LOG_ERROR, "set curl option failed");
        return MAV_HTTP_ERR_NOMEM;
    }
    return MAV_HTTP_OK;
}

// Gives 0 when there is no handle or no status line has arrived.
uint32_t StatusOf(Transfer &t)
{
    long status = 0;
    if (t.easy != nullptr) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    }
    return status > 0 ? static_cast<uint32_t>(status) : 0;
}

// Turns the curl code into a result of this layer. The order matters: success first, then a
// refused tunnel, and only then the code itself.
uint32_t MapCurlResult(CURLcode code, Transfer &t)
{
    // Stays 0 if no proxy is used or the proxy never answered the CONNECT.
    long connectCode = 0;
    if (t.proxyUsed && t.easy != nullptr) {
        curl_easy_getinfo(t.easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    }
    // Judges the transport only: a 404 from the server is still a success here, and the caller
    // reads it through StatusOf.
    if (code == CURLE_OK) {
        return MAV_HTTP_OK;
    }
    // A refused tunnel reaches us under a general curl code. With a CONNECT status of 407 and
    // CURLE_RECV_ERROR, the switch would report a send or receive error instead of the proxy.
    if (t.proxyUsed && connectCode != 0 && (connectCode < 200 || connectCode > 299)) {
        return MAV_HTTP_ERR_PROXY;
    }
    switch (code) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return MAV_HTTP_ERR_PARAM;
        case CURLE_OUT_OF_MEMORY:
            return MAV_HTTP_ERR_NOMEM;
        case CURLE_COULDNT_RESOLVE_HOST:
            return MAV_HTTP_ERR_RESOLVE;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_PROXY:
            return MAV_HTTP_ERR_PROXY;
        case CURLE_COULDNT_CONNECT:
            // Without a tunnel reply the proxy itself was not reached.
            return (t.proxyUsed && connectCode == 0) ? MAV_HTTP_ERR_PROXY : MAV_HTTP_ERR_CONNECT;
        // The connect limit and the total limit both end here, so the result does not tell which
        // one ran out.
        case CURLE_OPERATION_TIMEDOUT:
            return MAV_HTTP_ERR_TIMEOUT;
        // Covers a rejected server certificate and a failed handshake as well as local
        // certificate, key or CA files that cannot be used.
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_USE_SSL_FAILED:
            return MAV_HTTP_ERR_TLS;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return MAV_HTTP_ERR_SEND_RECV;
        // The abort from OnBody also lands here, as a write error; Client::Finish sets the same
        // result for an overflow.
        default:
            return MAV_HTTP_ERR_FAILED;
    }
}

}  // namespace httptrans
