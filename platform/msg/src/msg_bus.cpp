// The message bus: a registry of named queues, each with one thread that
// delivers its messages in order.
#include "mav_msg.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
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
    bool closing = false;
    bool idle = false;  // the thread waits on wake (under lock)
    std::thread thread;
    bool detached = false;  // under g_registryLock

    Queue() { (void)sem_init(&wake, 0, 0); }
    ~Queue() { (void)sem_destroy(&wake); }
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

void FreeBuf(void *buf)
{
    if (buf == nullptr) {
        return;
    }
    // The delivery head holds names and ids only: the message is wiped.
    auto *head = static_cast<DravMsgHead *>(buf);
    if (head->size != 0) {
        OPENSSL_cleanse(static_cast<unsigned char *>(buf) + DRAV_MSG_HEAD_SIZE, head->size);
    }
    std::free(buf);
}

// size bytes behind the delivery head: head, then body, then zeros.
void *BuildParts(const void *head, uint32_t headSize, const void *body, uint32_t bodySize, uint32_t size,
                 const char *sender, uint32_t senderPid, const char *receiver, uint32_t receiverPid, uint32_t flags,
                 uint32_t seqId);

void *BuildBuf(const void *msg, uint32_t size, const char *sender, uint32_t senderPid, const char *receiver,
               uint32_t receiverPid, uint32_t flags, uint32_t seqId)
{
    return BuildParts(msg, size, nullptr, 0, size, sender, senderPid, receiver, receiverPid, flags, seqId);
}

void *BuildParts(const void *msg, uint32_t headSize, const void *body, uint32_t bodySize, uint32_t size,
                 const char *sender, uint32_t senderPid, const char *receiver, uint32_t receiverPid, uint32_t flags,
                 uint32_t seqId)
{
    // Zero-filled; a refusal the adapter's tests inject reaches the sender.
    auto *buf = static_cast<unsigned char *>(DRAV_MemMallocHandedOn(DRAV_MSG_HEAD_SIZE + size));
    if (buf == nullptr) {
        return nullptr;
    }
    auto *head = reinterpret_cast<DravMsgHead *>(buf);
    head->magic = DRAV_MSG_MAGIC;
    head->seqId = seqId;
    head->size = size;
    head->senderPid = senderPid;
    head->receiverPid = receiverPid;
    head->flags = flags;
    CopyName(head->sender, sender);
    CopyName(head->receiver, receiver);
    if (headSize != 0 && msg != nullptr) {
        std::memcpy(buf + DRAV_MSG_HEAD_SIZE, msg, headSize);
    }
    if (bodySize != 0 && body != nullptr) {
        std::memcpy(buf + DRAV_MSG_HEAD_SIZE + headSize, body, bodySize);
    }
    return buf;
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

void Deliver(Queue &q, Envelope &env)
{
    auto *head = static_cast<DravMsgHead *>(env.buf);
    DravMsgProc proc = env.proc;
    if (proc == nullptr) {
        BUS_LOG(MAV_LOG_ERROR, "queue [%s] has no procedure %u, seqId %u from [%s] dropped", q.name.c_str(),
                head->receiverPid, head->seqId, head->sender);
        if (env.wait) {
            Complete(env.wait, DRAV_MSG_ERR_NO_PROC);
        }
        FreeBuf(env.buf);
        return;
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
    FreeBuf(env.buf);
}

void Run(std::shared_ptr<Queue> q)
{
    t_ownQueue = q.get();
    for (;;) {
        Envelope env;
        {
            std::unique_lock<std::mutex> g(q->lock);
            while (q->pending.empty() && !q->closing) {
                q->idle = true;
                g.unlock();
                q->Sleep();
                g.lock();
            }
            if (q->pending.empty()) {
                break;  // closing and drained
            }
            env = std::move(q->pending.front());
            q->pending.pop_front();
            // Under the lock already held: no second one per message.
            auto it = q->procs.find(static_cast<DravMsgHead *>(env.buf)->receiverPid);
            if (it != q->procs.end()) {
                env.proc = it->second;
            }
        }
        Deliver(*q, env);
    }
    // Destroyed from its own thread: nobody joins, so forget ourselves here.
    std::lock_guard<std::mutex> g(g_registryLock);
    auto it = g_registry.find(q->name);
    if (it != g_registry.end() && it->second == q && q->detached) {
        g_registry.erase(it);
        RegistryChanged();
    }
}

uint32_t Enqueue(const char *receiver, Envelope env)
{
    std::shared_ptr<Queue> q = Find(receiver);
    if (!q) {
        return DRAV_MSG_ERR_NO_QUEUE;
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(q->lock);
        if (q->closing) {
            return DRAV_MSG_ERR_NO_QUEUE;
        }
        if (q->pending.size() >= q->maxMsgs) {
            return DRAV_MSG_ERR_FULL;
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
    Envelope env;
    env.buf = BuildParts(head, headSize, body, bodySize, size, sender, senderPid, receiver, receiverPid, 0, seqId);
    if (env.buf == nullptr) {
        return DRAV_MSG_ERR_NO_MEM;
    }
    void *buf = env.buf;
    uint32_t ret = Enqueue(receiver, std::move(env));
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
    uint32_t ret = Enqueue(receiver, std::move(env));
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
