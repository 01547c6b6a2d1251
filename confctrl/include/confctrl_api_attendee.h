/* Request exports. */
#ifndef CONFCTRL_API_ATTENDEE_H
#define CONFCTRL_API_ATTENDEE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

#endif
