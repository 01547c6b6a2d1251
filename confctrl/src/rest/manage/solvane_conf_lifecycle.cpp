/*
 * Takes a conference record through join, the reports after the media joined, leave and end,
 * turning worker messages into commands on the conference-control link. The Proc handlers near the
 * end of the code unpack the message and call the matching solvane_ function, which finds the
 * record by handle and answers CONFCTRL_ERR_NO_CONF when there is none. Commands of this code's
 * own are rows of kRows, whose builder adds the data from CmdArgs. The request struct travels as a
 * bare pointer in ctx, so it has to outlive the builder's use of it. Where a leave or an end sends
 * a command, it does so before the record is destroyed, because the command is built from the
 * record.
 */
#include "solvane_conf_lifecycle.h"

#include <cstring>
#include <string>
#include <vector>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "solvane_client_caps.h"
#include "solvane_conf_json_data.h"
#include "solvane_cmd_frame.h"
#include "solvane_helper.h"
#include "solvane_settings_link.h"
#include "solvane_wss.h"
#include "solvane_wss_orchestration.h"
#include "wss_link_conf_ctrl.h"
#include "solvane_invite_timer.h"
#include "solvane_create_conf_result.h"

namespace {

// An end without a reason: BuildStopConf then leaves "projectionEndReason" out. All bits are set
// so that mode 0 stays an ordinary reason that is sent.
constexpr uint32_t kModeNone = 0xFFFFFFFFu;

// Adapts solvane_BuildJoinData to the command's extra hook. The record is looked up again by
// handle because the hook hands it over as const, while building the join data may change it. ctx
// has to be the join parameter that solvane_JoinConf stored; the cast cannot check that.
uint32_t JoinExtra(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *join = static_cast<const CONFCTRL_S_JOIN_CONF_PARAM *>(args->ctx);
    ConfBasic *record = solvane_GetConfBasicByHandle(args->handle);
    return record != nullptr ? solvane_BuildJoinData(record, join, data) : CONFCTRL_ERR_NO_CONF;
}

/* The two reports after the media joined: the own ids and the media state
 * of the application (ctx). */
uint32_t BuildJoinReport(const ConfBasic *record, const CONFCTRL_S_JOIN_DEVICE_INFO *info, bool full,
                         Json::Value *data)
{
    Json::Value &d = *data;
    d["conferenceID"] = record->confId;
    d["participantID"] = record->participantId;
    // Only the short report names curMmr; the full one leaves it out and carries the audio state
    // and the collaboration flag instead.
    if (!full) {
        d["mmrID"] = record->curMmr.mmrId;
    }
    d["mute"] = info->mute;
    d["cameraState"] = info->cameraState;
    d["video"] = info->video;
    if (full) {
        d["audioState"] = info->audioState;
        d["enableCollaborate"] = info->enableCollaborate;
    }
    return 0;
}

// Full form of the report. ctx has to be the device info that SendJoinReport put there, as the
// cast from a void pointer checks nothing.
uint32_t BuildJoinConfNotify(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    return BuildJoinReport(record, static_cast<const CONFCTRL_S_JOIN_DEVICE_INFO *>(args->ctx), true, data);
}

// Short form of the same report, with the same demand on ctx.
uint32_t BuildJoinMmrMediaNotify(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    return BuildJoinReport(record, static_cast<const CONFCTRL_S_JOIN_DEVICE_INFO *>(args->ctx), false, data);
}

/* STOPCONF: the common data with the conference id again; param1 the mode. */
uint32_t BuildStopConf(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    (*data)["conferenceID"] = record->confId;
    // Mode 3 is sent as "projectionEndReason": 3, kModeNone sends no such member. The cast makes
    // the number a signed one on the wire.
    if (args->param1 != kModeNone) {
        (*data)["projectionEndReason"] = static_cast<int32_t>(args->param1);
    }
    return 0;
}

// These values index kRows, so a new id and its row have to go in at the same position. ROW_COUNT
// sizes the table: an id added without a row would leave a zero-filled row at the end.
enum LifecycleRowId : uint32_t {
    ROW_JOIN_CONF_NOTIFY = 0,
    ROW_JOIN_MMR_MEDIA_NOTIFY,
    ROW_LEAVE_CONF_NOTIFY,
    ROW_LEAVE_LIVE_WEBINAR,
    ROW_STOPCONF,
    ROW_COUNT,
};

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = LifecycleRowId. The leave
 * reports and STOPCONF go without an operation record (type 0 unused) and
 * have no result. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(JOIN_CONF_NOTIFY), "LocalNotify", WSS_OPR_JOIN_CONF_NOTIFY, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildJoinConfNotify, 0},
    // No name of its own in the type table: its record takes the unknown type.
    {"JoinMmrMediaNotify", "LocalNotify", WSS_OPR_UNKNOWN, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildJoinMmrMediaNotify, 0},
    {WSS_OPR_WORD(LEAVE_CONF_NOTIFY), "LocalNotify", 0, 0, 0, CMD_DATA_CONF, nullptr, CMD_F_NO_OPR},
    {"LeaveLiveWebinar", "LocalNotify", 0, 0, 0, CMD_DATA_CONF, nullptr, CMD_F_NO_OPR},
    {WSS_OPR_WORD(STOPCONF), "ConfControl", 0, 0, 0, CMD_DATA_CONF_ANY, BuildStopConf, CMD_F_NO_OPR},
};

