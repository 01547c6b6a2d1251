/*
 * Sends the digital-human and speech commands and turns the token answers into events. A worker
 * handler casts its message body to a request struct, the sender passes that pointer as CmdArgs
 * ctx, and the builder of the chosen row turns it into JSON. kRows serves commands tied to a
 * conference record, kAuxRows the two auxiliary links, which need none. Token replies run the
 * other way, from JSON into a heap struct that is posted and then wiped. The one value kept
 * between calls is showDigitalMan in the conference record.
 */
#include "solvane_pantomorph.h"

#include <cstring>
#include <memory>
#include <string>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "solvane_cmd_frame.h"
#include "solvane_convert.h"
#include "solvane_helper.h"
#include "solvane_reports.h"
#include "wss_opr_type.h"

namespace {

// A null name becomes "" because building a std::string from a null pointer is undefined; a code
// without a name is thus sent as an empty language.
std::string LanName(uint32_t code)
{
    const char *name = solvane_GetLanChannelName(code);
    return name != nullptr ? name : "";
}

// The conference and participant ids come from the record, so the caller cannot supply others; the
// project, robot and room ids come from the request.
uint32_t BuildRoomToken(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // ctx carries no type. The row and the struct must match, and it is the public sender that
    // pairs them; a wrong pairing would compile and read the wrong fields.
    const auto *room = static_cast<const CONFCTRL_S_PANTO_ROOM_INFO *>(args->ctx);
    Json::Value &d = *data;
    d["conferenceID"] = record->confId;
    d["participantID"] = record->participantId;
    d["pantoProjectId"] = SolvaneFieldText(room->projectId);
    d["pantoRobotId"] = SolvaneFieldText(room->pantoRobotId);
    d["pantoRoomId"] = SolvaneFieldText(room->pantoRoomId);
    return 0;
}

// Takes the same request struct as the room token but reads the voice asset and language from it
// instead of the robot and room ids.
uint32_t BuildTtsToken(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *room = static_cast<const CONFCTRL_S_PANTO_ROOM_INFO *>(args->ctx);
    Json::Value &d = *data;
    d["conferenceID"] = record->confId;
    d["participantID"] = record->participantId;
    d["pantoProjectId"] = SolvaneFieldText(room->projectId);
    d["ttsVoiceAssetId"] = SolvaneFieldText(room->ttsVoiceAssetId);
    d["language"] = LanName(room->language);
    return 0;
}

// The widest of the three conference builders: the struct behind ctx is the task-drive one, not
// the room info used by the token builders.
uint32_t BuildTaskDrive(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *job = static_cast<const CONFCTRL_S_PANTO_TASK_DRIVE *>(args->ctx);
    Json::Value &d = *data;
    d["conferenceID"] = record->confId;
    d["pantoProjectId"] = SolvaneFieldText(job->projectId);
    d["pantoRobotId"] = SolvaneFieldText(job->pantoRobotId);
    d["pantoRoomId"] = SolvaneFieldText(job->pantoRoomId);
    // Just 0 means "Drive"; any other number, 1 or 7 alike, is sent as "UnDrive".
    d["state"] = job->state == 0 ? "Drive" : "UnDrive";
    d["drivenAccount"] = SolvaneFieldText(job->drivenAccount);
    d["drivenRealNameAccount"] = SolvaneFieldText(job->drivenRealNameAccount);
    d["participantID"] = record->participantId;
    d["ttsVoiceAssetId"] = SolvaneFieldText(job->ttsVoiceAssetId);
    // Same pattern as the state: 0 selects "VirtualHuman" and any other value "TTS".
    d["driveType"] = job->driveType == 0 ? "VirtualHuman" : "TTS";
    d["language"] = LanName(job->language);
    return 0;
}

// Indexing creates pinfoMap when it is absent and sets this single key. The value is signed, so
// 0xFFFFFFFF goes out as -1.
uint32_t BuildShowDigitalMan(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["pinfoMap"]["ShowDigitalMan"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(args->param1)));
    return 0;
}

