/** @file
 * Public structures (CONFCTRL_S_*) taken by the exports and carried by events. */
#ifndef CONFCTRL_TYPES_H
#define CONFCTRL_TYPES_H

#include <stdint.h>

#include "confctrl_types_conf.h"
#include "confctrl_types_service.h"
#include "confctrl_types_join.h"

#endif