// Shared send of the two join reports. rowId has to be one of the two join rows, since their
// builders are the ones that read ctx as device info.
uint32_t SendJoinReport(ConfBasic *record, uint32_t rowId, const CONFCTRL_S_JOIN_DEVICE_INFO *info)
{
    // Value-initialised, so the arguments a command does not use reach the sender as zero or null.
    CmdArgs args{};
    args.handle = record->uiHandle;
    args.ctx = info;
    return solvane_SendCmd(&kRows[rowId], &args);
}

}  // namespace

void solvane_AddNearbyMediaNode(Json::Value *data)
{
    // The RTC media name of the site detection goes first, with its node.
    const std::string rtcMedia = solvane_GetRtcMediaName();
    const std::string nearby = solvane_GetNearbyMediaNodeName();
    // With both names known only rtcMedia is written. The nearby name is the fallback and comes
    // without a "detectName". Unknown names leave their members out instead of sending them empty.
    if (!rtcMedia.empty()) {
        (*data)["nearbyMediaNodeName"] = rtcMedia;
        const std::string rtcNode = solvane_GetRtcNodeName();
        if (!rtcNode.empty()) {
            (*data)["detectName"] = rtcNode;
        }
    } else if (!nearby.empty()) {
        (*data)["nearbyMediaNodeName"] = nearby;
    }
}

