// Module state behind the set-up exports that other areas write or install.
#include "confctrl_setup.h"

#include <atomic>

#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"

namespace {

constexpr uint32_t kNoControlLink = 1;

std::atomic<uint32_t> g_allowRename{1};

// The link area installs the real answers; until it does, the links have
// never been started.
std::atomic<int32_t (*)(uint32_t)> g_qStatus{nullptr};
std::atomic<uint32_t (*)(char *, uint32_t)> g_qRegion{nullptr};
std::atomic<uint32_t (*)(const char *)> g_qSwitch{nullptr};

}  // namespace

uint32_t CONFCTRL_GetAllowRename(void) { return g_allowRename.load(std::memory_order_relaxed); }

int32_t CONFCTRL_QueryLinkStatus(uint32_t which)
{
    auto fn = g_qStatus.load(std::memory_order_acquire);
    return fn != nullptr ? fn(which) : CONFCTRL_LINK_STATUS_INITIAL;
}

uint32_t CONFCTRL_QueryRegionName(char *out, uint32_t outSize)
{
    auto fn = g_qRegion.load(std::memory_order_acquire);
    if (fn != nullptr) {
        return fn(out, outSize);
    }
    errno_t r = strcpy_s(out, outSize, "");
    if (r != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(r));
        return CONFCTRL_ERR_SECURE_FUNC;
    }
    return CONFCTRL_OK;
}

uint32_t CONFCTRL_QuerySwitchRegion(const char *name)
{
    auto fn = g_qSwitch.load(std::memory_order_acquire);
    // A link never created, or destroyed, has no region to leave.
    if (fn == nullptr || CONFCTRL_QueryLinkStatus(0) == CONFCTRL_LINK_STATUS_INITIAL) {
        CC_ERR("no control link, region not switched");
        return kNoControlLink;
    }
    return fn(name);
}

void CONFCTRL_SetAllowRename(uint32_t allow) { g_allowRename.store(allow, std::memory_order_relaxed); }

void CONFCTRL_SetLinkQueries(const ConfCtrlLinkQueries *queries)
{
    g_qStatus.store(queries != nullptr ? queries->getLinkStatus : nullptr, std::memory_order_release);
    g_qRegion.store(queries != nullptr ? queries->getRegionName : nullptr, std::memory_order_release);
    g_qSwitch.store(queries != nullptr ? queries->switchRegion : nullptr, std::memory_order_release);
}
