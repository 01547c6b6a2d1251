// Breakout pushes and the breakout commands pushed to this client, as a
// server or an attacker on the control link may send them: one text, parsed
// once, handed to every breakout handler (each posts its event or nothing;
// an event that cannot be delivered releases its arrays).
#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_log.h"
#include "solvane_breakout_notify.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzQuietLog();
    Json::Value root;
    if (!FuzzParseJson(data, size, &root)) {
        return 0;
    }
    ConfBasic *record = FuzzRecord();
    solvane_OnRecvBreakoutSettingNotify(record, &root);
    solvane_OnRecvAllBreakoutConfAttendeesNotify(record, &root);
    solvane_OnRecvDynamicBreakoutSubConfsNotify(record, &root);
    solvane_OnRecvDynamicBreakoutConfAttendeesNotify(record, &root);
    const Json::Value &obj = FuzzDataOrRoot(root);
    solvane_OnRecvMoveBreakoutConfAttendeeNotify(record, &obj);
    solvane_OnRecvAskHelpNotify(record, &obj);
    solvane_OnRecvAnswerHelpNotify(record, &obj);
    return 0;
}
