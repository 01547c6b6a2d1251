// Telemetry points kept in memory: a count and the last detail per point.
#include "mav_track.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include <openssl/crypto.h>

#include "mav_commonlib.h"
#include "mav_log.h"

namespace {

// last is the detail as reported (masked). A raw trace keeps its text and
// its masking instead, and becomes last only when something reads it.
struct Point {
    uint64_t count = 0;
    std::string last;
    std::string raw;
    TrackMaskFn mask = nullptr;
    uint32_t rawType = 0;
    uint32_t rawFlag = 0;
};

// Overwrites a text's bytes before they are replaced or released.
void WipeText(std::string &s)
{
    if (!s.empty()) {
        OPENSSL_cleanse(&s[0], s.size());
    }
    s.clear();
}

void DropRaw(Point &p)
{
    WipeText(p.raw);
    p.mask = nullptr;
}

std::mutex g_lock;
// Found by the point's name as it is, without a key copy per report.
std::map<std::string, Point, std::less<>> g_points;

// Every worker message counts one: counted without the lock or a key text,
// by kind, for the kinds below the bound (a count's last detail is empty).
constexpr uint32_t kDotKinds = 16;
std::atomic<uint64_t> g_dotCounts[kDotKinds];
const char kDotPrefix[] = "Track_MsgDotCount:";
const char *const kDotNames[kDotKinds] = {
    "Track_MsgDotCount:0",  "Track_MsgDotCount:1",  "Track_MsgDotCount:2",  "Track_MsgDotCount:3",
    "Track_MsgDotCount:4",  "Track_MsgDotCount:5",  "Track_MsgDotCount:6",  "Track_MsgDotCount:7",
    "Track_MsgDotCount:8",  "Track_MsgDotCount:9",  "Track_MsgDotCount:10", "Track_MsgDotCount:11",
    "Track_MsgDotCount:12", "Track_MsgDotCount:13", "Track_MsgDotCount:14", "Track_MsgDotCount:15",
};

// The kind of a point named "Track_MsgDotCount:<kind>" with a lock-free
// count, or kDotKinds.
uint32_t DotKind(const char *point)
{
    for (uint32_t k = 0; k < kDotKinds; ++k) {
        if (std::strcmp(point, kDotNames[k]) == 0) {
            return k;
        }
    }
    return kDotKinds;
}

const char *S(const char *t) { return t != nullptr ? t : ""; }

// masked: the detail as it is kept and logged, already masked.
void ReportMasked(const char *point, std::string &&masked)
{
    // The log masks again; harmless, and the line stays masked whatever the
    // sink. A line below the level without a sink costs nothing here.
    DoLog("mav_track", MAV_LOG_DEBUG, 0, point, __FILE__, __LINE__, "%s", masked.c_str());
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_points.find(std::string_view(point));
    if (it == g_points.end()) {
        it = g_points.emplace(point, Point{}).first;
    }
    ++it->second.count;
    DropRaw(it->second);
    it->second.last.swap(masked);
}

void Report(const char *point, const std::string &detail) { ReportMasked(point, MavMaskText(detail)); }

// A formatted detail is kept to this size, counting its NUL.
constexpr size_t kDetailCap = 2048;

// Masked whole, then cut to its cap; the unmasked text is wiped.
void ReportFormatted(const char *point, std::string detail)
{
    std::string masked = MavMaskTextCapped(detail, kDetailCap);
    WipeText(detail);
    ReportMasked(point, std::move(masked));
}

std::string Format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out = MavFormatWholeV(fmt, args);
    va_end(args);
    return out;
}

// The detail of a masked trace text of the given type and flag.
std::string TraceDetail(uint32_t type, uint32_t flag, const char *maskedText)
{
    return Format("type %u flag %u: ", type, flag) + S(maskedText);
}

// The masked detail of a raw trace, its masking done now.
std::string MaskRaw(TrackMaskFn mask, uint32_t type, uint32_t flag, const char *raw)
{
    char *masked = mask(raw);
    std::string out = TraceDetail(type, flag, masked);
    if (masked != nullptr) {
        OPENSSL_cleanse(masked, std::strlen(masked));
        std::free(masked);
    }
    return out;
}

// Under g_lock: a raw trace kept becomes the point's last detail.
void Settle(Point &p)
{
    if (p.mask == nullptr) {
        return;
    }
    p.last = MaskRaw(p.mask, p.rawType, p.rawFlag, p.raw.c_str());
    DropRaw(p);
}

}  // namespace

