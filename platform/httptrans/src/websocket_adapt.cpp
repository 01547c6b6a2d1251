// WebsocketAdapt: the per-kind client object. It keeps the proxy (encrypted)
// and TLS settings, checks and copies a creation record into the parameters
// of one link and hands them to the engine.
#include <arpa/inet.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <strings.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>
#include <utility>

#include "mav_log.h"
#include "websocket_internal.h"

// Turns a creation record and the stored proxy and TLS settings into the parameters of one link,
// then hands these to the engine, which runs it. Init must come before startup, while settings may
// be stored before either. The settings rest in encrypted form and are decrypted for each link as
// it is built, so a change reaches only links started later. Send and shutdown go straight to the
// engine, marked with the object's owner number. Time-outs and the owner counter are shared by the
// whole process.
#define WS_LOG(level, ...) DoLog(WS_LOG_MODULE, level, 0, __func__, __FILE__, __LINE__, __VA_ARGS__)

namespace wsclient {

namespace {

constexpr uint32_t kDefaultConnectMs = 10000;
constexpr uint32_t kDefaultIdleMs = 30000;
constexpr size_t kMaxHeapToken = 16 * 1024;

std::atomic<uint32_t> g_connectMs{kDefaultConnectMs};
std::atomic<uint32_t> g_idleMs{kDefaultIdleMs};
// Starts at 1 and only grows, so each adapter gets its own number and the engine can tell their
// links apart.
std::atomic<uint64_t> g_nextOwner{1};

// Must succeed before a fixed-size field is turned into a std::string, which would otherwise read
// past the field looking for the end.
bool Terminated(const char *field, size_t size)
{
    return std::memchr(field, '\0', size) != nullptr;
}

// A header value or URL may not carry anything that could end the header
// line or the request line.
bool CleanText(const std::string &s, bool allowSpace)
{
    // Reading the bytes as unsigned keeps those from 0x80 up out of the control range, so UTF-8
    // text passes.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f || (!allowSpace && c == ' ')) {
            return false;
        }
    }
    return true;
}

