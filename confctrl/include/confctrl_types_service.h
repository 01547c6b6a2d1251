/** @file
 * Public structures of the sharing, document, waiting-room, audience,
 * breakout, language, AI, digital-human, link, settings and detection
 * families. */
#ifndef CONFCTRL_TYPES_SERVICE_H
#define CONFCTRL_TYPES_SERVICE_H

#include <stdint.h>

#include "confctrl_types_service_ai.h"
#include "confctrl_types_service_events.h"
#include "confctrl_types_service_link.h"
#include "confctrl_types_service_share.h"
#include "confctrl_types_service_push.h"

#endif
