// Interpretation pushes and the answers to the channel commands, as the
// server may send them. The record lives across inputs, so the interpreter
// groups accumulate as in a long conference (full lists, appends, overflow);
// the first byte sets whether the conference is RTC and has a channel list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_log.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_interpret_notify.h"
#include "solvane_subtitle_cmd.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzQuietLog();
    if (size == 0) {
        return 0;
    }
    const uint8_t flags = data[0];
    Json::Value root;
    if (!FuzzParseJson(data + 1, size - 1, &root)) {
        return 0;
    }
    ConfBasic *record = FuzzRecord();
    record->bIsRtc = flags & 1u;
    record->status.mmrInterpretation = (flags >> 1) & 1u;
    if ((flags & 4u) != 0 && record->status.lanChannels == nullptr) {
        record->status.lanChannels =
            static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
        record->status.lanChannelCount = record->status.lanChannels != nullptr ? 1 : 0;
    }
    solvane_OnRecvDynamicLanguageInfoNotify(record, &root);
    solvane_OnRecvInterpreterGroupNotify(record, &root);
    const Json::Value &obj = FuzzDataOrRoot(root);
    GetSetChannelLanResult(flags, record, obj);
    GetConfirmChannelLanResult(flags, record, obj);
    GetJoinChannelResult(flags, record, obj);
    GetRefreshRtcSignatureForInterpretResult(flags, obj);
    return 0;
}
