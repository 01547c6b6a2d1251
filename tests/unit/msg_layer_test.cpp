// The module's message layer on the real bus, with a test procedure in place
// of the worker's.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "confctrl_dispatch.h"
#include "confctrl_error.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_msg.h"

namespace {

// raw starts with the bus header, so offsets count from there: the module's header begins at 88
// and the body at 148. It is a copy and stays valid after the delivery ends.
struct Received {
    std::vector<unsigned char> raw;  // everything the bus delivered
    uint32_t seqId = 0;
};

std::mutex g_lock;
std::condition_variable g_cv;
std::vector<Received> g_got;

// Reply behaviour of the test worker, keyed by the message's param1.
enum ReplyMode : uint32_t { kNoReply = 0, kReplyHandle = 1, kReplyFailure = 2, kReplyLong = 3 };

// Copies the message, answers it if it was sent synchronously, and records it last. A sender
// released by the reply may therefore run ahead of g_got, which is why tests fetch the record with
// WaitOne().
uint32_t TestWorker(void *rcv)
{
    const auto *bus = static_cast<const DravMsgHead *>(rcv);
    Received r;
    const auto *p = static_cast<const unsigned char *>(rcv);
    r.raw.assign(p, p + sizeof(DravMsgHead) + bus->size);
    r.seqId = CONFCTRL_MSG_GetSeqId(rcv);
    const ConfCtrlMsgHeader *h = CONFCTRL_MSG_GetHeader(rcv);
    if (bus->flags & DRAV_MSG_FLAG_SYNC) {
        uint32_t handle = 0x1234500;
        uint64_t longBody = 0x1111111122222222ull;
        switch (h->ulParam1) {
            case kReplyHandle:
                CONFCTRL_MSG_SendResp(rcv, h->ulMsgID, 0, 0, 0, 0, &handle, sizeof(handle), 2);
                break;
            // The failure reply carries a body as well as an error code, so a test can check that
            // both reach the sender.
            case kReplyFailure:
                CONFCTRL_MSG_SendResp(rcv, h->ulMsgID, CONFCTRL_ERR_CREATE_HANDLE, 0, 0, 0, &handle, 4, 2);
                break;
            case kReplyLong:
                CONFCTRL_MSG_SendResp(rcv, h->ulMsgID, 0, 0, 0, 0, &longBody, sizeof(longBody), 2);
                break;
            default: break;
        }
    }
    std::lock_guard<std::mutex> g(g_lock);
    g_got.push_back(std::move(r));
    g_cv.notify_all();
    return 0;
}

// Takes the oldest record out of g_got. After five seconds without one it fails the test and
// returns an empty Received.
Received WaitOne()
{
    std::unique_lock<std::mutex> g(g_lock);
    EXPECT_TRUE(g_cv.wait_for(g, std::chrono::seconds(5), [] { return !g_got.empty(); }));
    if (g_got.empty()) {
        return {};
    }
    Received r = g_got.front();
    g_got.erase(g_got.begin());
    return r;
}

// The offset counts from the start of the bus header, and raw must hold at least offset + 4 bytes.
uint32_t Word(const Received &r, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, r.raw.data() + offset, 4);
    return v;
}

// The worker has to be handed in before Init. It stays set across tests, so TearDown puts the
// module's own procedure back after the layer is shut down.
class MsgLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        CONFCTRL_MSG_SetWorker(TestWorker, nullptr);
        ASSERT_EQ(CONFCTRL_MSG_Init(), 0);
        // Shutting down delivers a close message to the worker, so the record of an earlier test's
        // shutdown may still be here and would be taken for this test's first message.
        std::lock_guard<std::mutex> g(g_lock);
        g_got.clear();
    }
    void TearDown() override
    {
        CONFCTRL_MSG_UnInit();
        CONFCTRL_MSG_SetWorker(SolvaneProcessMsg, CONFCTRL_MSG_InitMsgMap);
    }
};

TEST(MsgLayerClosed, EverySendBeforeSetUpAndAfterShutDownIsRefused)
{
    CONFCTRL_MSG_SetWorker(TestWorker, nullptr);
    // The first round checks the layer before its set-up, the second checks the same refusals
    // after a shutdown.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CONFCTRL_MSG_IsInitialised(), 0);
        EXPECT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCK_CONF, 1, 2, 3, nullptr, 0),
                  CONFCTRL_ERR_NOT_INIT);
        EXPECT_EQ(CONFCTRL_MSG_PostEvent(1048, 0, 0, 0, nullptr, 0), CONFCTRL_ERR_NOT_INIT);
        EXPECT_EQ(solvane_SynSend(SOLVANE_E_MSG_TYPE_LEAVE_CONF, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr),
                  CONFCTRL_ERR_NOT_INIT);
        ASSERT_EQ(CONFCTRL_MSG_Init(), 0);
        EXPECT_EQ(CONFCTRL_MSG_Init(), -1) << "the worker queue runs already";
        CONFCTRL_MSG_UnInit();
    }
    CONFCTRL_MSG_SetWorker(SolvaneProcessMsg, CONFCTRL_MSG_InitMsgMap);
}

