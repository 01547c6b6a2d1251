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

/* Test seam: called on the worker thread with every delivered message before
 * it is dispatched. Null removes it. */
typedef void (*ConfCtrlDispatchObserver)(uint32_t msgType, uint32_t param1, uint32_t param2, uint32_t param3,
                                         const void *body, uint32_t bodyLen, void *user);
void CONFCTRL_DispatchSetObserver(ConfCtrlDispatchObserver observer, void *user);

#endif
