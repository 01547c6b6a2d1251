// The test conference server itself, driven by real clients: libcurl for
// HTTPS and a Beast client for WSS, both verifying the server certificate.
// GCC warns that ThreadSanitizer cannot see the fences Asio places around
// handlers; Asio's scheduler orders handlers with its mutex anyway.
#if defined(__SANITIZE_THREAD__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include "test_conf_server.h"
#include "test_conf_control.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

namespace {

using namespace confctrl_test;
using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;

constexpr auto kWait = 10s;

struct CurlResult {
    CURLcode code = CURLE_OK;
    long status = 0;
    long connectCode = 0;
    std::string body;
};

struct CurlCall {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    std::string caFile;  // empty: the system's trust store
    std::string proxy;
    std::string proxyUserPwd;
};

size_t Collect(char *data, size_t size, size_t n, void *out) {
    static_cast<std::string *>(out)->append(data, size * n);
    return size * n;
}

CurlResult Fetch(const CurlCall &call) {
    CurlResult r;
    CURL *h = curl_easy_init();
    curl_slist *hdrs = nullptr;
    for (const auto &s : call.headers) hdrs = curl_slist_append(hdrs, s.c_str());
    curl_easy_setopt(h, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    if (!call.body.empty()) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, call.body.c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(call.body.size()));
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, hdrs);
    if (!call.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, call.caFile.c_str());
    if (!call.proxy.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, call.proxy.c_str());
        curl_easy_setopt(h, CURLOPT_PROXYUSERPWD, call.proxyUserPwd.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    }
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Bounds only, so a broken server fails the test instead of hanging it.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &r.body);
    r.code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &r.connectCode);
    curl_slist_free_all(hdrs);
    curl_easy_cleanup(h);
    return r;
}

std::string Url(const TestConfServer &s, const std::string &target, const std::string &host = "127.0.0.1") {
    return "https://" + host + ":" + std::to_string(s.Port()) + target;
}

// A blocking WSS client that trusts only the server's CA and checks the name.
class WsClient {
public:
    explicit WsClient(const std::string &caFile) : tls_(ssl::context::tls_client) {
        tls_.load_verify_file(caFile);
        tls_.set_verify_mode(ssl::verify_peer);
    }

    // The status of the upgrade answer: 101 when the link is open.
    unsigned Connect(uint16_t port, const std::string &target, const std::string &token = "") {
        ws_ = std::make_unique<websocket::stream<beast::ssl_stream<beast::tcp_stream>>>(ioc_, tls_);
        auto &tcpStream = beast::get_lowest_layer(*ws_);
        tcpStream.expires_after(kWait);
        tcpStream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        ws_->next_layer().set_verify_callback(ssl::host_name_verification("127.0.0.1"));
        ws_->next_layer().handshake(ssl::stream_base::client);
        ws_->set_option(websocket::stream_base::decorator([token](websocket::request_type &req) {
            if (!token.empty()) req.set("X-Auth-Token", token);
        }));
        // The asynchronous handshake: it also hands over a refusal's answer.
        websocket::response_type res;
        ws_->async_handshake(res, "127.0.0.1", target, [](beast::error_code) {});
        ioc_.restart();
        ioc_.run();
        tcpStream.expires_never();
        return res.result_int();
    }
    void Send(const std::string &text) { ws_->write(asio::buffer(text)); }
    // Sends a ping and then a text, and reads until the answer to the text
    // or until the wait ends (which closes the link); true when the pong came.
    bool PingAnswered(const std::string &text, std::chrono::milliseconds wait) {
        bool pong = false;
        ws_->control_callback([&pong](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::pong) pong = true;
        });
        ws_->ping({});
        ws_->write(asio::buffer(text));
        beast::flat_buffer buf;
        beast::get_lowest_layer(*ws_).expires_after(wait);
        ws_->async_read(buf, [](beast::error_code, size_t) {});
        ioc_.restart();
        ioc_.run();
        ws_->control_callback();
        return pong;
    }
    // The next text, or empty with ec set when the link ended.
    std::string Read(beast::error_code &ec) {
        beast::flat_buffer buf;
        beast::get_lowest_layer(*ws_).expires_after(kWait);
        ws_->read(buf, ec);
        return beast::buffers_to_string(buf.data());
    }
    websocket::close_reason Reason() const { return ws_->reason(); }

