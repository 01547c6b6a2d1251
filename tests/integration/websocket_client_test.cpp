// The WebSocket client layer against the test conference server over
// loopback TLS: establishment, texts both ways, close reasons, TLS checks,
// the proxy path, shutdown at any stage and link ids.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <atomic>
#include <utility>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "mav_http.h"
#include "mav_log.h"
#include "mav_websocket.h"
#include "test_conf_server.h"

using confctrl_test::HttpRequest;
using confctrl_test::TestConfServer;
using confctrl_test::TinyProxy;
using namespace std::chrono_literals;

namespace {

const char kPath[] = "/v1/mmc/control/websocket/conn";
const char kToken[] = "tok-Secret-4711";
const char kJwt[] = "jwt.Secret.0815";
constexpr auto kWait = 10s;

struct Event {
    enum Kind { kEstablish, kMessage, kClose };
    Event() = default;
    Event(Kind k, uint32_t id, uint32_t r, std::string t) : kind(k), linkId(id), reason(r), text(std::move(t)) {}
    Kind kind = kEstablish;
    uint32_t linkId = 0;
    uint32_t reason = 0;
    std::string text;  // message text or close description
    uint32_t closeCode = 0;
    uint32_t httpStatus = 0;
    std::string requestId;
};

// Collects what the callbacks report (they run on the layer's thread).
class Recorder {
public:
    static void OnMessage(const WS_LINK_INFO *l, const char *text) { Self(l)->Add({Event::kMessage, l->linkId, 0, text}, l); }
    static void OnClose(const WS_LINK_INFO *l, uint32_t reason, const char *desc)
    {
        Event e{Event::kClose, l->linkId, reason, desc};
        e.closeCode = l->closeCode;
        e.httpStatus = l->httpStatus;
        Self(l)->Add(e, l);
    }
    static void OnEstablish(const WS_LINK_INFO *l) { Self(l)->Add({Event::kEstablish, l->linkId, 0, ""}, l); }

    bool WaitFor(const std::function<bool(const std::vector<Event> &)> &done, std::chrono::milliseconds t = kWait)
    {
        std::unique_lock<std::mutex> lock(mu_);
        return cv_.wait_for(lock, t, [&] { return done(events_); });
    }
    // The first event of a kind for a link, waiting for it.
    bool Find(uint32_t linkId, Event::Kind kind, Event *out)
    {
        bool ok = WaitFor([&](const std::vector<Event> &ev) {
            for (const auto &e : ev) {
                if (e.linkId == linkId && (e.kind == kind || e.kind == Event::kClose)) {
                    return true;
                }
            }
            return false;
        });
        std::lock_guard<std::mutex> lock(mu_);
        for (const auto &e : events_) {
            if (e.linkId == linkId && (e.kind == kind || e.kind == Event::kClose)) {
                *out = e;
                return ok;
            }
        }
        return false;
    }
    std::vector<Event> Events()
    {
        std::lock_guard<std::mutex> lock(mu_);
        return events_;
    }

private:
    static Recorder *Self(const WS_LINK_INFO *l) { return static_cast<Recorder *>(l->userData); }
    void Add(Event e, const WS_LINK_INFO *l)
    {
        e.requestId = l->requestId;
        std::lock_guard<std::mutex> lock(mu_);
        events_.push_back(std::move(e));
        cv_.notify_all();
    }
    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<Event> events_;
};

// Every log line, to check that no secret reaches one.
std::mutex g_logMu;
std::vector<std::string> g_log;
void LogSink(int, const char *, const char *, const char *text, void *)
{
    std::lock_guard<std::mutex> lock(g_logMu);
    g_log.emplace_back(text);
}

void Copy(char *dst, size_t size, const std::string &s)
{
    ASSERT_LT(s.size(), size);
    std::memcpy(dst, s.c_str(), s.size() + 1);
}

// A port nobody listens on: bound once, then closed.
uint16_t DeadPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// A loopback listener that accepts connections (the kernel's backlog) but
// never says a word: a link to it stays in its TLS handshake.
struct SilentListener {
    SilentListener()
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof(a));
        listen(fd, 16);
        socklen_t len = sizeof(a);
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentListener() { close(fd); }
    int fd = -1;
    uint16_t port = 0;
};

class WebsocketClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_.Start();
        server_.OnLinkPath(kPath, [this](const HttpRequest &) { return upgradeStatus_.load(); });
        ASSERT_EQ(0u, ws_.mav_websocket_init(WS_TYPE_CONF_CTRL));
        SetTrust(server_.CaFile(), 0);
    }
    void TearDown() override
    {
        ws_.mav_websocket_uninit();
        mav_websocket_set_timeouts(0, 0);
        MavLogSetSink(nullptr, nullptr);
        server_.Stop();
    }

    // The TLS record the module would hand over: the test CA, verify modes.
    void SetTrust(const std::string &caFile, uint32_t verifyServerMode, const HTTP_S_PROXY_PARAM *proxy = nullptr)
    {
        HTTP_S_TLS_PARAM tls{};
        Copy(tls.tlsText1, sizeof(tls.tlsText1), caFile);
        tls.verify_server_mode = verifyServerMode;
        HTTP_S_ENC_TLS_PARAM enc{};
        ASSERT_EQ(0u, mav_http_encrypt_tls_param(&tls, &enc));
        ASSERT_EQ(0u, ws_.mav_websocket_set_create_info(proxy, enc.isSet, &enc, WS_TYPE_CONF_CTRL));
    }

    WS_CREATE_INFO Info(const std::string &host = "127.0.0.1", uint16_t port = 0)
    {
        WS_CREATE_INFO info{};
        info.head = WS_CREATE_INFO_HEAD;
        info.port = port != 0 ? port : server_.Port();
        Copy(info.serverAddr, sizeof(info.serverAddr), "127.0.0.1");
        Copy(info.host, sizeof(info.host), host);
        Copy(info.url, sizeof(info.url), std::string(kPath) + "?callCaps=1");
        Copy(info.token, sizeof(info.token), kToken);
        Copy(info.userAgent, sizeof(info.userAgent), "confctrl-test/1.0");
        Copy(info.deviceId, sizeof(info.deviceId), "device-7");
        Copy(info.requestId, sizeof(info.requestId), "req00001");
        info.wsType = WS_TYPE_CONF_CTRL;
        info.jwtToken = kJwt;
        info.onMessage = &Recorder::OnMessage;
        info.onClose = &Recorder::OnClose;
        info.onEstablish = &Recorder::OnEstablish;
        info.createOption = 1;
        info.userData = &rec_;
        return info;
    }

    uint32_t Start(const WS_CREATE_INFO &info)
    {
        uint32_t id = 0;
        EXPECT_EQ(0u, ws_.mav_websocket_startup(&info, &id));
        EXPECT_NE(0u, id);
        return id;
    }

    TestConfServer server_;
    WebsocketAdapt ws_;
    Recorder rec_;
    std::atomic<int> upgradeStatus_{101};
};