extern "C" {

void Track_MsgDotCount(uint32_t kind)
{
    if (kind < kDotKinds) {
        g_dotCounts[kind].fetch_add(1, std::memory_order_relaxed);
        DoLog("mav_track", MAV_LOG_DEBUG, 0, kDotNames[kind], __FILE__, __LINE__, "%s", "");
        return;
    }
    Report((kDotPrefix + std::to_string(kind)).c_str(), "");
}

void Track_AddTraceApiLog(uint32_t type, uint32_t flag, const char *fmt, ...)
{
    std::string text;
    if (fmt != nullptr) {
        va_list args;
        va_start(args, fmt);
        text = MavFormatWholeV(fmt, args);
        va_end(args);
    }
    ReportFormatted(__func__, Format("type %u flag %u: ", type, flag) + text);
    WipeText(text);
}

void Track_AddTraceApiLogStr(uint32_t type, uint32_t flag, const char *text)
{
    Report(__func__, Format("type %u flag %u: ", type, flag) + S(text));
}

void Track_AddTraceApiLogMaskedStr(uint32_t type, uint32_t flag, const char *maskedText)
{
    // Counted and kept as the plain trace is: one point for both.
    ReportMasked("Track_AddTraceApiLogStr", TraceDetail(type, flag, maskedText));
}

void Track_AddTraceApiLogRawStr(uint32_t type, uint32_t flag, const char *rawText, TrackMaskFn mask)
{
    static const char kPoint[] = "Track_AddTraceApiLogStr";
    if (mask == nullptr || MavLogWouldWrite(MAV_LOG_DEBUG) != 0) {
        // The line is written now: masked now, as a masked trace.
        char *masked = mask != nullptr ? mask(S(rawText)) : nullptr;
        Track_AddTraceApiLogMaskedStr(type, flag, mask != nullptr ? masked : "");
        if (masked != nullptr) {
            OPENSSL_cleanse(masked, std::strlen(masked));
            std::free(masked);
        }
        return;
    }
    // Nobody reads it yet: the text is kept as it is (the last one only),
    // and masked if and when the point is read.
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_points.find(std::string_view(kPoint));
    if (it == g_points.end()) {
        it = g_points.emplace(kPoint, Point{}).first;
    }
    Point &p = it->second;
    ++p.count;
    WipeText(p.raw);
    p.raw.assign(S(rawText));
    p.mask = mask;
    p.rawType = type;
    p.rawFlag = flag;
}

void Track_ErrorAnalyze(const char *event, const char *detail)
{
    Report(__func__, std::string(S(event)) + ": " + S(detail));
}

void Track_UpdateOpsAddress(const char *address, uint32_t flag)
{
    ReportFormatted(__func__, Format("%s flag %u", S(address), flag));
}

void Track_ClearConfigPublicSdkParam(void) { Report(__func__, ""); }

void MediaTrack_SetPaticipantInfo(const MediaTrackParticipantInfo *info)
{
    if (info == nullptr) {
        return;
    }
    char pId[sizeof(info->pId) + 1];
    std::memcpy(pId, info->pId, sizeof(info->pId));
    pId[sizeof(info->pId)] = '\0';
    ReportFormatted(__func__, Format("M %u T %u pId %s", info->m, info->t, pId));
}

void track_websocket_heartbeat_timeout(const char *linkName) { Report(__func__, S(linkName)); }

void track_set_confctrl_addr(const char *address) { Report(__func__, S(address)); }

void track_set_confmanage_addr(const char *address) { Report(__func__, S(address)); }

void track_set_self_participant_id(const char *participantId) { Report(__func__, S(participantId)); }

void track_websocket_error(uint32_t isManagement, uint32_t kind, const char *operation, const char *sequence,
                           uint32_t result, const char *description)
{
    ReportFormatted(__func__, Format("mgmt %u kind %u op %s seq %s result %u: %s", isManagement, kind,
                                     S(operation), S(sequence), result, S(description)));
}

void track_set_websocket_link_status(uint32_t linkType, uint32_t status, const char *description)
{
    ReportFormatted(__func__, Format("link %u status %u %s", linkType, status, S(description)));
}

void track_websocket_link_connect(const char *linkName, const char *serverAddr, const char *regionName,
                                  uint32_t reason, const char *result, uint64_t failedStartTime,
                                  const char *lastFailedServer, uint64_t elapsedMs)
{
    ReportFormatted(__func__,
                    Format("%s server %s region %s reason %u %s failedStart %" PRIu64 " lastFailed %s took %" PRIu64
                           " ms",
                           S(linkName), S(serverAddr), S(regionName), reason, S(result), failedStartTime,
                           S(lastFailedServer), elapsedMs));
}

void track_usg_websocket_detect_result(uint32_t isOk, const char *serverUri)
{
    ReportFormatted(__func__, Format("ok %u %s", isOk, S(serverUri)));
}

void track_websocket_retry(uint32_t linkType, uint32_t kind, uint32_t delayMs)
{
    ReportFormatted(__func__, Format("link %u kind %u delay %u", linkType, kind, delayMs));
}

void track_http_error(const char *url, const char *requestId, uint32_t result, uint32_t status, const char *body)
{
    ReportFormatted(__func__, Format("url %s reqid %s result %u status %u body %s", S(url), S(requestId), result,
                                     status, S(body)));
}

void track_dotdata_parse_domain_error(const char *domain) { Report(__func__, S(domain)); }

uint64_t Track_TestGetCount(const char *point)
{
    uint32_t kind = DotKind(S(point));
    if (kind < kDotKinds) {
        return g_dotCounts[kind].load(std::memory_order_relaxed);
    }
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_points.find(S(point));
    return it == g_points.end() ? 0 : it->second.count;
}

uint32_t Track_TestGetLast(const char *point, char *out, uint32_t outSize)
{
    if (out == nullptr || outSize == 0) {
        return 1;
    }
    uint32_t kind = DotKind(S(point));
    if (kind < kDotKinds) {
        out[0] = '\0';
        return g_dotCounts[kind].load(std::memory_order_relaxed) != 0 ? 0 : 1;
    }
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_points.find(S(point));
    if (it == g_points.end()) {
        out[0] = '\0';
        return 1;
    }
    Settle(it->second);
    std::snprintf(out, outSize, "%s", it->second.last.c_str());
    return 0;
}

void Track_TestReset(void)
{
    for (auto &c : g_dotCounts) {
        c.store(0, std::memory_order_relaxed);
    }
    std::lock_guard<std::mutex> g(g_lock);
    for (auto &kv : g_points) {
        DropRaw(kv.second);
    }
    g_points.clear();
}

}
