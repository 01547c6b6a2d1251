// The engine: one io_context thread that runs every link, and the link
// session itself (resolve, connect, proxy CONNECT, TLS, upgrade, read and
// write loop, close) on Beast. Nothing outside this file sees Asio or Beast.

// GCC warns that ThreadSanitizer cannot see the fences Asio puts around
// handlers; the scheduler orders handlers with its mutex anyway.
#if defined(__SANITIZE_THREAD__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "mav_log.h"
#include "websocket_internal.h"

// Runs client WebSocket links over TLS on one I/O thread that all users share. Calls from other
// threads find a link in the engine's map under g_mu and post the work to that thread, where the
// link's session moves through its phases from resolving to open and reports its end once. User
// callbacks run on the I/O thread, so a call made from inside one must not wait for that thread. A
// shutdown first sets the link's shut flag, which stops further callbacks, then posts the teardown
// and waits a bounded time for the thread to catch up.
#define WS_LOG(level, ...) DoLog(WS_LOG_MODULE, level, 0, __func__, __FILE__, __LINE__, __VA_ARGS__)
#define WS_LOG_LINK(level, ...) DoLog(WS_LOG_MODULE, level, 2, __func__, __FILE__, __LINE__, __VA_ARGS__)

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
// A plain socket on the I/O thread's own executor: the connect time-out is
// the link's timer, so Beast's timed stream would only add its per-operation
// timer checks and a type-erased executor to every read and write.
using Socket = net::basic_stream_socket<tcp, net::io_context::executor_type>;

