#include "solvane_opr_result.h"

#include <cstring>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "confctrl_types_join.h"
#include "solvane_conf_basic.h"


namespace {

OprSubtitleSubscribeSender g_subtitleSender = nullptr;

constexpr uint32_t kPidLen = 128;

struct ParamPidBody {
    uint32_t param;
    char pid[kPidLen];
};
struct ParamPidReservedBody {
    uint32_t param;
    char pid[kPidLen];
    uint32_t reserved;
};
struct PidParamBody {
    char pid[kPidLen];
    uint32_t param;
};

void CopyPid(char *dst, const char *extra)
{
    if (!SolvaneCopyField(dst, kPidLen, extra)) {
        dst[0] = '\0';
        CC_ERR("secure func return err:%d", 1);
    }
}

void Post(uint32_t id, uint32_t p1, uint32_t p2, uint32_t p3 = 0, const void *body = nullptr, uint32_t len = 0)
{
    (void)CONFCTRL_MSG_PostEvent(id, p1, p2, p3, body, len);
}

void SendSubtitleSubscribe(uint32_t confHandle, uint32_t isSubscribe)
{
    if (g_subtitleSender == nullptr) {
        CC_WARN("subtitle subscription sender not set, handle:%u", confHandle);
        return;
    }
    (void)g_subtitleSender(confHandle, isSubscribe);
}

uint32_t Solvane_CommonResultOnly(uint32_t eventId, uint32_t, uint32_t, uint32_t result, const char *)
{
    Post(eventId, result, 0);
    return 0;
}

uint32_t Solvane_CommonResultAndParam(uint32_t eventId, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(eventId, result, param);
    return 0;
}

uint32_t Solvane_CommonResultWithHandle(uint32_t eventId, uint32_t confHandle, uint32_t, uint32_t result,
                                        const char *)
{
    Post(eventId, confHandle, result);
    return 0;
}

uint32_t Solvane_CommonResultWithString(uint32_t eventId, uint32_t confHandle, uint32_t, uint32_t result,
                                        const char *extra)
{
    const char *text = extra != nullptr ? extra : "";
    Post(eventId, confHandle, result, 0, text, static_cast<uint32_t>(std::strlen(text) + 1));
    return 0;
}

uint32_t Solvane_CommonResultWithParam(uint32_t eventId, uint32_t confHandle, uint32_t param, uint32_t result,
                                       const char *)
{
    CC_INFO("Solvane_CommonResultWithParam msgid:%u, uiHandle:%u, uiParam:%u", eventId, confHandle, param);
    Post(eventId, confHandle, result, 0, &param, sizeof(param));
    return 0;
}

uint32_t Solvane_CommonResultWithParamAndPid(uint32_t eventId, uint32_t confHandle, uint32_t param,
                                             uint32_t result, const char *extra)
{
    CC_LOG_PRIV(MAV_LOG_INFO, "Solvane_CommonResultWithParamAndPid msgid:%u, uiHandle:%u, uiParam:%u, pid: %s",
                eventId, confHandle, param, extra != nullptr ? extra : "");
    ParamPidBody body;
    (void)memset(&body, 0, sizeof(body));
    body.param = param;
    CopyPid(body.pid, extra);
    Post(eventId, confHandle, result, 0, &body, sizeof(body));
    return 0;
}

uint32_t Solvane_CommonResultWithLog(uint32_t eventId, uint32_t, uint32_t, uint32_t result, const char *)
{
    CC_INFO("Solvane_CommonResultWithLog msgid:%u result:%u", eventId, result);
    return 0;
}

uint32_t Solvane_ChairmanResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result, const char *)
{
    static const uint32_t kEvents[] = {1035, 1036, 1085, 1235};
    if (param < sizeof(kEvents) / sizeof(kEvents[0])) {
        Post(kEvents[param], confHandle, result);
    }
    return 0;
}

uint32_t Solvane_RenameResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    uint32_t selector = param >> 8;
    if (selector == 0) {
        Post(1097, result, param & 0xFFu);
    } else if (selector == 1) {
        Post(1127, result, param & 0xFFu);
    }
    return 0;
}

uint32_t Solvane_AllowRenameResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(1165, result, param);
    return 0;
}