private:
    asio::io_context ioc_;
    ssl::context tls_;
    std::unique_ptr<websocket::stream<beast::ssl_stream<beast::tcp_stream>>> ws_;
};

constexpr const char *kControlPath = "/v1/mmc/control/websocket/conn";

class TestConfServerTest : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }
    TestConfServer server;
};

TEST_F(TestConfServerTest, AnswersAndRecordsEachScriptedRequest) {
    server.OnHttp("POST", "/v1/mmc/management/conferences", [](const HttpRequest &) {
        HttpResponse r;
        r.body = R"({"returnCode":0})";
        return r;
    });
    server.OnHttp("GET", "/slow", [](const HttpRequest &) {
        HttpResponse r;
        r.delay = 50ms;
        r.body = "{}";
        return r;
    });
    server.OnHttp("PUT", "/broken", [](const HttpRequest &) {
        HttpResponse r;
        r.body = R"({"returnCode":)";
        return r;
    });
    server.OnHttp("DELETE", "/auth", [](const HttpRequest &) {
        HttpResponse r;
        r.status = 401;
        r.headers["Content-Type"] = "text/plain";
        r.body = "no";
        return r;
    });

    // method, target, expected status, expected body
    struct Case {
        const char *method;
        const char *target;
        long status;
        const char *body;
    };
    const Case cases[] = {
        {"POST", "/v1/mmc/management/conferences?x=1", 200, R"({"returnCode":0})"},
        {"GET", "/slow", 200, "{}"},
        {"PUT", "/broken", 200, R"({"returnCode":)"},
        {"DELETE", "/auth", 401, "no"},
        {"GET", "/nobody/home", 404, ""},
        {"GET", "/v1/mmc/management/conferences", 404, ""},  // handlers match the method too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.target);
        CurlCall call;
        call.method = c.method;
        call.url = Url(server, c.target);
        call.caFile = server.CaFile();
        const CurlResult r = Fetch(call);
        ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }

    CurlCall post;
    post.method = "POST";
    post.url = Url(server, "/v1/mmc/management/conferences?a=1&b=2", "localhost");
    post.caFile = server.CaFile();
    post.body = std::string(4096, 'x');  // large enough for an expect/continue exchange
    post.headers = {"Content-Type: application/json;charset=UTF-8", "X-JWT-Authorization: Bearer t"};
    ASSERT_EQ(Fetch(post).code, CURLE_OK);
    ASSERT_TRUE(server.WaitForRequests("/v1/mmc/management/conferences", 3, kWait));
    const HttpRequest got = server.RequestsTo("/v1/mmc/management/conferences").back();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/v1/mmc/management/conferences?a=1&b=2");
    EXPECT_EQ(got.query, "a=1&b=2");
    EXPECT_EQ(got.headers.at("x-jwt-authorization"), "Bearer t");
    EXPECT_EQ(got.headers.at("content-type"), "application/json;charset=UTF-8");
    EXPECT_EQ(got.body, post.body);
}

TEST_F(TestConfServerTest, DroppedConnectionGivesNoAnswer) {
    server.OnHttp("GET", "/drop", [](const HttpRequest &) {
        HttpResponse r;
        r.closeWithoutAnswer = true;
        return r;
    });
    CurlCall call;
    call.url = Url(server, "/drop");
    call.caFile = server.CaFile();
    const CurlResult r = Fetch(call);
    EXPECT_NE(r.code, CURLE_OK);
    EXPECT_EQ(r.status, 0);
}

TEST(TestConfServerTls, RefusedWithoutTheCaOrWithAnotherName) {
    TestConfServer::Options only;
    only.certNames = {"localhost"};
    TestConfServer server(only);
    server.Start();

    CurlCall unknownCa;
    unknownCa.url = Url(server, "/", "localhost");
    EXPECT_EQ(Fetch(unknownCa).code, CURLE_PEER_FAILED_VERIFICATION);

    CurlCall wrongName;  // the certificate names localhost, not the address
    wrongName.url = Url(server, "/");
    wrongName.caFile = server.CaFile();
    EXPECT_EQ(Fetch(wrongName).code, CURLE_PEER_FAILED_VERIFICATION);

    CurlCall right;
    right.url = Url(server, "/", "localhost");
    right.caFile = server.CaFile();
    const CurlResult ok = Fetch(right);
    EXPECT_EQ(ok.code, CURLE_OK);
    EXPECT_EQ(ok.status, 404);
    EXPECT_TRUE(server.RequestsTo("/").size() == 1u);
}

