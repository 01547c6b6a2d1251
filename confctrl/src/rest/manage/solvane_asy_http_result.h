/* The one answer callback of the retryable asynchronous requests: a
 * time-out is sent again to the next address of the management server's
 * list; any other answer, or the last time-out, reaches the receiver of the
 * request's class. Runs on HTTP client threads. */
#ifndef SOLVANE_ASY_HTTP_RESULT_H
#define SOLVANE_ASY_HTTP_RESULT_H

#include <stdint.h>

#include "confctrl_common.h"

/* Request classes and their receivers. */
enum SolvaneHttpRequestType : uint32_t {
    SOLVANE_HTTP_REQ_VMR_LIST = 0,
    SOLVANE_HTTP_REQ_INIT_VOTE = 1,
    SOLVANE_HTTP_REQ_PARTICIPANT_IN_CONF = 2,
};

/* (handle, transport result, answer or null). Each releases the handle. */
typedef uint32_t (*SolvaneAsyReceiver)(uint32_t handle, uint32_t transportResult,
                                       const ConfCtrlHttpResponse *response);

/* Class and a copy of the management server's address list. */
void solvane_BuildRetryInfo(ConfCtrlHttpRetryInfo *info, uint32_t requestType);

/* HTTP callback; userData is the request's retry context (or null). */
void solvane_OnAsyHttpResultNotify(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                                   void *userData);

/* Forgets the handle's class, frees the context, calls the receiver (or
 * releases the handle when the class has none). */
void solvane_DispatchAsyHttpResult(uint32_t requestType, uint32_t handle, uint32_t transportResult,
                                   const ConfCtrlHttpResponse *response, ConfCtrlHttpRetryContext *context);

#endif
