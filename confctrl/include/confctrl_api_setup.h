/* Module set-up, shut-down, event callback and direct queries. */
#ifndef CONFCTRL_API_SETUP_H
#define CONFCTRL_API_SETUP_H

#include <stdint.h>

#include "confctrl_export.h"

CONFCTRL_EXTERN_C_BEGIN

/* The application's event function, called on the notify thread. The body is
 * null exactly when the length is 0; the result is ignored. */
typedef uint32_t (*ConfCtrlNotifyCallback)(uint32_t eventId, uint32_t param1, uint32_t param2, void *body,
                                           uint32_t bodyLen);


CONFCTRL_API int32_t mav_confctrl_init(void);
CONFCTRL_API int32_t mav_confctrl_uninit(void);

CONFCTRL_EXTERN_C_END

#endif
