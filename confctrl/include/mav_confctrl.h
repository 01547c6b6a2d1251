/* The conference-control module's public interface (C99 and C++). */
#ifndef MAV_CONFCTRL_H
#define MAV_CONFCTRL_H

#include "confctrl_version.h"
#include "confctrl_export.h"
#include "confctrl_errors.h"
#include "confctrl_events.h"
#include "confctrl_types.h"
#include "confctrl_api_setup.h"
#include "confctrl_api_conf.h"
#include "confctrl_api_attendee.h"
#include "confctrl_api_share.h"
#include "confctrl_api_service.h"

#endif