uint32_t Solvane_BroadcastResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(param == 1 ? 1011u : 1012u, param, result);
    return 0;
}

uint32_t Solvane_BroadcastAuxPicResult(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    Post(param == 1 ? 1302u : 1303u, param, result);
    return 0;
}

uint32_t Solvane_JoinConfTimeOut(uint32_t eventId, uint32_t confHandle, uint32_t param, uint32_t result,
                                 const char *)
{
    if (param == 1) {
        CC_INFO("join rtc for breakout conf:%u", result);
        Post(1237, confHandle, result, 1);
        return 0;
    }
    Post(eventId, confHandle, result);
    if (eventId == 1109 && result == CONFCTRL_ERR_TIMEOUT) {
        (void)solvane_DestoryConfBasic(confHandle);
    }
    return 0;
}

uint32_t Solvane_OperateInterPretTimeoutPro(uint32_t eventId, uint32_t confHandle, uint32_t param,
                                            uint32_t result, const char *)
{
    if (result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    if (eventId == 1120 || eventId == 1121) {
        Post(eventId, confHandle, CONFCTRL_ERR_TIMEOUT, 0, &param, sizeof(param));
    } else if (eventId == 1122) {
        CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT body;
        (void)memset(&body, 0, sizeof(body));
        body.result = CONFCTRL_ERR_TIMEOUT;
        Post(1122, confHandle, param, 0, &body, sizeof(body));
    } else {
        CC_ERR("InterPret TimeOut with unrecognized type");
    }
    return 0;
}

uint32_t Solvane_PreLeaveTimeOut(uint32_t eventId, uint32_t, uint32_t, uint32_t result, const char *)
{
    if (eventId != 1217 || result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    CONFCTRL_S_PRE_LEAVE_CONF_RESULT body;
    (void)memset(&body, 0, sizeof(body));
    body.result = CONFCTRL_ERR_TIMEOUT;
    CC_ERR("PreLeave TimeOut");
    Post(1217, 0, 0, 0, &body, sizeof(body));
    return 0;
}

uint32_t Solvane_QueryConfTimeOut(uint32_t, uint32_t confHandle, uint32_t, uint32_t result, const char *)
{
    if (result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    Post(1243, CONFCTRL_ERR_TIMEOUT, 0);
    (void)solvane_DestoryConfBasic(confHandle);
    CC_ERR("Solvane_QueryConfTimeOut TimeOut");
    return 0;
}

uint32_t Solvane_QueryRegionControlInfoTimeOut(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    if (result == CONFCTRL_ERR_TIMEOUT) {
        Post(1252, CONFCTRL_ERR_TIMEOUT, param);
    }
    return 0;
}

uint32_t Solvane_QueryRegionControlInfoExTimeOut(uint32_t, uint32_t, uint32_t param, uint32_t result,
                                                 const char *)
{
    if (result == CONFCTRL_ERR_TIMEOUT) {
        Post(1310, CONFCTRL_ERR_TIMEOUT, param);
    }
    return 0;
}

uint32_t Solvane_ApplyRefreshMmrTimeOut(uint32_t, uint32_t, uint32_t param, uint32_t result, const char *)
{
    if (result != CONFCTRL_ERR_TIMEOUT) {
        return 0;
    }
    CC_ERR("Solvane_ApplyRefreshMmrTimeOut TimeOut,applyReasonCode %u", param);
    CONFCTRL_S_REFRESH_SIGNATURE_RESULT body;
    (void)memset(&body, 0, sizeof(body));
    body.result = CONFCTRL_ERR_TIMEOUT;
    body.applyReasonCode = param;
    Post(1257, CONFCTRL_ERR_TIMEOUT, param, 0, &body, sizeof(body));
    return 0;
}

uint32_t Solvane_OpenSubtitleResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result, const char *)
{
    if (result != 0) {
        Post(1117, confHandle, result, 0, &param, sizeof(param));
    } else {
        SendSubtitleSubscribe(confHandle, param);
    }
    if (subscribeSubTitleRetryTimes != 0) {
        subscribeSubTitleRetryTimes = SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME;
        CC_INFO("Solvane_OpenSubtitleResult come back, set subscribeSubTitleRetryTimes to MAX");
    }
    return 0;
}

uint32_t Solvane_SubscribeSubtitleResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                         const char *)
{
    if (result == 0) {
        subscribeSubTitleRetryTimes = 0;
        CC_INFO("uiReturnCode is success, reset subscribeSubTitleRetryTimes");
        return 0;
    }
    if (result == CONFCTRL_ERR_TIMEOUT) {
        if (subscribeSubTitleRetryTimes < SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME) {
            ++subscribeSubTitleRetryTimes;
            CC_INFO("retry to subscribeSubTitle, subscribeSubTitleRetryTimes =  %d",
                    static_cast<int>(subscribeSubTitleRetryTimes));
            SendSubtitleSubscribe(confHandle, param);
            return 0;
        }
        subscribeSubTitleRetryTimes = 0;
        CC_INFO("subscribeSubTitleRetryTimes is biger than SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME, reset it");
        Post(1117, confHandle, CONFCTRL_ERR_TIMEOUT, 0, &param, sizeof(param));
        return 0;
    }
    subscribeSubTitleRetryTimes = 0;
    CC_INFO("uiReturnCode is not TIMEOUT, reset subscribeSubTitleRetryTimes");
    Post(1117, confHandle, result, 0, &param, sizeof(param));
    return 0;
}

uint32_t Solvane_ApplyCoHostResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                   const char *extra)
{
    ParamPidReservedBody body;
    (void)memset(&body, 0, sizeof(body));
    body.param = param;
    CopyPid(body.pid, extra);
    Post(1128, confHandle, result, 0, &body, sizeof(body));
    (void)memset_s(&body, sizeof(body), 0, sizeof(body));
    return 0;
}

