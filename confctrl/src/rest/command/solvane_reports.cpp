/*
 * Turns facts the client states about itself into JSON commands for the server. A worker handler
 * unpacks the message, a report function checks the conference and the arguments, and
 * solvane_SendCmd is given a row of kRows together with a CmdArgs; the row names the builder that
 * writes the report's own members. What a builder needs beyond one number travels through
 * CmdArgs.ctx, whose real type is agreed only between the sender and its builder. Device texts
 * take a detour: they are first copied into g_device, which BuildDeviceInfo reads back. Site
 * detection is the one report with an inbound half here, which matches the answer, ends the
 * pending operation and posts the result.
 */
#include "solvane_reports.h"

#include <cstring>
#include <ctime>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_log.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_settings_terminal.h"
#include "solvane_wss.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"
#include "solvane_conf_answers.h"
#include "solvane_value_cmd.h"

namespace {

// The message type of the site detection, sent and answered under it.
constexpr char kDetectionType[] = "DETECTION";

// The value goes out signed, so a param1 of 0xFFFFFFFF is written as -1. Indexing pinfoMap creates
// that object when the data has none yet and otherwise adds to it.
uint32_t BuildAudioState(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["pinfoMap"]["AudioState"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(args->param1)));
    return 0;
}

// Unlike the audio and call states this one is written unsigned: 0xFFFFFFFF would go out as
// 4294967295, not as -1.
uint32_t BuildClientRecState(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["pinfoMap"]["ClientRecState"] = Json::Value(static_cast<Json::UInt>(args->param1));
    return 0;
}

// Signed again, as for the audio state. Note that the member is called TelCallStatus, not
// TelCallState, on the wire.
uint32_t BuildTelCallState(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["pinfoMap"]["TelCallStatus"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(args->param1)));
    return 0;
}

/* The speaking reports carry the own id also when it is empty; ctx is
 * their own key. */
uint32_t BuildSpeaking(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    (*data)["confToken"] = std::string("Basic ") + SolvaneEndedFieldText(record->confToken);
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    (*data)["participantID"] = SolvaneEndedFieldText(record->participantId);
    (*data)[static_cast<const char *>(args->ctx)] =
        Json::Value(static_cast<Json::Int>(static_cast<int32_t>(args->param1)));
    return 0;
}

/* Device parameters of the last device report; worker thread. */
struct KeptDeviceParams {
    char microphoneInfo[512];
    char speakerInfo[512];
    char cameraInfo[512];
    char firewallType[32];
    char sbcMediaIP[128];
    char msIP[128];
};
// Zeroed at start, so texts not yet reported read as empty. The values belong to the process, not
// to one conference: they stay until the next device report overwrites them.
KeptDeviceParams g_device{};

/* ctx: the application's device record. */
uint32_t BuildDeviceInfo(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // Only the report type and UUID are read from this record. The other members come from
    // g_device and the two terminal parameter blocks, so solvane_SetTerminalDeviceParam has to
    // update those before it sends.
    const auto *in = static_cast<const CONFCTRL_S_TERMINAL_DEVICE_PARAM *>(args->ctx);
    CONFCTRL_S_TERMINAL_PUBLIC_PARAM pub{};
    CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM sdk{};
    solvane_GetTerminalPublicParam(&pub);
    solvane_GetTerminalPublicParamSdk(&sdk);
    Json::Value &d = *data;
    d["deviceID"] = SolvaneEndedFieldText(pub.deviceId);
    d["anonymousAccount"] = SolvaneEndedFieldText(sdk.account);
    // Name and version are joined by a hyphen: "Linux" and "5.10" give "Linux-5.10". The hyphen is
    // written even when both are empty.
    d["systemInfo"] = SolvaneEndedFieldText(pub.osName) + "-" + SolvaneEndedFieldText(pub.osVersion);
    d["terminalVersion"] = SolvaneEndedFieldText(pub.version);
    d["microphoneInfo"] = SolvaneEndedFieldText(g_device.microphoneInfo);
    d["speakerInfo"] = SolvaneEndedFieldText(g_device.speakerInfo);
    d["cameraInfo"] = SolvaneEndedFieldText(g_device.cameraInfo);
    d["firewallType"] = SolvaneEndedFieldText(g_device.firewallType);
    d["domainIP"] = SolvaneEndedFieldText(sdk.cloudusgIp);
    d["sbcSignalIP"] = SolvaneEndedFieldText(sdk.sbcIp);
    d["sbcMediaIP"] = SolvaneEndedFieldText(g_device.sbcMediaIP);
    d["msIP"] = SolvaneEndedFieldText(g_device.msIP);
    d["reportType"] = Json::Value(static_cast<Json::UInt>(in->reportType));
    d["reportUUID"] = SolvaneEndedFieldText(in->reportUUID);
    d["networkType"] = SolvaneEndedFieldText(pub.access);
    return 0;
}

