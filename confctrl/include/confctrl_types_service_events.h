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
    uint32_t msgMode; /**< 0 whole list, 1 increment */
    uint32_t count;   /**< records at items */
    void *items; /**< count records of the event's item type */
} ConfCtrlListNotifyBody;

/** Items of event CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND. Each *_valid flag is 1 when its key was present. */
typedef struct {
    char pId[128];                    /**< the participant id ("pid") */
    char name[256];                   /**< the display name ("NAME") */
    char number[128];                 /**< the number ("TEL") */
    uint32_t mode;                    /**< 0 present, 1 removed */
    uint32_t is_mute;                 /**< "MUTE": 1 muted, 0 not */
    uint32_t is_mute_valid;           /**< 1 when "MUTE" was present */
    uint32_t audioState;              /**< the audio state ("AUDIOSTATE") */
    uint32_t audio_state_valid;       /**< 1 when "AUDIOSTATE" was present */
    uint32_t hand_up_status;          /**< the hand status ("HAND") */
    uint32_t hand_valid;              /**< 1 when "HAND" was present */
    uint32_t is_self;                 /**< 1 when this entry is this client */
    uint32_t role;                    /**< the role ("ROLE") */
    uint32_t state;                   /**< the state ("STATE"); 0 in this client's own entry */
    uint32_t media_type;              /**< 1 when "VIDEO" was 0, 21 for any other number */
    uint32_t is_anonymous;            /**< the server's "ANONYMOUS" value */
    char add_time[32];                /**< when the participant was added, the server's "ADDTIME" text unchanged */
    char hand_up_time[32];            /**< when the hand went up, the "HAND_UP_TIME" text unchanged */
    uint32_t hand_up_time_valid;      /**< 1 when "HAND_UP_TIME" was present */
    uint32_t client_login_type;       /**< the login type, from the "CLIENT_LOGIN_TYPE" word */
    uint32_t client_login_type_valid; /**< 1 when "CLIENT_LOGIN_TYPE" was present */
    char rtc_user_id[128];            /**< the RTC user id ("RTC_USER_ID") */
    uint32_t speakable;               /**< 1 when "SPEAKABLE" was "1", else 0 */
    uint32_t speakable_valid;         /**< 1 when "SPEAKABLE" was present */
    char allow_speak_time[32];        /**< the "ALLOW_SPEAK_TIME" text unchanged; emptied when speakable is 0 */
    uint32_t allow_speak_time_valid;  /**< 1 when allow_speak_time was set or emptied */
    char org_id[32];                  /**< the organisation's id ("ORG_ID") */
    char account_id[129];             /**< "ACCOUNT_ID" */
    char usg_account[129];            /**< the account ("ACCOUNT") */
    char third_account[129];          /**< the third-party account ("THIRDACCOUNT") */
    /** the client's capabilities text ("CLIENT_CAPABILITIES_V2", else "CLIENT_CAPABILITIES") */
    /** the client's capabilities text ("CLIENT_CAPABILITIES_V2", else "CLIENT_CAPABILITIES") */
    char client_capabilities[1024];
    char user_agent[256];             /**< the user agent ("USER_AGENT") */
    uint32_t listen_channel;          /**< the listening language-channel code ("LISTEN") */
    uint32_t speak_channel;           /**< the speaking language-channel code ("SPEAK") */
    uint32_t src_lang;                /**< the source language ("SRC_LANG") */
    char alias_cn[256];               /**< the Chinese alias ("ALIAS_CN") */
    char alias_en[256];               /**< the English alias ("ALIAS_EN") */
    char extended_field[2048];        /**< the extended field text ("EXTENDED_FIELD") */
    char real_name_account[129];      /**< the real-name account ("REAL_NAME_ACCOUNT") */
} CONFCTRL_S_AUDIENCE_INFO;

/** Items of event CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND. */
typedef struct {
    char pId[128];                  /**< the participant id ("pid") */
    char name[256];                 /**< the display name ("NAME") */
    char number[128];               /**< the number ("TEL") */
    uint32_t mode;                  /**< 0 present, 1 removed */
    char add_time[32];              /**< when the participant was added, the server's "ADDTIME" text unchanged */
    uint32_t is_anonymous;          /**< the server's "ANONYMOUS" value */
    uint32_t client_login_type;     /**< the login type, from the "CLIENT_LOGIN_TYPE" word */
    char org_id[32];                /**< the organisation's id ("ORG_ID") */
    /** the client's capabilities text ("CLIENT_CAPABILITIES_V2", else "CLIENT_CAPABILITIES") */
    /** the client's capabilities text ("CLIENT_CAPABILITIES_V2", else "CLIENT_CAPABILITIES") */
    char client_capabilities[1024];
    char account_id[129];           /**< "ACCOUNT_ID" */
    char usg_account[129];          /**< the account ("ACCOUNT") */
    char third_account[129];        /**< the third-party account ("THIRDACCOUNT") */
    uint32_t waiting_state;         /**< the waiting state ("WAITINGSTATE") */
    char user_agent[256];           /**< the user agent ("USER_AGENT") */
    char alias_cn[256];             /**< the Chinese alias ("ALIAS_CN") */
    char alias_en[256];             /**< the English alias ("ALIAS_EN") */
    char extended_field[2048];      /**< the extended field text ("EXTENDED_FIELD") */
    char real_name_account[129];    /**< the real-name account ("REAL_NAME_ACCOUNT") */
    uint32_t hand_up_status;        /**< the hand status ("HAND") */
} CONFCTRL_S_WAITING_INFO;

