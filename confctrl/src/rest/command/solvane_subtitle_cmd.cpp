/*
 * Sends the conference commands for subtitles, the recognition language and interpretation
 * channels, and turns the server's answers to them into events. A worker handler unpacks a posted
 * message and calls a sender, which finds the conference record, checks its input and passes a row
 * of kRows with a CmdArgs to solvane_SendCmd. The row names the builder that fills the JSON body
 * from those arguments, so the ctx a sender passes must have the type that builder casts it to.
 * The answer functions go the other way: they read the reply's data, map its return code and post
 * an event. Two things outlive a call: the display language in g_subtitleDisplayLan and the user's
 * wish in the record's bUserOpenSubtitle.
 */
#include "solvane_subtitle_cmd.h"

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "confctrl_types_service_push.h"
#include "mav_os_adapter.h"
#include "solvane_cmd_frame.h"
#include "solvane_convert.h"
#include "solvane_helper.h"
#include "solvane_join_params.h"
#include "wss_opr_type.h"
#include "solvane_value_cmd.h"

// Display language of the last subscription that was sent with success; 0 stands for no language.
// There is one value for the whole process, not one per conference, and solvane_OpenSubtitle
// clears it when the user closes subtitles.
uint32_t g_subtitleDisplayLan = 0;

namespace {

// Marks a channel field that is not set. It decides which fields BuildChannel writes, and
// ChannelOf reports it when an answer yields no channel.
constexpr uint32_t kNoChannel = SOLVANE_LAN_CHANNEL_UNKNOWN;
// The one channel that BuildRefresh expresses by leaving langChannel out of the body.
constexpr uint32_t kFloorChannel = 1;

uint32_t BuildOpen(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["isSubtitle"] = Json::Value(static_cast<Json::UInt>(args->param1));
    return 0;
}

/* The conference in use, its token and own id; ctx the wire name or null. */
uint32_t BuildLanList(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    (*data)["confToken"] = std::string("Basic ") + SolvaneEndedFieldText(record->confToken);
    (*data)["participantID"] = SolvaneEndedFieldText(record->participantId);
    // The list is written even when it stays empty, so with no wire name the server gets
    // "langList": [] and not a body without the field.
    Json::Value list(Json::arrayValue);
    if (args->ctx != nullptr) {
        // The cast matters: a plain void pointer would convert to bool, and the list would hold
        // true instead of the language name.
        list.append(static_cast<const char *>(args->ctx));
    }
    (*data)["langList"] = list;
    return 0;
}

// Its row starts from CMD_DATA_EMPTY, so the conference and participant ids have to be written
// here; param1 is the channel code.
uint32_t BuildAsr(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    (*data)["participantID"] = SolvaneEndedFieldText(record->participantId);
    (*data)["asrSrcLang"] = solvane_GetLanChannelName(args->param1);
    return 0;
}

uint32_t BuildLocalSubtitle(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // solvane_ReportLocalSubtitle refuses a null subtitle before sending, so ctx can be read
    // without a check.
    const auto *s = static_cast<const CONFCTRL_S_LOCAL_SUBTITLE *>(args->ctx);
    (*data)["speakerName"] = SolvaneEndedFieldText(s->speakerName);
    (*data)["lang"] = solvane_GetLanChannelName(s->lang);
    (*data)["isFinal"] = s->isFinal != 0;
    (*data)["text"] = SolvaneEndedFieldText(s->text);
    (*data)["isDriven"] = s->isDriven != 0;
    return 0;
}

// Serves both channel rows. With at least one channel set, only the set channels are written and
// includeOriginalVoice is ignored; with neither set, the request is about the original voice
// alone.
uint32_t BuildChannel(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *p = static_cast<const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *>(args->ctx);
    Json::Value &d = *data;
    if (p->listenLanChannel == kNoChannel && p->speakLanChannel == kNoChannel) {
        // The stored value is not the wire value: 1 is sent as 1, while 2 is sent as 0 together
        // with alwaysLanChannel. Any other value adds nothing to the body.
        if (p->includeOriginalVoice == 1) {
            d["includeOriginalVoice"] = 1;
        } else if (p->includeOriginalVoice == 2) {
            d["includeOriginalVoice"] = 0;
            // Sent as a signed number, so a stored 0xFFFFFFFF goes out as -1.
            d["alwaysLanChannel"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(p->alwaysLanChannel)));
        }
        return 0;
    }
    if (p->listenLanChannel != kNoChannel) {
        d["listenLanChannel"] = solvane_GetLanChannelName(p->listenLanChannel);
    }
    if (p->speakLanChannel != kNoChannel) {
        d["speakLanChannel"] = solvane_GetLanChannelName(p->speakLanChannel);
    }
    return 0;
}

