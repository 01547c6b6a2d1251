/* A two-party call turned into a conference: the conference is created for
 * the call's record. No exported function posts the message yet. */
#ifndef SOLVANE_P2P_TRANS_CONF_H
#define SOLVANE_P2P_TRANS_CONF_H

#include <stdint.h>

#include "confctrl_types_conf_manage.h"

uint32_t solvane_P2PTransToConf(uint32_t callId, uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *record);

/* Worker handler of P2P_TRANS_TO_CONF: (call id, handle, the create
 * record); a failure ends the handle's conference record. */
uint32_t ProcP2PTransToConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
