/* Request exports. */
#ifndef CONFCTRL_API_SERVICE_H
#define CONFCTRL_API_SERVICE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

#endif
