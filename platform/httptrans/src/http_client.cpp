// Asynchronous requests: one client thread drives one multi handle. Senders
// hand over a deep copy and wake the thread; the thread runs each answer's
// callback without holding any lock of the layer, so a callback may send,
// read trace information and release handles.
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "http_internal.h"
#include "mav_log.h"

#define HLOG(level, ...) DoLog(HTTP_LOG_MODULE, (level), 0, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)

namespace httptrans {
namespace {

constexpr long kConnectionCacheSize = 64;

struct AsyncRequest {
    explicit AsyncRequest(const HTTP_S_REQUEST &r) : req(r), callback(r.callback), userData(r.userData) {}
    uint32_t handle = 0;
    OwnedRequest req;
    Transfer transfer;
    HTTP_ASYN_CALLBACK callback;
    void *userData;
};

// What HTTPAPI_GetTraceInfo reports; kept until the handle is released.
struct HandleEntry {
    HTTP_S_TRACE_INFO trace{};
    std::shared_ptr<AsyncRequest> inFlight;  // null once answered
};

class Client {
public:
    int32_t Init();
    void Uninit();
    uint32_t Send(const HTTP_S_REQUEST &req, uint32_t *handle);
    uint32_t AllocHandle();
    uint32_t Trace(uint32_t handle, HTTP_S_TRACE_INFO *info);
    uint32_t Release(uint32_t handle);
    void SetAbandonHandler(HTTP_ABANDON_CALLBACK handler)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        abandon_ = handler;
    }

private:
    void Run();
    void Finish(const std::shared_ptr<AsyncRequest> &ar, CURLcode code);

    std::mutex mutex_;  // guards everything below but multi_'s own state
    CURLM *multi_ = nullptr;
    std::thread thread_;
    bool running_ = false;
    bool stopping_ = false;
    std::deque<std::shared_ptr<AsyncRequest>> queued_;
    std::map<uint32_t, HandleEntry> handles_;
    HTTP_ABANDON_CALLBACK abandon_ = nullptr;
    std::atomic<uint32_t> nextHandle_{1};
    // Only the client thread touches these.
    std::map<CURL *, std::shared_ptr<AsyncRequest>> active_;
};

Client &TheClient()
{
    static auto *client = new Client();  // outlives static destructors
    return *client;
}

int32_t Client::Init()
{
    GlobalInitOnce();
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) {
        return MAV_HTTP_OK;
    }
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        HLOG(MAV_LOG_ERROR, "curl_multi_init failed");
        return MAV_HTTP_ERR_NOMEM;
    }
    // libcurl's default sizes the connection cache by the transfers still
    // added: as a burst drains it closes idle connections, and the next
    // burst pays new TLS handshakes for them.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kConnectionCacheSize);
    running_ = true;
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
    return MAV_HTTP_OK;
}

void Client::Uninit()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!running_) {
            return;
        }
        if (thread_.get_id() == std::this_thread::get_id()) {
            HLOG(MAV_LOG_ERROR, "uninit from an answer callback refused");
            return;  // the thread cannot join itself
        }
        stopping_ = true;
        curl_multi_wakeup(multi_);
        worker = std::move(thread_);
    }
    if (worker.joinable()) {
        worker.join();
    }
    std::deque<std::shared_ptr<AsyncRequest>> dropped;
    std::map<uint32_t, HandleEntry> forgotten;
    HTTP_ABANDON_CALLBACK abandon = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        running_ = false;
        dropped.swap(queued_);
        forgotten.swap(handles_);
        abandon = abandon_;
    }
    // What never got its callback still owns its user data: hand it back
    // (queued ones hold a handle entry as well).
    for (auto &kv : forgotten) {
        if (kv.second.inFlight != nullptr && abandon != nullptr) {
            abandon(kv.first, kv.second.inFlight->userData);
        }
    }
}

uint32_t Client::AllocHandle()
{
    uint32_t h = nextHandle_.fetch_add(1);
    if (h == 0) {
        h = nextHandle_.fetch_add(1);
    }
    return h;
}

