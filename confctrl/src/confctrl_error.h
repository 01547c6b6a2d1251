/* Module result codes: 0 success, 4141000nn the module's own failures,
 * 100000000 + c a server's code c (200000000 + c for the virtual meeting
 * room change), and the mapping of transport, HTTP and server failures. */
#ifndef CONFCTRL_ERROR_H
#define CONFCTRL_ERROR_H

#include <stdint.h>

namespace Json {
class Value;
}

enum ConfCtrlErrorCode : uint32_t {
    CONFCTRL_OK = 0,
    CONFCTRL_ERR_NO_RESULT_CODE = 414100001,  /* no usable "returnCode"; empty answer body */
    CONFCTRL_ERR_PARAM = 414100002,           /* bad or missing parameter or body; transport 3 */
    CONFCTRL_ERR_TIMEOUT = 414100003,         /* operation timed out; transport 128 */
    CONFCTRL_ERR_MALLOC = 414100004,          /* allocation failed; transport 7 */
    CONFCTRL_ERR_TRANS_26 = 414100005,        /* transport 26 */
    CONFCTRL_ERR_HTTP_OTHER = 414100006,      /* any other transport result or HTTP status */
    CONFCTRL_ERR_HTTP_AUTH = 414100007,       /* HTTP 401, 403; transport 29 */
    CONFCTRL_ERR_HTTP_500 = 414100008,        /* HTTP 500; log in again after repeated link failures */
    CONFCTRL_ERR_TOKEN_TIMER_CREATE = 414100009,
    CONFCTRL_ERR_TOKEN_TIMER_START = 414100010,
    CONFCTRL_ERR_CREATE_HANDLE = 414100011,   /* no conference handle could be created */
    CONFCTRL_ERR_TRANS_300 = 414100012,       /* transport 300 .. 306 -> 414100012 .. 414100018 */
    CONFCTRL_ERR_TRANS_306 = 414100018,
    CONFCTRL_ERR_TRANS_105 = 414100019,
    CONFCTRL_ERR_TRANS_106 = 414100020,
    CONFCTRL_ERR_TRANS_107 = 414100021,
    CONFCTRL_ERR_SECURE_FUNC = 414100025,     /* bounded copy failed; "MMC." without a number */
    CONFCTRL_ERR_JSON_PARSE = 414100026,      /* text not parsable; numeric string expected */
    CONFCTRL_ERR_JSON_MEMBER = 414100028,     /* expected member missing or of another type */
    CONFCTRL_ERR_INVITE_RECORD = 414100029,   /* no record for an accepted invitation */
    CONFCTRL_ERR_NO_CONF = 414100030,         /* no conference record for the handle */
    CONFCTRL_ERR_BAD_SLOT = 414100032,        /* the handle to destroy names no valid slot */
    CONFCTRL_ERR_CREATE_TMP_INFO = 414100033, /* "create conf tmp info not found" */
    CONFCTRL_ERR_PARTICIPANT = 414100034,     /* participant or role check failed */
    CONFCTRL_ERR_SITE_NOT_FOUND = 414100037,
    CONFCTRL_ERR_NO_SUBTITLE = 414100040,
    CONFCTRL_ERR_HANGUP_SESSION_TIMER = 414100041,
    CONFCTRL_ERR_HANGUP_NO_RTP = 414100042,
    CONFCTRL_ERR_HANGUP_CHAIR = 414100043,
    CONFCTRL_ERR_CONF_STOPPED = 414100044,
    CONFCTRL_ERR_REGISTER_PROC = 414100046,   /* worker procedure registration failed */
    CONFCTRL_ERR_NOT_INIT = 414100050,        /* message layer not initialised */
    CONFCTRL_ERR_WSS_TIMEOUT = 414100058,     /* telemetry only */
    CONFCTRL_ERR_PWD_XML = 414100060,
    CONFCTRL_ERR_HANGUP_WAIT_TIMEOUT = 414100061,
    CONFCTRL_ERR_CTRL_LINK_RETRIES = 414100063,
    CONFCTRL_ERR_HTTP_429 = 414100064,
    CONFCTRL_ERR_REFUSED_IS_CHAIR = 414100065,
    CONFCTRL_ERR_REFUSED_IS_COHOST = 414100066,
    CONFCTRL_ERR_REFUSED_NO_HOST = 414100067,
    CONFCTRL_ERR_REFUSED_UNSUPPORTED = 414100068,
    CONFCTRL_ERR_HANGUP_DISACTIVE = 414100069,
    CONFCTRL_ERR_END_BY_CHAIR = 414100074,
    CONFCTRL_ERR_END_TIME_OVER = 414100075,
    CONFCTRL_ERR_END_CALLEE_REFUSED = 414100076,
    CONFCTRL_ERR_END_CALLEE_NO_ANSWER = 414100077,
    CONFCTRL_ERR_HANGUP_FORCE_CAMERA = 414100078,
    CONFCTRL_ERR_PROJECTION_FAILED = 414100080,
    CONFCTRL_ERR_PROJECTION_ENDED = 414100081,
    CONFCTRL_ERR_END_PEER_HANGUP = 414100086,
    CONFCTRL_ERR_TRANS_143 = 414100087,
    CONFCTRL_ERR_DH_DATA_NOT_ARRAY = 414100088,
    CONFCTRL_ERR_DH_DATA_EMPTY = 414100089,
    CONFCTRL_ERR_HANGUP_NO_WATERMARK = 414100090,
    CONFCTRL_ERR_HANGUP_NO_SCREENSHOT_BAN = 414100091,
};

#define CONFCTRL_SERVER_ERR_BASE 100000000u
#define CONFCTRL_VMR_ERR_BASE 200000000u

/* code unchanged when 0 or >= 100000000, else code + base. */
uint32_t ConfCtrl_MapServerErrCode(uint32_t code, uint32_t base);

/* Transport results of the HTTP layer to module codes. 0 is success. */
uint32_t ConfctrlGetErrno(uint32_t transportResult);
/* The same without the log line. */
uint32_t ConfctrlGetErrnoNoLog(uint32_t transportResult);
/* 200 -> 0, 401/403 -> 414100007, 429 -> 414100064, 500 -> 414100008,
 * else 414100006. */
uint32_t ConfctrlGetErrnoByHttpStatus(uint32_t status);
/* A transport failure first, then the HTTP status (asynchronous answers). */
uint32_t ConfctrlGetErrnoExt(uint32_t transportResult, uint32_t status);
/* As ConfctrlGetErrnoExt, but only 429 of the statuses fails: the caller
 * judges every other answer from its body. */
uint32_t TryConfctrlGetErrnoExt(uint32_t transportResult, uint32_t status);
/* "MMC.<n>" -> ConfCtrl_MapServerErrCode(n); 414100025 without a number;
 * 414100002 for a null text or one without "MMC.". */
uint32_t ConfctrlGetErrnoFromErrorCode(const char *text);

/* Reads {"error_code", "error_msg"}; copies "error_msg" (when a string)
 * into message. Returns the mapped code. */
uint32_t JsonParseErrorResult(const char *body, char *message, uint32_t messageSize);
/* Maps the parsed answer's "returnCode" and posts eventId with it as
 * param1 (414100026 for an answer that is no object). */
uint32_t dealReturnResult(uint32_t eventId, const Json::Value &answer);

#endif
