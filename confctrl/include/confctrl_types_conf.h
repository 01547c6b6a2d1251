/* Public structures. */
#ifndef CONFCTRL_TYPES_CONF_H
#define CONFCTRL_TYPES_CONF_H

#include <stdint.h>

#endif
