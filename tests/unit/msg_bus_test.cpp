// The message bus on its own: real queues and threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mav_msg.h"

namespace {

// What the test procedures saw, shared with the test thread.
struct Seen {
    // The lock guards both vectors. Add() extends them together, so index i in values and index i
    // in seqIds belong to the same delivery.
    std::mutex lock;
    std::condition_variable cv;
    std::vector<uint32_t> values;
    std::vector<uint32_t> seqIds;

    void Add(uint32_t v, uint32_t seq)
    {
        std::lock_guard<std::mutex> g(lock);
        values.push_back(v);
        seqIds.push_back(seq);
        cv.notify_all();
    }
    // Returns at once if n deliveries are already recorded, and false after five seconds, so a
    // lost message fails the test instead of hanging it. The caller must not hold the lock, since
    // it is taken here.
    bool WaitFor(size_t n)
    {
        std::unique_lock<std::mutex> g(lock);
        return cv.wait_for(g, std::chrono::seconds(5), [&] { return values.size() >= n; });
    }
};

Seen g_seen;
std::atomic<int> g_gate{0};  // 1 holds the blocking procedure
// Counts the deliveries BlockingProc has begun. SetUp does not reset it, so a test that reads it
// has to zero it first.
std::atomic<int> g_entered{0};

// Copies the first four bytes behind the delivery head, which avoids any demand on their
// alignment. The message must carry at least four bytes.
uint32_t Payload(const void *rcv)
{
    uint32_t v = 0;
    std::memcpy(&v, static_cast<const unsigned char *>(rcv) + DRAV_MSG_HEAD_SIZE, sizeof(v));
    return v;
}

uint32_t RecordProc(void *rcv)
{
    g_seen.Add(Payload(rcv), static_cast<DravMsgHead *>(rcv)->seqId);
    return 0;
}

// Replies with the payload plus one, except for payload 0 (no reply).
uint32_t ReplyProc(void *rcv)
{
    uint32_t v = Payload(rcv);
    if (v != 0) {
        uint32_t out = v + 1;
        EXPECT_EQ(DRAV_MSG_SendResp(rcv, &out, sizeof(out), 7), DRAV_MSG_OK);
        // The first reply uses up the waiting sender, so the same call a second time finds nobody
        // to answer.
        EXPECT_EQ(DRAV_MSG_SendResp(rcv, &out, sizeof(out), 7), DRAV_MSG_ERR_NOT_SYNC) << "only the first reply";
    }
    return 0;
}

// Counts its entry before it waits and records the payload only after the gate opens. A test can
// thus tell a message that has left the queue from one that is fully handled.
uint32_t BlockingProc(void *rcv)
{
    ++g_entered;
    while (g_gate.load() == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    g_seen.Add(Payload(rcv), 0);
    return 0;
}

// Sends synchronously to the very queue whose delivery is running, and records the result code in
// place of a payload so the test can read it from g_seen.
uint32_t SelfSyncProc(void *rcv)
{
    const auto *head = static_cast<const DravMsgHead *>(rcv);
    uint32_t v = 1;
    void *reply = nullptr;
    uint32_t r = DRAV_MSG_SynSend(&v, sizeof(v), head->receiver, 0, head->receiver, 0, 1000, &reply, 1);
    g_seen.Add(r, 0);
    return 0;
}

class MsgBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::lock_guard<std::mutex> g(g_seen.lock);
        g_seen.values.clear();
        g_seen.seqIds.clear();
        g_gate = 0;
    }
    // Destroying a queue first handles what is still in it, so a test that closed the gate must
    // open it again before it ends, or this call would wait on BlockingProc.
    void TearDown() override { DRAV_MSG_DestroyByName(kQ); }
    static constexpr const char *kQ = "bus_test_q";
};

// The pid picks the procedure registered under that number; the default of 1 fits the tests that
// register their procedure there.
uint32_t Post(const char *q, uint32_t v, uint32_t pid = 1)
{
    return DRAV_MSG_AsynSend(&v, sizeof(v), "tester", 0, q, pid, 3, DRAV_MSG_GenSeqId());
}

