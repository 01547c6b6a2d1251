/** @file
 * Records of the subtitle, interpretation, assistant, chat, digital-human,
 * text-to-speech and survey requests. Language-channel codes: 1 floor,
 * 2..16 the languages, 17..36 custom1..custom20, 37 none. */
#ifndef CONFCTRL_TYPES_SERVICE_AI_H
#define CONFCTRL_TYPES_SERVICE_AI_H

#include <stdint.h>

#define CONFCTRL_LAN_CHANNEL_NONE 37

/** Request of mav_confctrl_set_language_channel. Both channels
 * CONFCTRL_LAN_CHANNEL_NONE need includeOriginalVoice 1 or 2; otherwise
 * includeOriginalVoice must be 0. */
typedef struct {
    uint32_t isInterpreter;        /**< 1: set this client's channels as an interpreter; 0 as an attendee */
    uint32_t listenLanChannel;     /**< the language-channel code to listen to */
    uint32_t speakLanChannel;      /**< the language-channel code to speak in */
    uint32_t includeOriginalVoice; /**< 1 or 2 with both channels CONFCTRL_LAN_CHANNEL_NONE; 0 otherwise */
    uint32_t alwaysLanChannel; /**< a language-channel code; used with includeOriginalVoice 2 */
} CONFCTRL_S_LANGUAGE_CHANNEL_PARAM;

/** Request of mav_confctrl_report_join_lan_channel_notify; operateType comes
 * back as param2 of CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT. */
typedef struct {
    char listenLanRoomID[64];        /**< the listening language room's id; sent by a confirmed interpreter only */
    char speakLanRoomID[64];         /**< the speaking language room's id (an attendee reports it for both) */
    uint32_t isConfirmedInterpreter; /**< 1: report as a confirmed interpreter; 0 as an attendee */
    uint32_t operateType;            /**< the application's value, not sent */
} CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT;

/** Request of mav_confctrl_report_local_subtitle. */
typedef struct {
    char speakerName[256]; /**< the speaker's display name */
    uint32_t lang;         /**< the text's language-channel code (sent as the channel's name) */
    uint32_t isFinal;      /**< 1: the sentence is final, 0: not yet; sent as "isFinal" (true or false) */
    char text[2048];       /**< the subtitle text, zero-terminated */
    uint32_t isDriven;     /**< sent as "isDriven": true for non-zero, false for 0 */
} CONFCTRL_S_LOCAL_SUBTITLE;

/* Answer to a participant's request (recording, assistant invitation). */
#ifndef CONFCTRL_HAVE_CUSTOM_TRANS_ANSWER
#define CONFCTRL_HAVE_CUSTOM_TRANS_ANSWER
typedef struct {
    char participantID[128]; /**< required: the participant whose request is answered */
    uint32_t answerType;     /**< the answer, sent as "answerType"; its values are agreed with the peers */
} CONFCTRL_S_CUSTOM_TRANS_ANSWER;
#endif

/** Chat: one receiver of a private message. */
typedef struct {
    char userUuid[129];  /**< the receiver's user id ("userUuid") */
    char userAgent[256]; /**< the receiver's user agent ("userAgent") */
} CONFCTRL_S_CHAT_PRIVATE_USER;

/** One chat message: the request of mav_confctrl_send_chat_message, and the
 * records in the bodies of CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT,
 * CONFCTRL_E_EVT_CONF_IM_NOTIFY, CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY and
 * CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY. In a request the export copies
 * privateUsers; in an event the array belongs to the event. */
