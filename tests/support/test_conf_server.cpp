// The test conference server. Everything network-facing runs on one
// io_context thread; the public methods only touch the records under the
// mutex and post link operations to that thread.

// GCC warns that ThreadSanitizer cannot see the fences Asio places around
// handlers; Asio's scheduler orders handlers with its mutex anyway.
#if defined(__SANITIZE_THREAD__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include "test_conf_server.h"

#include "test_certs.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace confctrl_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// The TCP stream behind a gate that a stall closes at once: a read that
// completes while the link is stalled is held, bytes and all, until the stall
// ends, so nothing the client sends (its pings included) is answered, not even
// by the read that was already pending when the stall began.
class GateStream {
    // A parked read completion with its type erased, since each read may bring another handler
    // type. HeldOf owns the callable by move, so handlers that cannot be copied fit too.
    struct Held {
        virtual ~Held() = default;
        virtual void Run(bool aborted) = 0;
    };
    template <class F>
    struct HeldOf : Held {
        explicit HeldOf(F &&f) : fn(std::move(f)) {}
        void Run(bool aborted) override { fn(aborted); }
        F fn;
    };
    // Shared with the completion of a pending read, so it stays valid when the stream is moved
    // into another session or destroyed before that read completes. One slot is enough because a
    // stream has one read outstanding at a time.
    struct State {
        bool stalled = false;
        std::unique_ptr<Held> held;
    };

public:
    using next_layer_type = beast::tcp_stream;
    using lowest_layer_type = next_layer_type::socket_type;
    using executor_type = next_layer_type::executor_type;

    template <class... Args>
    explicit GateStream(Args &&...args) : next_(std::forward<Args>(args)...), state_(std::make_shared<State>()) {}

    executor_type get_executor() noexcept { return next_.get_executor(); }
    // beast::get_lowest_layer descends through next_layer() and stops at the tcp_stream, which
    // gives the sessions its time-outs and its socket.
    next_layer_type &next_layer() noexcept { return next_; }
    lowest_layer_type &lowest_layer() noexcept { return next_.socket(); }

    // Server thread only.
    void Stall(bool on) {
        // The flag changes before the held read runs: its handler normally starts the next read at
        // once, and that one must pass the gate.
        state_->stalled = on;
        if (on || !state_->held) return;
        std::unique_ptr<Held> held = std::move(state_->held);
        held->Run(false);
    }
    // The connection ends: a held read completes as aborted, so that its
    // operation (and the work it keeps the io_context busy with) ends.
    void Abort() {
        // Opened first, so a read that has completed but whose handler is still queued is not
        // parked after the connection ended.
        state_->stalled = false;
        if (!state_->held) return;
        std::shared_ptr<Held> held(std::move(state_->held));
        // Posted and not called here, so the read's handler does not run inside the caller, which
        // may be in the middle of closing the session.
        asio::post(next_.get_executor(), [held] { held->Run(true); });
    }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers &buffers, Handler &&handler) {
        next_.async_read_some(buffers, [state = state_, h = std::forward<Handler>(handler)](error_code ec,
                                                                                            size_t n) mutable {
            // Errors pass even during a stall; a broken or closed connection ends its session
            // without waiting for the stall to be lifted.
            if (state->stalled && !ec) {
                // The bytes already lie in the caller's buffers, so only the result is kept. If 17
                // bytes came in during the stall, the handler learns of 17 when it ends, or of 0
                // with operation_aborted when the connection ends first.
                auto resume = [h = std::move(h), ec, n](bool aborted) mutable {
                    if (aborted) {
                        h(error_code(asio::error::operation_aborted), 0);
                    } else {
                        h(ec, n);
                    }
                };
                state->held = std::make_unique<HeldOf<decltype(resume)>>(std::move(resume));
                return;
            }
            h(ec, n);
        });
    }
    template <class Buffers, class Handler>
    void async_write_some(const Buffers &buffers, Handler &&handler) {
        // Writes are not gated: a stalled link still sends what the test pushes.
        next_.async_write_some(buffers, std::forward<Handler>(handler));
    }
    template <class Buffers>
    size_t read_some(const Buffers &buffers, error_code &ec) {
        // The synchronous calls go straight to the socket and ignore a stall; the sessions here
        // use the asynchronous ones.
        return next_.socket().read_some(buffers, ec);
    }
    template <class Buffers>
    size_t write_some(const Buffers &buffers, error_code &ec) {
        return next_.socket().write_some(buffers, ec);
    }

