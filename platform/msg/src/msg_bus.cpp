// The message bus: a registry of named queues, each with one thread that
// delivers its messages in order.
#include "mav_msg.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <cerrno>

#include <openssl/crypto.h>
#include <semaphore.h>

#include "mav_log.h"
#include "mav_os_adapter.h"

#define BUS_LOG(level, ...) DoLog("mav_msg", (level), 0, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)

static_assert(sizeof(DravMsgHead) == DRAV_MSG_HEAD_SIZE, "the delivery header is 88 bytes");

namespace {

// The state a synchronous sender waits on; shared with the delivering thread
// so that a sender that gave up leaves nothing dangling.
struct SyncWait {
    std::mutex lock;
    std::condition_variable cv;
    bool done = false;
    uint32_t result = DRAV_MSG_OK;
    void *reply = nullptr;  // owned until handed to the sender

    ~SyncWait() { DRAV_MSG_SynRespFree(reply); }
};

struct Envelope {
    void *buf = nullptr;  // DravMsgHead + bytes
    std::shared_ptr<SyncWait> wait;
    DravMsgProc proc = nullptr;  // looked up when taken off the queue
};

// Wiped cells a queue keeps for its posters (see kCellBytes below).
constexpr size_t kSpareCellsKept = 64;

// The queue's thread sleeps on a semaphore, not a condition variable: a
// thread woken from a condition variable takes its mutex back marked as
// contended, so every hand-off paid a second wake-up call on the unlock that
// followed. Whoever finds the thread idle (and clears the mark) posts the
// semaphore once, so it never holds more than the one wake-up the thread
// waits for.
struct Queue {
    std::string name;
    uint32_t maxMsgs = 0;
    std::mutex lock;
    sem_t wake;
    std::deque<Envelope> pending;
    std::map<uint32_t, DravMsgProc> procs;
    std::vector<void *> spares;  // wiped cells for the next small posts
    bool closing = false;
    bool idle = false;  // the thread waits on wake (under lock)
    std::thread thread;
    bool detached = false;  // under g_registryLock

    Queue()
    {
        (void)sem_init(&wake, 0, 0);
        spares.reserve(kSpareCellsKept);
    }
    ~Queue()
    {
        DropSpares();
        (void)sem_destroy(&wake);
    }
    Queue(const Queue &) = delete;
    Queue &operator=(const Queue &) = delete;