// The role is the index into the word list: 0 gives "guest", 1 "chair", 2 "audience". The size
// check turns 3 and above into an empty word instead of reading past the array, and the notice is
// then still sent with an empty user_role. A new role must be added at the position of its number.
const char *UserRoleWord(uint32_t role)
{
    static const char *const kWords[] = {"guest", "chair", "audience"};
    return role < sizeof(kWords) / sizeof(kWords[0]) ? kWords[role] : "";
}

/* ctx: the nearby media-node name. */
uint32_t BuildSiteDetect(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["nearbyMediaNodeName"] = *static_cast<const std::string *>(args->ctx);
    return 0;
}

/* ctx: the quality record. The relayed text repeats the head's sequence. */
uint32_t BuildPoorNetwork(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *status = static_cast<const CONFCTRL_S_MEDIA_QUALITY_STATUS *>(args->ctx);
    // The three status values go out signed, so 0xFFFFFFFF becomes -1, while loss, delay and
    // jitter stay unsigned.
    auto i32 = [](uint32_t v) { return Json::Value(static_cast<Json::Int>(static_cast<int32_t>(v))); };
    auto u32 = [](uint32_t v) { return Json::Value(static_cast<Json::UInt>(v)); };
    Json::Value inner(Json::objectValue);
    inner["audioStatus"] = i32(status->audioStatus);
    inner["audioPacketLoss"] = u32(status->audioPacketLoss);
    inner["audioDelay"] = u32(status->audioDelay);
    inner["audioJitter"] = u32(status->audioJitter);
    inner["videoStatus"] = i32(status->videoStatus);
    inner["videoPacketLoss"] = u32(status->videoPacketLoss);
    inner["videoDelay"] = u32(status->videoDelay);
    inner["videoJitter"] = u32(status->videoJitter);
    inner["shareStatus"] = i32(status->shareStatus);
    inner["sharePacketLoss"] = u32(status->sharePacketLoss);
    inner["shareDelay"] = u32(status->shareDelay);
    inner["shareJitter"] = u32(status->shareJitter);
    // A null sequence is replaced by an empty text, because building a string from a null pointer
    // is not allowed.
    inner["sequence"] = args->sequence != nullptr ? args->sequence : "";
    Json::Value &d = *data;
    d["conferenceID"] = SolvaneEndedFieldText(record->confId);
    d["from"] = SolvaneEndedFieldText(record->participantId);
    d["transType"] = 1;
    d["msgType"] = 0;
    d["msgID"] = WSS_OPR_WORD(REPORT_POOR_NETWORK_QUALITY);
    // The quality values are serialised to text first, so "msg" is a JSON string holding JSON. A
    // receiver has to parse it a second time; assigning inner directly would change the format on
    // the wire.
    d["msg"] = inner.toStyledString();
    return 0;
}

/* ctx: the notice record. */
uint32_t BuildConfNotice(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *info = static_cast<const CONFCTRL_S_CONF_NOTICE_INFO *>(args->ctx);
    Json::Value &d = *data;
    d["sub_event"] = "CONF_NOTICE";
    d["user_id"] = SolvaneEndedFieldText(info->user_id);
    d["conf_id"] = SolvaneEndedFieldText(info->conf_id);
    d["user_role"] = UserRoleWord(info->user_role);
    d["app_ver"] = SolvaneEndedFieldText(info->app_ver);
    d["os_name"] = SolvaneEndedFieldText(info->os_name);
    d["confirm_result"] = "PRESENTED";
    d["corp_subtask_id"] = SolvaneEndedFieldText(info->corp_subtask_id);
    // Seconds, not milliseconds, and written as decimal text: a clock value of 60 is sent as the
    // string "60", not as a number.
    d["client_report_time"] = std::to_string(static_cast<long long>(std::time(nullptr)));
    return 0;
}