typedef struct {
    int64_t msgId;               /**< the server's message id (in events); 0 in a request */
    char senderUserUuid[129];    /**< the sender's user id (in events) */
    char senderName[256];        /**< the sender's display name (in events) */
    char senderAliasCN[256];     /**< the sender's Chinese alias, sent as given */
    char senderAliasEN[256];     /**< the sender's English alias, sent as given */
    char senderUserAgent[256];   /**< the sender's user agent (in events) */
    /** The conference server's chat channel: the module gives it no meaning
     * and sends it unchanged. Take it from the channelId of the chat pushes
     * (CONFCTRL_S_LATEST_CHAT_MESSAGE) or of an earlier send result. */
    char channelId[128];
    uint32_t contentType;        /**< the content type, sent as given; events carry 1 when the server said 1, else 0 */
    char textContent[9001];      /**< required: the message text, zero-terminated (at most 9,000 bytes) */
    uint32_t isPrivate;          /**< non-zero: only the private users receive it */
    uint32_t privateUserCount;   /**< records at privateUsers */
    CONFCTRL_S_CHAT_PRIVATE_USER *privateUsers; /**< the private receivers, or null */
    int64_t serverSendTime;      /**< when the server sent it (in events), as the server gives it */
    char clientMsgId[128];       /**< the application's own id of the message: comes back in the send result */
    uint32_t audienceType;       /**< 0, 1 or 2 as the server defines them; 0 normally */
} CONFCTRL_S_CHAT_MESSAGE;

/** Request of mav_confctrl_query_chat_message. */
typedef struct {
    char channelId[128]; /**< required: the chat channel, as the chat pushes give it */
    int64_t startMsgId;  /**< the first message id of the range, sent as "startMsgId" */
    int64_t endMsgId;    /**< the last message id of the range, sent as "endMsgId" */
} CONFCTRL_S_QUERY_CHAT_MESSAGE;

/* Digital human and text to speech. */
/** A digital-human room: the request of the two token exports, and the
 * records of CONFCTRL_S_PANTO_ROOM_INFO_LIST. */
typedef struct {
    char account[128];        /**< the digital human's account */
    char corpId[32];          /**< the enterprise's id */
    uint32_t language;        /**< a language-channel code */
    char pantoRoomId[64];     /**< the room's id */
    char projectId[64];       /**< the project's id */
    char pantoRobotId[64];    /**< the robot's id */
    char url[256];            /**< the room's URL as the server gives it */
    uint32_t isTts;           /**< 1: a text-to-speech room; 0: a digital-human room */
    char ttsVoiceAssetId[64]; /**< the text-to-speech voice's asset id */
    int32_t ttsPitch;         /**< the voice's pitch as the server gives it */
    int32_t ttsSpeed;         /**< the voice's speed as the server gives it */
    int32_t ttsVolume;        /**< the voice's volume as the server gives it */
    int32_t ttsSr;            /**< the voice's sample rate as the server gives it */
} CONFCTRL_S_PANTO_ROOM_INFO;

/** Request of mav_confctrl_report_panto_job_state. state: 0 drive, other
 * values stop; driveType: 0 digital human, other values text to speech. */
typedef struct {
    char pantoRoomId[64];             /**< the room's id, sent as "pantoRoomId" */
    char projectId[64];               /**< the project's id, sent as "pantoProjectId" */
    char pantoRobotId[64];            /**< the robot's id, sent as "pantoRobotId" */
    uint32_t state;                   /**< 0: "Drive"; any other value: "UnDrive" */
    char drivenAccount[128];          /**< the driven account, sent as "drivenAccount" */
    char drivenRealNameAccount[128];  /**< its real-name account, sent as "drivenRealNameAccount" */
    char ttsVoiceAssetId[64];         /**< the voice's asset id, sent as "ttsVoiceAssetId" */
    uint32_t driveType;               /**< 0: "VirtualHuman"; any other value: "TTS" */
    uint32_t language;                /**< a language-channel code, sent as the language's name */
} CONFCTRL_S_PANTO_TASK_DRIVE;

/** Request of mav_confctrl_pantomorph_text_drive and
 * mav_confctrl_pantomorph_ping_alive. */
typedef struct {
    char request_id[64]; /**< the request's id; a text drive sends it followed by seq in decimal */
    char job_id[64];     /**< the job's id, sent as "job_id" */
    char robot_id[64];   /**< the robot's id, sent as "robot_id" */
    char chat_id[64];    /**< the chat's id, sent as "chat_id" */
    char command[64];    /**< the command word, sent as "command" */
    uint32_t seq;        /**< text drive: the text's sequence number, sent as "seq"; not read by the ping */
    char text[2056];     /**< text drive: the text, zero-terminated; not read by the ping */
} CONFCTRL_S_PANTO_CHAT_CMD;