// Writes the join's members from the request, the configuration and the record. It does more than
// build: it stores the user agent in the global configuration, may hand the record to
// clearForChangeConf, and runs the check on the fault list. A second call repeats all of that.
uint32_t solvane_BuildJoinData(ConfBasic *record, const CONFCTRL_S_JOIN_CONF_PARAM *join, Json::Value *data)
{
    Json::Value &d = *data;
    d["conferenceID"] = SolvaneFieldText(join->confId);
    std::string password = SolvaneFieldText(join->password);
    // With useRandom set, the password field of the request holds the random value: it goes out as
    // "random" next to an empty "pwd". Otherwise "pwd" carries it and "random" is absent.
    if (join->useRandom != 0) {
        d["random"] = password;
        d["pwd"] = "";
    } else {
        d["pwd"] = password;
    }
    // Wipes this local copy only; the JSON value made its own copy of the text.
    solvane_WipeString(&password);
    d["sbcAddress"] = SolvaneFieldText(join->sbcAddress);
    std::string nick = SolvaneFieldText(join->nickName);
    d["nickName"] = nick.empty() ? solvane_CfgText(MAV_CFG_ITEM_NICKNAME, 256) : nick;
    std::string agent = SolvaneFieldText(join->userAgent);
    // The fallback is settled before the value is stored and sent, so the configuration and the
    // message carry the same agent. The stored length counts the terminating zero.
    if (agent.empty()) {
        agent = solvane_GetUserAgent();
    }
    (void)MavSetGlobalCfg(MAV_CFG_ITEM_USER_AGENT, agent.c_str(), static_cast<uint32_t>(agent.size() + 1));
    d["userAgent"] = agent;
    d["enableImAbility"] = true;
    d["supportExtendPayload"] = true;
    d["stopConflictConf"] = join->stopConflictConf != 0;
    d["enableRtn"] = false;
    // For types 1 to 3 the record goes through the clearing hook, when one is registered, and the
    // join counts as not invited even if bCmsInviteJoin is set. For other types that flag alone
    // decides "isInvited".
    if (join->joinType >= 1 && join->joinType <= 3) {
        const ConfBasicNeighbours neighbours = ConfBasicGetNeighbours();
        if (neighbours.clearForChangeConf != nullptr) {
            neighbours.clearForChangeConf(record);
        }
        d["isInvited"] = false;
    } else {
        d["isInvited"] = record->bCmsInviteJoin != 0;
    }
    d["clientCapabilities"] = dealClientCapabilities();
    // "msgIndex" carries the capability mask, not a counter. The cast picks the 64-bit unsigned
    // constructor of Json::Value.
    d["msgIndex"] = static_cast<Json::UInt64>(BuildClientCapabilityMask());
    d["mikeState"] = join->mikeState;
    d["cameraState"] = join->cameraState;
    solvane_AddNearbyMediaNode(&d);
    // Left out when not supported, not sent as 0.
    if (solvane_IsSupportGuestWaiting() != 0) {
        d["guestWaiting"] = 1;
    }
    std::string device = solvane_GetDeviceId();
    if (!device.empty()) {
        d["deviceID"] = device;
    }
    // Has to run before g_vecMmrId is read, so that the list sent is the one this check leaves
    // behind. solvane_LeaveConf hands in the current id on a leave by rejoin.
    CheckAndModifyInvalidMmrID();
    if (!g_vecMmrId.empty()) {
        Json::Value list(Json::arrayValue);
        for (const MmrFaultEntry &e : g_vecMmrId) {
            list.append(SolvaneFieldText(e.mmrId));
        }
        d["faultMmrList"] = list;
    }
    d["joinType"] = join->joinType;
    uint32_t multiPic = 0;
    // The request's values 1, 2 and 4 become 1, 2 and 3 on the wire. So 4 is sent as 3, while a 3
    // in the request falls to the default and is sent as 0.
    switch (join->serverMultiPic) {
    case 1: multiPic = 1; break;
    case 2: multiPic = 2; break;
    case 4: multiPic = 3; break;
    default: multiPic = 0; break;
    }
    d["serverMultiPic"] = multiPic;
    // Exactly 1 enables the codec; a 2, for example, is sent as "disable".
    d["serverCodec"] = join->serverCodec == 1 ? "enable" : "disable";
    d["projectionRole"] = join->projectionRole;
    d["aliasCN"] = solvane_CfgText(MAV_CFG_ITEM_ALIAS_CN, 256);
    d["aliasEN"] = solvane_CfgText(MAV_CFG_ITEM_ALIAS_EN, 256);
    std::string ext = solvane_CfgText(MAV_CFG_ITEM_EXTENDED_FIELD, 2048);
    // Left out when empty, unlike the two aliases above, which are sent even as empty text.
    if (!ext.empty()) {
        d["extendedField"] = ext;
    }
    d["serverMediaCapList"] = solvane_ServerMediaCapList();
    // Any non-zero value is sent as the number 1, not as a JSON boolean like "stopConflictConf".
    d["localAuth"] = join->localAuth != 0 ? 1 : 0;
    return 0;
}