private:
    beast::tcp_stream next_;
    std::shared_ptr<State> state_;
};

using TlsStream = beast::ssl_stream<GateStream>;
using WsStream = websocket::stream<TlsStream>;

// Large enough for every request the module sends; bounded so a runaway
// client cannot exhaust the test process.
constexpr uint64_t kBodyLimit = 32u * 1024 * 1024;
// Bounds the TLS handshake and the WebSocket handshakes, not the wait for a request on an open
// connection.
constexpr std::chrono::seconds kHandshakeTimeout{30};

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Turns Beast's request into the record that tests and handlers see. "/a?x=1" gives path "/a" and
// query "x=1"; without a "?" npos makes the path the whole target. Nothing is percent-decoded.
HttpRequest ToRecord(const http::request<http::string_body> &req) {
    HttpRequest r;
    r.method = std::string(req.method_string());
    r.target = std::string(req.target());
    const size_t q = r.target.find('?');
    r.path = r.target.substr(0, q);
    if (q != std::string::npos) r.query = r.target.substr(q + 1);
    for (const auto &field : req) {
        const std::string name = Lower(std::string(field.name_string()));
        const std::string value(field.value());
        // A header sent twice becomes one entry, the values joined with ", " in the order they
        // came.
        auto it = r.headers.find(name);
        if (it == r.headers.end()) {
            r.headers.emplace(name, value);
        } else {
            it->second += ", " + value;
        }
    }
    r.body = req.body();
    return r;
}

// The common base lets shutdown end plain HTTP connections and WebSocket links through one map.
class Session {
public:
    virtual ~Session() = default;
    // Ends the connection at once; pending operations complete with errors.
    virtual void Abort() = 0;
};

}  // namespace

// The state shared by the test's threads and the server thread. Fields under mu are read and
// written by both; sessions and sockets belong to the server thread, and the public methods reach
// them by posting. The mutex is released before a test's handler is called, so a handler may call
// back into the server.
struct TestConfServer::Impl {
    // Either handler may be empty: without upgrade every request for the path is accepted, and
    // without onText the texts are only recorded.
    struct LinkPath {
        WsUpgradeHandler upgrade;
        WsTextHandler onText;
    };
    // Stays in links after the link has closed, so a test can still read what was received.
    struct LinkRecord {
        WsLinkInfo info;
        bool accepted = false;  // the upgrade handshake completed
        std::vector<std::string> texts;
    };
    class HttpSession;
    class WsSession;

    explicit Impl(Options o) : options(std::move(o)) {}

    Options options;

    // Guarded by mu: everything the test thread reads or registers.
    mutable std::mutex mu;
    // One condition for every kind of event, so each change wakes all waiters and each rechecks
    // its own predicate. Mutable because the waiting methods are const.
    mutable std::condition_variable cv;
    bool running = false;
    uint16_t port = 0;
    std::string dir;
    std::string caFile;
    std::string caPem;
    std::map<std::pair<std::string, std::string>, HttpHandler> httpHandlers;
    HttpHandler defaultHandler;
    std::vector<HttpRequest> requests;
    std::map<std::string, LinkPath> linkPaths;
    std::map<uint64_t, LinkRecord> links;

    // Owned by the server thread (created in Start, destroyed in Stop after
    // the thread ended). The TLS context outlives the io_context.
    std::unique_ptr<ssl::context> tls;
    std::unique_ptr<asio::io_context> ioc;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::thread thread;

    // Server thread only.
    bool stopping = false;
    // Connections and links draw from this one counter, and a restart does not reset it, so ids
    // stay unique for the life of the object and a higher id is newer.
    uint64_t nextId = 1;
    std::map<uint64_t, std::shared_ptr<Session>> sessions;
    std::map<uint64_t, std::shared_ptr<WsSession>> wsSessions;

