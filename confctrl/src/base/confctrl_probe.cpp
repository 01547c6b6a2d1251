/*
 * Probes a domain's addresses with one HTTPS GET each and records those that fail to answer.
 * StartSendHeartBeatTimer stores the targets, opens a new round and arms a one-shot timer, whose
 * callback runs solvane_SendHeartBeatTimeout to send the requests; SendHeartBeatResult then takes
 * the answers. ConfCtrl_ResetIpStatus has to list the addresses beforehand, because a status is
 * kept only for a listed address. A good answer leaves the status as it was.
 */
#include "confctrl_probe.h"

#include <safeclib/safe_str_lib.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_log.h"
#include "mav_os_adapter.h"

namespace {

// Everything below is guarded by g_ipStatusMutex.
struct ProbeState {
    std::map<std::string, int32_t> ipStatus;
    std::string domain;
    std::vector<std::string> addresses;
    uint16_t port = 0;
    uint32_t noProxy = 0;
    uint32_t round = 0;        // answers of an older round are ignored
    uint32_t outstanding = 0;  // heartbeats of this round not yet answered
    bool scheduled = false;
    uint32_t timer = 0;  // created once and kept
};

// Recursive because SendHeartBeatResult holds it while calling ConfCtrl_SetIpStatus, which locks
// it again; a plain mutex would deadlock there.
std::recursive_mutex g_ipStatusMutex;
ProbeState &State()
{
    static auto *state = new ProbeState();  // timer callbacks may outlive exit
    return *state;
}

void ConfCtrl_HeartBeatTimerProc(uintptr_t)
{
    {
        std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
        State().scheduled = false;
    }
    (void)solvane_SendHeartBeatTimeout();
}

void *Token(uint32_t round, uint32_t index)
{
    // The index takes the low 16 bits and the round starts at bit 16: round 3, index 2 gives
    // 0x4000000000030002. Bit 62 keeps the pointer non-null even for round 0, index 0.
    return reinterpret_cast<void *>((static_cast<uintptr_t>(round) << 16) | (index & 0xFFFFu) | (uintptr_t{1} << 62));
}

void SendHeartBeatResult(uint32_t handle, uint32_t result, const HTTP_S_RESPONSE *response, void *userData)
{
    HTTP_S_TRACE_INFO info{};
    (void)HTTPAPI_GetTraceInfo(handle, &info);
    CC_LOG_PRIV(MAV_LOG_INFO, "eHttpRet:%d, url:%s, reqId:%s", static_cast<int>(result), info.url, info.requestId);
    HandleNetworkProxyError(result, info.url);
    auto token = reinterpret_cast<uintptr_t>(userData);
    // The shift moves the marker to bit 46, where the first mask drops it. Just 30 bits of the
    // round survive, so the comparison below masks s.round the same way.
    uint32_t round = static_cast<uint32_t>((token >> 16) & 0xFFFFFFFFu) & 0x3FFFFFFFu;
    uint32_t index = static_cast<uint32_t>(token & 0xFFFFu);
    uint32_t status = response != nullptr ? response->statusCode : 0;
    // Status 429 (too many requests) still proves that the server answered, so it counts as
    // reachable.
    bool reachable = result == 0 && (status == 200 || status == 429);
    {
        std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
        ProbeState &s = State();
        if (round == (s.round & 0x3FFFFFFFu) && index < s.addresses.size()) {
            if (!reachable) {
                ConfCtrl_SetIpStatus(s.addresses[index], CONFCTRL_PROBE_UNREACHABLE);
            }
            // Without this test an answer arriving at count 0 would wrap the unsigned counter to
            // 4294967295.
            if (s.outstanding > 0) {
                s.outstanding--;
            }
            if (s.outstanding == 0) {
                CC_INFO("heart beat round done");
            }
        }
    }
    (void)HTTPAPI_ReleaseHandle(handle);
}

}  // namespace

void ConfCtrl_ResetIpStatus(const std::vector<std::string> &addresses)
{
    std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
    ProbeState &s = State();
    s.ipStatus.clear();
    for (const auto &a : addresses) {
        s.ipStatus[a] = CONFCTRL_PROBE_UNKNOWN;
    }
}

int32_t ConfCtrl_GetIpStatus(const std::string &address)
{
    std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
    auto it = State().ipStatus.find(address);
    // An address that was never listed reads the same as one listed but not yet judged.
    return it == State().ipStatus.end() ? CONFCTRL_PROBE_UNKNOWN : it->second;
}

void ConfCtrl_SetIpStatus(const std::string &address, int32_t status)
{
    std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
    auto it = State().ipStatus.find(address);
    // An unlisted address is ignored, so a late answer cannot bring back an address that a reset
    // removed.
    if (it != State().ipStatus.end()) {
        it->second = status;
    }
}

