// The worker queue's procedure: one call per message, routed through the
// message table. The common handler shapes (body required, failure event,
// release of the body's heap copies) are applied here from the row's
// columns, so the handlers themselves only call their operation.
#include "confctrl_dispatch.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_dispatch_table.h"
#include "confctrl_types.h"
#include "mav_track.h"
#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"

namespace {

constexpr uint64_t kTraceIntervalMs = 3000;
constexpr uint32_t kNoRowResult = 1;

// The trace throttle: last trace time per type (0 = never traced). Only the
// worker writes it; atomics keep a test caller on another thread clean.
std::atomic<uint64_t> g_lastTrace[CONFCTRL_MSG_TYPE_BOUND];
std::atomic<ConfCtrlDispatchClock> g_clock{nullptr};

std::mutex g_observerLock;
ConfCtrlDispatchObserver g_observer = nullptr;
void *g_observerUser = nullptr;
std::atomic<bool> g_hasObserver{false};


uint64_t NowMs()
{
    ConfCtrlDispatchClock clock = g_clock.load(std::memory_order_acquire);
    if (clock != nullptr) {
        return clock();
    }
    using namespace std::chrono;
    // +1: a real clock never reads as "never traced".
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) + 1;
}

void PrintConfctrlMsg(uint32_t msgType, uint32_t seqId)
{
    if (msgType == SOLVANE_E_MSG_TYPE_WEBSOCKET_MSG || msgType == SOLVANE_E_MSG_TYPE_FLOOR_IND ||
        msgType == SOLVANE_E_MSG_TYPE_CONF_OPR_TIMEOUT) {
        return;  // the busiest types: never traced
    }
    if (msgType >= CONFCTRL_MSG_TYPE_BOUND) {
        return;
    }
    uint64_t now = NowMs();
    uint64_t last = g_lastTrace[msgType].load(std::memory_order_relaxed);
    if (last != 0 && now > last && now - last < kTraceIntervalMs) {
        return;
    }
    g_lastTrace[msgType].store(now, std::memory_order_relaxed);
    const char *name = CONFCTRL_MSG_GetMsgName(msgType);
    if (name == nullptr) {
        return;
    }
    CC_INFO("SolvaneProcessMsg seq: (%u), id:%x, Message:%s", seqId, msgType, name);
}

