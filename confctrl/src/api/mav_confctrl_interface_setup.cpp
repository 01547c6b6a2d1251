// Exports of module set-up, shut-down, the event callback and the direct
// queries answered without the worker.
#include <atomic>

#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_event_release.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_probe.h"
#include "confctrl_setup.h"
#include "confctrl_wiring.h"
#include "mav_confctrl.h"
#include "mav_http.h"

#ifndef CONFCTRL_VERSION_TEXT
#define CONFCTRL_VERSION_TEXT "dev"
#endif

namespace {

constexpr uint32_t kRegionNameSize = 64;
constexpr uint32_t kErrOther = 414100006;

std::atomic<uint32_t> g_moduleInit{0};

// An error from another layer, as a module code.
int32_t AsModuleCode(int32_t ret)
{
    return (ret >= 414100000 && ret <= 414100099) ? ret : static_cast<int32_t>(kErrOther);
}


}  // namespace


extern "C" {

CONFCTRL_API int32_t mav_confctrl_init(void)
{
    if (g_moduleInit.load(std::memory_order_acquire) != 0) {
        return 0;
    }
    CC_LOG(MAV_LOG_INFO, "confctrl module build at %s, %s", __DATE__, __TIME__);
    CC_LOG(MAV_LOG_INFO, "build at version: %s", CONFCTRL_VERSION_TEXT);
    // Every hook and registration, before the worker can touch a record.
    CONFCTRL_WireModule();
    if (CONFCTRL_MSG_Init() != 0) {
        // Without the worker queue every request would fail: say so now.
        // CONFCTRL_MSG_Init has undone its own steps; a queue of that name
        // that runs already is not ours to close.
        CC_ERR("CONFCTRL_MSG_Init failed");
        return static_cast<int32_t>(CONFCTRL_ERR_NOT_INIT);
    }
    int32_t ret = mav_http_init();
    if (ret != 0) {
        CC_ERR("HTTPAdapt_Init failed lRet:%d", ret);
        CONFCTRL_MSG_UnInit();
        return AsModuleCode(ret);
    }
    g_moduleInit.store(1, std::memory_order_release);
    return 0;
}

CONFCTRL_API int32_t mav_confctrl_uninit(void)
{
    CC_LOG(MAV_LOG_INFO, "confctrl module uninit");
    bool wasInit = g_moduleInit.load(std::memory_order_acquire) != 0;
    if (wasInit) {
        // The reachability probe's timer sends requests of its own: it stops
        // before the HTTP layer goes, and again after it, in case an answer
        // that was still running scheduled it anew.
        ConfCtrl_StopHeartBeatTimer();
        mav_http_uninit();
        ConfCtrl_StopHeartBeatTimer();
    }
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET, 1, 1, 0, nullptr, 0);
    CC_LOG(MAV_LOG_INFO, "SOLVANE_E_MSG_TYPE_UNINIT_WEBSOCKET begin");
    (void)solvane_SynSend(SOLVANE_E_MSG_TYPE_UNINIT_WEBSOCKET, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr);
    CC_LOG(MAV_LOG_INFO, "SOLVANE_E_MSG_TYPE_UNINIT_WEBSOCKET end ");
    CONFCTRL_MSG_UnInit();
    // Cleared so that a later mav_confctrl_init sets the module up again.
    g_moduleInit.store(0, std::memory_order_release);
    CC_LOG(MAV_LOG_INFO, "confctrl module uninit end");
    return 0;
}

CONFCTRL_API int32_t mav_confctrl_register_process_notifiy(ConfCtrlNotifyCallback callback)
{
    if (callback == nullptr) {
        CC_ERR("%s:[null]", "callback_process_notify");
        return static_cast<int32_t>(CONFCTRL_ERR_PARAM);
    }
    CC_LOG(MAV_LOG_INFO, "%s", "callback_process_notify");
    return CONFCTRL_MSG_RegisterNotifyProc(callback);
}

CONFCTRL_API uint32_t mav_confctrl_log_config(uint32_t logLevel, uint32_t maxSizeKb, uint32_t fileCount,
                                              const char *pcLogPath)
{
    (void)logLevel;
    (void)maxSizeKb;
    (void)fileCount;
    if (pcLogPath == nullptr) {
        CC_ERR("%s:[null]", "pcLogPath");
        return CONFCTRL_ERR_PARAM;
    }
    CC_LOG(MAV_LOG_INFO, "%s", "pcLogPath");
    return 0;
}

CONFCTRL_API uint32_t mav_confctrl_set_log_params(void) { return 0; }

CONFCTRL_API int32_t mav_confctrl_get_confctrl_status(void) { return CONFCTRL_QueryLinkStatus(0); }

CONFCTRL_API int32_t mav_confctrl_get_link_status(uint32_t which) { return CONFCTRL_QueryLinkStatus(which != 0 ? 1 : 0); }

CONFCTRL_API uint32_t mav_confctrl_get_region_name(char *regionName)
{
    if (regionName == nullptr) {
        CC_ERR("%s:[null]", "regionName");
        return CONFCTRL_ERR_PARAM;
    }
    return CONFCTRL_QueryRegionName(regionName, kRegionNameSize);
}

CONFCTRL_API uint32_t mav_confctrl_switch_region_name(const char *regionName)
{
    if (regionName == nullptr) {
        CC_ERR("%s:[null]", "regionName");
        return CONFCTRL_ERR_PARAM;
    }
    return CONFCTRL_QuerySwitchRegion(regionName);
}

CONFCTRL_API uint32_t mav_confctrl_is_allow_rename(void) { return CONFCTRL_GetAllowRename(); }

CONFCTRL_API uint32_t mav_confctrl_watch_svc_attendees(uint32_t confHandle, const void *watchInfo)
{
    (void)confHandle;
    if (watchInfo == nullptr) {
        CC_ERR("%s:[null]", "watch_svc_attendees_info");
        return CONFCTRL_ERR_PARAM;
    }
    CC_LOG(MAV_LOG_INFO, "%s", "watch_svc_attendees_info");
    return 0;
}

CONFCTRL_API void mav_confctrl_free_msg_inner_mem(uint32_t eventId, void *body)
{
    if (body == nullptr) {
        return;
    }
    // The body being delivered holds only what was posted; a copy of the
    // application's own is a whole record.
    CONFCTRL_MSG_FreeEvtInnerMem(eventId, body, CONFCTRL_MSG_DeliveredBodyLen(body));
}

CONFCTRL_API uint32_t mav_confctrl_conf_operate_timeout(void)
{
    return CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT, 0, 0, 0, nullptr, 0);
}

}
