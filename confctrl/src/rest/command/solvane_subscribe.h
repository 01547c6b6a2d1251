/* Conference subscriptions: the "Subscribe" and "CancelSubscribe" messages
 * that make the server push a conference's notification topics, their
 * replies, and the retry of the main subscription after failures (500 ms for
 * ordinary failures of a non-RTC conference, a growing random back-off when
 * the server answers that it gets too many requests). Worker thread only; the
 * retry timer's callback only posts. */
#ifndef SOLVANE_SUBSCRIBE_H
#define SOLVANE_SUBSCRIBE_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"
#include "wss_opr_type.h"
#include "solvane_inbound.h"

/* Operation types of the pending subscription records. */
/* main, audience, waiting-room and topic subscriptions */
#define SUBSCRIBE_OPR_MAIN WSS_OPR_SUBSCRIBE
/* the subtitle topic */
#define SUBSCRIBE_OPR_SUBTITLE WSS_OPR_REAL_TIME_SUBTITLE_NOTIFY
/* pre-conference and breakout sets */
#define SUBSCRIBE_OPR_NOTIFYS WSS_OPR_BREAKOUT_SETTING_NOTIFY

/* Server answer "too many requests" as the module maps it. */
#define SUBSCRIBE_CODE_TOO_MANY 100000429u
/* Server answer that moves the control link to another region. */
#define SUBSCRIBE_CODE_SWITCH_REGION 111076027u
/* Delay of the retry after an ordinary failure. */
#define SUBSCRIBE_RETRY_DELAY_MS 500u
/* Failed replies of a series that are retried. */
#define SUBSCRIBE_MAX_RETRIES 3u

/* Senders: 414100030 when the handle names no conference record, else the
 * link's result (0). */
uint32_t solvane_SubscribeConfInfo(uint32_t confHandle);
uint32_t solvane_SubscribeConfInfoFor3LAudience(uint32_t confHandle, uint32_t isSubscribe);
uint32_t solvane_SubscribePreConfInfo(uint32_t confHandle, uint32_t isSubscribe);
uint32_t solvane_SubscribeWaitingRoomInfo(uint32_t confHandle, uint32_t isSubscribe);
/* Bit 0 of flags: the breakout attendee topic. */
uint32_t solvane_SubscribeConfNotifys(uint32_t confHandle, uint32_t flags, uint32_t isSubscribe);
uint32_t solvane_SubscribeSubTitle(uint32_t confHandle, uint32_t isSubscribe);
/* topics: comma-separated, sent in their order (null: none). */
uint32_t solvane_SendSubscribeMsg(uint32_t confHandle, uint32_t isSubscribe, const char *topics);
/* "CancelSubscribe" of the main set; no pending record, no result. */
uint32_t solvane_UnSubscribeConfInfo(uint32_t confHandle);

/* Reply handlers of the router's "Subscribe" and "CancelSubscribe" rows. */
void solvane_OnRecvSubscribeNotify(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvUnSubscribeNotify(ConfBasic *record, Json::Value *msg);
/* The same for a text the link has parsed. */
void solvane_OnRecvSubscribeMsg(ConfBasic *record, const InboundMsg *msg);
void solvane_OnRecvUnSubscribeMsg(ConfBasic *record, const InboundMsg *msg);

/* Callback of the retry timer: posts the worker message that re-sends the
 * retried subscription (high 32 bits of param) for the handle (low 32 bits). */
void SubConfTimeOutFunc(uintptr_t param);

/* Worker handlers. */
uint32_t ProcSubscribeConfInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 65 */
uint32_t ProcSubscribeConfInfoFor3LAudience(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 66 */
uint32_t ProcSubscribePreConfInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 74 */
uint32_t ProcReSubscribeAudiences(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 94 */
uint32_t ProcSubscribeByMsg(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 103 */
uint32_t ProcSubscribeNotifys(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);           /* 156 */

/* The control link was established again with the record bound: what the
 * old session had subscribed (pre-conference or conference set, subtitles,
 * waiting room) is subscribed again. */
void solvane_ResubscribeOnLinkEstablished(ConfBasic *record);

/* Test seams: the back-off seconds are scaled by msPerSecond / 1000 when the
 * timer is started (0 restores 1000); the delay the last retry computed, in
 * milliseconds, before scaling. */
void solvane_SetSubscribeDelayScaleForTest(uint32_t msPerSecond);
uint32_t solvane_SubscribeLastRetryDelayMs(void);

#endif