std::atomic<int> g_prepared{0};
void CountPrepare() { g_prepared.fetch_add(1); }

// The worker's procedure comes from the wiring: without one the queue is not
// left half set up, and once one is handed in the layer starts and prepares
// it exactly once.
TEST(MsgLayerClosed, SetUpWaitsForTheWorkerProcedure)
{
    CONFCTRL_MSG_SetWorker(nullptr, CountPrepare);
    EXPECT_EQ(CONFCTRL_MSG_Init(), -1);
    EXPECT_EQ(CONFCTRL_MSG_IsInitialised(), 0);
    EXPECT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCK_CONF, 1, 2, 3, nullptr, 0), CONFCTRL_ERR_NOT_INIT);
    // The prepare step must not have run either, as the set-up failed for want of a procedure.
    EXPECT_EQ(g_prepared.load(), 0);

    CONFCTRL_MSG_SetWorker(TestWorker, CountPrepare);
    ASSERT_EQ(CONFCTRL_MSG_Init(), 0);
    EXPECT_EQ(g_prepared.load(), 1);
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_got.clear();
    }
    ASSERT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCK_CONF, 7, 0, 0, nullptr, 0), 0u);
    // Offset 88 + 4 * 6 = 112 is the seventh header word, which holds the first parameter, here 7.
    EXPECT_EQ(Word(WaitOne(), 88 + 4 * 6), 7u) << "the procedure handed in gets the message";
    CONFCTRL_MSG_UnInit();
    CONFCTRL_MSG_SetWorker(SolvaneProcessMsg, CONFCTRL_MSG_InitMsgMap);
}

TEST_F(MsgLayer, PostLaysOutTheFifteenWordHeaderBehindTheBusHeader)
{
    const char body[] = "conf-123";
    ASSERT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCK_CONF, 11, 22, 33, body, sizeof(body)), 0u);
    Received r = WaitOne();
    // The body is 9 bytes with its terminator, so 88 + 64 + 9 = 161 arrive. The fifteen words end
    // at 148 and the body at 157; the size still counts 64 for the header, which leaves four bytes
    // behind the body.
    ASSERT_EQ(r.raw.size(), 88u + 64u + sizeof(body));
    EXPECT_EQ(Word(r, 4), r.seqId);
    EXPECT_NE(r.seqId, 0u);
    // After the message id and three zeros, each parameter takes three words: its number, its
    // length 4 and its value. The number 4 and the body's length close the header.
    const uint32_t expect[15] = {SOLVANE_E_MSG_TYPE_LOCK_CONF, 0, 0, 0, 1, 4, 11, 2, 4, 22, 3, 4, 33, 4,
                                 sizeof(body)};
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(Word(r, 88 + 4 * i), expect[i]) << "word " << i;
    }
    EXPECT_EQ(std::memcmp(r.raw.data() + 148, body, sizeof(body)), 0);
    const auto *bus = reinterpret_cast<const DravMsgHead *>(r.raw.data());
    EXPECT_STREQ(bus->receiver, CONFCTRL_WORKER_QUEUE);
    EXPECT_EQ(bus->receiverPid, CONFCTRL_WORKER_PROC_ID);
}

// The limit covers header and body together: 61376 + 64 = 61440 passes and 61377 does not. For
// 0xFFFFFFF0 a 32-bit sum with 64 would wrap to 48 and look small, so it must be refused as well.
TEST_F(MsgLayer, BodySizeLimits)
{
    struct Case {
        bool withBody;
        uint32_t len;
        uint32_t expect;
        uint32_t deliveredBodyLen;
    } cases[] = {
        {false, 100, 0, 0},                          // null body counts as length 0
        {true, 61440 - 64, 0, 61440 - 64},           // exactly the limit
        {true, 61440 - 63, CONFCTRL_ERR_PARAM, 0},   // one byte more
        {true, 0xFFFFFFF0u, CONFCTRL_ERR_PARAM, 0},  // would wrap a 32-bit sum
    };
    std::vector<unsigned char> big(61440, 0xAB);
    for (const Case &c : cases) {
        uint32_t r = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_MUTE_CONF, 0, 0, 0,
                                               c.withBody ? big.data() : nullptr, c.len);
        EXPECT_EQ(r, c.expect) << c.len;
        if (r == 0) {
            Received got = WaitOne();
            // Offset 88 + 56 is the fifteenth header word, the body length.
            EXPECT_EQ(Word(got, 88 + 56), c.deliveredBodyLen);
            EXPECT_EQ(got.raw.size(), 88u + 64u + c.deliveredBodyLen);
        }
    }
}