namespace wsclient {

namespace {

// Unsent text a link may hold (a link still connecting keeps what is sent).
constexpr size_t kMaxQueuedBytes = 16u * 1024u * 1024u;
// Largest text a server may send.
constexpr size_t kMaxMessageBytes = 16u * 1024u * 1024u;
// Closed links kept so that their shutdown still finds them.
constexpr size_t kMaxClosedKept = 256;
// Bound on the wait for the I/O thread in shutdown and uninit.
constexpr auto kBarrierWait = std::chrono::seconds(2);
// Limits our closing handshake once a link is open, and is added to kBarrierWait when the engine
// stops: 2 s + 2 s gives closing links up to 4 s.
constexpr auto kCloseHandshake = std::chrono::seconds(2);
// OnReadError compares the server's close reason with this text byte for byte; a match turns an
// ordinary close into MAV_WS_CLOSE_LEAVE_CONF.
const char kLeaveConfReason[] = "leave conf judgment";

bool IsIpLiteral(const std::string &s)
{
    // inet_pton writes 4 bytes for IPv4 and 16 for IPv6, so 16 hold either.
    unsigned char buf[16];
    return inet_pton(AF_INET, s.c_str(), buf) == 1 || inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

// The error code alone says only that the handshake failed. OpenSSL's verify result adds which
// certificate check refused the server; it stays X509_V_OK when the cause lies elsewhere, and then
// nothing is added.
std::string TlsErrorText(SSL *ssl, const beast::error_code &ec)
{
    std::string text = "tls handshake failed: " + ec.message();
    long vr = ssl != nullptr ? SSL_get_verify_result(ssl) : X509_V_OK;
    if (vr != X509_V_OK) {
        text += " (certificate: ";
        text += X509_verify_cert_error_string(vr);
        text += ")";
    }
    return text;
}

class Session;
class Engine;

// One slot in the engine's link map. closed is set by Session::Report under g_mu: sends are
// refused from then on, while a shutdown still finds the link.
struct Entry {
    std::shared_ptr<Session> session;
    bool closed = false;
};

// g_mu guards g_engine, g_users and every engine's link map.
std::mutex g_mu;
// Null while nobody has the engine acquired. EngineRelease empties it before stopping the engine,
// so calls made during the stop already see no engine.
std::shared_ptr<Engine> g_engine;
uint32_t g_users = 0;
// Global rather than per engine, so the numbering carries on when the engine is stopped and a new
// one is started.
uint32_t g_nextLinkId = 1;

// Owns the io_context, its single thread and the map of links. live_ counts existing Session
// objects, including those already out of the map but still held by a pending handler, so that
// Stop can wait for them.
class Engine {
public:
    // The work guard keeps ioc.run() from returning while no link has anything pending; Stop
    // releases it.
    Engine() : guard_(net::make_work_guard(ioc)) {}
    ~Engine() { Stop(); }

    bool Run()
    {
        try {
            thread_ = std::thread([this] { ioc.run(); });
        } catch (const std::exception &e) {
            WS_LOG(MAV_LOG_ERROR, "I/O thread could not start: %s", e.what());
            return false;
        }
        // Written after the thread has started, which is fine because no handler can ask for it
        // yet: EngineAcquire publishes the engine under g_mu only after Run returns.
        threadId_ = thread_.get_id();
        return true;
    }

    bool OnIoThread() const { return std::this_thread::get_id() == threadId_; }

    // Waits (bounded) until everything posted so far has run, so that no
    // callback that started before the call is still running afterwards.
    void Barrier()
    {
        // Waiting on the I/O thread for the I/O thread would block it for the whole limit, so a
        // call from a callback returns at once.
        if (OnIoThread() || !thread_.joinable()) {
            return;
        }
        // Shared with the handler because the wait may give up first; the handler then still has a
        // valid promise to set when it runs later.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> f = done->get_future();
        // One thread runs posted handlers in order, so when this one runs, all those posted before
        // it have finished. Callers must not hold g_mu here, since handlers take it too.
        net::post(ioc, [done] { done->set_value(); });
        if (f.wait_for(kBarrierWait) != std::future_status::ready) {
            WS_LOG(MAV_LOG_WARN, "I/O thread busy; not waiting longer");
        }
    }

    void SessionBorn()
    {
        std::lock_guard<std::mutex> lock(liveMu_);
        ++live_;
    }
    void SessionGone()
    {
        std::lock_guard<std::mutex> lock(liveMu_);
        --live_;
        // Wakes Stop, which waits for the count to reach zero.
        liveCv_.notify_all();
    }

    void Stop();

    // Under g_mu.
    std::map<uint32_t, Entry> links;
    // Ids in the order their links closed, oldest first. An id may outlive its map entry, as a
    // shutdown erases the entry but leaves the id here.
    std::deque<uint32_t> closedOrder;

private:
    // Declared before the io_context: sessions destroyed with its pending
    // handlers still count themselves out.
    std::mutex liveMu_;
    std::condition_variable liveCv_;
    size_t live_ = 0;

public:
    net::io_context ioc{1};

private:
    net::executor_work_guard<net::io_context::executor_type> guard_;
    std::thread thread_;
    std::thread::id threadId_;
};

// One link from start to end. Apart from the three atomics, its changing state belongs to the I/O
// thread and needs no lock. Each asynchronous handler holds a shared_ptr to the session, so it
// lives until its last pending operation has completed, even after it has left the map.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Engine &eng, std::unique_ptr<LinkParams> p, std::shared_ptr<ssl::context> ctx)
        : eng_(eng),
          p_(std::move(p)),
          ctx_(std::move(ctx)),
          resolver_(eng.ioc),
          ws_(eng.ioc.get_executor(), *ctx_),
          timer_(eng.ioc),
          idle_(eng.ioc),
          startMs_(NowMs())
    {
        // Done last, in the body: if building a member throws, the destructor does not run, and
        // the count must not have gone up.
        eng_.SessionBorn();
    }

    ~Session()
    {
        // With writing_ still set, DropQueue would spare the front text and leave it uncounted and
        // unwiped.
        writing_ = false;  // no write can be under way any more
        DropQueue();
        WipeReadBuffer();
        eng_.SessionGone();
    }

    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    const LinkParams &Params() const { return *p_; }

    // Set by the shutdown paths under g_mu and read on the I/O thread just before a callback, so
    // no new callback begins once it is seen.
    std::atomic<bool> shut{false};
    // Bytes accepted by EngineSend and not yet written or dropped. Whoever removes a text from the
    // path must subtract its size, or the link ends up refusing sends for good.
    std::atomic<size_t> queued{0};
    // Sends posted to the I/O thread that have not run yet: a send made on
    // that thread goes straight out only when none is ahead of it.
    std::atomic<uint32_t> posted{0};

    void Start()
    {
        // A shutdown may come before this handler runs; the Shut posted behind it does the
        // teardown.
        if (shut) {
            return;
        }
        phase_ = Phase::Resolve;
        // One timer covers everything from resolving to the finished upgrade. With connectMs at
        // 10000, a resolve of 4 s leaves 6 s for all the other steps together.
        timer_.expires_after(std::chrono::milliseconds(p_->connectMs));
        timer_.async_wait([self = shared_from_this()](const beast::error_code &ec) { self->OnTimer(ec); });
        // Through a proxy only the proxy's host is resolved here; the server's name goes to the
        // proxy as it is, in the CONNECT request.
        const std::string &host = p_->useProxy ? p_->proxyHost : p_->connectHost;
        uint16_t port = p_->useProxy ? p_->proxyPort : p_->port;
        resolver_.async_resolve(host, std::to_string(port),
                                [self = shared_from_this()](const beast::error_code &ec,
                                                            tcp::resolver::results_type results) {
                                    self->OnResolve(ec, results);
                                });
    }

    void Send(std::string text)
    {
        // The text was counted when EngineSend accepted it, so dropping it here must give the
        // bytes back.
        if (shut || phase_ == Phase::Done || phase_ == Phase::Closing) {
            queued -= text.size();
            Wipe(text);
            return;
        }
        out_.push_back(std::move(text));
        // Before the link is open the text just waits in out_, and OnUpgrade starts the first
        // write. While a write runs, OnWrite picks up the next text.
        if (phase_ == Phase::Open && !writing_) {
            DoWrite();
        }
    }

    // shut is already set: no callback of this link runs any more.
    void Shut(uint32_t flag)
    {
        // Only an open link shut with flag 0 says goodbye with a close frame; any other flag or
        // phase cuts the connection at once. Unsent texts are dropped in both cases.
        if (phase_ == Phase::Open && flag == 0) {
            phase_ = Phase::Closing;
            DropQueue();
            ws_.async_close(websocket::close_code::normal,
                            [self = shared_from_this()](const beast::error_code &) { self->Teardown(); });
            return;
        }
        Teardown();
    }

private:
    // A link goes through these in order, skipping Proxy when it has none. Closing is entered only
    // by our own shutdown, while Done can follow any phase and is final.
    enum class Phase { Idle, Resolve, Connect, Proxy, Tls, Upgrade, Open, Closing, Done };

    bool Stopped() const { return shut || phase_ == Phase::Done; }

    void Info(WS_LINK_INFO &info) const
    {
        std::memset(&info, 0, sizeof(info));
        info.linkId = p_->linkId;
        info.wsType = p_->kind;
        // Copies the terminator along when it fits; a longer id fills the array and has its last
        // byte replaced by the terminator below, so the caller gets a cut but ended string.
        std::memcpy(info.requestId, p_->requestId.c_str(),
                    std::min(p_->requestId.size() + 1, sizeof(info.requestId)));
        info.requestId[sizeof(info.requestId) - 1] = '\0';
        std::memcpy(info.serverAddr, p_->serverAddr.c_str(),
                    std::min(p_->serverAddr.size() + 1, sizeof(info.serverAddr)));
        info.serverAddr[sizeof(info.serverAddr) - 1] = '\0';
        info.startTime = p_->startTime;
        info.userData = p_->userData;
    }

    void OnTimer(const beast::error_code &ec)
    {
        // cancel() cannot call back a handler that is already queued with success, so the phase is
        // checked as well: an expiry that races with the upgrade must not close an open link.
        if (ec == net::error::operation_aborted || Stopped() || phase_ == Phase::Open ||
            phase_ == Phase::Closing) {
            return;
        }
        // Once the tunnel stands, a time-out in the TLS or upgrade phase is the server's, even on
        // a link that uses a proxy.
        bool proxyPhase = p_->useProxy && (phase_ == Phase::Resolve || phase_ == Phase::Connect ||
                                           phase_ == Phase::Proxy);
        Report(proxyPhase ? MAV_WS_CLOSE_PROXY_FAILED : MAV_WS_CLOSE_CONNECT_FAILED,
               proxyPhase ? "proxy timed out" : "timed out while connecting");
    }

    void OnResolve(const beast::error_code &ec, const tcp::resolver::results_type &results)
    {
        if (Stopped()) {
            return;
        }
        if (ec) {
            Report(p_->useProxy ? MAV_WS_CLOSE_PROXY_FAILED : MAV_WS_CLOSE_CONNECT_FAILED,
                   (p_->useProxy ? "proxy did not resolve: " : "server did not resolve: ") + ec.message());
            return;
        }
        phase_ = Phase::Connect;
        // Tries the resolved addresses one after another until one connects; ec2 tells of a
        // failure only when none did.
        net::async_connect(beast::get_lowest_layer(ws_), results,
                           [self = shared_from_this()](const beast::error_code &ec2, const tcp::endpoint &) {
                               self->OnConnect(ec2);
                           });
    }

    void OnConnect(const beast::error_code &ec)
    {
        if (Stopped()) {
            return;
        }
        if (ec) {
            Report(p_->useProxy ? MAV_WS_CLOSE_PROXY_FAILED : MAV_WS_CLOSE_CONNECT_FAILED,
                   (p_->useProxy ? "proxy unreachable: " : "connect failed: ") + ec.message());
            return;
        }
        beast::get_lowest_layer(ws_).set_option(tcp::no_delay(true));
        if (p_->useProxy) {
            DoProxy();
        } else {
            DoTls();
        }
    }

    void DoProxy()
    {
        phase_ = Phase::Proxy;
        // An IPv6 address needs brackets to keep its colons apart from the port's: "2001:db8::1"
        // with port 443 becomes "[2001:db8::1]:443".
        std::string authority = (p_->connectHost.find(':') != std::string::npos ? "[" + p_->connectHost + "]"
                                                                                 : p_->connectHost) +
                                ":" + std::to_string(p_->port);
        proxyReq_ = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
        if (!p_->proxyAuth.empty()) {
            proxyReq_ += "Proxy-Authorization: " + p_->proxyAuth + "\r\n";
        }
        proxyReq_ += "\r\n";
        // The write only refers to proxyReq_, which is why it is a member. It may carry the proxy
        // credentials, so it is wiped as soon as the write ends, whether or not it succeeded.
        net::async_write(beast::get_lowest_layer(ws_), net::buffer(proxyReq_),
                         [self = shared_from_this()](const beast::error_code &ec, size_t) {
                             Wipe(self->proxyReq_);
                             self->OnProxyWrite(ec);
                         });
    }

    void OnProxyWrite(const beast::error_code &ec)
    {
        if (Stopped()) {
            return;
        }
        if (ec) {
            Report(MAV_WS_CLOSE_PROXY_FAILED, "proxy connection broke: " + ec.message());
            return;
        }
        proxyParser_.emplace();
        proxyParser_->skip(true);  // a CONNECT answer has no body
        http::async_read_header(beast::get_lowest_layer(ws_), buf_, *proxyParser_,
                                [self = shared_from_this()](const beast::error_code &ec2, size_t) {
                                    self->OnProxyRead(ec2);
                                });
    }

    void OnProxyRead(const beast::error_code &ec)
    {
        if (Stopped()) {
            return;
        }
        if (ec) {
            Report(MAV_WS_CLOSE_PROXY_FAILED, "proxy answer unreadable: " + ec.message());
            return;
        }
        unsigned status = proxyParser_->get().result_int();
        proxyParser_.reset();
        // Any 2xx answer opens the tunnel: 204 / 100 is 2 and passes, 407 / 100 is 4 and ends the
        // link.
        if (status / 100 != 2) {
            bool auth = status == 401 || status == 407;
            Report(MAV_WS_CLOSE_PROXY_FAILED,
                   std::string(auth ? "proxy authentication failed" : "proxy refused the tunnel") + " (status " +
                       std::to_string(status) + ")",
                   0, status);
            return;
        }
        // The TLS stream reads from the socket and never looks into buf_. Bytes left here would be
        // missing from the handshake and would later stand in front of the first message.
        if (buf_.size() != 0) {
            Report(MAV_WS_CLOSE_PROXY_FAILED, "proxy sent data before the tunnel was up");
            return;
        }
        DoTls();
    }

    void DoTls()
    {
        phase_ = Phase::Tls;
        SSL *ssl = ws_.next_layer().native_handle();
        const std::string &name = p_->tlsName;
        bool isIp = IsIpLiteral(name);
        bool ok = true;
        // SNI carries host names only, so it is left out for an IP address.
        if (!isIp) {
            ok = SSL_set_tlsext_host_name(ssl, name.c_str()) == 1;
        }
        // The value 2 switches a check off, and without TLS parameters both stay on. OpenSSL
        // compares the name as part of verifying the chain, so a name is set only when the chain
        // is checked too.
        bool checkChain = !(p_->hasTls && p_->tls.verify_mode == 2);
        bool checkName = !(p_->hasTls && p_->tls.verify_server_mode == 2);
        if (ok && checkChain && checkName) {
            if (isIp) {
                ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), name.c_str()) == 1;
            } else {
                // "*.example.com" still matches, but a wildcard inside a label such as
                // "w*.example.com" does not.
                SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
                ok = SSL_set1_host(ssl, name.c_str()) == 1;
            }
        }
        if (!ok) {
            Report(MAV_WS_CLOSE_CONNECT_FAILED, "tls set-up failed");
            return;
        }
        ws_.next_layer().async_handshake(ssl::stream_base::client,
                                         [self = shared_from_this()](const beast::error_code &ec) {
                                             self->OnTls(ec);
                                         });
    }