TEST_F(TestConfServerTest, StopEndsStalledRequestsAndLinks) {
    server.OnHttp("GET", "/stall", [](const HttpRequest &) {
        HttpResponse r;
        r.stall = true;
        return r;
    });
    server.OnLinkPath(kControlPath);
    CurlCall call;
    call.url = Url(server, "/stall");
    call.caFile = server.CaFile();
    auto pending = std::async(std::launch::async, [call] { return Fetch(call); });

    WsClient ws(server.CaFile());
    ASSERT_EQ(ws.Connect(server.Port(), kControlPath), 101u);
    auto link = server.WaitForLink(kControlPath, kWait);
    ASSERT_TRUE(link);
    server.StallLink(*link, true);
    ws.Send("unanswered");
    // A link whose close handshake the client never answers.
    WsClient mute(server.CaFile());
    ASSERT_EQ(mute.Connect(server.Port(), kControlPath), 101u);
    ASSERT_TRUE(server.WaitForLinks(kControlPath, 2, kWait));
    auto closing = server.WaitForLink(kControlPath, kWait);
    ASSERT_TRUE(closing && *closing != *link);
    ASSERT_TRUE(server.CloseLink(*closing, 1000));
    ASSERT_TRUE(server.WaitForRequests("/stall", 1, kWait));

    server.Stop();
    EXPECT_NE(pending.get().code, CURLE_OK);
    beast::error_code ec;
    ws.Read(ec);
    EXPECT_TRUE(ec);
    EXPECT_FALSE(server.Links().at(0).open);
    server.Stop();  // idempotent
}

TEST_F(TestConfServerTest, UpgradeDecisions) {
    server.OnLinkPath(kControlPath, [](const HttpRequest &up) {
        auto it = up.headers.find("x-auth-token");
        return it != up.headers.end() && it->second == "good" ? 101 : 401;
    });
    // token, path, expected status
    struct Case {
        const char *token;
        const char *target;
        unsigned status;
    };
    const std::string withQuery = std::string(kControlPath) + "?callCaps=1";
    const Case cases[] = {
        {"good", withQuery.c_str(), 101},
        {"bad", withQuery.c_str(), 401},
        {"", kControlPath, 401},
        {"good", "/v1/usg/wss/websocket", 404},  // not registered
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target + std::string(" ") + c.token);
        WsClient ws(server.CaFile());
        EXPECT_EQ(ws.Connect(server.Port(), c.target, c.token), c.status);
    }
    ASSERT_TRUE(server.WaitForLinks(kControlPath, 1, kWait));
    const auto links = server.Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].upgrade.path, kControlPath);
    EXPECT_EQ(links[0].upgrade.query, "callCaps=1");
    // Refused upgrades are still recorded as requests.
    EXPECT_EQ(server.RequestsTo(kControlPath).size(), 3u);
}

// A stall takes effect at once, on the read already pending when it began:
// not even a ping is answered until it ends.
TEST_F(TestConfServerTest, AStallStopsAnsweringAtOnce) {
    server.OnLinkPath(kControlPath, nullptr, [this](uint64_t id, const std::string &text) {
        server.Push(id, "echo:" + text);
    });
    WsClient ws(server.CaFile());
    ASSERT_EQ(ws.Connect(server.Port(), kControlPath), 101u);
    const auto link = server.WaitForLink(kControlPath, kWait);
    ASSERT_TRUE(link);
    EXPECT_TRUE(ws.PingAnswered("first", kWait));
    server.StallLink(*link, true);
    // The stall is posted to the server's thread: a text pushed after it
    // arrives once the stall is in force.
    ASSERT_TRUE(server.Push(*link, "marker"));
    beast::error_code ec;
    EXPECT_EQ(ws.Read(ec), "marker");
    EXPECT_FALSE(ws.PingAnswered("second", 300ms));
    EXPECT_EQ(server.ReceivedTexts(*link), std::vector<std::string>{"first"});
}

