/* The module's log calls: module name "plinth_kit", level, privacy mark. */
#ifndef CONFCTRL_LOG_H
#define CONFCTRL_LOG_H

#include "mav_log.h"

#define CONFCTRL_LOG_MODULE "plinth_kit"

/* Plain line. */
#define CC_LOG(level, ...) DoLog(CONFCTRL_LOG_MODULE, (level), 0, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)
/* Line carrying personal data (numbers, names, addresses). */
#define CC_LOG_PRIV(level, ...) DoLog(CONFCTRL_LOG_MODULE, (level), 1, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)
/* Link lifecycle line. */
#define CC_LOG_LINK(level, ...) DoLog(CONFCTRL_LOG_MODULE, (level), 2, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)

#define CC_ERR(...) CC_LOG(MAV_LOG_ERROR, __VA_ARGS__)
#define CC_WARN(...) CC_LOG(MAV_LOG_WARN, __VA_ARGS__)
#define CC_INFO(...) CC_LOG(MAV_LOG_INFO, __VA_ARGS__)
#define CC_DBG(...) CC_LOG(MAV_LOG_DEBUG, __VA_ARGS__)

/* Second log module, for frequent per-participant lines. */
#define CONFCTRL_FREQ_LOG_MODULE "plinth_kit_frequency"
#define CC_FREQ(level, ...) \
    DoLog(CONFCTRL_FREQ_LOG_MODULE, (level), 1, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)

#endif
