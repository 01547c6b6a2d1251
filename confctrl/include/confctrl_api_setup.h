/* Module set-up, shut-down, event callback and direct queries. */
#ifndef CONFCTRL_API_SETUP_H
#define CONFCTRL_API_SETUP_H

#include <stdint.h>

#include "confctrl_export.h"

CONFCTRL_EXTERN_C_BEGIN

CONFCTRL_API int32_t mav_confctrl_init(void);
CONFCTRL_API int32_t mav_confctrl_uninit(void);

CONFCTRL_EXTERN_C_END

#endif
