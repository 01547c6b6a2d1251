// Network detection on plain sockets, and the pipeline probe over the HTTP
// layer's synchronous client (so a probe verifies certificates exactly as
// every other request of the module does). Each request runs on a runner
// thread of the layer; its callback is called there, once.
#include "mav_nettools.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Used when a request gives no time-out of its own; it bounds each attempt, not the whole request.
constexpr uint32_t kDefaultTimeoutMs = 3000;
constexpr uint32_t kConnectAttempts = 3;
constexpr uint16_t kDefaultDetectPort = 443;

// Per-attempt results of a port test.
enum PortResult : uint32_t {
    // These values leave the module as they are, in the result field and in detectResult, so
    // renumbering them changes what callbacks receive.
    PORT_OK = 0,
    PORT_REFUSED = 1,
    PORT_TIMEOUT = 2,
    // Also stands for a port outside 1 to 65535 and for an address of a family AddrText cannot
    // print.
    PORT_UNRESOLVED = 3,
    // Covers what the other codes do not, down to a socket that could not be created.
    PORT_FAILED = 4,
};

// Zero means no override. Runner threads read it while another thread may set it, hence the
// atomic; no other data depends on it, so relaxed order is enough.
std::atomic<uint32_t> g_timeoutMs{0};

// The override wins over the given value, and the given value over the default: with no override,
// 0 gives 3000 and 500 stays 500.
uint32_t TimeoutMs(uint32_t given)
{
    uint32_t forced = g_timeoutMs.load(std::memory_order_relaxed);
    if (forced != 0) {
        return forced;
    }
    return given != 0 ? given : kDefaultTimeoutMs;
}

void WipeTls(HTTP_S_TLS_PARAM *tls)
{
    // The writes go through a volatile pointer because a plain fill of memory that is not read
    // again could be dropped as dead stores.
    volatile unsigned char *p = reinterpret_cast<volatile unsigned char *>(tls);
    for (size_t i = 0; i < sizeof(*tls); ++i) {
        p[i] = 0;
    }
}

