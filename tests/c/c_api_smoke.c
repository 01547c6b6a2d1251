/* The public header compiles as C (C89 to C11, -pedantic) and C++, links
 * against the shared library and the module starts and stops. Records an
 * application must lay out like the module are checked by size. */
#include <stdio.h>
#include <string.h>

#include "mav_confctrl.h"

/* A compile-time check that works in C89: a negative array size fails. */
#define SMOKE_CHECK_SIZE(type, size) typedef char smoke_size_of_##type[sizeof(type) == (size) ? 1 : -1]

/* The end-of-conference body: result, reason[1024], closed-by-other flag,
 * otherHost[256], projection end reason. */
SMOKE_CHECK_SIZE(CONFCTRL_S_END_CONF_INFO, 1292);
/* The command-result bodies: value + participant id[128], the co-host one
 * with a reserved word after, the end result id[128] + mode. */
SMOKE_CHECK_SIZE(CONFCTRL_S_PARTICIPANT_CMD_RESULT, 132);
SMOKE_CHECK_SIZE(CONFCTRL_S_COHOST_RESULT, 136);
SMOKE_CHECK_SIZE(CONFCTRL_S_END_CONF_RESULT, 132);

int main(void)
{
    int32_t ret;
    /* The version macros agree with each other and the error constants are
     * usable as plain integers. */
    char version[32];
    sprintf(version, "%d.%d.%d", CONFCTRL_VERSION_MAJOR, CONFCTRL_VERSION_MINOR, CONFCTRL_VERSION_PATCH);
    if (strcmp(version, CONFCTRL_VERSION) != 0 ||
        CONFCTRL_VERSION_NUMBER != CONFCTRL_VERSION_MAJOR * 10000 + CONFCTRL_VERSION_MINOR * 100 + CONFCTRL_VERSION_PATCH) {
        fprintf(stderr, "version macros disagree: %s, %s\n", version, CONFCTRL_VERSION);
        return 1;
    }
    if ((uint32_t)CONFCTRL_ERR_NO_CONF != 414100030u || (uint32_t)CONFCTRL_OK != 0u) {
        fprintf(stderr, "error constants\n");
        return 1;
    }
    ret = mav_confctrl_init();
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
