// The module's message layer over the bus: the worker and notify queues, the
// fixed message header, posts, synchronous sends and replies.
#include "confctrl_msg.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_events.h"
#include "confctrl_error.h"
#include "confctrl_event_release.h"
#include "confctrl_log.h"
#include "confctrl_msg_types.h"
#include "confctrl_notify.h"
#include "confctrl_toolbox.h"
#include "mav_msg.h"
#include "mav_os_adapter.h"

namespace {

// The bus wants room for 64 bytes plus the body (the header is 60).
constexpr uint32_t kMsgOverhead = 64;
// The check against this limit comes before 64 is added to a body length, so the 32-bit sum cannot
// wrap.
constexpr uint32_t kMaxBody = CONFCTRL_MSG_MAX_SIZE - kMsgOverhead;
constexpr uint32_t kQueueDepth = 65535;
constexpr uint32_t kQueueStack = 1024;
// With kStartPollMs this bounds a start-up wait to 500 sleeps of 10 ms, about 5 seconds.
constexpr uint32_t kStartPolls = 500;
constexpr uint32_t kStartPollMs = 10;
constexpr uint32_t kPostMode = 3;
constexpr uint32_t kErrHttpOther = 414100006;  // a failure without a code of its own

// Read from every thread; written by set-up and shut-down only.
std::atomic<uint32_t> g_initialised{0};
// Holds "" until CONFCTRL_MSG_RegisterNotifyProc has formatted the name, then points at
// g_notifyNameBuf for good. The release store comes after the text is written, so a thread that
// loads the pointer with acquire also sees the text.
std::atomic<const char *> g_notifyName{""};
// Room for "CC", the ten digits of the largest 32-bit number and the terminator: 13 bytes.
char g_notifyNameBuf[16];
std::once_flag g_notifyNameOnce;
// Must be set through CONFCTRL_MSG_SetWorker before CONFCTRL_MSG_Init: with null here,
// registration and so the whole initialisation fails.
std::atomic<ConfCtrlWorkerProc> g_workerProc{nullptr};
std::atomic<ConfCtrlWorkerPrepare> g_workerPrepare{nullptr};

// Bus results become module codes: callers pass them on to the application.
uint32_t MapBusResult(uint32_t busRet)
{
    // A full queue and a lack of memory become the same code, so a caller that tests for
    // CONFCTRL_ERR_MALLOC, as CONFCTRL_MSG_PostEvent does, reacts to both. Results not listed fall
    // to the general code and their own value survives only in the log.
    switch (busRet) {
        case DRAV_MSG_OK: return CONFCTRL_OK;
        case DRAV_MSG_ERR_NO_QUEUE: return CONFCTRL_ERR_NOT_INIT;
        case DRAV_MSG_ERR_PARAM: return CONFCTRL_ERR_PARAM;
        case DRAV_MSG_ERR_TIMEOUT: return CONFCTRL_ERR_TIMEOUT;
        case DRAV_MSG_ERR_FULL:
        case DRAV_MSG_ERR_NO_MEM: return CONFCTRL_ERR_MALLOC;
        case DRAV_MSG_ERR_NO_PROC: return CONFCTRL_ERR_REGISTER_PROC;
        default: return kErrHttpOther;
    }
}

// A zero-filled buffer of 64 + bodyLen bytes with the header filled in, or
// null. The caller has checked the size.
ConfCtrlMsgHeader MakeHeader(uint32_t msgId, uint32_t result, uint32_t p1, uint32_t p2, uint32_t p3,
                             uint32_t bodyLen)
{
    // Zeroed first, so a field not set below goes out as 0. Each parameter is preceded by its tag
    // (1 to 3) and its size of 4 bytes; tag 4 announces the body, whose length is the only one
    // that varies.
    ConfCtrlMsgHeader h{};
    h.ulMsgID = msgId;
    h.ulResult = result;
    h.tag1 = 1;
    h.len1 = 4;
    h.ulParam1 = p1;
    h.tag2 = 2;
    h.len2 = 4;
    h.ulParam2 = p2;
    h.tag3 = 3;
    h.len3 = 4;
    h.ulParam3 = p3;
    h.bodyTag = 4;
    h.bodyLen = bodyLen;
    return h;
}

// Writes the header only; BuildMsg adds the body. bodyLen must already be within kMaxBody, or the
// size sum could wrap and the buffer come out too small. The caller owns the result.
unsigned char *NewMsg(uint32_t msgId, uint32_t result, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t bodyLen)
{
    auto *buf = static_cast<unsigned char *>(DRAV_MemMallocD(kMsgOverhead + bodyLen));
    if (buf == nullptr) {
        return nullptr;
    }
    ConfCtrlMsgHeader h = MakeHeader(msgId, result, p1, p2, p3, bodyLen);
    std::memcpy(buf, &h, sizeof(h));
    return buf;
}


// Checks the size, builds the message and copies the body behind the
// header. Null (with *ret set) on failure; a body that cannot be copied is
// never sent.
unsigned char *BuildMsg(uint32_t msgId, uint32_t result, uint32_t p1, uint32_t p2, uint32_t p3,
                        const void *body, uint32_t bodyLen, uint32_t *size, uint32_t *ret)
{
    // Tested before any addition. The log line widens to 64 bits so that it shows the real total:
    // a length of 0xFFFFFFFF prints as 4294967359, where a 32-bit sum would show 63.
    if (bodyLen > kMaxBody) {
        CC_ERR("msg size err(%" PRIu64 " too large)", static_cast<uint64_t>(bodyLen) + kMsgOverhead);
        *ret = CONFCTRL_ERR_PARAM;
        return nullptr;
    }
    *size = bodyLen + kMsgOverhead;
    unsigned char *buf = NewMsg(msgId, result, p1, p2, p3, bodyLen);
    if (buf == nullptr) {
        CC_ERR("DRAV_MemMalloc fail!! size(%d)", static_cast<int>(*size));
        *ret = CONFCTRL_ERR_MALLOC;
        return nullptr;
    }
    if (bodyLen != 0) {
        // A null body with a non-zero length counts as a copy failure, so callers that allow it
        // must zero the length first. The room given is what remains after the header: for a
        // 100-byte body the size is 164 and the room 104, four bytes more than needed.
        errno_t r = body == nullptr ? ESNULLP
                                    : memcpy_s(buf + CONFCTRL_MSG_HEADER_SIZE, *size - CONFCTRL_MSG_HEADER_SIZE,
                                               body, bodyLen);
        if (r != 0) {
            CC_ERR("secure function return error.secRet:%d", static_cast<int>(r));
            // The caller gets null and has nothing left to free, so the buffer must go here.
            DRAV_MemFreeSecure(buf, *size);
            *ret = CONFCTRL_ERR_SECURE_FUNC;
            return nullptr;
        }
    }
    *ret = CONFCTRL_OK;
    return buf;
}

// Polls until the queue runs or the limit is reached. A timeout is only logged: nothing is
// returned, and callers carry on either way. okFmt must take exactly one unsigned value, the
// number of polls.
void WaitForQueue(const char *name, const char *okFmt, const char *failText)
{
    uint32_t polls = 0;
    while (DRAV_MSG_GetStatus(name) != DRAV_MSG_STATUS_RUNNING && polls < kStartPolls) {
        DRAV_SleepMs(kStartPollMs);
        ++polls;
    }
    // The loop ends for either of two reasons, and the queue may have come up during the last
    // sleep, so the status is read again instead of judging by the count.
    if (DRAV_MSG_GetStatus(name) == DRAV_MSG_STATUS_RUNNING) {
        CC_LOG(MAV_LOG_INFO, okFmt, polls);
    } else {
        CC_ERR("%s", failText);
    }
}

// Gives "" and not null before registration, so callers may look at the first character or pass
// the name on without a null check.
const char *NotifyName() { return g_notifyName.load(std::memory_order_acquire); }

uint32_t RegisterWorkerProc()
{
    ConfCtrlWorkerProc proc = g_workerProc.load(std::memory_order_acquire);
    if (proc == nullptr ||
        DRAV_MSG_RegisterMIDByName(CONFCTRL_WORKER_QUEUE, CONFCTRL_WORKER_PROC_ID, proc) != DRAV_MSG_OK) {
        CC_ERR("DRAV_MSG_RegisterMIDByName err(solvane)");
        return CONFCTRL_ERR_REGISTER_PROC;
    }
    return CONFCTRL_OK;
}

}  // namespace

