/*
 * Turns the chair's actions on a conference into commands for the server and reports the ones that
 * cannot go out. A worker handler copies or unpacks its message body, a solvane_ function fills
 * CmdArgs and picks a row of kRows, and the row's builder writes the JSON members from args->ctx.
 * The ctx pointers lead to stack variables or to the caller's record, so they hold only while the
 * send call runs. The end of the code goes the other way: it reads a finished transfer from JSON
 * and posts it as an event.
 */
#include "solvane_chair_ctrl.h"

#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_value_cmd.h"
#include "wss_opr_type.h"

namespace {

constexpr uint32_t T10 = CMD_TIMEOUT_DEFAULT;

// What BuildChair needs beyond the common arguments. It lives on the stack of
// solvane_ApplyChairman for one send; password is borrowed, not owned.
struct ChairCtx {
    uint32_t action;
    const char *password;
};

uint32_t BuildChair(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // kApply is indexed by ChairAction, so its order must follow that enum: request 1, release 0,
    // transfer 1, retrieve 2. An action of 4 or more sends 0, the same value as a release.
    const auto *c = static_cast<const ChairCtx *>(args->ctx);
    // Request and transfer both ask for the chair; they differ in the id.
    static const uint32_t kApply[] = {1, 0, 1, 2};
    (*data)["applyChair"] = Json::Value(static_cast<Json::UInt>(c->action < 4 ? kApply[c->action] : 0));
    // An empty password still writes the member; only null leaves it out.
    if (c->password != nullptr) {
        (*data)["chairmanPwd"] = c->password;
    }
    return 0;
}

/* ctx: the switch record (its id unchecked, as the chair names it). */
uint32_t BuildRoleSwitch(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *sw = static_cast<const CONFCTRL_S_SWITCH_ROLE_PARAM *>(args->ctx);
    (*data)["participantID"] = SolvaneFieldText(sw->participantID);
    (*data)["role"] = Json::Value(static_cast<Json::Int>(sw->role));
    return 0;
}

// ctx points to the role as a plain uint32_t. The value is nested one level down: role 1 gives
// "pinfoMap": {"ROLESWITCHOVER": 1}.
uint32_t BuildRoleAnswer(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    Json::Value map(Json::objectValue);
    map["ROLESWITCHOVER"] = Json::Value(static_cast<Json::UInt>(*static_cast<const uint32_t *>(args->ctx)));
    (*data)["pinfoMap"] = map;
    return 0;
}

/* ctx: the rename record. */
uint32_t BuildRename(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *r = static_cast<const ConfCtrlRenameBody *>(args->ctx);
    (*data)["newName"] = SolvaneFieldText(r->name);
    (*data)["renameType"] = Json::Value(static_cast<Json::Int>(r->flag));
    return 0;
}

// Row numbers of kRows. A new row needs its entry here, before ROW_COUNT, at the same position as
// in the table, or a command goes out with another one's builder.
enum ChairRowId : uint32_t { ROW_CHAIR = 0, ROW_ROLE_SWITCH, ROW_ROLE_ANSWER, ROW_RENAME, ROW_RENAME_ANY, ROW_COUNT };

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = ChairRowId. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(CHAIR), "ConfControl", WSS_OPR_CHAIR, T10, 0, CMD_DATA_CONF, BuildChair, 0},
    {WSS_OPR_WORD(ROLESWITCHOVER), "ConfControl", WSS_OPR_ROLESWITCHOVER, T10, 0, CMD_DATA_CONF, BuildRoleSwitch, 0},
    {WSS_OPR_WORD(PARTICIPANT_INFO_NOTIFY), "LocalNotify", WSS_OPR_PARTICIPANT_INFO_NOTIFY, T10, 0, CMD_DATA_CONF,
     BuildRoleAnswer, 0},
    {WSS_OPR_WORD(RENAME), "ConfControl", WSS_OPR_RENAME, T10, 0, CMD_DATA_CONF, BuildRename, 0},
    {WSS_OPR_WORD(RENAME), "ConfControl", WSS_OPR_RENAME, T10, 0, CMD_DATA_CONF_ANY, BuildRename, 0},
};

// A co-host change carries one value, so it has no builder of its own: the row's builder is null
// and solvane_SendValueCmd gets the member name and the number kind from this entry.
const ValueCmd kCoHost = {{WSS_OPR_WORD(CO_HOST), "ConfControl", WSS_OPR_CO_HOST, T10, 0, CMD_DATA_CONF, nullptr, 0},
                          VC_PID_TARGET, "isCohost", VC_KIND_UINT, nullptr, VC_REC_PARAM1 | VC_REC_TEXT_PID};

/* The rename result's selector: 1 in bits 8 and up picks the chair's event. */
constexpr uint32_t kChairRenameSelector = 0x100u;

// Looks up the conference and logs a miss. Callers turn null into CONFCTRL_ERR_NO_CONF before they
// build anything.
ConfBasic *Record(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
    }
    return record;
}