    // Under lock: true when the caller must post wake (after unlocking).
    bool TakeIdle()
    {
        const bool was = idle;
        idle = false;
        return was;
    }
    void Wake() { (void)sem_post(&wake); }
    // Under lock: a delivered cell back for reuse, or freed past the bound.
    void Keep(void *cell)
    {
        if (spares.size() < kSpareCellsKept && !closing) {
            spares.push_back(cell);
        } else {
            std::free(cell);
        }
    }
    // Under lock (or when nobody else can reach the queue).
    void *TakeSpare()
    {
        if (spares.empty()) {
            return nullptr;
        }
        void *cell = spares.back();
        spares.pop_back();
        return cell;
    }
    void DropSpares()
    {
        for (void *cell : spares) {
            std::free(cell);
        }
        spares.clear();
    }
    void Sleep()
    {
        while (sem_wait(&wake) != 0 && errno == EINTR) {
        }
    }
};

std::mutex g_registryLock;
// Looked up by the caller's name text as it is, without a copy per message.
std::map<std::string, std::shared_ptr<Queue>, std::less<>> g_registry;
// Bumped under g_registryLock whenever a queue is added or removed: a look-up
// a thread keeps for itself holds while the count stands.
std::atomic<uint64_t> g_registryGen{1};

void RegistryChanged() { g_registryGen.fetch_add(1, std::memory_order_release); }

// Synchronous requests being delivered, keyed by the delivered buffer, so a
// procedure's DRAV_MSG_SendResp finds its waiter.
std::mutex g_inflightLock;
std::unordered_map<const void *, std::shared_ptr<SyncWait>> g_inflight;

std::atomic<uint32_t> g_seq{0};

thread_local Queue *t_ownQueue = nullptr;

bool ValidName(const char *name)
{
    return name != nullptr && name[0] != '\0' && std::strlen(name) < DRAV_MSG_NAME_LEN;
}

void CopyName(char *dst, const char *src)
{
    std::memset(dst, 0, DRAV_MSG_NAME_LEN);
    if (src != nullptr) {
        std::strncpy(dst, src, DRAV_MSG_NAME_LEN - 1);
    }
}

// Every buffer of the bus is one block: a prefix of the bus's own, the
// delivery head, the message. The prefix is sized so that the message's
// second part (the body of a two-part post, else the message itself) starts
// on malloc's alignment, and receivers can read a body as a record where it
// lies. Its last four bytes say how long it is and whether the block is a
// cell.
struct Prefix {
    uint16_t pad;   // bytes from the block's start to the delivery head
    uint16_t cell;  // 1: a block of kCellBytes, kept by the receiving queue
};
constexpr size_t kAlign = alignof(std::max_align_t);
static_assert(DRAV_MSG_HEAD_SIZE % 4 == 0 && kAlign % 4 == 0, "the head's words stay aligned");
// Small posts (most requests and events) are built in cells of one size that
// a queue keeps for its posters once delivered, so they allocate nothing;
// at most kSpareCellsKept wait in a queue.
constexpr size_t kCellBytes = 256;

// Prefix bytes that put offset alignedAt behind the delivery head on kAlign.
size_t PadFor(uint32_t alignedAt)
{
    if (alignedAt % 4 != 0) {
        return kAlign;  // the head's words come first
    }
    const size_t used = DRAV_MSG_HEAD_SIZE + alignedAt + sizeof(Prefix);
    return (kAlign - used % kAlign) % kAlign + sizeof(Prefix);
}

Prefix PrefixOf(const void *buf)
{
    Prefix p;
    std::memcpy(&p, static_cast<const unsigned char *>(buf) - sizeof(Prefix), sizeof(p));
    return p;
}

// Wipes the message (the delivery head holds names and ids only). Returns
// the block when it is a cell, for the caller to keep; frees it otherwise.
void *Spend(void *buf)
{
    if (buf == nullptr) {
        return nullptr;
    }
    auto *head = static_cast<DravMsgHead *>(buf);
    if (head->size != 0) {
        OPENSSL_cleanse(static_cast<unsigned char *>(buf) + DRAV_MSG_HEAD_SIZE, head->size);
    }
    const Prefix p = PrefixOf(buf);
    void *block = static_cast<unsigned char *>(buf) - p.pad;
    if (p.cell != 0) {
        return block;
    }
    std::free(block);
    return nullptr;
}

void FreeBuf(void *buf) { std::free(Spend(buf)); }

struct Layout {
    size_t pad;
    size_t bytes;  // the whole block
    bool cell;
};

Layout LayoutFor(uint32_t alignedAt, uint32_t size)
{
    Layout l;
    l.pad = PadFor(alignedAt);
    l.bytes = l.pad + DRAV_MSG_HEAD_SIZE + size;
    l.cell = l.bytes <= kCellBytes;
    if (l.cell) {
        l.bytes = kCellBytes;
    }
    return l;
}

// A refusal the adapter's tests inject reaches the sender as it would
// without the cells: asked once per message, for the bytes the message
// itself takes.
bool Refused(uint32_t size) { return DRAV_MemTestRefuses(DRAV_MSG_HEAD_SIZE + size) != 0; }

// Zero-filled (the adapter's family: the C runtime's).
void *NewBlock(const Layout &l) { return std::calloc(1, l.bytes); }

// Writes the message into block (laid out as l): size bytes behind the
// delivery head, head first, then body, then zeros. Returns the buffer the
// receiver gets.
void *Fill(void *block, const Layout &l, const void *msg, uint32_t headSize, const void *body, uint32_t bodySize,
           uint32_t size, const char *sender, uint32_t senderPid, const char *receiver, uint32_t receiverPid,
           uint32_t flags, uint32_t seqId)
{
    auto *buf = static_cast<unsigned char *>(block) + l.pad;
    const Prefix p{static_cast<uint16_t>(l.pad), static_cast<uint16_t>(l.cell ? 1 : 0)};
    std::memcpy(buf - sizeof(Prefix), &p, sizeof(p));
    auto *head = reinterpret_cast<DravMsgHead *>(buf);
    head->magic = DRAV_MSG_MAGIC;
    head->seqId = seqId;
    head->size = size;
    head->senderPid = senderPid;
    head->receiverPid = receiverPid;
    head->flags = flags;
    CopyName(head->sender, sender);
    CopyName(head->receiver, receiver);
    unsigned char *at = buf + DRAV_MSG_HEAD_SIZE;
    if (headSize != 0 && msg != nullptr) {
        std::memcpy(at, msg, headSize);
    }
    if (bodySize != 0 && body != nullptr) {
        std::memcpy(at + headSize, body, bodySize);
    }
    // A kept cell was wiped after its delivery; its tail is cleared all the same.
    const uint32_t used = headSize + bodySize;
    if (size > used) {
        std::memset(at + used, 0, size - used);
    }
    return buf;
}

// One-part message: its bytes start on the alignment.
void *BuildBuf(const void *msg, uint32_t size, const char *sender, uint32_t senderPid, const char *receiver,
               uint32_t receiverPid, uint32_t flags, uint32_t seqId)
{
    const Layout l = LayoutFor(0, size);
    void *block = Refused(size) ? nullptr : NewBlock(l);
    if (block == nullptr) {
        return nullptr;
    }
    return Fill(block, l, msg, size, nullptr, 0, size, sender, senderPid, receiver, receiverPid, flags, seqId);
}

// The last queues this thread found (a sender posts to one or two), so that a
// post needs neither the registry's lock nor its map while nothing changed.
struct FoundQueue {
    uint64_t gen = 0;
    char name[DRAV_MSG_NAME_LEN] = {0};
    std::shared_ptr<Queue> q;
};
constexpr size_t kFoundKept = 2;
thread_local FoundQueue t_found[kFoundKept];
thread_local size_t t_foundNext = 0;

std::shared_ptr<Queue> Find(const char *name)
{
    if (!ValidName(name)) {
        return nullptr;
    }
    const uint64_t gen = g_registryGen.load(std::memory_order_acquire);
    for (const FoundQueue &f : t_found) {
        if (f.gen == gen && std::strcmp(f.name, name) == 0) {
            return f.q;
        }
    }
    std::shared_ptr<Queue> q;
    {
        std::lock_guard<std::mutex> g(g_registryLock);
        auto it = g_registry.find(name);
        if (it == g_registry.end()) {
            return nullptr;
        }
        q = it->second;
    }
    FoundQueue &f = t_found[t_foundNext++ % kFoundKept];
    f.gen = gen;
    CopyName(f.name, name);
    f.q = q;
    return q;
}

void Complete(const std::shared_ptr<SyncWait> &wait, uint32_t result)
{
    std::lock_guard<std::mutex> g(wait->lock);
    if (!wait->done) {
        wait->done = true;
        wait->result = result;
    }
    wait->cv.notify_all();
}

// Returns the message's cell, wiped, for the queue to keep (null: none).
void *Deliver(Queue &q, Envelope &env)
{
    auto *head = static_cast<DravMsgHead *>(env.buf);
    DravMsgProc proc = env.proc;
    if (proc == nullptr) {
        BUS_LOG(MAV_LOG_ERROR, "queue [%s] has no procedure %u, seqId %u from [%s] dropped", q.name.c_str(),
                head->receiverPid, head->seqId, head->sender);
        if (env.wait) {
            Complete(env.wait, DRAV_MSG_ERR_NO_PROC);
        }
        return Spend(env.buf);
    }
    if (env.wait) {
        std::lock_guard<std::mutex> g(g_inflightLock);
        g_inflight[env.buf] = env.wait;
    }
    proc(env.buf);
    if (env.wait) {
        {
            std::lock_guard<std::mutex> g(g_inflightLock);
            g_inflight.erase(env.buf);
        }
        // Returned without a reply: the exchange is over all the same.
        Complete(env.wait, DRAV_MSG_OK);
    }
    return Spend(env.buf);
}

void Run(std::shared_ptr<Queue> q)
{
    t_ownQueue = q.get();
    void *spent = nullptr;  // the last message's cell, kept under the next lock
    for (;;) {
        Envelope env;
        {
            std::unique_lock<std::mutex> g(q->lock);
            if (spent != nullptr) {
                q->Keep(spent);
                spent = nullptr;
            }
            while (q->pending.empty() && !q->closing) {
                q->idle = true;
                g.unlock();
                q->Sleep();
                g.lock();
            }
            if (q->pending.empty()) {
                q->DropSpares();  // closing and drained: no post takes one again
                break;
            }
            env = std::move(q->pending.front());
            q->pending.pop_front();
            // Under the lock already held: no second one per message.
            auto it = q->procs.find(static_cast<DravMsgHead *>(env.buf)->receiverPid);
            if (it != q->procs.end()) {
                env.proc = it->second;
            }
        }
        spent = Deliver(*q, env);
    }
    // Destroyed from its own thread: nobody joins, so forget ourselves here.
    std::lock_guard<std::mutex> g(g_registryLock);
    auto it = g_registry.find(q->name);
    if (it != g_registry.end() && it->second == q && q->detached) {
        g_registry.erase(it);
        RegistryChanged();
    }
}

// Under q.lock: whether the queue takes one more message.
uint32_t Admits(const Queue &q)
{
    if (q.closing) {
        return DRAV_MSG_ERR_NO_QUEUE;
    }
    return q.pending.size() >= q.maxMsgs ? DRAV_MSG_ERR_FULL : DRAV_MSG_OK;
}

uint32_t Enqueue(const std::shared_ptr<Queue> &q, Envelope env)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(q->lock);
        const uint32_t ret = Admits(*q);
        if (ret != DRAV_MSG_OK) {
            return ret;
        }
        q->pending.push_back(std::move(env));
        // A busy thread finds the message when it looks again; a waiting one
        // is woken once, after the lock is free, so that it need not block on
        // the lock straight away.
        wake = q->TakeIdle();
    }
    if (wake) {
        q->Wake();
    }
    return DRAV_MSG_OK;
}

}  // namespace