TEST_F(MsgBus, DeliversInPostingOrderWithSeqIdInSecondWord)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 65535, 1024), DRAV_MSG_OK);
    EXPECT_EQ(DRAV_MSG_GetStatus(kQ), DRAV_MSG_STATUS_RUNNING);
    EXPECT_EQ(DRAV_MSG_Init(kQ, 65535, 1024), DRAV_MSG_ERR_EXISTS);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 1, RecordProc), DRAV_MSG_OK);
    std::vector<uint32_t> seqs;
    for (uint32_t i = 1; i <= 200; ++i) {
        // The message is a local that is gone after each round. The right values can only arrive
        // if the bus took its own copy during the call.
        uint32_t v = i;
        uint32_t seq = DRAV_MSG_GenSeqId();
        seqs.push_back(seq);
        ASSERT_EQ(DRAV_MSG_AsynSend(&v, sizeof(v), "tester", 0, kQ, 1, 3, seq), DRAV_MSG_OK);
    }
    ASSERT_TRUE(g_seen.WaitFor(200));
    // Taken only after WaitFor has returned, because WaitFor locks the same mutex and it is not
    // recursive.
    std::lock_guard<std::mutex> g(g_seen.lock);
    for (uint32_t i = 0; i < 200; ++i) {
        EXPECT_EQ(g_seen.values[i], i + 1);
        EXPECT_EQ(g_seen.seqIds[i], seqs[i]);
    }
}

TEST_F(MsgBus, RefusesBadArguments)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
    uint32_t v = 1;
    // In the second case v has only four bytes, so the size has to be refused before anything is
    // read from the message.
    struct Case {
        const void *msg;
        uint32_t size;
        const char *receiver;
        uint32_t expect;
    } cases[] = {
        {nullptr, 4, kQ, DRAV_MSG_ERR_PARAM},
        {&v, DRAV_MSG_MAX_SIZE + 1, kQ, DRAV_MSG_ERR_PARAM},
        {&v, 4, nullptr, DRAV_MSG_ERR_PARAM},
        {&v, 4, "no_such_queue", DRAV_MSG_ERR_NO_QUEUE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DRAV_MSG_AsynSend(c.msg, c.size, "t", 0, c.receiver, 1, 3, 1), c.expect);
    }
    EXPECT_EQ(DRAV_MSG_Init(nullptr, 0, 0), DRAV_MSG_ERR_PARAM);
    EXPECT_EQ(DRAV_MSG_Init(std::string(40, 'q').c_str(), 0, 0), DRAV_MSG_ERR_PARAM);
    EXPECT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 1, nullptr), DRAV_MSG_ERR_PARAM);
    EXPECT_EQ(DRAV_MSG_GetStatus("no_such_queue"), DRAV_MSG_STATUS_NONE);
}

// What a procedure received behind the delivery head, whole.
std::mutex g_bytesLock;
std::vector<std::vector<unsigned char>> g_bytes;

// Stores the bytes first and signals through g_seen afterwards, so whoever sees n deliveries there
// also finds n entries in g_bytes. The two locks are never held together.
uint32_t BytesProc(void *rcv)
{
    const auto *head = static_cast<const DravMsgHead *>(rcv);
    const auto *p = static_cast<const unsigned char *>(rcv) + DRAV_MSG_HEAD_SIZE;
    {
        std::lock_guard<std::mutex> g(g_bytesLock);
        g_bytes.emplace_back(p, p + head->size);
    }
    g_seen.Add(head->size, head->seqId);
    return 0;
}

