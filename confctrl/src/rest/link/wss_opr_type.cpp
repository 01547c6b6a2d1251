#include "wss_opr_type.h"

#include <string.h>

namespace {

/* The operation-type table: {type, name}. The names are the "type" texts of
 * the WebSocket protocol, case as written. Order matters: both look-ups take
 * the first matching row, so a name listed twice maps to its first type
 * (LOCKSHARING 17, BATCHDELETEATTENDEE 23, EXTENDEDFIELD 39) and a type listed
 * twice prints its first name (31 AttendentInd, 42 LANCHANNEL,
 * 99 BreakoutSettingNotify). Types 100, 101, 103, 104, 108, 119 and 120 have
 * no row. */
const OprTypeNameEntry kOprTypeTable[] = {
    {0, "INVITE"},
    {1, "MUTE"},
    {2, "HANGUP"},
    {3, "MUTEALL"},
    {4, "CHAIR"},
    {5, "HAND"},
    {6, "REFRESHTOKEN"},
    {7, "RECORD"},
    {63, "MMRRECORD"},
    {8, "ALLOWUNMUTE"},
    {9, "RENAME"},
    {10, "CREATECONF"},
    {11, "BOOKCONF"},
    {12, "QUERYCONF"},
    {13, "CANCELCONF"},
    {14, "JOINCONFAUTH"},
    {15, "MODIFYCONF"},
    {16, "LOCKCONF"},
    {17, "LOCKSHARING"},
    {18, "LOCKSHARING"},
    {19, "FREESHARE"},
    {20, "AIRECORD"},
    {21, "DEVICEINFO"},
    {22, "CAMERASTATE"},
    {23, "BATCHDELETEATTENDEE"},
    {24, "JOIN_RTC_CONF"},
    {25, "QueryDataConfParam"},
    {26, "Subscribe"},
    {27, "STOPCONF"},
    {28, "JoinConfNotify"},
    {29, "FORBIDDENCHAT"},
    {30, "MUTESELF"},
    {31, "AttendentInd"},
    {32, "BroadCast"},
    {33, "LeaveConfNotify"},
    {34, "ConfHeartBeat"},
    {35, "ConfHeartBeat_3L"},
    {36, "AUDIENCESPEAKABLE"},
    {37, "CONFERENCEPAUSE"},
    {38, "ALLOWAUDIENCE"},
    {39, "EXTENDEDFIELD"},
    {40, "REALTIMESUBTITLE"},
    {41, "RealTimeSubtitleNotify"},
    {42, "LANCHANNEL"},
    {42, "ATTENDEELANCHANNEL"},
    {42, "INTERPRETERLANCHANNEL"},
    {43, "INTERPRETERCONFIRM"},
    {44, "JOINLANGCHANNELNOTIFY"},
    {45, "REFRESH_RTC_SINGNATURE"},
    {46, "SWITCHAUDIENCEVIDEOLAYOUT"},
    {47, "CO_HOST"},
    {48, "ROLESWITCHOVER"},
    {49, "ALLOWCLIENTRECORD"},
    {50, "CLIENTRECMODE"},
    {51, "ClientRecState"},
    {52, "QUERYHISTORYLIST"},
    {53, "QUERYHISTORYDETAIL"},
    {54, "QUERYRECORDDETAIL"},
    {55, "REMOVEAUDIENCE"},
    {56, "INVITESHARE"},
    {57, "ANSWERSHARE"},
    {58, "ALLOWWAITINGPARTICIPANT"},
    {59, "MOVETOWAITINGROOM"},
    {60, "WAITINGROOM"},
    {61, "CALLINRESTRICTION"},
    {62, "BATCHDELETEATTENDEE"},
    {31, "ParticipantInfoNotify"},
    {64, "LocationInfo"},
    {65, "ANSWER_MUTE"},
    {66, "VIDEO"},
    {67, "ANSWER_VIDEO"},
    {68, "CAMERAPERMISSION"},
    {69, "ALLOWOPENCAMERA"},
    {70, "CREATECYCLECONF"},
    {71, "MODIFYCYCLECONF"},
    {72, "MODIFYCYCLESUBCONF"},
    {73, "CANCELCYCLECONF"},
    {74, "CANCELCYCLESUBCONF"},
    {75, "ALLOWRENAME"},
    {76, "VOTE_SIGNATURE"},
    {77, "DURATIONCONF"},
    {78, "LABELPERMISSION"},
    {79, "CONFLABELPERMISSION"},
    {80, "AR_ASSIST"},
    {81, "CUSTOM_TRANS"},
    {82, "LOCAL_RECORD_PERMISSION_REQUST"},
    {83, "START_CLOUD_RECORD_REQUEST"},
    {84, "ANSWER_LOCAL_RECORD_PERMISSION_REQUEST"},
    {85, "ANSWER_START_CLOUD_RECORD_REQUEST"},
    {87, "MMRLIVE"},
    {86, "APP_CONF_CTRL_PARA"},
    {88, "CREATE_BREAKOUT"},
    {89, "START_BREAKOUT"},
    {90, "ADJUST_BC_ATTENDEE"},
    {91, "ADD_BC"},
    {92, "MOD_BC"},
    {93, "DEL_BC"},
    {94, "ASK_HELP"},
    {95, "ANSWER_HELP"},
    {96, "MOVE_BC_ATTENDEE"},
    {97, "PRELEAVE"},
    {98, "BREAKOUT_SETTING"},
    {99, "BreakoutSettingNotify"},
    {99, "AllBreakoutConfAttendeesNotify"},
    {99, "DynamicBreakoutSubConfsNotify"},
    {99, "DynamicBCAttendeesNotify"},
    {102, "REPORT_POOR_NETWORK_QUALITY"},
    {105, "APPLY_REFRESH_MMR"},
    {106, "SEND_MESSAGE"},
    {107, "QUERY_MESSAGE"},
    {109, "SHARE_STATUS"},
    {110, "SET_AUTO_MUTE"},
    {111, "AudioState"},
    {112, "APPLY_PANTOMORPH_ROOM_TOKEN"},
    {113, "START_PANTO_MORPH_TASK_DRIVE"},
    {114, "SET_ASR_SRC_LANG"},
    {115, "SPEAKING_STATUS"},
    {116, "APPLY_PANTOMORPH_TTS_TOKEN"},
    {117, "EXTENDEDFIELD"},
    {118, "BROADCASTAUXPIC"},
    {121, "SET_WATER_MARK_ENABLE"},
    {122, "SET_FORBIDDEN_SCREEN_SHOTS_ENABLE"},
    {125, "CREATESIMPLECONF"},
    {126, "SET_QA_MODE"},
    {127, "INVITE_INTELLIGENT_ASSISTANT"},
    {128, "OPERATE_INTELLIGENT_ASSISTANT"},
    {129, "REQUEST_INVITE_INTELLIGNET_ASSISTANT"},
    {130, "ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST"},
    {123, "ROLL_CALL"},
    {124, "DISPLAY_MODE"},
    {131, "SUBTITLE_LANGUAGE_DISPLAY"},
    {132, "SET_CUSTOM_INFO"},
    {133, "SET_DATA_GUARD_AUDIO_ENABLE"},
    {134, "SET_DATA_GUARD_VIDEO_ENABLE"},
    {135, "SECONDARY_DIALING"},
};

const uint32_t kOprTypeCount = sizeof(kOprTypeTable) / sizeof(kOprTypeTable[0]);

}  // namespace

const OprTypeNameEntry *WssOprTypeTable(uint32_t *count)
{
    if (count != nullptr) {
        *count = kOprTypeCount;
    }
    return kOprTypeTable;
}

uint32_t WssGetOprTypeByName(const char *name)
{
    if (name == nullptr) {
        return WSS_OPR_UNKNOWN;
    }
    for (const OprTypeNameEntry &row : kOprTypeTable) {
        if (strcmp(row.name, name) == 0) {
            return row.oprType;
        }
    }
    return WSS_OPR_UNKNOWN;
}

uint32_t WssGetOprTypeByName(const std::string &name)
{
    /* An embedded NUL would otherwise match a shorter row. */
    if (name.find('\0') != std::string::npos) {
        return WSS_OPR_UNKNOWN;
    }
    return WssGetOprTypeByName(name.c_str());
}

const char *WssGetOprNameByType(uint32_t oprType)
{
    for (const OprTypeNameEntry &row : kOprTypeTable) {
        if (row.oprType == oprType) {
            return row.name;
        }
    }
    return WSS_OPR_UNKNOWN_NAME;
}