// Runner threads: each request gets one; finished ones are joined on the
// next request and all of them when the process ends.
class Runners {
public:
    static Runners &Get()
    {
        static Runners r;
        return r;
    }
    // Starts fn on a new thread and returns at once. False means that no thread took it, so the
    // request's callback will not come and the caller must report the refusal itself.
    bool Run(std::function<void()> fn)
    {
        std::lock_guard<std::mutex> g(mu_);
        Reap();
        // Shared by the list entry and the thread. It turns true only after fn has returned, so a
        // callback that starts another request from its own runner is not joined by itself in
        // Reap.
        auto done = std::make_shared<std::atomic<bool>>(false);
        try {
            threads_.push_back(Entry{std::thread([fn = std::move(fn), done] {
                                         fn();
                                         done->store(true, std::memory_order_release);
                                     }),
                                     done});
        } catch (...) {
            return false;
        }
        return true;
    }
    ~Runners()
    {
        // Requests still in flight are waited for here, so the end of the process can be held up
        // by their remaining time-outs.
        std::lock_guard<std::mutex> g(mu_);
        for (Entry &e : threads_) {
            if (e.t.joinable()) {
                e.t.join();
            }
        }
    }

private:
    struct Entry {
        std::thread t;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // Needs mu_ held. A set flag means fn is over, so the join waits only for the thread's last
    // steps and does not stall the new request.
    void Reap()
    {
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (it->done->load(std::memory_order_acquire)) {
                it->t.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Guards threads_.
    std::mutex mu_;
    std::list<Entry> threads_;
};

// Takes the first address the resolver returns and ignores the others. On failure out and outLen
// are left untouched.
bool Resolve(const std::string &host, uint16_t port, int sockType, sockaddr_storage *out, socklen_t *outLen)
{
    std::string h = host;
    // The resolver wants an IPv6 literal without its brackets: "[::1]" has five characters, and
    // substr(1, 3) leaves "::1".
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') {
        h = h.substr(1, h.size() - 2);
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = sockType;
    addrinfo *res = nullptr;
    // Room for the longest port text, the five digits of 65535, and its terminator.
    char service[8];
    std::snprintf(service, sizeof(service), "%u", port);
    if (h.empty() || getaddrinfo(h.c_str(), service, &hints, &res) != 0 || res == nullptr) {
        return false;
    }
    std::memcpy(out, res->ai_addr, res->ai_addrlen);
    *outLen = res->ai_addrlen;
    freeaddrinfo(res);
    return true;
}

// Waits for a non-blocking connect under way on fd and turns its outcome into a PortResult; fd
// stays open for the caller to close.
uint32_t WaitConnect(int fd, uint32_t timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    int n = poll(&p, 1, static_cast<int>(timeoutMs));
    if (n == 0) {
        return PORT_TIMEOUT;
    }
    if (n < 0) {
        return PORT_FAILED;
    }
    // A socket becomes writable when its connect fails as well as when it succeeds, so only
    // SO_ERROR tells the two apart.
    int err = 0;
    socklen_t len = sizeof(err);
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) {
        return PORT_FAILED;
    }
    if (err == 0) {
        return PORT_OK;
    }
    return err == ECONNREFUSED ? PORT_REFUSED : PORT_FAILED;
}

// One TCP connect; *ms receives its duration when it succeeded.
uint32_t TcpConnectOnce(const sockaddr_storage &addr, socklen_t len, uint32_t timeoutMs, uint32_t *ms)
{
    // Non-blocking, so that poll in WaitConnect sets the limit on the wait instead of the kernel's
    // own, much longer connect time-out.
    int fd = socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return PORT_FAILED;
    }
    auto start = std::chrono::steady_clock::now();
    uint32_t r = PORT_OK;
    if (connect(fd, reinterpret_cast<const sockaddr *>(&addr), len) != 0) {
        // EINPROGRESS is the normal start of a non-blocking connect; a different error is already
        // the final outcome. connect may also succeed at once, and then r stays PORT_OK.
        r = errno == EINPROGRESS ? WaitConnect(fd, timeoutMs) : (errno == ECONNREFUSED ? PORT_REFUSED : PORT_FAILED);
    }
    *ms = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    close(fd);
    return r;
}

// A UDP "connect": one datagram out; an answer (or silence) within the
// time-out counts as reachable, a refusal (ICMP port unreachable) not.
uint32_t UdpProbeOnce(const sockaddr_storage &addr, socklen_t len, uint32_t timeoutMs, uint32_t *ms)
{
    int fd = socket(addr.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return PORT_FAILED;
    }
    auto start = std::chrono::steady_clock::now();
    uint32_t r = PORT_OK;
    const char ping = 0;
    // Connecting a UDP socket sends nothing, but it fixes the peer, and only then does the kernel
    // report an ICMP refusal on this socket.
    if (connect(fd, reinterpret_cast<const sockaddr *>(&addr), len) != 0 || send(fd, &ping, 1, 0) != 1) {
        r = PORT_FAILED;
    } else {
        pollfd p{fd, POLLIN, 0};
        // Silence leaves r at PORT_OK, and the measured time is then about the whole time-out. The
        // answer's content does not matter, only whether recv reports an error.
        if (poll(&p, 1, static_cast<int>(timeoutMs)) > 0) {
            char buf[64];
            if (recv(fd, buf, sizeof(buf), 0) < 0) {
                r = errno == ECONNREFUSED ? PORT_REFUSED : PORT_FAILED;
            }
        }
    }
    *ms = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    close(fd);
    return r;
}

// Other protocol values are measured as TCP.
constexpr uint32_t kProtocolUdp = 1;

// Several attempts on one host and port, as a network result (not yet
// marked for the application).
MavNetDetectResult MeasurePort(uint32_t sn, const std::string &host, uint32_t port, uint32_t protocol)
{
    MavNetDetectResult r{};
    r.num = sn;
    r.total_state = 1;
    r.current_state = 1;
    sockaddr_storage addr{};
    socklen_t len = 0;
    // The range is checked before the cast to 16 bits, which would turn 65537 into port 1. Nothing
    // is sent in this case, yet all attempts count as discarded.
    if (port == 0 || port > 0xFFFF ||
        !Resolve(host, static_cast<uint16_t>(port), protocol == kProtocolUdp ? SOCK_DGRAM : SOCK_STREAM, &addr,
                 &len)) {
        r.result = PORT_UNRESOLVED;
        r.discard = kConnectAttempts;
        return r;
    }
    uint32_t ok = 0;
    uint32_t sum = 0;
    // Holds the latest failure; it becomes the result only when no attempt succeeded.
    uint32_t last = PORT_FAILED;
    for (uint32_t i = 0; i < kConnectAttempts; ++i) {
        uint32_t ms = 0;
        uint32_t one = protocol == kProtocolUdp ? UdpProbeOnce(addr, len, TimeoutMs(0), &ms)
                                                : TcpConnectOnce(addr, len, TimeoutMs(0), &ms);
        if (one == PORT_OK) {
            // min_delay starts at 0, so the first success must set it unconditionally; otherwise
            // no measured delay could ever be below it.
            r.min_delay = ok == 0 || ms < r.min_delay ? ms : r.min_delay;
            r.max_delay = ms > r.max_delay ? ms : r.max_delay;
            sum += ms;
            ++ok;
        } else {
            last = one;
        }
    }
    // With attempts of 12 ms, 8 ms and a time-out, discard is 1, the average 20 / 2 = 10, min 8,
    // max 12 and the result PORT_OK. One success is enough.
    r.discard = kConnectAttempts - ok;
    r.average_delay = ok != 0 ? sum / ok : 0;
    r.result = ok != 0 ? PORT_OK : last;
    return r;
}

// "host", "host:port", "[v6]" or "[v6]:port".
void SplitHostPort(const std::string &text, std::string *host, uint32_t *port)
{
    *port = kDefaultDetectPort;
    // npos stands for "no port given", which keeps the default set above.
    size_t colon = std::string::npos;
    if (!text.empty() && text.front() == '[') {
        // The brackets stay part of the host; Resolve strips them. Without a closing bracket the
        // whole text becomes the host and the default port applies.
        size_t close = text.find(']');
        *host = text.substr(0, close == std::string::npos ? text.size() : close + 1);
        if (close != std::string::npos && close + 1 < text.size() && text[close + 1] == ':') {
            colon = close + 1;
        }
    } else {
        colon = text.find(':');
        // A second colon means that the text cannot be "host:port", so "fe80::1" stays whole while
        // "host:80" is split.
        if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
            colon = std::string::npos;  // a bare IPv6 address
        }
        *host = text.substr(0, colon);
    }
    if (colon != std::string::npos) {
        unsigned long p = std::strtoul(text.c_str() + colon + 1, nullptr, 10);
        *port = p != 0 && p <= 0xFFFF ? static_cast<uint32_t>(p) : 0;
    }
}