uint32_t PostPidParam(uint32_t eventId, uint32_t confHandle, uint32_t param, uint32_t result, const char *extra)
{
    PidParamBody body;
    (void)memset(&body, 0, sizeof(body));
    CopyPid(body.pid, extra);
    body.param = param;
    Post(eventId, confHandle, result, 0, &body, sizeof(body));
    return 0;
}

uint32_t Solvane_SwitchRoleResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                  const char *extra)
{
    return PostPidParam(1129, confHandle, param, result, extra);
}

uint32_t Solvane_AllowAttendeeRecordResult(uint32_t, uint32_t confHandle, uint32_t param, uint32_t result,
                                           const char *extra)
{
    return PostPidParam(1131, confHandle, param, result, extra);
}

uint32_t Solvane_QueryChatMessageTimeout(uint32_t, uint32_t confHandle, uint32_t, uint32_t result, const char *)
{
    if (result == CONFCTRL_ERR_TIMEOUT) {
        Post(1265, confHandle, CONFCTRL_ERR_TIMEOUT);
        CC_ERR("query chat message timeout");
    }
    return 0;
}

/* Columns: operation type, event id (0: none, the result is only logged),
 * forwarder. The first row of a type wins; a type without a row gives no
 * event. Several types share a name (17 and 18 are both LOCKSHARING). */
