/*
 * Sends the breakout-conference commands: create, start, adjust, add, modify, delete, help, move
 * and settings. A worker handler passes the record or text from the message body to a public
 * function, which checks it and calls Send with a row of kRows; the row's builder then fills the
 * JSON data from that same record. The record is borrowed all the way down, so it must stay valid
 * until solvane_SendCmd returns. Some commands name the conference by the id the caller gave,
 * others by the id in the conference record found for the handle, and the builders decide which.
 */
#include "solvane_breakout.h"

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "wss_opr_type.h"
#include "solvane_value_cmd.h"

namespace {

// The data base already holds a conference id. Assigning the key again replaces it with the one in
// the caller's record.
uint32_t BuildCreate(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // ctx has no type, so this cast must match what solvane_CreateBreakoutConf passes with
    // ROW_CREATE. The same pairing holds for each builder below and its sender. Null is refused
    // there, not here.
    const auto *p = static_cast<const CONFCTRL_S_CREATE_BC_PARAM *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(p->conferenceID);
    (*data)["createType"] = Json::Value(static_cast<Json::UInt>(p->createType));
    (*data)["number"] = Json::Value(static_cast<Json::UInt>(p->number));
    (*data)["defaultBreakoutName"] = SolvaneEndedFieldText(p->defaultBreakoutName);
    return 0;
}

/* ctx: the conference id the caller named, sent even when it is not ours. */
uint32_t BuildStart(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["conferenceID"] = static_cast<const char *>(args->ctx);
    (*data)["breakoutType"] = Json::Value(static_cast<Json::UInt>(args->param1));
    return 0;
}

// Takes the conference id from the record found for the handle, since this request is about
// attendees of the own conference. Only the list comes from the caller.
uint32_t BuildAdjust(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *p = static_cast<const CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    Json::Value list(Json::arrayValue);
    // A null items pointer ends the loop at once whatever count says. The key is then still
    // written, as an empty array.
    for (uint32_t i = 0; p->items != nullptr && i < p->count; ++i) {
        Json::Value item(Json::objectValue);
        item["callNumber"] = SolvaneEndedFieldText(p->items[i].callNumber);
        item["userAgent"] = SolvaneEndedFieldText(p->items[i].userAgent);
        item["targetBC"] = SolvaneEndedFieldText(p->items[i].targetBC);
        list.append(item);
    }
    (*data)["adjustBCAttendeeInfos"] = list;
    return 0;
}

// Like create, modify and delete, this names the conference by the caller's id and does not use
// the record.
uint32_t BuildAdd(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *p = static_cast<const CONFCTRL_S_ADD_SUB_BC_PARAM *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(p->conferenceID);
    (*data)["breakoutName"] = SolvaneEndedFieldText(p->breakoutName);
    return 0;
}

uint32_t BuildModify(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *p = static_cast<const CONFCTRL_S_MODIFY_SUB_BC_PARAM *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(p->conferenceID);
    (*data)["breakoutID"] = SolvaneEndedFieldText(p->breakoutID);
    (*data)["breakoutName"] = SolvaneEndedFieldText(p->breakoutName);
    return 0;
}

uint32_t BuildDelete(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // The breakout is named by its id alone; no name is sent for a deletion.
    const auto *p = static_cast<const CONFCTRL_S_DELETE_SUB_BC_PARAM *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(p->conferenceID);
    (*data)["breakoutID"] = SolvaneEndedFieldText(p->breakoutID);
    return 0;
}

/* The help commands name the asker by the own id, also while it is empty. */
uint32_t BuildAskHelp(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // Two sources meet here: helpType and askFrom come from the caller, while the conference id
    // and the participant id come from the conference record.
    const auto *p = static_cast<const CONFCTRL_S_ASK_HELP_INFO *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    (*data)["helpType"] = Json::Value(static_cast<Json::UInt>(p->helpType));
    (*data)["askFrom"] = SolvaneEndedFieldText(p->askFrom);
    (*data)["participantID"] = SolvaneEndedFieldText(record->participantId);
    return 0;
}

uint32_t BuildAnswerHelp(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // The caller's target is sent under the key "answerTo". solvane_AnswerHelp passes the same
    // value as the text of the command.
    const auto *p = static_cast<const CONFCTRL_S_ANSWER_HELP_INFO *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    (*data)["helpType"] = Json::Value(static_cast<Json::UInt>(p->helpType));
    (*data)["answerTo"] = SolvaneEndedFieldText(p->target);
    return 0;
}

uint32_t BuildMove(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // The attendee to move comes from the caller as callNumber and userAgent, while participantID
    // is the own id from the record. The two need not be the same person.
    const auto *p = static_cast<const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *>(args->ctx);
    Json::Value &d = *data;
    d["conferenceID"] = SolvaneEndedFieldText(record->confId);
    d["participantID"] = SolvaneEndedFieldText(record->participantId);
    d["callNumber"] = SolvaneEndedFieldText(p->callNumber);
    d["userAgent"] = SolvaneEndedFieldText(p->userAgent);
    d["forceMove"] = Json::Value(static_cast<Json::UInt>(p->forceMove));
    d["moveTo"] = SolvaneEndedFieldText(p->moveTo);
    d["moveToBCName"] = SolvaneEndedFieldText(p->moveToBCName);
    d["operator"] = SolvaneEndedFieldText(p->operatorName);
    return 0;
}

/* The rules name the conference by the id of its basic information; until
 * that information arrives, by the record's own id rather than by none. */
uint32_t BuildSetting(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *p = static_cast<const CONFCTRL_S_BC_PURE_SETTING_INFO *>(args->ctx);
    // Sends the switches as signed numbers, so a stored 0xFFFFFFFF appears as -1 and not as
    // 4294967295. The duration and the countdown seconds stay unsigned.
    auto i32 = [](uint32_t v) { return Json::Value(static_cast<Json::Int>(static_cast<int32_t>(v))); };
    // The settings form an object of their own under "breakoutSettingInfo", and only the
    // conference id stands beside it.
    Json::Value s(Json::objectValue);
    s["freeAccess"] = i32(p->freeAccess);
    s["allowReturn"] = i32(p->allowReturn);
    s["forceMove"] = i32(p->forceMove);
    s["autoStop"] = i32(p->autoStop);
    s["duration"] = Json::Value(static_cast<Json::UInt>(p->duration));
    s["stopConfirm"] = i32(p->stopConfirm);
    s["stopCountdown"] = i32(p->stopCountdown);
    s["countdownSeconds"] = Json::Value(static_cast<Json::UInt>(p->countdownSeconds));
    s["setBy"] = SolvaneEndedFieldText(p->setBy);
    (*data)["conferenceID"] =
        record->status.confID[0] != '\0' ? SolvaneEndedFieldText(record->status.confID) : SolvaneEndedFieldText(record->confId);
    (*data)["breakoutSettingInfo"] = s;
    return 0;
}

// Each id is the index of its row in kRows, so a new command needs an id and a row at the same
// position. ROW_COUNT sizes the table: a forgotten row would leave a zero-filled one at the end.
enum BreakoutRowId : uint32_t {
    ROW_CREATE = 0,
    ROW_START,
    ROW_ADJUST,
    ROW_ADD,
    ROW_MODIFY,
    ROW_DELETE,
    ROW_ASK_HELP,
    ROW_ANSWER_HELP,
    ROW_MOVE,
    ROW_SETTING,
    ROW_COUNT,
};

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = BreakoutRowId. The data starts
 * with the conference id and token only: no row passes a participant id to
 * the frame. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(CREATE_BREAKOUT), "ConfControl", WSS_OPR_CREATE_BREAKOUT, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildCreate, 0},
    {WSS_OPR_WORD(START_BREAKOUT), "ConfControl", WSS_OPR_START_BREAKOUT, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildStart, 0},
    {WSS_OPR_WORD(ADJUST_BC_ATTENDEE), "ConfControl", WSS_OPR_ADJUST_BC_ATTENDEE, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildAdjust, 0},
    {WSS_OPR_WORD(ADD_BC), "ConfControl", WSS_OPR_ADD_BC, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF, BuildAdd, 0},
    {WSS_OPR_WORD(MOD_BC), "ConfControl", WSS_OPR_MOD_BC, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF, BuildModify, 0},
    {WSS_OPR_WORD(DEL_BC), "ConfControl", WSS_OPR_DEL_BC, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF, BuildDelete, 0},
    {WSS_OPR_WORD(ASK_HELP), "ConfControl", WSS_OPR_ASK_HELP, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF, BuildAskHelp, 0},
    {WSS_OPR_WORD(ANSWER_HELP), "ConfControl", WSS_OPR_ANSWER_HELP, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildAnswerHelp, 0},
    {WSS_OPR_WORD(MOVE_BC_ATTENDEE), "ConfControl", WSS_OPR_MOVE_BC_ATTENDEE, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildMove, 0},
    {WSS_OPR_WORD(BREAKOUT_SETTING), "ConfControl", WSS_OPR_BREAKOUT_SETTING, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildSetting, 0},
};

