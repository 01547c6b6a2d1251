// The test conference server: one ephemeral loopback port serving HTTPS and
// WSS with a CA and a server certificate generated at start. Tests register
// REST handlers per method and path and link handlers per link path, script
// the links (push, close, stall) and read back everything that was received.
#ifndef CONFCTRL_TEST_CONF_SERVER_H
#define CONFCTRL_TEST_CONF_SERVER_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace confctrl_test {

struct HttpRequest {
    std::string method;                         // "GET", "POST", ...
    std::string target;                         // as sent: path and query
    std::string path;                           // without the query
    std::string query;                          // after '?', may be empty
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    uint64_t connection = 0;                    // the server's id of the connection it came on
};

struct HttpResponse {
    int status = 200;
    std::map<std::string, std::string> headers;  // Content-Type defaults to application/json
    std::string body;
    std::chrono::milliseconds delay{0};          // answer after this long
    bool stall = false;                          // never answer (until the server stops)
    bool closeWithoutAnswer = false;             // drop the connection instead of answering
};

using HttpHandler = std::function<HttpResponse(const HttpRequest &)>;

// A WebSocket link as the server sees it.
struct WsLinkInfo {
    uint64_t id = 0;
    HttpRequest upgrade;  // the upgrade request (path, query, headers)
    bool open = false;
};

// Decides an upgrade: 101 accepts; any other status refuses it with that
// status (401 for a refused authentication).
using WsUpgradeHandler = std::function<int(const HttpRequest &upgrade)>;
// A text received on a link; runs on the server's thread and may Push().
using WsTextHandler = std::function<void(uint64_t linkId, const std::string &text)>;

class TestConfServer {
public:
    struct Options {
        // Names the server certificate is issued for (DNS or IP entries).
        std::vector<std::string> certNames{"127.0.0.1", "localhost"};
        // Address to listen on (loopback only).
        std::string listenAddress{"127.0.0.1"};
        // Port to listen on; 0 takes a free one (Port() tells which).
        uint16_t port{0};
    };

    TestConfServer();
    explicit TestConfServer(Options options);
    ~TestConfServer();
    TestConfServer(const TestConfServer &) = delete;
    TestConfServer &operator=(const TestConfServer &) = delete;

    void Start();  // binds the ephemeral port, generates the certificates
    void Stop();   // closes every link and connection; idempotent

    uint16_t Port() const;
    std::string Host() const;      // the listen address
    std::string CaFile() const;    // path of the CA certificate (PEM), for the TLS settings
    std::string CaPem() const;

    // REST. Exact method and path; the default handler answers what has no
    // handler (404 unless set).
    void OnHttp(const std::string &method, const std::string &path, HttpHandler handler);
    void SetDefaultHttpHandler(HttpHandler handler);
    std::vector<HttpRequest> Requests() const;
    std::vector<HttpRequest> RequestsTo(const std::string &path) const;
    bool WaitForRequests(const std::string &path, size_t count, std::chrono::milliseconds timeout) const;

    // WSS. A link path must be registered to be accepted; an unregistered path
    // is refused with 404.
    void OnLinkPath(const std::string &path, WsUpgradeHandler upgrade = nullptr, WsTextHandler onText = nullptr);
    std::vector<WsLinkInfo> Links() const;
    // The newest open link on the path, waiting up to timeout for one.
    std::optional<uint64_t> WaitForLink(const std::string &path, std::chrono::milliseconds timeout) const;
    // Waits until count links on the path have been accepted (open or not
    // any more); for tests that open several links to one path.
    bool WaitForLinks(const std::string &path, size_t count, std::chrono::milliseconds timeout) const;
    bool Push(uint64_t linkId, const std::string &text);
    bool CloseLink(uint64_t linkId, uint16_t code, const std::string &reason = "");
    // A stalled link keeps its connection but stops reading and answering.
    void StallLink(uint64_t linkId, bool stall);
    std::vector<std::string> ReceivedTexts(uint64_t linkId) const;
    bool WaitForTexts(uint64_t linkId, size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Debian's tinyproxy on a loopback port with Basic authentication, for the
// proxy paths. CONNECT may reach any port. Start() returns false when the
// binary is missing, the credentials hold blanks, quotes or '#', or the
// proxy does not come up; tests assert on it. A wrong password is refused
// with 401 by tinyproxy (not 407).
class TinyProxy {
public:
    TinyProxy(std::string user, std::string password);
    ~TinyProxy();
    bool Start();   // true once it listens
    void Stop();
    uint16_t Port() const;
    const std::string &User() const { return user_; }
    const std::string &Password() const { return password_; }

private:
    std::string user_;
    std::string password_;
    uint16_t port_ = 0;
    int pid_ = -1;
    std::string dir_;
};

}  // namespace confctrl_test

#endif