uint32_t Client::Send(const HTTP_S_REQUEST &req, uint32_t *handle)
{
    if (req.callback == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    auto ar = std::make_shared<AsyncRequest>(req);
    uint32_t rc = PrepareTransfer(ar->req, ar->transfer);
    if (rc != MAV_HTTP_OK) {
        return rc;
    }
    curl_easy_setopt(ar->transfer.easy, CURLOPT_PRIVATE, ar.get());
    std::lock_guard<std::mutex> lock(mutex_);
    if (!running_ || stopping_) {
        return MAV_HTTP_ERR_NOT_INIT;
    }
    uint32_t h = req.handle != 0 ? req.handle : AllocHandle();
    if (handles_.count(h) != 0) {
        return MAV_HTTP_ERR_PARAM;  // a reserved handle used twice
    }
    ar->handle = h;
    HandleEntry &entry = handles_[h];
    std::strncpy(entry.trace.requestId, ar->req.requestId.c_str(), sizeof(entry.trace.requestId) - 1);
    std::strncpy(entry.trace.url, ar->req.url.c_str(), sizeof(entry.trace.url) - 1);
    entry.inFlight = ar;
    // A non-empty queue has a wake-up pending that the thread has not
    // answered yet: it takes the whole queue.
    bool wake = queued_.empty();
    queued_.push_back(ar);
    if (wake) {
        curl_multi_wakeup(multi_);
    }
    if (handle != nullptr) {
        *handle = h;
    }
    return MAV_HTTP_OK;
}

uint32_t Client::Trace(uint32_t handle, HTTP_S_TRACE_INFO *info)
{
    if (info == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(handle);
    if (it == handles_.end()) {
        std::memset(info, 0, sizeof(*info));
        return MAV_HTTP_ERR_PARAM;
    }
    *info = it->second.trace;
    return MAV_HTTP_OK;
}

uint32_t Client::Release(uint32_t handle)
{
    std::shared_ptr<AsyncRequest> inFlight;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = handles_.find(handle);
        if (it == handles_.end()) {
            return MAV_HTTP_ERR_PARAM;
        }
        inFlight = std::move(it->second.inFlight);
        handles_.erase(it);
    }
    // A request still in flight finishes without its callback (the client
    // thread checks the handle table before calling back).
    return MAV_HTTP_OK;
}

void Client::Run()
{
    for (;;) {
        std::deque<std::shared_ptr<AsyncRequest>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                break;
            }
            fresh.swap(queued_);
        }
        for (auto &ar : fresh) {
            if (curl_multi_add_handle(multi_, ar->transfer.easy) == CURLM_OK) {
                active_[ar->transfer.easy] = ar;
            } else {
                Finish(ar, CURLE_OUT_OF_MEMORY);
            }
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        int pending = 0;
        while (CURLMsg *msg = curl_multi_info_read(multi_, &pending)) {
            if (msg->msg == CURLMSG_DONE) {
                CURL *easy = msg->easy_handle;
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi_, easy);
                auto it = active_.find(easy);
                if (it != active_.end()) {
                    std::shared_ptr<AsyncRequest> ar = std::move(it->second);
                    active_.erase(it);
                    Finish(ar, code);
                }
            }
        }
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto &kv : active_) {
        curl_multi_remove_handle(multi_, kv.first);
    }
    active_.clear();
}

void Client::Finish(const std::shared_ptr<AsyncRequest> &ar, CURLcode code)
{
    bool wanted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto h = handles_.find(ar->handle);
        wanted = h != handles_.end() && h->second.inFlight == ar;
        if (wanted) {
            h->second.inFlight.reset();
        }
    }
    if (!wanted) {
        return;  // released while in flight
    }
    uint32_t result = MapCurlResult(code, ar->transfer);
    if (ar->transfer.overflow) {
        result = MAV_HTTP_ERR_FAILED;
        HLOG(MAV_LOG_ERROR, "answer too large, handle:%u", ar->handle);
    }
    HTTP_S_RESPONSE response{};
    if (result == MAV_HTTP_OK) {
        response.statusCode = StatusOf(ar->transfer);
        response.body = ar->transfer.answer.c_str();
        response.bodyLen = static_cast<uint32_t>(ar->transfer.answer.size());
    } else {
        response.body = "";
        HLOG(MAV_LOG_WARN, "handle:%u result:%u curl:%d %s", ar->handle, result, static_cast<int>(code),
             ar->transfer.error);
    }
    ar->callback(ar->handle, result, &response, ar->userData);
}

}  // namespace
}  // namespace httptrans

using httptrans::TheClient;

extern "C" {

int32_t mav_http_init(void) { return TheClient().Init(); }

void mav_http_uninit(void) { TheClient().Uninit(); }

void mav_http_set_abandon_handler(HTTP_ABANDON_CALLBACK handler) { TheClient().SetAbandonHandler(handler); }

uint32_t mav_http_alloc_handle(void) { return TheClient().AllocHandle(); }

void mav_http_gen_request_id(char out[HTTP_REQUEST_ID_LEN])
{
    if (out != nullptr) {
        httptrans::MakeRequestId(out);
    }
}

uint32_t mav_http_asyn_send(const HTTP_S_REQUEST *req, uint32_t *handle)
{
    if (req == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    return TheClient().Send(*req, handle);
}

uint32_t HTTPAPI_GetTraceInfo(uint32_t handle, HTTP_S_TRACE_INFO *info) { return TheClient().Trace(handle, info); }

uint32_t HTTPAPI_ReleaseHandle(uint32_t handle) { return TheClient().Release(handle); }

}  // extern "C"
