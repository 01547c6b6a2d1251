/* The operation-result table: a sent command's reply or expiry becomes the
 * result event of its operation type, through the row's forwarder. Worker
 * thread only. */
#ifndef SOLVANE_OPR_RESULT_H
#define SOLVANE_OPR_RESULT_H

#include <stdint.h>

/* Posts at most one event. eventId is the row's, confHandle the operation's
 * handle, param its first parameter, result the module code (0 success),
 * extra its text (never null). The return value is not read. */
typedef uint32_t (*OprResultForwarder)(uint32_t eventId, uint32_t confHandle, uint32_t param, uint32_t result,
                                       const char *extra);

struct OprResultEntry {
    uint32_t oprType;
    uint32_t eventId; /* 0: no event */
    OprResultForwarder forwarder;
};

struct ConfBasic;

/* uiParam1 of a join-information query sent on a record made for it (one
 * that has not joined): only such a record ends with the query's expiry. */
#define QUERY_JOIN_OWN_RECORD 1u
/* Whether the record has not joined a conference (no conference id, no own
 * participant id). */
bool solvane_QueryJoinOwnsRecord(const ConfBasic *record);

/* The table in row order and its row count. */
const OprResultEntry *solvane_OprResultTable(uint32_t *count);
/* First row of the type, null when none. */
const OprResultEntry *solvane_FindOprResult(uint32_t oprType);
/* The row an expiry of the type takes: its row above, else the one for the
 * record's uiParam2 (null when none). */
const OprResultEntry *solvane_FindOprResultOf(uint32_t oprType, uint32_t param2);
/* 1 when a result of the type needs the conference record still in use. */
uint32_t solvane_OprResultNeedsConf(uint32_t oprType);

/* Reply (result = its mapped code) or expiry (414100003) of an operation. */
void notifyConfOprResult(uint32_t oprType, uint32_t confHandle, uint32_t param, const char *extra, uint32_t result);

/* Worker handler of NOTIFY_CONFOPR (p1 type, p2 handle, p3 first parameter,
 * body the operation's text with its NUL, then the second parameter as a
 * little-endian u32 when the body is long enough, else 0): 414100002 without
 * body, else 0. */
uint32_t ProcNotifyConfOpr(uint32_t param1, uint32_t param2, uint32_t param3, void *body, uint32_t bodyLen);

/* The subtitle subscription sender (its owner registers it; null: the
 * forwarders log that it cannot be sent). */
typedef uint32_t (*OprSubtitleSubscribeSender)(uint32_t confHandle, uint32_t isSubscribe);
void solvane_SetSubtitleSubscribeSender(OprSubtitleSubscribeSender sender);

#endif
