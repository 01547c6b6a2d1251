/*
 * Resolves a host name to a list of addresses within a time limit. A request tries the static
 * table first, then takes the name itself if it is an address text, and only then asks the system
 * resolver on a detached thread. Whatever list comes out is sorted by family and copied into the
 * caller's fixed-size record. The static table is shared by all threads under its own mutex, the
 * default time limit is an atomic, and each system look-up has its own shared state.
 */
#include "mav_dns.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Makes "Host.example" and "HOST.example" the same key, for finding as well as for replacing and
// erasing.
struct NoCaseLess {
    bool operator()(const std::string &a, const std::string &b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::mutex g_staticMutex;
// The map is never deleted, so calls made while the process exits still find it. Hold
// g_staticMutex for as long as the map or an iterator into it is used.
std::map<std::string, std::vector<std::string>, NoCaseLess> &StaticHosts()
{
    static auto *hosts = new std::map<std::string, std::vector<std::string>, NoCaseLess>();
    return *hosts;
}

std::string StripBrackets(const char *host)
{
    std::string h(host);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') {
        h = h.substr(1, h.size() - 2);
    }
    return h;
}

void AddAddress(PLX_NETB_DNS_RESULT *result, const std::string &text)
{
    for (uint32_t i = 0; i < result->ulCount; ++i) {
        if (text == result->acAddrs[i]) {
            return;
        }
    }
    // Addresses beyond the sixteenth are dropped silently. The length test leaves room for the
    // terminating NUL that the copy below includes.
    if (result->ulCount >= PLX_NETB_MAX_ADDRS || text.size() >= PLX_NETB_ADDR_LEN) {
        return;
    }
    std::memcpy(result->acAddrs[result->ulCount], text.c_str(), text.size() + 1);
    result->ulCount++;
}

/* IPv4 first, each family in the order given. */
void FillResult(const std::vector<std::string> &addrs, PLX_NETB_DNS_RESULT *result)
{
    std::memset(result, 0, sizeof(*result));
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &a : addrs) {
            in_addr v4{};
            in6_addr v6{};
            if (pass == 0 && inet_pton(AF_INET, a.c_str(), &v4) == 1) {
                if (result->ulType == PLX_NETB_ADDR_NONE) {
                    result->ulType = PLX_NETB_ADDR_IPV4;
                    result->ulIpv4 = v4.s_addr;
                }
                AddAddress(result, a);
            } else if (pass == 1 && inet_pton(AF_INET6, a.c_str(), &v6) == 1) {
                if (result->ulType == PLX_NETB_ADDR_NONE) {
                    result->ulType = PLX_NETB_ADDR_IPV6;
                    std::memcpy(result->aucIpv6, &v6, sizeof(result->aucIpv6));
                }
                AddAddress(result, a);
            }
        }
    }
}

std::atomic<uint32_t> g_boundMs{PLX_NETB_RESOLVE_BOUND_MS};

// The stall seam: the name, and a condition the stalled look-ups wait on.
std::mutex g_stallMutex;
std::condition_variable g_stallCv;
std::string g_stallName;

void WaitWhileStalled(const std::string &name)
{
    std::unique_lock<std::mutex> lock(g_stallMutex);
    // The name is tested again at each wake-up, so setting a different name frees the waiting
    // look-ups just as clearing it does.
    g_stallCv.wait(lock, [&] { return g_stallName.empty() || strcasecmp(g_stallName.c_str(), name.c_str()) != 0; });
}

// The system resolver, on the helper thread.
bool SystemResolve(const std::string &name, std::vector<std::string> &addrs)
{
    WaitWhileStalled(name);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) {
        return false;
    }
    for (addrinfo *ai = list; ai != nullptr; ai = ai->ai_next) {
        char text[INET6_ADDRSTRLEN] = {0};
        if (ai->ai_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(ai->ai_addr)->sin_addr, text, sizeof(text));
        } else if (ai->ai_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6 *>(ai->ai_addr)->sin6_addr, text, sizeof(text));
        } else {
            continue;
        }
        addrs.emplace_back(text);
    }
    freeaddrinfo(list);
    return true;
}

// Shared by the caller and the helper: whoever leaves last frees it.
struct Pending {
    std::mutex mu;
    std::condition_variable cv;
    bool done = false;
    bool found = false;
    std::vector<std::string> addrs;
};

// 0, PLX_NETB_ERR_NOT_FOUND or PLX_NETB_ERR_TIMEOUT.
uint32_t BoundedResolve(const std::string &name, uint32_t boundMs, std::vector<std::string> &addrs)
{
    // The helper holds its own reference and its own copy of the name, and writes only to Pending.
    // After a time-out the caller can therefore return and drop its vector while the look-up is
    // still running.
    auto pending = std::make_shared<Pending>();
    try {
        std::thread([pending, name] {
            std::vector<std::string> found;
            // The look-up runs before the lock is taken. Holding the mutex during it would keep
            // the caller from waking at its time limit, as wait_for must regain the mutex to
            // return.
            bool ok = SystemResolve(name, found);
            std::lock_guard<std::mutex> lock(pending->mu);
            pending->found = ok;
            pending->addrs = std::move(found);
            pending->done = true;
            pending->cv.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        return PLX_NETB_ERR_NOT_FOUND;  // no thread to be had
    }
    std::unique_lock<std::mutex> lock(pending->mu);
    // The done flag covers a helper that finishes before the wait begins, whose notification
    // nobody would hear, as well as spurious wake-ups.
    if (!pending->cv.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return pending->done; })) {
        return PLX_NETB_ERR_TIMEOUT;
    }
    if (!pending->found) {
        return PLX_NETB_ERR_NOT_FOUND;
    }
    addrs = pending->addrs;
    return PLX_NETB_OK;
}

}  // namespace

