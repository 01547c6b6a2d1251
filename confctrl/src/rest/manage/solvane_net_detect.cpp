/*
 * Starts network, port and management-site probes and turns their outcomes into application
 * events. The worker handlers pass the message's record to a start function, which bounds its
 * counts and hands the work to the detection layer with a callback, or sends an asynchronous HTTP
 * GET. The callbacks run later, copy what they are given into an event record and post it. A start
 * function's return value therefore speaks of the start and not of the probe's outcome.
 */
#include "solvane_net_detect.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <safeclib/safe_str_lib.h>

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "confctrl_msg.h"
#include "mav_cfg.h"
#include "mav_commonlib.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_helper.h"
#include "solvane_settings_terminal.h"

namespace {

constexpr uint32_t kAnyPortKind = 2;

// Common end of the whole-network and single-port tests, which differ only in the event id they
// pass. A null result is logged and posts nothing.
void PostNetResult(uint32_t eventId, const MavNetDetectResult *r)
{
    if (r == nullptr) {
        CC_ERR("the pointer is null!");
        return;
    }
    CC_INFO("num=%d,total_state=%d,current_state=%d,average_delay=%d,max_delay=%d,min_delay=%d,is_proxy=%d,"
            "result=%d,discard=%d",
            r->num, r->total_state, r->current_state, r->average_delay, r->max_delay, r->min_delay, r->is_proxy,
            r->result, r->discard);
    // A result with isReport at 0 reaches the log but not the application.
    if (r->isReport == 0) {
        return;
    }
    // The braces fill the event record by position, so this order has to follow the struct's
    // declaration. It is not the order of the log line above: current_state comes before
    // total_state here. is_proxy and isReport are not passed on.
    CONFCTRL_S_NET_DETECT_RESULT body{r->num,       r->current_state, r->total_state, r->result,
                                      r->average_delay, r->max_delay, r->min_delay,   r->discard};
    (void)CONFCTRL_MSG_PostEvent(eventId, r->num, 0, 0, &body, sizeof(body));
}

// Common end of the management-site probe, used by the failed send and by the HTTP callback. The
// failure paths pass isFault as 0, so a receiver has to read result first: isFault tells something
// only when result is 0.
void PostMngDetect(uint32_t result, uint32_t isFault, const char *requestId)
{
    CONFCTRL_S_CONF_MNG_DETECT_RESULT body{};
    body.result = result;
    body.isFault = isFault;
    // An id that does not fit leaves an empty requestId, and the event still goes out: the outcome
    // matters more than its label.
    if (requestId != nullptr && strcpy_s(body.requestId, sizeof(body.requestId), requestId) != 0) {
        body.requestId[0] = '\0';
        CC_ERR("secure func return err:%d", 1);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_MNG_DETECT_RESULT, 0, 0, 0, &body, sizeof(body));
}

// HTTP callback of the site probe. Each of its three ends posts one event and then releases the
// handle, so a new early return has to do both. The trace is read from the handle first, while the
// handle is still held.
void solvane_ConfMngDetectNotify(uint32_t handle, uint32_t transport, const HTTP_S_RESPONSE *rsp, void *)
{
    CC_INFO("eHttpRet:%d", static_cast<int>(transport));
    HTTP_S_TRACE_INFO trace{};
    (void)HTTPAPI_GetTraceInfo(handle, &trace);
    // The last bytes are forced to zero because both fields are used as C strings below, and the
    // result of the trace call is not looked at.
    trace.requestId[sizeof(trace.requestId) - 1] = '\0';
    trace.url[sizeof(trace.url) - 1] = '\0';
    // Stands before the null check so that a transport failure without a response is handled here
    // too.
    solvane_HandleNetworkProxyError(transport, trace.url);
    if (rsp == nullptr) {
        IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, "HTTP", MAV_LOG_INFO,
                                      "[resp][handle:%d]pstHttpRsp is null. status = %d.", static_cast<int>(handle),
                                      static_cast<int>(transport));
        PostMngDetect(CONFCTRL_ERR_HTTP_OTHER, 0, trace.requestId);
        (void)HTTPAPI_ReleaseHandle(handle);
        return;
    }
    IntelligentAnalyseDoStubToLog(CONFCTRL_LOG_MODULE, "HTTP", MAV_LOG_INFO, "[resp][handle:%d] status = %d.",
                                  static_cast<int>(handle), static_cast<int>(rsp->statusCode));
    // This test decides only whether the error is tracked; which code the event carries is settled
    // by the mapping below.
    if (transport != 0 || rsp->statusCode != 200) {
        track_http_error(trace.url, trace.requestId, transport, rsp->statusCode, nullptr);
    }
    const uint32_t e = ConfctrlGetErrnoExt(transport, rsp->statusCode);
    if (e != 0) {
        PostMngDetect(e, 0, trace.requestId);
        (void)HTTPAPI_ReleaseHandle(handle);
        return;
    }
    uint32_t isFault = 0;
    // The text is a separate allocation, released below once parsed. A body that yields no text
    // leaves isFault at 0, so the event then reports success without a fault.
    char *text = ConfCtrl_GetStringFromBody(rsp->body, rsp->bodyLen);
    if (text != nullptr) {
        isFault = JsonParseQueryMgmtSiteStatusResult(text);
        DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&text));
    }
    PostMngDetect(0, isFault, trace.requestId);
    (void)HTTPAPI_ReleaseHandle(handle);
}

}  // namespace