// Guards g_srvs, which is held only long enough to copy or replace the list, not while servers are
// measured.
std::mutex g_srvMu;
std::vector<MavNetDetectSrv> g_srvs;

// Gives an empty text for a family other than AF_INET and AF_INET6, which mav_any_port_detect
// reports as PORT_UNRESOLVED.
std::string AddrText(const MavAddrIp &a)
{
    char text[INET6_ADDRSTRLEN] = {0};
    if (a.family == AF_INET) {
        in_addr v4{};
        std::memcpy(&v4, a.addr, sizeof(v4));
        (void)inet_ntop(AF_INET, &v4, text, sizeof(text));
    } else if (a.family == AF_INET6) {
        in6_addr v6{};
        std::memcpy(&v6, a.addr, sizeof(v6));
        (void)inet_ntop(AF_INET6, &v6, text, sizeof(text));
    }
    return text;
}

// One target of a pipeline probe: an HTTPS GET on its path; any answer
// with status 200 means the site is there.
bool ProbeTarget(const PipelineDetectTarget &t, const HTTP_S_TLS_PARAM &tls, uint32_t timeoutMs)
{
    if (t.addr.empty() || t.port == 0 || t.port > 0xFFFF) {
        return false;
    }
    std::string host = t.addr;
    if (host.find(':') != std::string::npos && host.front() != '[') {
        host = "[" + host + "]";
    }
    std::string path = t.path;
    // The URL format below supplies the slash, so "/state" and "state" lead to the same URL.
    if (!path.empty() && path.front() == '/') {
        path.erase(0, 1);
    }
    HTTP_S_SYN_REQUEST req{};
    int n = std::snprintf(req.req.url, sizeof(req.req.url), "https://%s:%u/%s", host.c_str(), t.port, path.c_str());
    // A URL that did not fit was cut short and would ask for another path, so the target counts as
    // not answering.
    if (n < 0 || static_cast<size_t>(n) >= sizeof(req.req.url)) {
        return false;
    }
    req.req.method = MAV_HTTP_METHOD_GET;
    // Only the pointer is handed over, so the settings must stay intact until the send below
    // returns.
    req.req.tls = &tls;
    // Rounded up to whole seconds: 1500 ms gives 2, and 1 ms gives 1 rather than 0.
    uint32_t seconds = (timeoutMs + 999) / 1000;
    req.req.tcpTimeout = seconds;
    req.req.requestTimeout = seconds;
    uint32_t ret = mav_http_syn_send_ex(&req, 0);
    bool ok = ret == MAV_HTTP_OK && req.statusCode == 200;
    // Done whether or not the request succeeded, after the status has been read.
    mav_http_free_syn_answer(&req);
    return ok;
}

}  // namespace

