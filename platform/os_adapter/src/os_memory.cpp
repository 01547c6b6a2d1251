/*
 * Puts the C runtime's allocator behind the adapter's names and lets tests watch or refuse
 * allocations. Allocations run through Allocate, which asks the failure hook first and reports a
 * success last; frees run through Release, which reports the block before it goes. Each hook set
 * is published through one atomic pointer, null while none is set, so the calls take no lock of
 * their own.
 */
#include "mav_os_adapter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <openssl/crypto.h>

namespace {

// One record, swapped whole, so a hook never runs with another hook's user.
struct MemHooks {
    DravMemAllocHook onAlloc;
    DravMemFreeHook onFree;
    void *user;
};

std::atomic<const MemHooks *> g_hooks{nullptr};

struct FailHook {
    DravMemFailHook fail;
    void *user;
};
std::atomic<const FailHook *> g_failHook{nullptr};

bool Refused(size_t size)
{
    const FailHook *f = g_failHook.load(std::memory_order_acquire);
    return f != nullptr && f->fail(size, f->user) != 0;
}

void *Allocate(size_t size, bool zeroed, bool seen = true)
{
    if (Refused(size)) {
        return nullptr;
    }
    // malloc(0) may return null, which callers would take for a failure, so one byte is allocated.
    // The hooks still see the size that was asked for.
    const size_t n = size == 0 ? 1 : size;
    void *p = zeroed ? std::calloc(1, n) : std::malloc(n);
    if (!seen) {
        return p;
    }
    const MemHooks *h = g_hooks.load(std::memory_order_acquire);
    if (p != nullptr && h != nullptr && h->onAlloc != nullptr) {
        h->onAlloc(p, size, h->user);
    }
    return p;
}

void Release(void *p)
{
    if (p == nullptr) {
        return;
    }
    const MemHooks *h = g_hooks.load(std::memory_order_acquire);
    if (h != nullptr && h->onFree != nullptr) {
        // Called while the block still exists, so the hook may look into it.
        h->onFree(p, h->user);
    }
    std::free(p);
}

}  // namespace

extern "C" {

void *DRAV_MemMallocS(size_t size) { return Allocate(size, true); }

void *DRAV_MemMallocD(size_t size) { return Allocate(size, true); }

void *DRAV_MemMallocNoZeroD(size_t size) { return Allocate(size, false); }

void *DRAV_MemMallocHandedOn(size_t size) { return Allocate(size, true, false); }

int DRAV_MemTestRefuses(size_t size) { return Refused(size) ? 1 : 0; }

void DRAV_MemFreeD(void *ptr) { Release(ptr); }

void DRAV_MemFreeSetNullD(void **pptr)
{
    if (pptr == nullptr || *pptr == nullptr) {
        return;
    }
    Release(*pptr);
    *pptr = nullptr;
}

void DRAV_MemFreeSecure(void *ptr, size_t size)
{
    if (ptr == nullptr) {
        return;
    }
    // OPENSSL_cleanse is not optimised away as a memset before a free can be. It comes before
    // Release, so the free hook already sees wiped bytes.
    OPENSSL_cleanse(ptr, size);
    Release(ptr);
}

void DRAV_MemSetTestHooks(DravMemAllocHook onAlloc, DravMemFreeHook onFree, void *user)
{
    // Records rotate through a small static ring rather than being freed: a
    // thread may still be running a hook from the previous one.
    static MemHooks ring[16];
    static std::atomic<unsigned> next{0};
    const MemHooks *rec = nullptr;
    if (onAlloc != nullptr || onFree != nullptr) {
        MemHooks *slot = &ring[next.fetch_add(1) % 16];
        slot->onAlloc = onAlloc;
        slot->onFree = onFree;
        slot->user = user;
        rec = slot;
    }
    // Stored only after the record is filled; the release order pairs with the acquire loads in
    // Allocate and Release.
    g_hooks.store(rec, std::memory_order_release);
}

void DRAV_MemSetTestFailHook(DravMemFailHook fail, void *user)
{
    // As for the other hooks: records rotate, a running check keeps its own.
    static FailHook ring[16];
    static std::atomic<unsigned> next{0};
    const FailHook *rec = nullptr;
    if (fail != nullptr) {
        FailHook *slot = &ring[next.fetch_add(1) % 16];
        slot->fail = fail;
        slot->user = user;
        rec = slot;
    }
    g_failHook.store(rec, std::memory_order_release);
}

}