const OprResultEntry g_oprResultTable[] = {
    {0, 1031, Solvane_CommonResultWithHandle}, /* INVITE */
    {1, 1039, Solvane_CommonResultWithParamAndPid}, /* MUTE */
    {2, 1034, Solvane_CommonResultWithString}, /* HANGUP */
    {23, 1032, Solvane_CommonResultWithString}, /* BATCHDELETEATTENDEE */
    {3, 1038, Solvane_CommonResultWithParam}, /* MUTEALL */
    {29, 1112, Solvane_CommonResultWithParam}, /* FORBIDDENCHAT */
    {16, 1048, Solvane_CommonResultWithParam}, /* LOCKCONF */
    {17, 1102, Solvane_CommonResultWithParam}, /* LOCKSHARING */
    {18, 1103, Solvane_CommonResultWithParam}, /* LOCKSHARING */
    {19, 1104, Solvane_CommonResultWithParam}, /* FREESHARE */
    {4, 1035, Solvane_ChairmanResult}, /* CHAIR */
    {5, 1043, Solvane_CommonResultWithParam}, /* HAND */
    {6, 0, Solvane_CommonResultWithLog}, /* REFRESHTOKEN */
    {21, 0, Solvane_CommonResultWithLog}, /* DEVICEINFO */
    {7, 1096, Solvane_CommonResultAndParam}, /* RECORD */
    {63, 1096, Solvane_CommonResultAndParam}, /* MMRRECORD */
    {8, 1098, Solvane_CommonResultAndParam}, /* ALLOWUNMUTE */
    {9, 1097, Solvane_RenameResult}, /* RENAME */
    {10, 1026, Solvane_CommonResultWithHandle}, /* CREATECONF */
    {11, 1053, Solvane_CommonResultOnly}, /* BOOKCONF */
    {12, 1050, Solvane_CommonResultOnly}, /* QUERYCONF */
    {13, 1095, Solvane_CommonResultOnly}, /* CANCELCONF */
    {14, 1080, Solvane_CommonResultOnly}, /* JOINCONFAUTH */
    {15, 1101, Solvane_CommonResultOnly}, /* MODIFYCONF */
    {20, 1105, Solvane_CommonResultWithParam}, /* AIRECORD */
    {22, 1107, Solvane_CommonResultOnly}, /* CAMERASTATE */
    {27, 1030, Solvane_CommonResultWithHandle}, /* STOPCONF */
    {28, 1111, Solvane_CommonResultWithHandle}, /* JoinConfNotify */
    {32, 1011, Solvane_BroadcastResult}, /* BroadCast */
    {33, 0, Solvane_CommonResultWithLog}, /* LeaveConfNotify */
    {36, 1040, Solvane_CommonResultWithParam}, /* AUDIENCESPEAKABLE */
    {37, 1116, Solvane_CommonResultWithParam}, /* CONFERENCEPAUSE */
    {38, 1041, Solvane_CommonResultWithParam}, /* ALLOWAUDIENCE */
    {39, 1042, Solvane_CommonResultWithParam}, /* EXTENDEDFIELD */
    {46, 1125, Solvane_CommonResultWithParam}, /* SWITCHAUDIENCEVIDEOLAYOUT */
    {40, 1117, Solvane_OpenSubtitleResult}, /* REALTIMESUBTITLE */
    {41, 1117, Solvane_SubscribeSubtitleResult}, /* RealTimeSubtitleNotify */
    {42, 1120, Solvane_OperateInterPretTimeoutPro}, /* LANCHANNEL, ATTENDEELANCHANNEL, INTERPRETERLANCHANNEL */
    {43, 1121, Solvane_OperateInterPretTimeoutPro}, /* INTERPRETERCONFIRM */
    {44, 1122, Solvane_OperateInterPretTimeoutPro}, /* JOINLANGCHANNELNOTIFY */
    {24, 1109, Solvane_JoinConfTimeOut}, /* JOIN_RTC_CONF */
    {25, 1059, Solvane_CommonResultWithHandle}, /* QueryDataConfParam */
    {47, 1128, Solvane_ApplyCoHostResult}, /* CO_HOST */
    {48, 1129, Solvane_SwitchRoleResult}, /* ROLESWITCHOVER */
    {49, 1131, Solvane_AllowAttendeeRecordResult}, /* ALLOWCLIENTRECORD */
    {50, 1132, Solvane_CommonResultAndParam}, /* CLIENTRECMODE */
    {52, 1133, Solvane_CommonResultOnly}, /* QUERYHISTORYLIST */
    {53, 1134, Solvane_CommonResultOnly}, /* QUERYHISTORYDETAIL */
    {54, 1135, Solvane_CommonResultOnly}, /* QUERYRECORDDETAIL */
    {55, 1032, Solvane_CommonResultWithString}, /* REMOVEAUDIENCE */
    {56, 1138, Solvane_CommonResultWithParamAndPid}, /* INVITESHARE */
    {57, 1139, Solvane_CommonResultWithParamAndPid}, /* ANSWERSHARE */
    {58, 1140, Solvane_CommonResultWithParamAndPid}, /* ALLOWWAITINGPARTICIPANT */
    {59, 1141, Solvane_CommonResultWithHandle}, /* MOVETOWAITINGROOM */
    {60, 1142, Solvane_CommonResultAndParam}, /* WAITINGROOM */
    {61, 1143, Solvane_CommonResultAndParam}, /* CALLINRESTRICTION */
    {62, 1144, Solvane_CommonResultAndParam}, /* BATCHDELETEATTENDEE */
    {64, 1149, Solvane_CommonResultOnly}, /* LocationInfo */
    {65, 1150, Solvane_CommonResultOnly}, /* ANSWER_MUTE */
    {66, 1152, Solvane_CommonResultOnly}, /* VIDEO */
    {67, 1154, Solvane_CommonResultOnly}, /* ANSWER_VIDEO */
    {68, 1156, Solvane_CommonResultWithParam}, /* CAMERAPERMISSION */
    {69, 1157, Solvane_CommonResultOnly}, /* ALLOWOPENCAMERA */
    {70, 1160, Solvane_CommonResultOnly}, /* CREATECYCLECONF */
    {71, 1161, Solvane_CommonResultOnly}, /* MODIFYCYCLECONF */
    {72, 1162, Solvane_CommonResultOnly}, /* MODIFYCYCLESUBCONF */
    {73, 1163, Solvane_CommonResultOnly}, /* CANCELCYCLECONF */
    {74, 1164, Solvane_CommonResultOnly}, /* CANCELCYCLESUBCONF */
    {75, 1165, Solvane_AllowRenameResult}, /* ALLOWRENAME */
    {77, 1175, Solvane_CommonResultWithHandle}, /* DURATIONCONF */
    {78, 1178, Solvane_CommonResultWithHandle}, /* LABELPERMISSION */
    {79, 1179, Solvane_CommonResultWithHandle}, /* CONFLABELPERMISSION */
    {80, 1186, Solvane_CommonResultWithHandle}, /* AR_ASSIST */
    {81, 1193, Solvane_CommonResultWithParamAndPid}, /* CUSTOM_TRANS */
    {82, 1194, Solvane_CommonResultWithHandle}, /* LOCAL_RECORD_PERMISSION_REQUST */
    {83, 1196, Solvane_CommonResultWithHandle}, /* START_CLOUD_RECORD_REQUEST */
    {84, 1203, Solvane_CommonResultWithHandle}, /* ANSWER_LOCAL_RECORD_PERMISSION_REQUEST */
    {85, 1204, Solvane_CommonResultWithHandle}, /* ANSWER_START_CLOUD_RECORD_REQUEST */
    {87, 1207, Solvane_CommonResultAndParam}, /* MMRLIVE */
    {88, 1208, Solvane_CommonResultOnly}, /* CREATE_BREAKOUT */
    {89, 1209, Solvane_CommonResultWithParamAndPid}, /* START_BREAKOUT */
    {90, 1210, Solvane_CommonResultOnly}, /* ADJUST_BC_ATTENDEE */
    {91, 1211, Solvane_CommonResultOnly}, /* ADD_BC */
    {92, 1212, Solvane_CommonResultOnly}, /* MOD_BC */
    {93, 1213, Solvane_CommonResultOnly}, /* DEL_BC */
    {94, 1214, Solvane_CommonResultWithParamAndPid}, /* ASK_HELP */
    {95, 1215, Solvane_CommonResultWithParamAndPid}, /* ANSWER_HELP */
    {96, 1216, Solvane_CommonResultWithParamAndPid}, /* MOVE_BC_ATTENDEE */
    {98, 1218, Solvane_CommonResultOnly}, /* BREAKOUT_SETTING */
    {99, 1223, Solvane_CommonResultOnly}, /* BreakoutSettingNotify, AllBreakoutConfAttendeesNotify, DynamicBreakoutSubConfsNotify, DynamicBCAttendeesNotify */
    {97, 1217, Solvane_PreLeaveTimeOut}, /* PRELEAVE */
    {101, 1243, Solvane_QueryConfTimeOut}, /* QueryConfInfoForJoin */
    {103, 1252, Solvane_QueryRegionControlInfoTimeOut}, /* QueryOfflineControlPortalInfo */
    {120, 1310, Solvane_QueryRegionControlInfoExTimeOut}, /* QueryOfflineControlPortalInfo */
    {105, 1257, Solvane_ApplyRefreshMmrTimeOut}, /* APPLY_REFRESH_MMR */
    {107, 1265, Solvane_QueryChatMessageTimeout}, /* QUERY_MESSAGE */
    {108, 1276, Solvane_CommonResultOnly}, /* PROJECTIONTOCONF */
    {110, 1281, Solvane_CommonResultOnly}, /* SET_AUTO_MUTE */
    {117, 1295, Solvane_CommonResultOnly}, /* EXTENDEDFIELD */
    {118, 1302, Solvane_BroadcastAuxPicResult}, /* BROADCASTAUXPIC */
    {121, 1311, Solvane_CommonResultAndParam}, /* SET_WATER_MARK_ENABLE */
    {122, 1312, Solvane_CommonResultAndParam}, /* SET_FORBIDDEN_SCREEN_SHOTS_ENABLE */
    {125, 1026, Solvane_CommonResultWithHandle}, /* CREATESIMPLECONF */
    {126, 1316, Solvane_CommonResultWithHandle}, /* SET_QA_MODE */
    {127, 1317, Solvane_CommonResultWithHandle}, /* INVITE_INTELLIGENT_ASSISTANT */
    {128, 1318, Solvane_CommonResultWithHandle}, /* OPERATE_INTELLIGENT_ASSISTANT */
    {129, 1319, Solvane_CommonResultWithHandle}, /* REQUEST_INVITE_INTELLIGNET_ASSISTANT */
    {130, 1321, Solvane_CommonResultWithHandle}, /* ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST */
    {132, 1323, Solvane_CommonResultAndParam}, /* SET_CUSTOM_INFO */
    {133, 1324, Solvane_CommonResultAndParam}, /* SET_DATA_GUARD_AUDIO_ENABLE */
    {134, 1325, Solvane_CommonResultAndParam}, /* SET_DATA_GUARD_VIDEO_ENABLE */
    {135, 1329, Solvane_CommonResultWithHandle}, /* SECONDARY_DIALING */
    {136, 1053, Solvane_CommonResultOnly}, /* START_SIMPLE_CONF */
};