// The answer is taken from param2, since solvane_InterpreterConfirm leaves param1 at 0.
uint32_t BuildConfirm(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["confirm"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(args->param2)));
    return 0;
}

uint32_t BuildJoinReport(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *r = static_cast<const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *>(args->ctx);
    // Read once because both roles need it: a confirmed interpreter sends it next to its own
    // listening room, an attendee sends it as both rooms.
    const std::string speak = SolvaneEndedFieldText(r->speakLanRoomID);
    if (r->isConfirmedInterpreter != 0) {
        (*data)["listenLanRoomID"] = SolvaneEndedFieldText(r->listenLanRoomID);
        (*data)["speakLanRoomID"] = speak;
        (*data)["interpretationRole"] = "CONFIRMEDINTERPRETER";
    } else {
        // An attendee listens in the room it speaks in.
        (*data)["speakLanRoomID"] = speak;
        (*data)["interpretationRole"] = "ATTENDEE";
        (*data)["listenLanRoomID"] = speak;
    }
    return 0;
}

// Reads param2 alone; the echo in param1 is not part of the body. Channel 1 leaves langChannel
// out, any other code is sent by its name.
uint32_t BuildRefresh(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    if (args->param2 != kFloorChannel) {
        (*data)["langChannel"] = solvane_GetLanChannelName(args->param2);
    }
    return 0;
}

// The order must match kRows, because Send uses the id as a plain index. A row in the wrong place
// would send another command with a builder that may cast ctx to the wrong type, and an id added
// without a row would get a zeroed entry without a compile error.
enum SubtitleRowId : uint32_t {
    ROW_OPEN = 0,
    ROW_LAN_LIST,
    ROW_ASR,
    ROW_LOCAL_SUBTITLE,
    // This row and the next share the builder and the operation type WSS_OPR_LANCHANNEL and differ
    // only in the command word; isInterpreter picks between them.
    ROW_ATTENDEE_CHANNEL,
    ROW_INTERPRETER_CHANNEL,
    ROW_CONFIRM,
    ROW_JOIN_REPORT,
    ROW_REFRESH,
    ROW_COUNT,
};

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = SubtitleRowId. The display
 * language, the recognition language and the local subtitles have no result
 * row: their records carry no handle. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(REALTIMESUBTITLE), "ConfControl", WSS_OPR_REALTIMESUBTITLE, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildOpen, 0},
    {WSS_OPR_WORD(SUBTITLE_LANGUAGE_DISPLAY), "ConfControl", WSS_OPR_SUBTITLE_LANGUAGE_DISPLAY, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_EMPTY, BuildLanList, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(SET_ASR_SRC_LANG), "ConfControl", WSS_OPR_SET_ASR_SRC_LANG, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildAsr, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(LOCAL_REPORT_SUBTITLE), "ConfControl", WSS_OPR_LOCAL_REPORT_SUBTITLE, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_CONF, BuildLocalSubtitle, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(ATTENDEELANCHANNEL), "ConfControl", WSS_OPR_LANCHANNEL, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildChannel, 0},
    {WSS_OPR_WORD(INTERPRETERLANCHANNEL), "ConfControl", WSS_OPR_LANCHANNEL, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildChannel, 0},
    {WSS_OPR_WORD(INTERPRETERCONFIRM), "ConfControl", WSS_OPR_INTERPRETERCONFIRM, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF,
     BuildConfirm, 0},
    {WSS_OPR_WORD(JOINLANGCHANNELNOTIFY), "LocalNotify", WSS_OPR_JOINLANGCHANNELNOTIFY, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_CONF, BuildJoinReport, 0},
    {WSS_OPR_WORD(REFRESH_RTC_SINGNATURE), "ConfControl", WSS_OPR_REFRESH_RTC_SINGNATURE, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_CONF, BuildRefresh, 0},
};

