/*
 * Turns each conference-wide request into a constant table row plus its arguments and hands both
 * to a shared sender. Requests with one value go through solvane_SendValueCmd and kValueRows; mute
 * all, automatic mute and display mode carry more, so they use solvane_SendCmd, kRows and a
 * builder that fills the JSON data. The worker handlers at the end unpack the message, from its
 * integer parameters or a copied body, and call the matching function. No state is kept between
 * calls, and the return value is the sender's, or CONFCTRL_ERR_PARAM when a request is missing or
 * too short.
 */
#include "solvane_conf_wide_ctrl.h"

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_convert.h"
#include "solvane_value_cmd.h"
#include "wss_opr_type.h"

namespace {

constexpr uint32_t T10 = CMD_TIMEOUT_DEFAULT;

// The row starts from CMD_DATA_CONF, so only the two members of this command are added and the
// record is not needed. Both values go out as unsigned numbers, not as JSON booleans: to_mute 1 is
// sent as 1, not as true.
uint32_t BuildMuteAll(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["isMute"] = Json::Value(static_cast<Json::UInt>(args->param1));
    (*data)["allowUnmuteByOneself"] = Json::Value(static_cast<Json::UInt>(args->param2));
    return 0;
}

// Lives on the stack of solvane_ProcSetAutoMute and reaches the builder through args->ctx, so the
// pointer must not be kept after the send returns.
struct AutoMuteCtx {
    uint32_t type;
    uint32_t value;
};

// The row starts from CMD_DATA_EMPTY, so the conference id and the token have to be written here.
// The strnlen bound keeps the read inside confToken even when the token fills the array without a
// terminator.
uint32_t BuildAutoMute(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // Indexed by the request's type, so the order is part of the contract with callers; a new key
    // belongs at the end.
    static const char *const kKeys[] = {"isAutoMute", "isHardTerminalAutoMute", "isInviteMobileAutoMute"};
    const auto *c = static_cast<const AutoMuteCtx *>(args->ctx);
    (*data)["conferenceID"] = record->confId;
    (*data)["confToken"] = std::string("Basic ") + std::string(record->confToken,
                                                               strnlen(record->confToken, sizeof(record->confToken)));
    // With three keys, type 1 and value 5 give "isHardTerminalAutoMute": true, while type 3 or
    // above adds no key and the builder still returns 0.
    if (c->type < sizeof(kKeys) / sizeof(kKeys[0])) {
        (*data)[kKeys[c->type]] = c->value != 0;
    }
    return 0;
}

/* The live stream and the display mode carry the conference id alone. */
uint32_t BuildConfIdOnly(const ConfBasic *record, const CmdArgs *, Json::Value *data)
{
    (*data)["conferenceID"] = record->confId;
    return 0;
}

/* ctx: the two display-mode values. */
uint32_t BuildDisplayMode(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // The order must match the array in solvane_BroadcastMultiPicture: v[0] is the image type,
    // sent as a number, and v[1] the switch mode, sent as the name looked up for it.
    const auto *v = static_cast<const uint32_t *>(args->ctx);
    (*data)["conferenceID"] = record->confId;
    (*data)["imageType"] = Json::Value(static_cast<Json::UInt>(v[0]));
    (*data)["switchMode"] = solvane_GetMultiPicTypeName(v[1]);
    return 0;
}

// These ids index kRows directly and nothing checks the match, so an id and its row have to be
// added or moved together. A row left out would be zero-filled without a compile error.
enum ConfWideRowId : uint32_t { ROW_MUTE_ALL = 0, ROW_AUTO_MUTE, ROW_DISPLAY_MODE, ROW_COUNT };

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = ConfWideRowId. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(MUTEALL), "ConfControl", WSS_OPR_MUTEALL, T10, 0, CMD_DATA_CONF, BuildMuteAll, 0},
    {WSS_OPR_WORD(SET_AUTO_MUTE), "ConfControl", WSS_OPR_SET_AUTO_MUTE, T10, 0, CMD_DATA_EMPTY, BuildAutoMute, 0},
    {WSS_OPR_WORD(DISPLAY_MODE), "ConfControl", WSS_OPR_DISPLAY_MODE, T10, 0, CMD_DATA_EMPTY, BuildDisplayMode, 0},
};

// Wire form of the rename value: any non-zero input becomes 1, so 7 is sent as 1 and 0 stays 0.
uint32_t OneIfSet(uint32_t v) { return v != 0 ? 1u : 0u; }

