// The module's HTTPS road against the test conference server over loopback:
// methods and headers, answer classes and their module codes, TLS refusal,
// the fall-back from a domain to its addresses with the probe, the proxy,
// the retry context and handle release.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_probe.h"
#include "mav_cfg.h"
#include "mav_dns.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "mav_track_dns.h"
#include "solvane_settings.h"
#include "test_conf_server.h"

using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;
using confctrl_test::TestConfServer;
using namespace std::chrono_literals;

namespace {

// Holds values rather than pointers, so a test thread can read it after the callback has returned
// and the response it was built from may be gone.
struct Answer {
    uint32_t handle = 0;
    uint32_t result = 0;
    uint32_t status = 0;
    std::string body;
    void *userData = nullptr;
    uint32_t typeSeen = 0;
    std::string requestId;
};

// Answers of asynchronous requests, copied on the client thread.
class Answers {
public:
    // One process-wide instance, because the callback is a plain static function and its user data
    // pointer belongs to the test or to the module's retry context, leaving no room for an object
    // pointer.
    static Answers &Get()
    {
        static Answers a;
        return a;
    }
    // Builds the whole record before taking the lock, so the mutex covers just the append and the
    // wake-up. The body is copied by its length, so zero bytes in it survive.
    static void Callback(uint32_t handle, uint32_t result, const HTTP_S_RESPONSE *rsp, void *userData)
    {
        Answer a;
        a.handle = handle;
        a.result = result;
        a.status = rsp->statusCode;
        a.body.assign(rsp->body, rsp->bodyLen);
        a.userData = userData;
        // Read inside the callback on purpose: a test that finds its class here knows it was filed
        // before the answer was delivered. Looking it up later in the test would not prove that
        // order.
        a.typeSeen = ConfCtrl_GetRetryReqType(handle);
        HTTP_S_TRACE_INFO info{};
        // If the trace lookup fails, the request id stays empty and the answer can then be found
        // by its handle alone.
        if (HTTPAPI_GetTraceInfo(handle, &info) == 0) {
            a.requestId = info.requestId;
        }
        std::lock_guard<std::mutex> lock(Get().mutex_);
        Get().answers_.push_back(a);
        Get().cv_.notify_all();
    }
    // The instance outlives each test, so SetUp empties it; otherwise a wait could match an answer
    // left from an earlier test that has the same handle.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.clear();
    }
    // The answer for a handle or a request id, waiting up to 20 s.
    bool Wait(uint32_t handle, Answer *out) { return WaitFor(handle, "", out); }
    bool Wait(const std::string &requestId, Answer *out) { return WaitFor(0, requestId, out); }
    // Handle 0 and an empty id mean "not given" and match nothing. The predicate runs before the
    // first sleep, so an answer that came before the wait is found too. The oldest match is copied
    // and stays in the list, so waiting again for the same key returns the same answer. On a
    // time-out the output is left untouched.
    bool WaitFor(uint32_t handle, const std::string &requestId, Answer *out)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, 20s, [&] {
            for (const auto &a : answers_) {
                if ((handle != 0 && a.handle == handle) || (!requestId.empty() && a.requestId == requestId)) {
                    *out = a;
                    return true;
                }
            }
            return false;
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Answer> answers_;
};

// Gives each test a running server, an initialised client and settings that trust the server's CA.
// The settings, static hosts and address cache live outside the fixture object, so what a test
// changes there has to be undone in TearDown.
class HttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_.OnHttp("GET", kHeartbeat, [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
        server_.Start();
        // The road's settings, as the wiring hands them in.
        const ConfCtrlHttpSecureSettings secure{solvane_DecryptStoredProxy, solvane_DecryptStoredTls};
        ConfCtrl_SetHttpSecureSettings(&secure);
        ASSERT_EQ(0, mav_http_init());
        TrustCa(server_.CaFile());
        Answers::Get().Clear();
    }
    // The timer stops before the transport it could send through, and the server goes last, so it
    // is still up while the client shuts down. Some tests have already called uninit themselves,
    // so here it runs a second time. The resets keep one test's CA, proxy and addresses from
    // reaching the next.
    void TearDown() override
    {
        ConfCtrl_StopHeartBeatTimer();
        mav_http_uninit();
        solvane_ResetSecureSettings();
        PLX_NETB_DnsClearStaticHosts();
        DnsClearIpBuffer();
        server_.Stop();
    }
    // With both modes at 0 the certificate name is checked as well; passing 2 as verifyName turns
    // that check off. The struct is zeroed and the copy stops one byte short, so the path stays
    // terminated. A failed ASSERT in this helper leaves the helper alone, and the calling test
    // goes on.
    static void TrustCa(const std::string &caFile, uint32_t verifyMode = 0, uint32_t verifyName = 0)
    {
        CONFCTRL_S_TLS_PARAM tls{};
        std::strncpy(tls.tlsText1, caFile.c_str(), sizeof(tls.tlsText1) - 1);
        tls.verify_mode = verifyMode;
        tls.verify_server_mode = verifyName;
        ASSERT_EQ(0u, solvane_SetTlsParam(&tls));
    }
    // The proxy host is fixed to loopback, so a test chooses just port and credentials. The
    // settings stay in force for later requests in the test, unless a request opts out with
    // noProxy.
    static void SetProxy(uint16_t port, const std::string &user, const std::string &password)
    {
        CONFCTRL_S_PROXY_PARAM p{};
        std::strcpy(p.proxyServer, "127.0.0.1");
        p.proxyPort = port;
        std::strncpy(p.proxyUser, user.c_str(), sizeof(p.proxyUser) - 1);
        std::strncpy(p.proxyPassword, password.c_str(), sizeof(p.proxyPassword) - 1);
        ASSERT_EQ(0u, solvane_HttpSetProxy(&p));
    }
    // The port is that of the fixture's server whatever the host, so a test can put a domain in
    // the URL and steer it to an address through the DNS helpers.
    std::string Url(const std::string &path, const std::string &host = "127.0.0.1") const
    {
        return "https://" + host + ":" + std::to_string(server_.Port()) + path;
    }
    // The vector value-initialises its two entries, so fields that are not set here are zero. The
    // tests compare these exact values with what the server received.
    static std::vector<ConfCtrlHttpHeader> ModuleHeaders()
    {
        std::vector<ConfCtrlHttpHeader> h(2);
        std::strcpy(h[0].name, "Content-Type");
        std::strcpy(h[0].value, "application/json;charset=UTF-8");
        std::strcpy(h[1].name, "X-Auth-Token");
        std::strcpy(h[1].value, "user-token-1");
        return h;
    }
    // A synchronous request: result, status and body.
    static uint32_t Syn(const std::string &url, uint32_t method, const std::string &body, uint32_t *status,
                        std::string *answer, uint32_t noProxy = 0, uint16_t probePort = 443)
    {
        auto headers = ModuleHeaders();
        char *out = nullptr;
        // Left blank, so no caller's id is offered for the request.
        char reqId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
        uint32_t ret = ConfCtrlHttpSynSend(url.c_str(), body.empty() ? nullptr : body.c_str(),
                                           static_cast<uint32_t>(body.size()), method, headers.data(),
                                           static_cast<uint32_t>(headers.size()), nullptr, &out, status, reqId,
                                           probePort, noProxy);
        // No body and an empty body both become an empty string, so callers need not tell them
        // apart.
        if (answer != nullptr) {
            *answer = out != nullptr ? out : "";
        }
        // The buffer returned through out belongs to the caller and is freed here once copied. It
        // starts as null, so this line is also reached with nothing to free when a request fails.
        DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&out));
        return ret;
    }
    // An asynchronous request with the JWT header; the answer once it came.
    static uint32_t Asyn(const std::string &url, uint32_t method, const std::string &body, Answer *answer,
                         const ConfCtrlHttpRetryInfo *retry = nullptr, void *userData = nullptr, uint32_t noProxy = 0)
    {
        auto headers = ModuleHeaders();
        ConfCtrlHttpExHeader jwt{"X-JWT-Authorization", "jwt-1"};
        char reqId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
        uint32_t ret = ConfCtrlHttpASynSendWithExHeaders(
            url.c_str(), body.empty() ? nullptr : body.c_str(), static_cast<uint32_t>(body.size()), method,
            headers.data(), static_cast<uint32_t>(headers.size()), &jwt, 1, nullptr, Answers::Callback, "TestCallback",
            userData, reqId, noProxy, 5, 0, retry);
        if (ret != 0) {
            return ret;
        }
        // The send hands back no handle, so the id it wrote into reqId is the key for finding the
        // answer.
        return Answers::Get().Wait(std::string(reqId), answer) ? 0 : 0xDEAD;
    }

    static constexpr const char *kHeartbeat = "/v1/usg/acs/heartbeat";
    TestConfServer server_;
};