    void Accept();
    void ShutdownOnThread();
    // This may drop the last stored reference to a session, so a session calling it must be kept
    // alive by its running callback.
    void Forget(uint64_t id) {
        sessions.erase(id);
        wsSessions.erase(id);
    }

    // Called before the request's handler runs, so a test woken by it may see the request before
    // the handler has had its effect.
    void RecordRequest(const HttpRequest &r) {
        std::lock_guard<std::mutex> lock(mu);
        requests.push_back(r);
        cv.notify_all();
    }
    // Returns a copy, so the handler can run without the lock and a test may replace it meanwhile.
    // An exact match of method and path goes before the default, which may be empty.
    HttpHandler FindHandler(const HttpRequest &r) {
        std::lock_guard<std::mutex> lock(mu);
        auto it = httpHandlers.find({r.method, r.path});
        if (it != httpHandlers.end()) return it->second;
        return defaultHandler;
    }
    // Returns the upgrade decision and, when accepted, the new link's id.
    int DecideUpgrade(const HttpRequest &r, uint64_t id) {
        WsUpgradeHandler decide;
        {
            std::lock_guard<std::mutex> lock(mu);
            auto it = linkPaths.find(r.path);
            if (it == linkPaths.end()) return 404;
            // Copied out because the decision is the test's own code and must run without the
            // lock.
            decide = it->second.upgrade;
        }
        int status = 101;
        if (decide) {
            try {
                status = decide(r);
            } catch (...) {
                status = 500;
            }
        }
        // Only an accepted request gets a record. It is not open yet: that waits for the handshake
        // to finish, so a test cannot push to a half-made link.
        if (status == 101) {
            std::lock_guard<std::mutex> lock(mu);
            LinkRecord &rec = links[id];
            rec.info.id = id;
            rec.info.upgrade = r;
            rec.info.open = false;
        }
        return status;
    }
    void SetLinkOpen(uint64_t id, bool open) {
        std::lock_guard<std::mutex> lock(mu);
        auto it = links.find(id);
        if (it != links.end()) {
            it->second.info.open = open;
            // Not cleared on closing; it separates links that were once established from those
            // whose handshake failed.
            if (open) it->second.accepted = true;
        }
        cv.notify_all();
    }
    // Stores the text, then returns the path's current handler for the caller to run without the
    // lock. The path is looked up for each text, so a handler registered later also serves links
    // already open.
    WsTextHandler RecordText(uint64_t id, const std::string &text) {
        std::lock_guard<std::mutex> lock(mu);
        WsTextHandler handler;
        auto it = links.find(id);
        if (it != links.end()) {
            it->second.texts.push_back(text);
            auto p = linkPaths.find(it->second.info.upgrade.path);
            if (p != linkPaths.end()) handler = p->second.onText;
        }
        cv.notify_all();
        return handler;
    }
    bool LinkOpen(uint64_t id) const {
        std::lock_guard<std::mutex> lock(mu);
        auto it = links.find(id);
        return it != links.end() && it->second.info.open;
    }
    // Runs f on the link's session on the server thread. Holding mu while posting keeps ioc alive,
    // because Stop clears running under the same mutex before it destroys ioc. True means queued,
    // not done.
    template <class F>
    bool PostToLink(uint64_t id, F f) {
        std::lock_guard<std::mutex> lock(mu);
        auto it = links.find(id);
        if (!running || it == links.end() || !it->second.info.open) return false;
        asio::post(*ioc, [this, id, f = std::move(f)]() mutable {
            // Looked up again, since the link can end between the post and this call; f is then
            // dropped.
            auto s = wsSessions.find(id);
            if (s != wsSessions.end()) f(*s->second);
        });
        return true;
    }
};

// One WebSocket link after an accepted upgrade.
class TestConfServer::Impl::WsSession : public Session, public std::enable_shared_from_this<WsSession> {
public:
    WsSession(Impl &srv, uint64_t id, TlsStream &&stream) : srv_(srv), id_(id), ws_(std::move(stream)) {}

