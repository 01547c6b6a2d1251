// A command text as a test server receives it on a link.
#ifndef TEST_COMMAND_TEXT_H
#define TEST_COMMAND_TEXT_H

#include <cstdint>
#include <string>

#include "test_conf_control.h"

namespace confctrl_test {

// The command of text from linkId; empty members for what text lacks.
ControlCommand ReadCommandText(uint64_t linkId, const std::string &text);

}  // namespace confctrl_test

#endif
