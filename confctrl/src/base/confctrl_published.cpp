/*
 * Keeps two pieces of process-wide state: an atomic handle, and a map from block address to holder
 * count under one mutex. A block enters the map with count 1, gains holders through
 * ConfCtrlSharedHold, loses them through ConfCtrlSharedDrop, and leaves the map before its memory
 * is freed. The count lives outside the block, so a pointer can be looked up without reading the
 * memory it names.
 */
#include "confctrl_published.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"

namespace {
std::atomic<uint32_t> g_publishedConfHandle{0};

// Holders by block. A few look-ups per publication: a lock is cheap here.
struct SharedBlocks {
    std::mutex mu;
    std::unordered_map<const void *, uint32_t> holders;
};

SharedBlocks &Shared()
{
    // Never destroyed: a body may be released while the process exits.
    static SharedBlocks *blocks = new SharedBlocks;
    return *blocks;
}
}  // namespace

uint32_t ConfCtrlPublishedConfHandle(void)
{
    return g_publishedConfHandle.load(std::memory_order_acquire);
}

void ConfCtrlPublishConfHandle(uint32_t handle)
{
    // Release here pairs with the acquire in the reader: a thread that sees this handle also sees
    // what the worker wrote before publishing it.
    g_publishedConfHandle.store(handle, std::memory_order_release);
}

bool ConfCtrlIsPublishedConfHandle(uint32_t handle)
{
    // 0 is also the published value while no record is in use, so without the first test a handle
    // of 0 would match then.
    return handle != 0 && handle == ConfCtrlPublishedConfHandle();
}

namespace {
void *Registered(void *block)
{
    if (block == nullptr) {
        return nullptr;
    }
    SharedBlocks &s = Shared();
    // The insertion can throw when the map cannot allocate. The block is then freed here, so a
    // caller gets either a registered block or null.
    try {
        std::lock_guard<std::mutex> lock(s.mu);
        s.holders[block] = 1;
    } catch (...) {
        DRAV_MemFreeD(block);
        return nullptr;
    }
    return block;
}
}  // namespace

void *ConfCtrlSharedNew(size_t bytes)
{
    return Registered(DRAV_MemMallocD(bytes));
}

void *ConfCtrlSharedCopy(const void *src, size_t liveBytes, size_t bytes)
{
    if (src == nullptr || liveBytes > bytes) {
        return nullptr;
    }
    // Written whole at once: no zero-fill first.
    auto *block = static_cast<unsigned char *>(DRAV_MemMallocNoZeroD(bytes));
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, src, liveBytes);
    // With 300 live bytes in a block of 1000, the last 700 are zeroed; equal sizes leave nothing
    // to zero.
    std::memset(block + liveBytes, 0, bytes - liveBytes);
    return Registered(block);
}

bool ConfCtrlSharedKnown(const void *block)
{
    SharedBlocks &s = Shared();
    std::lock_guard<std::mutex> lock(s.mu);
    return block != nullptr && s.holders.count(block) != 0;
}

bool ConfCtrlSharedHold(const void *block)
{
    SharedBlocks &s = Shared();
    std::lock_guard<std::mutex> lock(s.mu);
    auto it = block != nullptr ? s.holders.find(block) : s.holders.end();
    if (it == s.holders.end()) {
        return false;
    }
    // Look-up and increment happen under one lock, so a drop on another thread cannot take the
    // count to 0 in between.
    it->second++;
    return true;
}

bool ConfCtrlSharedAlone(const void *block)
{
    SharedBlocks &s = Shared();
    std::lock_guard<std::mutex> lock(s.mu);
    auto it = block != nullptr ? s.holders.find(block) : s.holders.end();
    return it == s.holders.end() || it->second <= 1;
}

void ConfCtrlSharedDrop(void *block, size_t liveBytes)
{
    if (block == nullptr) {
        return;
    }
    SharedBlocks &s = Shared();
    {
        std::lock_guard<std::mutex> lock(s.mu);
        auto it = s.holders.find(block);
        if (it != s.holders.end()) {
            // A maker and two bodies make a count of 3: the first two drops leave 2 and 1 and
            // return here, the third reaches 0 and goes on to wipe and free.
            if (--it->second != 0) {
                return;
            }
            // The entry must go before the memory does: once freed, the same address may be handed
            // out and registered again, and a late erase would remove the new block's entry.
            s.holders.erase(it);
        }
    }
    // The last holder: nobody else reads the block any more.
    solvane_WipeBytes(block, liveBytes);
    DRAV_MemFreeD(block);
}
