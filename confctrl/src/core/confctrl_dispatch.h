/* Worker dispatch: the message table and the worker queue's procedure. */
#ifndef CONFCTRL_DISPATCH_H
#define CONFCTRL_DISPATCH_H

#include <stdint.h>

/* The worker procedure: one call per delivered message. */
uint32_t SolvaneProcessMsg(void *rcvMsg);
/* Prepares the table-derived state; called once by CONFCTRL_MSG_Init. */
void CONFCTRL_MSG_InitMsgMap(void);
/* "SOLVANE_E_MSG_TYPE_<name>", or null for a type without a row. */
const char *CONFCTRL_MSG_GetMsgName(uint32_t msgType);

/* The synchronous types without a handler: CREATE_CONF_HANDLE only; any
 * other type gives 1. */
uint32_t ProcessSyncFun(void *rcvMsg);
/* CREATE_CONF_HANDLE: creates the conference record (p1 = 1 for an RTC
 * conference, body = an optional conference id text) and replies with
 * result and handle (a 4-byte body; 414100011 and handle 0 without a
 * record). */
uint32_t ProcCreateConfHandle(void *rcvMsg);

/* Test seam: called on the worker thread with every delivered message before
 * it is dispatched. Null removes it; once this returns, the previous
 * observer is no longer running. An observer must not call this itself. */
typedef void (*ConfCtrlDispatchObserver)(uint32_t msgType, uint32_t param1, uint32_t param2, uint32_t param3,
                                         const void *body, uint32_t bodyLen, void *user);
void CONFCTRL_DispatchSetObserver(ConfCtrlDispatchObserver observer, void *user);

/* Test seam: the millisecond clock of the trace throttle (null: the
 * module's monotonic clock), and a reset of the throttle's memory. */
typedef uint64_t (*ConfCtrlDispatchClock)(void);
void CONFCTRL_DispatchSetClockForTest(ConfCtrlDispatchClock clock);
void CONFCTRL_DispatchResetTraceForTest(void);

#endif
