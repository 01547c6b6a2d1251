// A console client of the module: starts it, registers for events, shows what
// it reports, and shuts it down.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "mav_confctrl.h"

namespace {

std::mutex g_lock;
std::condition_variable g_cv;
bool g_sawTimeoutEvent = false;

const char *EventName(uint32_t id)
{
    switch (id) {
        case CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT: return "CONF_OPERATE_TIMEOUT";
        case CONFCTRL_E_EVT_END: return "END";
        default: return "?";
    }
}

uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    std::printf("event %u %s: param1=%u param2=%u body=%s length=%u\n", id, EventName(id), p1, p2,
                body != nullptr ? "yes" : "none", len);
    std::fflush(stdout);
    if (id == CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT) {
        std::lock_guard<std::mutex> g(g_lock);
        g_sawTimeoutEvent = true;
        g_cv.notify_all();
    }
    return 0;
}

}  // namespace

int main()
{
    int32_t ret = mav_confctrl_init();
    std::printf("mav_confctrl_init: %d\n", ret);
    if (ret != 0) {
        return 1;
    }
    ret = mav_confctrl_register_process_notifiy(OnEvent);
    std::printf("mav_confctrl_register_process_notifiy: %d\n", ret);
    std::printf("control link status %d, management link status %d, rename allowed %u\n",
                mav_confctrl_get_confctrl_status(), mav_confctrl_get_link_status(1), mav_confctrl_is_allow_rename());

    // An event of our own asking, to see the callback work.
    std::printf("mav_confctrl_conf_operate_timeout: %u\n", mav_confctrl_conf_operate_timeout());
    {
        std::unique_lock<std::mutex> g(g_lock);
        g_cv.wait_for(g, std::chrono::seconds(5), [] { return g_sawTimeoutEvent; });
    }

    ret = mav_confctrl_uninit();
    std::printf("mav_confctrl_uninit: %d\n", ret);
    return g_sawTimeoutEvent && ret == 0 ? 0 : 1;
}
