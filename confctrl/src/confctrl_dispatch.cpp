/*
 * Ignores its arguments throughout: each message returns 0, no type has a name and no observer is
 * kept.
 */
#include "confctrl_dispatch.h"

uint32_t SolvaneProcessMsg(void *rcvMsg)
{
    (void)rcvMsg;
    return 0;
}

void CONFCTRL_MSG_InitMsgMap(void) {}

const char *CONFCTRL_MSG_GetMsgName(uint32_t msgType)
{
    (void)msgType;
    return nullptr;
}

void CONFCTRL_DispatchSetObserver(ConfCtrlDispatchObserver observer, void *user)
{
    (void)observer;
    (void)user;
}