    void OnTls(const beast::error_code &ec)
    {
        if (Stopped()) {
            return;
        }
        if (ec) {
            Report(MAV_WS_CLOSE_CONNECT_FAILED, TlsErrorText(ws_.next_layer().native_handle(), ec));
            return;
        }
        DoUpgrade();
    }

    void DoUpgrade()
    {
        phase_ = Phase::Upgrade;
        // The heartbeat is the link's own (ArmIdle): Beast's would re-arm
        // its timer on every read, that is for every text.
        websocket::stream_base::timeout opt{};
        opt.handshake_timeout = std::chrono::milliseconds(p_->connectMs);
        opt.idle_timeout = websocket::stream_base::none();
        opt.keep_alive_pings = false;
        ws_.set_option(opt);
        ws_.read_message_max(kMaxMessageBytes);
        // The decorator is stored in ws_ and p_ belongs to the same session and is destroyed after
        // ws_, so the plain pointer stays valid.
        const LinkParams *params = p_.get();
        ws_.set_option(websocket::stream_base::decorator([params](websocket::request_type &req) {
            for (const auto &h : params->headers) {
                // set replaces a field of the same name, so of two caller headers with one name
                // the later wins.
                req.set(h.first, h.second);
            }
        }));
        ws_.async_handshake(upgradeRes_, p_->hostHeader, p_->target,
                            [self = shared_from_this()](const beast::error_code &ec) { self->OnUpgrade(ec); });
    }