void Observe(const ConfCtrlMsgHeader *h, const void *body, uint32_t bodyLen)
{
    if (!g_hasObserver.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> lock(g_observerLock);
    if (g_observer != nullptr) {
        g_observer(h->ulMsgID, h->ulParam1, h->ulParam2, h->ulParam3, body, bodyLen, g_observerUser);
    }
}

bool ReadWord(const void *body, uint32_t bodyLen, uint32_t offset, uint32_t *word)
{
    if (body == nullptr || bodyLen < sizeof(uint32_t) || offset > bodyLen - sizeof(uint32_t)) {
        return false;
    }
    std::memcpy(word, static_cast<const unsigned char *>(body) + offset, sizeof(uint32_t));
    return true;
}

// The client message id and channel id of a chat request body, read
// bytewise (the body may lie unaligned); empty when the body is short.
void ChatResultOfRequest(const void *body, uint32_t bodyLen, CONFCTRL_S_CHAT_MESSAGE_RESULT *res)
{
    using R = CONFCTRL_S_CHAT_MESSAGE;
    if (body == nullptr || bodyLen < sizeof(R)) {
        return;
    }
    const auto *bytes = static_cast<const char *>(body);
    std::memcpy(res->clientMsgId, bytes + offsetof(R, clientMsgId), sizeof(res->clientMsgId));
    std::memcpy(res->channelId, bytes + offsetof(R, channelId), sizeof(res->channelId));
    res->clientMsgId[sizeof(res->clientMsgId) - 1] = '\0';
    res->channelId[sizeof(res->channelId) - 1] = '\0';
}

// The result records of the rows whose events carry the result in their body
// only: zeroed but for the result.
void PostResultRecord(uint32_t evtId, uint32_t p1, uint32_t p2, uint8_t order, uint32_t result)
{
    if (order == CC_EVT_PRE_LEAVE) {
        auto rec = std::unique_ptr<CONFCTRL_S_PRE_LEAVE_CONF_RESULT>(new (std::nothrow) CONFCTRL_S_PRE_LEAVE_CONF_RESULT());
        if (rec != nullptr) {
            rec->result = result;
            (void)CONFCTRL_MSG_PostEvent(evtId, p1, p2, 0, rec.get(), sizeof(*rec));
        }
    } else if (order == CC_EVT_JOIN_LAN) {
        CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT rec;
        std::memset(&rec, 0, sizeof(rec));
        rec.result = result;
        (void)CONFCTRL_MSG_PostEvent(evtId, p1, p2, 0, &rec, sizeof(rec));
    } else {
        auto rec = std::unique_ptr<CONFCTRL_S_REFRESH_SIGNATURE_RESULT>(
            new (std::nothrow) CONFCTRL_S_REFRESH_SIGNATURE_RESULT());
        if (rec != nullptr) {
            rec->result = result;
            (void)CONFCTRL_MSG_PostEvent(evtId, p1, p2, 0, rec.get(), sizeof(*rec));
        }
    }
}

// The failure event of an E row. The application hears of a command that
// never left the module under the id its result would have used.
void PostFailureEvent(const ConfCtrlMsgMapEntry *row, const ConfCtrlMsgHeader *h, uint32_t result, const void *body,
                      uint32_t bodyLen)
{
    const uint32_t p1 = h->ulParam1;
    const uint32_t p2 = h->ulParam2;
    const uint32_t p3 = h->ulParam3;
    uint32_t word = 0;
    switch (row->evtOrder) {
        case CC_EVT_P1_RES:
            (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, nullptr, 0);
            break;
        case CC_EVT_CHAT_RESULT: {
            // The application matches the failure to its message by the ids.
            CONFCTRL_S_CHAT_MESSAGE_RESULT res;
            std::memset(&res, 0, sizeof(res));
            ChatResultOfRequest(body, bodyLen, &res);
            (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, &res, sizeof(res));
            break;
        }
        case CC_EVT_P1_RES_TEXT: {
            if (body == nullptr) {
                (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, nullptr, 0);
                break;
            }
            // The text may lack its NUL within the body: post a terminated copy.
            std::string text(static_cast<const char *>(body), strnlen(static_cast<const char *>(body), bodyLen));
            (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, text.c_str(),
                                         static_cast<uint32_t>(text.size() + 1));
            break;
        }
        case CC_EVT_P1_RES_FIRSTWORD:
            // The word goes in the body: param3 never reaches the callback.
            if (ReadWord(body, bodyLen, 0, &word)) {
                (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, word, &word, sizeof(word));
            } else {
                (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, nullptr, 0);
            }
            break;
        case CC_EVT_P1_RES_P2:
            (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, &p2, sizeof(p2));
            break;
        case CC_EVT_P1_RES_P2IS1:
            word = p2 == 1 ? 1 : 0;
            (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, &word, sizeof(word));
            break;
        case CC_EVT_P1_RES_BODY:
            (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, body, body != nullptr ? bodyLen : 0);
            break;
        case CC_EVT_RES_P2:
            (void)CONFCTRL_MSG_PostEvent(row->evtId, result, p2, 0, nullptr, 0);
            break;
        case CC_EVT_RES_LASTWORD:
            if (body != nullptr && bodyLen >= sizeof(word)) {
                (void)ReadWord(body, bodyLen, bodyLen - static_cast<uint32_t>(sizeof(word)), &word);
            }
            (void)CONFCTRL_MSG_PostEvent(row->evtId, result, word, 0, nullptr, 0);
            break;
        case CC_EVT_RES_ZERO:
            (void)CONFCTRL_MSG_PostEvent(row->evtId, result, 0, 0, nullptr, 0);
            break;
        case CC_EVT_FLAG_RES:
            word = p2 != 0 ? 1 : 0;
            (void)CONFCTRL_MSG_PostEvent(word != 0 ? row->evtId : row->evtAltId, word, result, 0, nullptr, 0);
            break;
        case CC_EVT_P1_RES_IF_P2:
            if (p2 != 0) {
                (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, nullptr, 0);
            }
            break;
        case CC_EVT_P1_RES_P2_IF_P2:
            if (p2 != 0) {
                (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, &p2, sizeof(p2));
            }
            break;
        case CC_EVT_P1_RES_P3_IF_P3:
            if (p3 != 0) {
                (void)CONFCTRL_MSG_PostEvent(row->evtId, p1, result, 0, &p3, sizeof(p3));
            }
            break;
        case CC_EVT_PRE_LEAVE:
            PostResultRecord(row->evtId, 0, 0, row->evtOrder, result);
            break;
        case CC_EVT_JOIN_LAN: {
            using R = CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT;
            uint32_t operateType = 0;
            if (body != nullptr && bodyLen >= sizeof(R)) {
                (void)ReadWord(body, bodyLen, static_cast<uint32_t>(offsetof(R, operateType)), &operateType);
            }
            PostResultRecord(row->evtId, p1, operateType, row->evtOrder, result);
            break;
        }
        case CC_EVT_REFRESH_SIG:
            if (p2 == 1) {
                (void)CONFCTRL_MSG_PostEvent(row->evtAltId, p1, result, 0, nullptr, 0);
            } else {
                PostResultRecord(row->evtId, p3, 0, row->evtOrder, result);
            }
            break;
        case CC_EVT_ZERO_RES_IF_P1:
            if (p1 != 0) {
                (void)CONFCTRL_MSG_PostEvent(row->evtId, 0, result, 0, nullptr, 0);
            }
            break;
        case CC_EVT_P1_RES_P3_ALT:
            (void)CONFCTRL_MSG_PostEvent(p3 != 0 ? row->evtAltId : row->evtId, p1, result, 0, nullptr, 0);
            break;
        case CC_EVT_LOCK_SHARE: {
            bool extended = body != nullptr && bodyLen >= 1 && *static_cast<const unsigned char *>(body) != 0;
            (void)CONFCTRL_MSG_PostEvent(extended ? row->evtAltId : row->evtId, p1, result, 0, &p2, sizeof(p2));
            break;
        }
        default:
            break;
    }
}

bool TrailingBlankLog(uint32_t msgType)
{
    switch (msgType) {
        case SOLVANE_E_MSG_TYPE_ADD_ATTENDEE:
        case SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE:
        case SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_SPEAK:
        case SOLVANE_E_MSG_TYPE_SET_ALLOW_CLIENT_RECORD:
        case SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG:
        case SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE:
        case SOLVANE_E_MSG_TYPE_SET_CLIENT_CAPABILITIES:
            return true;
        default:
            return false;
    }
}

bool HasResultEvent(const ConfCtrlMsgMapEntry *row) { return row->evtOrder != CC_EVT_NONE && row->evtId != 0; }

// Watches the handler's posts for the row's event ids, also when it throws.
class HandlerPostWatch {
public:
    explicit HandlerPostWatch(const ConfCtrlMsgMapEntry *row) : m_on(HasResultEvent(row))
    {
        if (m_on) {
            CONFCTRL_MSG_BeginPostWatch(row->evtId, row->evtAltId);
        }
    }
    ~HandlerPostWatch() { (void)Ended(); }
    HandlerPostWatch(const HandlerPostWatch &) = delete;
    HandlerPostWatch &operator=(const HandlerPostWatch &) = delete;
    // True when the handler posted the row's event itself.
    bool Ended()
    {
        if (m_on) {
            m_on = false;
            m_ended = CONFCTRL_MSG_EndPostWatch() != 0;
        }
        return m_ended;
    }

private:
    bool m_on;
    bool m_ended = false;
};

uint32_t RunRow(const ConfCtrlMsgMapEntry *row, void *rcvMsg, const ConfCtrlMsgHeader *h, void *body, uint32_t bodyLen)
{
    if (row->handler == nullptr) {
        return ProcessSyncFun(rcvMsg);
    }
    return row->handler(h->ulParam1, h->ulParam2, h->ulParam3, body, bodyLen);
}

uint32_t DispatchRow(const ConfCtrlMsgMapEntry *row, void *rcvMsg, const ConfCtrlMsgHeader *h, void *body,
                     uint32_t bodyLen)
{
    uint32_t ret;
    if ((row->flags & CC_MSG_BODY) != 0 && (body == nullptr || bodyLen < row->minLen)) {
        if (body == nullptr) {
            CC_ERR("%s", TrailingBlankLog(row->msgType) ? "body is null " : "body is null");
        } else {
            // Never read a record past the bytes that came with it.
            CC_ERR("body too short: %u < %u, MsgId:%u", bodyLen, row->minLen, row->msgType);
        }
        ret = CONFCTRL_ERR_PARAM;
        if ((row->flags & CC_MSG_NULL_EVT) != 0 && row->evtId != 0) {
            (void)CONFCTRL_MSG_PostEvent(row->evtId, h->ulParam1, ret, 0, nullptr, 0);
        }
    } else {
        // Nothing a handler lets escape may end the worker: it is logged, and
        // the message is released below as after any failure.
        HandlerPostWatch watch(row);
        try {
            ret = RunRow(row, rcvMsg, h, body, bodyLen);
        } catch (const std::bad_alloc &) {
            CC_ERR("handler exception: out of memory, MsgId:%u", row->msgType);
            ret = CONFCTRL_ERR_MALLOC;
        } catch (const std::exception &e) {
            CC_ERR("handler exception: %s, MsgId:%u", e.what(), row->msgType);
            ret = CONFCTRL_ERR_PARAM;
        } catch (...) {
            CC_ERR("handler exception: unknown, MsgId:%u", row->msgType);
            ret = CONFCTRL_ERR_PARAM;
        }
        // A request that failed on the worker ends in its result event, once:
        // not again when the handler already posted that event itself.
        if (ret != CONFCTRL_OK && HasResultEvent(row) && !watch.Ended()) {
            PostFailureEvent(row, h, ret, body, bodyLen);
        }
    }
    // The body's heap copies belong to the message: freed whatever happened.
    if (row->release != nullptr && body != nullptr) {
        row->release(body, bodyLen);
    }
    return ret;
}

}  // namespace