TEST_F(TestConfServerTest, LinkTextsPushesCloseAndStall) {
    server.OnLinkPath(kControlPath, nullptr, [this](uint64_t id, const std::string &text) {
        server.Push(id, "echo:" + text);
    });
    WsClient ws(server.CaFile());
    ASSERT_EQ(ws.Connect(server.Port(), kControlPath), 101u);
    const auto link = server.WaitForLink(kControlPath, kWait);
    ASSERT_TRUE(link);
    beast::error_code ec;

    ws.Send(R"({"action":"LocalNotify"})");
    EXPECT_EQ(ws.Read(ec), R"(echo:{"action":"LocalNotify"})");
    ASSERT_FALSE(ec);
    ASSERT_TRUE(server.Push(*link, "pushed"));
    EXPECT_EQ(ws.Read(ec), "pushed");

    // Stalled: the text stays unread (no echo) until the stall ends.
    server.StallLink(*link, true);
    ws.Send("held");
    EXPECT_FALSE(server.WaitForTexts(*link, 2, 100ms));
    server.StallLink(*link, false);
    EXPECT_EQ(ws.Read(ec), "echo:held");
    ASSERT_TRUE(server.WaitForTexts(*link, 2, kWait));
    EXPECT_EQ(server.ReceivedTexts(*link), (std::vector<std::string>{R"({"action":"LocalNotify"})", "held"}));

    ASSERT_TRUE(server.CloseLink(*link, 4001, "kicked"));
    ws.Read(ec);
    EXPECT_EQ(ec, websocket::error::closed);
    EXPECT_EQ(ws.Reason().code, 4001);
    EXPECT_EQ(std::string(ws.Reason().reason.c_str()), "kicked");
    EXPECT_FALSE(server.Push(999, "nobody"));
}

// The control side answers every message that carries a sequence, the
// notifications the client sends without waiting included.
TEST(TestConfControlTest, AnswersEveryMessageWithASequence) {
    TestConfServer server;
    TestConfControl control(server);
    control.Install();
    server.Start();
    WsClient ws(server.CaFile());
    ASSERT_EQ(ws.Connect(server.Port(), TestConfControl::kPath), 101u);
    const char *words[][2] = {{"LocalNotify", "LeaveConfNotify"},
                              {"LocalNotify", "LeaveLiveWebinar"},
                              {"ConfControl", "STOPCONF"},
                              {"LocalNotify", "ConfHeartBeat"}};
    int seq = 0;
    for (const auto &w : words) {
        SCOPED_TRACE(w[1]);
        const std::string sequence = "0000000" + std::to_string(++seq);
        ws.Send(std::string(R"({"action":")") + w[0] + R"(","type":")" + w[1] + R"(","sequence":")" + sequence +
                R"(","data":"{}"})");
        beast::error_code ec;
        const std::string reply = ws.Read(ec);
        ASSERT_FALSE(ec);
        EXPECT_NE(std::string::npos, reply.find(std::string("\"type\":\"") + w[1] + "\"")) << reply;
        EXPECT_NE(std::string::npos, reply.find("\"sequence\":\"" + sequence + "\"")) << reply;
    }
}

TEST(TestConfServerProxy, ConnectNeedsTheRightPassword) {
    TestConfServer server;
    server.Start();
    server.OnHttp("GET", "/v1/usg/acs/heartbeat", [](const HttpRequest &) { return HttpResponse{}; });
    TinyProxy proxy("tester", "s3cret");
    ASSERT_TRUE(proxy.Start()) << "tinyproxy (scripts/install-deps.sh) did not start";

    // password, expected transport result, expected CONNECT status
    // (tinyproxy refuses a wrong password with 401 rather than 407)
    struct Case {
        const char *password;
        bool ok;
        long connectCode;
    };
    const Case cases[] = {{"s3cret", true, 200}, {"wrong", false, 401}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password);
        CurlCall call;
        call.url = Url(server, "/v1/usg/acs/heartbeat");
        call.caFile = server.CaFile();
        call.proxy = "http://127.0.0.1:" + std::to_string(proxy.Port());
        call.proxyUserPwd = std::string("tester:") + c.password;
        const CurlResult r = Fetch(call);
        EXPECT_EQ(r.code == CURLE_OK, c.ok) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.connectCode, c.connectCode);
    }
    EXPECT_EQ(server.RequestsTo("/v1/usg/acs/heartbeat").size(), 1u);
}

}  // namespace