void waitForMainThreadStart(void)
{
    WaitForQueue(CONFCTRL_WORKER_QUEUE, "wait main msg init finish count: %u", "main msg thread init fail!");
}

void waitForNotifyThreadStart(void)
{
    WaitForQueue(NotifyName(), "wait notify msg thread created count: %u", "notify msg thread create fail!");
}

// Returns once the bus has taken or refused the message; what the receiver makes of it is not
// reported. Works only between the end of CONFCTRL_MSG_Init and the end of CONFCTRL_MSG_UnInit,
// and that holds for events to the notify queue too, even if that queue is already running.
uint32_t CONFCTRL_MSG_AsynSend(uint32_t msgId, uint32_t result, uint32_t param1, uint32_t param2, uint32_t param3,
                               const void *body, uint32_t bodyLen, const char *sender, uint32_t senderPid,
                               const char *receiver, uint32_t receiverPid, uint32_t mode)
{
    if (g_initialised.load(std::memory_order_acquire) == 0) {
        return CONFCTRL_ERR_NOT_INIT;
    }
    // Without this the header would announce body bytes that do not exist.
    if (body == nullptr) {
        bodyLen = 0;
    }
    if (bodyLen > kMaxBody) {
        CC_ERR("msg size err(%" PRIu64 " too large)", static_cast<uint64_t>(bodyLen) + kMsgOverhead);
        return CONFCTRL_ERR_PARAM;
    }
    // Header and body go straight into the bus's buffer: no copy of our own.
    const ConfCtrlMsgHeader h = MakeHeader(msgId, result, param1, param2, param3, bodyLen);
    uint32_t seqId = DRAV_MSG_GenSeqId();
    // The total is 64 plus the body although the two parts add up to 60 plus the body; the bus
    // wants the extra room.
    uint32_t busRet = DRAV_MSG_AsynSendParts(&h, sizeof(h), body, bodyLen, bodyLen + kMsgOverhead, sender, senderPid,
                                             receiver, receiverPid, mode, seqId);
    if (busRet == DRAV_MSG_ERR_NO_MEM) {
        CC_ERR("alloc msg buff failed!");
    } else if (busRet != DRAV_MSG_OK) {
        CC_LOG(MAV_LOG_INFO,
               "seqId: [%u], ulMsgID = 0x%08x[%u], ulParam123 = [%u, %u, %u], from [%s] to [%s], from id [%u] to [%u]",
               seqId, msgId, msgId, param1, param2, param3, sender != nullptr ? sender : "",
               receiver != nullptr ? receiver : "", senderPid, receiverPid);
        int err = DRAV_GetLastErr();
        CC_ERR("ulResult : %08x, system errno is %d: %s", busRet, err, DRAV_StrError(err));
    }
    return MapBusResult(busRet);
}

