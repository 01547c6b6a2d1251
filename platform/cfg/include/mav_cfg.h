/* Global configuration store: numbered items (integers, texts, callbacks),
 * thread-safe. */
#ifndef MAV_CFG_H
#define MAV_CFG_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Copies item id into buf (at most len bytes, NUL-terminated for texts);
 * 0 on success, non-zero when the item is unset or does not fit. */
uint32_t MavGetGlobalCfg(uint32_t id, void *buf, uint32_t len);
uint32_t MavSetGlobalCfg(uint32_t id, const void *buf, uint32_t len);
int32_t MavGetGlobalInt32CfgWithDefVal(uint32_t id, int32_t defVal);
uint32_t MavSetGlobalInt32Cfg(uint32_t id, int32_t value);

typedef void (*MavGlobalCfgCallback)(uint32_t id, const void *data, uint32_t len);
uint32_t MavRegGlobalCfgCallback(uint32_t id, MavGlobalCfgCallback callback);
/* Runs the callback registered for id (nothing when none). */
uint32_t MavRunGlobalCfgCallback(uint32_t id, const void *data, uint32_t len);
/* Forgets every item: tests start from the defaults. */
void MavResetGlobalCfg(void);

#ifdef __cplusplus
}
#endif

#endif