// Brackets are not in the accepted set, so callers strip them first. The colon is allowed for IPv6
// literals, which means "h:80" passes too; a port has to be split off before this check.
bool CleanHost(const std::string &s)
{
    if (s.empty()) {
        return false;
    }
    for (unsigned char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == ':' || c == '_' || c == '%';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Removes only a complete outer pair: "[::1]" becomes "::1", while a lone "[" stays and later
// fails CleanHost.
std::string StripBrackets(const std::string &s)
{
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

// Expects the text without brackets, which inet_pton does not accept. Only the verdict is used;
// the parsed bytes are dropped.
bool IsIpv6Literal(const std::string &s)
{
    unsigned char buf[16];
    return inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

// A null pointer means the optional token is absent and counts as success, leaving out as it was.
// Looking one byte beyond the limit tells 16384 characters, which pass, from 16385, which fail,
// without scanning the rest.
bool HeapToken(const char *p, std::string &out)
{
    if (p == nullptr) {
        return true;
    }
    size_t n = strnlen(p, kMaxHeapToken + 1);
    if (n > kMaxHeapToken) {
        return false;
    }
    out.assign(p, n);
    return true;
}

std::string Base64(const std::string &in)
{
    // EVP_EncodeBlock writes four characters for each started group of three bytes, plus a
    // terminator. For 7 bytes of input that is 4 * 3 + 1 = 13 bytes; the call returns 12 and the
    // resize drops the terminator.
    std::string out(4 * ((in.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(&out[0]),
                            reinterpret_cast<const unsigned char *>(in.data()), static_cast<int>(in.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

// Proxy record -> host, port and Basic credentials. Only plain HTTP proxies
// are spoken to (CONNECT); anything else is refused rather than bypassed.
uint32_t FillProxy(const HTTP_S_PROXY_PARAM &proxy, LinkParams &p)
{
    if (!Terminated(proxy.server, sizeof(proxy.server)) || !Terminated(proxy.user, sizeof(proxy.user)) ||
        !Terminated(proxy.password, sizeof(proxy.password))) {
        return MAV_WS_ERR_PARAM;
    }
    std::string server = proxy.server;
    // No server means no proxy: p is left unchanged and the result is still success.
    if (server.empty()) {
        return MAV_WS_OK;
    }
    const char *scheme = "http://";
    if (server.size() > 7 && strncasecmp(server.c_str(), scheme, 7) == 0) {
        server.erase(0, 7);
    } else if (server.find("://") != std::string::npos) {
        WS_LOG(MAV_LOG_ERROR, "proxy scheme not supported");
        return MAV_WS_ERR_PARAM;
    }
    while (!server.empty() && server.back() == '/') {
        server.pop_back();
    }
    // The record's port field wins; a port inside the server text is used only when the field is
    // 0.
    uint32_t port = proxy.port;
    std::string host = server;
    if (!server.empty() && server.front() == '[') {
        size_t close = server.find(']');
        if (close == std::string::npos) {
            return MAV_WS_ERR_PARAM;
        }
        host = server.substr(1, close - 1);
        if (close + 1 < server.size()) {
            if (server[close + 1] != ':') {
                return MAV_WS_ERR_PARAM;
            }
            if (port == 0) {
                port = static_cast<uint32_t>(std::strtoul(server.c_str() + close + 2, nullptr, 10));
            }
        }
    } else {
        // Exactly one colon means host and port: "px:3128" gives "px" and 3128. With more colons
        // the text is taken as an unbracketed IPv6 address and kept whole, so its port has to come
        // from the field.
        size_t colon = server.rfind(':');
        if (colon != std::string::npos && server.find(':') == colon) {
            host = server.substr(0, colon);
            if (port == 0) {
                port = static_cast<uint32_t>(std::strtoul(server.c_str() + colon + 1, nullptr, 10));
            }
        }
    }
    // A port found in neither place is still 0 here, so it is refused instead of being replaced by
    // a default.
    if (!CleanHost(host) || port == 0 || port > 65535) {
        WS_LOG(MAV_LOG_ERROR, "proxy address or port unusable (port %u)", port);
        return MAV_WS_ERR_PARAM;
    }
    p.useProxy = true;
    p.proxyHost = host;
    p.proxyPort = static_cast<uint16_t>(port);
    // Credentials are sent only when a user is set; a password alone is ignored. Both temporary
    // strings are wiped because Base64 is only an encoding and reveals the password as easily as
    // the plain text.
    if (proxy.user[0] != '\0') {
        std::string cred = std::string(proxy.user) + ":" + proxy.password;
        std::string b64 = Base64(cred);
        p.proxyAuth = "Basic " + b64;
        Wipe(cred);
        Wipe(b64);
    }
    return MAV_WS_OK;
}

// The headers a link's upgrade carries at most (see Build).
constexpr size_t kMaxHeaders = 10;

// The value is copied once, into its header, which the parameters wipe: a
// token never passes through a temporary string.
void AddHeader(LinkParams &p, const char *name, std::string_view value)
{
    // Empty values add no header, so optional fields of the record simply stay out of the upgrade.
    if (!value.empty()) {
        p.headers.emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                               std::forward_as_tuple(value.data(), value.size()));
    }
}

}  // namespace

// Grows the string to its full capacity first, which needs no new storage, so remains of an
// earlier, longer text are overwritten too. OPENSSL_cleanse is used because a plain memset just
// before release may be optimised away.
void Wipe(std::string &s)
{
    if (s.capacity() > 0) {
        s.resize(s.capacity());
        OPENSSL_cleanse(&s[0], s.size());
    }
    s.clear();
}

// All header values are wiped whatever their name, so a new secret header needs no change here,
// but a new secret field does.
LinkParams::~LinkParams()
{
    for (auto &h : headers) {
        Wipe(h.second);
    }
    Wipe(proxyAuth);
    OPENSSL_cleanse(&tls, sizeof(tls));
}

// Uses the steady clock, so changes to the system time do not disturb intervals. Only differences
// between two readings mean something; the value is not a date.
uint64_t NowMs()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

uint32_t ConnectTimeoutMs()
{
    return g_connectMs.load();
}

uint32_t IdleTimeoutMs()
{
    return g_idleMs.load();
}

}  // namespace wsclient

using namespace wsclient;

// mu guards the settings and the init state. owner is fixed at construction, which is why send and
// shutdown can read it without the lock.
struct WebsocketAdapt::Impl {
    std::mutex mu;
    uint64_t owner = g_nextOwner.fetch_add(1);
    // True exactly while this object holds one EngineAcquire that uninit has to give back.
    bool initialised = false;
    uint32_t kind = WS_TYPE_BUTT;
    // hasProxy and proxyBroken are never both true; when both are false, links connect directly.
    bool hasProxy = false;
    bool proxyBroken = false;  // the last proxy could not be kept: refuse to go direct
    HTTP_S_ENC_PROXY_PARAM encProxy{};
    bool hasTls = false;
    HTTP_S_ENC_TLS_PARAM encTls{};

    uint32_t Build(const WS_CREATE_INFO &info, LinkParams &p);
};

WebsocketAdapt::WebsocketAdapt() : impl_(new Impl) {}

// Uninit returns early if init never succeeded, although settings may already have been stored, so
// both records are wiped again here.
WebsocketAdapt::~WebsocketAdapt()
{
    mav_websocket_uninit();
    OPENSSL_cleanse(&impl_->encProxy, sizeof(impl_->encProxy));
    OPENSSL_cleanse(&impl_->encTls, sizeof(impl_->encTls));
    delete impl_;
}

uint32_t WebsocketAdapt::mav_websocket_init(uint32_t wsType)
{
    if (wsType >= WS_TYPE_BUTT) {
        WS_LOG(MAV_LOG_ERROR, "unknown link kind %u", wsType);
        return MAV_WS_ERR_PARAM;
    }
    std::lock_guard<std::mutex> lock(impl_->mu);
    // A repeated init changes only the kind. The engine is acquired once, matching the single
    // release in uninit.
    if (!impl_->initialised) {
        uint32_t ret = EngineAcquire();
        if (ret != MAV_WS_OK) {
            return ret;
        }
        impl_->initialised = true;
    }
    impl_->kind = wsType;
    return MAV_WS_OK;
}

// Each call replaces both settings: a null or empty proxy and a zero tlsFlag clear what was stored
// before. A proxy failure does not stop the TLS part from being stored, so an error return does
// not mean that nothing changed.
uint32_t WebsocketAdapt::mav_websocket_set_create_info(const HTTP_S_PROXY_PARAM *proxy, uint32_t tlsFlag,
                                                      const HTTP_S_ENC_TLS_PARAM *tls, uint32_t wsType)
{
    if (wsType >= WS_TYPE_BUTT || (tlsFlag != 0 && tls == nullptr)) {
        return MAV_WS_ERR_PARAM;
    }
    std::lock_guard<std::mutex> lock(impl_->mu);
    uint32_t ret = MAV_WS_OK;
    impl_->proxyBroken = false;
    if (proxy == nullptr || proxy->server[0] == '\0') {
        impl_->hasProxy = false;
        OPENSSL_cleanse(&impl_->encProxy, sizeof(impl_->encProxy));
    } else if (mav_http_encrypt_proxy_param(proxy, &impl_->encProxy) == 0) {
        impl_->hasProxy = true;
    } else {
        WS_LOG(MAV_LOG_ERROR, "proxy settings could not be kept; links of kind %u stay down", wsType);
        impl_->hasProxy = false;
        impl_->proxyBroken = true;
        ret = MAV_WS_ERR_FAILED;
    }
    if (tlsFlag != 0) {
        // TLS settings arrive already encrypted and are copied as they are, unlike the proxy,
        // which arrives in plain form and is encrypted above.
        impl_->encTls = *tls;
        impl_->hasTls = true;
    } else {
        impl_->hasTls = false;
        OPENSSL_cleanse(&impl_->encTls, sizeof(impl_->encTls));
    }
    return ret;
}

// The caller holds mu. On an error p may be partly filled and must be thrown away; its destructor
// wipes what was copied.
uint32_t WebsocketAdapt::Impl::Build(const WS_CREATE_INFO &info, LinkParams &p)
{
    // The port is checked at its full width before it is narrowed to 16 bits below; otherwise
    // 65979 would silently become 443.
    if (info.head != WS_CREATE_INFO_HEAD || info.wsType >= WS_TYPE_BUTT || info.port == 0 || info.port > 65535) {
        WS_LOG(MAV_LOG_ERROR, "creation record refused (head %u, kind %u, port %u)", info.head, info.wsType,
               info.port);
        return MAV_WS_ERR_PARAM;
    }
    if (!Terminated(info.serverAddr, sizeof(info.serverAddr)) || !Terminated(info.url, sizeof(info.url)) ||
        !Terminated(info.host, sizeof(info.host)) || !Terminated(info.token, sizeof(info.token)) ||
        !Terminated(info.userAgent, sizeof(info.userAgent)) || !Terminated(info.deviceId, sizeof(info.deviceId)) ||
        !Terminated(info.requestId, sizeof(info.requestId)) ||
        !Terminated(info.authExtParam, sizeof(info.authExtParam)) || !Terminated(info.confId, sizeof(info.confId))) {
        WS_LOG(MAV_LOG_ERROR, "creation record refused: a text does not fit its field");
        return MAV_WS_ERR_PARAM;
    }
    p.owner = owner;
    p.kind = info.wsType;
    p.requestId = info.requestId;
    p.serverAddr = info.serverAddr;
    p.connectHost = StripBrackets(p.serverAddr);
    p.port = static_cast<uint16_t>(info.port);
    // The link connects to serverAddr but names itself after host, so the two may differ; an empty
    // host falls back to the address.
    std::string host = info.host[0] != '\0' ? std::string(info.host) : p.serverAddr;
    p.tlsName = StripBrackets(host);
    p.target = info.url[0] != '\0' ? std::string(info.url) : std::string("/");
    // The target is never empty here because "/" stands in for a missing url, so reading its first
    // character is valid. Spaces are refused since one would end the target within the request
    // line.
    if (!CleanHost(p.connectHost) || !CleanHost(p.tlsName) || p.target[0] != '/' || !CleanText(p.target, false)) {
        WS_LOG(MAV_LOG_ERROR, "creation record refused: address, host or url unusable");
        return MAV_WS_ERR_PARAM;
    }
    // Brackets keep an IPv6 address apart from the port: "::1" with port 8443 gives "[::1]:8443".
    // Port 443 is left out as the default for HTTPS.
    p.hostHeader = IsIpv6Literal(p.tlsName) ? "[" + p.tlsName + "]" : p.tlsName;
    if (p.port != 443) {
        p.hostHeader += ":" + std::to_string(p.port);
    }

    std::string jwt;
    std::string tts;
    if (!HeapToken(info.jwtToken, jwt) || !HeapToken(info.ttsToken, tts)) {
        WS_LOG(MAV_LOG_ERROR, "creation record refused: a token is too long");
        return MAV_WS_ERR_PARAM;
    }
    // Room for every header at once: a growing vector would move short
    // values into new storage and free the old unwiped.
    p.headers.reserve(kMaxHeaders);
    // These ten calls match kMaxHeaders; adding another means raising that constant, or the
    // reserve no longer prevents a move.
    AddHeader(p, "X-Auth-Token", info.token);
    AddHeader(p, "X-JWT-Authorization", jwt);
    AddHeader(p, "X-TTS-Token", tts);
    AddHeader(p, "X-Auth-Ext", info.authExtParam);
    AddHeader(p, "X-Device-Id", info.deviceId);
    AddHeader(p, "X-Request-Id", info.requestId);
    AddHeader(p, "X-Conference-Id", info.confId);
    AddHeader(p, "X-Connection-Type", std::to_string(info.connectionType));
    AddHeader(p, "X-Create-Option", std::to_string(info.createOption));
    AddHeader(p, "User-Agent", info.userAgent);
    // The headers hold their own copies by now, and wiping before the check below also covers its
    // early return.
    Wipe(jwt);
    Wipe(tts);
    // Checking the finished list covers each text from the record in one place. The log gives the
    // header's name but not its value, which may be a token.
    for (const auto &h : p.headers) {
        if (!CleanText(h.second, true)) {
            WS_LOG(MAV_LOG_ERROR, "creation record refused: header %s holds a control character", h.first.c_str());
            return MAV_WS_ERR_PARAM;
        }
    }

    if (proxyBroken) {
        return MAV_WS_ERR_FAILED;
    }
    if (hasProxy) {
        HTTP_S_PROXY_PARAM plain{};
        // The decrypted record lives only on this stack frame and is wiped before ret is examined,
        // so success and failure are both covered.
        uint32_t ret = mav_http_decrypt_proxy_param(&encProxy, &plain) == 0 ? FillProxy(plain, p) : static_cast<uint32_t>(MAV_WS_ERR_FAILED);
        OPENSSL_cleanse(&plain, sizeof(plain));
        if (ret != MAV_WS_OK) {
            WS_LOG(MAV_LOG_ERROR, "proxy settings unusable; link not started");
            return ret;
        }
    }
    if (hasTls) {
        // Decrypts straight into p, whose destructor wipes it, so no second plain copy is made
        // here.
        if (mav_http_decrypt_tls_param(&encTls, &p.tls) != 0) {
            WS_LOG(MAV_LOG_ERROR, "TLS settings could not be read; link not started");
            return MAV_WS_ERR_TLS;
        }
        p.hasTls = true;
    }
    p.onMessage = info.onMessage;
    p.onClose = info.onClose;
    p.onEstablish = info.onEstablish;
    p.userData = info.userData;
    // The time-outs are fixed at this point; later calls to mav_websocket_set_timeouts affect only
    // links built afterwards.
    p.connectMs = ConnectTimeoutMs();
    p.idleMs = IdleTimeoutMs();
    // Keeps the low 32 bits, which wrap about every 49.7 days, so differences have to be taken in
    // unsigned 32-bit arithmetic.
    p.startTime = static_cast<uint32_t>(NowMs());
    return MAV_WS_OK;
}

uint32_t WebsocketAdapt::mav_websocket_startup(const WS_CREATE_INFO *info, uint32_t *linkId)
{
    if (linkId != nullptr) {
        *linkId = 0;
    }
    if (info == nullptr || linkId == nullptr) {
        return MAV_WS_ERR_PARAM;
    }
    // The nothrow form turns a failed allocation of the parameters into a result code instead of
    // an exception.
    std::unique_ptr<LinkParams> p(new (std::nothrow) LinkParams);
    if (!p) {
        return MAV_WS_ERR_NOMEM;
    }
    // Held until the engine has taken the link, so uninit cannot slip in between the check and the
    // start and miss closing it. The mutex is not recursive: nothing called under it may re-enter
    // init, startup, the settings or uninit on this thread.
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (!impl_->initialised) {
        WS_LOG(MAV_LOG_ERROR, "startup before init (kind %u)", info->wsType);
        return MAV_WS_ERR_NOT_INIT;
    }
    uint32_t ret = impl_->Build(*info, *p);
    if (ret != MAV_WS_OK) {
        return ret;
    }
    return EngineStartLink(p, linkId);
}

// Link id 0 is what startup reports when there is no link, so it is refused before the engine is
// asked. A null text takes precedence and gives the parameter error.
uint32_t WebsocketAdapt::mav_websocket_send_msg(const char *text, uint32_t linkId, uint32_t wsType)
{
    if (text == nullptr || linkId == 0) {
        return text == nullptr ? MAV_WS_ERR_PARAM : MAV_WS_ERR_NO_LINK;
    }
    return EngineSend(impl_->owner, wsType, linkId, text);
}

uint32_t WebsocketAdapt::mav_websocket_shutdown(uint32_t wsType, uint32_t linkId, uint32_t flag)
{
    if (linkId == 0) {
        return MAV_WS_ERR_NO_LINK;
    }
    return EngineShutdown(impl_->owner, wsType, linkId, flag);
}

// Repeated calls do nothing and succeed. Init may follow again under the same owner number, but
// proxy and TLS settings are gone and must be set anew.
uint32_t WebsocketAdapt::mav_websocket_uninit()
{
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (!impl_->initialised) {
        return MAV_WS_OK;
    }
    // The owner's links are closed while this object still holds the engine; the release has to
    // come last.
    EngineCloseOwner(impl_->owner);
    impl_->initialised = false;
    impl_->kind = WS_TYPE_BUTT;
    impl_->hasProxy = false;
    impl_->proxyBroken = false;
    impl_->hasTls = false;
    OPENSSL_cleanse(&impl_->encProxy, sizeof(impl_->encProxy));
    OPENSSL_cleanse(&impl_->encTls, sizeof(impl_->encTls));
    EngineRelease();
    return MAV_WS_OK;
}

// Yields eight lower-case hex digits, so a counter at 255 gives "000000ff"; after ffffffff it
// wraps to 00000000. A refused buffer uses up no number.
extern "C" uint32_t mav_websocket_gen_sequence(char *buf, uint32_t size)
{
    // Seeded once, on the first call, even when several threads arrive together. A random start
    // makes it unlikely that two processes run through the same numbers; the clock is only the
    // fallback.
    static std::atomic<uint32_t> counter{[] {
        uint32_t seed = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char *>(&seed), sizeof(seed)) != 1) {
            seed = static_cast<uint32_t>(NowMs());
        }
        return seed;
    }()};
    if (buf == nullptr || size < WS_SEQUENCE_LEN + 1) {
        return MAV_WS_ERR_PARAM;
    }
    uint32_t v = counter.fetch_add(1);
    std::snprintf(buf, size, "%08x", v);
    return MAV_WS_OK;
}

extern "C" void mav_websocket_set_timeouts(uint32_t connectMs, uint32_t idleMs)
{
    // Zero restores the default. The two values are stored separately, so a link built at the same
    // moment may get one new and one old value.
    g_connectMs.store(connectMs != 0 ? connectMs : kDefaultConnectMs);
    g_idleMs.store(idleMs != 0 ? idleMs : kDefaultIdleMs);
}

extern "C" uint32_t mav_websocket_get_connect_timeout(void)
{
    return wsclient::ConnectTimeoutMs();
}
