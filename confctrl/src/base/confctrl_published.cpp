#include "confctrl_published.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_publishedConfHandle{0};
}

uint32_t ConfCtrlPublishedConfHandle(void)
{
    return g_publishedConfHandle.load(std::memory_order_acquire);
}

void ConfCtrlPublishConfHandle(uint32_t handle)
{
    g_publishedConfHandle.store(handle, std::memory_order_release);
}

bool ConfCtrlIsPublishedConfHandle(uint32_t handle)
{
    return handle != 0 && handle == ConfCtrlPublishedConfHandle();
}