// Indexes kRows, so the order here and in the table must stay the same.
enum PantoRowId : uint32_t {
    ROW_ROOM_TOKEN = 0,
    ROW_TTS_TOKEN,
    ROW_TASK_DRIVE,
    ROW_SHOW_DIGITAL_MAN,
    ROW_COUNT,
};

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). The three "ConfControl" commands carry
 * no conference token and an operation record of their type alone; none of
 * the types has a result event. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(APPLY_PANTOMORPH_ROOM_TOKEN), "ConfControl", WSS_OPR_APPLY_PANTOMORPH_ROOM_TOKEN, CMD_TIMEOUT_DEFAULT,
     0, CMD_DATA_EMPTY, BuildRoomToken, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(APPLY_PANTOMORPH_TTS_TOKEN), "ConfControl", WSS_OPR_APPLY_PANTOMORPH_TTS_TOKEN, CMD_TIMEOUT_DEFAULT,
     0, CMD_DATA_EMPTY, BuildTtsToken, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(START_PANTO_MORPH_TASK_DRIVE), "ConfControl", WSS_OPR_START_PANTO_MORPH_TASK_DRIVE,
     CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildTaskDrive, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(PARTICIPANT_INFO_NOTIFY), "LocalNotify", WSS_OPR_PARTICIPANT_INFO_NOTIFY, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_CONF, BuildShowDigitalMan, 0},
};

/* The "ConfControl" senders report only a missing conference; what the send
 * did comes back as the answer (or its absence). */
uint32_t SendConfCommand(uint32_t rowId, uint32_t handle, const void *ctx)
{
    // Members not set here stay zero; in particular pid is null, and the builders take the
    // participant id from the record.
    CmdArgs args{};
    args.handle = handle;
    args.ctx = ctx;
    uint32_t ret = solvane_SendCmd(&kRows[rowId], &args);
    // Any other send error is folded into 0, so callers must not read 0 as proof that the command
    // left.
    return ret == CONFCTRL_ERR_NO_CONF ? ret : 0;
}

// The part common to both chat commands. It is returned by value, so BuildTextDrive can add its
// data object without touching anything shared.
Json::Value ChatPayload(const CONFCTRL_S_PANTO_CHAT_CMD *cmd)
{
    Json::Value payload(Json::objectValue);
    payload["job_id"] = SolvaneFieldText(cmd->job_id);
    payload["chat_id"] = SolvaneFieldText(cmd->chat_id);
    payload["command"] = SolvaneFieldText(cmd->command);
    payload["robot_id"] = SolvaneFieldText(cmd->robot_id);
    return payload;
}

// The request id is sent as given, with no sequence number, in contrast to the text pieces.
uint32_t BuildPingAlive(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *cmd = static_cast<const CONFCTRL_S_PANTO_CHAT_CMD *>(args->ctx);
    (*data)["payload"] = ChatPayload(cmd);
    (*data)["request_id"] = SolvaneFieldText(cmd->request_id);
    return 0;
}

// param1: 1 for the last piece of the text.
uint32_t BuildTextDrive(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // The pieces of one text share request_id, so seq is appended to tell their requests apart:
    // "abc" with seq 3 becomes "abc3". The plain seq is also sent inside data.
    const auto *cmd = static_cast<const CONFCTRL_S_PANTO_CHAT_CMD *>(args->ctx);
    Json::Value payload = ChatPayload(cmd);
    Json::Value d(Json::objectValue);
    d["text"] = SolvaneFieldText(cmd->text);
    d["seq"] = Json::Value(static_cast<Json::UInt>(cmd->seq));
    // Any non-zero param1 marks the last piece, and the comparison makes it a JSON boolean rather
    // than a number.
    d["is_last"] = args->param1 != 0;
    payload["data"] = d;
    (*data)["payload"] = payload;
    (*data)["request_id"] = SolvaneFieldText(cmd->request_id) + std::to_string(cmd->seq);
    return 0;
}