TEST_F(MsgLayer, SynchronousRequestReplyRoads)
{
    struct Case {
        uint32_t msgId;
        uint32_t mode;
        bool wantReply;
        uint32_t expect;
        uint32_t expectLen;
    } cases[] = {
        {SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE, kReplyHandle, true, 0, 4},
        {SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE, kReplyFailure, true, CONFCTRL_ERR_CREATE_HANDLE, 4},
        // No reply to a handle request is a failure, never handle 0 with success.
        {SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE, kNoReply, true, CONFCTRL_ERR_CREATE_HANDLE, 0},
        // Requests without a reply of their own complete when the procedure returns.
        {SOLVANE_E_MSG_TYPE_LEAVE_CONF, kNoReply, false, 0, 0},
        {SOLVANE_E_MSG_TYPE_UNINIT_WEBSOCKET, kNoReply, false, 0, 0},
        // A reply longer than the caller's buffer is cut to the buffer.
        {SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE, kReplyLong, true, 0, 4},
    };
    for (const Case &c : cases) {
        // Only the first word is offered as reply buffer; the second is a guard that the
        // eight-byte reply would overwrite if it were not cut. len starts at 99 to show that it is
        // set in every case, even without a reply.
        uint32_t buf[2] = {0, 0xDEADBEEF};
        uint32_t len = 99;
        uint32_t r = solvane_SynSend(c.msgId, c.mode, 0, 0, nullptr, 0, c.wantReply ? buf : nullptr,
                                     c.wantReply ? 4 : 0, &len);
        EXPECT_EQ(r, c.expect) << c.msgId << "/" << c.mode;
        EXPECT_EQ(len, c.expectLen) << c.msgId << "/" << c.mode;
        EXPECT_EQ(buf[1], 0xDEADBEEFu) << "nothing past the caller's buffer";
        if (c.mode == kReplyHandle) {
            EXPECT_EQ(buf[0], 0x1234500u);
        }
        // Each request leaves one record behind; taking it out keeps the next case from starting
        // with it.
        WaitOne();
    }
}

TEST_F(MsgLayer, SynSendCopyFailureSendsNothing)
{
    void *reply = reinterpret_cast<void *>(0x1);
    // A null body with length 8 is an error here, whereas PostToWorker counts a null body as
    // length 0. The junk pointer in reply must be set to null even though nothing is sent.
    EXPECT_EQ(CONFCTRL_MSG_SynSend(SOLVANE_E_MSG_TYPE_LEAVE_CONF, 0, 0, 0, 0, nullptr, 8, "a", 0,
                                   CONFCTRL_WORKER_QUEUE, CONFCTRL_WORKER_PROC_ID, 1000, &reply),
              CONFCTRL_ERR_SECURE_FUNC);
    EXPECT_EQ(reply, nullptr);
    EXPECT_EQ(CONFCTRL_MSG_SendResp(nullptr, 3, 0, 0, 0, 0, nullptr, 0, 2), CONFCTRL_ERR_PARAM);
    std::lock_guard<std::mutex> g(g_lock);
    EXPECT_TRUE(g_got.empty());
}

TEST_F(MsgLayer, ShutDownHandlesWhatIsQueuedAndEndsWithCloseMessage)
{
    for (uint32_t i = 0; i < 100; ++i) {
        ASSERT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCK_CONF, i, 0, 0, nullptr, 0), 0u);
    }
    CONFCTRL_MSG_UnInit();
    std::lock_guard<std::mutex> g(g_lock);
    // The 100 posts and the close message make 101. UnInit returns only after all are handled, so
    // no wait is needed. Index 99 holds the last post, and index 100 starts with 236, the id of
    // the close message.
    ASSERT_EQ(g_got.size(), 101u);
    EXPECT_EQ(Word(g_got[99], 88 + 24), 99u);
    EXPECT_EQ(Word(g_got[100], 88), 236u);
    EXPECT_EQ(CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCK_CONF, 0, 0, 0, nullptr, 0), CONFCTRL_ERR_NOT_INIT);
}

}  // namespace
