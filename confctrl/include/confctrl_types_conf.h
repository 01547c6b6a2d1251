/** @file
 * Public structures of the conference lifecycle, management, attendee and
 * chair control, and the conference status. */
#ifndef CONFCTRL_TYPES_CONF_H
#define CONFCTRL_TYPES_CONF_H

#include <stdint.h>

#include "confctrl_types_conf_manage.h"
#include "confctrl_types_conf_join.h"
#include "confctrl_types_conf_status.h"
#include "confctrl_types_server_cmd.h"
#include "confctrl_types_conf_notify.h"

#endif
