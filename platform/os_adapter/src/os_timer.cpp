// Relative timers: one thread, a min-heap of due times, callbacks on that
// thread. A timer's generation changes at every start and stop, so a heap
// entry of an earlier arming is skipped when it comes due.
#include "mav_os_adapter.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
    DravRelTimerCallback callback = nullptr;
    uint32_t mode = DRAV_TIMER_ONCE;
    std::string name;
    uint32_t periodMs = 0;
    uintptr_t param = 0;
    uint64_t generation = 0;
    bool armed = false;
};

struct Due {
    Clock::time_point when;
    uint32_t id;
    uint64_t generation;
    bool operator>(const Due &o) const { return when > o.when; }
};

struct TimerService {
    std::mutex lock;
    std::condition_variable wake;      // the timer thread
    std::condition_variable finished;  // stoppers waiting for a callback
    std::unordered_map<uint32_t, Timer> timers;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> heap;
    uint32_t nextId = 1;
    uint32_t runningId = 0;  // the timer whose callback runs now
    std::thread::id threadId;
    bool started = false;

    bool EnsureThread()
    {
        if (started) {
            return true;
        }
        try {
            std::thread t([this] { Run(); });
            threadId = t.get_id();
            t.detach();  // lives for the process, like the timers it serves
        } catch (...) {
            return false;
        }
        started = true;
        return true;
    }

    void Run()
    {
        std::unique_lock<std::mutex> g(lock);
        for (;;) {
            if (heap.empty()) {
                wake.wait(g);
                continue;
            }
            Due top = heap.top();
            if (Clock::now() < top.when) {
                wake.wait_until(g, top.when);
                continue;
            }
            heap.pop();
            auto it = timers.find(top.id);
            if (it == timers.end() || !it->second.armed || it->second.generation != top.generation) {
                continue;  // stopped, freed or re-armed since
            }
            Timer &t = it->second;
            DravRelTimerCallback cb = t.callback;
            uintptr_t param = t.param;
            if (t.mode == DRAV_TIMER_PERIODIC) {
                // From the planned time, so the period does not drift; a
                // timer far behind starts again from now.
                Clock::time_point next = top.when + std::chrono::milliseconds(t.periodMs);
                Clock::time_point now = Clock::now();
                heap.push({next > now ? next : now + std::chrono::milliseconds(t.periodMs), top.id, t.generation});
            } else {
                t.armed = false;
            }
            runningId = top.id;
            g.unlock();
            cb(param);
            g.lock();
            runningId = 0;
            finished.notify_all();
        }
    }

    // With the lock held: wait until the timer's callback is not running,
    // except on the timer thread itself (a callback stopping its own timer).
    void WaitIdle(std::unique_lock<std::mutex> &g, uint32_t id)
    {
        if (std::this_thread::get_id() == threadId) {
            return;
        }
        finished.wait(g, [&] { return runningId != id; });
    }
};

TimerService &Service()
{
    static TimerService *s = new TimerService;  // the detached thread uses it until exit
    return *s;
}

}  // namespace

extern "C" {

uint32_t DRAV_CreateRelTimerM(DravRelTimerCallback callback, uint32_t mode, const char *name)
{
    if (callback == nullptr || (mode != DRAV_TIMER_PERIODIC && mode != DRAV_TIMER_ONCE)) {
        return 0;
    }
    TimerService &s = Service();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.EnsureThread()) {
        return 0;
    }
    uint32_t id = s.nextId++;
    if (s.nextId == 0) {
        s.nextId = 1;
    }
    Timer &t = s.timers[id];
    t.callback = callback;
    t.mode = mode;
    t.name = name != nullptr ? name : "";
    return id;
}

uint32_t DRAV_StartRelTimer(uint32_t timerId, uint32_t ms, uintptr_t param)
{
    TimerService &s = Service();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.timers.find(timerId);
    if (it == s.timers.end()) {
        return DRAV_TIMER_ERR_PARAM;
    }
    Timer &t = it->second;
    if (t.mode == DRAV_TIMER_PERIODIC && ms < DRAV_TIMER_MIN_PERIOD_MS) {
        ms = DRAV_TIMER_MIN_PERIOD_MS;
    }
    t.periodMs = ms;
    t.param = param;
    t.armed = true;
    ++t.generation;
    s.heap.push({Clock::now() + std::chrono::milliseconds(ms), timerId, t.generation});
    s.wake.notify_one();
    return DRAV_TIMER_OK;
}

uint32_t DRAV_StopRelTimer_Safe(uint32_t timerId)
{
    TimerService &s = Service();
    std::unique_lock<std::mutex> g(s.lock);
    auto it = s.timers.find(timerId);
    if (it == s.timers.end()) {
        return DRAV_TIMER_ERR_PARAM;
    }
    it->second.armed = false;
    ++it->second.generation;
    s.WaitIdle(g, timerId);
    return DRAV_TIMER_OK;
}

uint32_t DRAV_FreeRelTimer(uint32_t timerId)
{
    TimerService &s = Service();
    std::unique_lock<std::mutex> g(s.lock);
    auto it = s.timers.find(timerId);
    if (it == s.timers.end()) {
        return DRAV_TIMER_ERR_PARAM;
    }
    it->second.armed = false;
    ++it->second.generation;
    s.WaitIdle(g, timerId);
    s.timers.erase(timerId);  // stale heap entries find no timer and are skipped
    return DRAV_TIMER_OK;
}

}
