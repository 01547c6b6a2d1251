/* Destruction of the conference record and the store's other services that
 * need only the record's layout and the hooks in force, which the store
 * hands over: nothing here reaches back into the store. */
#ifndef SOLVANE_CONF_BASIC_RELEASE_H
#define SOLVANE_CONF_BASIC_RELEASE_H

#include <stdint.h>

#include "solvane_conf_record.h"

/* Releases everything the record owns (through the hooks where a neighbour
 * owns it) and zeroes it; null does nothing. */
void DestroyConfBasic(ConfBasic *record, const ConfBasicNeighbours &neighbours);
/* The user token into out (always terminated; "" when none). */
void ConfBasicReadAuthToken(char *out, uint32_t size, const ConfBasicNeighbours &neighbours);
/* Reports an inconsistency of the store to telemetry. */
void ConfBasicTrackError(const char *point, const char *text);

#endif