uint32_t CONFCTRL_MSG_PostToWorker(uint32_t msgId, uint32_t param1, uint32_t param2, uint32_t param3,
                                   const void *body, uint32_t bodyLen)
{
    // The notify queue is named as the sender; before registration that name is "".
    return CONFCTRL_MSG_AsynSend(msgId, 0, param1, param2, param3, body, bodyLen, NotifyName(),
                                 CONFCTRL_NOTIFY_PROC_ID, CONFCTRL_WORKER_QUEUE, CONFCTRL_WORKER_PROC_ID, kPostMode);
}

namespace {

// Tells a caller whether its own thread tried to post one of two events between
// CONFCTRL_MSG_BeginPostWatch and CONFCTRL_MSG_EndPostWatch.
struct PostWatch {
    bool on;
    bool hit;
    uint32_t id;
    uint32_t altId;
};
// One watch per thread, so begin and end must run on the same thread, and posts made by other
// threads do not count.
thread_local PostWatch t_postWatch = {false, false, 0, 0};

void NotePost(uint32_t eventId)
{
    PostWatch &w = t_postWatch;
    // Event 0 is left out so that an altId of 0, meaning no second event, cannot match.
    if (w.on && eventId != 0 && (eventId == w.id || eventId == w.altId)) {
        w.hit = true;
    }
}

}  // namespace

void CONFCTRL_MSG_BeginPostWatch(uint32_t id, uint32_t altId)
{
    // Overwrites a watch still open on this thread, including its hit: watches do not nest.
    t_postWatch = PostWatch{true, false, id, altId};
}

