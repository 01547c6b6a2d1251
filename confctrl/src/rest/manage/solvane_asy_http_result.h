/* The one answer callback of the retryable asynchronous requests: a
 * time-out is sent again to the next address of the management server's
 * list; any other answer, or the last time-out, reaches the receiver of the
 * request's class. Runs on HTTP client threads. A request the HTTP layer
 * drops at its uninit reaches its receiver too, as a transport failure. */
#ifndef SOLVANE_ASY_HTTP_RESULT_H
#define SOLVANE_ASY_HTTP_RESULT_H

#include <stdint.h>

#include <string>

#include "confctrl_common.h"
#include "solvane_rest_call.h"

/* Request classes and their receivers. */
enum SolvaneHttpRequestType : uint32_t {
    SOLVANE_HTTP_REQ_VMR_LIST = 0,
    SOLVANE_HTTP_REQ_INIT_VOTE = 1,
    SOLVANE_HTTP_REQ_PARTICIPANT_IN_CONF = 2,
    SOLVANE_HTTP_REQ_VOTE_NONCE = 3,
    SOLVANE_HTTP_REQ_PAIR_CODE = 4,
    SOLVANE_HTTP_REQ_LOCAL_PROJECTION = 5,
    SOLVANE_HTTP_REQ_DOC_OPER_RIGHT = 6,
    SOLVANE_HTTP_REQ_CREATE_FOLDER = 7,
    SOLVANE_HTTP_REQ_DOC_FILE_LIST = 8,
    SOLVANE_HTTP_REQ_DEL_DOC_FOLDER = 9,
    SOLVANE_HTTP_REQ_CHANGE_VMR = 10,
    SOLVANE_HTTP_REQ_MISS_CALL = 11,
    SOLVANE_HTTP_REQ_LINK_RANDOM = 12,
    SOLVANE_HTTP_REQ_LOGINED_RANDOM = 13,
    SOLVANE_HTTP_REQ_CLIENT_PARAMS = 14,
    SOLVANE_HTTP_REQ_USER_TOKEN = 15,
    SOLVANE_HTTP_REQ_LINK_JOIN_AUTH = 16,
};

/* (handle, transport result, answer or null). Each releases the handle. */
typedef uint32_t (*SolvaneAsyReceiver)(uint32_t handle, uint32_t transportResult,
                                       const ConfCtrlHttpResponse *response);
/* The reader of a class whose answer the router copies first (body, status,
 * transport result, request id); the router releases the handle. Each
 * posts the request's one event. */
typedef uint32_t (*SolvaneRestReader)(const SolvaneRestAnswer &answer);

/* Class and a copy of the management server's address list. */
void solvane_BuildRetryInfo(ConfCtrlHttpRetryInfo *info, uint32_t requestType);

/* Sends one request of a class: the class's receiver gets its answer.
 * callbackName names it in traces; tcp time-out 10 s; the management
 * server's list for the fail-over unless failOver is false (a request to a
 * server of its own). 0, or the module code of a send failure (then no
 * answer comes: the caller ends it). Any thread. */
uint32_t solvane_AsyRestSend(uint32_t requestType, const char *callbackName, const std::string &url,
                             const std::string &body, uint32_t method, const ConfCtrlHttpHeader *headers,
                             uint32_t headerCount, uint32_t noProxy, const void *ownerData = nullptr,
                             uint32_t ownerDataLen = 0, bool failOver = true);

/* A request of a class dropped by the HTTP layer's uninit: its receiver
 * gets MAV_HTTP_ERR_NOT_INIT without an answer; the context is freed. */
void solvane_OnAsyHttpAbandoned(uint32_t requestType, uint32_t handle, ConfCtrlHttpRetryContext *context);

/* HTTP callback; userData is the request's retry context (or null). */
void solvane_OnAsyHttpResultNotify(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                                   void *userData);

/* Forgets the handle's class, frees the context, calls the receiver (or
 * releases the handle when the class has none). */
void solvane_DispatchAsyHttpResult(uint32_t requestType, uint32_t handle, uint32_t transportResult,
                                   const ConfCtrlHttpResponse *response, ConfCtrlHttpRetryContext *context);

#endif
