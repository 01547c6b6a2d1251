// Telemetry points kept in memory: a count and the last detail per point.
#include "mav_track.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "mav_commonlib.h"
#include "mav_log.h"

namespace {

struct Point {
    uint64_t count = 0;
    std::string last;
};

std::mutex g_lock;
std::map<std::string, Point> g_points;

const char *S(const char *t) { return t != nullptr ? t : ""; }

void Report(const std::string &point, const std::string &detail)
{
    std::string masked = MavMaskText(detail);
    {
        std::lock_guard<std::mutex> g(g_lock);
        Point &p = g_points[point];
        ++p.count;
        p.last = masked;
    }
    // The log masks again; harmless, and the line stays masked whatever the sink.
    DoLog("mav_track", MAV_LOG_DEBUG, 0, point.c_str(), __FILE__, __LINE__, "%s", masked.c_str());
}

std::string Format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *fmt, ...)
{
    char buf[2048];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buf, sizeof(buf), fmt, args);
    va_end(args);
    return n < 0 ? std::string() : std::string(buf);
}

}  // namespace

extern "C" {

void Track_MsgDotCount(uint32_t kind) { Report("Track_MsgDotCount:" + std::to_string(kind), ""); }

void Track_AddTraceApiLog(uint32_t type, uint32_t flag, const char *fmt, ...)
{
    char buf[4096];
    buf[0] = '\0';
    if (fmt != nullptr) {
        va_list args;
        va_start(args, fmt);
        if (std::vsnprintf(buf, sizeof(buf), fmt, args) < 0) {
            buf[0] = '\0';
        }
        va_end(args);
    }
    Report(__func__, Format("type %u flag %u: %s", type, flag, buf));
}

void Track_AddTraceApiLogStr(uint32_t type, uint32_t flag, const char *text)
{
    Report(__func__, Format("type %u flag %u: ", type, flag) + S(text));
}

void Track_ErrorAnalyze(const char *event, const char *detail)
{
    Report(__func__, std::string(S(event)) + ": " + S(detail));
}

void Track_UpdateOpsAddress(const char *address, uint32_t flag)
{
    Report(__func__, Format("%s flag %u", S(address), flag));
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
    Report(__func__, Format("M %u T %u pId %s", info->m, info->t, pId));
}

void track_websocket_heartbeat_timeout(const char *linkName) { Report(__func__, S(linkName)); }

void track_set_confctrl_addr(const char *address) { Report(__func__, S(address)); }

void track_set_confmanage_addr(const char *address) { Report(__func__, S(address)); }

void track_set_self_participant_id(const char *participantId) { Report(__func__, S(participantId)); }

void track_websocket_error(uint32_t isManagement, uint32_t kind, const char *operation, const char *sequence,
                           uint32_t result, const char *description)
{
    Report(__func__, Format("mgmt %u kind %u op %s seq %s result %u: %s", isManagement, kind, S(operation),
                            S(sequence), result, S(description)));
}

void track_set_websocket_link_status(uint32_t linkType, uint32_t status, const char *description)
{
    Report(__func__, Format("link %u status %u %s", linkType, status, S(description)));
}

void track_websocket_link_connect(const char *linkName, const char *serverAddr, const char *regionName,
                                  uint32_t reason, const char *result, uint64_t failedStartTime,
                                  const char *lastFailedServer, uint64_t elapsedMs)
{
    Report(__func__, Format("%s server %s region %s reason %u %s failedStart %" PRIu64 " lastFailed %s took %" PRIu64
                            " ms",
                            S(linkName), S(serverAddr), S(regionName), reason, S(result), failedStartTime,
                            S(lastFailedServer), elapsedMs));
}

void track_usg_websocket_detect_result(uint32_t isOk, const char *serverUri)
{
    Report(__func__, Format("ok %u %s", isOk, S(serverUri)));
}

void track_websocket_retry(uint32_t linkType, uint32_t kind, uint32_t delayMs)
{
    Report(__func__, Format("link %u kind %u delay %u", linkType, kind, delayMs));
}

void track_http_error(const char *url, const char *requestId, uint32_t result, uint32_t status, const char *body)
{
    Report(__func__, Format("url %s reqid %s result %u status %u body %s", S(url), S(requestId), result, status,
                            S(body)));
}

void track_dotdata_parse_domain_error(const char *domain) { Report(__func__, S(domain)); }

uint64_t Track_TestGetCount(const char *point)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_points.find(S(point));
    return it == g_points.end() ? 0 : it->second.count;
}

uint32_t Track_TestGetLast(const char *point, char *out, uint32_t outSize)
{
    if (out == nullptr || outSize == 0) {
        return 1;
    }
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_points.find(S(point));
    if (it == g_points.end()) {
        out[0] = '\0';
        return 1;
    }
    std::snprintf(out, outSize, "%s", it->second.last.c_str());
    return 0;
}

void Track_TestReset(void)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_points.clear();
}

}
