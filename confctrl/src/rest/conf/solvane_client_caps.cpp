/*
 * Turns the stored capability flags into the two forms a join carries, a 64-bit mask and a comma
 * list. One table drives both, so the same stored state gives the same numbers in each. The flags
 * and the chip switch sit under one mutex; the builders copy both out in a single lock and then
 * work on the copies. The two setters touch separate variables and can run in either order.
 */
#include "solvane_client_caps.h"

#include <cstddef>
#include <cstring>
#include <mutex>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "mav_cfg.h"

namespace {

std::mutex g_capsMu;
CONFCTRL_S_CLIENT_CAPABILITIES g_caps{};
// Held as 0 or 1 beside g_caps, whose own chipEncryption field stays 0, so storing new flags
// cannot change this switch.
uint32_t g_chipEncryption = 0;

enum CapSource : uint8_t {
    CAP_FLAG = 0,   /* a word of the stored flags */
    CAP_CHIP = 1,   /* the chip-encryption switch */
    CAP_CFG = 2,    /* configuration item 3 not 0 */
    CAP_ALWAYS = 3, /* claimed by every client */
};

/* One claimed capability, in the order the list is written (the server's
 * order, not sorted). Columns: capability number, where its value comes
 * from, offset of the flag word in the stored record (CAP_FLAG only). */
struct CapRow {
    // Must lie between 1 and 64, because the mask shifts by number - 1.
    uint32_t number;
    CapSource source;
    // The word is read as a uint32_t, so a flag field named in a row must be four bytes wide.
    size_t offset;
};

#define CAP(n, field) {n, CAP_FLAG, offsetof(CONFCTRL_S_CLIENT_CAPABILITIES, field)}

// Row order is the order of the list, so 7 and 8 come after 11; the mask does not depend on it.
// Numbers without a row, such as 5, 6, 9, 21 and 37, are not claimed.
const CapRow kCapRows[] = {
    CAP(1, isSupportCohosts),
    CAP(2, isSupportInviteSharing),
    CAP(3, isSupportSwitchGuestAudience),
    CAP(4, isSupportWaitingRoom),
    CAP(10, isSupportInviteTurnOnMicrophone),
    CAP(11, isSupportInviteOpenCamera),
    CAP(7, isSupportPrivateChat),
    CAP(8, isSupportClientLocalRecording),
    CAP(12, isSupportChairmanCloseCamera),
    CAP(13, isSupportBreakoutConf),
    CAP(14, isSupportRequestAnnotation),
    CAP(15, isSupportIvrPlay),
    CAP(16, isSupportMmrInterpret),
    CAP(17, isSupportWaitingRoomChat),
    CAP(18, isSupportRequestCloudRecord),
    CAP(19, isSupportRequestLocalRecordAbility),
    CAP(20, isSupportParticipantView),
    CAP(22, isSupportForbidScreenShot),
    CAP(23, isSupportConfIM),
    {24, CAP_CHIP, 0},
    CAP(25, isSupportForbiddenMobileViewShare),
    {26, CAP_CFG, 0},
    CAP(27, isSupportAudienceInterpret),
    CAP(28, isSupportCustomErrorCode),
    {29, CAP_ALWAYS, 0},
    CAP(30, isSupportVoiceCtrlParticipantView),
    {31, CAP_ALWAYS, 0},
    CAP(32, isSupportEnableWaterMarkInConf),
    CAP(33, isSupportEnableForbidScreenShotInConf),
    CAP(34, isSupportParticipantCarouselByServer),
    CAP(35, isSupportIntelligentVoiceAssistant),
    {36, CAP_ALWAYS, 0},
    CAP(38, isSupportDataGuardAudio),
    CAP(39, isSupportDataGuardVideo),
    CAP(40, isSupportModifyCustomInfoInConf),
    CAP(41, isSupportP2pForPstnNotPlayedLocalRingback),
};

#undef CAP

bool Claimed(const CapRow &row, const CONFCTRL_S_CLIENT_CAPABILITIES &caps, uint32_t chip, int32_t cfg)
{
    switch (row.source) {
    case CAP_FLAG: {
        uint32_t v = 0;
        // Copying by offset lets one branch serve each flag row without a cast to another type.
        // Any value but 0 claims the capability, not just 1.
        std::memcpy(&v, reinterpret_cast<const char *>(&caps) + row.offset, sizeof(v));
        return v != 0;
    }
    case CAP_CHIP:
        return chip != 0;
    case CAP_CFG:
        return cfg != 0;
    case CAP_ALWAYS:
    default:
        return true;
    }
}

void Snapshot(CONFCTRL_S_CLIENT_CAPABILITIES *caps, uint32_t *chip)
{
    // Both values are taken under one lock, so a caller gets a pair that was stored at the same
    // moment.
    std::lock_guard<std::mutex> g(g_capsMu);
    *caps = g_caps;
    *chip = g_chipEncryption;
}

}  // namespace

