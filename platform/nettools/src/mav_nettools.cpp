// The layer refuses every request until its probes are built: callers take
// their fall-back (a direct connection, no event).
#include "mav_nettools.h"

uint32_t mav_net_detect(uint32_t, MavNetDetectNotify) { return MAV_NET_DETECT_ERR_REFUSED; }

uint32_t mav_single_net_detect(uint32_t, const char *, uint32_t, uint32_t, MavNetDetectNotify)
{
    return MAV_NET_DETECT_ERR_REFUSED;
}

uint32_t mav_any_port_detect(uint32_t, const MavAnyPortRequest *, MavAnyPortNotify)
{
    return MAV_NET_DETECT_ERR_REFUSED;
}

uint32_t mav_set_net_detect_srvs(const MavNetDetectSrv *, uint32_t) { return MAV_NET_DETECT_ERR_REFUSED; }

uint32_t mav_server_state_detect(const PipelineDetectRequest &) { return MAV_NET_DETECT_ERR_REFUSED; }
