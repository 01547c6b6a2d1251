/** @file
 * Event bodies of the audience, waiting-room, breakout, language-channel,
 * speech-content and text-to-speech events. Every pointer in these records
 * is a heap array that belongs to the event; release it with
 * mav_confctrl_free_msg_inner_mem once read. */
#ifndef CONFCTRL_TYPES_SERVICE_EVENTS_H
#define CONFCTRL_TYPES_SERVICE_EVENTS_H

#include <stdint.h>

/** Body of CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND (items
 * CONFCTRL_S_AUDIENCE_INFO), CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND (items
 * CONFCTRL_S_WAITING_INFO), CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY and
 * CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY (items CONFCTRL_S_BC_ATTENDEE).
 * msgMode: 0 whole list, 1 increment. Item mode: 0 present, 1 removed. */
typedef struct {
    uint32_t msgMode;
    uint32_t count;
    void *items; /**< count records of the event's item type */
} ConfCtrlListNotifyBody;

/** Items of event CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND. Each *_valid flag is 1 when its key was present. */
typedef struct {
    char pId[128];
    char name[256];
    char number[128];
    uint32_t mode;
    uint32_t is_mute;
    uint32_t is_mute_valid;
    uint32_t audioState;
    uint32_t audio_state_valid;
    uint32_t hand_up_status;
    uint32_t hand_valid;
    uint32_t is_self;
    uint32_t role;
    uint32_t state;
    uint32_t media_type;
    uint32_t is_anonymous;
    char add_time[32];
    char hand_up_time[32];
    uint32_t hand_up_time_valid;
    uint32_t client_login_type;
    uint32_t client_login_type_valid;
    char rtc_user_id[128];
    uint32_t speakable;
    uint32_t speakable_valid;
    char allow_speak_time[32];
    uint32_t allow_speak_time_valid;
    char org_id[32];
    char account_id[129];
    char usg_account[129];
    char third_account[129];
    char client_capabilities[1024];
    char user_agent[256];
    uint32_t listen_channel;
    uint32_t speak_channel;
    uint32_t src_lang;
    char alias_cn[256];
    char alias_en[256];
    char extended_field[2048];
    char real_name_account[129];
} CONFCTRL_S_AUDIENCE_INFO;

/** Items of event CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND. */
typedef struct {
    char pId[128];
    char name[256];
    char number[128];
    uint32_t mode;
    char add_time[32];
    uint32_t is_anonymous;
    uint32_t client_login_type;
    char org_id[32];
    char client_capabilities[1024];
    char account_id[129];
    char usg_account[129];
    char third_account[129];
    uint32_t waiting_state;
    char user_agent[256];
    char alias_cn[256];
    char alias_en[256];
    char extended_field[2048];
    char real_name_account[129];
    uint32_t hand_up_status;
} CONFCTRL_S_WAITING_INFO;

/** Items of event CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST. */
typedef struct {
    char name[256];
    uint32_t client_login_type;
    uint32_t is_cohost;
    char client_capabilities[1024];
    char account_id[129];
    char usg_account[129];
    char third_account[129];
    uint32_t is_anonymous;
    char org_id[32];
    char user_agent[256];
    char alias_cn[256];
    char alias_en[256];
    char extended_field[2048];
    char real_name_account[129];
    uint32_t mode;
    char pId[128];
} CONFCTRL_S_WAITING_MANAGER_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST: the list body's content in another field order. */
typedef struct {
    uint32_t count;
    CONFCTRL_S_WAITING_MANAGER_INFO *items;
    uint32_t msgMode;
} CONFCTRL_S_WAITING_MANAGER_LIST;

/** One sub-conference of a breakout: a record of CONFCTRL_S_BC_SETTING_NOTIFY
 * and CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY. */
typedef struct {
    char breakoutID[16];
    char breakoutName[256];
    char breakoutConfID[16];
    char breakoutConfPWD[192];
} CONFCTRL_S_BC_SUBCONF;

/** One attendee of a sub-conference: the items of
 * CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY and
 * CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY, and a record of
 * CONFCTRL_S_BC_SETTING_NOTIFY. */
