/* The one frame every asynchronous REST request of the management side
 * leaves through: a request is a row (method, URL, headers, body, answer
 * parser, result event, result record, flags); the frame builds and sends
 * it, maps a refused send, a transport failure or an HTTP status to the
 * module code, runs the parser, posts the row's event once and wipes what
 * held secrets. Sent from the worker (or from an answer that sends the next
 * request on); answers come on HTTP client threads. A time-out is sent
 * again to the next address of the management server's list; the last one
 * ends the request. A request the HTTP layer drops at its uninit ends
 * through its row too. */
#ifndef SOLVANE_REST_FRAME_H
#define SOLVANE_REST_FRAME_H

#include <stdint.h>

#include <string>

#include "confctrl_common.h"
#include "solvane_rest_call.h"

/* The requests, by row index. The index is the request's class in the
 * HTTP layer's handle map. */
enum SolvaneRestId : uint32_t {
    SOLVANE_REST_VMR_LIST = 0,
    SOLVANE_REST_INIT_VOTE,
    SOLVANE_REST_PARTICIPANT_IN_CONF,
    SOLVANE_REST_VOTE_NONCE,
    SOLVANE_REST_PAIR_CODE,
    SOLVANE_REST_LOCAL_PROJECTION,
    SOLVANE_REST_DOC_OPER_RIGHT,
    SOLVANE_REST_CREATE_FOLDER,
    SOLVANE_REST_DOC_FILE_LIST,
    SOLVANE_REST_DEL_DOC_FOLDER,
    SOLVANE_REST_CHANGE_VMR,
    SOLVANE_REST_MISS_CALL,
    SOLVANE_REST_LINK_RANDOM,
    SOLVANE_REST_LOGINED_RANDOM,
    SOLVANE_REST_CLIENT_PARAMS,
    SOLVANE_REST_USER_TOKEN,
    SOLVANE_REST_LINK_JOIN_AUTH,
    SOLVANE_REST_LOCAL_BOOK,
    SOLVANE_REST_LOCAL_MODIFY,
    SOLVANE_REST_LOCAL_CANCEL,
    SOLVANE_REST_LOCAL_QUERY,
    SOLVANE_REST_LOCAL_LIST,
    SOLVANE_REST_COUNT,
};

/* What one send of a row is given. */
struct SolvaneRestArgs {
    const void *in = nullptr; /* the builders' input: the request's own record */
    uint32_t inLen = 0;       /* its size: kept with the request by SOLVANE_REST_F_KEEP_INPUT rows */
    uint32_t noProxy = 0;     /* 1: past the proxy */
    std::string path;         /* path and query, for builders that take them as given */
    std::string text;         /* a body built by the caller, for builders that take it as given */
};

#define SOLVANE_REST_MAX_HEADERS 4u

/* The headers of one send; the frame wipes them (and the holder the extra
 * header's value points into) after the send. */
struct SolvaneRestHeaders {
    ConfCtrlHttpHeader h[SOLVANE_REST_MAX_HEADERS] = {};
    uint32_t count = 0;
    ConfCtrlHttpExHeader ex[1] = {};
    uint32_t exCount = 0;
    std::string exHolder;
};

/* The URL of a send into *url; 0, or the module code that refuses the
 * request (it ends at once in its event). */
typedef uint32_t (*SolvaneRestUrlBuilder)(const SolvaneRestArgs &args, std::string *url);
/* Fills the headers (logging a copy that did not fit); 0, or the module
 * code that refuses the request. */