    void OnUpgrade(const beast::error_code &ec)
    {
        if (Stopped()) {
            return;
        }
        // The server answered with something other than a switch to WebSocket, and upgradeRes_
        // holds that answer. Only 401 and 403 count as refused authentication; 404, for instance,
        // is reported as refused.
        if (ec == websocket::error::upgrade_declined) {
            unsigned status = upgradeRes_.result_int();
            if (status == 401 || status == 403) {
                Report(MAV_WS_CLOSE_AUTH_FAILED, "authentication refused (status " + std::to_string(status) + ")",
                       0, status);
            } else {
                Report(MAV_WS_CLOSE_REFUSED, "upgrade refused (status " + std::to_string(status) + ")", 0, status);
            }
            return;
        }
        if (ec) {
            Report(MAV_WS_CLOSE_CONNECT_FAILED, "upgrade failed: " + ec.message());
            return;
        }
        upgradeRes_ = {};
        // The connect limit ends here. The phase must change in the same handler, so that an
        // expiry already queued finds the link open.
        timer_.cancel();
        phase_ = Phase::Open;
        // From now on the handshake time-out bounds our close handshake.
        websocket::stream_base::timeout opt{};
        opt.handshake_timeout = kCloseHandshake;
        opt.idle_timeout = websocket::stream_base::none();
        opt.keep_alive_pings = false;
        ws_.set_option(opt);
        ws_.text(true);
        // Runs inside this link's reads, which hold the link.
        ws_.control_callback([this](websocket::frame_type, beast::string_view) { Heard(); });
        // Gives heardMs_ its first real time; left at 0, the first OnIdle would take the link for
        // silent since the clock began.
        Heard();
        ArmIdle(IdleHalfMs());
        WS_LOG_LINK(MAV_LOG_INFO, "link %u (kind %u) up after %u ms", p_->linkId, p_->kind,
                    static_cast<unsigned>(NowMs() - startMs_));
        if (p_->onEstablish != nullptr && !shut) {
            WS_LINK_INFO info;
            Info(info);
            info.elapsedMs = static_cast<uint32_t>(NowMs() - startMs_);
            p_->onEstablish(&info);
        }
        // Reading starts after onEstablish has returned, so the user sees no message before the
        // link is announced.
        DoRead();
        // Sends the texts queued while connecting. If onEstablish itself sent something, that
        // write is already running and a second must not start beside it.
        if (!out_.empty() && !writing_) {
            DoWrite();
        }
    }