void solvane_SetClientCapabilities(const CONFCTRL_S_CLIENT_CAPABILITIES *caps)
{
    std::lock_guard<std::mutex> g(g_capsMu);
    if (caps == nullptr) {
        // The chip switch is left as it is; forgetting the flags does not turn it off.
        std::memset(&g_caps, 0, sizeof(g_caps));
        return;
    }
    g_caps = *caps;
    // A chipEncryption value sent with the flags is dropped here, and the getter fills the field
    // from the switch instead.
    g_caps.chipEncryption = 0;
}

void solvane_GetClientCapabilities(CONFCTRL_S_CLIENT_CAPABILITIES *out)
{
    if (out == nullptr) {
        return;
    }
    uint32_t chip = 0;
    Snapshot(out, &chip);
    out->chipEncryption = chip;
}

void solvane_SetChipEncryption(uint32_t enable)
{
    std::lock_guard<std::mutex> g(g_capsMu);
    g_chipEncryption = enable != 0 ? 1 : 0;
}

uint64_t BuildClientCapabilityMask(void)
{
    CONFCTRL_S_CLIENT_CAPABILITIES caps{};
    uint32_t chip = 0;
    Snapshot(&caps, &chip);
    // The default of 1 means capability 26 is claimed unless the item is set to 0.
    int32_t cfg = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_CAP_COLLABORATE, 1);
    uint64_t mask = 0;
    for (const CapRow &row : kCapRows) {
        if (Claimed(row, caps, chip, cfg)) {
            // The 64-bit one is needed: capability 41 sets bit 40, which a 32-bit shift could not
            // reach.
            mask |= 1ull << (row.number - 1);
        }
    }
    return mask;
}

std::string dealClientCapabilities(void)
{
    CONFCTRL_S_CLIENT_CAPABILITIES caps{};
    uint32_t chip = 0;
    Snapshot(&caps, &chip);
    int32_t cfg = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_CAP_COLLABORATE, 1);
    std::string out;
    // With only the flags for 1 and 7 set, the chip switch off and the configuration item 0, this
    // gives "1,7,29,31,36".
    for (const CapRow &row : kCapRows) {
        if (Claimed(row, caps, chip, cfg)) {
            if (!out.empty()) {
                out += ",";
            }
            out += std::to_string(row.number);
        }
    }
    if (out.empty()) {
        out = "0";
    }
    CC_INFO("final ClientCapabilities:%s", out.c_str());
    return out;
}

uint32_t solvane_IsSupportGuestWaiting(void)
{
    std::lock_guard<std::mutex> g(g_capsMu);
    // Only the value 1 counts here, while the table's flags accept any value but 0.
    return g_caps.isSupportGuestWaiting == 1 ? 1 : 0;
}

uint32_t ProcSetClientCapabilities(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    CONFCTRL_S_CLIENT_CAPABILITIES caps;
    // Working on a local copy means the body's alignment does not matter.
    std::memcpy(&caps, body, sizeof(caps));
    solvane_SetClientCapabilities(&caps);
    return 0;
}
