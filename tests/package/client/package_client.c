/* An application built against the installed package only: the module
 * starts and stops, and an item it sets in the configuration store reads
 * back. */
#include <stdio.h>
#include <string.h>

#include "mav_cfg.h"
#include "mav_confctrl.h"

static int Fail(const char *what)
{
    fprintf(stderr, "FAILED: %s\n", what);
    return 1;
}

int main(void)
{
    const char nick[] = "installed client";
    char text[64];
    if (mav_confctrl_init() != 0) {
        return Fail("mav_confctrl_init");
    }
    if (MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, 1) != 0 ||
        MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0) != 1) {
        return Fail("an integer item reads back");
    }
    if (MavSetGlobalCfg(MAV_CFG_ITEM_NICKNAME, nick, sizeof nick) != 0 ||
        MavGetGlobalCfg(MAV_CFG_ITEM_NICKNAME, text, sizeof text) != 0 || strcmp(text, nick) != 0) {
        return Fail("a text item reads back");
    }
    if (mav_confctrl_uninit() != 0) {
        return Fail("mav_confctrl_uninit");
    }
    puts("installed client: ok");
    return 0;
}
