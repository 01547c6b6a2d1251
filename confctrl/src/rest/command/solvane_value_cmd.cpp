/*
 * Turns a ValueCmd row and one number into a call of the command frame. solvane_SendValueCmd looks
 * up the conference record, fills CmdArgs from the row's columns and hands AddValue to
 * solvane_SendCmd, which writes the value into the data. The two body helpers check raw worker
 * message bytes before a handler uses them as text or as a rename.
 */
#include "solvane_value_cmd.h"

#include <cstring>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "solvane_conf_basic.h"

namespace {

struct ValueCtx {
    const ValueCmd *cmd;
    uint32_t value;
};

uint32_t AddValue(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const ValueCtx *ctx = static_cast<const ValueCtx *>(args->ctx);
    const ValueCmd *cmd = ctx->cmd;
    if (cmd->key == nullptr || cmd->kind == VC_KIND_NONE) {
        return 0;
    }
    const uint32_t v = cmd->wire != nullptr ? cmd->wire(ctx->value) : ctx->value;
    switch (cmd->kind) {
        case VC_KIND_UINT:
            (*data)[cmd->key] = Json::Value(static_cast<Json::UInt>(v));
            break;
        // The bits are reread as signed, so 0xFFFFFFFF goes out as -1.
        case VC_KIND_INT:
            (*data)[cmd->key] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(v)));
            break;
        case VC_KIND_BOOL:
            (*data)[cmd->key] = Json::Value(v != 0);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

uint32_t solvane_SendValueCmd(const ValueCmd *cmd, uint32_t handle, uint32_t value, const char *pid)
{
    if (cmd == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = handle;
    // Lives on this stack frame, so args.ctx is valid only until this function returns.
    ValueCtx ctx{cmd, value};
    args.ctx = &ctx;
    args.extra = AddValue;
    if (cmd->pid == VC_PID_TARGET) {
        args.pid = pid;
    } else if (cmd->pid == VC_PID_SELF) {
        args.pid = record->participantId;
    }
    // Keeps the value as given, not its wire form: with a wire function that maps 2 to 0, the data
    // says 0 and param1 says 2.
    if ((cmd->rec & VC_REC_PARAM1) != 0) {
        args.param1 = value;
    }
    if ((cmd->rec & VC_REC_TEXT_PID) != 0) {
        args.text = pid;
    } else if ((cmd->rec & VC_REC_TEXT_SELF) != 0) {
        args.text = record->participantId;
    }
    return solvane_SendCmd(&cmd->row, &args);
}

const char *solvane_BodyPid(const void *body, uint32_t bodyLen)
{
    // The search stops at bodyLen, so unended text gives null; a single zero byte passes as an
    // empty id.
    if (body == nullptr || bodyLen == 0 || std::memchr(body, '\0', bodyLen) == nullptr) {
        return nullptr;
    }
    return static_cast<const char *>(body);
}

bool solvane_BodyRename(const void *body, uint32_t bodyLen, ConfCtrlRenameBody *out)
{
    if (body == nullptr || bodyLen < sizeof(ConfCtrlRenameBody)) {
        return false;
    }
    (void)std::memcpy(out, body, sizeof(*out));
    // The last byte is overwritten, so a text that fills its field loses one character but cannot
    // run past the field.
    out->participantID[sizeof(out->participantID) - 1] = '\0';
    out->name[sizeof(out->name) - 1] = '\0';
    return true;
}