// The index is the module's method number, so the order of the table matters and m must be 0 to 3.
// The method test compares these names with what the server saw, so a number that no longer fits
// its name fails there.
const char *MethodName(uint32_t m)
{
    static const char *names[] = {"POST", "DELETE", "PUT", "GET"};
    return names[m];
}

TEST_F(HttpTransportTest, EveryMethodReachesTheServerWithTheModulesHeaders)
{
    for (uint32_t m = 0; m < 4; ++m) {
        server_.OnHttp(MethodName(m), "/v1/mmc/management/conferences",
                       [](const HttpRequest &) { return HttpResponse{200, {}, R"({"returnCode":0})"}; });
    }
    for (uint32_t m = 0; m < 4; ++m) {
        // GET goes out without a body; the helpers turn the empty string into a null pointer with
        // length 0.
        std::string body = m == CONFCTRL_HTTP_METHOD_GET ? "" : R"({"subject":"weekly"})";
        uint32_t status = 0;
        std::string answer;
        ASSERT_EQ(0u, Syn(Url("/v1/mmc/management/conferences"), m, body, &status, &answer)) << MethodName(m);
        EXPECT_EQ(200u, status);
        EXPECT_EQ(R"({"returnCode":0})", answer);

        Answer a;
        ASSERT_EQ(0u, Asyn(Url("/v1/mmc/management/conferences"), m, body, &a)) << MethodName(m);
        EXPECT_EQ(0u, a.result);
        EXPECT_EQ(200u, a.status);
        EXPECT_EQ(R"({"returnCode":0})", a.body);

        // The server's list grows over the whole loop, so the last two entries are this round's,
        // the synchronous one first. In the first round they are entries 0 and 1, in the fourth
        // entries 6 and 7.
        auto reqs = server_.RequestsTo("/v1/mmc/management/conferences");
        ASSERT_GE(reqs.size(), 2u);
        for (size_t i = reqs.size() - 2; i < reqs.size(); ++i) {
            const auto &r = reqs[i];
            EXPECT_EQ(MethodName(m), r.method);
            EXPECT_EQ(body, r.body);
            EXPECT_EQ("application/json;charset=UTF-8", r.headers.at("content-type"));
            EXPECT_EQ("user-token-1", r.headers.at("x-auth-token"));
        }
        // Just the asynchronous helper adds the extra header, so its absence from the synchronous
        // request shows that it does not leak from one request into another.
        EXPECT_EQ(0u, reqs[reqs.size() - 2].headers.count("x-jwt-authorization"));
        EXPECT_EQ("jwt-1", reqs.back().headers.at("x-jwt-authorization"));
    }
}