// Prepares the record and sends the join; a return of 0 means sent, not joined. The conference id
// and the webinar flag stored here are what the later reports, the leave and the end work from.
// join itself is only pointed to by the command arguments.
uint32_t solvane_JoinConf(uint32_t handle, const CONFCTRL_S_JOIN_CONF_PARAM *join)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Joining is the answer the taken invitation waited for.
    if (record->bCmsInviteJoin != 0) {
        confCtrlStopCmsInviteJoinTimer(record);
    }
    // A failed copy is logged and the join goes on: the request takes the id from join, not from
    // this field.
    if (strcpy_s(record->confId, sizeof(record->confId), SolvaneFieldText(join->confId).c_str()) != 0) {
        CC_ERR("secure func return err:%d", 1);
    }
    // Kept in the record because solvane_LeaveConf no longer has the join parameters and picks its
    // command row by this flag.
    record->isLiveWebinarJoin = join->isWebinar != 0 ? 1 : 0;
    if (join->joinType >= 1 && join->joinType <= 3) {
        // Joining from another conference: its attendee list goes.
        g_bInitVoteStarted = 0;
    }
    // The nickname is registered as a secret word before it is logged.
    std::string nick = SolvaneFieldText(join->nickName);
    if (!nick.empty()) {
        AddSensitiveWord(nick.c_str(), MAV_SENSITIVE_NAME);
    }
    SolvaneServerAddr ctrl{};
    solvane_GetCtrlServer(&ctrl);
    // Worked out here for the log line only; solvane_BuildJoinData applies the same fallback again
    // for the message.
    std::string agent = SolvaneFieldText(join->userAgent);
    if (agent.empty()) {
        agent = solvane_GetUserAgent();
    }
    CC_LOG_PRIV(MAV_LOG_INFO,
                "join_rtc_conf confID:%s, mikeState:%d, cameraState:%d, nearbyName:%s, rtcMediaName:%s,nodeName:%s,"
                "ConfCtrlServerAddr:%s,ConfCtrlPort:%u,useragent:%s,bHasProcFullInviteResult:%u, islocalRandom:%d, "
                "isLocalAuth:%d",
                record->confId, join->mikeState, join->cameraState, solvane_GetNearbyMediaNodeName().c_str(),
                solvane_GetRtcMediaName().c_str(), solvane_GetRtcNodeName().c_str(), ctrl.server_addr, ctrl.port,
                agent.c_str(), record->bHasProcFullInviteResult, join->useRandom, join->localAuth);
    CC_LOG_PRIV(MAV_LOG_INFO, "nickname:%s, serverMultiPic:%d, serverCodec%d", nick.c_str(), join->serverMultiPic,
                join->serverCodec);
    CmdArgs args{};
    args.handle = handle;
    args.param1 = static_cast<uint32_t>(join->joinType);
    args.ctx = join;
    args.extra = JoinExtra;
    // Both commands share JoinExtra, so a webinar join carries the same own members as an ordinary
    // one.
    return solvane_SendCmdById(join->isWebinar != 0 ? CMD_JOIN_LIVE_WEBINAR : CMD_JOIN_RTC_CONF, &args);
}

// Sends the full report of a finished join. The data held by the link object is cleared before the
// report goes out.
uint32_t solvane_JoinConfInd(uint32_t handle, const CONFCTRL_S_JOIN_DEVICE_INFO *info)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    (void)solvane_RefreshTokenTimer(handle);
    WssLinkConfCtrl::GetInstance().ClearConfData();
    uint32_t ret = SendJoinReport(record, ROW_JOIN_CONF_NOTIFY, info);
    // Set whether or not the report could be sent; the caller learns of a failure through the
    // return value.
    record->bJoinConfNotified = 1;
    return ret;
}

std::string solvane_CfgText(uint32_t item, size_t size)
{
    // One byte more than the store is told about, all zero. With size 256 the buffer has 257
    // bytes, so a text that fills all 256 is still terminated, and an item that writes nothing
    // gives "".
    std::vector<char> buf(size + 1, '\0');
    (void)MavGetGlobalCfg(item, buf.data(), static_cast<uint32_t>(size));
    buf[size] = '\0';
    return std::string(buf.data());
}

Json::Value solvane_ServerMediaCapList(void)
{
    Json::Value caps(Json::arrayValue);
    int32_t vb = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_VIRTUAL_BACKGROUND, 1);
    // Values 0 and 2 list the ability. The default is 1, so an unset item does not, just as the
    // two items below are off by default.
    if (vb == 0 || vb == 2) {
        caps.append("virtualBackground");
    }
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_AINR, 0) != 0) {
        caps.append("ainr");
    }
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_PNR, 0) != 0) {
        caps.append("pnr");
    }
    return caps;
}