// Each value is a position in kRows, so a new report needs its entry at the same place in both
// lists, before ROW_COUNT, which sizes the table. A swapped pair would still compile and send one
// report under another's command.
enum ReportRowId : uint32_t {
    ROW_AUDIO_STATE = 0,
    ROW_CLIENT_REC_STATE,
    ROW_TELCALL_STATE,
    ROW_SPEAKING,
    ROW_DEVICE_INFO,
    ROW_SITE_DETECT,
    ROW_POOR_NETWORK,
    ROW_CONF_NOTICE,
    ROW_COUNT,
};

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = ReportRowId. None of these
 * operation types has a result event but the site detection's, whose answer
 * posts it; the notice goes bare on the management link: no sequence, no
 * type, no record. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(PARTICIPANT_INFO_NOTIFY), "LocalNotify", WSS_OPR_PARTICIPANT_INFO_NOTIFY, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_CONF, BuildAudioState, 0},
    {WSS_OPR_WORD(PARTICIPANT_INFO_NOTIFY), "LocalNotify", WSS_OPR_CLIENT_REC_STATE, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_CONF, BuildClientRecState, 0},
    {WSS_OPR_WORD(PARTICIPANT_INFO_NOTIFY), "LocalNotify", WSS_OPR_PARTICIPANT_INFO_NOTIFY, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_CONF, BuildTelCallState, 0},
    {WSS_OPR_WORD(SPEAKING_STATUS), "ConfControl", WSS_OPR_SPEAKING_STATUS, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildSpeaking, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(DEVICEINFO), "ConfControl", WSS_OPR_DEVICEINFO, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF_ANY,
     BuildDeviceInfo, 0},
    {kDetectionType, WSS_OPR_WORD(LOCATION_INFO), WSS_OPR_LOCATION_INFO, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildSiteDetect,
     CMD_F_NO_CONF | CMD_F_NO_OPR_HANDLE},
    {"MEDIA_STATUS", "ConfControl", WSS_OPR_REPORT_POOR_NETWORK_QUALITY, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildPoorNetwork,
     CMD_F_DATA_SEQUENCE},
    {"", "ZUN_OPER_EVENT_REPORT", 0, 0, 0, CMD_DATA_EMPTY, BuildConfNotice,
     CMD_F_NO_CONF | CMD_F_NO_OPR | CMD_F_NO_TYPE | CMD_F_NO_SEQUENCE | CMD_F_MNG_LINK},
};

// Common send of the three participant-state reports, which differ only in row and value. The
// record is used without a check, so callers must have ruled out null. The own participant id is
// passed as the command's pid.
uint32_t SendOwnReport(uint32_t rowId, const ConfBasic *record, uint32_t handle, uint32_t value)
{
    CmdArgs args{};
    args.handle = handle;
    args.pid = record->participantId;
    args.param1 = value;
    return solvane_SendCmd(&kRows[rowId], &args);
}


}  // namespace

// The state is stored in the record before the role check, so a refused report still updates
// audioState. The caller then gets REPORT_REFUSED although the value was kept.
uint32_t solvane_ReportAudioState(uint32_t handle, uint32_t state)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Kept first: the retry after the subscription sends the latest.
    record->audioState = state;
    if (record->isLiveWebinarJoin != 0) {
        CC_ERR("3L audience can not send ParticipantInfoNotify");
        return REPORT_REFUSED;
    }
    return SendOwnReport(ROW_AUDIO_STATE, record, handle, state);
}