void mav_detect_net_notify(const MavNetDetectResult *result)
{
    PostNetResult(CONFCTRL_E_EVT_DETECT_NET_RESULT, result);
}

void mav_detect_single_port_notify(const MavNetDetectResult *result)
{
    PostNetResult(CONFCTRL_E_EVT_DETECT_SINGLE_PORT_RESULT, result);
}

// Copies the layer's any-port result into the event's fixed arrays. The record starts zeroed, so
// groups beyond groupCount and results beyond a group's resultCount stay 0.
void mav_detect_any_port_notify(const MavAnyPortResult *r)
{
    CC_INFO("start");
    if (r == nullptr) {
        return;
    }
    CC_INFO("num=%d,type=%d,num=%d", r->num, r->type, r->groupCount);
    CONFCTRL_S_ANY_PORT_DETECT_RESULT body{};
    body.num = r->num;
    // The event holds six groups of three results: what the layer reports
    // beyond that has no room and is dropped.
    const uint32_t groups = r->groupCount < CONFCTRL_DETECT_GROUP_NUM ? r->groupCount : CONFCTRL_DETECT_GROUP_NUM;
    body.groupCount = groups;
    for (uint32_t g = 0; g < groups; ++g) {
        const MavAnyPortResultGroup &in = r->groups[g];
        CONFCTRL_S_ANY_PORT_DETECT_GROUP_RESULT &out = body.groups[g];
        out.groupId = in.groupId;
        // The bounded count is stored and then drives the loop, so the receiver's count matches
        // the entries really filled. A group reporting five results gets a resultCount of 3.
        out.resultCount = in.resultCount < CONFCTRL_DETECT_GROUP_ADDR_NUM ? in.resultCount
                                                                          : CONFCTRL_DETECT_GROUP_ADDR_NUM;
        for (uint32_t i = 0; i < out.resultCount; ++i) {
            out.detectResult[i] = in.detectResult[i];
            CC_INFO("detectResult=%d", in.detectResult[i]);
        }
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DETECT_ANY_PORT_RESULT, r->num, 0, 0, &body, sizeof(body));
}

// Unlike the two port tests, this hands the layer's return code straight to the caller.
uint32_t solvane_DetectNet(uint32_t sn)
{
    CC_INFO("start");
    return mav_net_detect(sn, mav_detect_net_notify);
}

uint32_t solvane_DetectSinglePort(uint32_t sn, const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The local string has to live through the call below, which gets a pointer into it.
    const std::string host = SolvaneFieldText(param->host);
    const uint32_t ret = mav_single_net_detect(sn, host.c_str(), param->port, param->protocol,
                                               mav_detect_single_port_notify);
    if (ret != 0) {
        CC_WARN("mav_single_net_detect ret:%u", ret);
    }
    return 0;
}

// Builds the layer's request from the application's record. Host names are resolved here, one
// after another before the test starts, so the caller waits for up to eighteen lookups (six groups
// of three).
uint32_t solvane_DetectAnyPort(uint32_t sn, const CONFCTRL_S_ANY_PORT_DETECT_PARAM *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    MavAnyPortRequest req{};
    req.sn = sn;
    req.kind = kAnyPortKind;
    // The export does not bound the counts: the record's arrays do.
    req.groupCount = param->groupCount < CONFCTRL_DETECT_GROUP_NUM ? param->groupCount : CONFCTRL_DETECT_GROUP_NUM;
    for (uint32_t g = 0; g < req.groupCount; ++g) {
        const CONFCTRL_S_DETECT_ADDR_GROUP &in = param->groups[g];
        MavAnyPortGroup &out = req.groups[g];
        out.addrCount = in.addrCount < CONFCTRL_DETECT_GROUP_ADDR_NUM ? in.addrCount : CONFCTRL_DETECT_GROUP_ADDR_NUM;
        for (uint32_t i = 0; i < out.addrCount; ++i) {
            const std::string host = SolvaneFieldText(in.addrs[i].host);
            out.items[i].addr = ConfCtrl_ResolveHostBounded(host.c_str());
            // A host that could not be resolved keeps its slot with family 0 and the request goes
            // on, so the entries after it keep their positions.
            if (out.items[i].addr.family == 0) {
                CC_ERR("get ip failed.");
            }
            // Just the low 16 bits of the port and the low 8 of the protocol are kept: a port of
            // 70000 would become 4464.
            out.items[i].port = static_cast<uint16_t>(in.addrs[i].port & 0xFFFFu);
            out.items[i].protocol = static_cast<uint8_t>(in.addrs[i].protocol & 0xFFu);
        }
    }
    const uint32_t ret = mav_any_port_detect(sn, &req, mav_detect_any_port_notify);
    if (ret != 0) {
        CC_WARN("mav_any_port_detect ret:%u", ret);
    }
    return 0;
}