// A port on loopback where nothing listens.
uint16_t DeadPort()
{
    // The port in the zeroed address is 0, which lets the kernel pick a free one; getsockname then
    // tells which. The socket is bound but never listens, and closing it leaves the port with
    // nobody behind it.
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

TEST_F(HttpTransportTest, AnswerClassesMapToModuleCodes)
{
    // The two codes differ because a synchronous caller still gets to parse the body. Status 401
    // gives the authentication error asynchronously but 0 synchronously, while 429 is reported as
    // an error on both roads.
    struct Case {
        int status;
        const char *body;
        uint32_t asynCode;  // what the asynchronous answer callbacks report
        uint32_t synCode;   // what the synchronous requests report before parsing
    } cases[] = {
        {200, R"({"returnCode":0,"accessToken":"t"})", 0, 0},
        {401, "{}", CONFCTRL_ERR_HTTP_AUTH, 0},
        {403, "{}", CONFCTRL_ERR_HTTP_AUTH, 0},
        {429, "{}", CONFCTRL_ERR_HTTP_429, CONFCTRL_ERR_HTTP_429},
        {500, "{}", CONFCTRL_ERR_HTTP_500, 0},
        {404, "not json", 414100006u, 0},
    };
    for (const auto &c : cases) {
        std::string path = "/v1/status/" + std::to_string(c.status);
        // The case is captured by value, because the handler stays registered with the server
        // after the loop variable has moved on.
        server_.OnHttp("GET", path, [c](const HttpRequest &) { return HttpResponse{c.status, {}, c.body}; });
        uint32_t status = 0;
        std::string body;
        uint32_t ret = Syn(Url(path), CONFCTRL_HTTP_METHOD_GET, "", &status, &body);
        // An HTTP error status is not a transport failure: the send returns 0 even for 500, and
        // the status alone carries the refusal.
        EXPECT_EQ(0u, ret);
        EXPECT_EQ(static_cast<uint32_t>(c.status), status);
        EXPECT_EQ(c.body, body);
        EXPECT_EQ(c.synCode, TryConfctrlGetErrnoExt(ret, status)) << c.status;
        Answer a;
        ASSERT_EQ(0u, Asyn(Url(path), CONFCTRL_HTTP_METHOD_GET, "", &a));
        EXPECT_EQ(c.asynCode, ConfctrlGetErrnoExt(a.result, a.status)) << c.status;
    }

    // Nothing listens: refused, both ways.
    std::string dead = "https://127.0.0.1:" + std::to_string(DeadPort()) + "/v1/x";
    uint32_t status = 0;
    uint32_t ret = Syn(dead, CONFCTRL_HTTP_METHOD_GET, "", &status, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_CONNECT), ret);
    // Unlike most error statuses above, a transport error is not let through as 0 by the
    // synchronous mapping, since there is no body to parse.
    EXPECT_EQ(414100020u, TryConfctrlGetErrnoExt(ret, status));
    Answer a;
    ASSERT_EQ(0u, Asyn(dead, CONFCTRL_HTTP_METHOD_GET, "", &a));
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_CONNECT), a.result);
    EXPECT_EQ(0u, a.status);

    // A server that never answers: the request's time-out.
    server_.OnHttp("GET", "/v1/stall", [](const HttpRequest &) {
        HttpResponse r;
        r.stall = true;
        return r;
    });
    // Built by hand because the Asyn helper has no argument for the request time-out. It has to
    // expire well within the 20 s that Wait allows, or the test would fail for want of an answer.
    HTTP_S_REQUEST req{};
    std::strcpy(req.url, Url("/v1/stall").c_str());
    req.method = MAV_HTTP_METHOD_GET;
    req.requestTimeout = 1;
    HTTP_S_TLS_PARAM tls{};
    ASSERT_EQ(0u, solvane_DecryptStoredTls(&tls));
    // The request holds a pointer to this local, which lives to the end of the test and so
    // outlasts the request.
    req.tls = &tls;
    req.callback = Answers::Callback;
    uint32_t handle = 0;
    ASSERT_EQ(0u, mav_http_asyn_send(&req, &handle));
    // This send returns a handle, so the answer is looked up by handle and no request id is
    // needed.
    ASSERT_TRUE(Answers::Get().Wait(handle, &a));
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_TIMEOUT), a.result);
    EXPECT_EQ(static_cast<uint32_t>(CONFCTRL_ERR_TIMEOUT), ConfctrlGetErrnoExt(a.result, a.status));
    EXPECT_EQ(0u, HTTPAPI_ReleaseHandle(handle));
}