    void Begin(http::request<http::string_body> req) {
        // The WebSocket layer has time-outs of its own, and Beast requires the stream's timer to
        // be off while they are in use.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout t{};
        t.handshake_timeout = kHandshakeTimeout;
        // With no idle time-out and no pings of its own, the server leaves a silent link open for
        // as long as the test wants.
        t.idle_timeout = websocket::stream_base::none();
        t.keep_alive_pings = false;
        ws_.set_option(t);
        ws_.read_message_max(kBodyLimit);
        auto self = shared_from_this();
        ws_.async_accept(req, [self](error_code ec) { self->OnAccept(ec); });
    }

    // The socket closes first, then the gate lets a held read go as aborted. With done_ set, the
    // completions that follow lead to End.
    void Abort() override {
        done_ = true;
        error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        ws_.next_layer().next_layer().Abort();
    }

    void Push(std::string text) {
        if (done_ || closing_) return;
        out_.push_back(Out{false, std::move(text), 0});
        Flush();
    }
    // The close frame queues behind the texts already pushed. After Push("a"), Push("b") and
    // Close, the client gets a, b and then the close; later pushes are dropped.
    void Close(uint16_t code, std::string reason) {
        if (done_ || closing_) return;
        closing_ = true;
        out_.push_back(Out{true, std::move(reason), code});
        Flush();
    }
    // Stops reading at two levels. The gate holds raw bytes, but the layers above may already have
    // buffered a whole message, which OnRead then parks in held_. Releasing works in the same
    // order: the gate first, then the parked text.
    void Stall(bool on) {
        stalled_ = on;
        ws_.next_layer().next_layer().Stall(on);
        if (on || !held_ || done_) return;
        // No read is pending while a text is parked, so after delivering it the loop has to be
        // started again. The slot is emptied first, and a handler that ended the link leaves done_
        // set.
        std::string text = std::move(*held_);
        held_.reset();
        Deliver(text);
        if (!done_) Read();
    }

private:
    struct Out {
        bool close;
        std::string data;  // text, or the close reason
        uint16_t code;
    };

    // Only here does the link become open, so Push and CloseLink return false until the handshake
    // has succeeded.
    void OnAccept(error_code ec) {
        if (ec) return End();
        srv_.SetLinkOpen(id_, true);
        Read();
    }
    void Read() {
        auto self = shared_from_this();
        ws_.async_read(buf_, [self](error_code ec, size_t) { self->OnRead(ec); });
    }
    void OnRead(error_code ec) {
        if (ec || done_) return End();
        std::string text = beast::buffers_to_string(buf_.data());
        // The buffer gathers one message at a time; left unconsumed, this text would come again in
        // front of the next.
        buf_.consume(buf_.size());
        if (stalled_) {
            // Keep it unread: the link stops reading until the stall ends.
            held_ = std::move(text);
            return;
        }
        Deliver(text);
        if (!done_) Read();
    }
    // The text is on record before the handler sees it, so an exception from the handler loses
    // nothing and the link goes on. A handler that blocks holds up all connections, as they share
    // the thread.
    void Deliver(const std::string &text) {
        WsTextHandler handler = srv_.RecordText(id_, text);
        if (!handler) return;
        try {
            handler(id_, text);
        } catch (...) {
        }
    }
    // Sends one item at a time, because a Beast stream allows a single write in flight. Each
    // completion calls back here for the next, which also keeps the order.
    void Flush() {
        if (writing_ || out_.empty() || done_) return;
        writing_ = true;
        // Shared with the completion handler, because the buffer must stay valid until the write
        // has finished.
        auto item = std::make_shared<Out>(std::move(out_.front()));
        out_.pop_front();
        auto self = shared_from_this();
        if (item->close) {
            ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(item->code), item->data), [self, item](error_code ec) {
                self->writing_ = false;
                // Otherwise the read loop ends when the peer's close frame
                // arrives; a stalled link has no read to see it.
                if (ec || self->held_) self->End();
            });
            return;
        }
        ws_.text(true);
        ws_.async_write(asio::buffer(item->data), [self, item](error_code ec, size_t) {
            self->writing_ = false;
            if (ec) return self->End();
            self->Flush();
        });
    }
    // Reads, writes and the close can each fail for the same connection, so only the first call
    // does the work. The caller's self keeps the object alive past Forget.
    void End() {
        if (ended_) return;
        ended_ = true;
        done_ = true;
        error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        srv_.SetLinkOpen(id_, false);
        srv_.Forget(id_);
    }

    Impl &srv_;
    uint64_t id_;
    WsStream ws_;
    beast::flat_buffer buf_;
    std::deque<Out> out_;
    std::optional<std::string> held_;
    bool writing_ = false;
    bool closing_ = false;
    bool stalled_ = false;
    bool done_ = false;
    bool ended_ = false;
};

