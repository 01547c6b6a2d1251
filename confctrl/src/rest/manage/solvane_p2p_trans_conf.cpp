/*
 * Binds a call's id to an existing conference record and creates a conference under that record's
 * handle. The worker handler copies the create record out of the message and, when the transfer
 * fails, destroys the conference record.
 */
#include "solvane_p2p_trans_conf.h"

#include <cstring>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "solvane_conf_basic.h"
#include "solvane_simple_conf.h"

uint32_t solvane_P2PTransToConf(uint32_t callId, uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *record)
{
    ConfBasic *conf = solvane_GetConfBasicByHandle(handle);
    if (conf == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CC_INFO("uiCallid:%u uiHandle:%u", callId, handle);
    // Set before the creation starts and not taken back if it fails.
    conf->callId = callId;
    // The module creates conferences on the control link only.
    uint32_t ret = solvane_CreateSimpleConf(handle, record);
    if (ret != 0) {
        CC_ERR("solvane_CreateConfImpl failed uiRet:%u", ret);
    }
    return ret;
}

uint32_t ProcP2PTransToConf(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_CREATE_CONF_PARAM)) {
        CC_ERR("body is null");
        return CONFCTRL_ERR_PARAM;
    }
    CONFCTRL_S_CREATE_CONF_PARAM req;
    std::memcpy(&req, body, sizeof(req));
    uint32_t ret = solvane_P2PTransToConf(p1, p2, &req);
    // The cleanup is done here and not in solvane_P2PTransToConf, so a direct caller has to end
    // the record itself. A short body returns earlier and leaves the record alone.
    if (ret != 0) {
        (void)solvane_DestoryConfBasic(p2);
    }
    return ret;
}