// Same rule as for ConfWideRowId: the position here selects the row in kValueRows, and V_COUNT
// must stay last because it sizes the table.
enum ConfWideValueId : uint32_t {
    V_LOCK = 0,
    V_ALLOW_UNMUTE,
    V_PAUSE,
    V_MMR_LIVE,
    V_AR_ASSIST,
    V_CAMERA_PERMISSION,
    V_ALLOW_OPEN_CAMERA,
    V_CHAT_PERMISSION,
    V_ALLOW_RENAME,
    V_COUNT
};

/* Columns: the frame's row; the participant of the data; value key, kind
 * and wire form; what the record keeps (see ValueCmd). Index =
 * ConfWideValueId. */
const ValueCmd kValueRows[V_COUNT] = {
    {{WSS_OPR_WORD(LOCKCONF), "ConfControl", WSS_OPR_LOCKCONF, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_NONE,
     "isLock", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(ALLOWUNMUTE), "ConfControl", WSS_OPR_ALLOWUNMUTE, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_NONE,
     "allowUnmuteByOneself", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(CONFERENCEPAUSE), "ConfControl", WSS_OPR_CONFERENCEPAUSE, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_SELF, "pause", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(MMRLIVE), "ConfControl", WSS_OPR_MMRLIVE, T10, 0, CMD_DATA_EMPTY, BuildConfIdOnly, 0}, VC_PID_NONE,
     "liveState", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(AR_ASSIST), "ConfControl", WSS_OPR_AR_ASSIST, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_SELF,
     "arAssistState", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(CAMERAPERMISSION), "ConfControl", WSS_OPR_CAMERAPERMISSION, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_NONE, "cameraPermission", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(ALLOWOPENCAMERA), "ConfControl", WSS_OPR_ALLOWOPENCAMERA, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_NONE, "allowOpenCamera", VC_KIND_UINT, nullptr, 0},
    {{WSS_OPR_WORD(FORBIDDENCHAT), "ConfControl", WSS_OPR_FORBIDDENCHAT, T10, 0, CMD_DATA_CONF, nullptr, 0},
     VC_PID_NONE, "chatPermission", VC_KIND_UINT, nullptr, VC_REC_PARAM1},
    {{WSS_OPR_WORD(ALLOWRENAME), "ConfControl", WSS_OPR_ALLOWRENAME, T10, 0, CMD_DATA_CONF, nullptr, 0}, VC_PID_NONE,
     "allowRename", VC_KIND_INT, OneIfSet, VC_REC_PARAM1},
};

}  // namespace

uint32_t solvane_LockConf(uint32_t handle, uint32_t isLock)
{
    return solvane_SendValueCmd(&kValueRows[V_LOCK], handle, isLock, nullptr);
}

