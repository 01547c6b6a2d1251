// Shared pieces of the WebSocket half of the layer: the owned, checked copy
// of one link's parameters and the engine that runs every link on one I/O
// thread. Plain types only; Beast and Asio stay in websocket_link.cpp.
#ifndef WEBSOCKET_INTERNAL_H
#define WEBSOCKET_INTERNAL_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mav_http.h"
#include "mav_websocket.h"

namespace wsclient {

#define WS_LOG_MODULE "httptrans"

// Overwrites a text's bytes (also its spare capacity) before it is released.
void Wipe(std::string &s);

// Everything one link needs, owned by the link from startup on. Secrets
// (header values, proxy credentials, TLS key password) are wiped when it dies.
struct LinkParams {
    LinkParams() = default;
    ~LinkParams();
    LinkParams(const LinkParams &) = delete;
    LinkParams &operator=(const LinkParams &) = delete;

    uint64_t owner = 0;   // the WebsocketAdapt object that started it
    uint32_t kind = 0;
    uint32_t linkId = 0;  // given by the engine
    std::string requestId;
    std::string serverAddr;   // as the caller gave it, for the callbacks
    std::string connectHost;  // serverAddr without IPv6 brackets
    uint16_t port = 0;
    std::string tlsName;      // certificate check (and SNI for a name), no brackets
    std::string hostHeader;   // Host: value
    std::string target;       // path and query
    std::vector<std::pair<std::string, std::string>> headers;

    bool useProxy = false;
    std::string proxyHost;
    uint16_t proxyPort = 0;
    std::string proxyAuth;  // "Basic ..." or empty

    bool hasTls = false;
    HTTP_S_TLS_PARAM tls{};

    WS_ON_MESSAGE onMessage = nullptr;
    WS_ON_CLOSE onClose = nullptr;
    WS_ON_ESTABLISH onEstablish = nullptr;
    void *userData = nullptr;

    uint32_t startTime = 0;  // low 32 bits of the monotonic ms clock
    uint32_t connectMs = 0;
    uint32_t idleMs = 0;
};

// Milliseconds of the monotonic clock.
uint64_t NowMs();

// The time-outs in force (mav_websocket_set_timeouts).
uint32_t ConnectTimeoutMs();
uint32_t IdleTimeoutMs();

// The engine: one I/O thread, started by the first object that initialises
// and joined when the last one uninitialises.
uint32_t EngineAcquire();
void EngineRelease();

// Gives the link its id (never 0, never reused) and starts it. On success
// the engine has taken params.
uint32_t EngineStartLink(std::unique_ptr<LinkParams> &params, uint32_t *linkId);
uint32_t EngineSend(uint64_t owner, uint32_t kind, uint32_t linkId, const char *text);
uint32_t EngineShutdown(uint64_t owner, uint32_t kind, uint32_t linkId, uint32_t flag);
// Shuts down every link of an owner; returns once no callback of them can run.
void EngineCloseOwner(uint64_t owner);

}  // namespace wsclient

#endif