TEST_F(WebsocketClientTest, EstablishesCarriesCredentialsInHeadersAndTextsBothWays)
{
    MavLogSetSink(&LogSink, nullptr);
    WS_CREATE_INFO info = Info();
    uint32_t id = Start(info);
    // Sent before the link is up: kept and sent once it is.
    ASSERT_EQ(0u, ws_.mav_websocket_send_msg("{\"early\":1}", id, WS_TYPE_CONF_CTRL));

    Event e;
    ASSERT_TRUE(rec_.Find(id, Event::kEstablish, &e));
    ASSERT_EQ(Event::kEstablish, e.kind) << e.text;
    EXPECT_EQ("req00001", e.requestId);

    auto link = server_.WaitForLink(kPath, kWait);
    ASSERT_TRUE(link.has_value());
    HttpRequest up;
    for (const auto &l : server_.Links()) {
        if (l.id == *link) {
            up = l.upgrade;
        }
    }
    EXPECT_EQ(kToken, up.headers["x-auth-token"]);
    EXPECT_EQ(kJwt, up.headers["x-jwt-authorization"]);
    EXPECT_EQ("device-7", up.headers["x-device-id"]);
    EXPECT_EQ("confctrl-test/1.0", up.headers["user-agent"]);
    EXPECT_EQ("req00001", up.headers["x-request-id"]);
    EXPECT_EQ("callCaps=1", up.query);
    EXPECT_EQ(std::string::npos, up.target.find(kToken));

    ASSERT_EQ(0u, ws_.mav_websocket_send_msg("{\"action\":\"ConfControl\"}", id, WS_TYPE_CONF_CTRL));
    ASSERT_TRUE(server_.WaitForTexts(*link, 2, kWait));
    auto texts = server_.ReceivedTexts(*link);
    EXPECT_EQ("{\"early\":1}", texts[0]);
    EXPECT_EQ("{\"action\":\"ConfControl\"}", texts[1]);

    ASSERT_TRUE(server_.Push(*link, "{\"action\":\"Notify\",\"data\":\"x\"}"));
    ASSERT_TRUE(rec_.WaitFor([&](const std::vector<Event> &ev) {
        for (const auto &x : ev) {
            if (x.kind == Event::kMessage && x.linkId == id) {
                return x.text == "{\"action\":\"Notify\",\"data\":\"x\"}";
            }
        }
        return false;
    }));

    // A wrong kind does not reach the link; a shut link takes nothing more.
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), ws_.mav_websocket_send_msg("x", id, WS_TYPE_TTS));
    EXPECT_EQ(0u, ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 0));
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), ws_.mav_websocket_send_msg("x", id, WS_TYPE_CONF_CTRL));
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 0));
    for (const auto &x : rec_.Events()) {
        EXPECT_NE(Event::kClose, x.kind) << "no close callback after our own shutdown";
    }

    std::lock_guard<std::mutex> lock(g_logMu);
    for (const auto &line : g_log) {
        EXPECT_EQ(std::string::npos, line.find(kToken)) << line;
        EXPECT_EQ(std::string::npos, line.find(kJwt)) << line;
        EXPECT_EQ(std::string::npos, line.find("ConfControl")) << line;
    }
}

// A text sent from a message callback (on the I/O thread) keeps its place
// behind a text another thread sent while that callback was running.
struct ReplyFromCallback {
    WebsocketAdapt *ws = nullptr;
    std::atomic<uint32_t> linkId{0};
    std::mutex mu;
    std::condition_variable cv;
    bool inCallback = false;
    bool otherSent = false;

    static void OnMessage(const WS_LINK_INFO *l, const char *text)
    {
        auto *self = static_cast<ReplyFromCallback *>(l->userData);
        if (std::strcmp(text, "push-wait") == 0) {
            std::unique_lock<std::mutex> lock(self->mu);
            self->inCallback = true;
            self->cv.notify_all();
            self->cv.wait_for(lock, kWait, [self] { return self->otherSent; });
        }
        (void)self->ws->mav_websocket_send_msg((std::string("reply-to-") + text).c_str(), l->linkId,
                                               WS_TYPE_CONF_CTRL);
        (void)self->ws->mav_websocket_send_msg((std::string("again-") + text).c_str(), l->linkId, WS_TYPE_CONF_CTRL);
    }
};

TEST_F(WebsocketClientTest, TextsSentFromACallbackGoOutInOrder)
{
    ReplyFromCallback reply;
    reply.ws = &ws_;
    WS_CREATE_INFO info = Info();
    info.onMessage = &ReplyFromCallback::OnMessage;
    info.onEstablish = nullptr;
    info.userData = &reply;
    uint32_t id = Start(info);
    auto link = server_.WaitForLink(kPath, kWait);
    ASSERT_TRUE(link.has_value());

    // Alone: both replies straight from the callback.
    ASSERT_TRUE(server_.Push(*link, "push-1"));
    ASSERT_TRUE(server_.WaitForTexts(*link, 2, kWait));

    // While the callback holds the I/O thread, this thread's text is queued
    // for it; the callback's replies follow that text.
    ASSERT_TRUE(server_.Push(*link, "push-wait"));
    {
        std::unique_lock<std::mutex> lock(reply.mu);
        ASSERT_TRUE(reply.cv.wait_for(lock, kWait, [&] { return reply.inCallback; }));
    }
    ASSERT_EQ(0u, ws_.mav_websocket_send_msg("from-test-thread", id, WS_TYPE_CONF_CTRL));
    {
        std::lock_guard<std::mutex> lock(reply.mu);
        reply.otherSent = true;
        reply.cv.notify_all();
    }
    ASSERT_TRUE(server_.WaitForTexts(*link, 5, kWait));
    const std::vector<std::string> expected = {"reply-to-push-1", "again-push-1", "from-test-thread",
                                               "reply-to-push-wait", "again-push-wait"};
    EXPECT_EQ(expected, server_.ReceivedTexts(*link));
    EXPECT_EQ(0u, ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 0));
}