// A message sent in two parts arrives as one: the head, the body right
// behind it, zeros up to its size; bad parts are refused.
TEST_F(MsgBus, TwoPartMessagesArriveAsOneBuffer)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 2, BytesProc), DRAV_MSG_OK);
    {
        // SetUp clears only g_seen, so bytes kept from an earlier test have to be dropped here or
        // the indexes below would be off.
        std::lock_guard<std::mutex> g(g_bytesLock);
        g_bytes.clear();
    }
    const unsigned char head[5] = {1, 2, 3, 4, 5};
    const unsigned char body[3] = {0xa1, 0xb2, 0xc3};
    // The first case fills 5 + 3 = 8 of 12 bytes, leaving four zeros. A size of 7 is refused
    // because the parts need 8. A null part is accepted with length 0 and refused with any other
    // length shown.
    struct Case {
        const void *head;
        uint32_t headSize;
        const void *body;
        uint32_t bodySize;
        uint32_t size;
        uint32_t expect;
        std::vector<unsigned char> bytes;  // as delivered, when sent
    } cases[] = {
        {head, 5, body, 3, 12, DRAV_MSG_OK, {1, 2, 3, 4, 5, 0xa1, 0xb2, 0xc3, 0, 0, 0, 0}},
        {head, 5, nullptr, 0, 6, DRAV_MSG_OK, {1, 2, 3, 4, 5, 0}},
        {nullptr, 0, body, 3, 3, DRAV_MSG_OK, {0xa1, 0xb2, 0xc3}},
        {head, 5, body, 3, 7, DRAV_MSG_ERR_PARAM, {}},  // parts beyond the size
        {head, 6, body, 0, 5, DRAV_MSG_ERR_PARAM, {}},
        {head, 5, nullptr, 3, 8, DRAV_MSG_ERR_PARAM, {}},
        {nullptr, 5, body, 3, 8, DRAV_MSG_ERR_PARAM, {}},
        {head, 5, body, 3, DRAV_MSG_MAX_SIZE + 1, DRAV_MSG_ERR_PARAM, {}},
    };
    size_t sent = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(c.expect, DRAV_MSG_AsynSendParts(c.head, c.headSize, c.body, c.bodySize, c.size, "t", 0, kQ, 2, 3,
                                                   DRAV_MSG_GenSeqId()));
        // Counts the accepted sends only, since a refused one never reaches BytesProc and waiting
        // for it would run into the timeout.
        sent += c.expect == DRAV_MSG_OK ? 1 : 0;
    }
    ASSERT_TRUE(g_seen.WaitFor(sent));
    std::lock_guard<std::mutex> g(g_bytesLock);
    ASSERT_EQ(sent, g_bytes.size());
    // Moves on only for accepted cases, so g_bytes is matched in posting order while the refused
    // rows are skipped.
    size_t at = 0;
    for (const Case &c : cases) {
        if (c.expect == DRAV_MSG_OK) {
            EXPECT_EQ(c.bytes, g_bytes[at++]);
        }
    }
}

// The second part's offset rides in the sequence id: the procedure notes
// whether that part lies where a record may be read in place.
std::atomic<int> g_misaligned{0};
// For a head of 60 bytes the sender passes 60 as sequence id, and the address checked is rcv +
// DRAV_MSG_HEAD_SIZE + 60. The counter is raised before BytesProc signals, so the test reads it
// complete after WaitFor.
uint32_t AlignProc(void *rcv)
{
    const auto *head = static_cast<const DravMsgHead *>(rcv);
    const auto at = reinterpret_cast<uintptr_t>(rcv) + DRAV_MSG_HEAD_SIZE + head->seqId;
    if (at % alignof(std::max_align_t) != 0) {
        ++g_misaligned;
    }
    return BytesProc(rcv);
}

