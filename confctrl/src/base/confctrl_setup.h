/* Module state behind the set-up exports that other areas write or install. */
#ifndef CONFCTRL_SETUP_H
#define CONFCTRL_SETUP_H

#include <stdint.h>

/* The allow-rename flag (1 at load), written by the conference's dynamic
 * information handling, read by mav_confctrl_is_allow_rename. */
void CONFCTRL_SetAllowRename(uint32_t allow);
uint32_t CONFCTRL_GetAllowRename(void);

/* The direct queries on the link objects, installed by the link area. Until
 * then (or for a null member) the answers are those of links that were never
 * started: status 7 (initial), an empty region name, no switch (0). Each is
 * called on the application's thread. */
typedef struct {
    int32_t (*getLinkStatus)(uint32_t which);       /* 0 control link, else management */
    uint32_t (*getRegionName)(char *out, uint32_t outSize);
    uint32_t (*switchRegion)(const char *regionName);
} ConfCtrlLinkQueries;
/* Copies the record; null restores the initial answers. */
void CONFCTRL_SetLinkQueries(const ConfCtrlLinkQueries *queries);
/* The answers of the installed queries (the initial ones without them). A
 * switch without a started control link is refused with 1. */
int32_t CONFCTRL_QueryLinkStatus(uint32_t which);
uint32_t CONFCTRL_QueryRegionName(char *out, uint32_t outSize);
uint32_t CONFCTRL_QuerySwitchRegion(const char *regionName);

#define CONFCTRL_LINK_STATUS_INITIAL 7

#endif
