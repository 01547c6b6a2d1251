// Placeholder until the configuration store lands: every item is unset.
#include "mav_cfg.h"

extern "C" {
uint32_t MavGetGlobalCfg(uint32_t, void *, uint32_t) { return 1; }
uint32_t MavSetGlobalCfg(uint32_t, const void *, uint32_t) { return 1; }
int32_t MavGetGlobalInt32CfgWithDefVal(uint32_t, int32_t defVal) { return defVal; }
uint32_t MavSetGlobalInt32Cfg(uint32_t, int32_t) { return 1; }
uint32_t MavRegGlobalCfgCallback(uint32_t, MavGlobalCfgCallback) { return 1; }
uint32_t MavRunGlobalCfgCallback(uint32_t, const void *, uint32_t) { return 0; }
void MavResetGlobalCfg(void) {}
}