// Unlike the audio state, nothing is stored in the record here, so a refused or failed report
// leaves no trace to send later.
uint32_t solvane_ReportClientRecordState(uint32_t handle, uint32_t state)
{
    // Tested before the handle is looked up: a webinar audience gets 0 even for an unknown handle,
    // and the skipped report counts as success. The live-webinar case further down returns
    // REPORT_REFUSED instead.
    if (solvane_SelfIsAudience()) {
        CC_WARN("self role is audience, return");
        return 0;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (record->isLiveWebinarJoin != 0) {
        CC_ERR("3L audience can not send ParticipantInfoNotify");
        return REPORT_REFUSED;
    }
    return SendOwnReport(ROW_CLIENT_REC_STATE, record, handle, state);
}

// Needs only an existing conference. The audience and live-webinar checks of the two reports above
// are not made here.
uint32_t solvane_ReportTelCallState(uint32_t handle, uint32_t state)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    return SendOwnReport(ROW_TELCALL_STATE, record, handle, state);
}

uint32_t solvane_SetSpeakingStatus(uint32_t handle, uint32_t status)
{
    CmdArgs args{};
    args.handle = handle;
    args.param1 = status;
    // The builder uses this text as the JSON key for the value, so status 1 is written as
    // "speakingStatus": 1. solvane_SetPauseState sends through the same row with another key.
    args.ctx = "speakingStatus";
    uint32_t ret = solvane_SendCmd(&kRows[ROW_SPEAKING], &args);
    // No result follows a speaking report: only a missing conference counts.
    return ret == CONFCTRL_ERR_NO_CONF ? ret : 0;
}

// Looks the conference up itself because it needs the interpretation type before sending. Once the
// checks have passed it returns 0 whatever the send returned.
uint32_t solvane_SetPauseState(uint32_t handle, uint32_t pause)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Pausing applies only to interpretation type 1, the AI kind according to the log text. Any
    // other type is refused before a command is built.
    if (record->status.simultaneousInterpretationType != 1) {
        DoLog(CONFCTRL_FREQ_LOG_MODULE, MAV_LOG_WARN, 0, __FUNCTION__, __FILE__, __LINE__,
              "simultaneousInterpretationType is not AI");
        return REPORT_REFUSED;
    }
    CmdArgs args{};
    args.handle = handle;
    args.param1 = pause;
    args.ctx = "pause";
    (void)solvane_SendCmd(&kRows[ROW_SPEAKING], &args);
    return 0;
}

// Stores the device texts, updates the public device id, then sends the report from that stored
// state. The handle is checked before the pointer, so an unknown handle with a null param gives
// CONFCTRL_ERR_NO_CONF.
uint32_t solvane_SetTerminalDeviceParam(uint32_t handle, const CONFCTRL_S_TERMINAL_DEVICE_PARAM *param)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (param == nullptr) {
        CC_ERR("pstPublicInfo is null");
        return CONFCTRL_ERR_PARAM;
    }
    // Failed copies are counted, not fatal: each field is tried on its own, and the report is sent
    // even when the count is above 0. With two failures the log shows err:2 and sending goes on.
    int errs = 0;
    errs += SolvaneCopyField(g_device.microphoneInfo, param->microphoneInfo) ? 0 : 1;
    errs += SolvaneCopyField(g_device.speakerInfo, param->speakerInfo) ? 0 : 1;
    errs += SolvaneCopyField(g_device.cameraInfo, param->cameraInfo) ? 0 : 1;
    errs += SolvaneCopyField(g_device.firewallType, param->firewallType) ? 0 : 1;
    errs += SolvaneCopyField(g_device.sbcMediaIP, param->sbcMediaIP) ? 0 : 1;
    errs += SolvaneCopyField(g_device.msIP, param->msIP) ? 0 : 1;
    CONFCTRL_S_TERMINAL_PUBLIC_PARAM pub{};
    // The whole block is read first and written back with only deviceId changed. Setting a freshly
    // zeroed block would hand over empty values for the other public parameters, such as the
    // version and system name.
    solvane_GetTerminalPublicParam(&pub);
    if (SolvaneCopyField(pub.deviceId, param->deviceId)) {
        (void)solvane_SetTerminalPublicParam(&pub);
    } else {
        ++errs;
    }
    // This total also includes a device id that did not fit; in that case the public parameters
    // were not written back.
    if (errs != 0) {
        CC_ERR("secure func return err:%d", errs);
    }
    const std::string deviceId = SolvaneEndedFieldText(param->deviceId);
    // The id is registered as a sensitive word before the log line below prints it, so this order
    // must stay. An empty id is not registered.
    if (!deviceId.empty()) {
        AddSensitiveWord(deviceId.c_str(), MAV_SENSITIVE_NUMBER);
    }
    CC_LOG_PRIV(MAV_LOG_INFO,
                "solvane_SetTerminalDeviceParamImpl uiReportType:%u, reportUUid:%s, uiHandle:%u, microphoneInfo:%s, "
                "speakerInfo:%s, cameraInfo:%s, firewallType:%s, sbcMediaIP:%s, msIP:%s, deviceId:%s",
                param->reportType, SolvaneEndedFieldText(param->reportUUID).c_str(), handle, g_device.microphoneInfo,
                g_device.speakerInfo, g_device.cameraInfo, g_device.firewallType, g_device.sbcMediaIP, g_device.msIP,
                deviceId.c_str());
    CmdArgs args{};
    args.handle = record->uiHandle;
    args.pid = record->participantId;
    args.ctx = param;
    return solvane_SendCmd(&kRows[ROW_DEVICE_INFO], &args);
}