// Both flags are copied into args, so req is not used once this returns. BuildMuteAll reads param1
// as the mute flag and param2 as the permission to unmute; swapping them would compile and send
// the wrong meaning.
uint32_t solvane_MuteConf(uint32_t handle, const CONFCTRL_S_MUTE_CONF_PARAM *req)
{
    if (req == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The empty braces zero every field, so those this command does not set, such as ctx, are null
    // or 0.
    CmdArgs args{};
    args.handle = handle;
    args.param1 = req->to_mute;
    args.param2 = req->allow_unmute;
    return solvane_SendCmd(&kRows[ROW_MUTE_ALL], &args);
}

uint32_t solvane_AllowUnmute(uint32_t handle, uint32_t allow)
{
    return solvane_SendValueCmd(&kValueRows[V_ALLOW_UNMUTE], handle, allow, nullptr);
}

// The row asks for VC_PID_SELF, so the data names a participant besides the value, as AR
// assistance does; the other value rows use VC_PID_NONE.
uint32_t solvane_PauseConf(uint32_t handle, uint32_t pause)
{
    return solvane_SendValueCmd(&kValueRows[V_PAUSE], handle, pause, nullptr);
}

// Type and value travel in ctx rather than in param1 and param2, because the type selects the JSON
// key and is not itself sent.
uint32_t solvane_ProcSetAutoMute(uint32_t handle, uint32_t type, uint32_t value)
{
    AutoMuteCtx ctx{type, value};
    CmdArgs args{};
    args.handle = handle;
    args.ctx = &ctx;
    return solvane_SendCmd(&kRows[ROW_AUTO_MUTE], &args);
}

// This row starts from empty data, so the conference id comes from BuildConfIdOnly and not from
// the frame's conference base.
uint32_t solvane_MmrLive(uint32_t handle, uint32_t liveState)
{
    return solvane_SendValueCmd(&kValueRows[V_MMR_LIVE], handle, liveState, nullptr);
}

uint32_t solvane_CmsStartArAssist(uint32_t handle, uint32_t state)
{
    CC_DBG("solvane_CmsStartArAssist in, arAssistType:%u", state);
    return solvane_SendValueCmd(&kValueRows[V_AR_ASSIST], handle, state, nullptr);
}

uint32_t solvane_SetCameraPermission(uint32_t handle, uint32_t permission)
{
    CC_INFO("uiHandle:%u", handle);
    return solvane_SendValueCmd(&kValueRows[V_CAMERA_PERMISSION], handle, permission, nullptr);
}

// Alone among the value rows, this one has 0 in its last column instead of VC_REC_PARAM1, so do
// not count on finding the value in the operation record.
uint32_t solvane_AllowAttendeeOpenCamera(uint32_t handle, uint32_t allow)
{
    CC_INFO("uiHandle:%d", static_cast<int>(handle));
    return solvane_SendValueCmd(&kValueRows[V_ALLOW_OPEN_CAMERA], handle, allow, nullptr);
}

uint32_t solvane_SetChatPermission(uint32_t handle, uint32_t permission)
{
    return solvane_SendValueCmd(&kValueRows[V_CHAT_PERMISSION], handle, permission, nullptr);
}

// The handle comes from the request itself. The row passes isAllow through OneIfSet and sends it
// as a signed integer.
uint32_t solvane_AllowAttendeeRename(const ConfCtrlAllowRenameBody *req)
{
    if (req == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    return solvane_SendValueCmd(&kValueRows[V_ALLOW_RENAME], req->handle, req->isAllow, nullptr);
}

uint32_t solvane_BroadcastMultiPicture(uint32_t handle, uint32_t imageType, uint32_t switchMode)
{
    // A local array is enough for ctx because it outlives the send call; BuildDisplayMode reads it
    // as a plain uint32_t pointer without a length.
    const uint32_t values[2] = {imageType, switchMode};
    CmdArgs args{};
    args.handle = handle;
    args.ctx = values;
    return solvane_SendCmd(&kRows[ROW_DISPLAY_MODE], &args);
}

// ---- worker handlers

uint32_t ProcMuteConf(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // A longer body is accepted and only its leading structure is read; a shorter one would make
    // the copy below run past its end.
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_MUTE_CONF_PARAM)) {
        return CONFCTRL_ERR_PARAM;
    }
    // Copied into a local instead of cast, so the body's alignment does not matter.
    CONFCTRL_S_MUTE_CONF_PARAM req;
    (void)memcpy(&req, body, sizeof(req));
    return solvane_MuteConf(p1, &req);
}

uint32_t ProcLockConf(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_LockConf(p1, p2); }

uint32_t ProcModifyUnmute(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_AllowUnmute(p1, p2); }

uint32_t ProcSetChatPermission(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetChatPermission(p1, p2);
}

uint32_t ProcPauseConf(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_PauseConf(p1, p2); }

uint32_t ProcSetCameraPermission(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetCameraPermission(p1, p2);
}

uint32_t ProcAllowAttendeeOpenCamera(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_AllowAttendeeOpenCamera(p1, p2);
}

// None of the integer parameters is used: the conference handle is a field of the body.
uint32_t ProcIsAllowRename(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(ConfCtrlAllowRenameBody)) {
        return CONFCTRL_ERR_PARAM;
    }
    ConfCtrlAllowRenameBody req;
    (void)memcpy(&req, body, sizeof(req));
    return solvane_AllowAttendeeRename(&req);
}

uint32_t ProcStartArAssist(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_CmsStartArAssist(p1, p2);
}

uint32_t ProcMmrLive(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_MmrLive(p1, p2); }

// All three parameters count here: handle, rule type, value.
uint32_t ProcSetAutoMute(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    return solvane_ProcSetAutoMute(p1, p2, p3);
}

// p2 is the image type and p3 the switch mode.
uint32_t ProcBroadcastMultiPicture(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    return solvane_BroadcastMultiPicture(p1, p2, p3);
}
