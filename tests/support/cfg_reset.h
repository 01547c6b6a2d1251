// Tests start from the defaults: the store keeps what earlier cases set for
// the whole process, so fixtures forget every item and callback the module
// or a test uses (all are numbered below kLastItem).
#ifndef CONFCTRL_TEST_CFG_RESET_H
#define CONFCTRL_TEST_CFG_RESET_H

#include <cstdint>

#include "mav_cfg.h"

namespace confctrl_test {

inline void ResetGlobalCfg()
{
    constexpr uint32_t kLastItem = 1024;
    for (uint32_t id = 0; id < kLastItem; ++id) {
        (void)MavSetGlobalCfg(id, nullptr, 0);
        (void)MavRegGlobalCfgCallback(id, nullptr);
    }
}

}  // namespace confctrl_test

#endif
