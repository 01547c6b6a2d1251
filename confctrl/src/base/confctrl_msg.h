/* Message layer: the worker queue "confctrl" and the notify queue, the fixed
 * message header, posts and synchronous sends. */
#ifndef CONFCTRL_MSG_H
#define CONFCTRL_MSG_H

#include <stdint.h>

#include "confctrl_api_setup.h"
#include "confctrl_msg_layout.h"

#define CONFCTRL_WORKER_QUEUE "confctrl"
#define CONFCTRL_WORKER_PROC_ID 2u
#define CONFCTRL_NOTIFY_PROC_ID 0u
#define CONFCTRL_MSG_MAX_SIZE 61440u
#define CONFCTRL_SYN_TIMEOUT_MS 6000u

/* Results of every send are module codes: 0 queued, 414100050 not set up or
 * no such queue, 414100002 too large (body over 61376 bytes), 414100004 no
 * memory or queue full, 414100025 body copy failed (nothing sent). */
uint32_t CONFCTRL_MSG_AsynSend(uint32_t msgId, uint32_t result, uint32_t param1, uint32_t param2, uint32_t param3,
                               const void *body, uint32_t bodyLen, const char *sender, uint32_t senderPid,
                               const char *receiver, uint32_t receiverPid, uint32_t mode);
/* To the worker queue, procedure 2. */
uint32_t CONFCTRL_MSG_PostToWorker(uint32_t msgId, uint32_t param1, uint32_t param2, uint32_t param3,
                                   const void *body, uint32_t bodyLen);
/* To the notify queue: the one road of every event to the application. When
 * the event cannot be posted (no notify queue, layer closed, bus refused) the
 * heap arrays its body points to are released here at once, through the
 * event-body release table: the caller never frees them itself. */
uint32_t CONFCTRL_MSG_PostEvent(uint32_t eventId, uint32_t param1, uint32_t param2, uint32_t param3,
                                const void *body, uint32_t bodyLen);
/* The post watch of the calling thread: between Begin and End, notes
 * whether this thread posted (or tried to post) an event under id or
 * altId (0: no second id). The dispatcher uses it to learn whether a failed
 * handler already ended its request with its result event. Not nested. */
void CONFCTRL_MSG_BeginPostWatch(uint32_t id, uint32_t altId);
/* Ends the watch: 1 when such an event was posted since Begin. */
uint32_t CONFCTRL_MSG_EndPostWatch(void);
/* *reply receives the bus's reply message (null when none); release it with
 * DRAV_MSG_SynRespFree. */
uint32_t CONFCTRL_MSG_SynSend(uint32_t msgId, uint32_t result, uint32_t param1, uint32_t param2, uint32_t param3,
                              const void *body, uint32_t bodyLen, const char *sender, uint32_t senderPid,
                              const char *receiver, uint32_t receiverPid, uint32_t timeoutMs, void **reply);
/* Synchronous request to the worker (6000 ms). replyBuf holds replyBufSize
 * bytes; at most that many are copied. Returns 0 when the worker handled the
 * message and either replied 0 or sent no reply; a caller that gives a reply
 * buffer and receives no reply body gets a failure (414100011 for
 * CREATE_CONF_HANDLE). Time-out: 414100003. Not set up: 414100050. */
uint32_t solvane_SynSend(uint32_t msgId, uint32_t param1, uint32_t param2, uint32_t param3, const void *body,
                         uint32_t bodyLen, void *replyBuf, uint32_t replyBufSize, uint32_t *replyLen);
uint32_t CONFCTRL_MSG_SendResp(const void *rcvRequest, uint32_t msgId, uint32_t result, uint32_t param1,
                               uint32_t param2, uint32_t param3, const void *body, uint32_t bodyLen,
                               uint32_t responderPid);

/* The worker's procedure (one call per delivered message) and the
 * preparation it needs once the queue runs. The layer sits below the
 * dispatcher, so the wiring hands both in before CONFCTRL_MSG_Init; a null
 * prepare is skipped. */
typedef uint32_t (*ConfCtrlWorkerProc)(void *rcvMsg);
typedef void (*ConfCtrlWorkerPrepare)(void);
void CONFCTRL_MSG_SetWorker(ConfCtrlWorkerProc proc, ConfCtrlWorkerPrepare prepare);

/* Creates the worker queue: 0, or -1 when it runs already, cannot be
 * created or no worker procedure was set. */
int32_t CONFCTRL_MSG_Init(void);
int32_t CONFCTRL_MSG_RegisterNotifyProc(ConfCtrlNotifyCallback callback);
/* Closes both queues; each is drained (every queued message handled) before
 * it goes. Clears the initialised mark. */
void CONFCTRL_MSG_UnInit(void);
/* The start-up waits of the two queues (bounded: 500 polls of 10 ms). */
void waitForMainThreadStart(void);
void waitForNotifyThreadStart(void);

/* Layer state, read from any thread. */
int CONFCTRL_MSG_IsInitialised(void);
ConfCtrlNotifyCallback CONFCTRL_MSG_GetNotifyCallback(void);

#endif
