/* Reporting a missed PSTN call to the report service, on the asynchronous
 * road. Only a failure posts an event: the application gets its report back
 * with the code. */
#ifndef SOLVANE_MISS_CALL_REPORT_H
#define SOLVANE_MISS_CALL_REPORT_H

#include <stdint.h>

#include <string>

#include "confctrl_types_service_share.h"
#include "solvane_rest_frame.h"

/* The request body, from the JSON writer. */
std::string solvane_MissCallBody(const CONFCTRL_S_PSTN_MISS_CALL_INFO *info);
/* 0 once sent (a failure of the answer comes with 1188 and the report);
 * else the code posted with 1188 at once (nothing posted for a null
 * report). */
uint32_t solvane_UploadPstnMissCallInfo(const CONFCTRL_S_PSTN_MISS_CALL_INFO *info);
/* The report's REST row builders. */
uint32_t solvane_MissCallUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_MissCallHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
std::string solvane_MissCallBodyOf(const SolvaneRestArgs &args);

/* UPLOAD_PSTN_MISS_CALL_INFO: returns 0. */
uint32_t ProcUploadPstnMissCallInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