// Sends the text as a single job, so there is no sequence number or last-piece flag. Ids and text
// sit at the top level, and the voice settings in config are passed on without a range check.
uint32_t BuildTtsJob(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *job = static_cast<const CONFCTRL_S_TTS_JOB *>(args->ctx);
    Json::Value &root = *data;
    root["project_id"] = SolvaneFieldText(job->project_id);
    root["job_id"] = SolvaneFieldText(job->job_id);
    root["command"] = "START";
    root["text"] = SolvaneFieldText(job->text);
    Json::Value config(Json::objectValue);
    config["pitch"] = Json::Value(static_cast<Json::UInt>(job->pitch));
    config["speed"] = Json::Value(static_cast<Json::UInt>(job->speed));
    config["volume"] = Json::Value(static_cast<Json::UInt>(job->volume));
    config["sr"] = Json::Value(static_cast<Json::UInt>(job->sr));
    config["voice_asset_id"] = SolvaneFieldText(job->voice_asset_id);
    // This setting and the business type are fixed here; the request struct has no influence on
    // them.
    config["need_timestamp"] = false;
    config["business_type"] = "KV_DH_MEETING";
    root["config"] = config;
    return 0;
}

// Starts at 0 again like PantoRowId, and both senders take a plain uint32_t. Passing an id to the
// wrong sender compiles and picks another row: AUX_TTS_JOB and ROW_TASK_DRIVE are both 2.
enum AuxRowId : uint32_t {
    AUX_PING_ALIVE = 0,
    AUX_TEXT_DRIVE,
    AUX_TTS_JOB,
    AUX_ROW_COUNT,
};

/* The texts of the two auxiliary links: the builder's object is the whole
 * text. Only the keep-alive, which carries no text of the user, is logged. */
const CmdRow kAuxRows[AUX_ROW_COUNT] = {
    {nullptr, nullptr, 0, 0, 0, CMD_DATA_EMPTY, BuildPingAlive, CMD_F_PANTO_LINK | CMD_F_LOG_TEXT},
    {nullptr, nullptr, 0, 0, 0, CMD_DATA_EMPTY, BuildTextDrive, CMD_F_PANTO_LINK},
    {nullptr, nullptr, 0, 0, 0, CMD_DATA_EMPTY, BuildTtsJob, CMD_F_TTS_LINK},
};

// No handle is set, as these texts belong to no conference record. param1 is for the builder,
// while direct is handed to the send itself.
uint32_t SendAuxText(uint32_t rowId, const void *ctx, uint32_t param1, uint32_t direct)
{
    CmdArgs args{};
    args.ctx = ctx;
    args.param1 = param1;
    args.direct = direct;
    return solvane_SendCmd(&kAuxRows[rowId], &args);
}

/* Posts a token body; the copy on the heap is wiped whatever happens. */
template <typename T>
void PostTokenBody(uint32_t eventId, uint32_t result, std::unique_ptr<T> &body)
{
    (void)CONFCTRL_MSG_PostEvent(eventId, result, 0, 0, body.get(), sizeof(T));
    (void)memset_s(body.get(), sizeof(T), 0, sizeof(T));
}

}  // namespace

// room must not be null, because the builder reads it unchecked; the worker handler refuses a null
// body first. The token itself arrives later, through the reply handler and its event.
uint32_t solvane_GetPantomorphRoomToken(uint32_t handle, const CONFCTRL_S_PANTO_ROOM_INFO *room)
{
    return SendConfCommand(ROW_ROOM_TOKEN, handle, room);
}

uint32_t solvane_GetPantomorphTtsToken(uint32_t handle, const CONFCTRL_S_PANTO_ROOM_INFO *room)
{
    return SendConfCommand(ROW_TTS_TOKEN, handle, room);
}

// Needs a non-null job for the same reason. The state inside it decides between starting and
// ending the drive, so both go through this one function.
uint32_t solvane_StartPantomorphTaskDrive(uint32_t handle, const CONFCTRL_S_PANTO_TASK_DRIVE *job)
{
    return SendConfCommand(ROW_TASK_DRIVE, handle, job);
}