// Maps null and empty input to an empty name before the parser sees it, so callers may pass an
// absent text.
std::string solvane_ReportNearbyName(const char *text)
{
    // An empty text names no node (and is not worth an error line).
    if (text == nullptr || text[0] == '\0') {
        return std::string();
    }
    return solvane_parse_nearby_name(text);
}

// The parse status is dropped on purpose of simplicity: the function called next tests the
// message's own parsed mark and returns CONFCTRL_ERR_NO_RESULT_CODE when it is not set.
uint32_t solvaneOnRecvReportSiteDetectResultMsg(const char *text)
{
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    return solvane_OnRecvSiteDetectAnswer(&msg);
}

uint32_t solvane_OnRecvSiteDetectAnswer(const InboundMsg *msg)
{
    if (msg == nullptr || !msg->parsed) {
        CC_ERR("json parse failed");
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    // Both action and type must match what the site-detection row sends. Since texts of any kind
    // are offered here, a mismatch returns quietly, with no log line, no event and no pending
    // operation touched.
    if (msg->action != WSS_OPR_WORD(LOCATION_INFO) || msg->type != kDetectionType) {
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    // Handle 0 fits the sending side, where solvane_ReportSiteDetectResult leaves CmdArgs.handle
    // at zero because the report belongs to no conference. It runs before the data is examined, so
    // a malformed answer ends the operation as well.
    WssLink::removeOprType(0, WSS_OPR_LOCATION_INFO);
    // Starts as a failure, and only a readable returnCode replaces it. Data that is no object, or
    // has no such member, therefore still reaches the event below, carrying this code.
    uint32_t result = CONFCTRL_ERR_NO_RESULT_CODE;
    CC_LOG_PRIV(MAV_LOG_INFO, "solvaneOnRecvReportSiteDetectResultMsg dataMsg:%s", msg->DataText());
    const Json::Value &data = msg->data;
    if (!data.isObject()) {
        CC_ERR("json parse failed");
    } else {
        const Json::Value &rc = GetJsonMember(data, "returnCode");
        // The code must be a JSON number that fits an unsigned 32-bit value. A returnCode sent as
        // the text "0" does not pass and leaves the result a failure.
        if (rc.isUInt()) {
            result = ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE);
        }
        if (result != 0) {
            // The number logged as returnCode is the mapped result, not the value the server sent.
            CC_ERR("getReportSiteDetectResult return fail, returnCode = %u returnDesc = %s", result,
                   GetJsonCStringValue(GetJsonMember(data, "returnDesc")));
        }
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT, result, 0, 0, nullptr, 0);
    return result;
}

// Returns 0 both for a report that was sent and for one skipped because the node is unchanged. In
// the skipped case no command goes out, so no result event follows from this call.
uint32_t solvane_ReportSiteDetectResult(const char *text, uint32_t isNew)
{
    const std::string raw = text != nullptr ? text : "";
    const std::string name = solvane_ReportNearbyName(raw.c_str());
    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    if (isNew == 1) {
        // Has to be read before the save below, which replaces it; read afterwards, it would equal
        // the new name and no new detection would be sent.
        const std::string previous = link.GetSavedDetectResultNodeName();
        // Saved even when the name turns out unchanged, so the link holds the newest full text. It
        // is also saved before the send, so a failed send does not lose the detection.
        link.SaveSiteDetectInfo(raw, name);
        // Only the parsed names are compared, not the raw texts: two results that differ elsewhere
        // but name the same node count as unchanged. A repeat with isNew 0 never gets here and is
        // sent regardless.
        if (previous == name) {
            CC_INFO("nearbyMediaNodeName is the same. nearbyMediaNodeName: %s, detectResultNodeName: %s", raw.c_str(),
                    previous.c_str());
            return 0;
        }
    }
    CmdArgs args{};
    // Points at a local string, valid only until this function returns; the builder copies the
    // text into the JSON value.
    args.ctx = &name;
    return solvane_SendCmd(&kRows[ROW_SITE_DETECT], &args);
}

// The pointer is checked before the handle, the reverse of solvane_SetTerminalDeviceParam. The
// record is looked up only to fail early with a clear code, as the send takes the handle.
uint32_t solvane_reportPoorNetworkQuality(uint32_t handle, const CONFCTRL_S_MEDIA_QUALITY_STATUS *status)
{
    if (status == nullptr) {
        CC_ERR("statusInfo is null");
        return CONFCTRL_ERR_PARAM;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = handle;
    args.ctx = status;
    return solvane_SendCmd(&kRows[ROW_POOR_NETWORK], &args);
}

// Takes no handle, because the notice names its conference through its own conf_id and can be sent
// without a conference record.
uint32_t solvane_SubmitConfNotice(const CONFCTRL_S_CONF_NOTICE_INFO *info)
{
    if (info == nullptr) {
        CC_ERR("body is null");
        return CONFCTRL_ERR_PARAM;
    }
    // The conference, user and task ids go through the private log macro, while the app version
    // and system name below use the ordinary one. Keep new identifying fields on this side.
    CC_LOG_PRIV(MAV_LOG_INFO, "SubmitConfNotice confId:%s  userId: %s taskuuid: %s",
                SolvaneEndedFieldText(info->conf_id).c_str(), SolvaneEndedFieldText(info->user_id).c_str(),
                SolvaneEndedFieldText(info->corp_subtask_id).c_str());
    CC_INFO("SubmitConfNotice appversin:%s  os_name: %s ", SolvaneEndedFieldText(info->app_ver).c_str(),
            SolvaneEndedFieldText(info->os_name).c_str());
    CmdArgs args{};
    args.ctx = info;
    return solvane_SendCmd(&kRows[ROW_CONF_NOTICE], &args);
}

// ---- worker handlers

uint32_t ProcReportAudioState(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    // In the state handlers p1 is the conference handle and p2 the value; the remaining message
    // parameters are ignored.
    return solvane_ReportAudioState(p1, p2);
}

uint32_t ProcReportClientRecordState(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_ReportClientRecordState(p1, p2);
}

uint32_t ProcReportTelCallState(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_ReportTelCallState(p1, p2);
}

uint32_t ProcSetSpeakingStatus(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SetSpeakingStatus(p1, p2);
}

uint32_t ProcSetPauseState(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_SetPauseState(p1, p2); }

// The handle comes in p1 and the device record in the message body; the lambda carries p1 along
// because the helper hands over only the record.
uint32_t ProcSetTerminalDeviceParam(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_TERMINAL_DEVICE_PARAM>(
        body, [p1](const auto *param) { return solvane_SetTerminalDeviceParam(p1, param); });
}

uint32_t ProcReportSiteDetectResult(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // The macro declares result as the text taken from the message body; no other declaration of
    // it exists here.
    TEXT_OR_FAIL(result, body, bodyLen);
    // A detection arriving as a worker message is always treated as new, so it goes through the
    // save and the comparison with the previous node.
    return solvane_ReportSiteDetectResult(result, 1);
}

uint32_t ProcReportPoorNetworkQuality(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_MEDIA_QUALITY_STATUS>(
        body, [p1](const auto *status) { return solvane_reportPoorNetworkQuality(p1, status); });
}

// Neither p1 nor p2 is used, since the whole notice is in the body; the report function fits the
// helper directly, without a lambda.
uint32_t ProcSubmitConfNoticeInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return WithRecord<CONFCTRL_S_CONF_NOTICE_INFO>(body, solvane_SubmitConfNotice);
}
