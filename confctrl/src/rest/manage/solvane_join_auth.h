/* Join authentication: the logged-in join cache (random, subject, times of
 * the last successful logged-in query) and the client parameters that the
 * server answers in XML. */
#ifndef SOLVANE_JOIN_AUTH_H
#define SOLVANE_JOIN_AUTH_H

#include <stdint.h>

#include "confctrl_types_conf_join.h"

/* The logged-in join cache; worker thread only. */
struct SolvaneLoginedJoinCache {
    char tempRandom[128];
    char tempSubject[385];
    uint64_t startTime;
    uint32_t length;
};
void solvane_SetLoginedJoinCache(const SolvaneLoginedJoinCache &cache);
SolvaneLoginedJoinCache solvane_GetLoginedJoinCache(void);
/* Wipes it (tests, clean-up). */
void solvane_ClearLoginedJoinCache(void);

/* Fills info by position from the XML answer (the cached subject and times
 * first). 0; 414100060 for null or a text that is not XML; 1 when an item
 * is missing or a field that must hold its value cannot; the XML layer's
 * code when a typed value cannot be read. The tree is freed on every
 * path. */
uint32_t XmlParsePasswordInfoResult(const char *text, CONFCTRL_S_LOGINED_CONF_INFO *info);

#endif