uint32_t CONFCTRL_MSG_EndPostWatch(void)
{
    // Read before the reset below clears it. Without a matching begin the answer is 0.
    bool hit = t_postWatch.on && t_postWatch.hit;
    t_postWatch = PostWatch{false, false, 0, 0};
    return hit ? 1u : 0u;
}

// Takes over the heap arrays the body points to, whatever the result: on success they travel with
// the message, on failure they are released here. The caller must not free them afterwards. On
// failure the release also clears pointers inside the caller's record, so despite the const the
// body must be writable memory.
uint32_t CONFCTRL_MSG_PostEvent(uint32_t eventId, uint32_t param1, uint32_t param2, uint32_t param3,
                                const void *body, uint32_t bodyLen)
{
    // Noted before the send, so a hit means the event was attempted, not that it was delivered.
    NotePost(eventId);
    const char *name = NotifyName();
    uint32_t ret = CONFCTRL_MSG_AsynSend(eventId, 0, param1, param2, param3, body, bodyLen, name,
                                         CONFCTRL_NOTIFY_PROC_ID, name, CONFCTRL_NOTIFY_PROC_ID, kPostMode);
    if (ret != CONFCTRL_OK) {
        // The arrays the body points to now belong to nobody: release them.
        CC_WARN("event %u not delivered (0x%x), body released", eventId, ret);
        if (body != nullptr && bodyLen != 0) {
            // The real length goes along, because the release skips a body shorter than the record
            // it would read.
            CONFCTRL_MSG_FreeEvtInnerMem(eventId, const_cast<void *>(body), bodyLen);
            // No memory for the message with its body: the result still
            // reaches the application, without the body.
            const uint32_t slot = CONFCTRL_EVT_GetResultSlot(eventId);
            // Also reached when the queue was full, since MapBusResult gives that the same code.
            // An event posted without a body is not tried again.
            if (ret == CONFCTRL_ERR_MALLOC && slot != 0) {
                // The slot says which parameter carries the result: with slot 1, param1 becomes
                // CONFCTRL_ERR_MALLOC and param2 goes out unchanged. The second send replaces ret,
                // so CONFCTRL_OK can mean that the event went out without its body.
                ret = CONFCTRL_MSG_AsynSend(eventId, 0, slot == 1 ? CONFCTRL_ERR_MALLOC : param1,
                                            slot == 2 ? CONFCTRL_ERR_MALLOC : param2, param3, nullptr, 0, name,
                                            CONFCTRL_NOTIFY_PROC_ID, name, CONFCTRL_NOTIFY_PROC_ID, kPostMode);
            }
        }
    }
    return ret;
}

// Waits for the answer up to timeoutMs. The return value tells only how the exchange went; the
// receiver's own result is in the reply's header. With a non-null reply the caller receives the
// response and must free it with DRAV_MSG_SynRespFree; otherwise it is freed here. Unlike
// CONFCTRL_MSG_AsynSend, a null body with a non-zero length is an error.
uint32_t CONFCTRL_MSG_SynSend(uint32_t msgId, uint32_t result, uint32_t param1, uint32_t param2, uint32_t param3,
                              const void *body, uint32_t bodyLen, const char *sender, uint32_t senderPid,
                              const char *receiver, uint32_t receiverPid, uint32_t timeoutMs, void **reply)
{
    if (reply != nullptr) {
        *reply = nullptr;
    }
    if (g_initialised.load(std::memory_order_acquire) == 0) {
        return CONFCTRL_ERR_NOT_INIT;
    }
    uint32_t size = 0;
    uint32_t built = CONFCTRL_OK;
    unsigned char *buf = BuildMsg(msgId, result, param1, param2, param3, body, bodyLen, &size, &built);
    if (buf == nullptr) {
        return built;
    }
    // Only a warning, the send still goes ahead. Called on the receiving queue's own thread, it
    // would block the very thread that has to answer.
    if (sender != nullptr && receiver != nullptr && std::strcmp(sender, receiver) == 0) {
        CC_WARN("[%s] sends msg to itself using SynSend, this may cause problem, use AsynSend instead", sender);
    }
    void *resp = nullptr;
    uint32_t seqId = DRAV_MSG_GenSeqId();
    uint32_t busRet =
        DRAV_MSG_SynSend(buf, size, sender, senderPid, receiver, receiverPid, timeoutMs, &resp, seqId);
    if (busRet != DRAV_MSG_OK) {
        int err = DRAV_GetLastErr();
        CC_ERR("DRAV_MSG_SynSend error:%#x, errno:%d[%s], seqId: [%u], ulMsgID = 0x%08x[%u], ulParam123 = [%u, %u, "
               "%u], from [%s] to [%s], from id [%u] to [%u]",
               busRet, err, DRAV_StrError(err), seqId, msgId, msgId, param1, param2, param3,
               sender != nullptr ? sender : "", receiver != nullptr ? receiver : "", senderPid, receiverPid);
    } else if (resp == nullptr) {
        CC_LOG(MAV_LOG_INFO, "pstRespMsg is NULL.");
    }
    // The request buffer stays ours whatever the bus returned, so this one release serves success
    // and failure alike.
    DRAV_MemFreeSecure(buf, size);
    if (reply != nullptr) {
        *reply = resp;
    } else {
        DRAV_MSG_SynRespFree(resp);
    }
    return MapBusResult(busRet);
}