    void DoRead()
    {
        ws_.async_read(buf_, [self = shared_from_this()](const beast::error_code &ec, size_t n) {
            self->OnRead(ec, n);
        });
    }

    void OnRead(const beast::error_code &ec, size_t n)
    {
        // While our close handshake runs, async_close owns the ending, so a read that ends now is
        // neither delivered nor reported.
        if (Stopped() || phase_ == Phase::Closing) {
            return;
        }
        if (ec) {
            OnReadError(ec);
            return;
        }
        Heard();
        if (ws_.got_text()) {
            // The text is handed over where it lies, ended in the buffer's
            // spare byte; only a buffer without one is copied (growing it
            // would leave the text behind in freed memory).
            std::string copy;
            const char *text = nullptr;
            if (buf_.capacity() > buf_.size()) {
                // The byte is written but not committed, so the buffer's size does not change. The
                // capacity test above ensures that prepare needs no new memory.
                static_cast<char *>(buf_.prepare(1).data())[0] = '\0';
                text = static_cast<const char *>(buf_.data().data());
            } else {
                copy = beast::buffers_to_string(buf_.data());
                text = copy.c_str();
            }
            if (p_->onMessage != nullptr && !shut) {
                WS_LINK_INFO info;
                Info(info);
                // text is valid only during this call, as the buffer is wiped right after it; a
                // callback that wants to keep the text must copy it.
                p_->onMessage(&info, text);
            }
            // Must come before consume: afterwards data() no longer covers the bytes, and the text
            // would stay readable in the buffer.
            WipeReadBuffer();
            buf_.consume(n);
            Wipe(copy);
        } else {
            WS_LOG(MAV_LOG_WARN, "link %u: binary frame of %zu bytes ignored", p_->linkId, n);
            WipeReadBuffer();
            buf_.consume(n);
        }
        // The callback may have shut this link down, in which case no new read is started.
        if (!Stopped()) {
            DoRead();
        }
    }

    // The heartbeat: half the idle time after the server was last heard
    // from, a ping; another half without a word, the link has timed out.
    // Hearing is a time stamp; the timer is re-armed only when it fires.
    uint64_t IdleHalfMs() const { return std::max<uint64_t>(1, p_->idleMs / 2); }

    void Heard()
    {
        heardMs_ = NowMs();
        pinged_ = false;
    }

    void ArmIdle(uint64_t ms)
    {
        idle_.expires_after(std::chrono::milliseconds(ms));
        idle_.async_wait([self = shared_from_this()](const beast::error_code &ec) { self->OnIdle(ec); });
    }

    void OnIdle(const beast::error_code &ec)
    {
        if (ec == net::error::operation_aborted || Stopped() || phase_ != Phase::Open) {
            return;
        }
        const uint64_t half = IdleHalfMs();
        // With a half of 15000: silence at 15000 sends a ping and arms 15000 more. A pong at 15100
        // makes quiet 14900 at 30000, so the timer is set for the missing 100 ms. With no answer
        // quiet is 30000, pinged_ is still set, and the link is reported as timed out.
        const uint64_t quiet = NowMs() - heardMs_;
        if (quiet < half) {
            ArmIdle(half - quiet);
            return;
        }
        if (!pinged_) {
            pinged_ = true;
            // The stream holds one ping at a time: while a write blocks, the
            // last one has not gone out yet and stands for this one too.
            if (!pingQueued_) {
                pingQueued_ = true;
                ws_.async_ping({}, [self = shared_from_this()](const beast::error_code &) {
                    self->pingQueued_ = false;
                });
            }
            ArmIdle(half);
            return;
        }
        Report(MAV_WS_CLOSE_HEARTBEAT_TIMEOUT, "heartbeat time-out");
    }

    void OnReadError(const beast::error_code &ec)
    {
        if (ec == websocket::error::closed) {
            const websocket::close_reason &cr = ws_.reason();
            std::string text(cr.reason.data(), cr.reason.size());
            uint32_t code = static_cast<uint32_t>(cr.code);
            uint32_t reason = text == kLeaveConfReason ? MAV_WS_CLOSE_LEAVE_CONF : MAV_WS_CLOSE_CLOSED;
            // A close without a reason text still gives the user something to read, such as
            // "closed by server (code 1000)".
            Report(reason, text.empty() ? "closed by server (code " + std::to_string(code) + ")" : text, code);
        } else if (ec == beast::error::timeout) {
            Report(MAV_WS_CLOSE_HEARTBEAT_TIMEOUT, "heartbeat time-out");
        } else if (ec == websocket::error::message_too_big) {
            Report(MAV_WS_CLOSE_CLOSED, "message too big");
        } else {
            Report(MAV_WS_CLOSE_CLOSED, "connection lost: " + ec.message());
        }
    }