uint32_t solvane_JoinMmrMedia(uint32_t handle, const CONFCTRL_S_JOIN_DEVICE_INFO *info)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // An audience member has no media report to send; 0 tells the caller that nothing went wrong.
    if (solvane_SelfIsAudience()) {
        CC_WARN("self role is audience, return");
        return 0;
    }
    (void)solvane_RefreshTokenTimer(handle);
    return SendJoinReport(record, ROW_JOIN_MMR_MEDIA_NOTIFY, info);
}

uint32_t solvane_ReferHd(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // Works once per stored number: the number is erased afterwards, so a second call finds it
    // empty and does nothing. It is registered as sensitive before the log line that prints it.
    if (record->referNumber[0] != '\0') {
        AddSensitiveWord(record->referNumber, MAV_SENSITIVE_NUMBER);
        CC_LOG_PRIV(MAV_LOG_INFO, "refer hd device,number:%s:  , callId: %d", record->referNumber,
                    static_cast<int>(record->callId));
        record->isP2PHd = 0;
        (void)memset_s(record->referNumber, sizeof(record->referNumber), 0, sizeof(record->referNumber));
    }
    return 0;
}

// Handle 0 drops all the records without sending a leave. With a handle, a leave by rejoin only
// marks the current mmr as faulty, and a real leave sends its command. In both cases the record is
// then destroyed and 0 returned.
uint32_t solvane_LeaveConf(const CONFCTRL_S_LEAVE_CONF_PARAM *leave)
{
    CC_INFO("is leave by rejoin %d", leave->isLeaveByRejoin);
    if (leave->handle == 0) {
        CC_INFO("destory all conf basic");
        (void)solvane_DestroryAllConfBasics();
        return 0;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(leave->handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", leave->handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    // Either flag is enough to ask for the shutdown; both zero withdraws it.
    link.UpdateLeaveConfNeedShutDown((leave->isAnonymousConf != 0 || leave->isUseTempToken != 0) ? 1 : 0);
    if (leave->isLeaveByRejoin != 0) {
        // Stamped before the entry is handed on, so the fault list gets it with its time. The
        // division by 1000 drops the remainder: 12345 is stored as 12.
        record->curMmr.failedTime = DRAV_GetSystemTime() / 1000u;
        solvane_AddInvalidMmrID(record->curMmr);
        PrintInvalidMmrID();
        CC_INFO("add mmrId to fault list: %s, currentTime: %llu", record->curMmr.mmrId,
                static_cast<unsigned long long>(record->curMmr.failedTime));
    } else {
        CmdArgs args{};
        args.handle = leave->handle;
        args.pid = record->participantId;
        // The row follows the kind of join remembered in the record. Neither row has an operation
        // record, so no answer is waited for.
        uint32_t ret =
            solvane_SendCmd(&kRows[record->isLiveWebinarJoin != 0 ? ROW_LEAVE_LIVE_WEBINAR : ROW_LEAVE_CONF_NOTIFY],
                            &args);
        // Only logged: the application is leaving anyway, and the local record has to go even when
        // the server could not be told.
        if (ret != 0) {
            CC_ERR("leave not sent: %u", ret);
        }
    }
    (void)solvane_DestoryConfBasic(leave->handle);
    WssLink::ClearConfOprParams();
    // A counter at zero is left alone; one that has begun is moved to its limit.
    if (subscribeSubTitleRetryTimes != 0) {
        subscribeSubTitleRetryTimes = SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME;
        CC_INFO("LeaveConf, set subscribeSubTitleRetryTimes to MAX");
    }
    return 0;
}

uint32_t solvane_DelayLeaveConf(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Copied to the stack first, and posted before the record is destroyed. endInfo and
    // endIndParam have to be in the record by the time this message is handled.
    ConfBasicEndInfo info = record->endInfo;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_END_CONF_IND, handle, record->endIndParam, 0, &info, sizeof(info));
    (void)solvane_DestoryConfBasic(handle);
    return 0;
}

uint32_t solvane_EndConf(uint32_t handle, uint32_t mode)
{
    CC_INFO("endconf mode:%d", static_cast<int>(mode));
    SolvaneEndConfResult result{};
    result.mode = mode;
    // Stays the result when no record is found, so that the single post at the end covers this
    // case too.
    uint32_t ret = CONFCTRL_ERR_NO_CONF;
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record != nullptr) {
        // The id is copied now because the record is destroyed before the result is posted.
        if (strcpy_s(result.conferenceID, sizeof(result.conferenceID), record->confId) != 0) {
            CC_ERR("secure func return err:%d", 1);
        }
        // A link that is down cannot take the command: that is the outcome
        // the application hears, not a blanket success.
        uint32_t status = WssLinkConfCtrl::GetInstance().GetLinkStatus();
        CmdArgs args{};
        args.handle = handle;
        args.param1 = mode;
        ret = solvane_SendCmd(&kRows[ROW_STOPCONF], &args);
        // The status was read before sending. It replaces only a send that returned 0; a send that
        // failed keeps its own code.
        if (ret == 0 && status != WEBSOCKET_STATUS_SUCCESS) {
            ret = CONFCTRL_ERR_HTTP_500;
        }
        (void)solvane_DestoryConfBasic(handle);
    } else {
        CC_ERR("get conf basic failed handle:%u", handle);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_END_CONF_RESULT, handle, ret, 0, &result, sizeof(result));
    return ret;
}

