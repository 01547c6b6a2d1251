// Shared pieces of the conference and attendee export tests: log capture,
// the observer of posted worker messages, and a tracking allocator.
#ifndef EXPORT_CONF_FIXTURE_H
#define EXPORT_CONF_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_dispatch.h"
#include "confctrl_msg_types.h"
#include "mav_confctrl.h"
#include "log_capture.h"
#include "mav_log.h"
#include "mav_os_adapter.h"

namespace conftest {

using LogLines = ::LogCapture;

// One message as the worker saw it. Deep reads the arrays the body points
// to while the message is still alive (on the worker).
struct Posted {
    uint32_t type = 0;
    uint32_t p1 = 0, p2 = 0, p3 = 0;
    std::vector<uint8_t> body;
    std::vector<const void *> arrays;  // pointers found in the body
    std::vector<std::string> deep;     // their contents
};

using DeepReader = void (*)(Posted *m, const void *body, uint32_t len);

// Records every worker message; a marker message (CLEAN_TOKEN) closes a
// sequence, so "posted nothing" is checked without waiting on time.
class Observed {
public:
    explicit Observed(DeepReader reader) : reader_(reader) { CONFCTRL_DispatchSetObserver(&Observed::Observe, this); }
    ~Observed() { CONFCTRL_DispatchSetObserver(nullptr, nullptr); }

    // Everything posted since the last call, up to a marker it posts now.
    std::vector<Posted> Drain()
    {
        EXPECT_EQ(0u, mav_confctrl_clean_token());
        std::unique_lock<std::mutex> lock(mu_);
        bool got = cv_.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const auto &m : msgs_) {
                if (m.type == SOLVANE_E_MSG_TYPE_CLEAN_TOKEN) {
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(got) << "marker never reached the worker";
        std::vector<Posted> out;
        std::vector<Posted> rest;
        bool afterMarker = false;
        for (auto &m : msgs_) {
            if (!afterMarker && m.type == SOLVANE_E_MSG_TYPE_CLEAN_TOKEN) {
                afterMarker = true;
                continue;
            }
            (afterMarker ? rest : out).push_back(std::move(m));
        }
        msgs_ = std::move(rest);
        return out;
    }

private:
    static void Observe(uint32_t type, uint32_t p1, uint32_t p2, uint32_t p3, const void *body, uint32_t len,
                        void *user)
    {
        if (type == SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE) {
            return;  // the synchronous handle request of an export, not its post
        }
        auto *self = static_cast<Observed *>(user);
        Posted m;
        m.type = type;
        m.p1 = p1;
        m.p2 = p2;
        m.p3 = p3;
        if (body != nullptr) {
            m.body.assign(static_cast<const uint8_t *>(body), static_cast<const uint8_t *>(body) + len);
            if (self->reader_ != nullptr) {
                self->reader_(&m, body, len);
            }
        }
        std::lock_guard<std::mutex> lock(self->mu_);
        self->msgs_.push_back(std::move(m));
        self->cv_.notify_all();
    }
    DeepReader reader_;
    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<Posted> msgs_;
};

template <typename T>
T BodyAs(const Posted &m)
{
    T v;
    std::memset(&v, 0, sizeof(v));
    EXPECT_EQ(sizeof(T), m.body.size());
    if (m.body.size() >= sizeof(T)) {
        std::memcpy(&v, m.body.data(), sizeof(T));
    }
    return v;
}

// Counts the adapter's allocations and frees while installed: every block
// must be freed exactly once.
class MemTracker {
public:
    MemTracker() { DRAV_MemSetTestHooks(&MemTracker::OnAlloc, &MemTracker::OnFree, this); }
    ~MemTracker() { DRAV_MemSetTestHooks(nullptr, nullptr, nullptr); }
    size_t Live() const
    {
        std::lock_guard<std::mutex> lock(mu_);
        size_t n = 0;
        for (const auto &b : blocks_) {
            n += b.second.allocated && b.second.frees == 0 ? 1 : 0;
        }
        return n;
    }
    int FreesOf(const void *p) const
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = blocks_.find(p);
        return it == blocks_.end() ? 0 : it->second.frees;
    }
    bool AnyDoubleFree() const
    {
        std::lock_guard<std::mutex> lock(mu_);
        for (const auto &b : blocks_) {
            if (b.second.frees > 1) {
                return true;
            }
        }
        return false;
    }

private:
    struct Block {
        bool allocated = false;
        int frees = 0;
    };
    static void OnAlloc(void *p, size_t, void *user)
    {
        auto *self = static_cast<MemTracker *>(user);
        std::lock_guard<std::mutex> lock(self->mu_);
        self->blocks_[p] = Block{true, 0};
    }
    static void OnFree(void *p, void *user)
    {
        auto *self = static_cast<MemTracker *>(user);
        std::lock_guard<std::mutex> lock(self->mu_);
        self->blocks_[p].frees++;
    }
    mutable std::mutex mu_;
    std::map<const void *, Block> blocks_;
};

inline uint32_t NoopNotify(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return 0; }

// Brings the module up once for a suite.
inline void ModuleUp()
{
    ASSERT_EQ(0, mav_confctrl_init());
    ASSERT_EQ(0, mav_confctrl_register_process_notifiy(&NoopNotify));
}

inline void ModuleDown() { mav_confctrl_uninit(); }

}  // namespace conftest

#endif
