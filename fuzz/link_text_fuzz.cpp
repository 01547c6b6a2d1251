// Texts received on the conference-control link, entered where the client
// layer's text enters: a WEBSOCKET_MSG message handled by the worker's
// procedure, so the link manager parses it once, traces it masked and hands
// it to the link, the router, the reply handling, every answer handler and
// the site-detection answer. A conference is bound to the link and a
// command is pending under a known sequence for every reply word that has
// an answer handler, when the text names that sequence (the seeds use
// these sequences).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_wiring.h"
#include "confctrl_dispatch.h"
#include "mav_log.h"
#include "mav_msg.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"
#include "solvane_create_conf_result.h"
#include "solvane_heartbeat.h"
#include "solvane_simple_conf.h"
#include "solvane_subscribe.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"
#include "wss_opr_type.h"

namespace {

constexpr uint32_t kLinkId = 7;

struct Pending {
    const char *sequence;
    uint32_t type;
    uint32_t param1;
    uint32_t param2;
    uint32_t failedRetry;
};

// One row per reply the seeds answer.
const Pending kPending[] = {
    {"fuzz0001", WSS_OPR_JOIN_RTC_CONF, 1, 0, 0},
    {"fuzz0002", WSS_OPR_LOCKCONF, 1, 0, 0},
    {"fuzz0003", WSS_OPR_MUTESELF, 1, 0, 1},
    {"fuzz0004", WSS_OPR_CONF_HEART_BEAT, 1, 0, 0},
    {"fuzz0005", WSS_OPR_CONF_HEART_BEAT_3L, 1, 0, 0},
    {"fuzz0006", WSS_OPR_REFRESHTOKEN, 1, 0, 0},
    {"fuzz0007", WSS_OPR_APPLY_REFRESH_MMR, 1, 0, 0},
    {"fuzz0008", WSS_OPR_CREATESIMPLECONF, 1, 0, 0},
    {"fuzz0009", SIMPLE_CONF_OPR_CTD, 1, 0, 0},
    {"fuzz0010", SUBSCRIBE_OPR_MAIN, 1, 0, 0},
    {"fuzz0011", SUBSCRIBE_OPR_SUBTITLE, 1, 0, 0},
    {"fuzz0012", SUBSCRIBE_OPR_NOTIFYS, 1, 0, 0},
    {"fuzz0013", WSS_OPR_REFRESH_RTC_SINGNATURE, 1, 1, 0},
    {"fuzz0014", WSS_OPR_CAMERASTATE, 1, 0, 1},
};

void Keep(const Pending &p, uint32_t handle)
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = p.type;
    op.uiHandle = handle;
    op.uiParam1 = p.param1;
    op.uiParam2 = p.param2;
    op.uiTimeout = 10;
    op.bFailedRetry = p.failedRetry;
    (void)WssLink::saveOprType(p.sequence, &op);
}

// The message as the bus delivers it: its header, ours, then the body (the
// pointer to the text copy, released by the row as on the real road).
void Deliver(char *copy)
{
    std::vector<unsigned char> buf(sizeof(DravMsgHead) + CONFCTRL_MSG_HEADER_SIZE + sizeof(copy));
    DravMsgHead head;
    std::memset(&head, 0, sizeof(head));
    head.magic = DRAV_MSG_MAGIC;
    head.size = static_cast<uint32_t>(CONFCTRL_MSG_HEADER_SIZE + sizeof(copy));
    ConfCtrlMsgHeader h;
    std::memset(&h, 0, sizeof(h));
    h.ulMsgID = SOLVANE_E_MSG_TYPE_WEBSOCKET_MSG;
    h.ulParam1 = kLinkId;
    h.ulParam2 = WSS_KIND_CONF_CTRL;
    h.bodyLen = sizeof(copy);
    std::memcpy(buf.data(), &head, sizeof(head));
    std::memcpy(buf.data() + sizeof(head), &h, sizeof(h));
    std::memcpy(buf.data() + sizeof(head) + CONFCTRL_MSG_HEADER_SIZE, &copy, sizeof(copy));
    (void)SolvaneProcessMsg(buf.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        MavLogSetLevel(MAV_LOG_ERROR);
        CONFCTRL_WireModule();
        // The link as after a successful start-up, without a network.
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        (void)link.HandleWssResult(0, kLinkId, nullptr, link.GetCreateSn());
        // Two regions, so that a heartbeat may report some or all of them
        // down (the seeds name them).
        RegionParam regions[2]{};
        std::snprintf(regions[0].regionName, sizeof(regions[0].regionName), "%s", "r1");
        std::snprintf(regions[1].regionName, sizeof(regions[1].regionName), "%s", "r2");
        std::snprintf(regions[0].confCtrlServer.server_addr, sizeof(regions[0].confCtrlServer.server_addr), "%s",
                      "127.0.0.1");
        std::snprintf(regions[1].confCtrlServer.server_addr, sizeof(regions[1].confCtrlServer.server_addr), "%s",
                      "127.0.0.2");
        link.ConfigRelationRegionParam("r1", regions, 2, 1);
        link.ConfigRegionName("r1");
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char *>(data), size);
    ConfBasic *record = solvane_CreateConfBasic(1);
    if (record == nullptr) {
        return 0;
    }
    record->uiWebSocketLinkId = kLinkId;
    // As after the join answer: the conference of the seeds, our own
    // participant id known, so pushes reach their parsers.
    std::strncpy(record->confId, "9001", sizeof(record->confId) - 1);
    record->bRecvPartId = 1;
    // Only the commands the text names are pending: a reply finds its
    // command by its sequence, and a dozen entries armed and cleared for
    // every text cost more than the text itself.
    for (const Pending &p : kPending) {
        if (text.find(p.sequence) != std::string::npos) {
            Keep(p, record->uiHandle);
        }
    }
    // A creation awaits its answer; the heartbeat push counts only after a
    // failed heartbeat.
    solvane_BuildCreateConfTmpInfo(record->uiHandle, nullptr);
    g_heartBeatFault = 1;
    char *copy = DRAV_StrDup(text.c_str());
    if (copy != nullptr) {
        Deliver(copy);
    }
    WssLink::ClearAllOprParams();
    // A fresh conference for every text: what one text leaves in the record
    // (participants, states) never shapes the next, and whatever the text
    // made it hold must be released with it.
    const uint32_t handle = record->uiHandle;
    ConfBasic *left = solvane_GetUsedConfBasic();
    if (left != nullptr) {
        (void)solvane_DestoryConfBasic(left->uiHandle);
    }
    solvane_EraseCreateConfTmpInfo(handle);
    // The fault reports are the conference's: each text starts without them.
    WssLinkConfCtrl::GetInstance().ClearConfData();
    return 0;
}