typedef uint32_t (*SolvaneRestHeaderBuilder)(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
/* The body text of a send (empty: none). */
typedef std::string (*SolvaneRestBodyBuilder)(const SolvaneRestArgs &args);
/* Reads an answer into the zeroed result record (row's recordSize bytes);
 * returns the event's result. *withRecord (preset true) false: the event
 * goes without the record. */
typedef uint32_t (*SolvaneRestParser)(const SolvaneRestAnswer &answer, void *record, bool *withRecord);

/* Where the HTTP status is judged. */
enum SolvaneRestStatus : uint32_t {
    SOLVANE_REST_STATUS_PARSER = 0, /* only 429 before the parser; the parser judges the rest */
    SOLVANE_REST_STATUS_BEFORE = 1, /* anything but 200 ends the request before the parser */
    SOLVANE_REST_STATUS_AFTER = 2,  /* a parsed answer without a code of its own fails by its status */
};

/* Row flags. */
#define SOLVANE_REST_F_NO_FAILOVER 0x1u     /* a server of the request's own: a time-out is final */
#define SOLVANE_REST_F_RECORD_ANSWERED 0x2u /* the record goes with every answer the parser read */
#define SOLVANE_REST_F_RECORD_ALWAYS 0x4u   /* ...and with every failure after the send (zeroed) */
#define SOLVANE_REST_F_RECORD_REFUSED 0x8u  /* a refused send posts the zeroed record too */
#define SOLVANE_REST_F_QUIET_REFUSAL 0x10u  /* a refused send posts nothing */
#define SOLVANE_REST_F_FAILURE_ONLY 0x20u   /* success posts nothing (the parser posted or sent on) */
#define SOLVANE_REST_F_KEEP_INPUT 0x40u     /* the input rides with the request (SolvaneRestAnswer.ownerData) */
#define SOLVANE_REST_F_INPUT_RECORD 0x80u   /* a failure's record is the input kept (recordSize bytes) */
#define SOLVANE_REST_F_POST_URL 0x100u      /* the URL sent goes to the join watch's event after the send */
#define SOLVANE_REST_F_INPUT_WORD 0x200u    /* a failure after the send carries the kept input word as param2 */

/* One request. Columns: name in traces (the callback name), method,
 * builders of URL, headers and body (body null: none), where the status is
 * judged, the answer's parser (null: none), the result event, the result
 * record's size (0: none), the transport result its end gets when the HTTP
 * layer drops it at its uninit, flags (SOLVANE_REST_F_*). */
struct SolvaneRestRow {
    const char *name;
    uint32_t method;
    SolvaneRestUrlBuilder url;
    SolvaneRestHeaderBuilder headers;
    SolvaneRestBodyBuilder body;
    SolvaneRestStatus status;
    SolvaneRestParser parse;
    uint32_t eventId;
    uint32_t recordSize;
    uint32_t abandoned;
    uint32_t flags;
};

/* The row of an id; null past the table. */
const SolvaneRestRow *solvane_GetRestRow(uint32_t id);

/* Sends one request of a row. 0 once sent (its answer ends it), else the
 * code of the refusal, already posted in the row's event. */
uint32_t solvane_SendRest(uint32_t id, const SolvaneRestArgs &args);

/* Ends a request with an answer (or none: response null). Releases the
 * handle and frees the context. Any thread. */
void solvane_EndRest(uint32_t id, uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                     ConfCtrlHttpRetryContext *context);

/* A request of a row dropped by the HTTP layer's uninit: it ends with the
 * row's shut-down result, without an answer; the context is freed. */
void solvane_OnRestAbandoned(uint32_t requestType, uint32_t handle, ConfCtrlHttpRetryContext *context);

/* HTTP callback of every row; userData is the request's retry context (or
 * null). */
void solvane_OnRestAnswer(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                          void *userData);

/* Header builders several rows share. */
/* "Accept-Language: Zh-CN", "content-type: application/json;charset=UTF-8"
 * and the user token under the name given; 0. */
uint32_t solvane_RestJsonTokenHeaders(SolvaneRestHeaders *headers, const char *tokenName);
/* The management server's base URL and args.path; the caller's text as body. */
uint32_t solvane_RestGivenPathUrl(const SolvaneRestArgs &args, std::string *url);
std::string solvane_RestGivenBody(const SolvaneRestArgs &args);
/* Logs the number of header copies that did not fit; 0. */
uint32_t solvane_RestHeadersFilled(uint32_t failed);
/* The two common headers of the management server (solvane_InitHttpHeader). */
uint32_t solvane_RestCommonHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
/* The same with the JWT as extra header when one is held. */
uint32_t solvane_RestCommonJwtHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);

#endif