TEST_F(WebsocketClientTest, ServerCloseReachesTheCloseCallbackWithItsReason)
{
    struct Case {
        uint16_t code;
        std::string reason;
        uint32_t expectReason;
        std::string expectDesc;
    } cases[] = {
        {4001, "kicked out", MAV_WS_CLOSE_CLOSED, "kicked out"},
        {1000, "leave conf judgment", MAV_WS_CLOSE_LEAVE_CONF, "leave conf judgment"},
        {1001, "", MAV_WS_CLOSE_CLOSED, "closed by server (code 1001)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        uint32_t id = Start(Info());
        Event e;
        ASSERT_TRUE(rec_.Find(id, Event::kEstablish, &e));
        ASSERT_EQ(Event::kEstablish, e.kind) << e.text;
        auto link = server_.WaitForLink(kPath, kWait);
        ASSERT_TRUE(link.has_value());
        ASSERT_TRUE(server_.CloseLink(*link, c.code, c.reason));
        ASSERT_TRUE(rec_.Find(id, Event::kClose, &e));
        EXPECT_EQ(c.expectReason, e.reason);
        EXPECT_EQ(c.expectDesc, e.text);
        EXPECT_EQ(c.code, e.closeCode);
        // The reported link is released with flag 1, once.
        EXPECT_EQ(0u, ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 1));
        EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 1));
    }
}

TEST_F(WebsocketClientTest, RefusedUpgradeIsReportedByItsStatus)
{
    struct Case {
        int status;
        uint32_t expectReason;
    } cases[] = {
        {401, MAV_WS_CLOSE_AUTH_FAILED},
        {403, MAV_WS_CLOSE_AUTH_FAILED},
        {503, MAV_WS_CLOSE_REFUSED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        upgradeStatus_ = c.status;
        uint32_t id = Start(Info());
        Event e;
        ASSERT_TRUE(rec_.Find(id, Event::kClose, &e));
        ASSERT_EQ(Event::kClose, e.kind);
        EXPECT_EQ(c.expectReason, e.reason) << e.text;
        EXPECT_EQ(static_cast<uint32_t>(c.status), e.httpStatus);
    }
}

TEST_F(WebsocketClientTest, ServerNotThereIsAConnectFailure)
{
    uint32_t id = Start(Info("127.0.0.1", DeadPort()));
    Event e;
    ASSERT_TRUE(rec_.Find(id, Event::kClose, &e));
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_CLOSE_CONNECT_FAILED), e.reason);
    EXPECT_NE(std::string::npos, e.text.find("connect failed")) << e.text;
}

TEST_F(WebsocketClientTest, CertificateIsCheckedAgainstTheHostName)
{
    // serverAddr is always 127.0.0.1; host is the name it stands for.
    struct Case {
        const char *host;
        bool trustCa;
        uint32_t verifyServerMode;
        bool expectUp;
    } cases[] = {
        {"localhost", true, 0, true},       // an address for a domain: checked against the domain
        {"127.0.0.1", true, 0, true},       // an IP entry of the certificate
        {"wrong.example", true, 0, false},  // name mismatch
        {"wrong.example", true, 1, false},  // 1 checks as well
        {"wrong.example", true, 2, true},   // explicitly switched off
        {"localhost", false, 0, false},     // unknown CA (system store only)
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.host) + (c.trustCa ? " trusted" : " untrusted") + " mode " +
                     std::to_string(c.verifyServerMode));
        if (c.trustCa) {
            SetTrust(server_.CaFile(), c.verifyServerMode);
        } else {
            ASSERT_EQ(0u, ws_.mav_websocket_set_create_info(nullptr, 0, nullptr, WS_TYPE_CONF_CTRL));
        }
        uint32_t id = Start(Info(c.host));
        Event e;
        ASSERT_TRUE(rec_.Find(id, Event::kEstablish, &e));
        if (c.expectUp) {
            EXPECT_EQ(Event::kEstablish, e.kind) << e.text;
            EXPECT_EQ(0u, ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 0));
        } else {
            ASSERT_EQ(Event::kClose, e.kind);
            EXPECT_EQ(static_cast<uint32_t>(MAV_WS_CLOSE_CONNECT_FAILED), e.reason);
            EXPECT_NE(std::string::npos, e.text.find("certificate")) << e.text;
        }
    }
}

