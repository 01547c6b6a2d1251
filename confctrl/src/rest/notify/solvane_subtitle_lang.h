/* The speech (source) and subtitle language lists of the conference status,
 * replaced whole from the arrays of the conference information pushes.
 * Worker thread only. */
#ifndef SOLVANE_SUBTITLE_LANG_H
#define SOLVANE_SUBTITLE_LANG_H

#include <json/json.h>

#include "solvane_conf_basic.h"

/* "asrLang" and "realTimeSubtitleLang": each text element gives a record with
 * its language-channel code and the text as name and abbreviation; any other
 * element a zero record. The old array is freed first; a failed allocation
 * leaves the list empty. */
void solvane_OnRecvAsrLang(ConfBasic *record, const Json::Value &langs);
void solvane_OnRecvRealTimeSubtitleLang(ConfBasic *record, const Json::Value &langs);

#endif