TEST_F(HttpTransportTest, TlsIsVerifiedUnlessTheSettingsSayOtherwise)
{
    server_.OnHttp("GET", "/v1/x", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    uint32_t status = 0;
    // The test CA is not in the system store.
    solvane_ResetSecureSettings();
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_TLS), Syn(Url("/v1/x"), CONFCTRL_HTTP_METHOD_GET, "", &status, nullptr));
    Answer a;
    ASSERT_EQ(0u, Asyn(Url("/v1/x"), CONFCTRL_HTTP_METHOD_GET, "", &a));
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_TLS), a.result);
    // Both attempts failed in the handshake, so no HTTP request, and with it no token header, got
    // as far as the server.
    EXPECT_TRUE(server_.RequestsTo("/v1/x").empty());

    // A trusted CA but a certificate for another name.
    TestConfServer::Options opts;
    opts.certNames = {"other.test"};
    TestConfServer other(opts);
    other.OnHttp("GET", "/v1/x", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    other.Start();
    std::string otherUrl = "https://127.0.0.1:" + std::to_string(other.Port()) + "/v1/x";
    // Trusting this server's own CA rules out the issuer as the reason for the refusal, which
    // leaves the name.
    TrustCa(other.CaFile());
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_TLS), Syn(otherUrl, CONFCTRL_HTTP_METHOD_GET, "", &status, nullptr));
    EXPECT_TRUE(other.RequestsTo("/v1/x").empty());

    // The explicit opt-out of the name check is honoured.
    TrustCa(other.CaFile(), 0, 2);
    // URL and CA are the same as in the refused request; the changed name mode is the one
    // difference, so it alone accounts for the success.
    EXPECT_EQ(0u, Syn(otherUrl, CONFCTRL_HTTP_METHOD_GET, "", &status, nullptr));
    EXPECT_EQ(200u, status);
    other.Stop();
}