    void DoWrite()
    {
        // The stream allows one text write at a time, and this flag keeps to that. The write
        // refers to out_.front() in place; a deque leaves its elements where they are on
        // push_back, so more texts may be queued meanwhile.
        writing_ = true;
        ws_.async_write(net::buffer(out_.front()), [self = shared_from_this()](const beast::error_code &ec, size_t) {
            self->OnWrite(ec);
        });
    }

    void OnWrite(const beast::error_code &ec)
    {
        writing_ = false;
        // Comes before the checks below because DropQueue leaves the text under way in out_ even
        // after a teardown; this is where it is counted off and wiped.
        if (!out_.empty()) {
            queued -= out_.front().size();
            Wipe(out_.front());
            out_.pop_front();
        }
        if (Stopped() || phase_ != Phase::Open) {
            return;
        }
        if (ec) {
            Report(MAV_WS_CLOSE_CLOSED, "send failed: " + ec.message());
            return;
        }
        if (!out_.empty()) {
            DoWrite();
        }
    }

    void DropQueue()
    {
        if (writing_ && !out_.empty()) {
            // The frame under way keeps its buffer until its handler runs.
            for (size_t i = 1; i < out_.size(); ++i) {
                queued -= out_[i].size();
                Wipe(out_[i]);
            }
            out_.resize(1);
            return;
        }
        for (auto &s : out_) {
            queued -= s.size();
            Wipe(s);
        }
        out_.clear();
    }

    void WipeReadBuffer()
    {
        net::mutable_buffer b = buf_.data();
        if (b.size() != 0) {
            OPENSSL_cleanse(b.data(), b.size());
        }
    }

    // Frees the connection without a word to the peer. Closing the socket ends pending operations
    // with an error, and their handlers see Done and return. It may run again on a link that is
    // already done, as when a closed link is shut down.
    void Teardown()
    {
        phase_ = Phase::Done;
        beast::error_code ignored;
        resolver_.cancel();
        timer_.cancel();
        idle_.cancel();
        beast::get_lowest_layer(ws_).shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).close(ignored);
        DropQueue();
        WipeReadBuffer();
        Wipe(proxyReq_);
    }

    // The one close report of a link: its resources go at once, its entry
    // stays (closed) until shutdown so that the shutdown finds it.
    void Report(uint32_t reason, const std::string &desc, uint32_t closeCode = 0, uint32_t httpStatus = 0)
    {
        // Several pending operations can fail together; only the first gets through, so onClose
        // runs at most once.
        if (phase_ == Phase::Done) {
            return;
        }
        Teardown();
        {
            std::lock_guard<std::mutex> lock(g_mu);
            auto it = eng_.links.find(p_->linkId);
            // A link that was shut down has left the map already and must not be entered among the
            // closed ones.
            if (it != eng_.links.end() && it->second.session.get() == this) {
                it->second.closed = true;
                eng_.closedOrder.push_back(p_->linkId);
                // The 257th closed link pushes out the oldest one, whose later shutdown then gets
                // MAV_WS_ERR_NO_LINK. An id whose entry is gone already is simply dropped.
                while (eng_.closedOrder.size() > kMaxClosedKept) {
                    auto old = eng_.links.find(eng_.closedOrder.front());
                    if (old != eng_.links.end() && old->second.closed) {
                        eng_.links.erase(old);
                    }
                    eng_.closedOrder.pop_front();
                }
            }
        }
        WS_LOG_LINK(MAV_LOG_INFO, "link %u (kind %u) closed, reason %u: %s", p_->linkId, p_->kind, reason,
                    desc.c_str());
        // Called after g_mu is released: the callback may call back into the engine, which locks
        // g_mu again, and the mutex is not recursive.
        if (p_->onClose != nullptr && !shut) {
            WS_LINK_INFO info;
            Info(info);
            info.closeCode = closeCode;
            info.httpStatus = httpStatus;
            p_->onClose(&info, reason, desc.c_str());
        }
    }

    Engine &eng_;
    std::unique_ptr<LinkParams> p_;
    // Must stay above ws_, which is built from *ctx_; members are built in the order they are
    // declared and destroyed in reverse.
    std::shared_ptr<ssl::context> ctx_;
    tcp::resolver resolver_;
    websocket::stream<beast::ssl_stream<Socket>> ws_;
    net::steady_timer timer_;
    net::steady_timer idle_;
    uint64_t heardMs_ = 0;
    bool pinged_ = false;
    bool pingQueued_ = false;
    beast::flat_buffer buf_;
    websocket::response_type upgradeRes_;
    std::optional<http::response_parser<http::empty_body>> proxyParser_;
    std::string proxyReq_;
    std::deque<std::string> out_;
    bool writing_ = false;
    Phase phase_ = Phase::Idle;
    uint64_t startMs_ = 0;
};