/** Items of event CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST. */
typedef struct {
    char name[256];                 /**< the display name ("NAME") */
    uint32_t client_login_type;     /**< the login type, from the "CLIENT_LOGIN_TYPE" word; 99 when absent */
    uint32_t is_cohost;             /**< 1 cohost, 0 chair (also any other role) */
    /** the client's capabilities text ("CLIENT_CAPABILITIES_V2", else "CLIENT_CAPABILITIES") */
    char client_capabilities[1024];
    char account_id[129];           /**< "ACCOUNT_ID" */
    char usg_account[129];          /**< the account ("ACCOUNT") */
    char third_account[129];        /**< the third-party account ("THIRDACCOUNT") */
    uint32_t is_anonymous;          /**< the server's "ANONYMOUS" value */
    char org_id[32];                /**< the organisation's id ("ORG_ID") */
    char user_agent[256];           /**< the user agent ("USER_AGENT") */
    char alias_cn[256];             /**< the Chinese alias ("ALIAS_CN") */
    char alias_en[256];             /**< the English alias ("ALIAS_EN") */
    char extended_field[2048];      /**< the extended field text ("EXTENDED_FIELD") */
    char real_name_account[129];    /**< the real-name account ("REAL_NAME_ACCOUNT") */
    uint32_t mode;                  /**< 0 present, 1 removed; 0 when not a number */
    char pId[128];                  /**< the participant id ("pid") */
} CONFCTRL_S_WAITING_MANAGER_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST: the list body's content in another field order. */
typedef struct {
    uint32_t count;                         /**< records at items */
    CONFCTRL_S_WAITING_MANAGER_INFO *items; /**< the managers */
    uint32_t msgMode;                       /**< 0 whole list, 1 increment */
} CONFCTRL_S_WAITING_MANAGER_LIST;

/** One sub-conference of a breakout: a record of CONFCTRL_S_BC_SETTING_NOTIFY
 * and CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY. */
typedef struct {
    char breakoutID[16];       /**< the sub-conference's breakout id */
    char breakoutName[256];    /**< its name */
    char breakoutConfID[16];   /**< its conference id */
    char breakoutConfPWD[192]; /**< its conference password */
} CONFCTRL_S_BC_SUBCONF;

/** One attendee of a sub-conference: the items of
 * CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY and
 * CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY, and a record of
 * CONFCTRL_S_BC_SETTING_NOTIFY. */
typedef struct {
    uint32_t mode;                /**< 0 present, 1 removed (0 in the setting notify) */
    char callNumber[128];         /**< the call number */
    char userAgent[256];          /**< the user agent */
    char userUuid[64];            /**< the user id */
    char name[256];               /**< the display name */
    char breakoutID[16];          /**< the sub-conference it is in */
    char breakoutName[256];       /**< that sub-conference's name (setting notify only) */
    int32_t askHelpStatus;        /**< the server's "askHelpStatus", unchanged */
    int32_t anonymous;            /**< the server's "anonymous" value */
    char orgID[32];               /**< the organisation's id */
    uint32_t supportBreakoutConf; /**< 1 when the client supports breakouts (dynamic attendee notify only) */
    uint32_t role;                /**< the server's "role" (dynamic attendee notify only) */
    char aliasCN[256];            /**< the Chinese alias (not in the setting notify) */
    char aliasEN[256];            /**< the English alias (not in the setting notify) */
    char extendedField[2048];     /**< the extended field text */
    char realNameAccount[129];    /**< the real-name account */
} CONFCTRL_S_BC_ATTENDEE;

/** Body of event CONFCTRL_E_EVT_BC_SETTING_NOTIFY: the breakout rules with both arrays. */
typedef struct {
    uint32_t subConfCount;             /**< records at subConfs */
    CONFCTRL_S_BC_SUBCONF *subConfs;   /**< the sub-conferences */
    int32_t freeAccess;                /**< the server's "freeAccess" */
    int32_t allowReturn;               /**< the server's "allowReturn" */
    int32_t forceMove;                 /**< the server's "forceMove" */
    int32_t autoStop;                  /**< the server's "autoStop" */
    char setBy[64];                    /**< who set the rules */
    uint32_t duration;                 /**< the server's "duration" */
    int32_t stopConfirm;               /**< the server's "stopConfirm" */
    int32_t stopCountdown;             /**< the server's "stopCountdown" */
    uint32_t countdownSeconds;         /**< the countdown before the stop, in seconds */
    uint32_t attendeeCount;            /**< records at attendees */
    CONFCTRL_S_BC_ATTENDEE *attendees; /**< the attendees */
} CONFCTRL_S_BC_SETTING_NOTIFY;

