// Chat pushes, sensitive words and the answers to a send and a query, as the
// server may send them: one text, parsed once, read by each chat reader
// (every array it builds is released with its event, delivered or not).
#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_log.h"
#include "solvane_chat.h"
#include "solvane_chat_notify.h"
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
    solvane_OnRecvConfImNotify(record, &root);
    solvane_OnRecvWaitingRoomImNotify(record, &root);
    solvane_OnRecvBroadcastImNotify(record, &root);
    solvane_OnRecvSensitiveWords(record, &root);
    const Json::Value &obj = FuzzDataOrRoot(root);
    solvane_OnRecvSendMessageResult(record->uiHandle, obj);
    solvane_OnRecvQueryMessageResult(record->uiHandle, obj);
    return 0;
}