// Besides sending the flag, this updates the value that the own mute indication includes for
// interpretation type 1, so later indications agree with it.
uint32_t solvane_ShowDigitalMan(uint32_t handle, uint32_t show)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Kept first, as every own state: it holds also when the report is refused.
    record->showDigitalMan = static_cast<int32_t>(show);
    // The refusal comes after the store, so the caller gets an error while the record already
    // holds the new value.
    if (record->isLiveWebinarJoin != 0) {
        CC_ERR("3L audience can not send ParticipantInfoNotify");
        return REPORT_REFUSED;
    }
    CmdArgs args{};
    args.handle = handle;
    args.pid = record->participantId;
    args.param1 = show;
    // The send's code is returned unchanged, unlike the "ConfControl" senders, which hide most
    // failures.
    return solvane_SendCmd(&kRows[ROW_SHOW_DIGITAL_MAN], &args);
}

// The builder ignores param1, hence the 0, and a keep-alive does not ask for a direct send.
uint32_t solvane_PantomorphPingAlive(const CONFCTRL_S_PANTO_CHAT_CMD *cmd)
{
    return SendAuxText(AUX_PING_ALIVE, cmd, 0, 0);
}

// isLast travels as param1, because the chat struct passed as ctx is const and the flag is not
// read from it.
uint32_t solvane_PantomorphTextDrive(uint32_t isLast, const CONFCTRL_S_PANTO_CHAT_CMD *cmd, uint32_t direct)
{
    return SendAuxText(AUX_TEXT_DRIVE, cmd, isLast, direct);
}

uint32_t solvane_TTSTextDrive(const CONFCTRL_S_TTS_JOB *job, uint32_t direct)
{
    return SendAuxText(AUX_TTS_JOB, job, 0, direct);
}

// Posts one event whatever the outcome: a failing code is passed on, a success code without an
// object becomes a parse error, and otherwise the tokens are filled in. On failure the body is
// still a full struct, all zero.
void Solvane_OnRecvPantomorphRoomTokenResult(uint32_t code, const Json::Value &data)
{
    auto body = std::make_unique<CONFCTRL_S_PANTO_ROOM_TOKEN>();
    (void)memset_s(body.get(), sizeof(*body), 0, sizeof(*body));
    uint32_t result = code;
    // Has to precede the member reads. It also catches the null value that the reply wrapper
    // substitutes when a reply has no data.
    if (result == 0 && !data.isObject()) {
        result = CONFCTRL_ERR_JSON_PARSE;
    }
    if (result == 0) {
        // A token that does not fit is left empty rather than cut.
        (void)CopyJsonCStringValue(body->accessToken, sizeof(body->accessToken), GetJsonMember(data, "accessToken"));
        (void)CopyJsonCStringValue(body->refreshToken, sizeof(body->refreshToken),
                                   GetJsonMember(data, "refreshToken"));
    } else {
        CC_ERR("apply pantomorph room token failed: %u", result);
    }
    PostTokenBody(CONFCTRL_E_EVT_GET_PANTOMORPH_ROOMTOKEN, result, body);
}

// Same three outcomes as the room token, but with one token and its expiry time instead of an
// access and refresh pair.
void Solvane_OnRecvPantomorphTtsTokenResult(uint32_t code, const Json::Value &data)
{
    auto body = std::make_unique<CONFCTRL_S_PANTO_TTS_TOKEN>();
    (void)memset_s(body.get(), sizeof(*body), 0, sizeof(*body));
    uint32_t result = code;
    if (result == 0 && !data.isObject()) {
        result = CONFCTRL_ERR_JSON_PARSE;
    }
    if (result == 0) {
        uint32_t sec = CopyJsonCStringValue(body->accessToken, sizeof(body->accessToken),
                                            GetJsonMember(data, "accessToken"));
        // A failed copy is logged and no more: result stays 0 and the event is still posted, so
        // the receiver has to look at the token as well as the result.
        if (sec != 0) {
            CC_ERR("secure function return error. ulSecRet:%u", sec);
        }
        // A missing expiry is read as 0, and the 64-bit JSON number is narrowed to the 32 bits of
        // the field.
        body->expireTime = static_cast<uint32_t>(GetJsonInt64Value(GetJsonMember(data, "expireTime"), 0));
    } else {
        CC_ERR("apply pantomorph tts token failed: %u", result);
    }
    PostTokenBody(CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_TOKEN, result, body);
}