// A port test reads the override before each attempt, so a change can reach a running one; a
// pipeline probe reads it once, when it is requested.
void mav_nettools_set_timeout_for_test(uint32_t ms) { g_timeoutMs.store(ms, std::memory_order_relaxed); }

// Measures the configured servers one after the other on a runner thread. For n servers notify is
// called n + 1 times: a progress result after each, then the total with isReport set. The results
// are locals of the runner, so their pointers hold only during the call.
uint32_t mav_net_detect(uint32_t sn, MavNetDetectNotify notify)
{
    std::vector<MavNetDetectSrv> srvs;
    {
        std::lock_guard<std::mutex> g(g_srvMu);
        // Works on a snapshot, so that mav_set_net_detect_srvs neither waits for a running
        // detection nor changes its list.
        srvs = g_srvs;
    }
    if (notify == nullptr || srvs.empty()) {
        return MAV_NET_DETECT_ERR_REFUSED;
    }
    bool started = Runners::Get().Run([sn, notify, srvs] {
        MavNetDetectResult total{};
        total.num = sn;
        total.total_state = static_cast<uint32_t>(srvs.size());
        total.result = PORT_FAILED;
        uint32_t reached = 0;
        uint32_t sum = 0;
        for (size_t i = 0; i < srvs.size(); ++i) {
            std::string host;
            uint32_t port = 0;
            SplitHostPort(srvs[i].address, &host, &port);
            MavNetDetectResult one = MeasurePort(sn, host, port, 0);
            one.total_state = total.total_state;
            one.current_state = static_cast<uint32_t>(i + 1);
            one.isReport = 0;  // progress: the layer's own
            notify(&one);
            total.discard += one.discard;
            if (one.result == PORT_OK) {
                // Only servers that were reached enter the delays; for an unreached one they are
                // zero and would spoil the minimum.
                total.min_delay = reached == 0 || one.min_delay < total.min_delay ? one.min_delay : total.min_delay;
                total.max_delay = one.max_delay > total.max_delay ? one.max_delay : total.max_delay;
                sum += one.average_delay;
                ++reached;
                total.result = PORT_OK;
            } else if (reached == 0) {
                // Failures count only until a first server is reached; after that the total stays
                // PORT_OK.
                total.result = one.result;
            }
        }
        total.current_state = total.total_state;
        // The mean of the servers' averages, each with equal weight: 10 ms and 20 ms give 15,
        // however many attempts succeeded on either.
        total.average_delay = reached != 0 ? sum / reached : 0;
        total.isReport = 1;
        notify(&total);
    });
    return started ? 0 : MAV_NET_DETECT_ERR_REFUSED;
}

uint32_t mav_single_net_detect(uint32_t sn, const char *host, uint32_t port, uint32_t protocol,
                               MavNetDetectNotify notify)
{
    if (host == nullptr || notify == nullptr) {
        return MAV_NET_DETECT_ERR_REFUSED;
    }
    // Copied because the runner uses the text after this function has returned.
    std::string h = host;
    bool started = Runners::Get().Run([sn, h, port, protocol, notify] {
        MavNetDetectResult r = MeasurePort(sn, h, port, protocol);
        r.isReport = 1;
        notify(&r);
    });
    return started ? 0 : MAV_NET_DETECT_ERR_REFUSED;
}

