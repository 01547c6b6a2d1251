/* Public structures (CONFCTRL_S_*) taken by the exports and carried by events. */
#ifndef CONFCTRL_TYPES_H
#define CONFCTRL_TYPES_H

#include <stdint.h>

#endif
