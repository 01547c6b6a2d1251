// Basic and dynamic conference information as the server pushes it:
// nothing in them may crash or write past a list's room.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_info_notify.h"
#include "solvane_helper.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value msg;
    if (!SafeParseJson(text.c_str(), &msg)) {
        return 0;
    }
    ConfBasic *record = solvane_CreateConfBasic(1);
    std::strcpy(record->confId, "9001");
    record->status.simultaneousInterpretationState = 1;
    // Twice each, so that the second merge meets filled lists.
    for (int round = 0; round < 2; round++) {
        solvane_OnRecvConfBasicInfo(record, &msg);
        solvane_OnRecvConfDynamicInfo(record, &msg);
    }
    const CONFCTRL_S_CONF_STATUS *st = &record->status;
    if (st->textDriverSpeakerCount > CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX ||
        st->lanChannelCount > CONF_INFO_LAN_CHANNELS_MAX || st->attendeePriorityCount > CONF_INFO_PRIORITY_MAX ||
        (st->lanChannelCount > 0 && st->lanChannels == nullptr)) {
        abort();
    }
    solvane_DestroryAllConfBasics();
    return 0;
}
