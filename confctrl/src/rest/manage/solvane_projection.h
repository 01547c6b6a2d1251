/* Wireless projection: the pair code's terminal from the projection
 * gateway, and the local projection into a conference with its key. Both
 * go out through the REST frame, each ending in its one event: a refused
 * send at once, else its answer (or its absence). */
#ifndef SOLVANE_PROJECTION_H
#define SOLVANE_PROJECTION_H

#include <stdint.h>

#include <string>

#include "solvane_rest_frame.h"
#include "confctrl_types_service_share.h"

/* The form body, every value percent-encoded. */
std::string solvane_PairCodeForm(const CONFCTRL_S_START_PROJECTION_PARAM *param);
uint32_t solvane_QueryPairCodeInfo(const CONFCTRL_S_START_PROJECTION_PARAM *param);
uint32_t solvane_LocalProjection(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *param);
/* Their REST rows' builders and parsers. */
uint32_t solvane_PairCodeUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_PairCodeHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
std::string solvane_PairCodeBody(const SolvaneRestArgs &args);
uint32_t solvane_PairCodeParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_LocalProjectionUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_LocalProjectionHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
std::string solvane_LocalProjectionBody(const SolvaneRestArgs &args);
uint32_t solvane_LocalProjectionParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);

/* The gateway's name=value&... answer, each pair by its whole name; values
 * that do not fit their field are left empty. 414100028 for null (info
 * untouched), else 0. *hasResultCode (may be null): a "resultCode" pair
 * was there. */
uint32_t StringParsePairCode(const char *text, CONFCTRL_S_PAIR_CODE_INFO *info, bool *hasResultCode = nullptr);
/* 0, the mapped "error_code", 414100028 for a numeric one, 414100002 for
 * null, -1 (as u32) for a text that is not an object. *hasServerCode (may
 * be null): a text "error_code" was there. */
uint32_t JsonParseLocalProjectionResult(const char *text, CONFCTRL_S_LOCAL_PROJECTION_RESULT *info,
                                        bool *hasServerCode = nullptr);

uint32_t ProcStartProjection(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcLocalProjection(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
