// The global configuration store: numbered items kept as byte blocks, and
// numbered callbacks. Items can hold tokens, so replaced values are wiped.
// It needs libc and libstdc++ alone, as the application loads it as well as
// the module.
#include "mav_cfg.h"

#include <string.h>

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Item blocks larger than this are refused: no item of the module comes close.
constexpr uint32_t kMaxItemSize = 64 * 1024;

struct Store {
    std::mutex lock;
    std::map<uint32_t, std::vector<unsigned char>> items;
    std::map<uint32_t, MavGlobalCfgCallback> callbacks;
};

Store &S()
{
    static Store *store = new Store;  // outlives every thread that reads it
    return *store;
}

void Wipe(std::vector<unsigned char> &v)
{
    if (!v.empty()) {
        explicit_bzero(v.data(), v.size());
    }
}

}  // namespace

extern "C" {

uint32_t MavGetGlobalCfg(uint32_t id, void *buf, uint32_t len)
{
    if (buf == nullptr || len == 0) {
        return 1;
    }
    Store &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.items.find(id);
    if (it == s.items.end() || it->second.size() > len) {
        return 1;
    }
    std::memcpy(buf, it->second.data(), it->second.size());
    // The rest is cleared, so a text stored without its zero still ends in one
    // whenever the buffer has room for it.
    std::memset(static_cast<unsigned char *>(buf) + it->second.size(), 0, len - it->second.size());
    return 0;
}

uint32_t MavSetGlobalCfg(uint32_t id, const void *buf, uint32_t len)
{
    if ((buf == nullptr && len != 0) || len > kMaxItemSize) {
        return 1;
    }
    Store &s = S();
    if (len == 0) {
        std::lock_guard<std::mutex> g(s.lock);
        auto it = s.items.find(id);
        if (it != s.items.end()) {
            Wipe(it->second);
            s.items.erase(it);
        }
        return 0;
    }
    const auto *p = static_cast<const unsigned char *>(buf);
    std::vector<unsigned char> value(p, p + len);
    std::lock_guard<std::mutex> g(s.lock);
    auto &slot = s.items[id];
    Wipe(slot);
    slot.swap(value);
    return 0;
}

int32_t MavGetGlobalInt32CfgWithDefVal(uint32_t id, int32_t defVal)
{
    Store &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.items.find(id);
    if (it == s.items.end() || it->second.size() != sizeof(int32_t)) {
        return defVal;
    }
    int32_t v;
    std::memcpy(&v, it->second.data(), sizeof(v));
    return v;
}

uint32_t MavSetGlobalInt32Cfg(uint32_t id, int32_t value) { return MavSetGlobalCfg(id, &value, sizeof(value)); }

uint32_t MavRegGlobalCfgCallback(uint32_t id, MavGlobalCfgCallback callback)
{
    Store &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (callback == nullptr) {
        s.callbacks.erase(id);
    } else {
        s.callbacks[id] = callback;
    }
    return 0;
}

uint32_t MavRunGlobalCfgCallback(uint32_t id, const void *data, uint32_t len)
{
    MavGlobalCfgCallback cb = nullptr;
    {
        Store &s = S();
        std::lock_guard<std::mutex> g(s.lock);
        auto it = s.callbacks.find(id);
        if (it != s.callbacks.end()) {
            cb = it->second;
        }
    }
    if (cb != nullptr) {
        cb(id, data, len);  // outside the lock: it may read or set items
    }
    return 0;
}

}
