// Retry timers of the links and the back-off table they share. Timer
// callbacks only post; the decisions run on the worker thread.
#include "wss_link_retry.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "mav_websocket.h"
#include "solvane_conf_basic.h"

namespace {

// This replaces a computed delay outright in CheckTimeInterval, so it can lengthen a shorter delay
// as well as cut a longer one. The response timer does not go through that check and keeps its
// table entry.
constexpr uint32_t kShortDelayMs = 5000;
constexpr uint32_t kBackoffEntries = 5;

// Bounds in seconds of each back-off entry: {low, high} when item 89 is not
// 1, then the same when it is.
constexpr uint32_t kBounds[2][kBackoffEntries][2] = {
    {{10, 20}, {20, 40}, {40, 80}, {80, 160}, {160, 300}},
    {{0, 20}, {20, 40}, {40, 80}, {80, 160}, {160, 300}},
};

// Refilled on the worker thread only.
uint32_t g_retryDelays[kBackoffEntries] = {10, 20, 40, 80, 160};
// Numerator over 1000 applied to the delays that Scaled handles; 1000 means real time.
std::atomic<uint32_t> g_scale{1000};
// The clock the retry timers run on; the system's unless a test set one.
std::atomic<uint32_t (*)(uint32_t, uint32_t, uintptr_t)> g_clockStart{nullptr};
std::atomic<uint32_t (*)(void)> g_clockRandom{nullptr};

// Arms through the test clock when one is set, else through the system timer. Either way the
// callers below read 0 as armed and anything else as a failure.
uint32_t StartTimer(uint32_t timerId, uint32_t delayMs, uintptr_t param)
{
    auto start = g_clockStart.load(std::memory_order_acquire);
    return start != nullptr ? start(timerId, delayMs, param) : DRAV_StartRelTimer(timerId, delayMs, param);
}

uint32_t Random()
{
    auto random = g_clockRandom.load(std::memory_order_acquire);
    return random != nullptr ? random() : DRAV_Random();
}

// The product is formed in 64 bits, since a large scale could push it past 32 bits before the
// division. With scale 10, 30000 ms becomes 300 ms; a result below 1 ms is cut to 0.
uint32_t Scaled(uint32_t ms)
{
    uint64_t v = static_cast<uint64_t>(ms) * g_scale.load(std::memory_order_relaxed) / 1000u;
    return static_cast<uint32_t>(v);
}

// Posts the worker message of a no-response or response timer.
void PostTimerParam(uint32_t msgType, uintptr_t param, const char *label)
{
    // The parameter is the address of a record owned by a WssLinkRetry. The timer has to be
    // stopped or freed before that record goes, or this would read released memory.
    const WssLinkTimerParam *p = reinterpret_cast<const WssLinkTimerParam *>(param);
    if (p == nullptr) {
        CC_ERR("pParam1 is null");
        return;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s, wsType: %d, sn: %u", label, p->wsType, p->createSn);
    (void)CONFCTRL_MSG_PostToWorker(msgType, 0, 0, 0, p, sizeof(*p));
}

void WssLinkProcNoRspFunc(uintptr_t param)
{
    PostTimerParam(SOLVANE_E_MSG_TYPE_WEBSOCKET_NORSP_PROC, param, "WssLinkProcNoRspFunc");
}

void WssLinkProcRspFunc(uintptr_t param)
{
    PostTimerParam(SOLVANE_E_MSG_TYPE_WEBSOCKET_RSP_PROC, param, "WssLinkProcRspFunc");
}

// Unlike the other two callbacks, the parameter here is the link kind itself, not an address, so
// the restart timer has no record to keep alive. With isRetry 1, CreateWssLink turns the request
// down if the link has meanwhile been closed on purpose.
void WssLinkRestartFunc(uintptr_t param)
{
    uint32_t kind = static_cast<uint32_t>(param);
    CC_LOG_LINK(MAV_LOG_INFO, "WssLinkRestartFunc, wsType: %d", kind);
    WssCreateRequest req{};
    req.isRetry = 1;
    req.reason = WSS_REASON_RESTART_TIMER;
    req.wsType = kind;
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_WEBSOCKET_RECREATE_WSS_PROC, kind, 1, 0, &req, sizeof(req));
}

// Creates the timer on first use and keeps its id for later arming. A failed creation leaves the
// id at 0, which the rest of the class reads as no timer, so the next start tries again.
bool EnsureTimer(uint32_t *id, DravRelTimerCallback cb, const char *name)
{
    if (*id == 0) {
        *id = DRAV_CreateRelTimerM(cb, DRAV_TIMER_ONCE, name);
        if (*id == 0) {
            CC_ERR("DRAV_CreateRelTimer fail");
            return false;
        }
    }
    return true;
}

// Redraws all five entries at once. The table is global, so a link beginning a new series also
// changes the delays that the other links read next.
void RefillRetryDelayTable()
{
    const auto &bounds = kBounds[MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1) == 1 ? 1 : 0];
    for (uint32_t i = 0; i < kBackoffEntries; ++i) {
        uint32_t low = bounds[i][0];
        uint32_t high = bounds[i][1];
        // The + 1 makes the upper bound reachable. For {10, 20} a draw of 25 gives 10 + 25 % 11 =
        // 13 seconds.
        g_retryDelays[i] = low + Random() % (high - low + 1);
    }
}

