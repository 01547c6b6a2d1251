/* Operation types of the commands sent on the WebSocket links, and the
 * pending-operation record kept under a message's "sequence". */
#ifndef WSS_OPR_TYPE_H
#define WSS_OPR_TYPE_H

#include <stdint.h>

#include <string>

/* Every operation type, named after its table name (in upper case, words
 * split); a type with several names has one enumerator per name, and a name
 * listed under two types is suffixed for its second type. Types the table
 * has no row for are named after the command they go with. */
enum WssOprTypeNumber : uint32_t {
    WSS_OPR_INVITE = 0,
    WSS_OPR_MUTE = 1,
    WSS_OPR_HANGUP = 2,
    WSS_OPR_MUTEALL = 3,
    WSS_OPR_CHAIR = 4,
    WSS_OPR_HAND = 5,
    WSS_OPR_REFRESHTOKEN = 6,
    WSS_OPR_RECORD = 7,
    WSS_OPR_ALLOWUNMUTE = 8,
    WSS_OPR_RENAME = 9,
    WSS_OPR_CREATECONF = 10,
    WSS_OPR_BOOKCONF = 11,
    WSS_OPR_QUERYCONF = 12,
    WSS_OPR_CANCELCONF = 13,
    WSS_OPR_JOINCONFAUTH = 14,
    WSS_OPR_MODIFYCONF = 15,
    WSS_OPR_LOCKCONF = 16,
    WSS_OPR_LOCKSHARING = 17,
    WSS_OPR_LOCKSHARING_EX = 18,
    WSS_OPR_FREESHARE = 19,
    WSS_OPR_AIRECORD = 20,
    WSS_OPR_DEVICEINFO = 21,
    WSS_OPR_CAMERASTATE = 22,
    WSS_OPR_BATCHDELETEATTENDEE = 23,
    WSS_OPR_JOIN_RTC_CONF = 24,
    WSS_OPR_QUERY_DATA_CONF_PARAM = 25,
    WSS_OPR_SUBSCRIBE = 26,
    WSS_OPR_STOPCONF = 27,
    WSS_OPR_JOIN_CONF_NOTIFY = 28,
    WSS_OPR_FORBIDDENCHAT = 29,
    WSS_OPR_MUTESELF = 30,
    WSS_OPR_ATTENDENT_IND = 31,
    WSS_OPR_PARTICIPANT_INFO_NOTIFY = 31,
    WSS_OPR_BROADCAST = 32,
    WSS_OPR_LEAVE_CONF_NOTIFY = 33,
    WSS_OPR_CONF_HEART_BEAT = 34,
    WSS_OPR_CONF_HEART_BEAT_3L = 35,
    WSS_OPR_AUDIENCESPEAKABLE = 36,
    WSS_OPR_CONFERENCEPAUSE = 37,
    WSS_OPR_ALLOWAUDIENCE = 38,
    WSS_OPR_EXTENDEDFIELD = 39,
    WSS_OPR_REALTIMESUBTITLE = 40,
    WSS_OPR_REAL_TIME_SUBTITLE_NOTIFY = 41,
    WSS_OPR_LANCHANNEL = 42,
    WSS_OPR_ATTENDEELANCHANNEL = 42,
    WSS_OPR_INTERPRETERLANCHANNEL = 42,
    WSS_OPR_INTERPRETERCONFIRM = 43,
    WSS_OPR_JOINLANGCHANNELNOTIFY = 44,
    WSS_OPR_REFRESH_RTC_SINGNATURE = 45,
    WSS_OPR_SWITCHAUDIENCEVIDEOLAYOUT = 46,
    WSS_OPR_CO_HOST = 47,
    WSS_OPR_ROLESWITCHOVER = 48,
    WSS_OPR_ALLOWCLIENTRECORD = 49,
    WSS_OPR_CLIENTRECMODE = 50,
    WSS_OPR_CLIENT_REC_STATE = 51,
    WSS_OPR_QUERYHISTORYLIST = 52,
    WSS_OPR_QUERYHISTORYDETAIL = 53,
    WSS_OPR_QUERYRECORDDETAIL = 54,
    WSS_OPR_REMOVEAUDIENCE = 55,
    WSS_OPR_INVITESHARE = 56,
    WSS_OPR_ANSWERSHARE = 57,
    WSS_OPR_ALLOWWAITINGPARTICIPANT = 58,
    WSS_OPR_MOVETOWAITINGROOM = 59,
    WSS_OPR_WAITINGROOM = 60,
    WSS_OPR_CALLINRESTRICTION = 61,
    WSS_OPR_BATCHDELETEATTENDEE_WAITING = 62,
    WSS_OPR_MMRRECORD = 63,
    WSS_OPR_LOCATION_INFO = 64,
    WSS_OPR_ANSWER_MUTE = 65,
    WSS_OPR_VIDEO = 66,
    WSS_OPR_ANSWER_VIDEO = 67,
    WSS_OPR_CAMERAPERMISSION = 68,
    WSS_OPR_ALLOWOPENCAMERA = 69,
    WSS_OPR_CREATECYCLECONF = 70,
    WSS_OPR_MODIFYCYCLECONF = 71,
    WSS_OPR_MODIFYCYCLESUBCONF = 72,
    WSS_OPR_CANCELCYCLECONF = 73,
    WSS_OPR_CANCELCYCLESUBCONF = 74,
    WSS_OPR_ALLOWRENAME = 75,
    WSS_OPR_VOTE_SIGNATURE = 76,
    WSS_OPR_DURATIONCONF = 77,
    WSS_OPR_LABELPERMISSION = 78,
    WSS_OPR_CONFLABELPERMISSION = 79,
    WSS_OPR_AR_ASSIST = 80,
    WSS_OPR_CUSTOM_TRANS = 81,
    WSS_OPR_LOCAL_RECORD_PERMISSION_REQUST = 82,
    WSS_OPR_START_CLOUD_RECORD_REQUEST = 83,
    WSS_OPR_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST = 84,
    WSS_OPR_ANSWER_START_CLOUD_RECORD_REQUEST = 85,
    WSS_OPR_APP_CONF_CTRL_PARA = 86,
    WSS_OPR_MMRLIVE = 87,
    WSS_OPR_CREATE_BREAKOUT = 88,
    WSS_OPR_START_BREAKOUT = 89,
    WSS_OPR_ADJUST_BC_ATTENDEE = 90,
    WSS_OPR_ADD_BC = 91,
    WSS_OPR_MOD_BC = 92,
    WSS_OPR_DEL_BC = 93,
    WSS_OPR_ASK_HELP = 94,
    WSS_OPR_ANSWER_HELP = 95,
    WSS_OPR_MOVE_BC_ATTENDEE = 96,
    WSS_OPR_PRELEAVE = 97,
    WSS_OPR_BREAKOUT_SETTING = 98,
    WSS_OPR_BREAKOUT_SETTING_NOTIFY = 99,
    WSS_OPR_ALL_BREAKOUT_CONF_ATTENDEES_NOTIFY = 99,
    WSS_OPR_DYNAMIC_BREAKOUT_SUB_CONFS_NOTIFY = 99,
    WSS_OPR_DYNAMIC_BC_ATTENDEES_NOTIFY = 99,
    WSS_OPR_QUERY_CONF_INFO_FOR_JOIN = 101, /* no table row; sent as "QueryConfInfoForJoin" */
    WSS_OPR_REPORT_POOR_NETWORK_QUALITY = 102,
    WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO = 103, /* no table row; sent as "QueryOfflineControlPortalInfo" */
    WSS_OPR_UNNAMED_104 = 104, /* no table row and no sender; a per-conference type all the same */
    WSS_OPR_APPLY_REFRESH_MMR = 105,
    WSS_OPR_SEND_MESSAGE = 106,
    WSS_OPR_QUERY_MESSAGE = 107,
    WSS_OPR_PROJECTIONTOCONF = 108, /* no table row; sent as "PROJECTIONTOCONF" */
    WSS_OPR_SHARE_STATUS = 109,
    WSS_OPR_SET_AUTO_MUTE = 110,
    WSS_OPR_AUDIO_STATE = 111,
    WSS_OPR_APPLY_PANTOMORPH_ROOM_TOKEN = 112,
    WSS_OPR_START_PANTO_MORPH_TASK_DRIVE = 113,
    WSS_OPR_SET_ASR_SRC_LANG = 114,
    WSS_OPR_SPEAKING_STATUS = 115,
    WSS_OPR_APPLY_PANTOMORPH_TTS_TOKEN = 116,
    WSS_OPR_SET_EXTENDEDFIELD = 117,
    WSS_OPR_BROADCASTAUXPIC = 118,
    WSS_OPR_LOCAL_REPORT_SUBTITLE = 119, /* no table row; sent as "LOCAL_REPORT_SUBTITLE" */
    WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO_EX = 120, /* no table row; the extended "QueryOfflineControlPortalInfo" */
    WSS_OPR_SET_WATER_MARK_ENABLE = 121,
    WSS_OPR_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE = 122,
    WSS_OPR_ROLL_CALL = 123,
    WSS_OPR_DISPLAY_MODE = 124,
    WSS_OPR_CREATESIMPLECONF = 125,
    WSS_OPR_SET_QA_MODE = 126,
    WSS_OPR_INVITE_INTELLIGENT_ASSISTANT = 127,
    WSS_OPR_OPERATE_INTELLIGENT_ASSISTANT = 128,
    WSS_OPR_REQUEST_INVITE_INTELLIGNET_ASSISTANT = 129,
    WSS_OPR_ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST = 130,
    WSS_OPR_SUBTITLE_LANGUAGE_DISPLAY = 131,
    WSS_OPR_SET_CUSTOM_INFO = 132,
    WSS_OPR_SET_DATA_GUARD_AUDIO_ENABLE = 133,
    WSS_OPR_SET_DATA_GUARD_VIDEO_ENABLE = 134,
    WSS_OPR_SECONDARY_DIALING = 135,
    WSS_OPR_START_SIMPLE_CONF = 136, /* no table row; sent as "START_SIMPLE_CONF" */
    /* What a name that is not in the table maps to. */
    WSS_OPR_UNKNOWN = 137,
};