// The body of a two-part message lies on malloc's alignment, small or large
// (the head's size a multiple of four), and a small message built where an
// earlier one was delivered carries nothing of it.
TEST_F(MsgBus, TwoPartBodiesLieAlignedAndCarryNothingOfEarlierMessages)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 2, AlignProc), DRAV_MSG_OK);
    {
        std::lock_guard<std::mutex> g(g_bytesLock);
        g_bytes.clear();
    }
    g_misaligned = 0;
    // No byte of either filler is zero, so anything left over in a reused buffer would stand out
    // against the zeros expected later. The 150 bytes also cover the longest head taken from it,
    // 64.
    const std::vector<unsigned char> full(150, 0xee);
    const std::vector<unsigned char> big(4000, 0x5a);
    size_t sent = 0;
    for (uint32_t headSize : {0u, 4u, 8u, 60u, 64u}) {
        for (const std::vector<unsigned char> *body : {&full, &big}) {
            const uint32_t size = headSize + static_cast<uint32_t>(body->size());
            ASSERT_EQ(DRAV_MSG_OK, DRAV_MSG_AsynSendParts(full.data(), headSize, body->data(),
                                                          static_cast<uint32_t>(body->size()), size, "t", 0, kQ, 2,
                                                          3, headSize));
            ++sent;
            ASSERT_TRUE(g_seen.WaitFor(sent));  // delivered: its buffer is free again
        }
    }
    const unsigned char small[4] = {1, 2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        // The parts fill 8 of 150 bytes, so the other 142 must arrive as zeros even where an
        // earlier message full of 0xee had been.
        ASSERT_EQ(DRAV_MSG_OK, DRAV_MSG_AsynSendParts(small, 4, small, 4, 150, "t", 0, kQ, 2, 3, 4));
        ++sent;
    }
    ASSERT_TRUE(g_seen.WaitFor(sent));
    EXPECT_EQ(0, g_misaligned.load());
    std::vector<unsigned char> expect(150, 0);
    std::memcpy(expect.data(), small, 4);
    std::memcpy(expect.data() + 4, small, 4);
    std::lock_guard<std::mutex> g(g_bytesLock);
    ASSERT_EQ(sent, g_bytes.size());
    // Only the last three deliveries are the small messages; the ten before them come from the
    // alignment loop.
    for (size_t i = sent - 3; i < sent; ++i) {
        EXPECT_EQ(expect, g_bytes[i]) << i;
    }
}

TEST_F(MsgBus, SynSendReturnsReplyOrEmptyWhenProcedureSentNone)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 2, ReplyProc), DRAV_MSG_OK);

    uint32_t v = 41;
    void *reply = nullptr;
    // The payload 41 comes back as 42. The reply keeps the caller's sequence id 99, goes to the
    // sender's name "tester", and carries 7, the pid ReplyProc gave, and not the 5 sent here.
    ASSERT_EQ(DRAV_MSG_SynSend(&v, sizeof(v), "tester", 5, kQ, 2, 5000, &reply, 99), DRAV_MSG_OK);
    ASSERT_NE(reply, nullptr);
    const auto *head = static_cast<const DravMsgHead *>(reply);
    EXPECT_EQ(head->seqId, 99u);
    EXPECT_EQ(head->size, 4u);
    EXPECT_EQ(head->flags & DRAV_MSG_FLAG_REPLY, DRAV_MSG_FLAG_REPLY);
    EXPECT_EQ(head->senderPid, 7u);
    EXPECT_STREQ(head->receiver, "tester");
    EXPECT_EQ(Payload(reply), 42u);
    // The reply belongs to the caller and is released with this call. head points into it, so it
    // must not be used afterwards.
    DRAV_MSG_SynRespFree(reply);

    v = 0;  // the procedure returns without a reply: done, empty
    // A junk pointer that must never be followed; it shows that the send itself sets reply to null
    // when there is no answer.
    reply = reinterpret_cast<void *>(0x1);
    EXPECT_EQ(DRAV_MSG_SynSend(&v, sizeof(v), "tester", 5, kQ, 2, 5000, &reply, 100), DRAV_MSG_OK);
    EXPECT_EQ(reply, nullptr);

    // No procedure for that id: the sender learns it at once.
    EXPECT_EQ(DRAV_MSG_SynSend(&v, sizeof(v), "tester", 5, kQ, 9, 5000, &reply, 101), DRAV_MSG_ERR_NO_PROC);
    // Outside a delivery nobody waits for a reply.
    EXPECT_EQ(DRAV_MSG_SendResp(&v, &v, sizeof(v), 2), DRAV_MSG_ERR_NOT_SYNC);
}

