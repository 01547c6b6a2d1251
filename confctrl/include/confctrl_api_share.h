/* Request exports. */
#ifndef CONFCTRL_API_SHARE_H
#define CONFCTRL_API_SHARE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

#endif
