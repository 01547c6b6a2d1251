// The pending-operation tables and their tick. Worker thread only.
#include "wss_pending_opr.h"

#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_os_adapter.h"
#include "mav_track.h"

namespace {

// Counted in ticks, not milliseconds: Save gives it to a record that comes with uiTimeout 0. A
// record at 10 is counted down to 1 by nine ticks and ends on the tenth, so it lives a little over
// 9 s when the tick was already running and about 10 s when Save started it.
constexpr uint32_t kDefaultOprTimeout = 10;
constexpr uint32_t kTickMs = 1000;
constexpr uint32_t kOprTimeoutTrackCode = 414100058;

// The timer callback touches no table. It only posts a message, so that the countdown itself runs
// on the worker, which owns the tables without a lock.
void ConfOprTimeOutFunc(uintptr_t)
{
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONF_OPR_TIMEOUT, 0, 0, 0, nullptr, 0);
}

// A chat send ends in its result event, naming its message, also when its
// record goes without an answer (expiry, the end of the conference).
void PostChatEnd(const OprParam &op)
{
    // Stands in for a record that has no chat block, so the event's body has the same length
    // either way.
    uint8_t zero[OPR_CHAT_BODY_SIZE] = {0};
    const void *body = op.pChatBody != nullptr ? op.pChatBody : zero;
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE_TIMEOUT, WSS_OPR_SEND_MESSAGE, op.uiHandle,
                                    op.uiParam1, body, OPR_CHAT_BODY_SIZE);
}

// Reports the end of a record but leaves it in its table: the caller erases it afterwards.
// sequence may be the map's own key, so the erase must not come first.
void ReportExpiry(const std::string &sequence, OprParam *op, FailedRetryExpiryHandler handler)
{
    // A flagged record goes to the handler instead of the bus notification. With no handler set
    // this step reports nothing, but the chat block, the create case and the tracking below are
    // still dealt with.
    if (op->bFailedRetry != 0) {
        if (handler != nullptr) {
            handler(op);
        }
    } else {
        if (op->oprType == WSS_OPR_SEND_MESSAGE) {
            PostChatEnd(*op);
            if (op->pChatBody != nullptr) {
                CC_INFO("send chat message timeout memFree");
            }
        } else {
            // The text with its NUL, then uiParam2 as the bus's words are
            // (little-endian): readers of the text alone see no change.
            op->acExtra[sizeof(op->acExtra) - 1] = '\0';
            // With the text "abc" textLen is 4, so the body is 8 bytes: the text and its NUL at 0
            // to 3, uiParam2 at 4 to 7. The number's place moves with the text, so a reader has to
            // find the NUL first.
            const size_t textLen = std::strlen(op->acExtra) + 1;
            unsigned char body[sizeof(op->acExtra) + sizeof(uint32_t)];
            std::memcpy(body, op->acExtra, textLen);
            // Shifting writes the low byte first whatever the host's byte order, and needs no
            // alignment at textLen: 0x01020304 goes out as 04 03 02 01.
            for (size_t i = 0; i < sizeof(uint32_t); ++i) {
                body[textLen + i] = static_cast<unsigned char>(op->uiParam2 >> (8 * i));
            }
            (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_NOTIFY_CONFOPR, op->oprType, op->uiHandle,
                                            op->uiParam1, body, static_cast<uint32_t>(textLen + sizeof(uint32_t)));
        }
    }
    // Only now, since both the handler and PostChatEnd read the block.
    WssFreeOprChatBody(op);
    // Outside the branches above, so an unanswered create also has its conference base destroyed
    // when the record was flagged for the retry check.
    if (op->oprType == WSS_OPR_CREATECONF || op->oprType == WSS_OPR_CREATESIMPLECONF) {
        CC_WARN("create conf timeout: %d ", op->oprType);
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DESTROY_CONFBASIC, op->uiHandle, 0, 0, nullptr, 0);
    }
    track_websocket_error(WssOprIsConfMng(op->oprType) ? 1 : 0, 0, WssGetOprNameByType(op->oprType),
                          sequence.c_str(), kOprTimeoutTrackCode, "websocket request timeout");
}