// Sends to the worker and folds three outcomes into one code: a failed exchange, the worker's own
// result from the reply header, and an expected answer that did not arrive.
uint32_t solvane_SynSend(uint32_t msgId, uint32_t param1, uint32_t param2, uint32_t param3, const void *body,
                         uint32_t bodyLen, void *replyBuf, uint32_t replyBufSize, uint32_t *replyLen)
{
    if (replyLen != nullptr) {
        *replyLen = 0;
    }
    void *reply = nullptr;
    uint32_t ret = CONFCTRL_MSG_SynSend(msgId, 0, param1, param2, param3, body, bodyLen, NotifyName(),
                                        CONFCTRL_NOTIFY_PROC_ID, CONFCTRL_WORKER_QUEUE, CONFCTRL_WORKER_PROC_ID,
                                        CONFCTRL_SYN_TIMEOUT_MS, &reply);
    // Counts the bytes that really reached replyBuf; the check for a missing answer further down
    // depends on it.
    uint32_t copied = 0;
    if (ret == CONFCTRL_OK && reply != nullptr) {
        const ConfCtrlMsgHeader *h = CONFCTRL_MSG_GetHeader(reply);
        uint32_t rlen = CONFCTRL_MSG_GetBodyLen(reply);
        // From here ret is the worker's verdict. The body is copied even when that is a failure,
        // so a caller may find data next to an error code.
        ret = h != nullptr ? h->ulResult : CONFCTRL_ERR_NO_RESULT_CODE;
        if (replyBuf != nullptr && replyBufSize != 0 && rlen != 0) {
            // A longer answer is cut without an error: 300 bytes into a buffer of 128 gives 128
            // copied, and *replyLen is 128, not 300.
            copied = rlen < replyBufSize ? rlen : replyBufSize;  // never past the caller's buffer
            errno_t r = memcpy_s(replyBuf, replyBufSize, CONFCTRL_MSG_GetBody(reply), copied);
            if (r != 0) {
                CC_ERR("secure function return error.secRet:%d", static_cast<int>(r));
                // Makes a failed copy count as no answer, so success is turned into an error
                // below.
                copied = 0;
            }
            if (replyLen != nullptr) {
                *replyLen = copied;
            }
        }
        // h comes from the reply and must not be used after this point.
        DRAV_MSG_SynRespFree(reply);
    }
    // A caller that expects an answer and got none has not succeeded: a
    // handle request must never read as "handle 0, success".
    if (ret == CONFCTRL_OK && replyBuf != nullptr && replyBufSize != 0 && copied == 0) {
        // Only a result of CONFCTRL_OK is replaced, so an error from the worker is kept. Callers
        // that pass no buffer accept an empty answer.
        ret = msgId == SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE ? CONFCTRL_ERR_CREATE_HANDLE
                                                             : CONFCTRL_ERR_NO_RESULT_CODE;
    }
    if (ret != CONFCTRL_OK) {
        CC_ERR("SynSend MSG:%x failed! uiRet:0x%x", msgId, ret);
    }
    return ret;
}