uint32_t solvane_SetNetDetectSrvs(const CONFCTRL_S_NET_DETECT_SRVS *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    CC_INFO("srv_num=%d", param->srv_num);
    // Read once before the loop, so the whole list gets the same type: 2 when the IPv6 mode is
    // nonzero, 0 when it is 0 or not configured.
    const uint32_t type = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0 ? 2 : 0;
    // srv_num comes unchecked from the application: never past the six.
    const uint32_t n = param->srv_num < CONFCTRL_DETECT_SRV_NUM ? param->srv_num : CONFCTRL_DETECT_SRV_NUM;
    std::vector<MavNetDetectSrv> list;
    for (uint32_t i = 0; i < n; ++i) {
        CC_INFO("i= %d", i);
        list.push_back({SolvaneFieldText(param->srvs[i].address), type});
        CC_LOG_PRIV(MAV_LOG_INFO, "srv= %s", list.back().address.c_str());
    }
    // A srv_num of 9 arrives here as 6 entries. A srv_num of 0 still makes the call, with a length
    // of 0 and a data pointer that may be null.
    return mav_set_net_detect_srvs(list.data(), static_cast<uint32_t>(list.size()));
}

// Returns 0 for null, for broken JSON and for a missing or non-text status alike, so 0 means that
// no fault was stated, not that the site is well. {"status":"fault"} gives 1; {"status":"OK"} and
// {"status":1} give 0.
uint32_t JsonParseQueryMgmtSiteStatusResult(const char *text)
{
    if (text == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return 0;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        return 0;
    }
    const Json::Value &status = GetJsonMember(root, "status");
    // The type test has to come first: the comparison needs text.
    return status.isString() && strcasecmp(GetJsonCStringValue(status), "FAULT") == 0 ? 1 : 0;
}

// Returns 0 once the request is sent, and solvane_ConfMngDetectNotify posts the outcome later. A
// refused send posts its own event here; a null record posts none.
uint32_t ConfMngDetect(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    char url[256] = {0};
    const std::string server = SolvaneFieldText(param->server.server_addr);
    int n = std::snprintf(url, sizeof(url), "https://%s:%u/v1/mmc/control/confmaintain/queryMgmtSiteStatus",
                          server.c_str(), static_cast<uint32_t>(param->server.port));
    // snprintf returns the length it wanted to write, so 256 already means a cut URL: the
    // terminator needs the last byte. A cut URL would name another path, so it is emptied before
    // the send.
    if (n < 0 || static_cast<size_t>(n) >= sizeof(url)) {
        CC_ERR("secure func return err:%u", 1u);
        url[0] = '\0';
    }
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    const std::string given = SolvaneFieldText(param->requestId);
    // An id too long for the buffer is dropped whole and not shortened, since a cut id would no
    // longer match the one the application gave.
    if (strcpy_s(requestId, sizeof(requestId), given.c_str()) != 0) {
        requestId[0] = '\0';
    }
    const uint32_t ret = ConfCtrlHttpASynSend(url, nullptr, 0, CONFCTRL_HTTP_METHOD_GET, nullptr, 0, nullptr,
                                              solvane_ConfMngDetectNotify, "solvane_ConfMngDetectNotify", nullptr,
                                              requestId, param->noProxy, 10, 1, nullptr);
    CC_LOG_PRIV(MAV_LOG_INFO, "acURL = %s, ret = %u, szRequstID = %s", url, ret, requestId);
    if (ret == 0) {
        return 0;
    }
    CC_ERR("ConfMngDetect failed, ret:%u", ret);
    // The event carries the module's code, as every other refused request.
    const uint32_t code = ConfctrlGetErrno(ret);
    PostMngDetect(code, 0, requestId);
    return code;
}

uint32_t ProcDetectNet(uint32_t p1, uint32_t, uint32_t, void *, uint32_t) { return solvane_DetectNet(p1); }

// A null body passes through the cast and is refused with CONFCTRL_ERR_PARAM by the function
// called; the handlers below rely on the same check.
uint32_t ProcDetectSinglePort(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_DetectSinglePort(p1, static_cast<const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *>(body));
}

uint32_t ProcDetectAnyPort(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_DetectAnyPort(p1, static_cast<const CONFCTRL_S_ANY_PORT_DETECT_PARAM *>(body));
}

uint32_t ProcSetNetDetectSrvs(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_SetNetDetectSrvs(static_cast<const CONFCTRL_S_NET_DETECT_SRVS *>(body));
}

uint32_t ProcConfMngDetect(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return ConfMngDetect(static_cast<const CONFCTRL_S_CONF_MNG_DETECT_PARAM *>(body));
}
