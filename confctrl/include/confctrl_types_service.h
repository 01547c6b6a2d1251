/* Public structures. */
#ifndef CONFCTRL_TYPES_SERVICE_H
#define CONFCTRL_TYPES_SERVICE_H

#include <stdint.h>

#endif