// One TLS connection serving HTTP requests until it closes or upgrades.
class TestConfServer::Impl::HttpSession : public Session, public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Impl &srv, uint64_t id, tcp::socket &&socket)
        : srv_(srv), id_(id), stream_(std::move(socket), *srv.tls), timer_(stream_.get_executor()) {}

    // The deadline keeps a client that connects and stays silent from holding the session in the
    // handshake. Read lifts it afterwards.
    void Begin() {
        beast::get_lowest_layer(stream_).expires_after(kHandshakeTimeout);
        auto self = shared_from_this();
        stream_.async_handshake(ssl::stream_base::server, [self](error_code ec) {
            if (ec) return self->End();
            self->Read();
        });
    }

    // Closing the socket and cancelling the timer makes whatever is pending complete with an
    // error, and those callbacks call End.
    void Abort() override {
        done_ = true;
        error_code ignored;
        timer_.cancel();
        beast::get_lowest_layer(stream_).socket().close(ignored);
    }

private:
    void Read() {
        if (done_) return End();
        beast::get_lowest_layer(stream_).expires_never();
        // A parser serves one message, so each request gets a new one. buf_ is kept, as it may
        // already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(kBodyLimit);
        auto self = shared_from_this();
        // The header is read on its own so that an Expect field can be answered before the body;
        // ReadBody goes on with the same parser.
        http::async_read_header(stream_, buf_, *parser_, [self](error_code ec, size_t) { self->OnHeader(ec); });
    }

    // A client that asks before sending a body gets its go-ahead, so large
    // bodies never wait on the client's expect time-out.
    void OnHeader(error_code ec) {
        if (ec || done_) return End();
        auto self = shared_from_this();
        auto expect = parser_->get().find(http::field::expect);
        if (expect != parser_->get().end() && Lower(std::string(expect->value())) == "100-continue") {
            auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            http::async_write(stream_, *go, [self, go](error_code e, size_t) {
                if (e || self->done_) return self->End();
                self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        auto self = shared_from_this();
        http::async_read(stream_, buf_, *parser_, [self](error_code ec, size_t) { self->OnRead(ec); });
    }

    // Runs one request through to its answer: record it, branch off an upgrade, ask the handler,
    // then send. No further request is read until the answer is written, so answers keep the order
    // of the requests.
    void OnRead(error_code ec) {
        if (ec || done_) return End();
        http::request<http::string_body> req = parser_->release();
        HttpRequest rec = ToRecord(req);
        rec.connection = id_;
        srv_.RecordRequest(rec);
        if (websocket::is_upgrade(req)) return Upgrade(std::move(req), rec);

        HttpResponse answer;
        HttpHandler handler = srv_.FindHandler(rec);
        if (handler) {
            try {
                answer = handler(rec);
            } catch (...) {
                // A new object drops anything half set; the client gets a 500 with an empty body.
                answer = HttpResponse{};
                answer.status = 500;
            }
        } else {
            answer.status = 404;
        }
        // Nothing is pending from here on, so the sessions map alone keeps this object and its
        // socket alive.
        if (answer.stall) return;  // kept open, never answered, until Stop()
        if (answer.closeWithoutAnswer) return End();

        auto res = std::make_shared<http::response<http::string_body>>();
        try {
            BuildAnswer(*res, req, answer);
        } catch (const std::exception &) {
            // A scripted answer Beast cannot send (say, a body on a 204).
            HttpResponse failed;
            failed.status = 500;
            *res = {};
            BuildAnswer(*res, req, failed);
        }
        if (answer.delay.count() > 0) {
            timer_.expires_after(answer.delay);
            auto self = shared_from_this();
            // Abort and End cancel the timer, which arrives here as an error, so a delayed answer
            // is not sent on a connection that has ended.
            timer_.async_wait([self, res](error_code e) {
                if (e || self->done_) return self->End();
                self->Write(res);
            });
            return;
        }
        Write(res);
    }

    static void BuildAnswer(http::response<http::string_body> &res, const http::request<http::string_body> &req,
                            const HttpResponse &answer) {
        res.version(req.version());
        res.result(static_cast<unsigned>(answer.status));
        bool typed = false;
        for (const auto &h : answer.headers) {
            // A name given twice keeps its last value, because set replaces.
            res.set(h.first, h.second);
            if (Lower(h.first) == "content-type") typed = true;
        }
        if (!typed) res.set(http::field::content_type, "application/json");
        res.body() = answer.body;
        // The client's wish decides whether the connection stays; Write reads it back from the
        // response to loop or to end.
        res.keep_alive(req.keep_alive());
        // Comes after the body is set, since it derives Content-Length from it.
        res.prepare_payload();
    }

    void Write(std::shared_ptr<http::response<http::string_body>> res) {
        auto self = shared_from_this();
        http::async_write(stream_, *res, [self, res](error_code ec, size_t) {
            if (ec || !res->keep_alive()) return self->End();
            self->Read();
        });
    }

    // Hands the TLS stream to a WsSession when the path accepts, and otherwise answers with the
    // refusing status and closes. The link gets a new id; the connection's own id stays in the
    // recorded request.
    void Upgrade(http::request<http::string_body> req, const HttpRequest &rec) {
        const uint64_t linkId = srv_.nextId++;
        const int status = srv_.DecideUpgrade(rec, linkId);
        if (status == 101) {
            // After the move stream_ is empty, so this session must not touch it again. The new
            // session is stored before the old one is forgotten, and the callback's self keeps
            // this object alive until the function returns.
            auto ws = std::make_shared<WsSession>(srv_, linkId, std::move(stream_));
            srv_.sessions[linkId] = ws;
            srv_.wsSessions[linkId] = ws;
            srv_.Forget(id_);
            ws->Begin(std::move(req));
            return;
        }
        auto res = std::make_shared<http::response<http::string_body>>();
        res->version(req.version());
        res->result(static_cast<unsigned>(status));
        res->set(http::field::content_type, "application/json");
        res->keep_alive(false);
        res->prepare_payload();
        Write(res);
    }

    void End() {
        if (ended_) return;
        ended_ = true;
        done_ = true;
        timer_.cancel();
        error_code ignored;
        beast::get_lowest_layer(stream_).socket().close(ignored);
        srv_.Forget(id_);
    }

    Impl &srv_;
    uint64_t id_;
    TlsStream stream_;
    asio::steady_timer timer_;
    beast::flat_buffer buf_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool done_ = false;
    bool ended_ = false;
};

// Accepts one connection and arms itself for the next, also after a failed accept. The pending
// accept is what keeps run() from returning while no client is connected.
void TestConfServer::Impl::Accept() {
    acceptor->async_accept([this](error_code ec, tcp::socket socket) {
        if (stopping) return;
        if (!ec) {
            // Answers go out at once: no Nagle wait against the client's
            // delayed ACK.
            error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            const uint64_t id = nextId++;
            auto s = std::make_shared<HttpSession>(*this, id, std::move(socket));
            sessions[id] = s;
            s->Begin();
        }
        Accept();
    });
}

// Closing the acceptor and all sessions leaves the io_context without lasting work, so run()
// returns and Stop can join.
void TestConfServer::Impl::ShutdownOnThread() {
    stopping = true;
    error_code ignored;
    acceptor->close(ignored);
    // Abort may run handlers that erase from the maps: work on copies.
    auto all = sessions;
    for (auto &s : all) s.second->Abort();
    sessions.clear();
    wsSessions.clear();
}

TestConfServer::TestConfServer() : TestConfServer(Options{}) {}

TestConfServer::TestConfServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// The certificate directory is kept through Stop and removed only here or by the next Start.
TestConfServer::~TestConfServer() {
    Stop();
    std::lock_guard<std::mutex> lock(impl_->mu);
    if (!impl_->dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(impl_->dir, ec);
    }
}

// Builds everything in local variables and moves it into place at the end, so a failure on the way
// leaves the members untouched. The lock is not held while certificates are made and files
// written.
void TestConfServer::Start() {
    Impl &m = *impl_;
    {
        std::lock_guard<std::mutex> lock(m.mu);
        if (m.running) return;
    }
    const TestCerts certs = GenerateTestCerts(m.options.certNames);

    std::string dir;
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "confctrl-srv-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("test server: no temp dir");
        dir = tmpl;
    }
    // Removes the directory when a later step throws.
    struct DirGuard {
        std::string path;
        ~DirGuard() {
            if (path.empty()) return;
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } guard{dir};
    const std::string caFile = dir + "/ca.pem";
    {
        std::ofstream out(caFile, std::ios::binary);
        out << certs.caCertPem;
        if (!out) throw std::runtime_error("test server: cannot write the CA file");
    }

    auto tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    tls->use_certificate_chain(asio::buffer(certs.serverCertPem));
    tls->use_private_key(asio::buffer(certs.serverKeyPem), ssl::context::pem);

    auto ioc = std::make_unique<asio::io_context>(1);
    auto acceptor = std::make_unique<tcp::acceptor>(*ioc);
    const tcp::endpoint ep(asio::ip::make_address(m.options.listenAddress), m.options.port);
    // Refused before the socket is opened, so the test server is not reachable from other
    // machines.
    if (!ep.address().is_loopback()) throw std::invalid_argument("test server: listen address must be loopback");
    acceptor->open(ep.protocol());
    acceptor->set_option(asio::socket_base::reuse_address(true));
    acceptor->bind(ep);
    acceptor->listen(asio::socket_base::max_listen_connections);
    // With port 0 in the options the system picks a free one, so the real number is read back
    // after binding.
    const uint16_t port = acceptor->local_endpoint().port();

    std::lock_guard<std::mutex> lock(m.mu);
    // The directory of an earlier run, if this is a restart.
    if (!m.dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m.dir, ec);
    }
    m.dir = dir;
    // The members own the directory now, so the guard must not remove it.
    guard.path.clear();
    m.caFile = caFile;
    m.caPem = certs.caCertPem;
    m.port = port;
    m.stopping = false;
    m.tls = std::move(tls);
    m.ioc = std::move(ioc);
    m.acceptor = std::move(acceptor);
    // Has to come before the thread starts: run() returns at once when it finds no work.
    m.Accept();
    m.running = true;
    m.thread = std::thread([&m] {
        // A throwing handler must not take the server thread down.
        for (;;) {
            try {
                // After an exception run() may be called again without a restart and goes on with
                // the remaining handlers.
                m.ioc->run();
                return;
            } catch (...) {
            }
        }
    });
}

// May be called twice or before Start; it then does nothing. Requests, texts and handlers are
// kept, so they can be read afterwards and serve a later Start.
void TestConfServer::Stop() {
    Impl &m = *impl_;
    {
        std::lock_guard<std::mutex> lock(m.mu);
        if (!m.running) return;
        // Joining from a handler would wait for itself.
        if (std::this_thread::get_id() == m.thread.get_id())
            throw std::logic_error("test server: Stop() called from a server handler");
        // Cleared under the lock, so no link operation is posted once the shutdown has been
        // queued.
        m.running = false;
        asio::post(*m.ioc, [&m] { m.ShutdownOnThread(); });
    }
    // Outside the lock, because callbacks still running on the server thread need mu to finish.
    m.thread.join();
    // Handlers that never ran release their sessions here.
    m.acceptor.reset();
    // Destroying the context also destroys queued handlers and the sessions they hold. Those use
    // the TLS context, so that goes last.
    m.ioc.reset();
    m.tls.reset();
    std::lock_guard<std::mutex> lock(m.mu);
    // A link with no operation pending, such as one with a parked text, was dropped without
    // reaching End and would still count as open.
    for (auto &l : m.links) l.second.info.open = false;
    m.cv.notify_all();
}

uint16_t TestConfServer::Port() const {
    // 0 before the first Start; after Stop it keeps the last port.
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->port;
}

std::string TestConfServer::Host() const { return impl_->options.listenAddress; }

std::string TestConfServer::CaFile() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->caFile;
}

