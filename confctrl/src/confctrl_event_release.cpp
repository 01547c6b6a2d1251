#include "confctrl_event_release.h"

void CONFCTRL_MSG_FreeEvtInnerMem(uint32_t eventId, void *body)
{
    (void)eventId;
    (void)body;
}