/** Request of mav_confctrl_tts_text_drive. */
typedef struct {
    char job_id[64];         /**< the job's id, sent as "job_id" */
    char project_id[64];     /**< the project's id, sent as "project_id" */
    char reserved[64];       /**< not read by the module */
    char voice_asset_id[64]; /**< the voice's asset id, sent as "voice_asset_id" */
    char text[2048];         /**< the text to speak, zero-terminated */
    uint32_t pitch;          /**< sent as "pitch" */
    uint32_t speed;          /**< sent as "speed" */
    uint32_t volume;         /**< sent as "volume" */
    uint32_t sr;             /**< the sample rate, sent as "sr" */
} CONFCTRL_S_TTS_JOB;

/** Body of CONFCTRL_E_EVT_GET_PANTOMORPH_ROOMTOKEN (param1 the result). */
typedef struct {
    char accessToken[8192];  /**< the room's access token, zero-terminated */
    char refreshToken[8192]; /**< the room's refresh token, zero-terminated */
} CONFCTRL_S_PANTO_ROOM_TOKEN;

/** Body of CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_TOKEN (param1 the result). */
typedef struct {
    char accessToken[8192]; /**< the text-to-speech access token, zero-terminated */
    uint32_t expireTime; /**< low 32 bits of the answer's value */
} CONFCTRL_S_PANTO_TTS_TOKEN;

/** Body of CONFCTRL_E_EVT_PANTO_MORPH_ROOMINFO_LIST: a copy of the conference's digital-human rooms; the array
 * belongs to the event. */
typedef struct {
    uint32_t count;                    /**< records at rooms */
    CONFCTRL_S_PANTO_ROOM_INFO *rooms; /**< the rooms */
} CONFCTRL_S_PANTO_ROOM_INFO_LIST;

/** Body of CONFCTRL_E_EVT_MODIFY_PANTO_INFO_NOTIFY; ttsSpeed and ttsVolume are -1 when not given. */
typedef struct {
    char account[128];        /**< the account whose settings changed */
    int32_t ttsSpeed;         /**< the new voice speed, -1 when not given */
    int32_t ttsVolume;        /**< the new voice volume, -1 when not given */
    uint32_t language;        /**< a language-channel code */
    char digitalAccount[128]; /**< the digital human's account */
} CONFCTRL_S_MODIFY_PANTO_INFO;

/** One item of CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_LIST: who drives which digital
 * human. */
typedef struct {
    char conferenceID[16];           /**< the conference's id */
    char participantId[128];         /**< the driving participant's id */
    uint32_t unDrive;                /**< 0: driven ("state" "Drive"); 1: not driven */
    char drivenAccount[128];         /**< the driven account */
    char drivenRealNameAccount[128]; /**< its real-name account */
    uint32_t isTts;                  /**< 1: text to speech ("driveType" "TTS"); 0: digital human */
    uint32_t language;               /**< a language-channel code; CONFCTRL_LAN_CHANNEL_NONE when not given */
} CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_INFO;

/** Body of CONFCTRL_E_EVT_VIRTUAL_HUMAN_DRIVE_INFO; the items belong to the
 * event. */
typedef struct {
    uint32_t count;                             /**< records at items */
    CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_INFO *items; /**< the items, or null when count is 0 */
} CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_LIST;

/** Body of CONFCTRL_E_EVT_PANTOMORPH_START_CHAT_RESULT. */
typedef struct {
    char request_id[64]; /**< the request's id as the chat service gives it */
    char job_id[64];     /**< the job's id */
    char chat_id[64];    /**< the chat's id */
    char command[64];    /**< the command word */
} CONFCTRL_S_PANTO_CHAT_START;

