// A closure run on the worker thread, for tests that read or change what the
// worker owns: a message type without a row of its own gets one in the
// test's table, whose handler calls the closure the body points to.
#ifndef CONFCTRL_WORKER_CLOSURE_H
#define CONFCTRL_WORKER_CLOSURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>

#include "confctrl_dispatch_table.h"
#include "confctrl_msg.h"

namespace worker_closure {

constexpr uint32_t kRunMsg = 24;

inline uint32_t RunHandler(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    std::function<void()> *fn = nullptr;
    std::memcpy(&fn, body, sizeof(fn));
    (*fn)();
    return 0;
}

// The row that a test table needs for RunOnWorker.
inline ConfCtrlMsgMapEntry RunRow()
{
    ConfCtrlMsgMapEntry run{};
    run.msgType = kRunMsg;
    run.name = "RUN";
    run.handler = &RunHandler;
    return run;
}

// Runs fn on the worker and waits for it to return.
inline void RunOnWorker(std::function<void()> fn, std::chrono::milliseconds wait)
{
    std::promise<void> done;
    std::function<void()> wrapped = [&] {
        fn();
        done.set_value();
    };
    std::function<void()> *p = &wrapped;
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(kRunMsg, 0, 0, 0, &p, sizeof(p)));
    ASSERT_EQ(std::future_status::ready, done.get_future().wait_for(wait));
}

}  // namespace worker_closure

#endif