TEST_F(HttpTransportTest, DomainThatDoesNotAnswerFallsBackToItsAddressesAndTheProbeMarksThem)
{
    TestConfServer::Options opts;
    opts.certNames = {"conf.test"};
    TestConfServer named(opts);
    named.OnHttp("GET", "/v1/x", [](const HttpRequest &) { return HttpResponse{200, {}, R"({"ok":1})"}; });
    named.OnHttp("GET", kHeartbeat, [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    named.Start();
    TrustCa(named.CaFile());
    // The domain itself leads to an address where nothing listens; the
    // cache also knows the address that answers.
    const char *dead[] = {"127.0.0.2"};
    ASSERT_EQ(0u, PLX_NETB_DnsSetStaticHost("conf.test", dead, 1));
    ASSERT_EQ(0u, DnsSetIpBuffer("conf.test", {"127.0.0.2", "127.0.0.1"}));

    std::string url = "https://conf.test:" + std::to_string(named.Port()) + "/v1/x";
    uint32_t status = 0;
    std::string body;
    // The last argument sends the probe to the test server's port; the helper's default of 443
    // would miss it.
    ASSERT_EQ(0u, Syn(url, CONFCTRL_HTTP_METHOD_GET, "", &status, &body, 0, named.Port()));
    EXPECT_EQ(200u, status);
    EXPECT_EQ(R"({"ok":1})", body);
    auto reqs = named.RequestsTo("/v1/x");
    ASSERT_EQ(1u, reqs.size());
    // The connection went to a bare address, yet the Host header keeps the domain and port of the
    // URL. The certificate names just conf.test, so the handshake passing shows that the name
    // check used the domain too.
    EXPECT_EQ("conf.test:" + std::to_string(named.Port()), reqs[0].headers.at("host"));
    std::vector<std::string> order;
    ASSERT_EQ(0u, DnsGetIpFromBuffer("conf.test", order));
    EXPECT_EQ("127.0.0.1", order.front());

    // The probe sends one round, marks the silent address and stops.
    ASSERT_TRUE(named.WaitForRequests(kHeartbeat, 1, 15s));
    // Polls with a limit, so a probe that never ends fails the check below instead of hanging the
    // test run.
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (ConfCtrl_IsProbeRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(ConfCtrl_IsProbeRunning());
    EXPECT_EQ(CONFCTRL_PROBE_UNREACHABLE, ConfCtrl_GetIpStatus("127.0.0.2"));
    // The address that answered is not given a mark of its own; it stays in the unknown state.
    EXPECT_EQ(CONFCTRL_PROBE_UNKNOWN, ConfCtrl_GetIpStatus("127.0.0.1"));
    EXPECT_EQ("conf.test:" + std::to_string(named.Port()), named.RequestsTo(kHeartbeat)[0].headers.at("host"));
    named.Stop();

    // The fall-back address is still checked against the domain: this
    // server's certificate is not for conf.test.
    ASSERT_EQ(0u, DnsSetIpBuffer("conf.test", {"127.0.0.2", "127.0.0.1"}));
    // The issuer is trusted here, so the refusal can come from the name alone.
    TrustCa(server_.CaFile());
    server_.OnHttp("GET", "/v1/x", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    std::string wrong = "https://conf.test:" + std::to_string(server_.Port()) + "/v1/x";
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_TLS), Syn(wrong, CONFCTRL_HTTP_METHOD_GET, "", &status, nullptr));
    EXPECT_TRUE(server_.RequestsTo("/v1/x").empty());
}

// Guards the URL list, as the callback may run on a different thread from the test.
std::mutex g_cbMutex;
std::vector<std::string> g_cb129Urls;
// The size is checked before the cast, so data of another length is dropped rather than read as a
// record. The test would then miss its URL and fail on the count.
void OnProxyError(uint32_t, const void *data, uint32_t len)
{
    if (len == sizeof(ConfCtrlProxyErrorRecord)) {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        g_cb129Urls.emplace_back(static_cast<const ConfCtrlProxyErrorRecord *>(data)->url);
    }
}

TEST_F(HttpTransportTest, RequestsGoThroughAnAuthenticatingProxy)
{
    confctrl_test::TinyProxy proxy("proxyuser", "proxy-pw");
    ASSERT_TRUE(proxy.Start());
    server_.OnHttp("POST", "/v1/p", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    SetProxy(proxy.Port(), "proxyuser", "proxy-pw");
    uint32_t status = 0;
    EXPECT_EQ(0u, Syn(Url("/v1/p"), CONFCTRL_HTTP_METHOD_POST, "{}", &status, nullptr));
    EXPECT_EQ(200u, status);
    Answer a;
    ASSERT_EQ(0u, Asyn(Url("/v1/p"), CONFCTRL_HTTP_METHOD_POST, "{}", &a));
    EXPECT_EQ(0u, a.result);
    // One from the synchronous and one from the asynchronous request, both passed on by the proxy.
    EXPECT_EQ(2u, server_.RequestsTo("/v1/p").size());

    // A wrong password: the proxy error path, callback 129 with the URL.
    {
        // The list is a global, so it is emptied before the callback is registered and the count
        // below covers this test alone.
        std::lock_guard<std::mutex> lock(g_cbMutex);
        g_cb129Urls.clear();
    }
    MavRegGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, OnProxyError);
    SetProxy(proxy.Port(), "proxyuser", "wrong");
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_PROXY), Syn(Url("/v1/p"), CONFCTRL_HTTP_METHOD_POST, "{}", &status,
                                                             nullptr));
    ASSERT_EQ(0u, Asyn(Url("/v1/p"), CONFCTRL_HTTP_METHOD_POST, "{}", &a));
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_PROXY), a.result);
    // Without the proxy the same request goes direct.
    EXPECT_EQ(0u, Syn(Url("/v1/p"), CONFCTRL_HTTP_METHOD_POST, "{}", &status, nullptr, 1));
    // Unregistered before the list is read, so no test function stays behind as the global
    // callback for later tests.
    MavRegGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, nullptr);
    {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        // Two requests failed with the proxy error, but one record is expected. Both used the same
        // URL, so the check does not tell which of them reported it.
        ASSERT_EQ(1u, g_cb129Urls.size());
        EXPECT_EQ(Url("/v1/p"), g_cb129Urls[0]);
    }
    // Two with the right password and one sent direct; the two with the wrong password were
    // stopped at the proxy.
    EXPECT_EQ(3u, server_.RequestsTo("/v1/p").size());
    proxy.Stop();
}