extern "C" {

uint32_t DRAV_MSG_Init(const char *name, uint32_t maxMsgs, uint32_t stackKb)
{
    (void)stackKb;
    if (!ValidName(name)) {
        return DRAV_MSG_ERR_PARAM;
    }
    auto q = std::make_shared<Queue>();
    q->name = name;
    q->maxMsgs = maxMsgs == 0 ? 65535u : maxMsgs;
    std::lock_guard<std::mutex> g(g_registryLock);
    if (g_registry.count(q->name) != 0) {
        return DRAV_MSG_ERR_EXISTS;
    }
    try {
        q->thread = std::thread(Run, q);
    } catch (...) {
        return DRAV_MSG_ERR_THREAD;
    }
    g_registry[q->name] = q;
    RegistryChanged();
    return DRAV_MSG_OK;
}

uint32_t DRAV_MSG_GetStatus(const char *name)
{
    std::shared_ptr<Queue> q = Find(name);
    if (!q) {
        return DRAV_MSG_STATUS_NONE;
    }
    std::lock_guard<std::mutex> g(q->lock);
    return q->closing ? DRAV_MSG_STATUS_CLOSING : DRAV_MSG_STATUS_RUNNING;
}

uint32_t DRAV_MSG_RegisterMIDByName(const char *name, uint32_t pid, DravMsgProc proc)
{
    if (proc == nullptr) {
        return DRAV_MSG_ERR_PARAM;
    }
    std::shared_ptr<Queue> q = Find(name);
    if (!q) {
        return DRAV_MSG_ERR_NO_QUEUE;
    }
    std::lock_guard<std::mutex> g(q->lock);
    q->procs[pid] = proc;
    return DRAV_MSG_OK;
}

uint32_t DRAV_MSG_AsynSend(const void *msg, uint32_t size, const char *sender, uint32_t senderPid,
                           const char *receiver, uint32_t receiverPid, uint32_t mode, uint32_t seqId)
{
    return DRAV_MSG_AsynSendParts(msg, size, nullptr, 0, size, sender, senderPid, receiver, receiverPid, mode,
                                  seqId);
}

uint32_t DRAV_MSG_AsynSendParts(const void *head, uint32_t headSize, const void *body, uint32_t bodySize,
                                uint32_t size, const char *sender, uint32_t senderPid, const char *receiver,
                                uint32_t receiverPid, uint32_t mode, uint32_t seqId)
{
    (void)mode;
    if (size > DRAV_MSG_MAX_SIZE || headSize > size || bodySize > size - headSize ||
        (head == nullptr && headSize != 0) || (body == nullptr && bodySize != 0) || !ValidName(receiver)) {
        return DRAV_MSG_ERR_PARAM;
    }
    std::shared_ptr<Queue> q = Find(receiver);
    if (!q) {
        return DRAV_MSG_ERR_NO_QUEUE;
    }
    if (Refused(size)) {
        return DRAV_MSG_ERR_NO_MEM;
    }
    const Layout l = LayoutFor(headSize, size);
    if (l.cell) {
        // A small post is built in a cell the queue kept, under the lock that
        // queues it: no allocation, no second lock.
        bool wake = false;
        bool posted = false;
        uint32_t ret;
        {
            std::lock_guard<std::mutex> g(q->lock);
            ret = Admits(*q);
            void *cell = ret == DRAV_MSG_OK ? q->TakeSpare() : nullptr;
            if (cell != nullptr) {
                Envelope env;
                env.buf = Fill(cell, l, head, headSize, body, bodySize, size, sender, senderPid, receiver,
                               receiverPid, 0, seqId);
                q->pending.push_back(std::move(env));
                wake = q->TakeIdle();
                posted = true;
            }
        }
        if (wake) {
            q->Wake();
        }
        if (ret != DRAV_MSG_OK || posted) {
            return ret;
        }
    }
    void *block = NewBlock(l);
    if (block == nullptr) {
        return DRAV_MSG_ERR_NO_MEM;
    }
    Envelope env;
    env.buf = Fill(block, l, head, headSize, body, bodySize, size, sender, senderPid, receiver, receiverPid, 0, seqId);
    void *buf = env.buf;
    uint32_t ret = Enqueue(q, std::move(env));
    if (ret != DRAV_MSG_OK) {
        FreeBuf(buf);
    }
    return ret;
}

uint32_t DRAV_MSG_SynSend(const void *msg, uint32_t size, const char *sender, uint32_t senderPid,
                          const char *receiver, uint32_t receiverPid, uint32_t timeoutMs, void **reply,
                          uint32_t seqId)
{
    if (reply != nullptr) {
        *reply = nullptr;
    }
    if (size > DRAV_MSG_MAX_SIZE || (msg == nullptr && size != 0) || !ValidName(receiver)) {
        return DRAV_MSG_ERR_PARAM;
    }
    std::shared_ptr<Queue> q = Find(receiver);
    if (!q) {
        return DRAV_MSG_ERR_NO_QUEUE;
    }
    if (q.get() == t_ownQueue) {
        return DRAV_MSG_ERR_SELF;
    }
    Envelope env;
    env.buf = BuildBuf(msg, size, sender, senderPid, receiver, receiverPid, DRAV_MSG_FLAG_SYNC, seqId);
    if (env.buf == nullptr) {
        return DRAV_MSG_ERR_NO_MEM;
    }
    auto wait = std::make_shared<SyncWait>();
    env.wait = wait;
    void *buf = env.buf;
    uint32_t ret = Enqueue(q, std::move(env));
    if (ret != DRAV_MSG_OK) {
        FreeBuf(buf);
        return ret;
    }
    std::unique_lock<std::mutex> g(wait->lock);
    if (!wait->cv.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return wait->done; })) {
        // The message stays queued and is handled later; its reply, if any,
        // is released with the wait record.
        wait->done = true;
        wait->result = DRAV_MSG_ERR_TIMEOUT;
        return DRAV_MSG_ERR_TIMEOUT;
    }
    if (wait->result == DRAV_MSG_OK && reply != nullptr) {
        *reply = wait->reply;
        wait->reply = nullptr;
    }
    return wait->result;
}