void StartSendHeartBeatTimer(const std::string &domain, const std::vector<std::string> &addresses, uint16_t port,
                             uint32_t noProxy)
{
    std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
    ProbeState &s = State();
    s.domain = domain;
    s.addresses = addresses;
    s.port = port;
    s.noProxy = noProxy;
    // Answers still on their way from the previous round no longer match and cannot touch the new
    // count, which starts again at 0.
    s.round++;
    s.outstanding = 0;
    if (s.timer == 0) {
        s.timer = DRAV_CreateRelTimerM(ConfCtrl_HeartBeatTimerProc, DRAV_TIMER_ONCE, "StartSendHeartBeatTimer");
        if (s.timer == 0) {
            CC_ERR("DRAV_CreateRelTimer fail");
            return;
        }
    }
    CC_INFO("start send heart beat timer");
    uint32_t ret = DRAV_StartRelTimer(s.timer, CONFCTRL_PROBE_DELAY_MS, 0);
    if (ret != DRAV_TIMER_OK) {
        (void)DRAV_FreeRelTimer(s.timer);
        // Handle 0 means no timer, so the next start creates a fresh one instead of reusing the
        // freed handle.
        s.timer = 0;
        CC_ERR("DRAV_StartRelTimer fail[%d]", static_cast<int>(ret));
        return;
    }
    s.scheduled = true;
}

void ConfCtrl_StopHeartBeatTimer(void)
{
    uint32_t timer = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
        State().scheduled = false;
        timer = State().timer;
    }
    // Not under the lock: the stop waits for a running callback, which
    // takes the lock itself.
    if (timer != 0) {
        (void)DRAV_StopRelTimer_Safe(timer);
    }
}

bool ConfCtrl_IsProbeRunning(void)
{
    std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
    // Stopping the timer clears scheduled but not outstanding, so this can stay true after a stop
    // while requests already sent await their answers.
    return State().scheduled || State().outstanding > 0;
}

uint32_t solvane_SendHeartBeatTimeout(void)
{
    std::string domain;
    std::vector<std::string> addresses;
    uint16_t port = 0;
    uint32_t noProxy = 0;
    uint32_t round = 0;
    {
        // The targets are copied so that the sends below run without the lock; a new start may
        // replace them meanwhile, and the copied round tells the two apart.
        std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
        ProbeState &s = State();
        if (s.addresses.empty()) {
            CC_ERR("param error");
            return CONFCTRL_ERR_PARAM;
        }
        domain = s.domain;
        addresses = s.addresses;
        port = s.port;
        noProxy = s.noProxy;
        round = s.round;
        // The full count is set before the first send because answers may arrive while the loop is
        // still running. With three addresses and one refused send it goes 3, 2, then reaches 0
        // after two answers.
        s.outstanding = static_cast<uint32_t>(addresses.size());
    }
    ConfCtrlHttpHeader header{};
    (void)strcpy_s(header.name, sizeof(header.name), "Content-Type");
    (void)strcpy_s(header.value, sizeof(header.value), "application/json;charset=UTF-8");
    for (uint32_t i = 0; i < addresses.size(); ++i) {
        // The domain stays in the URL so the certificate is checked against
        // it; the address is where the request goes.
        char url[HTTP_URL_LEN];
        int n = std::snprintf(url, sizeof(url), "https://%s:%u%s", domain.c_str(), static_cast<unsigned>(port),
                              CONFCTRL_PROBE_PATH);
        uint32_t ret = CONFCTRL_ERR_SECURE_FUNC;
        // snprintf returns the length it needed, so n at or above the buffer size means a cut URL.
        // It is not sent, and ret keeps its preset error.
        if (n > 0 && static_cast<size_t>(n) < sizeof(url)) {
            ret = ConfCtrlHttpASynSendToAddress(url, addresses[i].c_str(), CONFCTRL_HTTP_METHOD_GET, &header, 1,
                                                SendHeartBeatResult, "SendHeartBeatResult", Token(round, i), noProxy,
                                                CONFCTRL_PROBE_TCP_TIMEOUT_S);
        } else {
            CC_ERR("secure func return err:%d", n);
        }
        if (ret != 0) {
            CC_LOG_PRIV(MAV_LOG_WARN, "SendHeartBeatHttpRequest failed, server:%s, ret:%d", addresses[i].c_str(),
                        static_cast<int>(ret));
            std::lock_guard<std::recursive_mutex> lock(g_ipStatusMutex);
            ProbeState &s = State();
            // A refused send leaves the count here, unless a newer round has begun and the count
            // belongs to that one. The address keeps its status.
            if (s.round == round && s.outstanding > 0) {
                s.outstanding--;
            }
        }
    }
    // Reports that the round was started, even when individual sends failed; those are just
    // logged.
    return CONFCTRL_OK;
}
