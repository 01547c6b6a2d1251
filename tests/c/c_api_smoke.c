/* The public header compiles as C99, links against the shared library and
 * the module starts and stops. */
#include <stdio.h>

#include "mav_confctrl.h"

int main(void)
{
    int32_t ret = mav_confctrl_init();
    if (ret != 0) {
        fprintf(stderr, "mav_confctrl_init: %d\n", (int)ret);
        return 1;
    }
    ret = mav_confctrl_uninit();
    if (ret != 0) {
        fprintf(stderr, "mav_confctrl_uninit: %d\n", (int)ret);
        return 1;
    }
    return 0;
}