// Shared path of the four chair actions. A failure is posted under the action's own event id and
// also returned; on 0 nothing is posted here.
uint32_t ChairWithEvent(uint32_t eventId, uint32_t handle, uint32_t action, const char *password, const char *pid)
{
    uint32_t ret = solvane_ApplyChairman(handle, action, password, pid);
    if (ret != 0) {
        (void)CONFCTRL_MSG_PostEvent(eventId, handle, ret, 0, nullptr, 0);
    }
    return ret;
}

}  // namespace

// Sends one of the four chair actions through the same row; action selects the "applyChair" value
// and is also kept as param1, pid is also kept as text. Any send code other than the two tested
// below becomes 0, so 0 does not prove that the command left.
uint32_t solvane_ApplyChairman(uint32_t handle, uint32_t action, const char *password, const char *pid)
{
    ChairCtx ctx{action, password};
    CmdArgs args{};
    args.handle = handle;
    args.pid = pid;
    args.param1 = action;
    args.text = pid;
    args.ctx = &ctx;
    uint32_t ret = solvane_SendCmd(&kRows[ROW_CHAIR], &args);
    // Only a refused data object fails here; a failed send expires later.
    if (ret == CONFCTRL_ERR_NO_CONF || ret == CONFCTRL_ERR_PARTICIPANT) {
        return ret;
    }
    return 0;
}

uint32_t solvane_RequestChairman(uint32_t handle, const char *password, const char *pid)
{
    // A null password becomes "", so a chair request always has "chairmanPwd", while release,
    // transfer and retrieve pass null and never have it.
    return ChairWithEvent(CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT, handle, CHAIR_REQUEST, password != nullptr ? password : "",
                          pid);
}

uint32_t solvane_ReleaseChairman(uint32_t handle, const char *pid)
{
    return ChairWithEvent(CONFCTRL_E_EVT_REALSE_CHAIRMAN_RESULT, handle, CHAIR_RELEASE, nullptr, pid);
}

uint32_t solvane_TransChairman(uint32_t handle, const char *pid)
{
    return ChairWithEvent(CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_RESULT, handle, CHAIR_TRANSFER, nullptr, pid);
}

uint32_t solvane_RetrieveChairman(uint32_t handle, const char *pid)
{
    return ChairWithEvent(CONFCTRL_E_EVT_RETRIEVE_CHAIRMAN_RESULT, handle, CHAIR_RETRIEVE, nullptr, pid);
}

// On failure the event carries the wanted state and the attendee, so the receiver can tell which
// change was refused. A null pid is reported as an empty one, and an id that does not fit is only
// logged; the event still goes out.
uint32_t solvane_SetCoHost(uint32_t handle, uint32_t isCohost, const char *pid)
{
    uint32_t ret = solvane_SendValueCmd(&kCoHost, handle, isCohost, pid);
    if (ret != 0) {
        CONFCTRL_S_COHOST_RESULT body;
        (void)memset(&body, 0, sizeof(body));
        body.isCohost = isCohost;
        if (!SolvaneCopyField(body.participantId, sizeof(body.participantId), pid != nullptr ? pid : "")) {
            CC_ERR("secure func return err:%d", 1);
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SET_COHOST_RESULT, handle, ret, 0, &body, sizeof(body));
        (void)memset_s(&body, sizeof(body), 0, sizeof(body));
    }
    return ret;
}