extern "C" {

void PLX_NETB_DnsSetResolveBound(uint32_t boundMs)
{
    // The stored limit is never 0, so a caller that passes 0 for its own limit gets a real one.
    // Relaxed order is enough because no other data depends on this number.
    g_boundMs.store(boundMs != 0 ? boundMs : PLX_NETB_RESOLVE_BOUND_MS, std::memory_order_relaxed);
}

void PLX_NETB_DnsStallForTest(const char *host)
{
    {
        std::lock_guard<std::mutex> lock(g_stallMutex);
        g_stallName = host != nullptr ? host : "";
    }
    // Several look-ups may be stalled on the same name, so all are woken.
    g_stallCv.notify_all();
}

int PLX_NETB_IsIpAddress(const char *text)
{
    if (text == nullptr || text[0] == '\0') {
        return 0;
    }
    std::string h = StripBrackets(text);
    in_addr v4{};
    in6_addr v6{};
    return (inet_pton(AF_INET, h.c_str(), &v4) == 1 || inet_pton(AF_INET6, h.c_str(), &v6) == 1) ? 1 : 0;
}

uint32_t PLX_NETB_DnsGetIpBySynResolve(const char *host, PLX_NETB_DNS_RESULT *result)
{
    return PLX_NETB_DnsGetIpByBoundedResolve(host, result, 0);
}

uint32_t PLX_NETB_DnsGetIpByBoundedResolve(const char *host, PLX_NETB_DNS_RESULT *result, uint32_t boundMs)
{
    if (host == nullptr || host[0] == '\0' || result == nullptr) {
        return PLX_NETB_ERR_PARAM;
    }
    // Cleared before any look-up, so a time-out or an unknown name leaves a count of 0 and no
    // addresses from an earlier call.
    std::memset(result, 0, sizeof(*result));
    std::string name = StripBrackets(host);
    std::vector<std::string> addrs;
    {
        // The list is copied and the lock released before the resolver may run, so a slow name
        // does not hold up other users of the table.
        std::lock_guard<std::mutex> lock(g_staticMutex);
        auto it = StaticHosts().find(name);
        if (it != StaticHosts().end()) {
            addrs = it->second;
        }
    }
    if (addrs.empty() && PLX_NETB_IsIpAddress(name.c_str()) != 0) {
        addrs.push_back(name);  // an address text needs no resolver
    }
    if (addrs.empty()) {
        uint32_t ret = BoundedResolve(name, boundMs != 0 ? boundMs : g_boundMs.load(std::memory_order_relaxed), addrs);
        if (ret != PLX_NETB_OK) {
            return ret;
        }
    }
    FillResult(addrs, result);
    // The resolver can succeed without giving a usable address; an empty list is reported as not
    // found.
    return result->ulCount > 0 ? PLX_NETB_OK : PLX_NETB_ERR_NOT_FOUND;
}

uint32_t PLX_NETB_DnsSetStaticHost(const char *host, const char *const *addrs, uint32_t count)
{
    if (host == nullptr || host[0] == '\0' || (count > 0 && addrs == nullptr) || count > PLX_NETB_MAX_ADDRS) {
        return PLX_NETB_ERR_PARAM;
    }
    std::vector<std::string> list;
    // All addresses are checked before the table is touched, so one bad address leaves the
    // existing entry as it was. Brackets are removed here because FillResult parses the stored
    // text without them.
    for (uint32_t i = 0; i < count; ++i) {
        if (addrs[i] == nullptr || PLX_NETB_IsIpAddress(addrs[i]) == 0) {
            return PLX_NETB_ERR_PARAM;
        }
        list.push_back(StripBrackets(addrs[i]));
    }
    std::lock_guard<std::mutex> lock(g_staticMutex);
    // The list is empty only when count is 0; removing a name that has no entry still returns
    // PLX_NETB_OK.
    if (list.empty()) {
        StaticHosts().erase(host);
    } else {
        StaticHosts()[host] = list;
    }
    return PLX_NETB_OK;
}

uint32_t PLX_NETB_DnsGetStaticHost(const char *host, char (*addrs)[PLX_NETB_ADDR_LEN], uint32_t max, uint32_t *count)
{
    if (host == nullptr || count == nullptr || (max > 0 && addrs == nullptr)) {
        return PLX_NETB_ERR_PARAM;
    }
    *count = 0;
    std::lock_guard<std::mutex> lock(g_staticMutex);
    auto it = StaticHosts().find(StripBrackets(host));
    if (it == StaticHosts().end()) {
        return PLX_NETB_ERR_NOT_FOUND;
    }
    for (const auto &a : it->second) {
        // count ends as the number copied, not the number stored: with three addresses and max 2
        // it is 2, and the result is still PLX_NETB_OK.
        if (*count >= max) {
            break;
        }
        // Stored texts have passed the address check, so each fits its slot with the NUL.
        std::memcpy(addrs[*count], a.c_str(), a.size() + 1);
        (*count)++;
    }
    return PLX_NETB_OK;
}

void PLX_NETB_DnsClearStaticHosts(void)
{
    // A resolution that has already copied its entry carries on with that copy.
    std::lock_guard<std::mutex> lock(g_staticMutex);
    StaticHosts().clear();
}

}  // extern "C"
