/* The pending operations: what was sent on a link and waits for its answer,
 * kept under the message's "sequence". One table per link kind (and one for
 * records kept without a link), one 1000 ms tick counting every table down.
 * Every record ends exactly once: in its answer (found and erased), its
 * removal, its expiry, the loss of its link or the shut-down. Worker thread
 * only, except the handler setting (atomic). */
#ifndef WSS_PENDING_OPR_H
#define WSS_PENDING_OPR_H

#include <stdint.h>

#include <atomic>
#include <map>
#include <string>

#include "wss_link_types.h"
#include "wss_opr_type.h"

/* Called on the worker for each expired record whose replies go to the
 * confirm-and-retry check (bFailedRetry 1): such a command must not be lost
 * silently. Null: nothing. */
typedef void (*FailedRetryExpiryHandler)(const OprParam *op);

/* Wipes and frees a record's chat block (none: nothing). */
void WssFreeOprChatBody(OprParam *op);

/* The records of one link. */
class WssPendingOprTable {
public:
    WssPendingOprTable() = default;
    WssPendingOprTable(const WssPendingOprTable &) = delete;
    WssPendingOprTable &operator=(const WssPendingOprTable &) = delete;
    /* The chat blocks go with the table; nothing is reported. */
    ~WssPendingOprTable();

    /* The record pending under sequence, or null. */
    const OprParam *Peek(const std::string &sequence) const;
    /* Keeps rec (its chat block too) under sequence; false when one is
     * pending under it (nothing stored then, the block still the caller's). */
    bool Save(const std::string &sequence, const OprParam &rec);
    /* True and *out (which then owns the chat block) when found; null out
     * frees the block. */
    bool FindAndErase(const std::string &sequence, OprParam *out);
    /* The first record of that handle and type; false when none. */
    bool Remove(uint32_t uiHandle, uint32_t oprType);
    bool Has(uint32_t uiHandle, uint32_t oprType) const;
    /* Every record of that handle and type that answers the worker message
     * answers (its uiParam2); nothing is reported. The number removed. */
    size_t RemoveAnswering(uint32_t uiHandle, uint32_t oprType, uint32_t answers);
    /* Removes the records of one handle (anyHandle: every handle's),
     * management ones excepted; a chat send ends in its result. The number
     * removed. */
    size_t ClearConf(uint32_t uiHandle, bool anyHandle);
    /* One tick: every record counts down, those at their end expire. */
    void Expire(FailedRetryExpiryHandler handler);
    /* The link is lost: its records end at once as their expiry would, but
     * for the commands its establishment sends again. The number ended. */
    size_t EndOfLink(FailedRetryExpiryHandler handler);
    /* Every record ends as its expiry would. The number ended. */
    size_t EndAll(FailedRetryExpiryHandler handler);
    size_t Count() const { return m_records.size(); }
    /* Frees every record (a chat send ends in its result). */
    void ClearAll();

private:
    template <typename Match>
    size_t EndWhere(FailedRetryExpiryHandler handler, Match match);

    std::map<std::string, OprParam> m_records;
};

/* The tables of every link, indexed by OprParam::uiSentOn (0: kept without
 * a link, else link kind + 1), and the tick they share. A sequence is
 * pending in one table at most. */
class WssPendingOprs {
public:
    WssPendingOprs() = default;
    WssPendingOprs(const WssPendingOprs &) = delete;
    WssPendingOprs &operator=(const WssPendingOprs &) = delete;

    /* 0 stored (in the table of op->uiSentOn); 414100002 when a record is
     * pending under that sequence (the new one is not stored and its chat
     * block is freed). */
    uint32_t Save(const char *sequence, const OprParam *op);
    /* 1 and *out (which then owns the chat block) when found, else 0. */
    uint32_t FindAndErase(const std::string &sequence, OprParam *out);
    void Remove(uint32_t uiHandle, uint32_t oprType);
    size_t RemoveAnswering(uint32_t uiHandle, uint32_t oprType, uint32_t answers);
    uint32_t Has(uint32_t uiHandle, uint32_t oprType) const;
    size_t ClearConf(uint32_t uiHandle, bool anyHandle);
    void Tick();
    size_t EndOfLink(uint32_t kind);
    size_t EndAll();
    size_t Count() const;
    /* Frees every record and stops the tick (shut-down, tests). */
    void ClearAll();
    void SetFailedRetryExpiryHandler(FailedRetryExpiryHandler handler)
    {
        m_failedRetryExpiry.store(handler, std::memory_order_release);
    }

private:
    static constexpr uint32_t kTables = WSS_KIND_COUNT + 1;
    WssPendingOprTable &TableOf(uint32_t sentOn) { return m_tables[sentOn < kTables ? sentOn : 0]; }
    FailedRetryExpiryHandler Handler() const { return m_failedRetryExpiry.load(std::memory_order_acquire); }
    void StartTick();
    void StopTickIfIdle();

    WssPendingOprTable m_tables[kTables];
    uint32_t m_tickTimerId = 0;
    std::atomic<FailedRetryExpiryHandler> m_failedRetryExpiry{nullptr};
};

#endif
