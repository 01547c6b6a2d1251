/*
 * Exports two C-linkage entry points that hold no state and return 0.
 */
#include "mav_confctrl.h"

extern "C" {

CONFCTRL_API int32_t mav_confctrl_init(void) { return 0; }

CONFCTRL_API int32_t mav_confctrl_uninit(void) { return 0; }

}