// Measures the items strictly in turn and calls notify once at the end, so silent ports add up:
// each can take three full time-outs.
uint32_t mav_any_port_detect(uint32_t sn, const MavAnyPortRequest *request, MavAnyPortNotify notify)
{
    if (request == nullptr || notify == nullptr) {
        return MAV_NET_DETECT_ERR_REFUSED;
    }
    // The runner works on its own copy, so the caller's request need not outlive this call.
    MavAnyPortRequest copy = *request;
    bool started = Runners::Get().Run([sn, copy, notify] {
        MavAnyPortResult r{};
        r.num = sn;
        r.type = copy.kind;
        // Both counts come from the caller and are cut to the array sizes, which keeps the two
        // loops inside groups and items.
        r.groupCount = copy.groupCount < MAV_ANY_PORT_MAX_GROUPS ? copy.groupCount : MAV_ANY_PORT_MAX_GROUPS;
        for (uint32_t g = 0; g < r.groupCount; ++g) {
            const MavAnyPortGroup &in = copy.groups[g];
            MavAnyPortResultGroup &out = r.groups[g];
            out.groupId = g;
            out.resultCount = in.addrCount < MAV_ANY_PORT_MAX_ITEMS ? in.addrCount : MAV_ANY_PORT_MAX_ITEMS;
            for (uint32_t i = 0; i < out.resultCount; ++i) {
                const MavAnyPortItem &item = in.items[i];
                std::string host = AddrText(item.addr);
                out.detectResult[i] =
                    host.empty() ? PORT_UNRESOLVED : MeasurePort(sn, host, item.port, item.protocol).result;
            }
        }
        notify(&r);
    });
    return started ? 0 : MAV_NET_DETECT_ERR_REFUSED;
}

// Replaces the whole list. A count of 0 empties it, and mav_net_detect then refuses until a new
// list is set.
uint32_t mav_set_net_detect_srvs(const MavNetDetectSrv *list, uint32_t count)
{
    if (list == nullptr && count != 0) {
        return MAV_NET_DETECT_ERR_REFUSED;
    }
    std::lock_guard<std::mutex> g(g_srvMu);
    g_srvs.assign(list, list + count);
    return 0;
}

// Probes the targets in parallel and reports one that answered, or server_is_ok 0 if none did. The
// TLS copy is wiped on both ways out: by the runner after its probes, or here if no runner
// started.
uint32_t mav_server_state_detect(const PipelineDetectRequest &request)
{
    if (request.callback == nullptr || request.targets.empty() || request.sn.empty()) {
        return MAV_NET_DETECT_ERR_REFUSED;
    }
    // The layer's own copy of the TLS settings lives until the probe ends.
    auto tls = std::make_shared<HTTP_S_TLS_PARAM>(request.tls);
    std::vector<PipelineDetectTarget> targets = request.targets;
    std::string sn = request.sn;
    PipelineDetectNotify callback = request.callback;
    uint32_t timeoutMs = TimeoutMs(request.word2);
    bool started = Runners::Get().Run([targets, sn, callback, timeoutMs, tls] {
        // Every address at once: a stalled one must not hide one that answers.
        std::vector<char> answered(targets.size(), 0);
        std::vector<std::thread> probes;
        for (size_t i = 0; i < targets.size(); ++i) {
            try {
                // Each thread writes only its own element. They are chars because vector<bool>
                // packs several flags into one byte, which concurrent writes would corrupt.
                probes.emplace_back([&, i] { answered[i] = ProbeTarget(targets[i], *tls, timeoutMs) ? 1 : 0; });
            } catch (...) {
                // No thread to be had: the target is probed right here, so that it is delayed
                // rather than left out.
                answered[i] = ProbeTarget(targets[i], *tls, timeoutMs) ? 1 : 0;
            }
        }
        // Must come before the wipe and before answered is read, since the probes use both by
        // reference.
        for (std::thread &t : probes) {
            t.join();
        }
        WipeTls(tls.get());
        PipelineDetectResult r{};
        std::snprintf(r.sn, sizeof(r.sn), "%s", sn.c_str());
        // The first answering target in list order wins, not the fastest. An address too long for
        // serverUri is passed over instead of being reported cut short.
        for (size_t i = 0; i < targets.size(); ++i) {
            if (answered[i] != 0 && targets[i].addr.size() < sizeof(r.serverUri)) {
                std::snprintf(r.serverUri, sizeof(r.serverUri), "%s", targets[i].addr.c_str());
                r.server_is_ok = 1;
                break;
            }
        }
        callback(&r);
    });
    if (!started) {
        WipeTls(tls.get());
        return MAV_NET_DETECT_ERR_REFUSED;
    }
    return 0;
}