// Answers a synchronous request; rcvRequest is the message as received, which the bus needs for
// the response. The initialised flag is not consulted here, unlike in the sends.
uint32_t CONFCTRL_MSG_SendResp(const void *rcvRequest, uint32_t msgId, uint32_t result, uint32_t param1,
                               uint32_t param2, uint32_t param3, const void *body, uint32_t bodyLen,
                               uint32_t responderPid)
{
    if (rcvRequest == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    if (body == nullptr) {
        bodyLen = 0;
    }
    uint32_t size = 0;
    uint32_t built = CONFCTRL_OK;
    unsigned char *buf = BuildMsg(msgId, result, param1, param2, param3, body, bodyLen, &size, &built);
    if (buf == nullptr) {
        return built;
    }
    uint32_t busRet = DRAV_MSG_SendResp(rcvRequest, buf, size, responderPid);
    if (busRet != DRAV_MSG_OK) {
        CC_ERR("DRAV_MSG_SendResp err:%#x, msgId:%u", busRet, msgId);
    }
    DRAV_MemFreeSecure(buf, size);
    return MapBusResult(busRet);
}

// The order matters: queue, worker procedure, wait for the thread, prepare step, and only then the
// flag that opens the sends. A call while the queue is already running returns -1, the same as a
// failure.
int32_t CONFCTRL_MSG_Init(void)
{
    if (DRAV_MSG_GetStatus(CONFCTRL_WORKER_QUEUE) == DRAV_MSG_STATUS_RUNNING) {
        return -1;
    }
    uint32_t ret = DRAV_MSG_Init(CONFCTRL_WORKER_QUEUE, kQueueDepth, kQueueStack);
    if (ret != DRAV_MSG_OK) {
        CC_ERR("CONFCTRL DRAV_MSG_Init err:%u", ret);
        return -1;
    }
    CC_LOG(MAV_LOG_INFO, "CONFCTRL DRAV_MSG_Init ok");
    if (RegisterWorkerProc() != CONFCTRL_OK) {
        CC_ERR("RegisterConfCtrlMsgProc err:%d", static_cast<int>(CONFCTRL_ERR_REGISTER_PROC));
        // Otherwise the queue would keep running without a procedure, and the check at the top
        // would turn down each later attempt.
        DRAV_MSG_DestroyByName(CONFCTRL_WORKER_QUEUE);
        return -1;
    }
    CC_LOG(MAV_LOG_INFO, "RegisterMsgProc ok");
    waitForMainThreadStart();
    // Runs on the calling thread while the flag is still 0, so anything it sends through this
    // layer is refused with CONFCTRL_ERR_NOT_INIT.
    ConfCtrlWorkerPrepare prepare = g_workerPrepare.load(std::memory_order_acquire);
    if (prepare != nullptr) {
        prepare();
    }
    // The release store pairs with the acquire loads in the sends: a thread that reads 1 also sees
    // what the prepare step wrote.
    g_initialised.store(1, std::memory_order_release);
    CC_LOG(MAV_LOG_INFO, "confctrl main tread created");
    return 0;
}

void CONFCTRL_MSG_SetWorker(ConfCtrlWorkerProc proc, ConfCtrlWorkerPrepare prepare)
{
    // Stored before the procedure, so a thread that sees the new procedure also sees the prepare
    // step belonging to it. The prepare step may be null.
    g_workerPrepare.store(prepare, std::memory_order_release);
    g_workerProc.store(proc, std::memory_order_release);
}

// Returns 0 or a module error code cast to signed. If the notify queue already runs, 0 is returned
// although the callback passed in is not used.
int32_t CONFCTRL_MSG_RegisterNotifyProc(ConfCtrlNotifyCallback callback)
{
    // The name is the same for the life of the process: written once.
    int fmtRet = 0;
    std::call_once(g_notifyNameOnce, [&] {
        // Process 4321 gives "CC4321".
        fmtRet = std::snprintf(g_notifyNameBuf, sizeof(g_notifyNameBuf), "CC%u", DRAV_GetPID());
        // Rejects a formatting error as well as a cut-off name; the name then stays "". As the
        // block runs once, later calls fail in the same way.
        if (fmtRet > 0 && static_cast<size_t>(fmtRet) < sizeof(g_notifyNameBuf)) {
            g_notifyName.store(g_notifyNameBuf, std::memory_order_release);
        }
    });
    const char *name = NotifyName();
    if (name[0] == '\0') {
        // fmtRet is set only in the call that ran the block above; later ones log 0.
        CC_ERR("sprintf_s fail: %#x", static_cast<unsigned>(fmtRet));
        return static_cast<int32_t>(CONFCTRL_ERR_SECURE_FUNC);
    }
    if (DRAV_MSG_GetStatus(name) == DRAV_MSG_STATUS_RUNNING) {
        return 0;  // the first registration stays in force
    }
    uint32_t ret = DRAV_MSG_Init(name, kQueueDepth, kQueueStack);
    if (ret != DRAV_MSG_OK) {
        CC_ERR("init app msg failed");
        return static_cast<int32_t>(MapBusResult(ret));
    }
    CC_LOG(MAV_LOG_INFO, "confctrl notify inited: %s", name);
    // Set before the procedure is registered, so the first event handled already finds its
    // callback.
    CONFCTRL_NOTIFY_SetCallback(callback);
    // Only the low 16 bits of the address are logged: 0x7f12ab34 shows as 43828.
    CC_LOG(MAV_LOG_INFO, "callbackfun:%u",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(callback) & 0xFFFFu));
    ret = DRAV_MSG_RegisterMIDByName(name, CONFCTRL_NOTIFY_PROC_ID, ConfCtrlNotifyProc);
    if (ret != DRAV_MSG_OK) {
        CC_ERR("register app msg failed");
        // A queue left running would make the next call return 0 early, with no procedure
        // registered.
        DRAV_MSG_DestroyByName(name);
        return static_cast<int32_t>(MapBusResult(ret));
    }
    CC_LOG(MAV_LOG_INFO, "confctrl notify registed");
    waitForNotifyThreadStart();
    CC_LOG(MAV_LOG_INFO, "confctrl notify thread created");
    return 0;
}