// Common way out of this group. param1 and text accompany the command in CmdArgs; among the
// builders only BuildStart puts param1 into the data, and none reads text. pid stays null from the
// zeroed CmdArgs. rowId must be below ROW_COUNT, as it is not checked.
uint32_t Send(uint32_t rowId, uint32_t handle, const void *ctx, uint32_t param1 = 0, const char *text = nullptr)
{
    CmdArgs args{};
    args.handle = handle;
    args.ctx = ctx;
    args.param1 = param1;
    args.text = text;
    return solvane_SendCmd(&kRows[rowId], &args);
}

/* The help commands look the record up again for their own log line. */
bool HelpRecordKnown(uint32_t handle)
{
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return false;
    }
    return true;
}

}  // namespace

uint32_t solvane_CreateBreakoutConf(uint32_t handle, const CONFCTRL_S_CREATE_BC_PARAM *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // createType goes along as param1 although BuildCreate also writes it into the data from the
    // record.
    return Send(ROW_CREATE, handle, param, param->createType);
}

uint32_t solvane_ControlBreakoutConf(uint32_t handle, uint32_t breakoutType, const char *conferenceId)
{
    if (conferenceId == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The id string itself is the ctx here, not a record, and BuildStart reads it as such. It is
    // not compared with the conference behind the handle.
    return Send(ROW_START, handle, conferenceId, breakoutType);
}

uint32_t solvane_AdjustBreakoutConfAttendees(uint32_t handle, const CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("param is nullptr");
        return CONFCTRL_ERR_PARAM;
    }
    // BuildAdjust reads the conference id from this record, so an unknown handle is answered here
    // with CONFCTRL_ERR_NO_CONF.
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    return Send(ROW_ADJUST, handle, param);
}

