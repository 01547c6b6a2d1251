/* Real-time subtitles of the speech service and the speech-content list of
 * the speakers, reported to the application. Worker thread only. */
#ifndef SOLVANE_SUBTITLE_NOTIFY_H
#define SOLVANE_SUBTITLE_NOTIFY_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_service_push.h"
#include "solvane_conf_basic.h"

/* 1 when the record code is the one the display code chosen now shows. */
uint32_t IsSubtitleLanguageSelected(uint32_t recordCode);
/* One feed text into info (zeroed by the caller): 0, or 414100026 when it
 * is no JSON object. */
uint32_t getXunFeiSubtitleData(const char *text, CONFCTRL_S_REALTIME_SUBTITLE_INFO *info);

/* "RealTimeSubtitleNotify": event 1118 for a feed with its untranslated
 * text, in a conference with a subtitle-translation server. */
uint32_t solvane_OnRecvSubtitleNotify(ConfBasic *record, Json::Value *msg);
/* "SpeakerSpeechContentNotify": event 1290. */
void solvane_OnRecvSpeakerSpeechContentNotify(ConfBasic *record, Json::Value *msg);

#endif
