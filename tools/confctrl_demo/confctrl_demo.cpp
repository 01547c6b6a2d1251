// A console client of the module: starts it, shows what it reports, stops it.
#include <cstdio>

#include "mav_confctrl.h"

int main()
{
    int32_t ret = mav_confctrl_init();
    std::printf("mav_confctrl_init: %d\n", ret);
    ret = mav_confctrl_uninit();
    std::printf("mav_confctrl_uninit: %d\n", ret);
    return 0;
}