uint32_t solvane_AddBreakoutSubConf(uint32_t handle, const CONFCTRL_S_ADD_SUB_BC_PARAM *param)
{
    // No lookup is made before the send, here or in the modify and delete functions, because their
    // data takes the conference id from param. A handle without a record is left to
    // solvane_SendCmd.
    return param != nullptr ? Send(ROW_ADD, handle, param) : CONFCTRL_ERR_PARAM;
}

uint32_t solvane_ModifyBreakoutSubConf(uint32_t handle, const CONFCTRL_S_MODIFY_SUB_BC_PARAM *param)
{
    return param != nullptr ? Send(ROW_MODIFY, handle, param) : CONFCTRL_ERR_PARAM;
}

uint32_t solvane_DeleteBreakoutSubConf(uint32_t handle, const CONFCTRL_S_DELETE_SUB_BC_PARAM *param)
{
    return param != nullptr ? Send(ROW_DELETE, handle, param) : CONFCTRL_ERR_PARAM;
}

uint32_t solvane_AskHelp(uint32_t handle, const CONFCTRL_S_ASK_HELP_INFO *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The null test on param comes first, so a call that is wrong in both ways gets
    // CONFCTRL_ERR_PARAM.
    if (!HelpRecordKnown(handle)) {
        return CONFCTRL_ERR_NO_CONF;
    }
    CC_INFO("askFrom: %s", SolvaneEndedFieldText(param->askFrom).c_str());
    // The temporary string behind c_str() lives until the end of this statement. That covers the
    // call to Send but nothing that would use the text pointer later.
    return Send(ROW_ASK_HELP, handle, param, param->helpType, SolvaneEndedFieldText(param->callNumber).c_str());
}