// A resolver that never answers holds no caller past the bound: the look-up,
// the address cache in front of it and a synchronous request to the domain
// all come back while the resolver still hangs.
TEST_F(HttpTransportTest, ALookUpThatStallsIsBounded)
{
    constexpr const char *kStalled = "stalled.invalid";
    PLX_NETB_DnsSetResolveBound(200);
    // The stall applies to this name and is lifted further down, so the look-ups in between run
    // against a resolver that does not answer.
    PLX_NETB_DnsStallForTest(kStalled);
    PLX_NETB_DNS_RESULT r{};
    EXPECT_EQ(static_cast<uint32_t>(PLX_NETB_ERR_TIMEOUT), PLX_NETB_DnsGetIpBySynResolve(kStalled, &r));
    EXPECT_EQ(0u, r.ulCount);
    std::vector<std::string> ips;
    EXPECT_NE(0u, DnsGetIpFromBuffer(kStalled, ips));
    EXPECT_TRUE(ips.empty());
    uint32_t status = 0;
    EXPECT_NE(0u, Syn(Url("/v1/r", kStalled), CONFCTRL_HTTP_METHOD_GET, "", &status, nullptr, 1));
    // Static entries and address texts need no resolver.
    const char *loop[] = {"127.0.0.1"};
    // Set while the stall is still on: the success that follows proves that the static entry is
    // used without asking the resolver.
    ASSERT_EQ(0u, PLX_NETB_DnsSetStaticHost(kStalled, loop, 1));
    EXPECT_EQ(0u, PLX_NETB_DnsGetIpBySynResolve(kStalled, &r));
    EXPECT_STREQ("127.0.0.1", r.acAddrs[0]);
    // An IPv6 address is accepted in the bracketed form that URLs use, and the result carries its
    // address type.
    EXPECT_EQ(0u, PLX_NETB_DnsGetIpBySynResolve("[::1]", &r));
    EXPECT_EQ(static_cast<uint32_t>(PLX_NETB_ADDR_IPV6), r.ulType);
    PLX_NETB_DnsStallForTest(nullptr);
    PLX_NETB_DnsSetResolveBound(0);
    // Released, the resolver answers again (here: the name does not exist).
    EXPECT_EQ(0u, PLX_NETB_DnsSetStaticHost(kStalled, nullptr, 0));
    EXPECT_NE(static_cast<uint32_t>(PLX_NETB_ERR_TIMEOUT), PLX_NETB_DnsGetIpBySynResolve(kStalled, &r));
}

// The members are static because the handler is a plain function pointer. The list is not emptied
// anywhere, so the count of one below relies on this being the one test that installs the handler.
struct Abandoned {
    static std::mutex mu;
    static std::vector<std::pair<uint32_t, void *>> seen;
    static void Handler(uint32_t handle, void *userData)
    {
        std::lock_guard<std::mutex> g(mu);
        seen.emplace_back(handle, userData);
    }
};
std::mutex Abandoned::mu;
std::vector<std::pair<uint32_t, void *>> Abandoned::seen;

