/* Join authentication: the logged-in join cache (random, subject, times of
 * the last successful logged-in query) and the client parameters that the
 * server answers in XML. */
#ifndef SOLVANE_JOIN_AUTH_H
#define SOLVANE_JOIN_AUTH_H

#include <stdint.h>

#include "confctrl_types_conf_join.h"
#include "solvane_rest_frame.h"

/* The logged-in join cache; any thread, under its lock. */
struct SolvaneLoginedJoinCache {
    char tempRandom[128];
    char tempSubject[385];
    uint64_t startTime;
    uint32_t length;
};
void solvane_SetLoginedJoinCache(const SolvaneLoginedJoinCache &cache);
/* Wipes it (tests, clean-up). */
void solvane_ClearLoginedJoinCache(void);

/* Fills info by position from the XML answer (the cached subject and times
 * first). 0; 414100060 for null or a text that is not XML; 1 when an item
 * is missing or a field that must hold its value cannot; the XML layer's
 * code when a typed value cannot be read. The tree is freed on every
 * path. */
uint32_t XmlParsePasswordInfoResult(const char *text, CONFCTRL_S_LOGINED_CONF_INFO *info);
/* The same with the subject and times of the given cache. */
uint32_t solvane_ParsePasswordInfo(const char *text, const SolvaneLoginedJoinCache &cache,
                                   CONFCTRL_S_LOGINED_CONF_INFO *info);

/* These requests go out through the REST frame; each posts the URL it
 * sent under 1271 (all but the user token) and ends in its one event from
 * its answer (on an HTTP thread), or at once when the send is refused. */

/* The random of a conference link (anonymous server; isLogined 1: the
 * logged-in path); ends in 1124 (the 832-byte record once an answer was
 * parsed). 1 for null. */
uint32_t solvane_GetLinkConfRandom(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *param);
/* The same on the management server: its answer fills the logged-in join
 * cache and sends the client parameters for it, or ends in 1159 with the
 * failure (a refused send too). */
uint32_t solvane_GetLinkConfRandomLogined(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *param);
/* The client parameters for a random (the cached subject and times with
 * it); ends in 1159 (the record only on 0). They go to the management
 * address on port 443, whatever the management port. */
uint32_t solvane_GetPasswordByrandom(const char *random, const char *clientType);
/* Test seam: the client parameters go to this port instead of 443, named
 * in the URL (0 restores 443). */
void solvane_SetClientParamsPortForTest(uint16_t port);
/* QUERY_BASIC_CONF_INFO: the logged-in random, then the client parameters;
 * every outcome ends in 1159. */
uint32_t solvane_QueryBasicConfInfo(const char *confId, const char *password);

/* 0, the mapped "error_code" (errorMsg then holds "error_msg" on the heap),
 * 414100028 for a numeric one, 414100002 for null, 414100026 for no object. */
uint32_t JsonParseLinkConfRandomResult(const char *text, CONFCTRL_S_LINK_CONF_RANDOM_RESULT *res);

/* The user token of a conference from the request's server; ends in 1244
 * (the record with every answer that parsed). */
uint32_t solvane_GetUserToken(const CONFCTRL_S_USER_TOKEN_PARAM *param);
/* The join authentication of a conference link; ends in 1251 likewise. */
uint32_t solvane_LinkJoinAuthConf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *param);

/* The REST rows' builders and parsers of these requests. */
uint32_t solvane_LinkRandomUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_RandomHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
uint32_t solvane_LinkRandomParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_LoginedRandomUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_LoginedRandomHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
uint32_t solvane_LoginedRandomParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_ClientParamsUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_ClientParamsHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
std::string solvane_ClientParamsBody(const SolvaneRestArgs &args);
uint32_t solvane_ClientParamsParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_UserTokenUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_UserTokenHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
std::string solvane_UserTokenBody(const SolvaneRestArgs &args);
uint32_t solvane_UserTokenParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_LinkJoinAuthUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_LinkJoinAuthHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
uint32_t solvane_LinkJoinAuthParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t JsonParseQueryUserTokenResult(const char *text, CONFCTRL_S_USER_TOKEN_RESULT *res);
uint32_t JsonParseLinkJoinAuthConfResult(const char *text, CONFCTRL_S_LINK_JOIN_AUTH_RESULT *res);

uint32_t ProcQueryUserToken(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcLinkJoinAuthConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcGetLinkConfRandom(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcQueryBasicInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