/** Body of CONFCTRL_E_EVT_RECV_ZEL_TEXT_NOTIFY: one transcription sentence. */
typedef struct {
    uint8_t reserved[16];  /**< always zero */
    uint32_t sentenceType; /**< 2 when the server said 2; 0 otherwise */
    char translate[2048];  /**< the translated text, zero-terminated */
    char text[2048];       /**< the recognised text, zero-terminated */
    uint32_t toLanguage;   /**< the translation's language-channel code */
    uint32_t fromLanguage; /**< the spoken language's language-channel code */
} CONFCTRL_S_KVT_TEXT;

/* Account pushes of the management link. */
/** Body of CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT when its param2 is 4 (a
 * conference notice). */
typedef struct {
    char corpSubtaskId[64]; /**< the notice task's id */
    uint64_t endTime;       /**< the server's "end_time" value, unchanged; 0 when absent */
    char eventUrl[256];     /**< the notice's URL; empty when absent */
    uint32_t subEvent; /**< 3: a conference notice */
} CONFCTRL_S_CONF_NOTICE_PUSH;

/** Body of CONFCTRL_E_EVT_PUSH_CORP_PARA_REAL_TIME_NOTIFY: each value follows its presence flag. */
typedef struct {
    uint32_t hasAllowGuestStartConf;        /**< 1 when "allowGuestStartConf" was in the list */
    uint32_t allowGuestStartConf;           /**< 1 when its value was "true", else 0 */
    uint32_t hasJoinBeforeHostTime;         /**< 1 when "joinBeforeHostTime" was in the list */
    uint32_t joinBeforeHostTime;            /**< its value as a decimal number; 0 when not a number */
    uint32_t hasEnableShiMoDocsApplication; /**< 1 when "enableShiMoDocsApplication" was in the list */
    uint32_t enableShiMoDocsApplication;    /**< 1 when its value was "true", else 0 */
    uint32_t hasIsDisplayShiMoDocument;     /**< 1 when "isDisplayShiMoDocument" was in the list */
    uint32_t isDisplayShiMoDocument;        /**< 1 when its value was "true", else 0 */
    uint32_t hasMessageDisplayTime;         /**< 1 when "messageDisplayTime" was in the list */
    uint32_t messageDisplayTime;            /**< its value as a decimal number; 0 when not a number */
} CONFCTRL_S_CORP_PARAM;

/** Body of CONFCTRL_E_EVT_SCAN_JOIN_CONF_BY_PROXY_RESULT. */
typedef struct {
    char signature[512]; /**< the join signature the server gave */
    char conf_id[16];    /**< the conference to join */
    char conf_pwd[192];  /**< its password */
} CONFCTRL_S_SCAN_JOIN_INFO;

/** Body of CONFCTRL_E_EVT_IMAGE_AUDIT_RESULT_NOTIFY. */
typedef struct {
    uint32_t reserved;    /**< always 0 */
    char file_id[64];     /**< the image file's id */
    uint32_t auditStatus; /**< 0 rejected (also an unknown status), 1 accepted, 2 dubious, 3 validate, 4 format error,
                               5 size error, 6 auditing, 7 download error, 8 audit failed */
    uint32_t action;      /**< what to do: 0 delete (also an unknown action), 1 nothing, 2 upload again,
                               3 query again */
} CONFCTRL_S_IMAGE_AUDIT_RESULT;

/** Request of mav_confctrl_submit_conf_notice_info: the post-conference
 * survey. user_role: 0 guest, 1 chair, 2 audience. */
typedef struct {
    char corp_subtask_id[64]; /**< sent as "corp_subtask_id": the corpSubtaskId of the notice push */
    uint32_t reserved1;       /**< not read by the module */
    uint32_t reserved2;       /**< not read by the module */
    char os_name[16];         /**< the operating system's name */
    char app_ver[16];         /**< the application's version */
    char user_id[256];        /**< the user's id */
    char conf_id[16];         /**< the conference's id */
    uint32_t user_role;       /**< 0 guest, 1 chair, 2 audience */
    uint32_t reserved3;       /**< not read by the module */
} CONFCTRL_S_CONF_NOTICE_INFO;

#endif
