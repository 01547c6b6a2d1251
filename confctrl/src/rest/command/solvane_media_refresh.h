/* Asking the conference server for another media server after the one in
 * use failed ("ApplyRefreshMmr"), and its answer: the new media-server
 * signature (event 1257). Worker thread only. */
#ifndef SOLVANE_MEDIA_REFRESH_H
#define SOLVANE_MEDIA_REFRESH_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "solvane_conf_basic.h"

/* Files the media server in use as failed and sends the request with the
 * whole fault list; reason comes back in the answer. The send's result,
 * genJsonData's error, or 414100030 without a record. */
uint32_t solvane_ApplyRefreshMmr(uint32_t handle, uint32_t reason);

/* The answer's "data" text with the reply's code; reason is the request's.
 * Always posts 1257; an answer without a readable object carries code, or
 * 414100026. */
void solvane_OnRecvApplyRefreshMmr(ConfBasic *record, uint32_t code, const std::string &dataText, uint32_t reason);
/* The same for the "data" already parsed (null when it was no JSON). */
void solvane_OnRecvApplyRefreshMmrParsed(ConfBasic *record, uint32_t code, const Json::Value &data, uint32_t reason);

/* Handler of APPLY_REFRESH_MMR: (handle, reason). */
uint32_t ProcApplyRefreshMmr(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