typedef struct {
    uint32_t mode;
    char callNumber[128];
    char userAgent[256];
    char userUuid[64];
    char name[256];
    char breakoutID[16];
    char breakoutName[256];
    int32_t askHelpStatus;
    int32_t anonymous;
    char orgID[32];
    uint32_t supportBreakoutConf;
    uint32_t role;
    char aliasCN[256];
    char aliasEN[256];
    char extendedField[2048];
    char realNameAccount[129];
} CONFCTRL_S_BC_ATTENDEE;

/** Body of event CONFCTRL_E_EVT_BC_SETTING_NOTIFY: the breakout rules with both arrays. */
typedef struct {
    uint32_t subConfCount;
    CONFCTRL_S_BC_SUBCONF *subConfs;
    int32_t freeAccess;
    int32_t allowReturn;
    int32_t forceMove;
    int32_t autoStop;
    char setBy[64];
    uint32_t duration;
    int32_t stopConfirm;
    int32_t stopCountdown;
    uint32_t countdownSeconds;
    uint32_t attendeeCount;
    CONFCTRL_S_BC_ATTENDEE *attendees;
} CONFCTRL_S_BC_SETTING_NOTIFY;

/** One language of CONFCTRL_S_DYNAMIC_LAN_CHANNEL. languageCode: 1 floor, 2..16 the
 * languages, 17..36 custom1..custom20, 37 none. type: 0 manual, 1 AI. */
typedef struct {
    char languageName[256];
    uint32_t languageCode;
    char abbreviation[256];
    char langRoomID[64];
    uint32_t interpreterWorking;
    uint32_t type;
} CONFCTRL_S_LANGUAGE_CHANNEL;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL (count at most 31; null array when empty). */
typedef struct {
    CONFCTRL_S_LANGUAGE_CHANNEL *language_channel;
    uint32_t count;
} CONFCTRL_S_DYNAMIC_LAN_CHANNEL;

/** One recognised text of CONFCTRL_S_SPEAKER_SPEECH_CONTENT; lang is a language-channel code. */
typedef struct {
    uint32_t lang;
    char content[1024];
} CONFCTRL_S_SPEECH_CONTENT;

/** One speaker of CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST with its texts. */
typedef struct {
    char loginAccount[128];
    char realNameAccount[128];
    uint32_t contentCount;
    CONFCTRL_S_SPEECH_CONTENT *contents;
} CONFCTRL_S_SPEAKER_SPEECH_CONTENT;

/** Body of event CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT. */
typedef struct {
    uint32_t count;
    CONFCTRL_S_SPEAKER_SPEECH_CONTENT *items;
} CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST;

/** Body of event CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA. voiceData: the voice text with its terminating zero;
 * voiceDataLength counts that zero, 0 when there is none. */
typedef struct {
    char error_code[64];
    char error_msg[256];
    uint32_t isEnd;
    uint32_t sampleRate;
    char job_id[64];
    char *voiceData;
    uint32_t voiceDataLength;
} CONFCTRL_S_TTS_VOICE_DATA;

/** Body of event CONFCTRL_E_EVT_WAITING_ROOM_SELF_UPDATE_IND: this client's own waiting-room entry. */
typedef struct {
    char pId[128];
    char name[256];
    uint32_t mode;
    uint32_t is_moved_by_other; /**< moved in by someone else */
    char alias_cn[256];
    char alias_en[256];
    uint32_t hand_up_status;
} CONFCTRL_S_WAITING_SELF_INFO;

/** Body of event CONFCTRL_E_EVT_WAITING_ROOM_INFO_IND: the waiting room's settings. */
typedef struct {
    uint32_t msgMode;
    char confID[16];
    char waitingRoomNotice[512];
    char waitingRoomIMGroupId[24];
    char org_id[32];
    char cimGroupId[192];
    uint32_t isCim;
} CONFCTRL_S_WAITING_ROOM_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_DYNAMIC_INF: the waiting room's message group. */
typedef struct {
    char waitingRoomIMGroupId[24];
    char cimGroupId[192];
    uint32_t isCim;
} CONFCTRL_S_WAITING_ROOM_DYNAMIC_INFO;

/** Body of CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_NOTIFY: a finished
 * chair transfer, the old and the new chair. A member the server left out
 * is empty. */
typedef struct {
    char oldChairName[256];
    char oldChairAliasCN[256];
    char oldChairAliasEN[256];
    char oldChair[128];
    char newChairName[256];
    char newChairAliasCN[256];
    char newChairAliasEN[256];
    char newChair[128];
} CONFCTRL_S_TRANSFER_CHAIR_RESULT;

#endif