std::string TestConfServer::CaPem() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->caPem;
}

void TestConfServer::OnHttp(const std::string &method, const std::string &path, HttpHandler handler) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Registering the same method and path again replaces the handler; a request already being
    // handled finishes with the old one.
    impl_->httpHandlers[{method, path}] = std::move(handler);
}

void TestConfServer::SetDefaultHttpHandler(HttpHandler handler) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->defaultHandler = std::move(handler);
}

std::vector<HttpRequest> TestConfServer::Requests() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->requests;
}

std::vector<HttpRequest> TestConfServer::RequestsTo(const std::string &path) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    std::vector<HttpRequest> out;
    for (const auto &r : impl_->requests)
        if (r.path == path) out.push_back(r);
    return out;
}

bool TestConfServer::WaitForRequests(const std::string &path, size_t count, std::chrono::milliseconds timeout) const {
    // The predicate is tested before waiting, so requests that came earlier count and nothing is
    // missed between a test's action and this call. All requests since construction count, not
    // just new ones.
    std::unique_lock<std::mutex> lock(impl_->mu);
    return impl_->cv.wait_for(lock, timeout, [&] {
        return static_cast<size_t>(std::count_if(impl_->requests.begin(), impl_->requests.end(),
                                                 [&](const HttpRequest &r) { return r.path == path; })) >= count;
    });
}