constexpr uint32_t kRowCount = sizeof(g_oprResultTable) / sizeof(g_oprResultTable[0]);

/* Types whose result is dropped once their conference record is gone. */
const uint32_t g_perConfRanges[][2] = {
    {0, 10},  {16, 19}, {21, 21}, {23, 24}, {26, 26}, {28, 32},  {49, 51},   {55, 57},   {63, 63},
    {65, 69}, {75, 79}, {88, 99}, {104, 104}, {106, 107}, {111, 111}, {118, 118}, {123, 125},
};

}  // namespace

const OprResultEntry *solvane_OprResultTable(uint32_t *count)
{
    if (count != nullptr) {
        *count = kRowCount;
    }
    return g_oprResultTable;
}

const OprResultEntry *solvane_FindOprResult(uint32_t oprType)
{
    for (const OprResultEntry &row : g_oprResultTable) {
        if (row.oprType == oprType) {
            return &row;
        }
    }
    return nullptr;
}

uint32_t solvane_OprResultNeedsConf(uint32_t oprType)
{
    for (const auto &r : g_perConfRanges) {
        if (oprType >= r[0] && oprType <= r[1]) {
            return 1;
        }
    }
    return 0;
}

void solvane_SetSubtitleSubscribeSender(OprSubtitleSubscribeSender sender)
{
    g_subtitleSender = sender;
}

void notifyConfOprResult(uint32_t oprType, uint32_t confHandle, uint32_t param, const char *extra, uint32_t result)
{
    if (solvane_OprResultNeedsConf(oprType) != 0 && solvane_GetConfBasicByHandle(confHandle) == nullptr) {
        CC_WARN("conf handle illegal,return");
        return;
    }
    const OprResultEntry *row = solvane_FindOprResult(oprType);
    if (row == nullptr) {
        return;
    }
    (void)row->forwarder(row->eventId, confHandle, param, result, extra != nullptr ? extra : "");
}

uint32_t ProcNotifyConfOpr(uint32_t param1, uint32_t param2, uint32_t param3, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen == 0) {
        CC_ERR("body is null");
        return CONFCTRL_ERR_PARAM;
    }
    // The body is the operation's text; bound it, whatever its length says.
    char text[kPidLen] = {0};
    uint32_t n = bodyLen < sizeof(text) ? bodyLen : static_cast<uint32_t>(sizeof(text) - 1);
    (void)memcpy_s(text, sizeof(text), body, n);
    text[sizeof(text) - 1] = '\0';
    notifyConfOprResult(param1, param2, param3, text, CONFCTRL_ERR_TIMEOUT);
    return 0;
}
