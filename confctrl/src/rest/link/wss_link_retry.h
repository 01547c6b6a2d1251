/* The retry clock of one link: the restart timer after a loss, the
 * no-response timer of a start-up that did not establish, the response
 * timer after a refused upgrade, and the back-off they share. The clock
 * only arms and stops timers and counts; whatever a timer decides runs on
 * the worker, in the link's status machine. Timer callbacks only post. */
#ifndef WSS_LINK_RETRY_H
#define WSS_LINK_RETRY_H

#include <stdint.h>

#include <memory>

#include "wss_link_types.h"

class WssLinkRetry {
public:
    explicit WssLinkRetry(uint32_t kind) : m_kind(kind) {}
    ~WssLinkRetry() { FreeTimers(); }
    WssLinkRetry(const WssLinkRetry &) = delete;
    WssLinkRetry &operator=(const WssLinkRetry &) = delete;

    /* The restart timer: a re-creation (isRetry 1) after 30 to 60 s (5 to
     * 35 s with the management link off; 5 s in a conference). */
    void StartRetry();
    void StopRetry();
    bool HasRetryTimer() const { return m_retryTimerId != 0; }
    /* The no-response timer of the start-up createSn (delayMs 0: the
     * back-off entry); stops the other two. */
    void StartNoRsp(uint32_t delayMs, const char *requestId, uint32_t createSn, const char *serverAddr);
    /* The response timer after a refused upgrade; stops the other two. */
    void StartRsp(uint32_t createSn, const char *serverAddr);
    /* noNeedClearTimes 0 also clears the counts and the back-off. linkId is
     * for the log. */
    void StopNoRsp(uint32_t noNeedClearTimes, uint32_t linkId);
    void StopRsp(uint32_t linkId);
    bool HasNoRspTimer() const { return m_noRspTimerId != 0; }
    /* Disarms the no-response timer, keeping the counts and the back-off. */
    void DisarmNoRsp();
    /* Frees the three timers and their parameters (shut-down). */
    void FreeTimers();

    uint32_t NoRspIndex() const { return m_noRspIndex; }

    /* Counts the status machine and the link classes read and reset: the
     * re-creations since the last success, those while waiting, and whether
     * a creation failed at once since. */
    uint32_t retryTimes = 0;
    uint32_t waitingRetryTimes = 0;
    uint32_t failedOnce = 0;

private:
    uint32_t CheckTimeInterval(uint32_t delayMs) const;

    uint32_t m_kind;
    uint32_t m_retryTimerId = 0;
    uint32_t m_noRspTimerId = 0;
    uint32_t m_rspTimerId = 0;
    uint32_t m_noRspIndex = 0;
    uint32_t m_rspIndex = 0;
    /* Parameters of the armed no-response and response timers; owned here
     * and freed when the timer is stopped or re-armed. */
    std::unique_ptr<WssLinkTimerParam> m_noRspParam;
    std::unique_ptr<WssLinkTimerParam> m_rspParam;
};

/* Test seams. Retry delays are scaled by msPerSecond / 1000 (0 restores
 * 1000). The clock of the retry timers: start arms a timer as
 * DRAV_StartRelTimer does, random draws as DRAV_Random does. Null (or a null
 * member): the system's. */
void WssLinkSetDelayScaleForTest(uint32_t msPerSecond);
struct WssLinkRetryClock {
    uint32_t (*start)(uint32_t timerId, uint32_t delayMs, uintptr_t param);
    uint32_t (*random)(void);
};
void WssLinkSetRetryClockForTest(const WssLinkRetryClock *clock);

#endif