// Cuts the links still in the map, lets those already closing finish within a limit, then ends the
// thread. Must not run on the I/O thread, which cannot join itself, nor with g_mu held once the
// thread has started.
void Engine::Stop()
{
    // Makes a second call, such as the destructor's after EngineRelease, do nothing. It also
    // returns before g_mu is touched when the thread never started, which matters because
    // EngineAcquire destroys such an engine while holding g_mu.
    if (!thread_.joinable()) {
        return;
    }
    std::vector<std::shared_ptr<Session>> left;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        for (auto &kv : links) {
            kv.second.session->shut = true;
            left.push_back(kv.second.session);
        }
        links.clear();
        closedOrder.clear();
    }
    for (auto &s : left) {
        net::post(ioc, [s] { s->Shut(1); });
    }
    // These references would keep the sessions alive and live_ above zero, and the wait below
    // would run to its full limit each time.
    left.clear();
    guard_.reset();
    {
        // Closing links finish their close handshake (bounded by its time-out).
        std::unique_lock<std::mutex> lock(liveMu_);
        liveCv_.wait_for(lock, kBarrierWait + kCloseHandshake, [this] { return live_ == 0; });
    }
    // Handlers still queued after the wait are not run; join waits only for the one in progress,
    // and the rest are destroyed with the io_context.
    ioc.stop();
    thread_.join();
}

// Builds a context for a single link. Returns null, with the cause logged, when a certificate or
// key file cannot be loaded.
std::shared_ptr<ssl::context> MakeContext(const LinkParams &p)
{
    auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(ctx->native_handle(), TLS1_2_VERSION);
    ctx->set_options(ssl::context::default_workarounds | ssl::context::no_compression);
    beast::error_code ec;
    // A CA file given by the caller replaces the system's default certificates rather than adding
    // to them.
    if (p.hasTls && p.tls.tlsText1[0] != '\0') {
        ctx->load_verify_file(p.tls.tlsText1, ec);
    } else {
        ctx->set_default_verify_paths(ec);
    }
    if (ec) {
        WS_LOG(MAV_LOG_ERROR, "CA certificates could not be loaded: %s", ec.message().c_str());
        return nullptr;
    }
    // Without a certificate file the link offers no client certificate, and the key file and
    // password are ignored.
    if (p.hasTls && p.tls.tlsText2[0] != '\0') {
        ctx->use_certificate_chain_file(p.tls.tlsText2, ec);
        if (!ec && p.tls.tlsText3[0] != '\0') {
            const char *password = p.tls.tlsText4;
            ctx->set_password_callback(
                [password](std::size_t, ssl::context::password_purpose) { return std::string(password); }, ec);
            if (!ec) {
                ctx->use_private_key_file(p.tls.tlsText3, ssl::context::pem, ec);
            }
            // The password lives in the link's parameters; never ask for it again.
            SSL_CTX_set_default_passwd_cb(ctx->native_handle(), nullptr);
            SSL_CTX_set_default_passwd_cb_userdata(ctx->native_handle(), nullptr);
        }
        if (ec) {
            WS_LOG(MAV_LOG_ERROR, "client certificate or key could not be loaded");
            return nullptr;
        }
    }
    if (p.hasTls && p.tls.verify_mode == 2) {
        WS_LOG(MAV_LOG_WARN, "TLS certificate check switched off for a link of kind %u (test set-ups only)", p.kind);
        ctx->set_verify_mode(ssl::verify_none);
    } else {
        ctx->set_verify_mode(ssl::verify_peer);
        if (p.hasTls && p.tls.verify_server_mode == 2) {
            WS_LOG(MAV_LOG_WARN, "TLS host name check switched off for a link of kind %u (test set-ups only)",
                   p.kind);
        }
    }
    return ctx;
}

// Finds a link of the owner under g_mu; null when there is none.
Entry *FindLink(Engine &e, uint64_t owner, uint32_t kind, uint32_t linkId)
{
    auto it = e.links.find(linkId);
    if (it == e.links.end()) {
        return nullptr;
    }
    const LinkParams &p = it->second.session->Params();
    // A wrong owner or kind looks the same to the caller as an unknown id. The returned pointer is
    // valid only as long as g_mu is held.
    if (p.owner != owner || p.kind != kind) {
        return nullptr;
    }
    return &it->second;
}

}  // namespace

uint32_t EngineAcquire()
{
    std::lock_guard<std::mutex> lock(g_mu);
    if (!g_engine) {
        auto e = std::make_shared<Engine>();
        if (!e->Run()) {
            return MAV_WS_ERR_FAILED;
        }
        g_engine = std::move(e);
    }
    // Counted only on success, so a failed acquire must not be paired with a release.
    ++g_users;
    return MAV_WS_OK;
}

void EngineRelease()
{
    std::shared_ptr<Engine> e;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        if (g_users == 0) {
            return;
        }
        if (--g_users != 0) {
            return;
        }
        // Taken out under the lock but stopped outside it, because Stop and the handlers it waits
        // for take g_mu themselves. An acquire that comes in meanwhile starts a new engine.
        e = std::move(g_engine);
    }
    if (e) {
        if (e->OnIoThread()) {
            // Cannot join the thread from itself: keep the engine for good.
            WS_LOG(MAV_LOG_ERROR, "last uninit from a link callback; the I/O thread is left running");
            static std::shared_ptr<Engine> *orphan = nullptr;
            orphan = new std::shared_ptr<Engine>(std::move(e));
            (void)orphan;
            return;
        }
        e->Stop();
    }
}