// Adapts the generic reply to the result function. The static null value gives the reference
// something to bind to when the reply has no data, which then ends as a parse error if the code
// was 0.
bool solvane_OnRecvPantomorphRoomTokenReply(const CtrlReply *r)
{
    static const Json::Value kNull;
    Solvane_OnRecvPantomorphRoomTokenResult(r->code, r->data != nullptr ? *r->data : kNull);
    return true;
}

// As for the room token: true is returned for failed replies too, since their failure is reported
// in the event.
bool solvane_OnRecvPantomorphTtsTokenReply(const CtrlReply *r)
{
    static const Json::Value kNull;
    Solvane_OnRecvPantomorphTtsTokenResult(r->code, r->data != nullptr ? *r->data : kNull);
    return true;
}

// ---- worker handlers

#define BODY_OR_REFUSE(body)                                                                                           \
    if ((body) == nullptr) {                                                                                           \
        CC_ERR("body is null");                                                                                        \
        return CONFCTRL_ERR_PARAM;                                                                                     \
    }

// p1 is the last-piece flag and p2 the direct flag; they stand on either side of the body in the
// call. The macro returns from this handler itself when the body is null.
uint32_t ProcPantomorphTextDrive(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_PantomorphTextDrive(p1, static_cast<const CONFCTRL_S_PANTO_CHAT_CMD *>(body), p2);
}

uint32_t ProcPantomorphPingAlive(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_PantomorphPingAlive(static_cast<const CONFCTRL_S_PANTO_CHAT_CMD *>(body));
}

// p1 is the conference handle. A null body gives a parameter error here, before any lookup of the
// conference.
uint32_t ProcGetPantomorphRoomToken(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_GetPantomorphRoomToken(p1, static_cast<const CONFCTRL_S_PANTO_ROOM_INFO *>(body));
}

uint32_t ProcStartPantomorphTaskDrive(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_StartPantomorphTaskDrive(p1, static_cast<const CONFCTRL_S_PANTO_TASK_DRIVE *>(body));
}

// The one handler here without a body: handle and flag both fit in the message parameters.
uint32_t ProcShowDigitalMan(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_ShowDigitalMan(p1, p2);
}

// The direct flag is p1 here, not p2 as for the text drive. A failed send is both returned and
// posted as a voice-data event, so whoever waits for the job's audio sees it end.
uint32_t ProcTtsTextDrive(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    const auto *job = static_cast<const CONFCTRL_S_TTS_JOB *>(body);
    const uint32_t ret = solvane_TTSTextDrive(job, p1);
    if (ret != 0) {
        // A job that never reached the link ends as its last piece, failed.
        CONFCTRL_S_TTS_VOICE_DATA voice{};
        voice.isEnd = 1;
        // The event's own parameters are all 0, so the failure shows just in this text: a return
        // of 7 is posted as "7".
        const std::string code = std::to_string(ret);
        const std::string jobId = SolvaneFieldText(job->job_id);
        // The || stops at the first failure: if the code does not fit, the job id is not copied.
        // The event is posted either way, with whatever was filled in.
        if (!SolvaneCopyField(voice.error_code, sizeof(voice.error_code), code.c_str()) ||
            !SolvaneCopyField(voice.job_id, sizeof(voice.job_id), jobId.c_str())) {
            CC_ERR("secure func return err:%d", 1);
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA, 0, 0, 0, &voice, sizeof(voice));
    }
    return ret;
}

// Expects the same body type as the room token handler; the two differ in the row they end up
// using.
uint32_t ProcGetPantomorphTtsToken(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_GetPantomorphTtsToken(p1, static_cast<const CONFCTRL_S_PANTO_ROOM_INFO *>(body));
}
