// The network-detection layer: network and port tests, and the probing of
// candidate server addresses before a link connects. Results come back on
// the layer's own thread through the callbacks given with each request.
#ifndef MAV_NETTOOLS_H
#define MAV_NETTOOLS_H

#include <cstdint>
#include <string>
#include <vector>

#include "mav_commonlib.h"
#include "mav_http.h"

// Refused because the layer cannot run the request (not started, bad record).
constexpr uint32_t MAV_NET_DETECT_ERR_REFUSED = 1;

// Network and single-port result.
struct MavNetDetectResult {
    uint32_t num;
    uint32_t current_state;
    uint32_t total_state;
    uint32_t result;
    uint32_t average_delay;
    uint32_t max_delay;
    uint32_t min_delay;
    uint32_t discard;
    uint32_t is_proxy;
    uint32_t isReport;  // non-zero: the result is for the application
};
using MavNetDetectNotify = void (*)(const MavNetDetectResult *result);

uint32_t mav_net_detect(uint32_t sn, MavNetDetectNotify notify);
uint32_t mav_single_net_detect(uint32_t sn, const char *host, uint32_t port, uint32_t protocol,
                               MavNetDetectNotify notify);

// Any-port request: up to seven groups of up to four host and port pairs.
constexpr uint32_t MAV_ANY_PORT_MAX_GROUPS = 7;
constexpr uint32_t MAV_ANY_PORT_MAX_ITEMS = 4;

struct MavAnyPortItem {
    MavAddrIp addr;  // family 0 when the host did not resolve
    uint8_t reserved[108];
    uint16_t port;
    uint8_t protocol;
    uint8_t pad;
};

struct MavAnyPortGroup {
    uint32_t addrCount;
    uint32_t reserved;
    MavAnyPortItem items[MAV_ANY_PORT_MAX_ITEMS];
};

struct MavAnyPortRequest {
    uint32_t groupCount;
    uint32_t sn;
    uint32_t kind;
    uint32_t reserved;
    MavAnyPortGroup groups[MAV_ANY_PORT_MAX_GROUPS];
};

struct MavAnyPortResultGroup {
    uint32_t groupId;
    uint32_t reserved;
    uint32_t resultCount;
    uint32_t detectResult[MAV_ANY_PORT_MAX_ITEMS];
};

struct MavAnyPortResult {
    uint32_t num;
    uint32_t type;
    uint32_t groupCount;
    MavAnyPortResultGroup groups[MAV_ANY_PORT_MAX_GROUPS];
};
using MavAnyPortNotify = void (*)(const MavAnyPortResult *result);

uint32_t mav_any_port_detect(uint32_t sn, const MavAnyPortRequest *request, MavAnyPortNotify notify);

// The servers the network test measures against.
struct MavNetDetectSrv {
    std::string address;
    uint32_t type;
};
uint32_t mav_set_net_detect_srvs(const MavNetDetectSrv *list, uint32_t count);

// Pipeline probe: which candidate address of a site answers on its path.
struct PipelineDetectTarget {
    std::string addr;
    uint32_t port;
    uint32_t useSignalProxy;
    uint32_t isMain;
    std::string path;
    uint32_t kind;     // 0 own site, 2 another region
    uint32_t timeout;  // 20
};

// Posted to the worker as it stands: 324 bytes.
struct PipelineDetectResult {
    char sn[33];
    char serverUri[259];  // the address that answered; empty when none did
    uint32_t server_is_ok;
    uint8_t reserved[28];
};
static_assert(sizeof(PipelineDetectResult) == 324, "probe result layout");
using PipelineDetectNotify = void (*)(const PipelineDetectResult *result);

struct PipelineDetectRequest {
    uint32_t word0 = 3;
    uint32_t word1 = 5;
    uint32_t word2 = 2000;
    std::vector<PipelineDetectTarget> targets;
    PipelineDetectNotify callback = nullptr;
    std::string sn;
    HTTP_S_TLS_PARAM tls{};
    uint32_t word3 = 2;
};

// 0 when the probe was started; its result comes through request.callback.
// Every target is probed at once (an HTTPS GET on its path, verified with
// request.tls); the first target in order that answered 200 is reported.
// word2 is the time-out of one target in ms.
uint32_t mav_server_state_detect(const PipelineDetectRequest &request);

// Port tests: three connects per address, result 0 when one succeeded, else
// 1 refused, 2 timed out, 3 not resolved, 4 failed otherwise; delays in ms.
// The network test reports a progress result per detection server
// (isReport 0) and then the whole (isReport 1). A detection server is
// "host", "host:port" or "[v6]:port" (port 443 when none).

// Test seam: every time-out of the layer becomes ms (0 restores them).
void mav_nettools_set_timeout_for_test(uint32_t ms);

#endif