uint32_t EngineStartLink(std::unique_ptr<LinkParams> &params, uint32_t *linkId)
{
    // Loads files, so it is done before g_mu is taken; otherwise every other link's calls would
    // wait for the disk.
    std::shared_ptr<ssl::context> ctx = MakeContext(*params);
    if (!ctx) {
        return MAV_WS_ERR_TLS;
    }
    std::lock_guard<std::mutex> lock(g_mu);
    if (!g_engine) {
        return MAV_WS_ERR_NOT_INIT;
    }
    uint32_t id = g_nextLinkId++;
    // 0 is not a valid id: after 4294967295 the counter wraps to 0 and is moved on to 1.
    if (g_nextLinkId == 0) {
        g_nextLinkId = 1;
    }
    params->linkId = id;
    // Read out now because params is empty once the session has taken it, and the log line below
    // still needs these values.
    uint32_t kind = params->kind;
    uint32_t port = params->port;
    bool viaProxy = params->useProxy;
    std::shared_ptr<Session> s;
    try {
        s = std::make_shared<Session>(*g_engine, std::move(params), std::move(ctx));
        g_engine->links[id].session = s;
    } catch (const std::exception &) {
        return MAV_WS_ERR_NOMEM;
    }
    *linkId = id;
    WS_LOG_LINK(MAV_LOG_INFO, "link %u (kind %u) starting to port %u%s", id, kind, port,
                viaProxy ? " through the proxy" : "");
    // Posted while g_mu is still held, so a shutdown from another thread can only queue its Shut
    // behind this Start.
    net::post(g_engine->ioc, [s] { s->Start(); });
    return MAV_WS_OK;
}

uint32_t EngineSend(uint64_t owner, uint32_t kind, uint32_t linkId, const char *text)
{
    std::shared_ptr<Session> s;
    std::string copy;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        if (!g_engine) {
            return MAV_WS_ERR_NO_LINK;
        }
        Entry *entry = FindLink(*g_engine, owner, kind, linkId);
        if (entry == nullptr || entry->closed) {
            return MAV_WS_ERR_NO_LINK;
        }
        size_t len = std::strlen(text);
        s = entry->session;
        // Checked and raised under g_mu, so two senders cannot both take the last free space. With
        // 16777000 bytes queued, a text of 216 just fits the limit of 16777216 and one of 217 is
        // refused.
        if (s->queued.load() + len > kMaxQueuedBytes) {
            WS_LOG(MAV_LOG_ERROR, "link %u: %zu bytes unsent already; text refused", linkId, s->queued.load());
            return MAV_WS_ERR_BUSY;
        }
        s->queued += len;
        copy.assign(text, len);
        // If posted sends are still waiting, a callback's text must queue behind them, or it would
        // overtake texts accepted earlier.
        if (!g_engine->OnIoThread() || s->posted.load() != 0) {
            ++s->posted;
            net::post(g_engine->ioc, [s, copy = std::move(copy)]() mutable {
                --s->posted;
                s->Send(std::move(copy));
            });
            return MAV_WS_OK;
        }
    }
    // A callback's send: this thread owns the stream and nothing posted is
    // ahead of the text, so it is written at once.
    s->Send(std::move(copy));
    return MAV_WS_OK;
}

uint32_t EngineShutdown(uint64_t owner, uint32_t kind, uint32_t linkId, uint32_t flag)
{
    std::shared_ptr<Engine> e;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        if (!g_engine) {
            return MAV_WS_ERR_NO_LINK;
        }
        Entry *entry = FindLink(*g_engine, owner, kind, linkId);
        if (entry == nullptr) {
            return MAV_WS_ERR_NO_LINK;
        }
        std::shared_ptr<Session> s = entry->session;
        // Set before the entry goes and before Shut is posted, so callbacks stop from here on,
        // even if the I/O thread is slow to reach the teardown.
        s->shut = true;
        // The id is unknown from now on and a second shutdown gets MAV_WS_ERR_NO_LINK. The posted
        // handler keeps the session alive until it has run.
        g_engine->links.erase(linkId);
        net::post(g_engine->ioc, [s, flag] { s->Shut(flag); });
        e = g_engine;
    }
    WS_LOG_LINK(MAV_LOG_INFO, "link %u (kind %u) shut down (flag %u)", linkId, kind, flag);
    // Run without g_mu, because a handler being waited for may need that lock. The engine pointer
    // copied above keeps the engine in existence meanwhile.
    e->Barrier();
    return MAV_WS_OK;
}

void EngineCloseOwner(uint64_t owner)
{
    std::shared_ptr<Engine> e;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        if (!g_engine) {
            return;
        }
        for (auto it = g_engine->links.begin(); it != g_engine->links.end();) {
            std::shared_ptr<Session> s = it->second.session;
            if (s->Params().owner != owner) {
                ++it;
                continue;
            }
            s->shut = true;
            // Flag 0, so open links still send a close frame, unlike the cut made when the engine
            // stops.
            net::post(g_engine->ioc, [s] { s->Shut(0); });
            it = g_engine->links.erase(it);
        }
        e = g_engine;
    }
    // One wait serves all the links, since it is posted behind every Shut of the loop.
    e->Barrier();
}

}  // namespace wsclient