uint32_t solvane_AnswerHelp(uint32_t handle, const CONFCTRL_S_ANSWER_HELP_INFO *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    if (!HelpRecordKnown(handle)) {
        return CONFCTRL_ERR_NO_CONF;
    }
    CC_INFO("answerTo: %s", SolvaneEndedFieldText(param->target).c_str());
    // target appears twice in the command: as text here and as "answerTo" in the data, which
    // BuildAnswerHelp takes from param.
    return Send(ROW_ANSWER_HELP, handle, param, param->helpType, SolvaneEndedFieldText(param->target).c_str());
}

uint32_t solvane_MoveBreakoutConfAttendee(uint32_t handle, const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // Held in a named string because it is used twice: the log gets it through FilterWord, while
    // the command gets it unfiltered as its text.
    const std::string number = SolvaneEndedFieldText(param->callNumber);
    CC_INFO("move callNumber:%s moveTo:%s", LogStream::FilterWord(number, 11).c_str(),
            SolvaneEndedFieldText(param->moveTo).c_str());
    return Send(ROW_MOVE, handle, param, param->forceMove, number.c_str());
}

uint32_t solvane_SetBreakoutConfPureSettingInfo(uint32_t handle, const CONFCTRL_S_BC_PURE_SETTING_INFO *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // BuildSetting chooses between two ids in this record, so the record must exist before the row
    // is sent.
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // param1 and text keep their defaults of 0 and null, so the settings travel in the data alone.
    return Send(ROW_SETTING, handle, param);
}

// ---- worker handlers

uint32_t ProcCreateBreakoutConf(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    // The lambda accepts any record type, so the template argument alone decides how the body is
    // read. It must be the type the called function takes, or the call does not compile.
    return WithRecord<CONFCTRL_S_CREATE_BC_PARAM>(body, [p1](const auto *r) { return solvane_CreateBreakoutConf(p1, r); });
}

uint32_t ProcSetBcPureSettingInfo(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_BC_PURE_SETTING_INFO>(
        body, [p1](const auto *r) { return solvane_SetBreakoutConfPureSettingInfo(p1, r); });
}

uint32_t ProcControlBreakoutConf(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    TEXT_OR_FAIL(text, body, bodyLen);
    // p2 is the breakout type, and the text of the body is the conference id.
    return solvane_ControlBreakoutConf(p1, p2, text);
}

uint32_t ProcAdjustBcAttendees(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    // The record holds items as a pointer, so the array behind it must also stay valid until
    // BuildAdjust has read it.
    return WithRecord<CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM>(
        body, [p1](const auto *r) { return solvane_AdjustBreakoutConfAttendees(p1, r); });
}

uint32_t ProcAddSubBc(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_ADD_SUB_BC_PARAM>(body, [p1](const auto *r) { return solvane_AddBreakoutSubConf(p1, r); });
}

uint32_t ProcModifySubBc(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_MODIFY_SUB_BC_PARAM>(
        body, [p1](const auto *r) { return solvane_ModifyBreakoutSubConf(p1, r); });
}

uint32_t ProcDeleteSubBc(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_DELETE_SUB_BC_PARAM>(
        body, [p1](const auto *r) { return solvane_DeleteBreakoutSubConf(p1, r); });
}

uint32_t ProcAskHelp(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    // A handle without a conference is found only inside solvane_AskHelp. The handler itself looks
    // up nothing and returns that function's result.
    return WithRecord<CONFCTRL_S_ASK_HELP_INFO>(body, [p1](const auto *r) { return solvane_AskHelp(p1, r); });
}

uint32_t ProcAnswerHelp(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_ANSWER_HELP_INFO>(body, [p1](const auto *r) { return solvane_AnswerHelp(p1, r); });
}

uint32_t ProcMoveBcAttendee(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    // p1 is the handle of the conference the command is sent for. The destination of the move is
    // in the record, as moveTo and moveToBCName.
    return WithRecord<CONFCTRL_S_MOVE_BC_ATTENDEE_INFO>(
        body, [p1](const auto *r) { return solvane_MoveBreakoutConfAttendee(p1, r); });
}