TEST_F(WebsocketClientTest, ProxyPathWithBasicAuthentication)
{
    TinyProxy proxy("linkuser", "pr0xy-Pass");
    ASSERT_TRUE(proxy.Start()) << "tinyproxy is needed (scripts/install-deps.sh)";
    MavLogSetSink(&LogSink, nullptr);
    const std::string withPort = "http://127.0.0.1:" + std::to_string(proxy.Port());
    struct Case {
        std::string server;
        const char *password;
        uint16_t port;
        bool expectUp;
        bool wrongPassword;
    } cases[] = {
        {"127.0.0.1", "pr0xy-Pass", proxy.Port(), true, false},
        {withPort, "pr0xy-Pass", 0, true, false},  // the port in the address
        {"127.0.0.1", "wrong-Pass", proxy.Port(), false, true},
        {"127.0.0.1", "pr0xy-Pass", DeadPort(), false, false},  // proxy not there
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server + " " + c.password + ":" + std::to_string(c.port));
        HTTP_S_PROXY_PARAM p{};
        Copy(p.server, sizeof(p.server), c.server);
        p.port = c.port;
        Copy(p.user, sizeof(p.user), "linkuser");
        Copy(p.password, sizeof(p.password), c.password);
        SetTrust(server_.CaFile(), 0, &p);
        // Through the proxy the certificate is still checked against the name.
        uint32_t id = Start(Info("localhost"));
        Event e;
        ASSERT_TRUE(rec_.Find(id, Event::kEstablish, &e));
        if (c.expectUp) {
            EXPECT_EQ(Event::kEstablish, e.kind) << e.text;
            auto link = server_.WaitForLink(kPath, kWait);
            ASSERT_TRUE(link.has_value());
            ASSERT_EQ(0u, ws_.mav_websocket_send_msg("{\"via\":\"proxy\"}", id, WS_TYPE_CONF_CTRL));
            ASSERT_TRUE(server_.WaitForTexts(*link, 1, kWait));
            EXPECT_EQ(0u, ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, id, 0));
        } else {
            ASSERT_EQ(Event::kClose, e.kind);
            EXPECT_EQ(static_cast<uint32_t>(MAV_WS_CLOSE_PROXY_FAILED), e.reason) << e.text;
            if (c.wrongPassword) {
                // tinyproxy answers 401 (some proxies 407): either is an authentication failure.
                EXPECT_TRUE(e.httpStatus == 401 || e.httpStatus == 407) << e.httpStatus;
                EXPECT_NE(std::string::npos, e.text.find("proxy authentication failed")) << e.text;
            } else {
                EXPECT_EQ(0u, e.httpStatus) << e.text;
            }
        }
    }
    // A proxy the layer cannot speak to stops the link instead of going direct.
    for (const char *bad : {"https://127.0.0.1:3128", "socks5://127.0.0.1:1080", "127.0.0.1"}) {
        SCOPED_TRACE(bad);
        HTTP_S_PROXY_PARAM p{};
        Copy(p.server, sizeof(p.server), bad);
        SetTrust(server_.CaFile(), 0, &p);
        WS_CREATE_INFO info = Info();
        uint32_t id = 0;
        EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_PARAM), ws_.mav_websocket_startup(&info, &id));
    }
    std::lock_guard<std::mutex> lock(g_logMu);
    for (const auto &line : g_log) {
        EXPECT_EQ(std::string::npos, line.find("pr0xy-Pass")) << line;
        EXPECT_EQ(std::string::npos, line.find("wrong-Pass")) << line;
    }
}

