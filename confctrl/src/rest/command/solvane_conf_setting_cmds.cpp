/*
 * Sends the commands that change a conference's settings: layout, duration, permissions, security
 * switches, assistant and recording. A worker handler unpacks its numeric parameters or text and
 * calls the matching solvane_ function, which turns the values into a short list of JSON keys.
 * Send puts that list into CmdArgs as ctx, and solvane_SendCmd uses the row of kRows, whose
 * builder copies the keys into the command. Most functions also pass the requested value as
 * param1, so it stays with the command apart from the JSON. Answers are not parsed here.
 */
#include "solvane_conf_setting_cmds.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "wss_opr_type.h"
#include "solvane_value_cmd.h"

namespace {

/* The command's own keys, in the order they are added. */
using Keys = std::vector<std::pair<const char *, Json::Value>>;

// ctx must point to a Keys list, which Send guarantees for the rows of this table. A key that is
// already in data is overwritten, and an empty list adds nothing.
uint32_t BuildKeys(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    for (const auto &kv : *static_cast<const Keys *>(args->ctx)) {
        (*data)[kv.first] = kv.second;
    }
    return 0;
}

/* "conferenceID" and the command's keys only: no token. */
uint32_t BuildConfIdKeys(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    (*data)["conferenceID"] = SolvaneFieldText(record->confId);
    return BuildKeys(record, args, data);
}

// The same bits give different JSON numbers: 0xFFFFFFFF is written as -1 by I32 and as 4294967295
// by U32. Pick the helper by the sign the key needs.
Json::Value I32(uint32_t v) { return Json::Value(static_cast<Json::Int>(static_cast<int32_t>(v))); }
Json::Value U32(uint32_t v) { return Json::Value(static_cast<Json::UInt>(v)); }
// Writes the integers 1 and 0, not JSON true and false.
Json::Value Flag(bool on) { return Json::Value(static_cast<Json::Int>(on ? 1 : 0)); }

// The order must match kRows. A swap still compiles but sends another command, or, between two
// SECCONTROL rows, files the request under the wrong operation type.
enum RowId : uint32_t {
    ROW_MUSIC_MODE = 0,
    ROW_AUDIENCE_LAYOUT,
    ROW_DURATION,
    ROW_LABEL_PERMISSION,
    ROW_CONF_LABEL_PERMISSION,
    ROW_WATER_MARK,
    ROW_SCREEN_SHOTS,
    ROW_GUARD_AUDIO,
    ROW_GUARD_VIDEO,
    ROW_CUSTOM_INFO,
    ROW_MULTI_SHARE,
    ROW_QA_MODE,
    ROW_INVITE_ASSISTANT,
    ROW_OPERATE_ASSISTANT,
    ROW_RECORD,
    ROW_MMR_RECORD,
    ROW_AI_RECORD,
    ROW_CLIENT_REC_MODE,
    ROW_COUNT,
};

// Used by all rows but "MULTISHARE", which is flagged CMD_F_NO_OPR and has 0 for both operation
// type and time-out.
constexpr uint32_t T = CMD_TIMEOUT_DEFAULT;
/* The word of the four security switches, none an operation type's own. */
constexpr char kSecControl[] = "SECCONTROL";

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = RowId. The four SECCONTROL
 * rows share the word; the server tells them apart by their keys. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(EXTENDEDFIELD), "ConfControl", WSS_OPR_EXTENDEDFIELD, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {WSS_OPR_WORD(SWITCHAUDIENCEVIDEOLAYOUT), "ConfControl", WSS_OPR_SWITCHAUDIENCEVIDEOLAYOUT, T, 0, CMD_DATA_CONF,
     BuildKeys, 0},
    {WSS_OPR_WORD(DURATIONCONF), "ConfControl", WSS_OPR_DURATIONCONF, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {WSS_OPR_WORD(LABELPERMISSION), "ConfControl", WSS_OPR_LABELPERMISSION, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {WSS_OPR_WORD(CONFLABELPERMISSION), "ConfControl", WSS_OPR_CONFLABELPERMISSION, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {kSecControl, "ConfControl", WSS_OPR_SET_WATER_MARK_ENABLE, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {kSecControl, "ConfControl", WSS_OPR_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {kSecControl, "ConfControl", WSS_OPR_SET_DATA_GUARD_AUDIO_ENABLE, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {kSecControl, "ConfControl", WSS_OPR_SET_DATA_GUARD_VIDEO_ENABLE, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {"UpdateCustomParams", "ConfControl", WSS_OPR_SET_CUSTOM_INFO, T, 0, CMD_DATA_EMPTY, BuildConfIdKeys, 0},
    {"MULTISHARE", "ConfControl", 0, 0, 0, CMD_DATA_CONF, BuildKeys, CMD_F_NO_OPR},
    {"QUESTION_ANSWER_MODE", "ConfControl", WSS_OPR_SET_QA_MODE, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {"ADD_INTELLIGENT_ASSISTANT", "ConfControl", WSS_OPR_INVITE_INTELLIGENT_ASSISTANT, T, 0, CMD_DATA_CONF, BuildKeys,
     0},
    {"TERMINAL_SPEECH_RECOGNITION", "ConfControl", WSS_OPR_OPERATE_INTELLIGENT_ASSISTANT, T, 0, CMD_DATA_CONF,
     BuildKeys, 0},
    {WSS_OPR_WORD(RECORD), "ConfControl", WSS_OPR_RECORD, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {WSS_OPR_WORD(MMRRECORD), "ConfControl", WSS_OPR_MMRRECORD, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {WSS_OPR_WORD(AIRECORD), "ConfControl", WSS_OPR_AIRECORD, T, 0, CMD_DATA_CONF, BuildKeys, 0},
    {WSS_OPR_WORD(CLIENTRECMODE), "ConfControl", WSS_OPR_CLIENTRECMODE, T, 0, CMD_DATA_CONF, BuildKeys, 0},
};

/* One send of a row. withOwnId: the own participant id joins the common
 * fields (left out while it is empty). */
uint32_t Send(RowId row, uint32_t handle, const Keys &keys, uint32_t param1 = 0, uint32_t param2 = 0,
              bool withOwnId = false)
{
    // keys is usually a temporary built in the caller's argument list. It lives until Send
    // returns, so the builder has to run inside solvane_SendCmd and must not keep the pointer.
    CmdArgs args{};
    args.handle = handle;
    args.param1 = param1;
    args.param2 = param2;
    args.ctx = &keys;
    // The record is looked up only when its participant id is needed. In the other case a missing
    // conference is left for solvane_SendCmd to find.
    if (withOwnId) {
        const ConfBasic *record = solvane_GetConfBasicByHandle(handle);
        if (record == nullptr) {
            CC_ERR("get conf basic failed handle:%u", handle);
            return CONFCTRL_ERR_NO_CONF;
        }
        args.pid = record->participantId;
    }
    return solvane_SendCmd(&kRows[row], &args);
}

/* The assistant and question-mode commands report a missing conference at
 * once. */
uint32_t SendOrPost(RowId row, uint32_t eventId, uint32_t handle, const Keys &keys, uint32_t param1)
{
    // Only CONFCTRL_ERR_NO_CONF posts the event, with the handle first and the code second. Other
    // errors reach the caller through the return value alone.
    uint32_t ret = Send(row, handle, keys, param1);
    if (ret == CONFCTRL_ERR_NO_CONF) {
        (void)CONFCTRL_MSG_PostEvent(eventId, handle, ret, 0, nullptr, 0);
    }
    return ret;
}

}  // namespace

// The setting is packed as name and value into one string, so enable 1 is sent as
// "enableMusicMode:1". The number is not reduced to 0 or 1.
uint32_t solvane_EnableMusicMode(uint32_t handle, uint32_t enable)
{
    return Send(ROW_MUSIC_MODE, handle, {{"extendedField", "enableMusicMode:" + std::to_string(enable)}}, enable, 0,
                true);
}

uint32_t solvane_SetAudienceVideoLayout(uint32_t handle, uint32_t viewMode)
{
    // Only 2 selects the gallery; 0, 1 and unknown values fall back to the speaker layout, while
    // param1 keeps the mode as it was requested.
    const char *layout = viewMode == 2 ? "galleryVideoLayout" : "speakerVideoLayout";
    return Send(ROW_AUDIENCE_LAYOUT, handle, {{"audienceVideoLayout", layout}}, viewMode);
}

// "auto" is written signed and "duration" unsigned. This is the one command here that fills param2
// as well, and like the music mode it adds the own participant id.
uint32_t solvane_SetExtendConfDuration(uint32_t handle, uint32_t type, uint32_t duration)
{
    return Send(ROW_DURATION, handle, {{"auto", I32(type)}, {"duration", U32(duration)}}, type, duration, true);
}

uint32_t solvane_SetLabelPermission(uint32_t handle, uint32_t permission, uint32_t isConfLevel)
{
    // Any value other than 0 means conference level. The two levels differ in command word, key
    // and operation type, not just in a flag.
    if (isConfLevel != 0) {
        return Send(ROW_CONF_LABEL_PERMISSION, handle, {{"confLabelPermission", I32(permission)}}, permission);
    }
    return Send(ROW_LABEL_PERMISSION, handle, {{"labelPermission", I32(permission)}}, permission);
}

// One state is spread over two keys: 0 gives watermark 0 and hungupNotSupported 0, 1 gives 1 and
// 0, 2 gives 1 and 1. A higher state such as 3 is sent like 1, but param1 still holds 3.
uint32_t solvane_SetWaterMarkEnableState(uint32_t handle, uint32_t state)
{
    return Send(ROW_WATER_MARK, handle, {{"watermark", Flag(state != 0)}, {"hungupNotSupported", Flag(state == 2)}},
                state);
}

// Uses the same encoding of state as the watermark. As the command word is shared too, the key
// "forbiddenScreenShots" is what tells the server which switch is meant.
uint32_t solvane_SetForbiddenScreenShotsState(uint32_t handle, uint32_t state)
{
    return Send(ROW_SCREEN_SHOTS, handle,
                {{"forbiddenScreenShots", Flag(state != 0)}, {"hungupNotSupported", Flag(state == 2)}}, state);
}

uint32_t solvane_SetDataGuardAudioEnable(uint32_t handle, uint32_t enable)
{
    // The key is reduced to 0 or 1 but param1 is not: enable 5 sends 1 and keeps 5.
    return Send(ROW_GUARD_AUDIO, handle, {{"enableDataGuardAudio", Flag(enable != 0)}}, enable);
}

// Has its own row although the word equals that of the audio switch, because the operation type
// must tell the two requests apart.
uint32_t solvane_SetDataGuardVideoEnable(uint32_t handle, uint32_t enable)
{
    return Send(ROW_GUARD_VIDEO, handle, {{"enableDataGuardVideo", Flag(enable != 0)}}, enable);
}

uint32_t solvane_SetCustomInfo(uint32_t handle, const char *text)
{
    // A null text is sent as an empty string, so the key is present in either case. This row uses
    // BuildConfIdKeys, and no param1 is passed.
    return Send(ROW_CUSTOM_INFO, handle, {{"openCustomPara", text != nullptr ? text : ""}});
}

// No param1 is passed, as the row names no operation type to file the request under.
uint32_t solvane_SetMultiShareType(uint32_t handle, uint32_t type)
{
    return Send(ROW_MULTI_SHARE, handle, {{"multiShareType", I32(type)}});
}

uint32_t solvane_SetQAMode(uint32_t handle, uint32_t mode)
{
    // Mode 0 is "SINGLE" and every other value is "MULTIPLE"; param1 keeps the number.
    return SendOrPost(ROW_QA_MODE, CONFCTRL_E_EVT_SET_QA_MODE_RESULT, handle,
                      {{"mode", mode == 0 ? "SINGLE" : "MULTIPLE"}}, mode);
}

uint32_t solvane_InviteIntelligentAssistant(uint32_t handle)
{
    // The empty list is intended: the command word and the common conference fields say it all.
    return SendOrPost(ROW_INVITE_ASSISTANT, CONFCTRL_E_EVT_INVITE_INTELLIGENT_ASSISTANT_RESULT, handle, {}, 0);
}

uint32_t solvane_OperateIntelligentAssistant(uint32_t handle, uint32_t operation)
{
    // 1 interrupts and 2 puts to sleep; any other value, 0 included, is sent as "WAKEUP".
    const char *word = operation == 1 ? "INTERRUPT" : operation == 2 ? "SLEEP" : "WAKEUP";
    return SendOrPost(ROW_OPERATE_ASSISTANT, CONFCTRL_E_EVT_OPERATE_INTELLIGENT_ASSISTANT_RESULT, handle,
                      {{"type", word}}, operation);
}

uint32_t solvane_SetVideoRecord(uint32_t handle, uint32_t switchType)
{
    // The switch value goes out unchanged as an unsigned number, not reduced to 0 or 1 as the
    // security switches are.
    return Send(ROW_RECORD, handle, {{"isRecord", U32(switchType)}}, switchType);
}

// openSummary reaches the server only as a key. Just the switch type is kept with the command, as
// param1.
uint32_t solvane_SetRtcVideoRecord(uint32_t handle, uint32_t switchType, uint32_t openSummary)
{
    CC_INFO("solvane_SetRtcVideoRecord in ulSwitchType is :%d", static_cast<int>(switchType));
    return Send(ROW_MMR_RECORD, handle, {{"recordType", U32(switchType)}, {"openSummary", U32(openSummary)}},
                switchType);
}

// Uses the same key "isRecord" as the video recording; the command word decides which recording is
// switched.
uint32_t solvane_SetAIConfRecord(uint32_t handle, uint32_t switchType)
{
    return Send(ROW_AI_RECORD, handle, {{"isRecord", U32(switchType)}}, switchType);
}

uint32_t solvane_SetClientRecordModeImpl(uint32_t handle, uint32_t mode)
{
    return Send(ROW_CLIENT_REC_MODE, handle, {{"clientRecMode", U32(mode)}}, mode);
}

// ---- worker handlers

uint32_t ProcSetMusicMode(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_EnableMusicMode(p1, p2); }

uint32_t ProcSetAudienceVideoLayout(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetAudienceVideoLayout(p1, p2);
}

uint32_t ProcExtendConfDuration(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    return solvane_SetExtendConfDuration(p1, p2, p3);
}

// p3 chooses between the conference-level command and the ordinary one.
uint32_t ProcSetAnnotationPermission(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    return solvane_SetLabelPermission(p1, p2, p3);
}

uint32_t ProcSetWaterMarkEnable(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetWaterMarkEnableState(p1, p2);
}

uint32_t ProcSetForbiddenScreenShotsEnable(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetForbiddenScreenShotsState(p1, p2);
}

uint32_t ProcSetDataGuardAudioEnable(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetDataGuardAudioEnable(p1, p2);
}

uint32_t ProcSetDataGuardVideoEnable(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetDataGuardVideoEnable(p1, p2);
}

uint32_t ProcSetCustomInfo(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // The macro declares info, so it has to come before the call that uses it.
    TEXT_OR_FAIL(info, body, bodyLen);
    return solvane_SetCustomInfo(p1, info);
}

uint32_t ProcSetMultiShareType(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetMultiShareType(p1, p2);
}

uint32_t ProcSetQAMode(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_SetQAMode(p1, p2); }

// Only the handle is used; the other parameters and the body are ignored.
uint32_t ProcInviteIntelligentAssistant(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_InviteIntelligentAssistant(p1);
}

uint32_t ProcOperateIntelligentAssistant(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_OperateIntelligentAssistant(p1, p2);
}

uint32_t ProcSetVideoRecord(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_SetVideoRecord(p1, p2); }

uint32_t ProcSetRtcVideoRecord(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    CC_INFO("ProcSetRtcVideoRecord in");
    return solvane_SetRtcVideoRecord(p1, p2, p3);
}

uint32_t ProcSetAIConfRecord(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_SetAIConfRecord(p1, p2); }

uint32_t ProcSetClientRecordMode(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetClientRecordModeImpl(p1, p2);
}