// ---- worker handlers

uint32_t ProcJoinConf(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    // A copy of its own, so that the password in it can be wiped as soon as the join returns,
    // whatever the outcome.
    CONFCTRL_S_JOIN_CONF_PARAM join;
    std::memcpy(&join, body, sizeof(join));
    uint32_t ret = solvane_JoinConf(p1, &join);
    (void)memset_s(&join, sizeof(join), 0, sizeof(join));
    if (ret != 0) {
        // The application waits for the join result: a join that could not
        // be sent ends there too, never in silence.
        CONFCTRL_S_JOIN_CONF_RESULT result{};
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_JOIN_CONF_RESULT, p1, ret, 0, &result, sizeof(result));
    }
    return ret;
}

// Sends the short media report first, then the full one, then clears the refer number. Only the
// result of the full report is returned, so an audience member, for whom the first step sends
// nothing, still sends the second.
uint32_t ProcJoinConfInd(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    CONFCTRL_S_JOIN_DEVICE_INFO info;
    std::memcpy(&info, body, sizeof(info));
    (void)solvane_JoinMmrMedia(p1, &info);
    uint32_t ret = solvane_JoinConfInd(p1, &info);
    (void)solvane_ReferHd(p1);
    return ret;
}

uint32_t ProcJoinMmrMediaInd(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    CONFCTRL_S_JOIN_DEVICE_INFO info;
    std::memcpy(&info, body, sizeof(info));
    return solvane_JoinMmrMedia(p1, &info);
}

uint32_t ProcLeaveConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // The handle comes in the body here, not in p1, so a missing or short body leaves nothing to
    // work with.
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_LEAVE_CONF_PARAM)) {
        return CONFCTRL_ERR_PARAM;
    }
    CONFCTRL_S_LEAVE_CONF_PARAM leave;
    std::memcpy(&leave, body, sizeof(leave));
    return solvane_LeaveConf(&leave);
}

// p1 is the handle and p2 the mode; kModeNone in p2 ends the conference without a reason.
uint32_t ProcEndConf(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_EndConf(p1, p2); }

uint32_t ProcDelayLeaveConf(uint32_t p1, uint32_t, uint32_t, void *, uint32_t) { return solvane_DelayLeaveConf(p1); }

uint32_t ProcDestroyConfBasic(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    CC_INFO("In");
    // A creation that timed out: no answer will consume its pending create.
    solvane_EraseCreateConfTmpInfo(p1);
    // With the pending create gone, a late answer stops in getCreateConfResult with
    // CONFCTRL_ERR_CREATE_TMP_INFO and destroys nothing.
    return solvane_DestoryConfBasic(p1);
}
