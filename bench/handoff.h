// A bare hand-off between threads, the floor the module's own hand-offs are
// read against: a mailbox one thread puts a number in and another waits for,
// on a mutex and a condition variable, as the message bus does.
#ifndef CONFCTRL_BENCH_HANDOFF_H
#define CONFCTRL_BENCH_HANDOFF_H

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace bench_handoff {

struct Mailbox {
    std::mutex m;
    std::condition_variable cv;
    uint64_t value = 0;
    bool stop = false;

    void Give(uint64_t v)
    {
        std::lock_guard<std::mutex> g(m);
        value = v;
        cv.notify_all();
    }
    // False once stopped.
    bool Take(uint64_t want)
    {
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return stop || value == want; });
        return !stop;
    }
    void Stop()
    {
        std::lock_guard<std::mutex> g(m);
        stop = true;
        cv.notify_all();
    }
};

}  // namespace bench_handoff

#endif