void TestConfServer::OnLinkPath(const std::string &path, WsUpgradeHandler upgrade, WsTextHandler onText) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->linkPaths[path] = Impl::LinkPath{std::move(upgrade), std::move(onText)};
}

std::vector<WsLinkInfo> TestConfServer::Links() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    std::vector<WsLinkInfo> out;
    // Links that have closed are listed too, with open false; upgrades that never completed are
    // left out.
    for (const auto &l : impl_->links)
        if (l.second.accepted) out.push_back(l.second.info);
    return out;
}

bool TestConfServer::WaitForLinks(const std::string &path, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mu);
    // Counts every link established so far, open or not. After a reconnect a test waits for 2 and
    // not for 1.
    return impl_->cv.wait_for(lock, timeout, [&] {
        size_t n = 0;
        for (const auto &l : impl_->links)
            if (l.second.accepted && l.second.info.upgrade.path == path) ++n;
        return n >= count;
    });
}

std::optional<uint64_t> TestConfServer::WaitForLink(const std::string &path, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mu);
    std::optional<uint64_t> found;
    impl_->cv.wait_for(lock, timeout, [&] {
        // Ids grow with time, so walking backwards finds the newest link. Unlike WaitForLinks it
        // takes only open ones, and it returns nothing on a time-out.
        for (auto it = impl_->links.rbegin(); it != impl_->links.rend(); ++it) {
            if (it->second.info.open && it->second.info.upgrade.path == path) {
                found = it->first;
                return true;
            }
        }
        return false;
    });
    return found;
}

