// Texts received on the conference-control link, parsed once as the link
// does and handed to its readers: the router with the reply handling (a
// join and a lock are pending under known sequences) and the site-detection
// answer, as a server or an attacker on the link may send them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_inbound.h"
#include "solvane_notify_router.h"
#include "solvane_reports.h"
#include "wss_link.h"
#include "fuzz_common.h"

namespace {

// Only a command the text names is made pending: a reply finds its command
// by its sequence, and arming entries no reply can find costs more than
// the text itself.
void Keep(const std::string &text, const char *seq, uint32_t type, uint32_t handle, uint32_t failedRetry)
{
    if (text.find(seq) == std::string::npos) {
        return;
    }
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = type;
    op.uiHandle = handle;
    op.uiParam1 = 1;
    op.uiTimeout = 10;
    op.bFailedRetry = failedRetry;
    (void)WssLink::saveOprType(seq, &op);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzQuietLog();
    std::string text(reinterpret_cast<const char *>(data), size);
    ConfBasic *record = FuzzRecord();
    Keep(text, "fuzz0001", 24, record->uiHandle, 0);
    Keep(text, "fuzz0002", 16, record->uiHandle, 0);
    Keep(text, "fuzz0003", 30, record->uiHandle, 1);
    Keep(text, "fuzz0004", 34, record->uiHandle, 0);
    InboundMsg msg;
    (void)solvane_ParseInbound(text.c_str(), &msg);
    solvane_OnWebSocketMsgRecord(record, &msg);
    (void)solvane_OnRecvSiteDetectAnswer(&msg);
    WssLink::ClearAllOprParams();
    return 0;
}