// The server address of a timer's parameter (bounded; null leaves it empty).
void CopyAddr(char (&dst)[WSS_SERVER_ADDR_LEN], const char *src)
{
    if (src != nullptr) {
        // At most size - 1 characters are copied and no terminator is written, so the destination
        // must come in zeroed.
        size_t n = strnlen(src, sizeof(dst) - 1);
        std::memcpy(dst, src, n);
    }
}

}  // namespace

void WssLinkSetDelayScaleForTest(uint32_t msPerSecond)
{
    g_scale.store(msPerSecond == 0 ? 1000 : msPerSecond, std::memory_order_relaxed);
}

void WssLinkSetRetryClockForTest(const WssLinkRetryClock *clock)
{
    g_clockStart.store(clock != nullptr ? clock->start : nullptr, std::memory_order_release);
    g_clockRandom.store(clock != nullptr ? clock->random : nullptr, std::memory_order_release);
}

uint32_t WssLinkRetry::CheckTimeInterval(uint32_t delayMs) const
{
    uint32_t ret = delayMs;
    if (solvane_GetUsedConfBasic() != nullptr || MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_SHORT_RETRY, 0) != 0) {
        ret = kShortDelayMs;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "wsName: %s ,time: %u", WssLinkKindName(m_kind), ret);
    return ret;
}

// Arms the restart timer with a random delay, which keeps clients that lost their links together
// from all returning at the same moment.
void WssLinkRetry::StartRetry()
{
    if (!EnsureTimer(&m_retryTimerId, WssLinkRestartFunc, "WssLink::StartRetryTimer")) {
        return;
    }
    // Modulo 30001 adds 0 to 30000 ms inclusive. With the 30000 base a draw of 70000 leaves 9998,
    // so the delay is 39998 ms before scaling.
    uint32_t base = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1) == 1 ? 5000 : 30000;
    uint32_t delay = Scaled(CheckTimeInterval(base + Random() % 30001));
    uint32_t ret = StartTimer(m_retryTimerId, delay, m_kind);
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", ret);
        return;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s: StartRetryTimer, time: %d", WssLinkKindName(m_kind), delay);
}

// Stopping keeps the timer and its id, so HasRetryTimer still returns true afterwards: it tells
// that a timer exists, not that it is armed.
void WssLinkRetry::StopRetry()
{
    if (m_retryTimerId != 0) {
        (void)DRAV_StopRelTimer_Safe(m_retryTimerId);
    }
}

void WssLinkRetry::StartNoRsp(uint32_t delayMs, const char *requestId, uint32_t createSn, const char *serverAddr)
{
    if (!EnsureTimer(&m_noRspTimerId, WssLinkProcNoRspFunc, "WssLink::StartNoRspRetryTimer")) {
        return;
    }
    if (m_noRspIndex == 0) {
        RefillRetryDelayTable();
    }
    // The index is raised after each arming, so the sixth start arrives with 5 and is set back to
    // 4. From there on the last entry repeats.
    if (m_noRspIndex > kBackoffEntries - 1) {
        m_noRspIndex = kBackoffEntries - 1;
    }
    // A link is not declared unanswered before it could have answered: the
    // back-off entry (0 s is in the range with item 89) is raised to the
    // connect time-out of the start-up it waits for.
    uint32_t entryMs = g_retryDelays[m_noRspIndex] * 1000;
    const uint32_t floorMs = mav_websocket_get_connect_timeout();
    if (entryMs < floorMs) {
        entryMs = floorMs;
    }
    uint32_t b = CheckTimeInterval(entryMs);
    // A delay given by the caller skips the table, the floor and the short delay, and is just
    // scaled. It still moves the index on below, so the next table-based start uses the following
    // entry.
    uint32_t d = Scaled(delayMs == 0 ? b : delayMs);
    // The armed timer's parameter is ours: disarm before replacing it.
    (void)DRAV_StopRelTimer_Safe(m_noRspTimerId);
    std::unique_ptr<WssLinkTimerParam> p(new (std::nothrow) WssLinkTimerParam());
    if (!p) {
        CC_ERR("new failed!");
        return;
    }
    if (requestId != nullptr && requestId[0] != '\0') {
        size_t n = strnlen(requestId, sizeof(p->requestId) - 1);
        std::memcpy(p->requestId, requestId, n);
    }
    CC_LOG_LINK(MAV_LOG_INFO, "pNnorspParam[%s]", p->requestId);
    p->wsType = m_kind;
    p->createSn = createSn;
    CopyAddr(p->acServerAddr, serverAddr);
    m_noRspParam = std::move(p);
    uint32_t ret = StartTimer(m_noRspTimerId, d, reinterpret_cast<uintptr_t>(m_noRspParam.get()));
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", ret);
        // Nothing is armed, so the record is dropped. The index stays where it was, and the other
        // two timers have not been touched yet and go on running.
        m_noRspParam.reset();
        return;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s, StartNoRspRetryTimer time:%u, uiNoRspIndex:%u", WssLinkKindName(m_kind), d, m_noRspIndex);
    m_noRspIndex++;
    // Once this timer is armed it takes over from the other two, so that one failure does not lead
    // to several re-creations. The response record is released after its timer has stopped.
    if (m_rspTimerId != 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: stop RspRetryTimer", WssLinkKindName(m_kind));
        (void)DRAV_StopRelTimer_Safe(m_rspTimerId);
        m_rspParam.reset();
    }
    if (m_retryTimerId != 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: stop RetryTimer", WssLinkKindName(m_kind));
        (void)DRAV_StopRelTimer_Safe(m_retryTimerId);
    }
}

