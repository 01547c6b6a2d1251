/* Small parsers of server answers that several areas share: the general
 * return code of a management answer, the virtual-meeting-room list, the
 * conference role word, and the site-detection name (which also
 * keeps the media and node names the join sends). */
#ifndef SOLVANE_CONF_ANSWERS_H
#define SOLVANE_CONF_ANSWERS_H

#include <stdint.h>

#include <string>

#include "confctrl_types_conf_manage.h"

/* The server result of an answer as a module code: kind 0 maps with base
 * 100000000, kind 1 with base 200000000, any other kind leaves it. A null
 * text or one that is no JSON object is 414100026. */
uint32_t solvane_ParseGeneralReturn(const char *answerText, uint32_t kind);

/* Fills out (zeroed first, conference_right 1): 0; 414100026 when the text
 * is no JSON object; 414100004 when the room array cannot be allocated
 * (then no rooms are claimed). A "vmrList" that is not an array is absent.
 * The rooms are an adapter block the event-body release frees. */
uint32_t solvane_Parse_Query_VmrInfo_Body(const char *bodyText, CONFCTRL_S_VMR_INFO *out);

/* "CHAIR" 1, "GUEST" 0, any other word 2. */
uint32_t solvane_parseConfRole(const std::string &word);

/* The nearby media node name of a site-detection text: the part after
 * "rtc_detect:" up to "::", or the whole text without "rtc_detect:".
 * Keeps the media and node names in the settings (solvane_GetRtcMediaName,
 * solvane_GetRtcNodeName). */
std::string solvane_parse_nearby_name(const char *text);

#endif