/* Name printed for a number that is not in the table. */
#define WSS_OPR_UNKNOWN_NAME "UNKNOW OPR"

/* One row of the operation-type table. */
struct OprTypeNameEntry {
    uint32_t oprType;
    const char *name;
};

/* The table itself, in its fixed order, and its row count. */
const OprTypeNameEntry *WssOprTypeTable(uint32_t *count);

/* Type of the first row with exactly this name (case-sensitive);
 * WSS_OPR_UNKNOWN for a null or unknown name. */
uint32_t WssGetOprTypeByName(const char *name);
uint32_t WssGetOprTypeByName(const std::string &name);
/* Name of the first row with this type; WSS_OPR_UNKNOWN_NAME when none.
 * Never null; the text is static. */
const char *WssGetOprNameByType(uint32_t oprType);

/* Size of the chat block that a SEND_MESSAGE record owns. */
#define OPR_CHAT_BODY_SIZE 272u

/* The pending state of one sent command, filled by its sender (zeroed first)
 * and kept by value under the message's "sequence" until its answer, its
 * removal or its expiry. */
struct OprParam {
    uint32_t oprType;     /* operation type (table above) */
    uint32_t uiHandle;    /* conference handle of the command */
    uint32_t uiParam1;    /* handed back with the result */
    uint32_t uiParam2;
    char acExtra[128];    /* text handed back with the result (a participant id) */
    char acConfId[16];    /* conference id of a management request */
    uint32_t uiTimeout;   /* seconds left; 0 when stored means 10 */
    uint32_t bFailedRetry; /* non-zero: an expiry is not reported to the owner */
    void *pChatBody;      /* SEND_MESSAGE only: OPR_CHAT_BODY_SIZE heap bytes owned by the record */
    uint32_t uiSentOn;    /* link kind + 1 of the link the command went out on; 0: none (set by the link) */
};

#endif