void CONFCTRL_MSG_UnInit(void)
{
    // The worker goes first: what it handles while draining may still post
    // events, and the notify queue is there to take them.
    if (DRAV_MSG_GetStatus(CONFCTRL_WORKER_QUEUE) == DRAV_MSG_STATUS_RUNNING) {
        (void)CONFCTRL_MSG_AsynSend(SOLVANE_E_MSG_TYPE_CLOSE_QUEUE, 0, 0, 0, 0, nullptr, 0, CONFCTRL_WORKER_QUEUE,
                                    CONFCTRL_WORKER_PROC_ID, CONFCTRL_WORKER_QUEUE, CONFCTRL_WORKER_PROC_ID,
                                    kPostMode);
        // The closing message is posted before the queue is destroyed; its result is ignored, as
        // the queue has to go either way.
        uint32_t r = DRAV_MSG_DestroyByName(CONFCTRL_WORKER_QUEUE);
        CC_LOG(MAV_LOG_INFO, "DRAV_MSG_DestroyByName :%u!", r);
    }
    const char *name = NotifyName();
    // The name is empty if no callback was ever registered. It is kept after shut-down, so a later
    // registration uses the same one.
    if (name[0] != '\0' && DRAV_MSG_GetStatus(name) == DRAV_MSG_STATUS_RUNNING) {
        (void)CONFCTRL_MSG_AsynSend(CONFCTRL_E_EVT_END, 0, 0, 0, 0, nullptr, 0, name, CONFCTRL_NOTIFY_PROC_ID, name,
                                    CONFCTRL_NOTIFY_PROC_ID, kPostMode);
        uint32_t r = DRAV_MSG_DestroyByName(name);
        CC_LOG(MAV_LOG_INFO, "DRAV_MSG_DestroyByName :%u!", r);
    }
    // Cleared last: both closing messages, and events posted while the worker drains, go through
    // CONFCTRL_MSG_AsynSend, which refuses them once this is 0.
    g_initialised.store(0, std::memory_order_release);
}

int CONFCTRL_MSG_IsInitialised(void) { return g_initialised.load(std::memory_order_acquire) != 0 ? 1 : 0; }

ConfCtrlNotifyCallback CONFCTRL_MSG_GetNotifyCallback(void) { return CONFCTRL_NOTIFY_GetCallback(); }