// Works like StartNoRsp with its own index, but takes the table entry as it is: neither the
// connect time-out floor nor the short delay applies. No request id goes into the record.
void WssLinkRetry::StartRsp(uint32_t createSn, const char *serverAddr)
{
    if (!EnsureTimer(&m_rspTimerId, WssLinkProcRspFunc, "WssLink::StartRspRetryTimer")) {
        return;
    }
    if (m_rspIndex == 0) {
        RefillRetryDelayTable();
    }
    if (m_rspIndex > kBackoffEntries - 1) {
        m_rspIndex = kBackoffEntries - 1;
    }
    uint32_t d = Scaled(g_retryDelays[m_rspIndex] * 1000);
    (void)DRAV_StopRelTimer_Safe(m_rspTimerId);
    std::unique_ptr<WssLinkTimerParam> p(new (std::nothrow) WssLinkTimerParam());
    if (!p) {
        CC_ERR("new failed!");
        return;
    }
    p->wsType = m_kind;
    p->createSn = createSn;
    CopyAddr(p->acServerAddr, serverAddr);
    m_rspParam = std::move(p);
    uint32_t ret = StartTimer(m_rspTimerId, d, reinterpret_cast<uintptr_t>(m_rspParam.get()));
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", ret);
        m_rspParam.reset();
        return;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s, StartRspRetryTimer time:%u, uiRspIndex:%u", WssLinkKindName(m_kind), d, m_rspIndex);
    m_rspIndex++;
    if (m_kind == WSS_KIND_CONF_CTRL) {
        track_websocket_retry(0, 4, d);
    }
    if (m_noRspTimerId != 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: stop NoRspRetryTimer", WssLinkKindName(m_kind));
        (void)DRAV_StopRelTimer_Safe(m_noRspTimerId);
        m_noRspParam.reset();
    }
    if (m_retryTimerId != 0) {
        CC_LOG_LINK(MAV_LOG_INFO, "%s: stop RetryTimer", WssLinkKindName(m_kind));
        (void)DRAV_StopRelTimer_Safe(m_retryTimerId);
    }
}

void WssLinkRetry::StopNoRsp(uint32_t noNeedClearTimes, uint32_t linkId)
{
    // With no timer created the call ends here, and the counts and the back-off stay as they are
    // whatever the flag says.
    if (m_noRspTimerId == 0) {
        return;
    }
    (void)DRAV_FreeRelTimer(m_noRspTimerId);
    m_noRspTimerId = 0;
    m_noRspParam.reset();
    if (noNeedClearTimes == 0) {
        retryTimes = 0;
        m_noRspIndex = 0;
        waitingRetryTimes = 0;
        // The next failed creation counts as a first one again and gets the quick 1000 ms retry
        // from FailCreation.
        failedOnce = 0;
    }
    CC_LOG_LINK(MAV_LOG_INFO, "%s: StopNoRspRetryTimer, linkId: %u, noNeedClearTimes:%u", WssLinkKindName(m_kind),
                linkId, noNeedClearTimes);
}

void WssLinkRetry::DisarmNoRsp()
{
    if (m_noRspTimerId != 0) {
        (void)DRAV_StopRelTimer_Safe(m_noRspTimerId);
    }
}

// Frees the timer and resets the shared counts without a flag to keep them. The no-response index
// and failedOnce are left alone.
void WssLinkRetry::StopRsp(uint32_t linkId)
{
    if (m_rspTimerId == 0) {
        return;
    }
    (void)DRAV_FreeRelTimer(m_rspTimerId);
    m_rspTimerId = 0;
    m_rspParam.reset();
    retryTimes = 0;
    m_rspIndex = 0;
    waitingRetryTimes = 0;
    CC_LOG_LINK(MAV_LOG_INFO, "%s: StopRspRetryTimer, linkId: %u", WssLinkKindName(m_kind), linkId);
}

// Also runs from the destructor. The ids are set to 0 as the timers are freed, so a repeated call
// finds nothing to free.
void WssLinkRetry::FreeTimers()
{
    uint32_t *timers[] = {&m_retryTimerId, &m_noRspTimerId, &m_rspTimerId};
    for (uint32_t *t : timers) {
        if (*t != 0) {
            (void)DRAV_FreeRelTimer(*t);
            *t = 0;
        }
    }
    // Released after the loop, because an armed timer holds the bare address of its record.
    m_noRspParam.reset();
    m_rspParam.reset();
}
