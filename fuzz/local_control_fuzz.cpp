// Commands of the chair and the server ("LocalControl") and invitations, as
// a server or an attacker on the control link may send them: each text goes
// through the router once with a conference bound (its id and own
// participant id set, so that checked commands reach their handlers) and
// once without one (the invitation path), and its data object is read as an
// invitation record.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzQuietLog();
    std::string text(reinterpret_cast<const char *>(data), size);
    // A hang-up destroys the record: every text gets a fresh one.
    ConfBasic *record = solvane_CreateConfBasic(1);
    std::strcpy(record->confId, "9876543");
    std::strcpy(record->participantId, "pid-own-1");
    {
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        solvane_OnWebSocketMsgRecord(record, &msg);
        ConfCtrlIncomingInfo info;
        (void)solvaneParseInviteJoinJson(msg.data, &info);
    }
    (void)solvane_DestroryAllConfBasics();
    {
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        solvane_OnWebSocketMsgRecord(nullptr, &msg);
    }
    (void)solvane_DestroryAllConfBasics();
    WssLink::ClearAllOprParams();
    return 0;
}