bool TestConfServer::Push(uint64_t linkId, const std::string &text) {
    // True says the link was open and the text is queued; the connection may still end before it
    // is sent.
    return impl_->PostToLink(linkId, [text](Impl::WsSession &s) { s.Push(text); });
}

bool TestConfServer::CloseLink(uint64_t linkId, uint16_t code, const std::string &reason) {
    return impl_->PostToLink(linkId, [code, reason](Impl::WsSession &s) { s.Close(code, reason); });
}

void TestConfServer::StallLink(uint64_t linkId, bool stall) {
    // An unknown or closed link is ignored. Calls for one link run in the order they were made, so
    // a push before a stall is handled first.
    impl_->PostToLink(linkId, [stall](Impl::WsSession &s) { s.Stall(stall); });
}

std::vector<std::string> TestConfServer::ReceivedTexts(uint64_t linkId) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    auto it = impl_->links.find(linkId);
    // An unknown id gives the same empty result as a link that has sent nothing.
    if (it == impl_->links.end()) return {};
    return it->second.texts;
}

bool TestConfServer::WaitForTexts(uint64_t linkId, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mu);
    return impl_->cv.wait_for(lock, timeout, [&] {
        auto it = impl_->links.find(linkId);
        // An unknown id is not an error here; the call waits in case the link appears and returns
        // false at the time-out.
        return it != impl_->links.end() && it->second.texts.size() >= count;
    });
}

}  // namespace confctrl_test
