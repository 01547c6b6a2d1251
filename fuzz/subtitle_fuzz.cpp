// The speech service's subtitle feed and the speech-content push: the first
// byte chooses the display language (out-of-range codes included), the rest
// is the text, read both as a feed inside a "RealTimeSubtitleNotify" and as
// a whole push.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_subtitle_cmd.h"
#include "solvane_subtitle_notify.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzQuietLog();
    if (size == 0) {
        return 0;
    }
    g_subtitleDisplayLan = data[0] % 20u;
    std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    ConfBasic *record = FuzzRecord();
    record->status.realTimeSubtitleSupport = 2;
    CONFCTRL_S_REALTIME_SUBTITLE_INFO info{};
    (void)getXunFeiSubtitleData(text.c_str(), &info);
    Json::Value push(Json::objectValue);
    push["data"] = text;
    (void)solvane_OnRecvSubtitleNotify(record, &push);
    Json::Value root;
    if (SafeParseJson(text.c_str(), &root)) {
        solvane_OnRecvSpeakerSpeechContentNotify(record, &root);
    }
    return 0;
}