TEST_F(WebsocketClientTest, ShutdownWhileConnectingEndsTheLinkWithoutCallbacks)
{
    SilentListener silent;
    uint32_t stuck = Start(Info("127.0.0.1", silent.port));  // waits in its TLS handshake
    uint32_t fresh = Start(Info());                          // shut down at once, at whatever stage
    EXPECT_EQ(0u, ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, fresh, 0));
    EXPECT_EQ(0u, ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, stuck, 0));
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), ws_.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, stuck, 0));
    // After shutdown returned no callback of either link runs any more; a
    // later link still works.
    uint32_t next = Start(Info());
    Event e;
    ASSERT_TRUE(rec_.Find(next, Event::kEstablish, &e));
    EXPECT_EQ(Event::kEstablish, e.kind) << e.text;
    for (const auto &x : rec_.Events()) {
        EXPECT_TRUE(x.linkId != stuck && x.linkId != fresh) << "callback after shutdown, link " << x.linkId;
    }
    // Uninit with a link still connecting returns and ends it.
    Start(Info("127.0.0.1", silent.port));
    EXPECT_EQ(0u, ws_.mav_websocket_uninit());
}

// A server that stops reading gets no pong out: the link times out. Also
// when a ping is stuck behind a write the server never takes and the server
// is heard once more before it goes quiet again: the next heartbeat must not
// queue a second ping beside the first (the stream holds one).
TEST_F(WebsocketClientTest, HeartbeatTimesOutWhenTheServerStopsReading)
{
    struct Case {
        const char *name;
        uint32_t idleMs;
        std::function<void(uint32_t id, uint64_t link)> meanwhile;
    };
    const Case cases[] = {
        {"a last text", 400,
         [&](uint32_t id, uint64_t) {
             ASSERT_EQ(0u, ws_.mav_websocket_send_msg("{\"last\":1}", id, WS_TYPE_CONF_CTRL));
         }},
        {"a ping behind a blocked write, the server heard once more", 1000,
         [&](uint32_t id, uint64_t link) {
             // More than the loopback socket buffers hold: the write stays pending.
             const std::string big(15u * 1024u * 1024u, 'x');
             ASSERT_EQ(0u, ws_.mav_websocket_send_msg(big.c_str(), id, WS_TYPE_CONF_CTRL));
             std::this_thread::sleep_for(800ms);  // the first ping is queued after 500 ms
             ASSERT_TRUE(server_.Push(link, "{\"action\":\"Stirring\"}"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mav_websocket_set_timeouts(0, c.idleMs);
        uint32_t id = Start(Info());
        Event e;
        ASSERT_TRUE(rec_.Find(id, Event::kEstablish, &e));
        auto link = server_.WaitForLink(kPath, kWait);
        ASSERT_TRUE(link.has_value());
        server_.StallLink(*link, true);
        c.meanwhile(id, *link);
        ASSERT_TRUE(rec_.Find(id, Event::kClose, &e));
        EXPECT_EQ(static_cast<uint32_t>(MAV_WS_CLOSE_HEARTBEAT_TIMEOUT), e.reason) << e.text;
        server_.StallLink(*link, false);
    }
}

TEST_F(WebsocketClientTest, LinkIdsAreUniqueAcrossKindsAndThreads)
{
    WebsocketAdapt mng;
    WebsocketAdapt tts;
    ASSERT_EQ(0u, mng.mav_websocket_init(WS_TYPE_CONF_MANAGE));
    ASSERT_EQ(0u, tts.mav_websocket_init(WS_TYPE_TTS));
    HTTP_S_TLS_PARAM tls{};
    Copy(tls.tlsText1, sizeof(tls.tlsText1), server_.CaFile());
    HTTP_S_ENC_TLS_PARAM enc{};
    ASSERT_EQ(0u, mav_http_encrypt_tls_param(&tls, &enc));
    ASSERT_EQ(0u, mng.mav_websocket_set_create_info(nullptr, 1, &enc, WS_TYPE_CONF_MANAGE));
    ASSERT_EQ(0u, tts.mav_websocket_set_create_info(nullptr, 1, &enc, WS_TYPE_TTS));

    struct Obj {
        WebsocketAdapt *ws;
        uint32_t kind;
    } objs[] = {{&ws_, WS_TYPE_CONF_CTRL}, {&mng, WS_TYPE_CONF_MANAGE}, {&tts, WS_TYPE_TTS}};
    constexpr int kPerThread = 6;
    std::mutex mu;
    std::vector<uint32_t> ids;
    std::vector<std::thread> threads;
    for (const auto &o : objs) {
        threads.emplace_back([&, o] {
            for (int i = 0; i < kPerThread; ++i) {
                WS_CREATE_INFO info = Info();
                info.wsType = o.kind;
                uint32_t id = 0;
                if (o.ws->mav_websocket_startup(&info, &id) == 0) {
                    std::lock_guard<std::mutex> lock(mu);
                    ids.push_back(id);
                }
            }
        });
    }
    for (auto &t : threads) {
        t.join();
    }
    ASSERT_EQ(sizeof(objs) / sizeof(objs[0]) * kPerThread, ids.size());
    std::set<uint32_t> unique(ids.begin(), ids.end());
    EXPECT_EQ(ids.size(), unique.size());
    EXPECT_EQ(0u, unique.count(0));
    ASSERT_TRUE(rec_.WaitFor([&](const std::vector<Event> &ev) {
        size_t up = 0;
        for (const auto &e : ev) {
            up += e.kind == Event::kEstablish ? 1 : 0;
        }
        return up == ids.size();
    }));
    // An object reaches only its own links.
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NO_LINK), mng.mav_websocket_shutdown(WS_TYPE_CONF_CTRL, ids[0], 0));
    EXPECT_EQ(0u, mng.mav_websocket_uninit());
    EXPECT_EQ(0u, tts.mav_websocket_uninit());
    // Ids are never handed out again, also after the objects are gone.
    uint32_t later = Start(Info());
    EXPECT_EQ(0u, unique.count(later));
}

TEST_F(WebsocketClientTest, UnusableRecordsAreRefusedLoudly)
{
    struct Case {
        const char *what;
        std::function<void(WS_CREATE_INFO &)> spoil;
    } cases[] = {
        {"head", [](WS_CREATE_INFO &i) { i.head = 0; }},
        {"port", [](WS_CREATE_INFO &i) { i.port = 0; }},
        {"kind", [](WS_CREATE_INFO &i) { i.wsType = WS_TYPE_BUTT; }},
        {"token fills its field", [](WS_CREATE_INFO &i) { std::memset(i.token, 'a', sizeof(i.token)); }},
        {"address fills its field", [](WS_CREATE_INFO &i) { std::memset(i.serverAddr, '1', sizeof(i.serverAddr)); }},
        {"token with a line break", [](WS_CREATE_INFO &i) { std::strcpy(i.token, "a\r\nX-Evil: 1"); }},
        {"url with a space", [](WS_CREATE_INFO &i) { std::strcpy(i.url, "/a b"); }},
        {"url without a slash", [](WS_CREATE_INFO &i) { std::strcpy(i.url, "a"); }},
        {"address with a slash", [](WS_CREATE_INFO &i) { std::strcpy(i.serverAddr, "a/b"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WS_CREATE_INFO info = Info();
        c.spoil(info);
        uint32_t id = 7;
        EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_PARAM), ws_.mav_websocket_startup(&info, &id));
        EXPECT_EQ(0u, id);
    }
    WebsocketAdapt fresh;
    WS_CREATE_INFO info = Info();
    uint32_t id = 0;
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_NOT_INIT), fresh.mav_websocket_startup(&info, &id));
    EXPECT_TRUE(rec_.Events().empty());
}

TEST(WebsocketSequence, EightCharactersDifferentEachTime)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        char buf[9] = {0};
        ASSERT_EQ(0u, mav_websocket_gen_sequence(buf, sizeof(buf)));
        ASSERT_EQ(8u, std::strlen(buf));
        seen.insert(buf);
    }
    EXPECT_EQ(1000u, seen.size());
    char small[8];
    EXPECT_EQ(static_cast<uint32_t>(MAV_WS_ERR_PARAM), mav_websocket_gen_sequence(small, sizeof(small)));
}

}  // namespace