TEST_F(MsgBus, SynSendTimesOutAndTheLateMessageIsStillHandled)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 1, BlockingProc), DRAV_MSG_OK);
    g_gate = 1;
    uint32_t v = 5;
    void *reply = nullptr;
    // The closed gate holds the procedure well past the 20 ms limit. Giving up does not withdraw
    // the message, so it is still recorded once the gate opens.
    EXPECT_EQ(DRAV_MSG_SynSend(&v, sizeof(v), "tester", 0, kQ, 1, 20, &reply, 1), DRAV_MSG_ERR_TIMEOUT);
    EXPECT_EQ(reply, nullptr);
    g_gate = 0;
    EXPECT_TRUE(g_seen.WaitFor(1));
}

TEST_F(MsgBus, SynSendToOwnQueueIsRefused)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 0, SelfSyncProc), DRAV_MSG_OK);
    // Posted without waiting, so the test thread stays free while SelfSyncProc tries its own
    // synchronous send inside the delivery.
    ASSERT_EQ(Post(kQ, 1, 0), DRAV_MSG_OK);
    ASSERT_TRUE(g_seen.WaitFor(1));
    std::lock_guard<std::mutex> g(g_seen.lock);
    EXPECT_EQ(g_seen.values[0], DRAV_MSG_ERR_SELF);
}

TEST_F(MsgBus, BoundedQueueRefusesWhenFull)
{
    // The limit of 2 counts waiting messages only: one is held in delivery, two more fill the
    // queue, and the fourth is refused.
    ASSERT_EQ(DRAV_MSG_Init(kQ, 2, 0), DRAV_MSG_OK);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 1, BlockingProc), DRAV_MSG_OK);
    g_gate = 1;
    // Zeroed before the first post, since a count left by another test would end the wait below
    // too early.
    g_entered = 0;
    ASSERT_EQ(Post(kQ, 1), DRAV_MSG_OK);
    while (g_entered.load() == 0) {  // the first one is out of the queue, held in delivery
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Post(kQ, 2), DRAV_MSG_OK);
    ASSERT_EQ(Post(kQ, 2), DRAV_MSG_OK);
    EXPECT_EQ(Post(kQ, 3), DRAV_MSG_ERR_FULL);
    g_gate = 0;
}

TEST_F(MsgBus, DestroyDrainsEveryQueuedMessageFirst)
{
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
    ASSERT_EQ(DRAV_MSG_RegisterMIDByName(kQ, 1, BlockingProc), DRAV_MSG_OK);
    g_gate = 1;
    for (uint32_t i = 1; i <= 50; ++i) {
        ASSERT_EQ(Post(kQ, i), DRAV_MSG_OK);
    }
    // DestroyByName blocks this thread until the queue is empty, so the gate has to be opened from
    // another one.
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        g_gate = 0;
    });
    EXPECT_EQ(DRAV_MSG_DestroyByName(kQ), DRAV_MSG_OK);
    opener.join();
    {
        std::lock_guard<std::mutex> g(g_seen.lock);
        // No wait is needed: the destroy call has returned, so all 50 must already be recorded.
        // The last value being 50 shows that the end of the queue was not dropped.
        ASSERT_EQ(g_seen.values.size(), 50u);
        EXPECT_EQ(g_seen.values.back(), 50u);
    }
    EXPECT_EQ(DRAV_MSG_GetStatus(kQ), DRAV_MSG_STATUS_NONE);
    EXPECT_EQ(Post(kQ, 51), DRAV_MSG_ERR_NO_QUEUE);
    EXPECT_EQ(DRAV_MSG_DestroyByName(kQ), DRAV_MSG_ERR_NO_QUEUE);
    // The name can be used again.
    ASSERT_EQ(DRAV_MSG_Init(kQ, 0, 0), DRAV_MSG_OK);
}

TEST(MsgBusSeq, SequenceIdsAreNeverZeroAndDiffer)
{
    uint32_t a = DRAV_MSG_GenSeqId();
    uint32_t b = DRAV_MSG_GenSeqId();
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
}

}  // namespace
