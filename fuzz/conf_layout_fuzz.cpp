// Conference states and layouts as the server pushes them: no pane or
// sub-layout list, however long, may be written past the record's room.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mav_log.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_states.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "wss_link.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);
    // The random source and the link the first record and command create.
    (void)solvane_CreateConfBasic(1);
    solvane_DestroryAllConfBasics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    InboundMsg msg;
    if (!solvane_ParseInbound(text.c_str(), &msg) || !msg.root.isObject()) {
        return 0;
    }
    ConfBasic *record = solvane_CreateConfBasic(1);
    if (record == nullptr) {
        return 0;
    }
    std::strcpy(record->confId, "9001");
    // Unlocked, then as the message's own view leaves the lock.
    for (int round = 0; round < 2; round++) {
        solvane_OnRecvConferenceStatesNotify(record, &msg);
        solvane_OnRecvCustomMultiPicInfoNotify(record, &msg);
        solvane_OnRecvWebinarStatesNotify(record, &msg);
        solvane_OnRecvWebinarStatesNotify(nullptr, &msg);
        (void)solvane_OnServerMultiPicNotify(record, msg.root, 0);
        (void)solvane_OnServerMultiPicNotify(nullptr, msg.root, 1);
        solvane_OnRecvParticipantViewPicNotify(record, msg.root);
    }
    // The parser alone on a block of exactly the record's size.
    auto *info = static_cast<CONFCTRL_S_CUSTOM_MULTIPIC_INFO *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_CUSTOM_MULTIPIC_INFO)));
    if (info != nullptr) {
        GetMutiPicActiveIndex(record, msg.root, info);
        solvane_ParseMultiPicInfo(info, msg.root, info->activeIndex);
        DRAV_MemFreeD(info);
    }
    if (record->status.pause > 1) {
        abort();
    }
    solvane_DestroryAllConfBasics();
    // A layout push may send a command; its pending entry and timer go with
    // the text, so no input keeps more than it found.
    WssLink::ClearAllOprParams();
    return 0;
}