// The role travels twice: as param1 with the command and, through ctx, in the JSON that
// BuildRoleSwitch writes.
uint32_t solvane_SwitchRoleByChairman(uint32_t handle, const CONFCTRL_S_SWITCH_ROLE_PARAM *sw)
{
    if (sw == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    if (Record(handle) == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // The record's id may fill its field with no end mark. The copy takes one byte less than the
    // field and leaves the last one zero, so args.text is an ended string.
    char pid[sizeof(sw->participantID)] = {0};
    (void)memcpy(pid, sw->participantID, sizeof(pid) - 1);
    CmdArgs args{};
    args.handle = handle;
    args.param1 = static_cast<uint32_t>(sw->role);
    args.text = pid;
    args.ctx = sw;
    return solvane_SendCmd(&kRows[ROW_ROLE_SWITCH], &args);
}

// Answers for the own attendee: the id comes from the conference record, not from the caller. The
// audience test stands before the send, so such a member gets 1 and no command is built.
uint32_t solvane_SwitchRoleResp(uint32_t handle, uint32_t role)
{
    const ConfBasic *record = Record(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    if (record->isLiveWebinarJoin != 0) {
        CC_ERR("3L audience can not send ParticipantInfoNotify");
        return 1;
    }
    CmdArgs args{};
    args.handle = handle;
    args.pid = record->participantId;
    args.ctx = &role;
    return solvane_SendCmd(&kRows[ROW_ROLE_ANSWER], &args);
}

uint32_t solvane_ChairManRename(const ConfCtrlRenameBody *rename)
{
    if (rename == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    if (Record(rename->handle) == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = rename->handle;
    args.pid = rename->participantID;
    // Puts the flag in the low 8 bits and the selector above them: flag 1 gives 0x101, flag 0
    // gives 0x100. The mask keeps a larger flag from changing the selector bits.
    args.param1 = (rename->flag & 0xFFu) | kChairRenameSelector;
    args.ctx = rename;
    // Flag 1 takes the row with the CMD_DATA_CONF_ANY base, any other flag the one with
    // CMD_DATA_CONF. Both share the builder, which sends the flag unmasked as "renameType".
    return solvane_SendCmd(&kRows[rename->flag == 1 ? ROW_RENAME_ANY : ROW_RENAME], &args);
}

// ---- worker handlers

uint32_t ProcRequestChairman(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(ConfCtrlRequestChairmanBody)) {
        return CONFCTRL_ERR_PARAM;
    }
    // Works on a copy so that both strings can be ended without writing to the message body, and
    // so that the password copy can be wiped once the request has been made.
    ConfCtrlRequestChairmanBody req;
    (void)memcpy(&req, body, sizeof(req));
    req.participantID[sizeof(req.participantID) - 1] = '\0';
    req.password[sizeof(req.password) - 1] = '\0';
    uint32_t ret = solvane_RequestChairman(p1, req.password, req.participantID);
    (void)memset_s(&req, sizeof(req), 0, sizeof(req));
    return ret;
}

uint32_t ProcReleaseChairman(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_ReleaseChairman(p1, pid);
}

uint32_t ProcTransferChairman(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_TransChairman(p1, pid);
}

uint32_t ProcRetrieveChairman(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_RetrieveChairman(p1, pid);
}

// The conference handle comes from the record in the body; the p1 to p3 values are not used.
uint32_t ProcChairmanRename(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    ConfCtrlRenameBody r;
    if (!solvane_BodyRename(body, bodyLen, &r)) {
        return CONFCTRL_ERR_PARAM;
    }
    return solvane_ChairManRename(&r);
}

uint32_t ProcSetCoHost(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    // Reduces p2 to 0 or 1, so a p2 of 5 is sent and reported as 1.
    return solvane_SetCoHost(p1, p2 != 0 ? 1u : 0u, pid);
}

uint32_t ProcSwitchRoleByChairman(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_SWITCH_ROLE_PARAM)) {
        return CONFCTRL_ERR_PARAM;
    }
    // Copied as it came; solvane_SwitchRoleByChairman makes the ended id itself.
    CONFCTRL_S_SWITCH_ROLE_PARAM sw;
    (void)memcpy(&sw, body, sizeof(sw));
    return solvane_SwitchRoleByChairman(p1, &sw);
}

// The record is zeroed before anything is read, so a map that is no object gives an empty record
// and true. False means that at least one copy failed, or that out is null.
bool ParseTransferChairReslut(const Json::Value &map, CONFCTRL_S_TRANSFER_CHAIR_RESULT *out)
{
    if (out == nullptr) {
        return false;
    }
    (void)memset_s(out, sizeof(*out), 0, sizeof(*out));
    if (!map.isObject()) {
        CC_ERR("invalid params");
        return true;
    }
    struct Field {
        const char *key;
        char *dst;
        size_t size;
    };
    // Pairs each JSON member with its field and the field's size, so one loop can copy all of
    // them. A new member needs only a line here.
    const Field fields[] = {
        {"oldChairName", out->oldChairName, sizeof(out->oldChairName)},
        {"oldChairAliasCN", out->oldChairAliasCN, sizeof(out->oldChairAliasCN)},
        {"oldChairAliasEN", out->oldChairAliasEN, sizeof(out->oldChairAliasEN)},
        {"oldChair", out->oldChair, sizeof(out->oldChair)},
        {"newChairName", out->newChairName, sizeof(out->newChairName)},
        {"newChairAliasCN", out->newChairAliasCN, sizeof(out->newChairAliasCN)},
        {"newChairAliasEN", out->newChairAliasEN, sizeof(out->newChairAliasEN)},
        {"newChair", out->newChair, sizeof(out->newChair)},
    };
    uint32_t errs = 0;
    // Does not stop at a failed copy: with two failures the other six fields are still filled,
    // errs is 2 and the result is false.
    for (const Field &f : fields) {
        errs += CopyJsonCStringValue(f.dst, static_cast<uint32_t>(f.size), GetJsonMember(map, f.key)) != 0 ? 1u : 0u;
    }
    if (errs != 0) {
        CC_ERR("secure function return error ret: %u", errs);
    }
    return errs == 0;
}

// Posts with handle 0, as the map is all it is given. The parse result is ignored on purpose of
// the flow: the event goes out even if some fields failed or the record is empty.
void solvane_PostTransferChairResult(const Json::Value &resultInfoMap)
{
    CONFCTRL_S_TRANSFER_CHAIR_RESULT result;
    (void)ParseTransferChairReslut(resultInfoMap, &result);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_NOTIFY, 0, 0, 0, &result, sizeof(result));
}
