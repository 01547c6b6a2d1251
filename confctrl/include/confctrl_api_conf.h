/* Request exports. */
#ifndef CONFCTRL_API_CONF_H
#define CONFCTRL_API_CONF_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

#endif
