/* One HTTPS request to the management side: the headers, the answer held
 * until it is wiped and freed (from the synchronous send, or copied from an
 * asynchronous answer), and the JSON texts built with the writer (never a
 * template). */
#ifndef SOLVANE_REST_CALL_H
#define SOLVANE_REST_CALL_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "confctrl_common.h"

/* Header name and value by bounded copies; 0, or 1 when one did not fit
 * (callers sum and log them). */
uint32_t solvane_FillHttpHeader(ConfCtrlHttpHeader *header, const char *name, const std::string &value);

/* "https://<management host>:<port>", the host bracketed when IPv6; empty
 * when no management server is set. *port (may be null) gets its port. */
std::string solvane_MngBaseUrl(uint16_t *port);

/* A compact JSON text from the writer. */
std::string solvane_JsonText(const Json::Value &value);

/* The answer of one request. body is null when the server sent none. */
struct SolvaneRestAnswer {
    uint32_t transport = 0;  /* the transport's result */
    uint32_t status = 200;   /* HTTP status, preset 200 */
    char *body = nullptr;
    uint32_t bodyLen = 0;
    char requestId[CONFCTRL_HTTP_REQUEST_ID_LEN] = {0};
    /* An asynchronous request's owner data (see ConfCtrlHttpRetryInfo),
     * valid while its reader runs; null when none. */
    const void *ownerData = nullptr;
    uint32_t ownerDataLen = 0;
    /* false when no answer came (a transport failure, the shut-down). */
    bool answered = false;
    /* The module code of the transport failure or HTTP 429, else 0. */
    uint32_t Mapped() const;
    /* Wipes the body before it is freed (it may hold tokens). */
    ~SolvaneRestAnswer();
};

/* An asynchronous answer as above, the body copied (the layer's record
 * lives only during its callback) and the request id read from the
 * handle; a null record is no answer (status 0). Logs "ret = %u, response =
 * %d, szRequstID = %s". */
void solvane_RestAnswerFromHttp(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                                SolvaneRestAnswer *answer);

/* True for a status of 200 to 299. */
bool solvane_IsHttpSuccess(uint32_t status);

/* Logs a failure: what and the code, with the answer body masked. */
void solvane_LogRestFailure(const char *what, uint32_t code, const SolvaneRestAnswer &answer);

#endif
