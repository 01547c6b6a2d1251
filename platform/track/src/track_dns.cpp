/*
 * Answers name lookups from one process-wide map of address lists and makes a resolver call when
 * the map holds no fresh entry. A lookup checks the map under the mutex, releases it while
 * resolving, then takes it again to store the result. The other calls reorder, replace or drop
 * what later lookups return. Callers get copies, so no reference into the map outlives the lock.
 */
#include "mav_track_dns.h"

#include <strings.h>

#include <chrono>
#include <map>
#include <mutex>

// track's build does not carry the dns layer's include directory.
#include "mav_dns.h"

namespace {

constexpr auto kEntryLifetime = std::chrono::minutes(5);

// Host names compare without case: "Example.com" and "example.COM" share one entry for find,
// insert and erase alike.
struct NoCaseLess {
    bool operator()(const std::string &a, const std::string &b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct Entry {
    std::vector<std::string> ips;
    std::chrono::steady_clock::time_point stored;
    bool pinned = false;  // set by DnsSetIpBuffer: never expires
};

std::mutex g_cacheMutex;
// Allocated once and never destroyed, so a call made during static destruction at exit still finds
// a live map. Call it with g_cacheMutex held.
std::map<std::string, Entry, NoCaseLess> &Cache()
{
    static auto *cache = new std::map<std::string, Entry, NoCaseLess>();
    return *cache;
}

}  // namespace

uint32_t DnsGetIpFromBuffer(const std::string &name, std::vector<std::string> &ips)
{
    ips.clear();
    if (name.empty()) {
        return TRACK_DNS_ERR_PARAM;
    }
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        auto it = Cache().find(name);
        if (it != Cache().end() &&
            (it->second.pinned || std::chrono::steady_clock::now() - it->second.stored < kEntryLifetime)) {
            ips = it->second.ips;
            return TRACK_DNS_OK;
        }
    }
    // Resolve without holding the lock: the resolver may wait.
    PLX_NETB_DNS_RESULT result{};
    // A successful call with no addresses counts as a failure too. Nothing is cached then, so the
    // next lookup resolves again.
    if (PLX_NETB_DnsGetIpBySynResolve(name.c_str(), &result) != 0 || result.ulCount == 0) {
        return TRACK_DNS_ERR_RESOLVE;
    }
    Entry entry;
    for (uint32_t i = 0; i < result.ulCount && i < PLX_NETB_MAX_ADDRS; ++i) {
        entry.ips.emplace_back(result.acAddrs[i]);
    }
    entry.stored = std::chrono::steady_clock::now();
    ips = entry.ips;
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    Cache()[name] = std::move(entry);
    return TRACK_DNS_OK;
}

uint32_t DnsAdjustIpList(const std::string &name, const std::string &ip)
{
    if (name.empty() || ip.empty()) {
        return TRACK_DNS_ERR_PARAM;
    }
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    auto it = Cache().find(name);
    if (it == Cache().end()) {
        return TRACK_DNS_ERR_NOT_FOUND;
    }
    auto &ips = it->second.ips;
    for (size_t i = 0; i < ips.size(); ++i) {
        if (ips[i] == ip) {
            // Copied first because erase destroys the element. With [A, B, C] and ip C the list
            // becomes [C, A, B]; the entry's age is unchanged.
            std::string moved = ips[i];
            ips.erase(ips.begin() + static_cast<std::ptrdiff_t>(i));
            ips.insert(ips.begin(), moved);
            return TRACK_DNS_OK;
        }
    }
    return TRACK_DNS_ERR_NOT_FOUND;
}

uint32_t DnsSetIpBuffer(const std::string &name, const std::vector<std::string> &ips)
{
    if (name.empty()) {
        return TRACK_DNS_ERR_PARAM;
    }
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    if (ips.empty()) {
        Cache().erase(name);
        return TRACK_DNS_OK;
    }
    Entry entry;
    entry.ips = ips;
    entry.stored = std::chrono::steady_clock::now();
    entry.pinned = true;
    Cache()[name] = std::move(entry);
    return TRACK_DNS_OK;
}

void DnsClearIpBuffer()
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    Cache().clear();
}
