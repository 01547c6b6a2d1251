/* Telemetry points. Every report counts its point in memory (tests read the
 * counts) and is written to the log at detail level, masked like every log
 * line. Texts may be null. */
#ifndef MAV_TRACK_H
#define MAV_TRACK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One count per dispatched message of the given kind (7: a worker message). */
void Track_MsgDotCount(uint32_t kind);
/* A free-form API trace line of the given type. */
void Track_AddTraceApiLog(uint32_t type, uint32_t flag, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
void Track_AddTraceApiLogStr(uint32_t type, uint32_t flag, const char *text);
/* The same for a text its caller has masked already (as MavMaskText does):
 * kept and counted as a Track_AddTraceApiLogStr trace, without a second
 * masking of its own. */
void Track_AddTraceApiLogMaskedStr(uint32_t type, uint32_t flag, const char *maskedText);
/* Gives the masked form of a raw trace text: a text from malloc (the trace
 * wipes and frees it), or null for an empty one. */
typedef char *(*TrackMaskFn)(const char *rawText);
/* The same trace for the text mask(rawText) gives, masked only when it is
 * read: at once when the line will be logged, else when the point's last
 * detail is read (until then the raw text of the last such trace is kept,
 * and wiped when replaced). */
void Track_AddTraceApiLogRawStr(uint32_t type, uint32_t flag, const char *rawText, TrackMaskFn mask);
void Track_ErrorAnalyze(const char *event, const char *detail);
void Track_UpdateOpsAddress(const char *address, uint32_t flag);
void Track_ClearConfigPublicSdkParam(void);

typedef struct {
    uint32_t m;
    uint32_t t;
    char pId[128];
} MediaTrackParticipantInfo;
void MediaTrack_SetPaticipantInfo(const MediaTrackParticipantInfo *info);

void track_websocket_heartbeat_timeout(const char *linkName);
void track_set_confctrl_addr(const char *address);
void track_set_confmanage_addr(const char *address);
void track_set_self_participant_id(const char *participantId);
/* isManagement 1 for a management-link operation, else 0. */
void track_websocket_error(uint32_t isManagement, uint32_t kind, const char *operation, const char *sequence,
                           uint32_t result, const char *description);
/* linkType 0 control link, 1 any other link. */
void track_set_websocket_link_status(uint32_t linkType, uint32_t status, const char *description);
void track_websocket_link_connect(const char *linkName, const char *serverAddr, const char *regionName,
                                  uint32_t reason, const char *result, uint64_t failedStartTime,
                                  const char *lastFailedServer, uint64_t elapsedMs);
void track_usg_websocket_detect_result(uint32_t isOk, const char *serverUri);
/* A link retry armed: linkType 0 control link, kind of the retry, its delay. */
void track_websocket_retry(uint32_t linkType, uint32_t kind, uint32_t delayMs);
void track_http_error(const char *url, const char *requestId, uint32_t result, uint32_t status,
                      const char *body);
void track_dotdata_parse_domain_error(const char *domain);

/* For tests: how often a point was reported (points are named after the
 * function, e.g. "track_http_error"; Track_MsgDotCount counts under
 * "Track_MsgDotCount:<kind>"), and its last detail text (masked), copied into
 * out (0 when the point was never reported). */
uint64_t Track_TestGetCount(const char *point);
uint32_t Track_TestGetLast(const char *point, char *out, uint32_t outSize);
void Track_TestReset(void);

#ifdef __cplusplus
}
#endif

#endif