// Commands that a link's establishment sends again on the new link: a lost
// link does not end them. A subscription record carries in uiParam2 the
// worker message it answers; of the subscriptions, the establishment repeats
// the main series, the subtitle topic and the pre-conference set, so a topic
// or breakout subscription (or a cancel) ends with its link. Columns:
// operation type, the uiParam2 a record must carry (kAnyAnswer: any).
constexpr uint32_t kAnyAnswer = 0xFFFFFFFFu;
struct ResentRow {
    uint32_t oprType;
    uint32_t answers;
};
constexpr ResentRow kResentOnEstablish[] = {
    {WSS_OPR_SUBSCRIBE, SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO},
    {WSS_OPR_SUBSCRIBE, SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE},
    {WSS_OPR_REAL_TIME_SUBTITLE_NOTIFY, kAnyAnswer},
    {WSS_OPR_BREAKOUT_SETTING_NOTIFY, SOLVANE_E_MSG_TYPE_SUBSCRIBE_PRECONF_INFO},
    {WSS_OPR_LOCATION_INFO, kAnyAnswer},
};

// The wildcard counts only in the row, not in the record. A WSS_OPR_SUBSCRIBE record passes only
// if its uiParam2 is one of the two messages listed for it, while a WSS_OPR_LOCATION_INFO record
// passes with any value.
bool ResentOnEstablish(const OprParam &op)
{
    for (const ResentRow &row : kResentOnEstablish) {
        if (row.oprType == op.oprType && (row.answers == kAnyAnswer || row.answers == op.uiParam2)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Nulling the pointer makes a second call on the same record harmless. Copies of a record share
// the block, so only one of them may be passed here.
void WssFreeOprChatBody(OprParam *op)
{
    if (op->pChatBody != nullptr) {
        (void)memset_s(op->pChatBody, OPR_CHAT_BODY_SIZE, 0, OPR_CHAT_BODY_SIZE);
        DRAV_MemFreeD(op->pChatBody);
        op->pChatBody = nullptr;
    }
}

// ---- one link's records

WssPendingOprTable::~WssPendingOprTable()
{
    for (auto &kv : m_records) {
        WssFreeOprChatBody(&kv.second);
    }
}

// The pointer leads into the map and is good only until that record is erased.
const OprParam *WssPendingOprTable::Peek(const std::string &sequence) const
{
    auto it = m_records.find(sequence);
    return it != m_records.end() ? &it->second : nullptr;
}

bool WssPendingOprTable::Save(const std::string &sequence, const OprParam &rec)
{
    // emplace leaves an existing entry as it is, so a duplicate sequence never overwrites the
    // record already waiting.
    return m_records.emplace(sequence, rec).second;
}

bool WssPendingOprTable::FindAndErase(const std::string &sequence, OprParam *out)
{
    auto it = m_records.find(sequence);
    if (it == m_records.end()) {
        return false;
    }
    // The copy takes over the block's pointer, so the block must not be freed here; without a
    // receiver nobody else would free it.
    if (out != nullptr) {
        *out = it->second;
    } else {
        WssFreeOprChatBody(&it->second);
    }
    m_records.erase(it);
    return true;
}

// "First" means first in the string order of the sequences, not the oldest: "10" comes before "9".
// One record goes per call, and a chat send removed this way posts no result event.
bool WssPendingOprTable::Remove(uint32_t uiHandle, uint32_t oprType)
{
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it->second.oprType == oprType && it->second.uiHandle == uiHandle) {
            CC_INFO("strOprType:%s, uiHandle:%u", WssGetOprNameByType(oprType), uiHandle);
            WssFreeOprChatBody(&it->second);
            m_records.erase(it);
            return true;
        }
    }
    return false;
}

size_t WssPendingOprTable::RemoveAnswering(uint32_t uiHandle, uint32_t oprType, uint32_t answers)
{
    size_t removed = 0;
    for (auto it = m_records.begin(); it != m_records.end();) {
        const OprParam &op = it->second;
        if (op.oprType != oprType || op.uiHandle != uiHandle || op.uiParam2 != answers) {
            ++it;
            continue;
        }
        // Logged before the erase, because the sequence text lives in the entry.
        CC_INFO("strOprType:%s, uiHandle:%u, superseded sequence:%s", WssGetOprNameByType(oprType), uiHandle,
                it->first.c_str());
        WssFreeOprChatBody(&it->second);
        it = m_records.erase(it);
        ++removed;
    }
    return removed;
}

bool WssPendingOprTable::Has(uint32_t uiHandle, uint32_t oprType) const
{
    for (const auto &kv : m_records) {
        if (kv.second.oprType == oprType && kv.second.uiHandle == uiHandle) {
            return true;
        }
    }
    return false;
}

size_t WssPendingOprTable::ClearConf(uint32_t uiHandle, bool anyHandle)
{
    size_t removed = 0;
    for (auto it = m_records.begin(); it != m_records.end();) {
        // Management records stay even with anyHandle set, as they do not belong to one
        // conference.
        if (!WssOprIsConfMng(it->second.oprType) && (anyHandle || it->second.uiHandle == uiHandle)) {
            if (it->second.oprType == WSS_OPR_SEND_MESSAGE) {
                PostChatEnd(it->second);
            }
            WssFreeOprChatBody(&it->second);
            it = m_records.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void WssPendingOprTable::Expire(FailedRetryExpiryHandler handler)
{
    for (auto it = m_records.begin(); it != m_records.end();) {
        OprParam &op = it->second;
        // Testing for more than 1 keeps the unsigned count from wrapping at 0. A record at 3 goes
        // to 2, then to 1, and expires on the third tick.
        if (op.uiTimeout > 1) {
            op.uiTimeout--;
            ++it;
            continue;
        }
        // The handler runs while the record is still in the map. It must not erase this record, or
        // the iterator used next would be dead.
        ReportExpiry(it->first, &op, handler);
        it = m_records.erase(it);
    }
}

// The shared loop of EndOfLink and EndAll: matching records are reported as expired whatever is
// left of their count, the others keep theirs.
template <typename Match>
size_t WssPendingOprTable::EndWhere(FailedRetryExpiryHandler handler, Match match)
{
    size_t ended = 0;
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (!match(it->second)) {
            ++it;
            continue;
        }
        ReportExpiry(it->first, &it->second, handler);
        it = m_records.erase(it);
        ++ended;
    }
    return ended;
}

size_t WssPendingOprTable::EndOfLink(FailedRetryExpiryHandler handler)
{
    // The records spared here are not renewed: they go on counting down and still expire if the
    // new link brings no answer in time.
    return EndWhere(handler, [](const OprParam &op) { return !ResentOnEstablish(op); });
}

size_t WssPendingOprTable::EndAll(FailedRetryExpiryHandler handler)
{
    return EndWhere(handler, [](const OprParam &) { return true; });
}

// Unlike EndAll, this calls no handler and posts nothing for commands other than chat sends.
void WssPendingOprTable::ClearAll()
{
    for (auto &kv : m_records) {
        if (kv.second.oprType == WSS_OPR_SEND_MESSAGE) {
            PostChatEnd(kv.second);
        }
        WssFreeOprChatBody(&kv.second);
    }
    m_records.clear();
}

// ---- every link's tables

void WssPendingOprs::StartTick()
{
    // An id of 0 means no timer, so Save can call this for every record and only one timer exists.
    if (m_tickTimerId != 0) {
        return;
    }
    m_tickTimerId = DRAV_CreateRelTimerM(ConfOprTimeOutFunc, 0, "solvane_createConfOprTimer");
    if (m_tickTimerId == 0) {
        CC_ERR("DRAV_CreateRelTimer fail");
        return;
    }
    CC_INFO("start conf opr Timer");
    uint32_t ret = DRAV_StartRelTimer(m_tickTimerId, kTickMs, 0);
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", ret);
        (void)DRAV_FreeRelTimer(m_tickTimerId);
        // Back to 0, or the check at the top would keep the next Save from trying again.
        m_tickTimerId = 0;
    }
}

// FindAndErase, Remove and ClearConf do not call this. After they empty the tables the timer runs
// on until the next Tick finds nothing pending and frees it.
void WssPendingOprs::StopTickIfIdle()
{
    if (m_tickTimerId != 0 && Count() == 0) {
        (void)DRAV_FreeRelTimer(m_tickTimerId);
        m_tickTimerId = 0;
    }
}

// Takes over the chat block of op unless it returns for a null argument. After a refused duplicate
// the block is already freed, though op still holds the old pointer, so the caller must not use or
// free it.
uint32_t WssPendingOprs::Save(const char *sequence, const OprParam *op)
{
    if (sequence == nullptr || op == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    OprParam rec = *op;
    if (rec.uiTimeout == 0) {
        rec.uiTimeout = kDefaultOprTimeout;
    }
    const std::string key(sequence);
    // Every table is searched, not just the one for uiSentOn, because an answer is later matched
    // by sequence alone.
    for (const WssPendingOprTable &t : m_tables) {
        if (const OprParam *first = t.Peek(key)) {
            // Two commands under one sequence would answer each other: keep
            // the first, refuse the second.
            CC_ERR("sequence:%s already pending (%s), %s refused", sequence, WssGetOprNameByType(first->oprType),
                   WssGetOprNameByType(rec.oprType));
            WssFreeOprChatBody(&rec);
            return CONFCTRL_ERR_PARAM;
        }
    }
    (void)TableOf(rec.uiSentOn).Save(key, rec);
    CC_INFO("%s: sequence:%s strOprType:%s, uiHandle:%u, uiParam1:%u, uiParam2:%u", "WSS", sequence,
            WssGetOprNameByType(rec.oprType), rec.uiHandle, rec.uiParam1, rec.uiParam2);
    // Every kept record ends in its answer or its expiry, whichever link
    // (the management link included) sent it and whether or not it went out.
    StartTick();
    return 0;
}

uint32_t WssPendingOprs::FindAndErase(const std::string &sequence, OprParam *out)
{
    // Stopping at the first hit is enough, since Save lets a sequence into one table only.
    for (WssPendingOprTable &t : m_tables) {
        if (t.FindAndErase(sequence, out)) {
            return 1;
        }
    }
    CC_ERR("can not find param by sequence:%s", sequence.c_str());
    return 0;
}

void WssPendingOprs::Remove(uint32_t uiHandle, uint32_t oprType)
{
    // Ends at most one record over all tables, trying those kept without a link first.
    for (WssPendingOprTable &t : m_tables) {
        if (t.Remove(uiHandle, oprType)) {
            return;
        }
    }
}

size_t WssPendingOprs::RemoveAnswering(uint32_t uiHandle, uint32_t oprType, uint32_t answers)
{
    size_t removed = 0;
    for (WssPendingOprTable &t : m_tables) {
        removed += t.RemoveAnswering(uiHandle, oprType, answers);
    }
    StopTickIfIdle();
    return removed;
}

uint32_t WssPendingOprs::Has(uint32_t uiHandle, uint32_t oprType) const
{
    for (const WssPendingOprTable &t : m_tables) {
        if (t.Has(uiHandle, oprType)) {
            return 1;
        }
    }
    return 0;
}

size_t WssPendingOprs::ClearConf(uint32_t uiHandle, bool anyHandle)
{
    size_t removed = 0;
    for (WssPendingOprTable &t : m_tables) {
        removed += t.ClearConf(uiHandle, anyHandle);
    }
    return removed;
}

void WssPendingOprs::Tick()
{
    // Read once, so that all tables in this tick use the same handler even if another thread sets
    // a new one meanwhile.
    const FailedRetryExpiryHandler handler = Handler();
    for (WssPendingOprTable &t : m_tables) {
        t.Expire(handler);
    }
    StopTickIfIdle();
}

size_t WssPendingOprs::EndOfLink(uint32_t kind)
{
    // Needed because TableOf sends an index out of range to table 0: kind WSS_KIND_COUNT would
    // become kTables and end the records kept without a link. A valid kind 0 gives table 1.
    if (kind >= WSS_KIND_COUNT) {
        return 0;
    }
    size_t ended = TableOf(kind + 1).EndOfLink(Handler());
    StopTickIfIdle();
    if (ended != 0) {
        CC_WARN("%s: link lost, %zu pending operations ended", WssLinkKindName(kind), ended);
    }
    return ended;
}

// Spares nothing: commands that a new link would repeat and management records end too, each
// reported as an expiry.
size_t WssPendingOprs::EndAll()
{
    const FailedRetryExpiryHandler handler = Handler();
    size_t ended = 0;
    for (WssPendingOprTable &t : m_tables) {
        ended += t.EndAll(handler);
    }
    StopTickIfIdle();
    if (ended != 0) {
        CC_INFO("shut-down: %zu pending operations ended", ended);
    }
    return ended;
}

size_t WssPendingOprs::Count() const
{
    size_t n = 0;
    for (const WssPendingOprTable &t : m_tables) {
        n += t.Count();
    }
    return n;
}

// Goes through the tables first, so that the count is 0 when the tick is checked and the timer is
// freed at once.
void WssPendingOprs::ClearAll()
{
    for (WssPendingOprTable &t : m_tables) {
        t.ClearAll();
    }
    StopTickIfIdle();
}