// Requests in flight at uninit come back to their owner, once, and only they.
TEST_F(HttpTransportTest, UninitHandsBackWhatWasStillInFlight)
{
    server_.OnHttp("GET", "/v1/stall", [](const HttpRequest &) {
        HttpResponse r;
        r.stall = true;
        return r;
    });
    server_.OnHttp("GET", "/v1/ok", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    mav_http_set_abandon_handler(&Abandoned::Handler);
    HTTP_S_TLS_PARAM tls{};
    ASSERT_EQ(0u, solvane_DecryptStoredTls(&tls));
    // These two are never read; their different addresses serve as user data that tells which
    // request was handed back.
    int stalled = 0;
    int answered = 0;
    // Uses EXPECT because the lambda returns a value, and a fatal gtest assertion needs a function
    // returning void. The TLS settings are captured from the test, so they outlive the request
    // struct.
    auto send = [&](const char *path, void *userData) {
        HTTP_S_REQUEST req{};
        std::strcpy(req.url, Url(path).c_str());
        req.method = MAV_HTTP_METHOD_GET;
        req.tls = &tls;
        req.callback = Answers::Callback;
        req.userData = userData;
        uint32_t handle = 0;
        EXPECT_EQ(0u, mav_http_asyn_send(&req, &handle));
        return handle;
    };
    const uint32_t done = send("/v1/ok", &answered);
    Answer a;
    // The first request must be finished before uninit, so that exactly one is left in flight.
    ASSERT_TRUE(Answers::Get().Wait(done, &a));
    const uint32_t pending = send("/v1/stall", &stalled);
    // Waits until the server has the request, so uninit meets one that is really under way and not
    // one still being set up.
    ASSERT_TRUE(server_.WaitForRequests("/v1/stall", 1, std::chrono::seconds(10)));
    mav_http_uninit();
    // Removed before TearDown calls uninit again, so the handler cannot be run by that second
    // call.
    mav_http_set_abandon_handler(nullptr);
    std::lock_guard<std::mutex> g(Abandoned::mu);
    // The answered request is not handed back, although the test never released its handle: what
    // counts is whether its answer was delivered.
    ASSERT_EQ(1u, Abandoned::seen.size());
    EXPECT_EQ(pending, Abandoned::seen[0].first);
    EXPECT_EQ(&stalled, Abandoned::seen[0].second);
}

// A retryable request in flight at uninit: its context (body, headers, the
// JWT value) is released, not leaked.
TEST_F(HttpTransportTest, UninitReleasesTheRetryContextOfARequestInFlight)
{
    server_.OnHttp("PUT", "/v1/stall", [](const HttpRequest &) {
        HttpResponse r;
        r.stall = true;
        return r;
    });
    ConfCtrlHttpRetryInfo retry{};
    retry.requestType = 5;
    auto headers = ModuleHeaders();
    ConfCtrlHttpExHeader jwt{"X-JWT-Authorization", "jwt-in-flight"};
    char reqId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    // User data is null and retry information is given, so the module creates a context of its own
    // for the request. The length 7 is that of the text {"a":1} without its terminator.
    ASSERT_EQ(0u, ConfCtrlHttpASynSendWithExHeaders(Url("/v1/stall").c_str(), "{\"a\":1}", 7,
                                                    CONFCTRL_HTTP_METHOD_PUT, headers.data(),
                                                    static_cast<uint32_t>(headers.size()), &jwt, 1, nullptr,
                                                    Answers::Callback, "TestCallback", nullptr, reqId, 0, 5, 0,
                                                    &retry));
    ASSERT_TRUE(server_.WaitForRequests("/v1/stall", 1, std::chrono::seconds(10)));
    // Taken as a starting point rather than assumed to be 1, so the check below measures the drop
    // of one and not the total.
    const uint32_t before = ConfCtrl_RetryContextsInFlight();
    EXPECT_LE(1u, before);
    mav_http_uninit();
    EXPECT_EQ(before - 1, ConfCtrl_RetryContextsInFlight()) << "the context was released";
#if defined(__SANITIZE_ADDRESS__)
    // Runs after uninit, where memory still held by the lost request would show as a leak. This
    // form of the check reports without ending the process.
    EXPECT_EQ(0, __lsan_do_recoverable_leak_check());
#endif
}

TEST_F(HttpTransportTest, RetryContextKeepsTheWholeRequestAndTheClassIsFiledBeforeTheAnswer)
{
    server_.OnHttp("PUT", "/v1/r", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    ConfCtrlHttpRetryInfo retry{};
    retry.requestType = 5;
    std::strcpy(retry.serverList, "127.0.0.1;127.0.0.3");
    // Long enough that a copy cut to a small fixed buffer would show up in the comparisons.
    std::string body(4000, 'b');
    Answer a;
    ASSERT_EQ(0u, Asyn(Url("/v1/r"), CONFCTRL_HTTP_METHOD_PUT, body, &a, &retry));
    EXPECT_EQ(5u, a.typeSeen);
    // The test passed no user data, so the pointer that comes back is the module's context. From
    // here the test owns it and must free it.
    auto *ctx = static_cast<ConfCtrlHttpRetryContext *>(a.userData);
    ASSERT_NE(nullptr, ctx);
    EXPECT_EQ(body.size(), ctx->bodyLength);
    EXPECT_EQ(body, std::string(ctx->body, ctx->bodyLength));
    ASSERT_EQ(1u, ctx->exHeaderCount);
    EXPECT_STREQ("jwt-1", ctx->exHeaders[0].value);
    // The test's own retry struct is passed in by pointer; the server list has to be reachable
    // through the context for a resend.
    EXPECT_STREQ("127.0.0.1;127.0.0.3", ctx->retryInfo->serverList);
    EXPECT_EQ(0u, HTTPAPI_ReleaseHandle(a.handle));
    // The filed class is kept apart from the handle, so releasing the handle is followed by a
    // separate erase.
    ConfCtrl_EraseRetryReqType(a.handle);

    // The resend carries the same body and the JWT header.
    ctx->retryCount++;
    char resendId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    ASSERT_EQ(0u, ConfCtrlHttpResend(ctx, resendId));
    Answer b;
    ASSERT_TRUE(Answers::Get().Wait(std::string(resendId), &b));
    // The resend uses the same context instead of a copy, so it must stay alive until this second
    // answer has arrived; it is freed after that, and once.
    EXPECT_EQ(ctx, b.userData);
    EXPECT_EQ(5u, b.typeSeen);
    auto reqs = server_.RequestsTo("/v1/r");
    ASSERT_EQ(2u, reqs.size());
    EXPECT_EQ(body, reqs[1].body);
    EXPECT_EQ("jwt-1", reqs[1].headers.at("x-jwt-authorization"));
    EXPECT_EQ(0u, HTTPAPI_ReleaseHandle(b.handle));
    ConfCtrl_EraseRetryReqType(b.handle);
    ConfCtrl_FreeRetryContext(ctx);

    // Own user data: no context, but the class is still filed.
    int mine = 0;
    ASSERT_EQ(0u, Asyn(Url("/v1/r"), CONFCTRL_HTTP_METHOD_PUT, "{}", &a, &retry, &mine));
    EXPECT_EQ(&mine, a.userData);
    EXPECT_EQ(5u, a.typeSeen);
    ConfCtrl_EraseRetryReqType(a.handle);
    EXPECT_EQ(0u, HTTPAPI_ReleaseHandle(a.handle));

    // A send that fails frees its context at once (the leak checker sees it).
    char id[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    // The scheme is refused at the send, so no callback will come to hand over the context, and
    // the caller never gets a pointer it could free.
    EXPECT_NE(0u, ConfCtrlHttpASynSend("ftp://127.0.0.1/x", "{}", 2, CONFCTRL_HTTP_METHOD_POST, nullptr, 0, nullptr,
                                       Answers::Callback, "TestCallback", nullptr, id, 0, 5, 0, &retry));
}

TEST_F(HttpTransportTest, HandlesAreReleasedOnceAndRequestIdsFollowTheCaller)
{
    server_.OnHttp("GET", "/v1/h", [](const HttpRequest &) { return HttpResponse{200, {}, "{}"}; });
    // A caller's id is kept only if it is non-empty and the use flag is 1. So "caller-id-1"
    // survives, "caller-id-2" with flag 0 is replaced, and the empty id with flag 1 is replaced
    // too, having nothing to keep.
    struct Case {
        const char *given;
        uint32_t use;
        bool kept;
    } cases[] = {{"caller-id-1", 1, true}, {"caller-id-2", 0, false}, {"", 1, false}};
    for (const auto &c : cases) {
        char id[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
        // The buffer works both ways: it offers the caller's id and comes back with the id in
        // force, which is why the wait below can use it in each case.
        std::strcpy(id, c.given);
        ASSERT_EQ(0u, ConfCtrlHttpASynSend(Url("/v1/h").c_str(), nullptr, 0, CONFCTRL_HTTP_METHOD_GET, nullptr, 0,
                                           nullptr, Answers::Callback, "TestCallback", nullptr, id, 0, 5, c.use,
                                           nullptr));
        if (c.kept) {
            EXPECT_STREQ(c.given, id);
        } else {
            EXPECT_EQ(32u, std::strlen(id));
        }
        Answer a;
        ASSERT_TRUE(Answers::Get().Wait(std::string(id), &a));
        HTTP_S_TRACE_INFO info{};
        // The trace stays readable after the callback has finished, up to the release of the
        // handle.
        ASSERT_EQ(0u, HTTPAPI_GetTraceInfo(a.handle, &info));
        EXPECT_STREQ(id, info.requestId);
        EXPECT_EQ(Url("/v1/h"), info.url);
        EXPECT_EQ(0u, HTTPAPI_ReleaseHandle(a.handle));
        // A second release is refused with an error, and the trace is gone with the handle.
        EXPECT_NE(0u, HTTPAPI_ReleaseHandle(a.handle));
        EXPECT_NE(0u, HTTPAPI_GetTraceInfo(a.handle, &info));
    }
}

}  // namespace