/* Every sender here but the subtitle switch names the own participant. */
uint32_t Send(uint32_t rowId, const ConfBasic *record, const void *ctx, uint32_t p1 = 0, uint32_t p2 = 0)
{
    // Zeroed first, so any field not assigned below is 0 or null.
    CmdArgs args{};
    args.handle = record->uiHandle;
    args.pid = rowId == ROW_OPEN ? nullptr : record->participantId;
    args.ctx = ctx;
    args.param1 = p1;
    args.param2 = p2;
    return solvane_SendCmd(&kRows[rowId], &args);
}

// Logs a failed lookup here so that callers need only return CONFCTRL_ERR_NO_CONF on null.
ConfBasic *RecordOf(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
    }
    return record;
}

uint32_t SendRealTimeSubtitle(const ConfBasic *record, uint32_t isSubtitle)
{
    return Send(ROW_OPEN, record, nullptr, isSubtitle);
}

// Takes the conference in use instead of a handle, and fills CmdArgs itself, so pid stays null;
// the participant id reaches the server through the body that BuildLanList writes.
uint32_t SubtitleLanList(uint32_t displayCode)
{
    ConfBasic *record = solvane_GetUsedConfBasic();
    if (record == nullptr) {
        CC_ERR("get conf basic failed");
        return CONFCTRL_ERR_NO_CONF;
    }
    // Code 0 is not looked up: the null name makes BuildLanList send an empty list. A code for
    // which the lookup gives null ends the same way.
    const char *name = displayCode != 0 ? solvane_GetSubtitleLanName(displayCode) : nullptr;
    CmdArgs args{};
    args.handle = record->uiHandle;
    args.ctx = name;
    return solvane_SendCmd(&kRows[ROW_LAN_LIST], &args);
}

}  // namespace

// Records the user's wish, then sends the switch only when the conference's reported state calls
// for it. With the state off, opening sends 1 and closing sends nothing. With the state on, a
// non-RTC conference sends nothing and an RTC one forwards isOpen as given.
uint32_t solvane_OpenSubtitle(uint32_t handle, uint32_t isOpen)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("open subtitle:get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (record->status.realTimeSubtitleSupport == 0) {
        CC_ERR("open subtitle:conf not support subtitle");
        return CONFCTRL_ERR_NO_SUBTITLE;
    }
    // Stored before anything is sent, so the wish stays recorded even when no command follows or
    // the send fails.
    record->bUserOpenSubtitle = isOpen;
    const uint32_t open = record->status.realTimeSubtitleState;
    CC_INFO("open subtitle: %d,is open subtitle:%d ", static_cast<int>(isOpen), static_cast<int>(open));
    if (isOpen == 0) {
        // Forgetting the language lets the same choice be sent again after subtitles are reopened;
        // otherwise solvane_SubscribeSubtitleLan would take it for a repeat and skip it.
        g_subtitleDisplayLan = 0;
    }
    if (open == 0) {
        if (isOpen == 0) {
            return 0;
        }
        CC_INFO("open subtitle:%d", static_cast<int>(isOpen));
        return SendRealTimeSubtitle(record, 1);
    }
    if (record->bIsRtc == 0) {
        return 0;
    }
    CC_INFO("open subtitle:close");
    return SendRealTimeSubtitle(record, isOpen);
}

