/* The module's result codes, returned by the exports and carried by the
 * result events (param1 or param2: the events page says which, event by
 * event). Three kinds of value:
 * - 0: success (CONFCTRL_OK);
 * - 4141000nn: the module's own failures, the list below; numbers it does
 *   not list are not used;
 * - CONFCTRL_SERVER_ERR_BASE + c: the server reported its code c (for c
 *   below the base; a server code at or above it is passed on unchanged),
 *   and CONFCTRL_VMR_ERR_BASE + c the same for the answer to a virtual
 *   meeting room change.
 * HTTP answers map as: 200 -> 0, 401 and 403 -> CONFCTRL_ERR_HTTP_AUTH,
 * 429 -> CONFCTRL_ERR_HTTP_429, 500 -> CONFCTRL_ERR_HTTP_500, any other
 * status -> CONFCTRL_ERR_HTTP_OTHER. */
#ifndef CONFCTRL_ERRORS_H
#define CONFCTRL_ERRORS_H

#include <stdint.h>

/* X(name, value, meaning): one row per code, in value order. The enum below
 * and the result-codes page of the reference expand it. */
/* clang-format off */
#define CONFCTRL_ERROR_LIST(X) \
    X(CONFCTRL_OK, 0, "Success.") \
    X(CONFCTRL_ERR_NO_RESULT_CODE, 414100001, "The answer carried no usable result code (\"returnCode\" missing or not an unsigned number); an empty answer body from the document-rights and folder requests.") \
    X(CONFCTRL_ERR_PARAM, 414100002, "A bad or missing parameter: a null required pointer, a missing request body, an empty list, a conference handle whose slot is wrong; also transport result 3 and a server error text without \"MMC.\".") \
    X(CONFCTRL_ERR_TIMEOUT, 414100003, "The operation timed out: no answer came before the request's time-out; also transport result 128.") \
    X(CONFCTRL_ERR_MALLOC, 414100004, "Memory allocation failed; also transport result 7.") \
    X(CONFCTRL_ERR_TRANS_26, 414100005, "Transport result 26 of the HTTP layer.") \
    X(CONFCTRL_ERR_HTTP_OTHER, 414100006, "An HTTP failure without a code of its own: any other transport result or HTTP status.") \
    X(CONFCTRL_ERR_HTTP_AUTH, 414100007, "Authentication refused: HTTP 401 or 403, transport result 29.") \
    X(CONFCTRL_ERR_HTTP_500, 414100008, "HTTP 500; also the result of the events that ask the application to log in again after a link failed too often.") \
    X(CONFCTRL_ERR_TOKEN_TIMER_CREATE, 414100009, "The token refresh timer could not be created.") \
    X(CONFCTRL_ERR_TOKEN_TIMER_START, 414100010, "The token refresh timer could not be started.") \
    X(CONFCTRL_ERR_CREATE_HANDLE, 414100011, "No conference handle could be created (mav_confctrl_create_conf_handle).") \
    X(CONFCTRL_ERR_TRANS_300, 414100012, "Transport result 300.") \
    X(CONFCTRL_ERR_TRANS_301, 414100013, "Transport result 301.") \
    X(CONFCTRL_ERR_TRANS_302, 414100014, "Transport result 302.") \
    X(CONFCTRL_ERR_TRANS_303, 414100015, "Transport result 303.") \
    X(CONFCTRL_ERR_TRANS_304, 414100016, "Transport result 304.") \
    X(CONFCTRL_ERR_TRANS_305, 414100017, "Transport result 305.") \
    X(CONFCTRL_ERR_TRANS_306, 414100018, "Transport result 306.") \
    X(CONFCTRL_ERR_TRANS_105, 414100019, "Transport result 105.") \
    X(CONFCTRL_ERR_TRANS_106, 414100020, "Transport result 106.") \
    X(CONFCTRL_ERR_TRANS_107, 414100021, "Transport result 107.") \
    X(CONFCTRL_ERR_SECURE_FUNC, 414100025, "A bounded copy or formatting failed where the call cannot go on; a server error text \"MMC.\" without a number.") \
    X(CONFCTRL_ERR_JSON_PARSE, 414100026, "A server text could not be parsed as JSON, or a member expected as a numeric text is not a text.") \
    X(CONFCTRL_ERR_JSON_MEMBER, 414100028, "An expected member of a server answer is missing or of another type.") \
    X(CONFCTRL_ERR_INVITE_RECORD, 414100029, "No conference record could be made for an accepted invitation: none could be allocated, or the one record is held by that conference or by another one in use.") \
    X(CONFCTRL_ERR_NO_CONF, 414100030, "No conference record exists for the handle given (never joined or created, or already left).") \
    X(CONFCTRL_ERR_BAD_SLOT, 414100032, "The conference handle given to destroy names no valid slot.") \
    X(CONFCTRL_ERR_CREATE_TMP_INFO, 414100033, "The pending create information of a created conference was not found.") \
    X(CONFCTRL_ERR_PARTICIPANT, 414100034, "A participant or role check failed: an unknown or empty participant id, or a permission request refused by the role checks.") \
    X(CONFCTRL_ERR_SITE_NOT_FOUND, 414100037, "A site (its two numbers) is not in the remote site list.") \
    X(CONFCTRL_ERR_NO_SUBTITLE, 414100040, "The conference does not support subtitles.") \
    X(CONFCTRL_ERR_HANGUP_SESSION_TIMER, 414100041, "Hung up: the session timer expired.") \
    X(CONFCTRL_ERR_HANGUP_NO_RTP, 414100042, "Hung up: the media server saw no media stream.") \
    X(CONFCTRL_ERR_HANGUP_CHAIR, 414100043, "Hung up by the chair.") \
    X(CONFCTRL_ERR_CONF_STOPPED, 414100044, "The conference was stopped (also its end for a webinar audience member).") \
    X(CONFCTRL_ERR_REGISTER_PROC, 414100046, "The worker queue's message procedure could not be registered.") \
    X(CONFCTRL_ERR_NOT_INIT, 414100050, "The module is not initialised (mav_confctrl_init not called, or mav_confctrl_uninit already ran).") \
    X(CONFCTRL_ERR_WSS_TIMEOUT, 414100058, "A WebSocket request timed out (telemetry only; no event carries it).") \
    X(CONFCTRL_ERR_PWD_XML, 414100060, "The XML answer of the password request is empty or could not be parsed.") \
    X(CONFCTRL_ERR_HANGUP_WAIT_TIMEOUT, 414100061, "Hung up: waiting timed out.") \
    X(CONFCTRL_ERR_CTRL_LINK_RETRIES, 414100063, "The conference-control link could not be created after 24 waiting retries.") \
    X(CONFCTRL_ERR_HTTP_429, 414100064, "HTTP 429: too many requests.") \
    X(CONFCTRL_ERR_REFUSED_IS_CHAIR, 414100065, "A permission request is refused: the requester is the chair.") \
    X(CONFCTRL_ERR_REFUSED_IS_COHOST, 414100066, "A permission request is refused: the requester is a co-host.") \
    X(CONFCTRL_ERR_REFUSED_NO_HOST, 414100067, "A permission request is refused: the conference has no chair or co-host.") \
    X(CONFCTRL_ERR_REFUSED_UNSUPPORTED, 414100068, "A permission request is refused: no chair or co-host supports the request.") \
    X(CONFCTRL_ERR_HANGUP_DISACTIVE, 414100069, "Hung up: the client was inactive.") \
    X(CONFCTRL_ERR_END_BY_CHAIR, 414100074, "The chair ended the conference.") \
    X(CONFCTRL_ERR_END_TIME_OVER, 414100075, "The conference's time is over.") \
    X(CONFCTRL_ERR_END_CALLEE_REFUSED, 414100076, "The callee refused.") \
    X(CONFCTRL_ERR_END_CALLEE_NO_ANSWER, 414100077, "The callee did not answer in time.") \
    X(CONFCTRL_ERR_HANGUP_FORCE_CAMERA, 414100078, "Hung up: the camera was forced open.") \
    X(CONFCTRL_ERR_PROJECTION_FAILED, 414100080, "The projection failed.") \
    X(CONFCTRL_ERR_PROJECTION_ENDED, 414100081, "The projection ended.") \
    X(CONFCTRL_ERR_END_PEER_HANGUP, 414100086, "The peer hung up.") \
    X(CONFCTRL_ERR_TRANS_143, 414100087, "Transport result 143.") \
    X(CONFCTRL_ERR_DH_DATA_NOT_ARRAY, 414100088, "The data of a digital-human notification is not an array.") \
    X(CONFCTRL_ERR_DH_DATA_EMPTY, 414100089, "The data array of a digital-human notification is empty.") \
    X(CONFCTRL_ERR_HANGUP_NO_WATERMARK, 414100090, "Hung up: this terminal does not support watermarks.") \
    X(CONFCTRL_ERR_HANGUP_NO_SCREENSHOT_BAN, 414100091, "Hung up: this terminal does not support forbidden screenshots.")
/* clang-format on */

/* The module's result codes (see CONFCTRL_ERROR_LIST for each meaning). In
 * C++ the enum is unsigned like the results it is compared with. */
#ifdef __cplusplus
enum CONFCTRL_E_ERR : uint32_t {
#else
enum CONFCTRL_E_ERR {
#endif
#define CONFCTRL_ERR_ENUMERATOR(name, value, meaning) name = value,
    CONFCTRL_ERROR_LIST(CONFCTRL_ERR_ENUMERATOR)
#undef CONFCTRL_ERR_ENUMERATOR
    /* Not a code: the enum's last value, for C89's trailing-comma rule. */
    CONFCTRL_ERR_LIST_END_ = 414100092
};

/* A server's code c below this base arrives as base + c. */
#define CONFCTRL_SERVER_ERR_BASE 100000000u
/* The same for the answer to a virtual meeting room change. */
#define CONFCTRL_VMR_ERR_BASE 200000000u

#endif