uint32_t SolvaneProcessMsg(void *rcvMsg)
{
    Track_MsgDotCount(7);
    if (rcvMsg == nullptr) {
        return CONFCTRL_OK;
    }
    const ConfCtrlMsgHeader *h = CONFCTRL_MSG_GetHeader(rcvMsg);
    if (h == nullptr) {
        return CONFCTRL_OK;
    }
    uint32_t seqId = CONFCTRL_MSG_GetSeqId(rcvMsg);
    void *body = CONFCTRL_MSG_GetBody(rcvMsg);
    uint32_t bodyLen = body != nullptr ? CONFCTRL_MSG_GetBodyLen(rcvMsg) : 0;
    Observe(h, body, bodyLen);

    uint32_t ret = kNoRowResult;
    const ConfCtrlMsgMapEntry *row = CONFCTRL_MSG_FindEntry(h->ulMsgID);
    if (row != nullptr) {
        PrintConfctrlMsg(h->ulMsgID, seqId);
        // Handlers read bodies as records with 64-bit members or pointers. A
        // post's body lies aligned in the bus's buffer; a synchronous send's
        // (one part behind the 60-byte header) does not: that one is copied.
        void *aligned = nullptr;
        if (body != nullptr && reinterpret_cast<uintptr_t>(body) % alignof(std::max_align_t) != 0) {
            aligned = DRAV_MemMallocD(bodyLen);
            if (aligned == nullptr) {
                CC_ERR("DRAV_MemMalloc fail!! size(%u)", bodyLen);
                // No handler runs, yet the sender hears of it and the body's
                // copies are freed (both read the body bytewise).
                if (HasResultEvent(row)) {
                    PostFailureEvent(row, h, CONFCTRL_ERR_MALLOC, body, bodyLen);
                }
                if (row->release != nullptr) {
                    row->release(body, bodyLen);
                }
                return CONFCTRL_ERR_MALLOC;
            }
            std::memcpy(aligned, body, bodyLen);
        }
        ret = DispatchRow(row, rcvMsg, h, aligned != nullptr ? aligned : body, bodyLen);
        if (aligned != nullptr) {
            DRAV_MemFreeSecure(aligned, bodyLen);  // bodies may hold tokens
        }
    }
    if (ret != CONFCTRL_OK) {
        CC_ERR("seqId: (%u), MsgId:%u, uiRet:%u", seqId, h->ulMsgID, ret);
    }
    return ret;
}