uint32_t DRAV_MSG_SendResp(const void *rcvRequest, const void *reply, uint32_t size, uint32_t responderPid)
{
    if (rcvRequest == nullptr || size > DRAV_MSG_MAX_SIZE || (reply == nullptr && size != 0)) {
        return DRAV_MSG_ERR_PARAM;
    }
    std::shared_ptr<SyncWait> wait;
    {
        std::lock_guard<std::mutex> g(g_inflightLock);
        auto it = g_inflight.find(rcvRequest);
        if (it != g_inflight.end()) {
            wait = it->second;
        }
    }
    if (!wait) {
        return DRAV_MSG_ERR_NOT_SYNC;
    }
    const auto *req = static_cast<const DravMsgHead *>(rcvRequest);
    void *buf = BuildBuf(reply, size, req->receiver, responderPid, req->sender, req->senderPid,
                         DRAV_MSG_FLAG_REPLY, req->seqId);
    if (buf == nullptr) {
        return DRAV_MSG_ERR_NO_MEM;
    }
    std::lock_guard<std::mutex> g(wait->lock);
    if (wait->done || wait->reply != nullptr) {
        FreeBuf(buf);  // the sender gave up, or this is a second reply
        return wait->done ? DRAV_MSG_ERR_TIMEOUT : DRAV_MSG_ERR_NOT_SYNC;
    }
    wait->reply = buf;
    return DRAV_MSG_OK;
}

