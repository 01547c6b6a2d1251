// Commands of the chair and the server ("LocalControl") and invitations, as
// a server or an attacker on the control link may send them. The first
// byte picks the road: even, the text goes through the router with a
// conference bound (its id and own participant id set, so that checked
// commands reach their handlers) and its data object is read as an
// invitation record; odd, through the router without one (the invitation
// path). One road per input keeps a run fast; the fuzzer reaches both by
// mutating that byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "confctrl_types_conf_join.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_inbound.h"
#include "solvane_invite.h"
#include "solvane_notify_router.h"
#include "wss_link.h"
#include "fuzz_common.h"

// 'B' picks the bound road, 'C' the one without a conference.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzQuietLog();
    if (size == 0) {
        return 0;
    }
    const bool bound = data[0] % 2 == 0;
    std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (bound) {
        // A hang-up destroys the record: every text gets a fresh one.
        ConfBasic *record = solvane_CreateConfBasic(1);
        if (record == nullptr) {
            return 0;
        }
        std::strcpy(record->confId, "9876543");
        std::strcpy(record->participantId, "pid-own-1");
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        solvane_OnWebSocketMsgRecord(record, &msg);
        ConfCtrlIncomingInfo info;
        (void)solvaneParseInviteJoinJson(msg.data, &info);
    } else {
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        solvane_OnWebSocketMsgRecord(nullptr, &msg);
    }
    (void)solvane_DestroryAllConfBasics();
    WssLink::ClearAllOprParams();
    return 0;
}