void CONFCTRL_MSG_InitMsgMap(void)
{
    // The table is constant and indexed at compile time; only the throttle
    // has state, and it lives as long as the process.
}

const char *CONFCTRL_MSG_GetMsgName(uint32_t msgType)
{
    const ConfCtrlMsgMapEntry *row = CONFCTRL_MSG_FindEntry(msgType);
    return row != nullptr ? row->name : nullptr;
}

uint32_t ProcessSyncFun(void *rcvMsg)
{
    const ConfCtrlMsgHeader *h = rcvMsg != nullptr ? CONFCTRL_MSG_GetHeader(rcvMsg) : nullptr;
    if (h == nullptr) {
        return kNoRowResult;
    }
    CC_INFO("ProcessSyncFun msgid:%u", h->ulMsgID);
    if (h->ulMsgID == SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE) {
        return ProcCreateConfHandle(rcvMsg);
    }
    return kNoRowResult;
}

uint32_t ProcCreateConfHandle(void *rcvMsg)
{
    const ConfCtrlMsgHeader *h = rcvMsg != nullptr ? CONFCTRL_MSG_GetHeader(rcvMsg) : nullptr;
    if (h == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    CC_INFO("bIsRtc:%d", static_cast<int>(h->ulParam1));
    const char *body = static_cast<const char *>(CONFCTRL_MSG_GetBody(rcvMsg));
    uint32_t bodyLen = body != nullptr ? CONFCTRL_MSG_GetBodyLen(rcvMsg) : 0;
    uint32_t handle = 0;
    ConfBasic *record = solvane_CreateConfBasic(h->ulParam1);
    if (record != nullptr) {
        handle = record->uiHandle;
        if (body != nullptr && bodyLen != 0) {
            // The conference id may come without its NUL: read no further than the body.
            std::string confId(body, strnlen(body, bodyLen));
            errno_t r = strcpy_s(record->confId, sizeof(record->confId), confId.c_str());
            if (r != 0) {
                record->confId[0] = '\0';
                CC_ERR("secure func return err:%d", static_cast<int>(r));
            }
        }
    }
    uint32_t result = record != nullptr ? CONFCTRL_OK : CONFCTRL_ERR_CREATE_HANDLE;
    (void)CONFCTRL_MSG_SendResp(rcvMsg, SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE, result, 0, 0, 0, &handle,
                                sizeof(handle), CONFCTRL_WORKER_PROC_ID);
    return result;
}

void CONFCTRL_DispatchSetObserver(ConfCtrlDispatchObserver observer, void *user)
{
    std::lock_guard<std::mutex> lock(g_observerLock);
    g_observer = observer;
    g_observerUser = user;
    g_hasObserver.store(observer != nullptr, std::memory_order_release);
}

void CONFCTRL_DispatchSetClockForTest(ConfCtrlDispatchClock clock) { g_clock.store(clock, std::memory_order_release); }

void CONFCTRL_DispatchResetTraceForTest(void)
{
    for (auto &t : g_lastTrace) {
        t.store(0, std::memory_order_relaxed);
    }
}
