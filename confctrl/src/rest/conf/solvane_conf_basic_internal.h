/* Shared between the record store's own files. */
#ifndef SOLVANE_CONF_BASIC_INTERNAL_H
#define SOLVANE_CONF_BASIC_INTERNAL_H

#include "solvane_conf_basic.h"

ConfBasic *ConfBasicSlot();
/* The user token into out (always terminated; "" when none). */
void ConfBasicReadAuthToken(char *out, uint32_t size);
/* Reports an inconsistency of the store to telemetry. */
void ConfBasicTrackError(const char *point, const char *text);

#endif