void DRAV_MSG_SynRespFree(void *reply) { FreeBuf(reply); }

uint32_t DRAV_MSG_GenSeqId(void)
{
    uint32_t id;
    do {
        id = g_seq.fetch_add(1, std::memory_order_relaxed) + 1;
    } while (id == 0);
    return id;
}

uint32_t DRAV_MSG_DestroyByName(const char *name)
{
    std::shared_ptr<Queue> q = Find(name);
    if (!q) {
        return DRAV_MSG_ERR_NO_QUEUE;
    }
    bool own = q.get() == t_ownQueue;
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(q->lock);
        if (q->closing) {
            return DRAV_MSG_ERR_NO_QUEUE;
        }
        q->closing = true;
        wake = q->TakeIdle();
    }
    if (wake) {
        q->Wake();
    }
    if (own) {
        // Called from a procedure of this queue: nobody can join the thread,
        // so it forgets the queue itself once drained (it cannot get there
        // before this returns).
        std::lock_guard<std::mutex> g(g_registryLock);
        q->detached = true;
        q->thread.detach();
        return DRAV_MSG_OK;
    }
    q->thread.join();
    std::lock_guard<std::mutex> g(g_registryLock);
    auto it = g_registry.find(q->name);
    if (it != g_registry.end() && it->second == q) {
        g_registry.erase(it);
        RegistryChanged();
    }
    return DRAV_MSG_OK;
}

}