/** One language of CONFCTRL_S_DYNAMIC_LAN_CHANNEL. languageCode: 1 floor, 2..16 the
 * languages, 17..36 custom1..custom20, 37 none. type: 0 manual, 1 AI. */
typedef struct {
    /** the language's name; empty for a channel other than custom1..custom20 in the dynamic list */
    char languageName[256];
    uint32_t languageCode;       /**< the language-channel code */
    char abbreviation[256];      /**< the language's abbreviation; as languageName */
    char langRoomID[64];         /**< the interpretation room's id */
    uint32_t interpreterWorking; /**< non-zero while an interpreter works in the room */
    uint32_t type;               /**< 0 manual, 1 AI */
} CONFCTRL_S_LANGUAGE_CHANNEL;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL (count at most 31; null array when empty). */
typedef struct {
    CONFCTRL_S_LANGUAGE_CHANNEL *language_channel; /**< the languages */
    uint32_t count;                                /**< records at language_channel */
} CONFCTRL_S_DYNAMIC_LAN_CHANNEL;

/** One recognised text of CONFCTRL_S_SPEAKER_SPEECH_CONTENT; lang is a language-channel code. */
typedef struct {
    uint32_t lang;      /**< the text's language-channel code */
    char content[1024]; /**< the recognised text, zero-terminated */
} CONFCTRL_S_SPEECH_CONTENT;

/** One speaker of CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST with its texts. */
typedef struct {
    char loginAccount[128];              /**< the speaker's login account */
    char realNameAccount[128];           /**< the speaker's real-name account */
    uint32_t contentCount;               /**< records at contents */
    CONFCTRL_S_SPEECH_CONTENT *contents; /**< the speaker's texts */
} CONFCTRL_S_SPEAKER_SPEECH_CONTENT;

/** Body of event CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT. */
typedef struct {
    uint32_t count;                           /**< records at items */
    CONFCTRL_S_SPEAKER_SPEECH_CONTENT *items; /**< the speakers */
} CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST;

/** Body of event CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA. voiceData: the voice text with its terminating zero;
 * voiceDataLength counts that zero, 0 when there is none. */
typedef struct {
    char error_code[64];      /**< the service's "error_code" text; empty when none */
    char error_msg[256];      /**< the service's "error_msg" */
    uint32_t isEnd;           /**< 1 when this is the job's last part ("is_end" true), else 0 */
    uint32_t sampleRate;      /**< the voice's sample rate ("sample_rate"); 0 when absent */
    char job_id[64];          /**< the job's id */
    char *voiceData;          /**< the "voice_data" text, or null */
    uint32_t voiceDataLength; /**< bytes at voiceData, the terminating zero included */
} CONFCTRL_S_TTS_VOICE_DATA;

/** Body of event CONFCTRL_E_EVT_WAITING_ROOM_SELF_UPDATE_IND: this client's own waiting-room entry. */
typedef struct {
    char pId[128];           /**< this client's participant id */
    char name[256];          /**< the display name ("NAME") */
    uint32_t mode;           /**< 0 present, 1 removed */
    uint32_t is_moved_by_other; /**< moved in by someone else */
    char alias_cn[256];      /**< the Chinese alias */
    char alias_en[256];      /**< the English alias */
    uint32_t hand_up_status; /**< the hand status ("HAND") */
} CONFCTRL_S_WAITING_SELF_INFO;

/** Body of event CONFCTRL_E_EVT_WAITING_ROOM_INFO_IND: the waiting room's settings. */
typedef struct {
    uint32_t msgMode;              /**< 0 whole, 1 increment; 0 when not a number */
    char confID[16];               /**< the conference's id */
    char waitingRoomNotice[512];   /**< the notice shown in the waiting room */
    char waitingRoomIMGroupId[24]; /**< the waiting room's chat group id */
    char org_id[32];               /**< the organisation's id ("ORG_ID") */
    char cimGroupId[192];          /**< the CIM chat group id */
    uint32_t isCim;                /**< 1 when "imType" is "CIM", else 0 */
} CONFCTRL_S_WAITING_ROOM_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_DYNAMIC_INF: the waiting room's message group. */
typedef struct {
    char waitingRoomIMGroupId[24]; /**< the waiting room's chat group id */
    char cimGroupId[192];          /**< the CIM chat group id */
    uint32_t isCim;                /**< 1 when "imType" is "CIM", else 0 */
} CONFCTRL_S_WAITING_ROOM_DYNAMIC_INFO;

/** Body of CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_NOTIFY: a finished
 * chair transfer, the old and the new chair. A member the server left out
 * is empty. */
typedef struct {
    char oldChairName[256];    /**< the old chair's name */
    char oldChairAliasCN[256]; /**< its Chinese alias */
    char oldChairAliasEN[256]; /**< its English alias */
    char oldChair[128];        /**< the server's "oldChair" text */
    char newChairName[256];    /**< the new chair's name */
    char newChairAliasCN[256]; /**< its Chinese alias */
    char newChairAliasEN[256]; /**< its English alias */
    char newChair[128];        /**< the server's "newChair" text */
} CONFCTRL_S_TRANSFER_CHAIR_RESULT;

#endif