// Returns 1 in every case, also when the send fails, so the result tells a caller nothing about
// success.
uint32_t solvane_SubscribeSubtitleLan(uint32_t displayCode)
{
    // A repeat of the current language sends nothing. As the value starts at 0, asking for 0
    // before any language was chosen also ends here.
    if (displayCode == g_subtitleDisplayLan) {
        return 1;
    }
    CC_INFO("SubscribeSubtitle = %d", static_cast<int>(displayCode));
    // A code the server never heard of must not filter the subtitles.
    if (SubtitleLanList(displayCode) == 0) {
        // Kept only after a successful send; after a failure the old value remains, and the same
        // request can be tried again.
        g_subtitleDisplayLan = displayCode;
    }
    return 1;
}

uint32_t solvane_SetAsrLanguage(uint32_t handle, uint32_t lanChannel)
{
    ConfBasic *record = RecordOf(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // Refused locally with 1 and nothing sent. ProcSetAsrLanguage turns this 1 into 0 for the
    // worker.
    if (record->isLiveWebinarJoin != 0) {
        CC_ERR("3L audience can not set asr language");
        return 1;
    }
    return Send(ROW_ASR, record, nullptr, lanChannel);
}

uint32_t solvane_ReportLocalSubtitle(uint32_t handle, const CONFCTRL_S_LOCAL_SUBTITLE *subtitle)
{
    ConfBasic *record = RecordOf(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    return subtitle != nullptr ? Send(ROW_LOCAL_SUBTITLE, record, subtitle) : CONFCTRL_ERR_PARAM;
}

uint32_t solvane_SetLanguageChannel(uint32_t handle, const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *param)
{
    ConfBasic *record = RecordOf(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // The record is checked before the parameter, so a call with a bad handle and a null pointer
    // reports CONFCTRL_ERR_NO_CONF.
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const bool listen = param->listenLanChannel != kNoChannel;
    const bool speak = param->speakLanChannel != kNoChannel;
    // The case number goes along as param1 and is not read by BuildChannel. Speaking channel alone
    // gives 1, both channels 2, neither channel with includeOriginalVoice 1 or 2 gives 3; a
    // listening channel alone, or nothing usable, stays 0.
    uint32_t caseNo = 0;
    if (!listen && !speak) {
        caseNo = (param->includeOriginalVoice == 1 || param->includeOriginalVoice == 2) ? 3 : 0;
    } else if (!listen) {
        caseNo = 1;
    } else if (speak) {
        caseNo = 2;
    }
    return Send(param->isInterpreter != 0 ? ROW_INTERPRETER_CHANNEL : ROW_ATTENDEE_CHANNEL, record, param, caseNo);
}

uint32_t solvane_InterpreterConfirm(uint32_t handle, uint32_t accept)
{
    ConfBasic *record = RecordOf(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // The flag travels in p2 to the builder; the record's first parameter is 0.
    return Send(ROW_CONFIRM, record, nullptr, 0, accept);
}

uint32_t solvane_ReportJoinLangChannelNotify(uint32_t handle, const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *report)
{
    ConfBasic *record = RecordOf(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    if (report == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    CC_INFO("isConfirmedInterpreter: %d, operatrType: %d ", static_cast<int>(report->isConfirmedInterpreter),
            static_cast<int>(report->operateType));
    // operateType travels as param1 beside the command; BuildJoinReport does not put it into the
    // body.
    return Send(ROW_JOIN_REPORT, record, report, report->operateType);
}

uint32_t solvane_RefreshRtcSignatureForInterpret(uint32_t handle, uint32_t echo, uint32_t lanChannel)
{
    ConfBasic *record = RecordOf(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    return Send(ROW_REFRESH, record, nullptr, echo, lanChannel);
}

// ---- answers

namespace {

// A missing returnCode is read as 0 before the mapping.
uint32_t ResultOf(const Json::Value &data)
{
    return ConfCtrl_MapServerErrCode(GetJsonUIntValue(GetJsonMember(data, "returnCode"), 0), CONFCTRL_SERVER_ERR_BASE);
}

// A failed copy is only logged, so the result code still reaches the event without a complete
// description.
void ReadDesc(char *dst, uint32_t size, const Json::Value &data)
{
    if (CopyJsonCStringValue(dst, size, GetJsonMember(data, "returnDesc")) != 0) {
        CC_ERR("secure function return error.");
    }
}

// When the key holds no object, sig is left untouched; the callers' tests for an empty roomId
// build on this.
void ParseSignatureIf(CONFCTRL_S_RTC_SIGNATURE *sig, const Json::Value &data, const char *key)
{
    const Json::Value &v = GetJsonMember(data, key);
    if (v.isObject()) {
        Solvane_ParseSignatureInfo(sig, v);
    }
}

uint32_t ChannelOf(const Json::Value &data, const char *key)
{
    // Preset, so the caller gets a defined code even if the reader writes none.
    uint32_t code = kNoChannel;
    solvane_GetJsonLanChannel(GetJsonMember(data, key), &code);
    return code;
}

/* The join-room record of a channel or confirmation answer; null when it
 * cannot be had ("malloc err"). */
CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO *ParseJoinRoom(const Json::Value &data)
{
    auto *info = static_cast<CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO *>(
        DRAV_MemMallocS(sizeof(CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO)));
    if (info == nullptr) {
        CC_ERR("malloc err");
        return nullptr;
    }
    // Any other kind of data skips the parsing, yet the record is still returned. The caller owns
    // it and must release it with FreeJoinRoom.
    if (data.isObject()) {
        info->result = ResultOf(data);
        ReadDesc(info->returnDesc, sizeof(info->returnDesc), data);
        ParseSignatureIf(&info->speakSignature, data, "speakSignatureInfo");
        ParseSignatureIf(&info->listenSignature, data, "listenSignatureInfo");
        ParseSignatureIf(&info->anotherSpeakSignature, data, "anotherSpeakSignatureInfo");
    }
    return info;
}

void FreeJoinRoom(CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO *info)
{
    DRAV_MemFreeSecure(info, sizeof(*info));  // signatures
}

}  // namespace

// Chooses between a plain result event and a join-room event. An RTC conference whose answer names
// a listening or a speaking room gets the join-room event, even with a non-zero result, which then
// travels inside the record. For example, an empty listening room with speaking room "r1" is
// enough.
void GetSetChannelLanResult(uint32_t p1, const ConfBasic *record, const Json::Value &data)
{
    CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO *info = ParseJoinRoom(data);
    if (info == nullptr || record == nullptr) {
        // Either pointer may be the null one; with a missing record the parsed answer still has to
        // be freed.
        if (info != nullptr) {
            FreeJoinRoom(info);
        }
        return;
    }
    if (record->bIsRtc == 0 || (info->listenSignature.roomId[0] == '\0' && info->speakSignature.roomId[0] == '\0')) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT, record->uiHandle, info->result, 0, &p1,
                                     sizeof(p1));
    } else {
        // Both answer functions post the same join-room event, and this flag tells the receiver
        // which request led to it: 0 for a channel change, 1 for a confirmation.
        info->isInterpreterConfirm = 0;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, 0, 0, 0, info,
                                     sizeof(*info));
    }
    FreeJoinRoom(info);
}

void GetConfirmChannelLanResult(uint32_t p1, const ConfBasic *record, const Json::Value &data)
{
    CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO *info = ParseJoinRoom(data);
    if (info == nullptr || record == nullptr) {
        if (info != nullptr) {
            FreeJoinRoom(info);
        }
        return;
    }
    info->listenLanChannel = ChannelOf(data, "listenLanChannel");
    info->speakLanChannel = ChannelOf(data, "speakLanChannel");
    info->anotherSpeakLanChannel = ChannelOf(data, "anotherSpeakLanChannel");
    // Stricter than the channel change: joining needs an RTC conference, result 0 and a speaking
    // room. A listening room alone gives the plain result event.
    if (record->bIsRtc == 0 || info->result != 0 || info->speakSignature.roomId[0] == '\0') {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INTERPRETER_CONFIRM_RESULT, record->uiHandle, info->result, 0, &p1,
                                     sizeof(p1));
    } else {
        info->isInterpreterConfirm = 1;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, 0, 0, 0, info,
                                     sizeof(*info));
    }
    FreeJoinRoom(info);
}

void GetJoinChannelResult(uint32_t p1, const ConfBasic *, const Json::Value &data)
{
    CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    if (data.isObject()) {
        res.result = ResultOf(data);
        // The copy results are summed so that one log line covers all three texts; the event is
        // posted in any case.
        uint32_t errs = CopyJsonCStringValue(res.returnDesc, sizeof(res.returnDesc), GetJsonMember(data, "returnDesc"));
        errs += CopyJsonCStringValue(res.listenLanRoomID, sizeof(res.listenLanRoomID),
                                     GetJsonMember(data, "listenLanRoomID"));
        errs += CopyJsonCStringValue(res.speakLanRoomID, sizeof(res.speakLanRoomID), GetJsonMember(data, "speakLanRoomID"));
        res.listenLanChannel = ChannelOf(data, "listenLanChannel");
        res.speakLanChannel = ChannelOf(data, "speakLanChannel");
        const Json::Value &working = GetJsonMember(data, "listenLanWorking");
        // Only a string is converted: "1" gives 1, while a JSON number 1 gives 0.
        res.listenLanWorking = working.isString() ? static_cast<uint32_t>(DRAV_StrToInt(GetJsonCStringValue(working))) : 0;
        if (errs != 0) {
            CC_ERR("secure function return error.");
        }
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT, 0, p1, 0, &res, sizeof(res));
}

void GetRefreshRtcSignatureForInterpretResult(uint32_t p1, const Json::Value &data)
{
    CC_INFO("get refresh rtc signature.");
    auto *res = static_cast<CONFCTRL_S_REFRESH_SIGNATURE_RESULT *>(
        DRAV_MemMallocS(sizeof(CONFCTRL_S_REFRESH_SIGNATURE_RESULT)));
    if (res == nullptr) {
        CC_ERR("malloc err");
        return;
    }
    if (data.isObject()) {
        res->result = ResultOf(data);
        ReadDesc(res->returnDesc, sizeof(res->returnDesc), data);
        ParseSignatureIf(&res->signature, data, "signatureInfo");
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_REFRESH_RTC_SIGNATURE_RESULT, p1, 0, 0, res, sizeof(*res));
    // Freed with its size through the secure variant because the record holds a signature.
    DRAV_MemFreeSecure(res, sizeof(*res));
}

// ---- worker handlers

uint32_t ProcOpenSubtitle(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_OpenSubtitle(p1, p2); }

uint32_t ProcSetLanguageChannel(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_LANGUAGE_CHANNEL_PARAM>(body,
                                                         [p1](const auto *r) { return solvane_SetLanguageChannel(p1, r); });
}

uint32_t ProcSetInterpreterConfirm(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_InterpreterConfirm(p1, p2);
}

uint32_t ProcSubscribeSubtitleLan(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    (void)solvane_SubscribeSubtitleLan(p1);
    // The sender's constant 1 is dropped, so that the worker sees 0.
    return 0;
}

uint32_t ProcReportJoinLanChannel(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT>(
        body, [p1](const auto *r) { return solvane_ReportJoinLangChannelNotify(p1, r); });
}

/* The export posts (handle, channel, echo). */
uint32_t ProcRefreshRtcSignature(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    // The last two parameters swap places: a message (7, 3, 42) becomes handle 7, echo 42, channel
    // 3.
    return solvane_RefreshRtcSignatureForInterpret(p1, p3, p2);
}

uint32_t ProcSetAsrLanguage(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    uint32_t ret = solvane_SetAsrLanguage(p1, p2);
    // 1 is the local refusal for a live webinar audience and counts as handled; other results pass
    // unchanged.
    return ret == 1 ? 0 : ret;
}

uint32_t ProcReportLocalSubtitle(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_LOCAL_SUBTITLE>(body, [p1](const auto *r) { return solvane_ReportLocalSubtitle(p1, r); });
}
