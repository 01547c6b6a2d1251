/* Worker handlers of the link messages: re-creation, destroy, uninit, the
 * client's text, close and establish reports, the retry timers, the
 * start-up result and the pending-operation tick. Signatures are those of
 * the worker's message table. */
#ifndef SOLVANE_WSS_HANDLERS_H
#define SOLVANE_WSS_HANDLERS_H

#include <stdint.h>

#include "confctrl_msg_row.h"

/* RECREATE_WEBSOCKET (4): p1 kind; body a WssCreateRequest or none. */
uint32_t ProcRecreateWebsocket(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* DESTROY_WEBSOCKET (5): p2 != 0 management link, p1 != 0 control link. */
uint32_t ProcDestroyWebsocket(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* UNINIT_WEBSOCKET (6), synchronous at shut-down. */
uint32_t ProcUninitWebsocket(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* CLEAN_TOKEN (182): solvane_CleanToken. */
uint32_t ProcCleanToken(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* WEBSOCKET_MSG (26), B: p1 link id, p2 kind, body one pointer to the text.
 * The text itself is released by ReleaseWebsocketMsgText (the row's
 * release), not here. */
uint32_t ProcWebsocketMsg(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
void ReleaseWebsocketMsgText(void *body, uint32_t bodyLen);
/* WEBSOCKET_CLOSE_MSG (27), B: a WssCloseInfo; frees its description. */
uint32_t ProcWebsocketCloseMsg(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* CONF_OPR_TIMEOUT (42): one tick of the pending operations. */
uint32_t ProcConfOprTimeout(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* WEBSOCKET_ESTABLISH_MSG (70), B: a WssEstablishInfo. */
uint32_t ProcWebsocketEstablish(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* WEBSOCKET_NORSP_PROC (134) and WEBSOCKET_RSP_PROC (162), B: a
 * WssLinkTimerParam. */
uint32_t ProcWssLinkNoRsp(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcWssLinkRsp(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* WEBSOCKET_RECREATE_WSS_PROC (163): p1 kind, body a WssCreateRequest or
 * none ({isRetry p2, isForce p3}). */
uint32_t ProcWssRecreateProc(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
/* HANDLE_WSS_RESULT (179): p1 kind, p2 start-up result, p3 link id, body a
 * WssStartupResult. */
uint32_t ProcHandleWssResult(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

/* The rows of these messages as the worker's table wants them (types 4, 5,
 * 6, 26, 27, 42, 70, 134, 162, 163, 179), in type order. */
const ConfCtrlMsgMapEntry *solvane_WssHandlerRows(uint32_t *count);

#endif
