/* Global configuration store: numbered items (integers, texts, callbacks),
 * thread-safe. It is a library of its own (libmav_cfg.so) so that the
 * application and the conference-control module share one store: an item
 * the application sets, before mav_confctrl_init or between calls, is what
 * the module reads the next time it needs it. The items the module reads
 * are named in mav_cfg_items.h. Compiles as C99 and as C++. */
#ifndef MAV_CFG_H
#define MAV_CFG_H

#include <stdint.h>

#include "mav_cfg_items.h"

#if defined(MAV_CFG_BUILDING_LIBRARY)
#define MAV_CFG_API __attribute__((visibility("default")))
#else
#define MAV_CFG_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Copies item id into buf (at most len bytes; the rest of buf is cleared, so
 * a text ends in a zero whenever buf has room for one). 0 on success,
 * non-zero when the item is unset or larger than len. */
MAV_CFG_API uint32_t MavGetGlobalCfg(uint32_t id, void *buf, uint32_t len);
/* Stores a copy of len bytes as item id (a text: give its terminating zero
 * too), replacing and wiping the old value. len 0 forgets the item: it reads
 * as unset again. Non-zero for a null buf with a length, or a value over
 * 64 KiB. */
MAV_CFG_API uint32_t MavSetGlobalCfg(uint32_t id, const void *buf, uint32_t len);
/* The integer item id, or defVal when it is unset or not a 4-byte value. */
MAV_CFG_API int32_t MavGetGlobalInt32CfgWithDefVal(uint32_t id, int32_t defVal);
MAV_CFG_API uint32_t MavSetGlobalInt32Cfg(uint32_t id, int32_t value);

/* Callback items: the module runs the callback registered under an id with a
 * record of that item (see mav_cfg_items.h), on its own threads; the
 * callback copies what it needs and returns. */
typedef void (*MavGlobalCfgCallback)(uint32_t id, const void *data, uint32_t len);
/* Registers callback for id, replacing any earlier one; null removes it. */
MAV_CFG_API uint32_t MavRegGlobalCfgCallback(uint32_t id, MavGlobalCfgCallback callback);
/* Runs the callback registered for id (nothing when none). */
MAV_CFG_API uint32_t MavRunGlobalCfgCallback(uint32_t id, const void *data, uint32_t len);

#ifdef __cplusplus
}
#endif

#endif
