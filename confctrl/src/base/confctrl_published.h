// The handle of the conference record in use, as the worker publishes it.
// The application's threads read it instead of the worker-owned record.
#ifndef CONFCTRL_PUBLISHED_H
#define CONFCTRL_PUBLISHED_H

#include <stdint.h>

// 0 while no conference record is in use. Any thread.
uint32_t ConfCtrlPublishedConfHandle(void);
// Called by the record store on the worker thread when a record is created
// (its handle) and destroyed (0).
void ConfCtrlPublishConfHandle(uint32_t handle);
// True when handle is not 0 and names the record in use (whole handle).
bool ConfCtrlIsPublishedConfHandle(uint32_t handle);

#endif
