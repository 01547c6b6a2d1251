/* The answers to a conference creation: the pending-create record a create
 * request leaves until its answer, and the parsers of the simple and the
 * ctd simple conference answers into events 1026 and 1053. Worker thread
 * only. */
#ifndef SOLVANE_CREATE_CONF_RESULT_H
#define SOLVANE_CREATE_CONF_RESULT_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_conf_manage.h"
#include "solvane_conf_basic.h"

/* What a create request leaves for its answer. */
struct ConfCreateTmpInfo {
    uint32_t handle;
    uint32_t accountId;
    uint32_t mediaTypes;
};

/* Keeps the create information of handle, replacing an earlier one. */
void solvane_BuildCreateConfTmpInfo(uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *request);
/* Forgets the create information of handle (its answer was a failure). */
void solvane_EraseCreateConfTmpInfo(uint32_t handle);
/* True (with a copy in *out when given) while handle awaits its answer. */
bool solvane_FindCreateConfTmpInfo(uint32_t handle, ConfCreateTmpInfo *out);

/* Fills result and the record from one created conference object (both
 * create answers); returns the sum of the failed bounded copies. */
uint32_t solvane_FillCreateConfResult(ConfBasic *record, const Json::Value &conf,
                                      CONFCTRL_S_CREATE_CONF_RESULT *result);

/* The booking fields of a conference object (identity, subject, passwords,
 * times, state, media, mode, places); the sum of failed copies. */
uint32_t solvane_FillBookConfInfo(const Json::Value &conf, CONFCTRL_S_CONF_INFO *info);
/* An answer's "returnCode" mapped; 414100001 when absent or not unsigned. */
uint32_t solvane_ReadReturnCode(const Json::Value &root);

/* A successful START_SIMPLE_CONF reply's data text: posts 1026 (handle, 0)
 * with the result, or (handle, code) without a body. 0, the posted code, or
 * 414100033 / 414100030 (nothing posted) without the pending-create record
 * or the conference record. */
uint32_t getCreateSimpleConfResult(uint32_t handle, const char *text);
/* The same for the answer already parsed (null when it was no JSON). */
uint32_t getCreateSimpleConfResultParsed(uint32_t handle, const Json::Value &root);
/* The ctd simple conference's answer: posts 1053 (0, 1) with the
 * conference, or (code, 1) without a body. Returns that code. */
uint32_t getCreateCtdSimpleConfResult(const char *text);
uint32_t getCreateCtdSimpleConfResultParsed(const Json::Value &root);

#endif
