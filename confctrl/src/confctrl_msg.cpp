// Placeholder until the message layer lands: every send reports "not initialised".
#include "confctrl_msg.h"

#include "confctrl_error.h"

// The four accessors ignore the message and answer 0 or null, so callers must test the header and
// body before reading through them.
uint32_t CONFCTRL_MSG_GetSeqId(const void *) { return 0; }
const ConfCtrlMsgHeader *CONFCTRL_MSG_GetHeader(const void *) { return nullptr; }
void *CONFCTRL_MSG_GetBody(const void *) { return nullptr; }
uint32_t CONFCTRL_MSG_GetBodyLen(const void *) { return 0; }
// The body is neither read nor queued, so heap blocks it points to stay with the caller, who still
// has to release them after this error.
uint32_t CONFCTRL_MSG_AsynSend(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, const void *, uint32_t, const char *,
                               uint32_t, const char *, uint32_t, uint32_t)
{
    return CONFCTRL_ERR_NOT_INIT;
}
uint32_t CONFCTRL_MSG_PostToWorker(uint32_t, uint32_t, uint32_t, uint32_t, const void *, uint32_t)
{
    return CONFCTRL_ERR_NOT_INIT;
}
uint32_t CONFCTRL_MSG_PostEvent(uint32_t, uint32_t, uint32_t, uint32_t, const void *, uint32_t)
{
    return CONFCTRL_ERR_NOT_INIT;
}
uint32_t CONFCTRL_MSG_SynSend(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, const void *, uint32_t, const char *,
                              uint32_t, const char *, uint32_t, uint32_t, void **reply)
{
    // The reply is cleared before the error returns, so a caller never acts on a stale pointer;
    // passing no reply pointer is allowed.
    if (reply != nullptr) {
        *reply = nullptr;
    }
    return CONFCTRL_ERR_NOT_INIT;
}
// Unlike CONFCTRL_MSG_SynSend, this writes nothing through its pointers, so output variables keep
// the values the caller gave them.
uint32_t solvane_SynSend(uint32_t, uint32_t, uint32_t, uint32_t, const void *, uint32_t, void *, uint32_t, uint32_t *)
{
    return CONFCTRL_ERR_NOT_INIT;
}
uint32_t CONFCTRL_MSG_SendResp(const void *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, const void *, uint32_t,
                               uint32_t)
{
    return CONFCTRL_ERR_NOT_INIT;
}
// Failure is a signed -1 here, not one of the 4141000nn codes.
int32_t CONFCTRL_MSG_Init(void) { return -1; }
int32_t CONFCTRL_MSG_RegisterNotifyProc(ConfCtrlNotifyCallback) { return -1; }
void CONFCTRL_MSG_UnInit(void) {}
int CONFCTRL_MSG_IsInitialised(void) { return 0; }
const char *CONFCTRL_MSG_GetNotifyQueueName(void) { return ""; }
ConfCtrlNotifyCallback CONFCTRL_MSG_GetNotifyCallback(void) { return nullptr; }
